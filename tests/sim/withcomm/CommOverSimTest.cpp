// The program's register device (comm) over the link library's engine
// against the simulator: the connection steps of a receive, and a register
// that falls silent, seen as the program sees them.
#include <gtest/gtest.h>

#include <memory>

#include "HostStack.h"
#include "withcomm/EngineLink.h"
#include "comm/EcrLink.h"
#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "comm/EcrTransfer.h"
#include "comm/SerialPort.h"
#include "records/FieldDesc.h"
#include "records/ResultCodes.h"
#include "tests/comm/OnePort.h"

using namespace simtest;

namespace {


// The PLU table's register rows.
std::vector<EcrAttrRow> PluRows()
{
    std::vector<EcrAttrRow> r = {
        {0, 0, 5, 4, 1, 3, 3, 3, 3, 3}, {1, 1, 8, 8, 1, 3, 1, 1, 1, 1}, {2, 2, 6, 20, 1, 3, 1, 1, 1, 1},
        {3, 3, 0, 8, 1, 3, 1, 1, 1, 1}, {4, 4, 0, 8, 1, 3, 1, 1, 1, 1}, {5, 5, 1, 8, 1, 3, 1, 1, 1, 1},
        {6, 6, 3, 1, 1, 2, 0, 1, 1, 0}, {7, 7, 3, 1, 1, 3, 1, 1, 1, 1}, {8, 8, 3, 1, 1, 3, 1, 1, 1, 1},
    };
    // Ids 9 to 24 share one shape, so the loop adds those sixteen rows with equal first and second
    // numbers.
    for (uint16_t id = 9; id <= 24; ++id) r.push_back({id, id, 3, 1, 1, 2, 0, 1, 1, 0});
    r.push_back({25, 25, 3, 1, 1, 2, 0, 2, 1, 0});
    r.push_back({26, 26, 3, 1, 1, 2, 0, 2, 1, 0});
    r.push_back({27, 0, 3, 1, 0, 2, 2, 2, 2, 2});
    r.push_back({28, 0, 3, 1, 0, 2, 2, 2, 2, 2});
    // Rows 27 and 28 carry 0 as their second number, so from here that number runs two behind the
    // id: 29 pairs with 27 and 30 with 28.
    r.push_back({29, 27, 1, 8, 1, 2, 2, 2, 2, 3});
    r.push_back({30, 28, 0, 8, 1, 2, 2, 2, 2, 3});
    return r;
}

class CommOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(4);
        rows = PluRows();
        RegisterEcrAttrRows(0, ECR_KIND_RECORD_SET, false, rows.data(), static_cast<int>(rows.size()));
    }
    // The device goes first, while the link is still installed. The link and the stack are fixture
    // members and outlive this call, so nothing is left pointing at a dead link.
    void TearDown() override
    {
        device.reset();
        SetEcrLink(nullptr);
        GetSerialPortList().Clear();
    }
    // The options must be complete before the call, since the stack is built from them. The link
    // keeps a reference to the stack's host, so the stack comes first; the device comes last, once
    // the link is installed.
    void Make(sim::SimOptions o)
    {
        stack = std::make_unique<HostStack>(o);
        for (uint32_t k = 1; k <= 5; ++k) {
            // The key is written twice, as field 0 in four little-endian bytes and as the index of
            // the record, and the two must agree.
            sim::Record r = stack->contents.sets[0].Blank();
            r[0] = sim::LE(k, 4);
            stack->contents.sets[0].records[k] = r;
        }
        link = std::make_unique<EngineLink>(stack->host);
        SetEcrLink(link.get());
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(4);
    }

    std::vector<EcrAttrRow> rows;
    std::unique_ptr<HostStack> stack;
    std::unique_ptr<EngineLink> link;
    std::unique_ptr<CEcrRK4> device;
};

TEST_F(CommOverSimTest, ReceiveConnectionStepsAgainstTheRegister)
{
    Make(sim::SimOptions());
    ASSERT_TRUE(device->Prepare(2, true, 0, 2, 4, false));
    EXPECT_EQ(device->Begin(), 0);
    EXPECT_EQ(device->GetTransfer().GetObjectCount(), 4);
    EXPECT_TRUE(stack->engine.reg(2)->connected());
    EXPECT_EQ(stack->engine.reg(2)->openSets(), 1u);
    EXPECT_EQ(device->End(), 0);
    EXPECT_FALSE(stack->engine.reg(2)->connected()) << "End logs out";
    // Opening the port again is the probe: it is expected to succeed once End has given the line
    // back. ReleaseComm then undoes the probe.
    EXPECT_EQ(stack->host.CreateComm(4, 19200), LINK_OK) << "End released the line";
    stack->host.ReleaseComm();
}

TEST_F(CommOverSimTest, SilentRegisterIsTimeOut)
{
    sim::SimOptions o;
    o.silentAfterRequests = 2;  // Connect and OpenSet, then nothing
    Make(o);
    ASSERT_TRUE(device->Prepare(2, true, 0, 1, 5, false));
    EXPECT_EQ(device->Begin(), RC_TIMEOUT);
    // End is called after the failed Begin too. Its result is left unchecked because the register
    // no longer answers; what counts is that the line is free afterwards.
    device->End();
    EXPECT_EQ(stack->host.CreateComm(4, 19200), LINK_OK) << "the line is released whatever happened";
    stack->host.ReleaseComm();
    // The bound is 60 seconds in microseconds, read from the stack's clock.
    EXPECT_LE(stack->clock.us, 60ull * 1000000) << "within the waits of the calls made";
}

}  // namespace
