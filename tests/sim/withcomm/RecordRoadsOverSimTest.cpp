// The record roads of the program's register device over the link
// library's engine against the simulator: what a transmit leaves in the
// register, a receive brings back, a delete removes, and the receive of the
// PLUs with a sale.
#include <gtest/gtest.h>

#include <memory>

#include "HostStack.h"
#include "withcomm/EngineLink.h"
#include "comm/EcrLink.h"
#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "comm/SerialPort.h"
#include "records/FieldDesc.h"
#include "records/LogFile.h"
#include "records/ResultCodes.h"
#include "records/TableTypes.h"
#include "tests/records/TestTable.h"
#include "tests/comm/OnePort.h"

using namespace simtest;
using namespace testtable;

namespace {


constexpr int kSetType = TT_LINK_PLU;   // its set learns the layout of the first header
constexpr uint32_t kSetId = 10;

const EcrAttrRow kSetRows[] = {
    {0, M_KEY, MT_DWORD, 4, 1, 3, 3, 3, 3, 3},
    {1, M_NAME, MT_TEXT, kNameLen, 1, 1, 1, 1, 1, 1},
    {2, M_PRICE, MT_AMOUNT, 8, 1, 1, 1, 1, 1, 1},
};
// The PLU set's key, name, price and sold quantity, as a sale report reads them.
const EcrAttrRow kPluRows[] = {
    {0, M_KEY, MT_DWORD, 4, 1, 3, 3, 3, 3, 3},
    {2, M_NAME, MT_TEXT, kNameLen, 1, 1, 1, 1, 1, 1},
    {3, M_PRICE, MT_AMOUNT, 8, 1, 1, 1, 1, 1, 1},
    {29, 27, MT_QUANTITY, 8, 1, 2, 2, 2, 2, 0},
};

class RecordRoadsOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(4);
        RegisterEcrAttrRows(kSetType, ECR_KIND_RECORD_SET, false, kSetRows, 3);
        RegisterEcrAttrRows(TT_PLU, ECR_KIND_RECORD_SET, false, kPluRows, 4);
        oldLauncher = SetLogLauncher([this](const std::string& name) {
            ++logsShown;
            std::remove(name.c_str());
        });
        stack = std::make_unique<HostStack>();
        link = std::make_unique<EngineLink>(stack->host);
        SetEcrLink(link.get());
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(4);
    }
    void TearDown() override
    {
        device.reset();
        SetEcrLink(nullptr);
        SetLogLauncher(oldLauncher);
        GetSerialPortList().Clear();
    }
    static void FillAndMark(CTestTable& t, uint32_t n)
    {
        for (uint32_t k = 1; k <= n; ++k)
            t.Add(k, ("Item " + std::to_string(k)).c_str(), 1000 * k + 5)->SetMark(1);
    }
    std::vector<uint64_t> RegisterKeys(uint32_t set) const
    {
        std::vector<uint64_t> keys;
        for (const auto& [key, rec] : stack->contents.sets[set].records)
            keys.push_back(key);
        return keys;
    }

    CFakeUi ui;
    std::unique_ptr<HostStack> stack;
    std::unique_ptr<EngineLink> link;
    std::unique_ptr<CEcrRK4> device;
    LogLauncher oldLauncher;
    int logsShown = 0;
};

TEST_F(RecordRoadsOverSimTest, TransmitThenReceiveBackGivesTheSameTable)
{
    CTestTable sent(kSetType);
    FillAndMark(sent, 30);
    device->GetRecordMemberList(kSetType, false);
    ASSERT_EQ(RC_OK, device->Transmit(&sent));
    EXPECT_EQ(30u, stack->contents.sets[kSetId].records.size());
    EXPECT_EQ(0, sent.GetMarkedCount());
    EXPECT_EQ(0, logsShown);

    CTestTable back(kSetType);
    ASSERT_EQ(RC_OK, device->Receive(&back, true, 1, 999999, false));
    ASSERT_EQ(sent.Keys(), back.Keys());
    for (int i = 0; i < back.GetRecordCount(); ++i) {
        EXPECT_STREQ(sent.At(i)->m_szName, back.At(i)->m_szName) << i;
        EXPECT_EQ(static_cast<int64_t>(sent.At(i)->m_nPrice), static_cast<int64_t>(back.At(i)->m_nPrice)) << i;
    }
    EXPECT_EQ(OWP_ASK_ONE, back.GetOverwritePolicy());
    EXPECT_FALSE(stack->engine.reg(2)->connected());
}

TEST_F(RecordRoadsOverSimTest, ReceiveRangeBringsOnlyTheRange)
{
    CTestTable sent(kSetType);
    FillAndMark(sent, 12);
    device->GetRecordMemberList(kSetType, false);
    ASSERT_EQ(RC_OK, device->Transmit(&sent));
    CTestTable back(kSetType);
    ASSERT_EQ(RC_OK, device->Receive(&back, true, 4, 9, false));
    EXPECT_EQ((std::vector<uint32_t>{4, 5, 6, 7, 8, 9}), back.Keys());
}

TEST_F(RecordRoadsOverSimTest, DeleteRangeRemovesItFromTheRegister)
{
    CTestTable table(kSetType);
    FillAndMark(table, 8);
    device->GetRecordMemberList(kSetType, false);
    ASSERT_EQ(RC_OK, device->Transmit(&table));
    for (uint32_t k = 3; k <= 6; ++k)
        table.FindByKey(k)->SetMark(1);
    ASSERT_EQ(RC_OK, device->Delete(&table, false));
    EXPECT_EQ((std::vector<uint64_t>{1, 2, 7, 8}), RegisterKeys(kSetId));
    EXPECT_EQ(8, table.GetRecordCount());
    EXPECT_EQ(0, table.GetMarkedCount());
}

TEST_F(RecordRoadsOverSimTest, DeleteAllClearsTheSet)
{
    CTestTable table(kSetType);
    FillAndMark(table, 5);
    device->GetRecordMemberList(kSetType, false);
    ASSERT_EQ(RC_OK, device->Transmit(&table));
    CTestTable few(kSetType);
    few.Add(2)->SetMark(1);
    ASSERT_EQ(RC_OK, device->Delete(&few, true));
    EXPECT_TRUE(RegisterKeys(kSetId).empty());
}

TEST_F(RecordRoadsOverSimTest, ReceiveNonzeroSaleBringsThePlusSold)
{
    sim::RecordSet& plus = stack->contents.sets[0];
    for (uint32_t k = 1; k <= 6; ++k) {
        sim::Record r = plus.Blank();
        r[0] = sim::LE(k, 4);
        r[29] = sim::LE(k % 3 == 0 ? 20000u * k : 0u, 8);   // sold 2.0000 * key
        plus.records[k] = r;
    }
    CTestTable report(TT_PLU_REPORT);
    ASSERT_EQ(RC_OK, device->Receive(&report, true, 1, 999999, true));
    EXPECT_EQ((std::vector<uint32_t>{3, 6}), report.Keys());
    CTestTable all(TT_PLU_REPORT);
    ASSERT_EQ(RC_OK, device->Receive(&all, true, 1, 999999, false));
    EXPECT_EQ(6, all.GetRecordCount());
}

}  // namespace
