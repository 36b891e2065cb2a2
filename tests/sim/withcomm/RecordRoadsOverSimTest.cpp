// The record roads of the program's register device over the link
// library's engine against the simulator: what a transmit leaves in the
// register, a receive brings back, a delete removes, and the receive of the
// PLUs with a sale.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "HostStack.h"
#include "withcomm/EngineLink.h"
#include "comm/EcrDevice.h"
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


constexpr int kSetType = TT_LINK_TEXT;   // its set, without its layout, learns the first header's
// The register's set in which the records of kSetType are kept.
constexpr uint32_t kSetId = 14;

// A row starts with the field id at the register, then the table's member; the fourth number is
// the length in bytes. The two ids can differ, as in the PLU rows below, where the name is field 2
// and the sold quantity pairs field 29 with member 27.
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

// Builds the same register, link and device for every test, with no options. Tests reach into
// stack->contents to prepare the register or to see what a call left there, and count shown logs
// to learn whether records were refused.
class RecordRoadsOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(4);
        RegisterEcrAttrRows(kSetType, ECR_KIND_RECORD_SET, false, kSetRows, 3);
        RegisterEcrAttrRows(TT_PLU, ECR_KIND_RECORD_SET, false, kPluRows, 4);
        // Counts a log instead of showing it, and removes its file. The lambda holds this
        // fixture's pointer, so TearDown must put the old launcher back before the fixture is
        // gone.
        oldLauncher = SetLogLauncher([this](const std::string& name) {
            ++logsShown;
            std::remove(name.c_str());
        });
        stack = std::make_unique<HostStack>();
        stack->contents.sets[kSetId].fields.clear();   // the test's own rows, not the set's
        link = std::make_unique<EngineLink>(stack->host);
        SetEcrLink(link.get());
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(4);
    }
    // One test moves the device into the global list, so both places are emptied: reset does
    // nothing on a moved pointer, and Clear then frees the listed device. Both happen while the
    // link is still installed.
    void TearDown() override
    {
        device.reset();
        GetEcrDeviceList().Clear();
        SetEcrLink(nullptr);
        SetLogLauncher(oldLauncher);
        GetSerialPortList().Clear();
    }
    // Adds keys 1 to n and marks them, since a transmit takes the marked records. The price
    // differs from key to key, 3005 for key 3, so mixed-up records would show.
    static void FillAndMark(CTestTable& t, uint32_t n)
    {
        for (uint32_t k = 1; k <= n; ++k)
            t.Add(k, ("Item " + std::to_string(k)).c_str(), 1000 * k + 5)->SetMark(1);
    }
    // Keys come in the order in which the set holds its records; the tests compare them with
    // ascending lists.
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
    // A successful transmit takes the marks off, which the delete tests rely on when they mark a
    // few records afterwards.
    EXPECT_EQ(0, sent.GetMarkedCount());
    EXPECT_EQ(0, logsShown);

    CTestTable back(kSetType);
    // The range is far wider than the 30 keys, so it leaves none of them out.
    ASSERT_EQ(RC_OK, device->Receive(&back, true, 1, 999999, false));
    // Stops the test on a difference, because the loop reads both tables by the same index.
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
    // Both ends belong to the range: 4 and 9 themselves are brought.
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
    // With false, the marked records are deleted, here 3 to 6. They go from the register alone;
    // the table keeps its eight records and loses the marks.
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
    // The table knows just key 2 of the five in the register. With true, the whole set is cleared
    // whatever the table holds or marks.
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
        // Keys 3 and 6 get 60000 and 120000, which is 6.0000 and 12.0000 with four decimals; the
        // others get 0.
        r[29] = sim::LE(k % 3 == 0 ? 20000u * k : 0u, 8);   // sold 2.0000 * key
        plus.records[k] = r;
    }
    CTestTable report(TT_PLU_REPORT);
    // The last argument asks for records with a sale, so keys 3 and 6 come back. The same range
    // with false, further down, brings all six. The report table reads set 0, the PLUs.
    ASSERT_EQ(RC_OK, device->Receive(&report, true, 1, 999999, true));
    EXPECT_EQ((std::vector<uint32_t>{3, 6}), report.Keys());
    CTestTable all(TT_PLU_REPORT);
    ASSERT_EQ(RC_OK, device->Receive(&all, true, 1, 999999, false));
    EXPECT_EQ(6, all.GetRecordCount());
}

// The register sends records whose keys the table refuses: they are left
// out, never stored under another key, and the log names them.
TEST_F(RecordRoadsOverSimTest, ReceivedRecordsWhoseKeysAreRefusedAreLeftOut)
{
    sim::RecordSet& set = stack->contents.sets[kSetId];
    // SetUp emptied this set's fields and nothing is transmitted here first, so the layout has to
    // be given before records are made from it.
    set.fields = {{0, sim::kU32, 4}, {1, sim::kText, kNameLen}, {2, sim::kAmount, 8}};
    // Of these keys the table takes 5 and refuses 1000000 and 0. The price is the key plus one, so
    // a record stored under a wrong key could be told by it: 6 belongs to key 5.
    for (uint32_t key : {5u, 1000000u, 0u}) {
        sim::Record r = set.Blank();
        r[0] = sim::LE(key, 4);
        r[1] = sim::Bytes(kNameLen, 0);
        r[1][0] = 'K';
        r[2] = sim::LE(key + 1, 8);
        set.records[key] = r;
    }
    struct Case {
        const char* what;
        bool holdsKeyOne;
        int answer;
    };
    // The answers are prepared in case the table asks about overwriting key 1. No case should get
    // that far, so the outcome must be the same whatever the answer.
    const Case cases[] = {
        {"an empty table", false, 0},
        {"key 1 held, yes to all", true, OWP_REPLACE_ALL},
        {"key 1 held, no to all", true, OWP_KEEP_ALL},
        {"key 1 held, yes", true, OWP_REPLACE_ONCE},
    };
    for (const Case& c : cases) {
        // The counter and the interface outlast a pass, so both are reset for the next case.
        logsShown = 0;
        ui.asked.clear();
        ui.replaceAnswers = {c.answer};
        CTestTable table(kSetType);
        if (c.holdsKeyOne)
            table.Add(1, "mine", 77);
        // The range covers all three keys, so it is the table, not the range, that leaves two out.
        // The receive still counts as successful.
        ASSERT_EQ(RC_OK, device->Receive(&table, true, 0, 2000000, false)) << c.what;
        std::vector<uint32_t> expected = {5};
        if (c.holdsKeyOne)
            expected.insert(expected.begin(), 1);
        ASSERT_EQ(expected, table.Keys()) << c.what;
        if (c.holdsKeyOne) {
            // Had a refused record been put under key 1, this name or price would have changed.
            EXPECT_STREQ("mine", table.At(0)->m_szName) << c.what;
            EXPECT_EQ(77, static_cast<int64_t>(table.At(0)->m_nPrice)) << c.what;
        }
        EXPECT_EQ(6, static_cast<int64_t>(table.FindByKey(5) ? static_cast<CTestRecord*>(table.FindByKey(5))->m_nPrice : 0))
            << c.what;
        // A question here would mean that a refused record had been taken for a duplicate of key
        // 1.
        EXPECT_TRUE(ui.asked.empty()) << c.what;
        // Two records are refused, yet one log is shown for the whole receive.
        EXPECT_EQ(1, logsShown) << c.what;
    }
}

// A register whose PLU names are 24 characters long: after a receive the
// header announces its lengths, and the records sent are packed to them.
TEST_F(RecordRoadsOverSimTest, TransmitAfterReceiveFromALongerNameField)
{
    sim::RecordSet& plus = stack->contents.sets[0];
    // The name field is longer here than the row registered for it. The names built below fill it
    // exactly: 22 characters, a digit and an exclamation mark.
    plus.fields = {{0, sim::kU32, 4}, {2, sim::kText, 24}, {3, sim::kAmount, 8}, {29, sim::kQuantity, 8}};
    for (uint32_t k = 1; k <= 3; ++k) {
        sim::Record r = plus.Blank();
        r[0] = sim::LE(k, 4);
        const std::string name = "A NAME OF TWENTY-FOUR " + std::to_string(k) + "!";
        r[2] = sim::Bytes(name.begin(), name.end());
        r[3] = sim::LE(100 * k, 8);
        plus.records[k] = r;
    }
    CTestTable table(TT_PLU);
    ASSERT_EQ(RC_OK, device->Receive(&table, true, 1, 999999, false));
    ASSERT_EQ((std::vector<uint32_t>{1, 2, 3}), table.Keys());
    // The table keeps the first 20 of the 24 characters.
    EXPECT_STREQ("A NAME OF TWENTY-FOU", table.At(1)->m_szName);

    // Edit one record and send it, twice.
    for (const char* name : {"EDITED", "EDITED AGAIN"}) {
        CTestRecord* r = table.At(1);
        CTestRecord::SetText(r->m_szName, kNameLen, name);
        r->m_nPrice = 4321;
        r->SetMark(1);
        ASSERT_EQ(RC_OK, device->Transmit(&table)) << name;
        EXPECT_EQ(0, logsShown) << "the register took the record: " << name;
        // Looked up after the transmit. The edited record is at index 1 in the table but has key 2
        // in the register.
        const sim::Record& held = plus.records[2];
        // The name must go out in the register's 24 bytes with zeros behind it: EDITED is 6
        // letters and 18 zeros, with no rest of the old name.
        sim::Bytes expected(24, 0);
        std::memcpy(expected.data(), name, std::strlen(name));
        EXPECT_EQ(expected, held.at(2)) << name;
        EXPECT_EQ(sim::LE(4321, 8), held.at(3)) << name;
        EXPECT_EQ(sim::LE(0, 8), held.at(29)) << name;
    }
    // The edits replaced record 2 both times and added nothing.
    EXPECT_EQ(3u, plus.records.size());
}

// The settings dialog's road: the current device replaced by its edited
// copy; transmit and delete on the open table still go to its own set.
TEST_F(RecordRoadsOverSimTest, TransmitAndDeleteAfterTheDeviceIsReplaced)
{
    CTestTable table(kSetType);
    FillAndMark(table, 6);
    device->GetRecordMemberList(kSetType, false);
    // The list owns the device from here and the fixture's pointer is empty, so the test goes on
    // through GetCurrentEcr.
    ASSERT_TRUE(AddEcrDevice(std::move(device)));
    {
        CEcrSettingsModel settings(*GetCurrentEcr());
        ReplaceCurrentEcr(settings.TakeResult());
    }
    // Fetched after the replacement, since the earlier device is no longer the current one.
    CEcrDevice* current = GetCurrentEcr();
    ASSERT_EQ(RC_OK, current->Transmit(&table));
    EXPECT_EQ((std::vector<uint64_t>{1, 2, 3, 4, 5, 6}), RegisterKeys(kSetId));
    // The member list was asked of the device that has been replaced. Had its copy lost the way to
    // set 14, the records could have landed among the PLUs in set 0.
    EXPECT_TRUE(RegisterKeys(0).empty());
    EXPECT_EQ(0, logsShown);

    for (uint32_t k : {2u, 5u})
        table.FindByKey(k)->SetMark(1);
    // The transmit cleared the marks, so keys 2 and 5 are the ones deleted, again from set 14.
    ASSERT_EQ(RC_OK, current->Delete(&table, false));
    EXPECT_EQ((std::vector<uint64_t>{1, 3, 4, 6}), RegisterKeys(kSetId));
    EXPECT_EQ(0, logsShown);
}

}  // namespace
