// The program's register device (comm) over the link library's engine
// against the simulator: the connection steps of a receive, and a register
// that falls silent, seen as the program sees them.
#include <gtest/gtest.h>

#include <memory>

#include "HostStack.h"
#include "comm/EcrLink.h"
#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "comm/SerialPort.h"
#include "records/FieldDesc.h"
#include "records/ResultCodes.h"

using namespace simtest;

namespace {

// The program's link interface on the engine, as portavo.dll offers it.
class EngineLink : public IEcrLink {
public:
    explicit EngineLink(linklib::CLinkLibrary& l) : l_(l) {}
    int CreateComm(int port, int baud) override { return l_.CreateComm(port, baud); }
    int ReleaseComm() override { return l_.ReleaseComm(); }
    int DialUp(const char* number) override { return l_.DialUp(number); }
    void SetConnectType(int type) override { l_.SetConnectType(type); }
    int Connect(int a, char* t1, char* t2, int* st) override { return l_.Connect(a, t1, t2, st); }
    int Disconnect(int a, int* st) override { return l_.Disconnect(a, st); }
    int OpenSet(int a, int id, const char* n, const char* k, int* h, int* st) override
    {
        return l_.OpenSet(a, id, n, k, h, st);
    }
    int CloseSet(int a, int* h, int* st) override { return l_.CloseSet(a, h, st); }
    int ClearSet(int a, int* h, int* st) override { return l_.ClearSet(a, h, st); }
    int SetFilter(int a, int* h, int c, const uint8_t* f, int* st) override
    {
        return l_.SetFilter(a, h, c, reinterpret_cast<const FilterCondition*>(f), st);
    }
    int CreateObject(int a, int* h, int* c, uint32_t* l, int* st) override { return l_.CreateObject(a, h, c, l, st); }
    int ReleaseObject(int a, int* h, int* c, uint32_t* l, int* st) override { return l_.ReleaseObject(a, h, c, l, st); }
    int SetHeader(int a, int* h, int c, const uint8_t* e, int* st) override
    {
        return l_.SetHeader(a, h, c, reinterpret_cast<const HeaderEntry*>(e), st);
    }
    int SaveChanges(int a, int* h, const uint8_t* b, int* st) override
    {
        return l_.SaveChanges(a, h, reinterpret_cast<const LinkRecordBlock*>(b), st);
    }
    int RemoveObjectByKey(int a, int* h, const uint8_t* k, int* st) override
    {
        return l_.RemoveObjectByKey(a, h, reinterpret_cast<const LinkValue*>(k), st);
    }
    int FetchHeader(int a, int* h, int* c, uint8_t* e, int* st) override
    {
        return l_.FetchHeader(a, h, c, reinterpret_cast<HeaderEntry*>(e), st);
    }
    int BindObject(int a, int* h, int c, const uint16_t* ids, int* st) override { return l_.BindObject(a, h, c, ids, st); }
    int FetchFirst(int a, int* h, int* c, uint32_t* o, uint8_t* b, int* st) override
    {
        return l_.FetchFirst(a, h, c, o, reinterpret_cast<LinkRecordBlock*>(b), st);
    }
    int FetchNext(int a, int* h, int* c, uint32_t* o, uint8_t* b, int* st) override
    {
        return l_.FetchNext(a, h, c, o, reinterpret_cast<LinkRecordBlock*>(b), st);
    }
    int GetCount(int a, int* h, int* c, int* st) override { return l_.GetCount(a, h, c, st); }
    int OpenFunction(int a, int id, int* h, int* st) override { return l_.OpenFunction(a, id, h, st); }
    int CloseFunction(int a, int* h, int* st) override { return l_.CloseFunction(a, h, st); }
    int ExecuteFunction(int a, int* h, int c, const uint8_t* v, int* st) override
    {
        return l_.ExecuteFunction(a, h, c, reinterpret_cast<const LinkValue*>(v), st);
    }
    int QueryExecute(int a, int* h, int* s, int* st) override { return l_.QueryExecute(a, h, s, st); }
    int GetExecuteResult(int a, int* h, int* c, uint8_t* v, int* st) override
    {
        return l_.GetExecuteResult(a, h, c, reinterpret_cast<LinkValue*>(v), st);
    }
    int GetParameter(int a, int id, uint8_t* v, int* st) override
    {
        return l_.GetParameter(a, id, reinterpret_cast<LinkValue*>(v), st);
    }
    int SetParameter(int a, int id, const uint8_t* v, int* st) override
    {
        return l_.SetParameter(a, id, reinterpret_cast<const LinkValue*>(v), st);
    }

private:
    linklib::CLinkLibrary& l_;
};

// The PLU table's register rows.
std::vector<EcrAttrRow> PluRows()
{
    std::vector<EcrAttrRow> r = {
        {0, 0, 5, 4, 1, 3, 3, 3, 3, 3}, {1, 1, 8, 8, 1, 3, 1, 1, 1, 1}, {2, 2, 6, 20, 1, 3, 1, 1, 1, 1},
        {3, 3, 0, 8, 1, 3, 1, 1, 1, 1}, {4, 4, 0, 8, 1, 3, 1, 1, 1, 1}, {5, 5, 1, 8, 1, 3, 1, 1, 1, 1},
        {6, 6, 3, 1, 1, 2, 0, 1, 1, 0}, {7, 7, 3, 1, 1, 3, 1, 1, 1, 1}, {8, 8, 3, 1, 1, 3, 1, 1, 1, 1},
    };
    for (uint16_t id = 9; id <= 24; ++id) r.push_back({id, id, 3, 1, 1, 2, 0, 1, 1, 0});
    r.push_back({25, 25, 3, 1, 1, 2, 0, 2, 1, 0});
    r.push_back({26, 26, 3, 1, 1, 2, 0, 2, 1, 0});
    r.push_back({27, 0, 3, 1, 0, 2, 2, 2, 2, 2});
    r.push_back({28, 0, 3, 1, 0, 2, 2, 2, 2, 2});
    r.push_back({29, 27, 1, 8, 1, 2, 2, 2, 2, 3});
    r.push_back({30, 28, 0, 8, 1, 2, 2, 2, 2, 3});
    return r;
}

class CommOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetSerialPortList().Clear();
        auto port = std::make_unique<CSerialPort>(4);
        port->SetBaudRate(19200);
        GetSerialPortList().Add(std::move(port));
        ResetEcrMemberLists();
        rows = PluRows();
        RegisterEcrAttrRows(0, ECR_KIND_RECORD_SET, false, rows.data(), static_cast<int>(rows.size()));
    }
    void TearDown() override
    {
        device.reset();
        SetEcrLink(nullptr);
        GetSerialPortList().Clear();
        ResetEcrMemberLists();
    }
    void Make(sim::SimOptions o)
    {
        stack = std::make_unique<HostStack>(o);
        for (uint32_t k = 1; k <= 5; ++k) {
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
    EXPECT_TRUE(device->IsObjectsCreated());
    EXPECT_EQ(device->GetObjectCount(), 4);
    EXPECT_TRUE(stack->engine.reg(2)->connected());
    EXPECT_EQ(stack->engine.reg(2)->openSets(), 1u);
    EXPECT_EQ(device->End(), 0);
    EXPECT_FALSE(stack->engine.reg(2)->connected()) << "End logs out";
    EXPECT_FALSE(device->IsLineCreated());
}

TEST_F(CommOverSimTest, SilentRegisterIsTimeOut)
{
    sim::SimOptions o;
    o.silentAfterRequests = 2;  // Connect and OpenSet, then nothing
    Make(o);
    ASSERT_TRUE(device->Prepare(2, true, 0, 1, 5, false));
    EXPECT_EQ(device->Begin(), RC_TIMEOUT);
    device->End();
    EXPECT_FALSE(device->IsLineCreated()) << "the line is released whatever happened";
    EXPECT_LE(stack->clock.us, 60ull * 1000000) << "within the waits of the calls made";
}

}  // namespace
