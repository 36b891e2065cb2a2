// The record roads of the communicating device against a fake register:
// the calls of transmit, receive and delete, the marks they leave, the
// communication log, Cancel and the failures along the way.
#include "FakeEcrLink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "comm/EcrDevice.h"
#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "comm/EcrTransfer.h"
#include "comm/RecordTransfer.h"
#include "comm/SerialPort.h"
#include "framework/TextUtil.h"
#include "records/FieldDesc.h"
#include "records/LogFile.h"
#include "records/ResultCodes.h"
#include "records/TableTypes.h"
#include "tests/comm/TestBlocks.h"
#include "tests/comm/OnePort.h"
#include "tests/records/ShowingEditor.h"

using namespace testtable;
using namespace testblocks;

namespace {

using Calls = std::vector<std::string>;

constexpr int kSetType = TT_LINK_PLU;   // a record set the test table stands in for
constexpr uint16_t kSoldMember = 27;

// The test table's members in the register: key, name and price.
const EcrAttrRow kSetRows[] = {
    {20, M_KEY, MT_DWORD, 4, 1, 3, 3, 3, 3, 3},
    {21, M_NAME, MT_TEXT, kNameLen, 1, 1, 1, 1, 1, 1},
    {22, M_PRICE, MT_AMOUNT, 8, 1, 1, 1, 1, 1, 1},
};
// The same as the PLU rows of a sale report, with the sold quantity that
// the nonzero-sale filter compares and no table member receives.
const EcrAttrRow kReportRows[] = {
    {20, M_KEY, MT_DWORD, 4, 1, 3, 3, 3, 3, 3},
    {21, M_NAME, MT_TEXT, kNameLen, 1, 1, 1, 1, 1, 1},
    {22, M_PRICE, MT_AMOUNT, 8, 1, 1, 1, 1, 1, 1},
    {29, kSoldMember, MT_QUANTITY, 8, 1, 2, 2, 2, 2, 0},
};

// The recorder's journal and cancel counters are reached through the class, so a test can set and
// read them without holding the progress object that the device asked for here.
std::unique_ptr<IEcrProgress> MakeRecordingProgress() { return std::make_unique<CRecordingProgress>(); }

// The texts of the result codes carry their own quotes, so a log line ends in the form : "Time
// out!". An id that is not listed gives an empty string, so a test that looks for a new message
// must add it here first.
CString TestStrings(unsigned id)
{
    switch (id) {
    case IDS_ECR_TRANSMIT_RECORDS: return CString("Transmitting records...");
    case IDS_ECR_DELETE_RECORDS: return CString("Deleting records...");
    case IDS_ECR_RECEIVE_RECORDS: return CString("Receiving records...");
    case RC_OUT_OF_RANGE: return CString("\"Value out of range!\"");
    case RC_TIMEOUT: return CString("\"Time out!\"");
    case 12297: return CString("\"Cannot change set item data\"");
    default: return CString();
    }
}

// RecordSinkError is a free function and cannot reach the fixture, so the results are gathered in
// a static list. It outlives a test, which is why SetUp and Reset both clear it.
std::vector<int>& SinkErrors()
{
    static std::vector<int> errors;
    return errors;
}
void RecordSinkError(int result) { SinkErrors().push_back(result); }

// The current device of the table's editor: it makes the showing editor
// (tests/records/ShowingEditor.h) over the test table's name.
class CEditingDevice : public IEcrDevice {
public:
    // A plain pointer that this class never deletes: it only lets the test type into the editor
    // and commit it after the table has asked for one.
    showing::CShowingEditor* editor = nullptr;
    uint32_t GetModelCode() const override { return kModelNorva900RK4; }
    IRecordEditor* CreateEditor(int, void*) override { return editor = new showing::CShowingEditor(M_NAME); }
    ResultCode Receive(CEditedTable*, bool, uint32_t, uint32_t, bool) override { return RC_NOT_SUPPORTED; }
    ResultCode Transmit(CEditedTable*) override { return RC_NOT_SUPPORTED; }
};

// Returns a reference so that EditingDeviceScope can set and clear the pointer that
// ProvideEditingDevice, which takes no argument, hands out.
IEcrDevice*& EditingDevice()
{
    static IEcrDevice* device = nullptr;
    return device;
}
IEcrDevice* ProvideEditingDevice() { return EditingDevice(); }

// Puts a device in place as the current one for the length of a block. The pointer is set before
// the provider is installed and cleared after the old provider is back, so the provider is not in
// force while the pointer is null. Declare the scope after its device, so that it ends first.
struct EditingDeviceScope {
    explicit EditingDeviceScope(IEcrDevice* d) { EditingDevice() = d; old = SetCurrentEcrProvider(&ProvideEditingDevice); }
    ~EditingDeviceScope() { SetCurrentEcrProvider(old); EditingDevice() = nullptr; }
    EcrProvider old;
};

class RecordRoadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(3);
        // The link is registered by address. The same member must therefore stay in use for the
        // whole test, and Reset assigns a new value into it instead of registering another one.
        SetEcrLink(&link);
        oldFactory = SetEcrProgressFactory(&MakeRecordingProgress);
        oldStrings = SetStringSource(&TestStrings);
        oldSink = SetTransferErrorSink(&RecordSinkError);
        SinkErrors().clear();
        // Stands in for the viewer that would open the log. The text is read at once, and the file
        // is closed before it is removed, since Windows does not delete an open file. Each launch
        // adds one entry, so the size of shownLogs tells how many logs were opened.
        oldLauncher = SetLogLauncher([this](const std::string& name) {
            std::ifstream in(name);
            std::stringstream text;
            text << in.rdbuf();
            shownLogs.push_back(text.str());
            in.close();
            std::remove(name.c_str());
        });
        // The last argument is the number of rows and must follow the arrays above: 3 for the set,
        // 4 for the report with its sold quantity.
        RegisterEcrAttrRows(kSetType, ECR_KIND_RECORD_SET, false, kSetRows, 3);
        RegisterEcrAttrRows(TT_PLU, ECR_KIND_RECORD_SET, false, kReportRows, 4);
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(3);
        CRecordingProgress::Journal().clear();
        // These counters are static and are put back only here. Reset leaves them alone, so a test
        // that runs several cases and sets CancelAt must restore it itself.
        CRecordingProgress::CancelAt() = 0;
        CRecordingProgress::CancelAsked() = 0;
    }
    void TearDown() override
    {
        // The device goes first, while the link, the strings and the sinks it was working with are
        // still in place. The link is unregistered afterwards because it is a member and ends with
        // the fixture.
        device.reset();
        GetEcrDeviceList().Clear();
        SetLogLauncher(oldLauncher);
        SetTransferErrorSink(oldSink);
        SetStringSource(oldStrings);
        SetEcrProgressFactory(oldFactory);
        SetEcrLink(nullptr);
        GetSerialPortList().Clear();
    }
    // A fresh register, device and table for the next case of a table.
    void Reset()
    {
        // Assigning a fresh link drops the script, the recorded calls and the saved blocks in one
        // step and keeps the registered address valid.
        link = CFakeEcrLink();
        table.RemoveAll(1);
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(3);
        CRecordingProgress::Journal().clear();
        SinkErrors().clear();
        shownLogs.clear();
    }
    // Queues one answer for a named call, and the answers are used up in the order they were
    // added. A linkResult of 1 plays a silent line. A linkResult of 0 with a nonzero status plays
    // a register that answers but refuses. Calls beyond the queue succeed, as the third save does
    // after two scripted ones.
    void Answer(const std::string& call, int linkResult, int status = 0)
    {
        CFakeEcrLink::Answer a;
        a.linkResult = linkResult;
        a.status = status;
        link.script[call].push_back(a);
    }
    // A table of keys 1..n, the member list as the table's window asks it.
    void Fill(int n)
    {
        // Key 3, for instance, becomes the record "N3" with the price 300.
        for (int k = 1; k <= n; ++k)
            table.Add(static_cast<uint32_t>(k), ("N" + std::to_string(k)).c_str(), k * 100);
        device->GetRecordMemberList(kSetType, false);
    }
    // Each key must already be in the table, because the record found is used without a check.
    void Mark(const std::vector<uint32_t>& keys)
    {
        for (uint32_t k : keys)
            table.FindByKey(k)->SetMark(1);
    }
    // Walks the table by index, so the keys come in table order whatever the order in which they
    // were marked.
    std::vector<uint32_t> Marked() const
    {
        std::vector<uint32_t> keys;
        for (int i = 0; i < table.GetRecordCount(); ++i)
            if (table.GetAt(i)->GetMark())
                keys.push_back(table.GetAt(i)->GetKey());
        return keys;
    }
    // Leaves out the calls that set up and free the line, so expected lists begin with Connect and
    // end with Disconnect. Tests that care whether the line was freed look at link.calls itself
    // and expect ReleaseComm last.
    Calls StationCalls() const
    {
        Calls out;
        for (const std::string& c : link.calls)
            if (c != "CreateComm" && c != "SetConnectType(0)" && c != "ReleaseComm")
                out.push_back(c);
        return out;
    }
    // The key of a saved block (0 for a block too short to hold one).
    static uint32_t KeyOfSaved(const std::vector<uint8_t>& b)
    {
        if (b.size() < 16)
            return 0;
        // The key follows the 12 bytes at the head of the block, lowest byte first: 2, 0, 0, 0
        // gives 2. The top byte is widened to unsigned before the shift, since a value of 0x80 or
        // more would not fit a signed int.
        return b[12] | (b[13] << 8) | (b[14] << 16) | (static_cast<uint32_t>(b[15]) << 24);
    }
    std::vector<uint32_t> SavedKeys() const
    {
        std::vector<uint32_t> keys;
        for (const auto& b : link.savedBlocks)
            keys.push_back(KeyOfSaved(b));
        return keys;
    }

    CFakeUi ui;
    CFakeEcrLink link;
    CTestTable table{kSetType};
    std::unique_ptr<CEcrRK4> device;
    EcrProgressFactory oldFactory = nullptr;
    StringSourceFn oldStrings = nullptr;
    TransferErrorSink oldSink = nullptr;
    LogLauncher oldLauncher;
    std::vector<std::string> shownLogs;
};

// ---------------------------------------------------------------- transmit

TEST_F(RecordRoadsTest, TransmitSendsTheMarkedRecordsInTableOrder)
{
    // All, a range and a selection reach the device as marks.
    struct Case {
        const char* what;
        std::vector<uint32_t> marked;
    };
    const Case cases[] = {
        {"all", {1, 2, 3, 4, 5}},
        {"range 2..4", {2, 3, 4}},
        {"selected", {5, 1}},
    };
    for (const Case& c : cases) {
        Reset();
        Fill(5);
        Mark(c.marked);
        EXPECT_EQ(RC_OK, device->Transmit(&table)) << c.what;
        // The case {5, 1} is marked out of order, yet the blocks must arrive as 1, 5, so the
        // expectation is sorted before it is compared.
        std::vector<uint32_t> sorted = c.marked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, SavedKeys()) << c.what;
        Calls expected = {"Connect", "OpenSet", "SetHeader", "CreateObject"};
        // One SaveChanges per marked record between a fixed opening and closing: the range 2..4
        // gives 4 + 3 + 3 = 10 calls. The header is sent and the object made once, not per record.
        expected.insert(expected.end(), c.marked.size(), "SaveChanges");
        expected.insert(expected.end(), {"ReleaseObject", "CloseSet", "Disconnect"});
        EXPECT_EQ(expected, StationCalls()) << c.what;
        EXPECT_TRUE(Marked().empty()) << c.what;
        EXPECT_EQ(3, link.lastHeaderCount) << c.what;
        EXPECT_TRUE(shownLogs.empty()) << "no line written, no log shown: " << c.what;
    }
}

TEST_F(RecordRoadsTest, TransmitBlockCarriesTheObjectAndTheValues)
{
    Fill(2);
    Mark({2});
    ASSERT_EQ(RC_OK, device->Transmit(&table));
    ASSERT_EQ(1u, link.savedBlocks.size());
    const std::vector<uint8_t>& b = link.savedBlocks[0];
    // Twelve bytes of head, then the members in the order of the rows: the key in 4 bytes, the
    // name in kNameLen and the price in 8.
    ASSERT_EQ(12u + 4 + kNameLen + 8, b.size());
    // The length word in bytes 2 and 3 counts what follows the first six bytes, so it is the block
    // size less 6.
    EXPECT_EQ(b.size() - 6, static_cast<size_t>(b[2] | (b[3] << 8)));
    // The number of members carried, the same 3 that the header announces.
    EXPECT_EQ(3, b[4]);
    // Stored low byte first: b[6] is 0x00 and b[7] is 0x09.
    EXPECT_EQ(0x900u, static_cast<uint32_t>(b[6] | (b[7] << 8)));
    EXPECT_EQ(0, b[10] | b[11]);
    EXPECT_EQ(2u, KeyOfSaved(b));
    // The name starts at 16, right after the key in bytes 12 to 15, and is read up to its
    // terminating zero.
    EXPECT_EQ(std::string("N2"), std::string(reinterpret_cast<const char*>(&b[16])));
}

TEST_F(RecordRoadsTest, TransmitWithNothingMarkedOpensAndClosesOnly)
{
    Fill(3);
    // No mark is not an error: the set is still opened and closed in full, and the result is
    // RC_OK.
    EXPECT_EQ(RC_OK, device->Transmit(&table));
    EXPECT_EQ((Calls{"Connect", "OpenSet", "SetHeader", "CreateObject", "ReleaseObject", "CloseSet",
                     "Disconnect"}),
              StationCalls());
}

TEST_F(RecordRoadsTest, RefusedRecordIsLoggedUnmarkedAndTheLoopGoesOn)
{
    Fill(3);
    Mark({1, 2, 3});
    // The first save succeeds, the second is refused with a status while the line itself works,
    // and the third has no scripted answer and succeeds. A refusal concerns one record only, so
    // the loop continues and the refused record loses its mark like the others. The log is then
    // the only trace of it.
    Answer("SaveChanges", 0, 0);
    Answer("SaveChanges", 0, 12297);
    EXPECT_EQ(RC_OK, device->Transmit(&table));
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), SavedKeys());
    EXPECT_TRUE(Marked().empty());
    ASSERT_EQ(1u, shownLogs.size());
    EXPECT_NE(std::string::npos,
              shownLogs[0].find("Transmitting records... (ID = 2) : \"Cannot change set item data\""))
        << shownLogs[0];
}

TEST_F(RecordRoadsTest, TimeOutMidTransmitReturnsZeroLogsAndLeavesTheRestMarked)
{
    Fill(5);
    Mark({1, 2, 3, 4, 5});
    Answer("SaveChanges", 0);
    Answer("SaveChanges", 0);
    Answer("SaveChanges", 1);   // the third record meets a silent line
    // A failure inside the loop is reported through the log, not through the result. The record
    // that timed out keeps its mark along with those after it, so the marks show what is still to
    // be sent.
    EXPECT_EQ(RC_OK, device->Transmit(&table));
    EXPECT_EQ((std::vector<uint32_t>{3, 4, 5}), Marked());
    // Two good saves and the one that timed out: nothing more is tried on a silent line.
    EXPECT_EQ(3, std::count(link.calls.begin(), link.calls.end(), "SaveChanges"));
    ASSERT_EQ(1u, shownLogs.size()) << "the log opens afterwards";
    EXPECT_NE(std::string::npos, shownLogs[0].find("Transmitting records... (ID = 3) : \"Time out!\""))
        << shownLogs[0];
    EXPECT_EQ("ReleaseComm", link.calls.back());
}

TEST_F(RecordRoadsTest, CancelStopsAfterTheCurrentRecord)
{
    Fill(4);
    Mark({1, 2, 3, 4});
    // Cancel is asked once after each record, so the second question comes when records 1 and 2
    // are done. The current record is finished and unmarked before the loop stops, and the set is
    // still closed in order.
    CRecordingProgress::CancelAt() = 2;
    EXPECT_EQ(RC_CANCELLED, device->Transmit(&table));
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), SavedKeys());
    EXPECT_EQ((std::vector<uint32_t>{3, 4}), Marked());
    EXPECT_EQ("Disconnect", StationCalls().back());
}

// Cancel is asked after every record, marked or not: a press while the loop
// passes records that are not marked stops it before the next marked one.
TEST_F(RecordRoadsTest, CancelIsSeenWhileTheLoopPassesUnmarkedRecords)
{
    Fill(6);
    Mark({6});
    CRecordingProgress::CancelAt() = 2;
    EXPECT_EQ(RC_CANCELLED, device->Transmit(&table));
    EXPECT_TRUE(SavedKeys().empty());
    EXPECT_EQ((std::vector<uint32_t>{6}), Marked());
    // Records 1 and 2 are passed without a save, but each one brings a question. The second is
    // answered with Cancel, long before the loop would reach key 6.
    EXPECT_EQ(2, CRecordingProgress::CancelAsked());
}

TEST_F(RecordRoadsTest, TransmitFailingToBeginReturnsTheError)
{
    Fill(2);
    Mark({1, 2});
    // A refusal before the loop is handled differently from one inside it: the register's status
    // comes back as the result, no mark is touched and the line is still freed.
    Answer("SetHeader", 0, 12289);
    EXPECT_EQ(12289, device->Transmit(&table));
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), Marked());
    EXPECT_EQ(0, std::count(link.calls.begin(), link.calls.end(), "SaveChanges"));
    EXPECT_EQ("ReleaseComm", link.calls.back());
}

// Parameter sets and functions take their own roads; a type that no road
// serves is not offered, and nothing is deleted outside the record sets.
TEST_F(RecordRoadsTest, TypesNoRoadServesAreNotSupported)
{
    CTestTable other(199);   // no table type
    EXPECT_EQ(RC_NOT_SUPPORTED, device->Transmit(&other));
    EXPECT_EQ(RC_NOT_SUPPORTED, device->Delete(&other, false));
    EXPECT_EQ(RC_NOT_SUPPORTED, device->Receive(&other, true, 1, 5, false));
    // Only Delete is tried with this type, since parameter sets have a road of their own for the
    // other transfers.
    CTestTable parameters(150);
    EXPECT_EQ(RC_NOT_SUPPORTED, device->Delete(&parameters, false));
    EXPECT_TRUE(link.calls.empty()) << "no line opened";
}

// ----------------------------------------------------------------- receive

TEST_F(RecordRoadsTest, ReceiveRangeFetchesBlocksUntilTheEndRecord)
{
    // Each pair is an end flag and a key. The first block has no end record and so calls for
    // FetchNext. In the second, the record flagged 1 ends the receive and is not stored.
    link.fetchBlocks = {MakeBlock(kRecSize, {{0, 2}, {0, 3}}), MakeBlock(kRecSize, {{0, 5}, {1, 0}})};
    EXPECT_EQ(RC_OK, device->Receive(&table, true, 2, 9, false));
    EXPECT_EQ((Calls{"Connect", "OpenSet", "GetCount", "SetFilter", "FetchHeader", "BindObject",
                     "CreateObject", "FetchFirst", "FetchNext", "ReleaseObject", "CloseSet", "Disconnect"}),
              StationCalls());
    EXPECT_EQ((std::vector<uint32_t>{2, 3, 5}), table.Keys());
    EXPECT_STREQ("N5", table.At(2)->m_szName);
    EXPECT_EQ(OWP_ASK_ONE, table.GetOverwritePolicy());
    EXPECT_EQ((std::vector<uint16_t>{20, 21, 22}), link.lastBind);
    EXPECT_EQ((std::vector<int>{4, 4}), link.fetchCounts) << "every fetch names the objects";
    // Key >= 2, key <= 9, each the key's four bytes.
    const std::vector<uint8_t> filter = {20, 0, 2, 0, 5, 0, 4, 0, 2, 0, 0, 0,
                                         20, 0, 1, 0, 5, 0, 4, 0, 9, 0, 0, 0};
    EXPECT_EQ(2, link.lastFilterCount);
    EXPECT_EQ(filter, link.lastFilter);
    EXPECT_TRUE(SinkErrors().empty());
}

TEST_F(RecordRoadsTest, ReceiveAllReadsTheLengthsTheRegisterSends)
{
    // The register keeps names of 24 characters: the records come so.
    link.headerAnswer = {21, 0, MT_TEXT, 0, 24, 0};
    std::vector<uint8_t> block = MakeBlock(kRecSize + 4, {{0, 1}, {0, 2}, {1, 0}});
    // Move the prices behind the longer names.
    for (size_t rec = 0; rec < 2; ++rec) {
        // The records start after 6 bytes and are kRecSize + 4 apart. Within a record the name
        // starts at 10, so its price must move from 10 + kNameLen to 10 + 24.
        size_t at = 6 + rec * (kRecSize + 4);
        // The old and new places of the 8-byte price overlap by 4 bytes, hence memmove. The gap is
        // zeroed only afterwards, because it holds the first half of the price until the move is
        // done.
        std::memmove(&block[at + 10 + 24], &block[at + 10 + kNameLen], 8);
        std::memset(&block[at + 10 + kNameLen], 0, 4);
    }
    link.fetchBlocks = {block};
    EXPECT_EQ(RC_OK, device->Receive(&table, true, 1, 999999, false));
    ASSERT_EQ((std::vector<uint32_t>{1, 2}), table.Keys());
    // The price of key 2 is right only if the longer name was skipped in full. With the table's
    // own name length the read would begin 4 bytes too early.
    EXPECT_EQ(200, static_cast<int64_t>(table.At(1)->m_nPrice));
}

TEST_F(RecordRoadsTest, ReceiveNonzeroSaleAddsTheSoldQuantityCondition)
{
    // The rows with the sold quantity are registered under TT_PLU while this table is a report, so
    // the attributes of a report are looked up as those of the PLU set.
    CTestTable report(TT_PLU_REPORT);
    link.fetchBlocks = {MakeBlock(kRecSize, {{0, 4}, {1, 0}})};
    EXPECT_EQ(RC_OK, device->Receive(&report, true, 1, 999999, true));
    EXPECT_EQ(3, link.lastFilterCount);
    // A condition is four words (attribute, comparison, type, length) followed by the value. With
    // an 8-byte quantity that makes 8 + 8 = 16 bytes, whereas a key condition takes 12.
    const size_t tail = link.lastFilter.size() - 16;
    const std::vector<uint8_t> third = {29, 0, 3, 0, MT_QUANTITY, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(third, std::vector<uint8_t>(link.lastFilter.begin() + tail, link.lastFilter.end()));
    EXPECT_EQ((std::vector<uint16_t>{20, 21, 22}), link.lastBind) << "the sold quantity is not received";
    EXPECT_EQ((std::vector<uint32_t>{4}), report.Keys());
}

TEST_F(RecordRoadsTest, ReceiveNonzeroSaleWithoutSoldQuantityFailsBeforeTheLoop)
{
    // The rows of this set have no sold quantity to compare, so the condition cannot be built. The
    // receive stops before any filter is sent and still frees the line.
    EXPECT_EQ(RC_FAILED, device->Receive(&table, true, 1, 10, true));
    EXPECT_EQ(0, std::count(link.calls.begin(), link.calls.end(), "SetFilter"));
    EXPECT_EQ("ReleaseComm", link.calls.back());
}

TEST_F(RecordRoadsTest, ReceiveFromAnEmptySetIsNoRecordInEcr)
{
    // The count is asked before the filter and the first fetch, so an empty set gets its own
    // result instead of an empty receive.
    link.count = 0;
    EXPECT_EQ(RC_NO_RECORD_IN_ECR, device->Receive(&table, true, 1, 10, false));
    EXPECT_EQ("ReleaseComm", link.calls.back());
}

TEST_F(RecordRoadsTest, ReceiveFetchFailureIsShownAndTheRecordsStay)
{
    // There is no end record in the block, so a second fetch is needed, and that one is refused.
    // The error goes to the sink while the result stays RC_OK, and the records already stored are
    // kept.
    link.fetchBlocks = {MakeBlock(kRecSize, {{0, 1}, {0, 2}})};
    Answer("FetchFirst", 0);
    Answer("FetchNext", 0, 12298);
    EXPECT_EQ(RC_OK, device->Receive(&table, true, 1, 10, false));
    EXPECT_EQ((std::vector<int>{12298}), SinkErrors());
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), table.Keys());
    EXPECT_EQ(OWP_ASK_ONE, table.GetOverwritePolicy());
    // Kept in a variable because StationCalls returns a new vector each time, and both iterators
    // below must belong to the same one. The size check guards the step of four back from the end.
    const Calls calls = StationCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ((Calls{"FetchNext", "ReleaseObject", "CloseSet", "Disconnect"}), Calls(calls.end() - 4, calls.end()));
}

TEST_F(RecordRoadsTest, ReceiveMalformedBlockEndsWithAnError)
{
    struct Case {
        const char* what;
        // Offset of the word to spoil in the block's head: 0 is the total and 2 is the stride from
        // one record to the next.
        size_t at;
        uint16_t value;
    };
    const Case cases[] = {
        {"stride 0", 2, 0},
        {"stride shorter than a record", 2, kRecSize - 2},
        {"total beyond the block buffer", 0, 1600},
    };
    for (const Case& c : cases) {
        Reset();
        device->GetRecordMemberList(kSetType, false);
        std::vector<uint8_t> bad = MakeBlock(kRecSize, {{0, 7}, {0, 8}, {1, 0}});
        PutLE(bad, c.at, c.value, 2);
        // The bad block stands between two good ones. Key 1 must stay, keys 7 and 8 show whether
        // anything was taken from the bad block, and key 9 would show that the loop had gone on.
        link.fetchBlocks = {MakeBlock(kRecSize, {{0, 1}}), bad, MakeBlock(kRecSize, {{0, 9}, {1, 0}})};
        EXPECT_EQ(RC_OK, device->Receive(&table, false, 1, 10, false)) << c.what;
        EXPECT_EQ((std::vector<int>{kBadRecordBlock}), SinkErrors()) << c.what;
        EXPECT_EQ((std::vector<uint32_t>{1}), table.Keys()) << c.what;
        // The one FetchNext is the call that brought the bad block.
        EXPECT_EQ(1, std::count(link.calls.begin(), link.calls.end(), "FetchNext")) << c.what;
        EXPECT_EQ("Disconnect", StationCalls().back()) << c.what;
    }
}

TEST_F(RecordRoadsTest, ReceiveCancelKeepsTheRecordsOfTheBlocksDone)
{
    link.fetchBlocks = {MakeBlock(kRecSize, {{0, 1}, {0, 2}}), MakeBlock(kRecSize, {{0, 3}, {1, 0}})};
    // Receive asks for Cancel after a block and not after a record, so the first question comes
    // when keys 1 and 2 are both stored. Unlike Transmit and Delete, it then returns RC_OK.
    CRecordingProgress::CancelAt() = 1;
    EXPECT_EQ(RC_OK, device->Receive(&table, true, 1, 10, false));
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), table.Keys());
    EXPECT_EQ(0, std::count(link.calls.begin(), link.calls.end(), "FetchNext"));
}

TEST_F(RecordRoadsTest, ReceivedKeyAlreadyHeldAsksWithAnswersForAll)
{
    table.Add(2, "mine", 1);
    ui.replaceAnswers = {9};   // no to all
    link.fetchBlocks = {MakeBlock(kRecSize, {{0, 1}, {0, 2}, {0, 3}, {1, 0}})};
    EXPECT_EQ(RC_OK, device->Receive(&table, true, 1, 10, false));
    ASSERT_EQ(1u, ui.asked.size());
    EXPECT_TRUE(ui.asked[0]);
    EXPECT_STREQ("mine", table.At(1)->m_szName);
    // The answer for all lasts for one receive only: the policy is back to asking, so the next
    // transfer asks again.
    EXPECT_EQ(OWP_ASK_ONE, table.GetOverwritePolicy());
}

TEST_F(RecordRoadsTest, ReceivedRecordWhoseKeyIsRefusedIsDroppedAndLogged)
{
    // The register sends what the filter leaves out, too: keys the table
    // refuses. Key 1 is held and every question would be answered "Yes to all".
    table.Add(1, "mine", 77);
    ui.replaceAnswers = {OWP_REPLACE_ALL};
    // Keys 1000000 and 0 are refused while 5 and 6 around them are stored. The record with key 0
    // has the end flag clear, so it is a refused record and not the end of the data.
    link.fetchBlocks = {MakeBlock(kRecSize, {{0, 5}, {0, 1000000}}), MakeBlock(kRecSize, {{0, 0}, {0, 6}, {1, 0}})};
    EXPECT_EQ(RC_OK, device->Receive(&table, true, 1, 999999, false));
    ASSERT_EQ((std::vector<uint32_t>{1, 5, 6}), table.Keys());
    EXPECT_STREQ("mine", table.At(0)->m_szName);
    EXPECT_EQ(77, static_cast<int64_t>(table.At(0)->m_nPrice));
    // A refused key must not be taken for a clash with a held one. If it were, the waiting "Yes to
    // all" would let it overwrite key 1.
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_TRUE(SinkErrors().empty()) << "the receive goes on";
    EXPECT_EQ(1, std::count(link.calls.begin(), link.calls.end(), "FetchNext"));
    // Both refusals are gathered in one log, opened once.
    ASSERT_EQ(1u, shownLogs.size());
    EXPECT_NE(std::string::npos, shownLogs[0].find("Receiving records... (ID = 1000000) : \"Value out of range!\""))
        << shownLogs[0];
    EXPECT_NE(std::string::npos, shownLogs[0].find("Receiving records... (ID = 0) : \"Value out of range!\""))
        << shownLogs[0];
}

// The table's editor shows a record that a received record of the same key
// replaces: it is told before the old record is freed and shows the new one,
// and the save's commit writes into that one.
TEST_F(RecordRoadsTest, ReceivedRecordReplacingTheShownOneIsShownInstead)
{
    struct Case {
        const char* what;
        int answer;
        std::vector<std::string> names;   // after the commit
    };
    const Case cases[] = {
        {"Yes", OWP_REPLACE_ONCE, {"MINE", "N2", "MINE"}},
        {"Yes to all", OWP_REPLACE_ALL, {"MINE", "N2", "N3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        for (uint32_t k = 1; k <= 3; ++k)
            table.Add(k, "MINE", 1);
        CEditingDevice editing;
        EditingDeviceScope scope(&editing);
        table.CreateEditor();
        table.EditRecord(table.PeekByKey(2));
        showing::CShowingEditor* editor = editing.editor;
        ASSERT_NE(nullptr, editor);
        editor->typed = "TYPED";
        // Keys 2 and 3 both clash. After "Yes" the second question gets "keep", so only key 2
        // changes; after "Yes to all" the second answer is not needed and key 3 is replaced as
        // well.
        ui.replaceAnswers = {c.answer, OWP_KEEP_ONCE};
        link.fetchBlocks = {MakeBlock(kRecSize, {{0, 2}, {0, 3}, {1, 0}})};
        EXPECT_EQ(RC_OK, device->Receive(&table, true, 1, 10, false));

        // Only the replacement of the shown record is told, so the count is 1 even when key 3 is
        // replaced too.
        ASSERT_EQ(1u, editor->told.size());
        // Looked up again after the receive, because the record for key 2 is now another object
        // than the one given to EditRecord.
        EXPECT_EQ(table.PeekByKey(2), editor->shown);
        // The text typed before the receive is gone, so the commit below cannot write it over the
        // received name.
        EXPECT_EQ("N2", editor->typed);
        editor->Commit();
        EXPECT_EQ(c.names, showing::Texts(table, *editor));
        // Done while the editing device and its scope still exist, and before the next case
        // empties the table.
        table.DestroyEditor();
    }
}

// --------------------------------------------------------- member list held

// The settings dialog puts an edited copy of the current device in place, or
// a new device when the model is chosen again; the open table's next
// transfers run with its own member list and set all the same.
TEST_F(RecordRoadsTest, DeviceReplacedBySettingsServesTheOpenTable)
{
    struct Case {
        const char* what;
        bool newModel;
        int headerCount;   // the user's Transmit setting goes on with a copy only
    };
    const Case cases[] = {
        {"OK without a change", false, 2},
        {"the model chosen again", true, 3},
    };
    for (const Case& c : cases) {
        Reset();
        Fill(4);
        // With the price switched off the header has 2 members instead of 3, which tells a copied
        // member list from a newly made one.
        device->GetMemberList()->FindByMemberId(M_PRICE)->SetTransmit(ATTR_OFF);
        // The device moves into the list here, leaving the fixture's pointer empty. From now on
        // the test must go through GetCurrentEcr.
        ASSERT_TRUE(AddEcrDevice(std::move(device))) << c.what;
        {
            CEcrSettingsModel settings(*GetCurrentEcr());
            if (c.newModel)
                settings.ChooseModel();
            ReplaceCurrentEcr(settings.TakeResult());
        }
        // Fetched only after the replacement, since the device that was current before it has been
        // replaced.
        CEcrDevice* current = GetCurrentEcr();
        ASSERT_NE(nullptr, current) << c.what;

        Mark({2, 3});
        EXPECT_EQ(RC_OK, current->Transmit(&table)) << c.what;
        EXPECT_EQ(10, link.lastOpenSetId) << c.what;
        EXPECT_EQ(c.headerCount, link.lastHeaderCount) << c.what;
        EXPECT_EQ((std::vector<uint32_t>{2, 3}), SavedKeys()) << c.what;
        for (const auto& b : link.savedBlocks)
            EXPECT_EQ(c.headerCount, b[4]) << c.what;
        EXPECT_TRUE(shownLogs.empty()) << c.what;

        // A fresh link, so that the set id and the keys checked below can only come from the
        // delete.
        link = CFakeEcrLink();
        Mark({1, 4});
        EXPECT_EQ(RC_OK, current->Delete(&table, false)) << c.what;
        EXPECT_EQ(10, link.lastOpenSetId) << "the table's own set: " << c.what;
        EXPECT_EQ(2u, link.removedKeys.size()) << c.what;
        EXPECT_TRUE(shownLogs.empty()) << c.what;
        // The next case must add its device to an empty list, so that its own device is the
        // current one.
        GetEcrDeviceList().Clear();
    }
}

TEST_F(RecordRoadsTest, TransferAfterAnotherTypesListTakesTheTablesOwn)
{
    Fill(3);
    // Another table's window asked for its own list since.
    device->GetRecordMemberList(TT_PLU, false);
    Mark({1});
    EXPECT_EQ(RC_OK, device->Transmit(&table));
    EXPECT_EQ(10, link.lastOpenSetId);
    EXPECT_EQ(3, link.lastHeaderCount);
    EXPECT_EQ((std::vector<uint32_t>{1}), SavedKeys());
    // The transfer itself brought the list of the table's type back, in place of the one for
    // TT_PLU.
    EXPECT_EQ(kSetType, device->GetMemberList()->GetTableType());

    // The user's settings on the table's own list stay.
    device->GetMemberList()->FindByMemberId(M_NAME)->SetTransmit(ATTR_OFF);
    // The held list already fits the table now, so it is kept as it is and the switched-off name
    // brings the header from 3 members down to 2.
    Mark({2});
    EXPECT_EQ(RC_OK, device->Transmit(&table));
    EXPECT_EQ(2, link.lastHeaderCount);
}

// ------------------------------------------------------------------ delete

TEST_F(RecordRoadsTest, DeleteSendsTheKeysOfTheMarkedRecords)
{
    struct Case {
        const char* what;
        // Asks for the whole set to be cleared. The marked records are still deleted one by one
        // after that, so the marks are needed and used up in this case too.
        bool all;
        // Listed in table order, because the removed keys are compared with them one for one.
        std::vector<uint32_t> marked;
        Calls begin;
    };
    const Case cases[] = {
        {"marked", false, {2, 4}, {"Connect", "OpenSet"}},
        {"range 1..3", false, {1, 2, 3}, {"Connect", "OpenSet"}},
        {"all: the set is cleared, then the marked go one by one", true, {1, 2, 3, 4},
         {"Connect", "OpenSet", "ClearSet"}},
    };
    for (const Case& c : cases) {
        Reset();
        Fill(4);
        Mark(c.marked);
        EXPECT_EQ(RC_OK, device->Delete(&table, c.all)) << c.what;
        Calls expected = c.begin;
        expected.insert(expected.end(), c.marked.size(), "RemoveObjectByKey");
        expected.insert(expected.end(), {"CloseSet", "Disconnect"});
        EXPECT_EQ(expected, StationCalls()) << c.what;
        ASSERT_EQ(c.marked.size(), link.removedKeys.size()) << c.what;
        for (size_t i = 0; i < c.marked.size(); ++i) {
            // Type word, length word and the key, low byte first: key 4 ends in 4, 0, 0, 0. The
            // cast to a single byte holds only for keys below 256.
            const std::vector<uint8_t> key = {MT_DWORD, 0, 4, 0, static_cast<uint8_t>(c.marked[i]), 0, 0, 0};
            EXPECT_EQ(key, link.removedKeys[i]) << c.what;
        }
        EXPECT_TRUE(Marked().empty()) << c.what;
        EXPECT_EQ(4, table.GetRecordCount()) << "the table keeps its records: " << c.what;
    }
}

TEST_F(RecordRoadsTest, TimeOutMidDeleteReturnsZeroLogsAndLeavesTheRestMarked)
{
    Fill(4);
    Mark({1, 2, 3, 4});
    // The two failures side by side: the refusal of key 1 takes its mark and the loop goes on,
    // while the silent line at key 2 ends the loop and leaves 2, 3 and 4 marked. Both lines land
    // in the same log, and the result is RC_OK.
    Answer("RemoveObjectByKey", 0, 12297);
    Answer("RemoveObjectByKey", 1);
    EXPECT_EQ(RC_OK, device->Delete(&table, false));
    EXPECT_EQ((std::vector<uint32_t>{2, 3, 4}), Marked());
    ASSERT_EQ(1u, shownLogs.size());
    EXPECT_NE(std::string::npos, shownLogs[0].find("Deleting records... (ID = 1) : \"Cannot change set item data\""));
    EXPECT_NE(std::string::npos, shownLogs[0].find("Deleting records... (ID = 2) : \"Time out!\""));
}

TEST_F(RecordRoadsTest, DeleteCancelStopsAfterTheCurrentRecord)
{
    Fill(3);
    Mark({1, 2, 3});
    // The first question comes after the first record, so key 1 is removed and unmarked before the
    // loop stops.
    CRecordingProgress::CancelAt() = 1;
    EXPECT_EQ(RC_CANCELLED, device->Delete(&table, false));
    EXPECT_EQ(1u, link.removedKeys.size());
    EXPECT_EQ((std::vector<uint32_t>{2, 3}), Marked());
}

}  // namespace
