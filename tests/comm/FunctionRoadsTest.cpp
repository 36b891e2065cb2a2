// The parameter road, the function road and the journal download of the
// communicating device against a scripted register: what is read, what is
// sent, what comes back into the records, and how failures, damaged answers
// and Cancel end each road.
#include "FakeEcrLink.h"
#include "StandInTables.h"

#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "comm/EcrTransfer.h"
#include "comm/FunctionValues.h"
#include "comm/RecordBlocks.h"
#include "comm/SerialPort.h"
#include "framework/TextUtil.h"
#include "linklib/LinkMessages.h"
#include "records/LogFile.h"
#include "records/ResultCodes.h"
#include "tests/comm/OnePort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace standin;
using Bytes = std::vector<uint8_t>;

constexpr int kParamType = TT_PROG_MODE;

// The fake register with parameters and function answers.
class CRegisterFake : public CFakeEcrLink {
public:
    // An id that is missing leaves the caller's value untouched. The bytes are copied as they
    // stand, so an entry may announce a length that differs from what it holds.
    std::map<int, Bytes> params;                 // values held, {type, length, bytes}
    // Entered before the answer is looked up, so a read that fails is in the list as well.
    std::vector<int> read;                       // GetParameter ids in order
    std::vector<std::pair<int, Bytes>> written;  // SetParameter ids and values
    // Each successful GetExecuteResult takes one. With none left, count and values stay as the
    // caller set them.
    std::vector<CValueList> results;             // GetExecuteResult answers in order
    // With {1, 1} the caller sees 1, 1 and then 3, which ends its waiting. A state is used up even
    // by a query that is scripted to fail.
    std::vector<int> states;                     // QueryExecute states in order (then 3)
    std::vector<Bytes> arguments;                // each ExecuteFunction's values
    std::vector<int> openedFunctions;

    // Replaces the base version, which answers no value, but keeps its scripting through Station.
    int GetParameter(int, int id, LinkValue* value, int* status) override
    {
        read.push_back(id);
        int r = Station("GetParameter", status);
        auto it = params.find(id);
        if (r == 0 && *status == 0 && it != params.end())
            std::memcpy(value, it->second.data(), it->second.size());
        return r;
    }
    int SetParameter(int, int id, const LinkValue* value, int* status) override
    {
        const auto* b = reinterpret_cast<const uint8_t*>(value);
        // The head of 4 bytes is kept with the value, so tests can compare with what Value builds.
        written.emplace_back(id, Bytes(b, b + 4 + value->length));
        return Station("SetParameter", status);
    }
    int OpenFunction(int addr, int functionId, int* handle, int* status) override
    {
        // The base class remembers the last id only; the journal tests need the whole sequence.
        openedFunctions.push_back(functionId);
        return CFakeEcrLink::OpenFunction(addr, functionId, handle, status);
    }
    int ExecuteFunction(int, int* handle, int n, const LinkValue* values, int* status) override
    {
        const auto* b = reinterpret_cast<const uint8_t*>(values);
        size_t size = 0;
        // Each value has a 4-byte head with its length at offset 2. Walking n of them gives the
        // number of bytes to keep.
        linklib::PackedListSize(b, static_cast<size_t>(n), 4, 2, LINK_MESSAGE_SIZE, size);
        arguments.emplace_back(b, b + size);
        return OnSet("ExecuteFunction", status, handle);
    }
    int QueryExecute(int, int* handle, int* state, int* status) override
    {
        *state = 3;
        if (!states.empty()) {
            *state = states.front();
            states.erase(states.begin());
        }
        return OnSet("QueryExecute", status, handle);
    }
    int GetExecuteResult(int, int* handle, int* n, LinkValue* values, int* status) override
    {
        int r = OnSet("GetExecuteResult", status, handle);
        if (r == 0 && *status == 0 && !results.empty()) {
            const CValueList& list = results.front();
            *n = list.Count();
            // An empty list has no bytes to copy and its data pointer may be null; a list longer
            // than a message is cut to the size of the caller's buffer.
            if (!list.Bytes().empty())
                std::memcpy(values, list.Bytes().data(), std::min<size_t>(list.Bytes().size(), LINK_MESSAGE_SIZE));
            results.erase(results.begin());
        }
        return r;
    }
};

// A progress whose Cancel is pressed at the nth question (0: never).
class CCancelProgress : public CSilentProgress {
public:
    // Static because the windows are made by the factory, where a test has no object to set it on.
    static int& CancelAt()
    {
        static int at = 0;
        return at;
    }
    bool IsCancelled() override { return CancelAt() > 0 && ++m_asked >= CancelAt(); }

private:
    // Belongs to the single window, so each new window counts from the start. Questions asked
    // while CancelAt is 0 are not counted.
    int m_asked = 0;
};

// A plain function, as the factory hook takes one; SetUp puts it in place.
std::unique_ptr<IEcrProgress> MakeCancelProgress() { return std::make_unique<CCancelProgress>(); }

// Builds a value as it travels on the link: type and length as two bytes each, low byte first,
// then the data. A word of 500 ends in the length bytes 2, 0 and the data F4, 01.
Bytes Value(uint16_t type, const Bytes& bytes)
{
    Bytes v(4 + bytes.size());
    v[0] = static_cast<uint8_t>(type);
    v[1] = static_cast<uint8_t>(type >> 8);
    v[2] = static_cast<uint8_t>(bytes.size());
    v[3] = static_cast<uint8_t>(bytes.size() >> 8);
    std::copy(bytes.begin(), bytes.end(), v.begin() + 4);
    return v;
}

// Stands in for the string table in the log test: the line's prefix and the text of the register's
// error 12289. Any other id gives an empty text.
CString Strings(unsigned id)
{
    switch (id) {
    case IDS_ECR_TRANSMIT_PARAMETER: return "Transmitting parameter";
    case 12289: return "\"Incorrect operation or data identifier!\"";
    default: return "";
    }
}

// Puts a scripted register, a single serial port, a silent progress and a one-record parameter
// table around a real device. All of these but the table are process-wide settings, so TearDown
// has to undo them for the next test.
class FunctionRoadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(3);
        SetEcrLink(&link);
        CCancelProgress::CancelAt() = 0;
        // The old factory is kept for TearDown. The device is made only after link, port list and
        // factory are in place.
        oldFactory = SetEcrProgressFactory(&MakeCancelProgress);
        RegisterStandInRows(kParamType);
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(3);

        params.At(0)->SetNumber(P_BYTE, 7);
        params.At(0)->SetNumber(P_WORD, 500);
        params.At(0)->SetText(P_TEXT, "NORVA");
        // The two lengths lie on either side of a limit: up to 149 bytes a parameter is read and
        // compared before it is sent, while one of 150 bytes is sent without reading.
        raw149.assign(149, 0x31);
        raw150.assign(150, 0x32);
        SetRaw(P_RAW149, raw149);
        SetRaw(P_RAW150, raw150);
    }
    void TearDown() override
    {
        // The device goes first, while the link and the factory it was made with are still set.
        device.reset();
        SetEcrProgressFactory(oldFactory);
        // The link is a member of the fixture and dies with it, so the global pointer must not
        // outlive the test.
        SetEcrLink(nullptr);
        GetSerialPortList().Clear();
        CCancelProgress::CancelAt() = 0;
    }
    void SetRaw(uint16_t id, const Bytes& bytes)
    {
        CMemberValueBuf v;
        FillMemberValue(v, MT_RAW, static_cast<uint16_t>(bytes.size()), bytes.data(), bytes.size());
        params.At(0)->SetMember(id, &v);
    }
    // Pads with zeros to the full length, as text members are sent at fixed length. NORVA with
    // length 6 is the five letters and one zero; a length below the text's would cut it.
    static Bytes Text(const std::string& s, size_t length)
    {
        Bytes b(s.begin(), s.end());
        b.resize(length, 0);
        return b;
    }
    // Appends to the call's queue, so a call with both numbers 0 stands for one success and moves
    // the next failure one call further on.
    void Script(const std::string& call, int linkResult, int status = 0)
    {
        CFakeEcrLink::Answer a;
        a.linkResult = linkResult;
        a.status = status;
        link.script[call].push_back(a);
    }
    std::vector<int> WrittenIds() const
    {
        std::vector<int> ids;
        for (const auto& w : link.written)
            ids.push_back(w.first);
        return ids;
    }
    size_t Calls(const std::string& name) const
    {
        return static_cast<size_t>(std::count(link.calls.begin(), link.calls.end(), name));
    }

    // Declared before the device and so destroyed after it.
    CRegisterFake link;
    std::unique_ptr<CEcrRK4> device;
    EcrProgressFactory oldFactory = nullptr;
    CStandInTable params{kParamType, kParamTable};
    Bytes raw149, raw150;
};

// ------------------------------------------------------------- parameters

TEST_F(FunctionRoadsTest, TransmitSendsOnlyWhatTheRegisterDoesNotHold)
{
    link.params[100] = Value(MT_BYTE, {7});                 // equal
    link.params[101] = Value(MT_WORD, {0x01, 0x02});        // another value
    // 102 not set: the register answers {0, 0}
    link.params[103] = Value(MT_RAW, raw149);               // equal, read first
    link.params[104] = Value(MT_RAW, raw150);               // equal, but never read
    EXPECT_EQ(RC_OK, device->TransmitParameters(&params));
    // 104 is missing: its equal value in the register cannot save the transfer, because it is
    // never looked at.
    EXPECT_EQ((std::vector<int>{100, 101, 102, 103}), link.read);
    EXPECT_EQ((std::vector<int>{101, 102, 104}), WrittenIds());
    // 500 is 0x01F4, low byte first. The register held 0x0201 and is overwritten.
    EXPECT_EQ(Value(MT_WORD, {0xF4, 0x01}), link.written[0].second);
    EXPECT_EQ(Value(MT_TEXT, Text("NORVA", kParamTextLen)), link.written[1].second);
    EXPECT_EQ(0u, Calls("OpenSet") + Calls("OpenFunction")) << "parameters need no set";
    EXPECT_EQ(1u, Calls("Disconnect"));
}

TEST_F(FunctionRoadsTest, CompareLooksAtTypeAndLengthFirst)
{
    // The last three cases share their leading bytes with the text to be sent, so a comparison of
    // the data alone, or over the shorter length, would wrongly find them equal.
    struct Case {
        const char* what;
        Bytes held;
        bool sent;
    } cases[] = {
        {"the same text", Value(MT_TEXT, Text("NORVA", kParamTextLen)), false},
        {"the text's bytes as raw bytes", Value(MT_RAW, Text("NORVA", kParamTextLen)), true},
        {"a longer text that begins the same", Value(MT_TEXT, Text("NORVA", kParamTextLen + 4)), true},
        {"a shorter text", Value(MT_TEXT, Text("NORVA", 6)), true},
    };
    CMemberValueBuf text;
    ASSERT_EQ(RC_OK, params.At(0)->GetMember(P_TEXT, &text));
    for (const Case& c : cases) {
        // Both are emptied for each case; a leftover entry in written would make every later case
        // look sent.
        link.params.clear();
        link.written.clear();
        link.params[102] = c.held;
        EXPECT_EQ(RC_OK, device->TransmitParameterValue(102, text));
        EXPECT_EQ(c.sent, !link.written.empty()) << c.what;
    }
}

TEST_F(FunctionRoadsTest, TimeOutStopsTheTransmitOtherFailuresDoNot)
{
    Script("SetParameter", 0, 12289);    // 101 refused
    Script("GetParameter", 0);           // 100
    // Success entries that bring the failure to the third read. A link result of 1 is what the
    // device reports as a time-out.
    Script("GetParameter", 0);           // 101
    Script("GetParameter", 1);           // 102 times out
    EXPECT_EQ(RC_TIMEOUT, device->TransmitParameters(&params));
    // 103 and 104 are not tried: after a time-out each further call would only wait in vain.
    EXPECT_EQ((std::vector<int>{100, 101, 102}), link.read);
    EXPECT_EQ((std::vector<int>{100, 101}), WrittenIds());
    EXPECT_EQ(1u, Calls("Disconnect")) << "the transfer is ended";

    link.read.clear();
    link.written.clear();
    Script("SetParameter", 0, 12289);
    // The script queues are used up by now and the single refusal meets the first write. The
    // register holds nothing, so all five values differ and are sent.
    EXPECT_EQ(RC_OK, device->TransmitParameters(&params)) << "a refused parameter is only logged";
    EXPECT_EQ((std::vector<int>{100, 101, 102, 103, 104}), WrittenIds());
}

TEST_F(FunctionRoadsTest, CancelEndsTheTransmitWithoutFailure)
{
    CCancelProgress::CancelAt() = 1;
    device = std::make_unique<CEcrRK4>();
    device->SetComPort(3);
    // Cancel is noticed after the first parameter, yet the result is RC_OK, unlike the receive,
    // which returns RC_CANCELLED.
    EXPECT_EQ(RC_OK, device->TransmitParameters(&params));
    EXPECT_EQ((std::vector<int>{100}), link.read);
    EXPECT_EQ(1u, Calls("Disconnect"));
}

TEST_F(FunctionRoadsTest, RefusedParameterIsLogged)
{
    namespace fs = std::filesystem;
    // The log is written to the current directory, so the test moves to one of its own and has to
    // come back.
    const fs::path old = fs::current_path();
    fs::path dir;
    for (int i = 0;; ++i) {
        dir = fs::temp_directory_path() / ("param-log-" + std::to_string(i));
        // create_directory returns false for a directory that exists, so the loop goes on to the
        // first unused number.
        if (fs::create_directory(dir))
            break;
    }
    fs::current_path(dir);
    StringSourceFn oldSource = SetStringSource(&Strings);
    std::vector<std::string> shown;
    // Catches the name of the log in place of opening it for the user.
    LogLauncher oldLauncher = SetLogLauncher([&](const std::string& name) { shown.push_back(name); });

    // Lets 100 through, so that the refusal falls on 101.
    Script("SetParameter", 0);
    Script("SetParameter", 0, 12289);   // 101
    // Transmit, not TransmitParameters, because the log is shown at the end of the whole transfer.
    EXPECT_EQ(RC_OK, device->Transmit(&params));

    SetLogLauncher(oldLauncher);
    SetStringSource(oldSource);
    ASSERT_EQ(1u, shown.size());
    // Binary, so that the carriage return in the expected line is not translated away.
    std::ifstream f(shown[0], std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    // Closed, and the directory left, before the removal; on Windows an open file or the current
    // directory cannot be deleted.
    f.close();
    fs::current_path(old);
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed clean-up does not fail the test.
    fs::remove_all(dir, ignored);
    EXPECT_EQ("Transmitting parameter 101 : \"Incorrect operation or data identifier!\"\r\n", text.str());
}

TEST_F(FunctionRoadsTest, ReceiveStoresWhatTheRegisterHolds)
{
    link.params[100] = Value(MT_BYTE, {42});
    // 101 unset: {0, 0} leaves the member as it is
    link.params[102] = Value(MT_TEXT, Text("CASH", kParamTextLen));
    // 150 bytes, the length that the transmit would not read. The receive has no such limit, since
    // it has no other way to get the value.
    link.params[104] = Value(MT_RAW, Bytes(150, 0x55));
    EXPECT_EQ(RC_OK, device->Receive(&params, true, 0, 0, false));
    EXPECT_EQ(42, params.At(0)->Number(P_BYTE));
    EXPECT_EQ(500, params.At(0)->Number(P_WORD));
    EXPECT_EQ("CASH", params.At(0)->Text(P_TEXT));
    EXPECT_EQ((std::vector<int>{100, 101, 102, 103, 104}), link.read) << "long raw values are read too";
    EXPECT_TRUE(link.written.empty());
}

TEST_F(FunctionRoadsTest, ReceiveStopsAtTheFirstFailureAndOnCancel)
{
    link.params[100] = Value(MT_BYTE, {42});
    // One success, then a refusal at 101. In contrast to the transmit, a refusal ends the receive
    // and is its result; what came before it stays stored.
    Script("GetParameter", 0);
    Script("GetParameter", 0, 12289);
    EXPECT_EQ(12289, device->ReceiveParameters(&params));
    EXPECT_EQ((std::vector<int>{100, 101}), link.read);
    EXPECT_EQ(42, params.At(0)->Number(P_BYTE));

    link.read.clear();
    // The question is asked once after each read, so the second one lets exactly two parameters
    // through.
    CCancelProgress::CancelAt() = 2;
    device = std::make_unique<CEcrRK4>();
    device->SetComPort(3);
    EXPECT_EQ(RC_CANCELLED, device->ReceiveParameters(&params));
    EXPECT_EQ((std::vector<int>{100, 101}), link.read);
}

TEST_F(FunctionRoadsTest, ReceivedLengthBeyondTheBufferIsRefused)
{
    // The value carries 3 bytes, but its length field is raised to 0x05DC, which is 1500. The
    // length has to be checked before anything is copied, and the member keeps its 7.
    Bytes bad = Value(MT_RAW, {1, 2, 3});
    bad[2] = 0xDC;   // 1500 bytes announced
    bad[3] = 0x05;
    link.params[100] = bad;
    EXPECT_EQ(RC_FAILED, device->ReceiveParameters(&params));
    EXPECT_EQ(7, params.At(0)->Number(P_BYTE));
}

// --------------------------------------------------------------- functions

class RequestTest : public FunctionRoadsTest {
protected:
    void SetUp() override
    {
        // The base part comes first, since it sets up the link and the device.
        FunctionRoadsTest::SetUp();
        request.At(0)->SetNumber(R_KIND, 1);
        // 5 and 6 are marks that no answer in these tests contains, so finding them afterwards
        // proves that nothing was stored.
        request.At(0)->SetNumber(R_RESULT, 5);
        request.At(0)->SetNumber(R_CLEARED, 6);
    }
    // Runs one record through the full order: Prepare chooses function and list, Begin connects
    // and opens, ExecuteRecord runs, End closes. End is called after a failure too, so the next
    // case starts from a closed device.
    int Execute()
    {
        EXPECT_TRUE(device->Prepare(ECR_MODE_TRANSMIT, true, TT_JOURNAL_INFO, 0, 0, false));
        EXPECT_EQ(RC_OK, device->Begin());
        int rc = device->ExecuteRecord(request.At(0));
        device->End();
        return rc;
    }
    CStandInTable request{TT_JOURNAL_INFO, kRequestTable, 3};
};

TEST_F(RequestTest, ArgumentsOutResultsIn)
{
    // Two queries find the function still running, the third gets the default state 3.
    link.states = {1, 1};
    // The leading value is the function's own result; 0 there lets the rest be stored.
    link.results.push_back(CValueList().U16(0).U8(0).U8(0).U16(0).U32(1234));
    EXPECT_EQ(RC_OK, Execute());
    ASSERT_EQ(1u, link.arguments.size());
    // Three values, 18 bytes in all: a byte 1 from R_KIND, four bytes holding 0xFFFF, and a byte
    // 0.
    EXPECT_EQ((Bytes{3, 0, 1, 0, 1, 5, 0, 4, 0, 0xFF, 0xFF, 0, 0, 3, 0, 1, 0, 0}), link.arguments[0]);
    EXPECT_EQ(3u, Calls("QueryExecute")) << "until the state is 3";
    EXPECT_EQ(0, request.At(0)->Number(R_RESULT));
    EXPECT_EQ(1234, request.At(0)->Number(R_CLEARED));
}

TEST_F(RequestTest, ResultsThatAreNotStored)
{
    struct Case {
        const char* what;
        CValueList answer;
        int expected;
    };
    // A non-zero leading result is returned as it is; an answer that cannot be read gives
    // kNoFunctionResult. In the last case the first four values are sound, and still none of them
    // may reach the record.
    const Case cases[] = {
        {"the register's result", CValueList().U16(12316).U8(0).U8(0).U16(12316).U32(1), 12316},
        {"no values", CValueList(), kNoFunctionResult},
        {"another first type", CValueList().U8(0).U8(0).U8(0).U16(0).U32(1), kNoFunctionResult},
        {"a value running past the answer",
         CValueList().U16(0).U8(0).U8(0).U16(0).Header(MT_RAW, 1500, {1, 2}), kNoFunctionResult},
    };
    for (const Case& c : cases) {
        link.results.push_back(c.answer);
        EXPECT_EQ(c.expected, Execute()) << c.what;
        EXPECT_EQ(5, request.At(0)->Number(R_RESULT)) << c.what;
        EXPECT_EQ(6, request.At(0)->Number(R_CLEARED)) << c.what;
    }
}

TEST_F(RequestTest, FailuresOfTheCalls)
{
    struct Case {
        const char* call;
        int linkResult, status;
        bool wrongHandle;
        int expected;
    } cases[] = {
        {"ExecuteFunction", 0, 12317, false, 12317},
        {"QueryExecute", 1, 0, false, RC_TIMEOUT},
        {"QueryExecute", 0, 0, true, RC_ACCESS_POINT},
        {"GetExecuteResult", 0, 12316, false, 12316},
    };
    for (const Case& c : cases) {
        CFakeEcrLink::Answer a;
        a.linkResult = c.linkResult;
        a.status = c.status;
        a.wrongHandle = c.wrongHandle;
        // Replaces the queue instead of adding to it, so an answer left from an earlier case
        // cannot get in the way.
        link.script[c.call] = {a};
        EXPECT_EQ(c.expected, Execute()) << c.call;
        EXPECT_EQ(6, request.At(0)->Number(R_CLEARED)) << c.call;
    }
}

// Arguments that do not all fit in a message are not sent in part: the call
// ends with an error before the function runs.
TEST_F(RequestTest, ArgumentsThatDoNotFitEndTheCallUnsent)
{
    // A single argument of 1500 bytes, too long for a message once its head is added. The row is
    // static and so outlives the test body it is registered from.
    static const EcrAttrRow tooLong[] = {{0, JOURNAL_DATA, MT_RAW, 1500, 1, 1, 1, 1, 1, 1}};
    SetTableEcrRows(TT_JOURNAL_INFO, kEcrKindFunction, false, tooLong, 1);
    CStandInTable big(TT_JOURNAL_INFO, kJournalTable);
    ASSERT_TRUE(device->Prepare(ECR_MODE_TRANSMIT, true, TT_JOURNAL_INFO, 0, 0, false));
    ASSERT_EQ(RC_OK, device->Begin());
    // The arguments are built before the call goes out, so the error comes from the device and the
    // register sees nothing.
    EXPECT_EQ(kBadRecordBlock, device->ExecuteRecord(big.At(0)));
    device->End();
    EXPECT_EQ(0u, Calls("ExecuteFunction"));
    EXPECT_EQ(0u, Calls("GetExecuteResult"));
    EXPECT_EQ(1u, Calls("CloseFunction")) << "End closes the function opened";
}

TEST_F(RequestTest, CancelWhileTheFunctionRunsClosesIt)
{
    // The question is asked after each query that finds the function still running; the second one
    // cancels, with two of the four states unused.
    CCancelProgress::CancelAt() = 2;
    device = std::make_unique<CEcrRK4>();
    device->SetComPort(3);
    link.states = {1, 1, 1, 1};
    ASSERT_TRUE(device->Prepare(ECR_MODE_TRANSMIT, true, TT_JOURNAL_INFO, 0, 0, false));
    ASSERT_EQ(RC_OK, device->Begin());
    EXPECT_EQ(RC_CANCELLED, device->ExecuteRecord(request.At(0)));
    EXPECT_EQ(2u, Calls("QueryExecute"));
    // ExecuteRecord closes the function itself on Cancel, so that the register does not go on with
    // it. End must notice this and not close a second time.
    EXPECT_EQ(1u, Calls("CloseFunction"));
    EXPECT_EQ(0u, Calls("GetExecuteResult"));
    device->End();
    EXPECT_EQ(1u, Calls("CloseFunction")) << "End finds the function closed";
}

TEST_F(RequestTest, RequestNotConfirmedRunsNothing)
{
    // ExecuteRecord is called without Prepare and Begin: the confirmation comes first, and without
    // it the link is not touched.
    CStandInTable report(TT_EXEC_PLU, kRequestTable);   // its dialog is not in this build
    EXPECT_EQ(RC_CANCELLED, device->ExecuteRecord(report.At(0)));
    EXPECT_EQ(0u, Calls("ExecuteFunction"));
}

TEST_F(RequestTest, TransmitRunsEveryRecordAndReturnsTheLast)
{
    request.AddRecord();
    request.AddRecord();
    ASSERT_EQ(3, request.GetRecordCount());
    // Set so that any question between the records would stop the run after the first; all three
    // must still be executed.
    CCancelProgress::CancelAt() = 1;     // no Cancel between the records
    device = std::make_unique<CEcrRK4>();
    device->SetComPort(3);
    // The middle record fails, but only the last result is returned, so the transfer counts as
    // successful. The second run puts the failure last and gets it back.
    link.results = {CValueList().U16(0), CValueList().U16(12316), CValueList().U16(0)};
    EXPECT_EQ(RC_OK, device->Transmit(&request));
    EXPECT_EQ(3u, link.arguments.size());
    // One opening serves all three records.
    EXPECT_EQ((std::vector<int>{23}), link.openedFunctions);

    link.arguments.clear();
    link.results = {CValueList().U16(0), CValueList().U16(0), CValueList().U16(12316)};
    EXPECT_EQ(12316, device->TransmitByFunction(&request));
    EXPECT_EQ(3u, link.arguments.size());
}

TEST_F(RequestTest, ReceiveByFunctionStopsOnCancel)
{
    // The other type takes the receive road, where Cancel is asked after each record. Of the two
    // records only the first is run.
    request.SetType(TT_JOURNAL_INFO_TEXT);
    request.AddRecord();
    CCancelProgress::CancelAt() = 1;
    device = std::make_unique<CEcrRK4>();
    device->SetComPort(3);
    EXPECT_EQ(RC_CANCELLED, device->Receive(&request, true, 0, 0, false));
    EXPECT_EQ(1u, link.arguments.size());
    EXPECT_EQ(1u, Calls("Disconnect"));
}

// ----------------------------------------------------------------- journal

TEST_F(FunctionRoadsTest, InfoQueryRunsFunction22AndRestoresTheId)
{
    // Begin opens function 20, which the query has to give up for 22, as only one function is open
    // at a time.
    ASSERT_TRUE(device->Prepare(ECR_MODE_TRANSMIT, true, TT_JOURNAL_TEXT, 0, 0, false));
    ASSERT_EQ(RC_OK, device->Begin());
    link.results.push_back(CValueList().U16(0).U8(40));
    uint8_t values[LINK_MESSAGE_SIZE] = {};
    int count = 0;
    EXPECT_EQ(RC_OK, device->ExecuteInfoQuery(&count, values));
    // The leading result value is counted along with the one that follows it.
    EXPECT_EQ(2, count);
    EXPECT_EQ((std::vector<int>{20, 22}), link.openedFunctions);
    EXPECT_EQ((Bytes{3, 0, 1, 0, 0}), link.arguments.at(0));
    // Only the id is put back; function 20 is not opened again, so the caller has to do that
    // before it runs anything else.
    EXPECT_EQ(20, device->GetSetId());
    EXPECT_EQ(2u, Calls("CloseFunction")) << "20 before 22 opens, then 22";

    // The failed open shows the early way out, on which the id is not restored.
    Script("OpenFunction", 0, 12312);
    EXPECT_EQ(12312, device->ExecuteInfoQuery(&count, values));
    EXPECT_EQ(22, device->GetSetId()) << "a failed open leaves the id at 22";
    device->End();
}

TEST_F(FunctionRoadsTest, JournalInTwoBlocks)
{
    CStandInJournal journal(TT_JOURNAL_TEXT);
    journal.At(0)->SetNumber(1, 1);   // the second argument of the first request
    // Answers in the order asked for: the directory, then two blocks. In a block the second value
    // tells whether another follows, 1 for the first block and 0 for the last.
    link.results.push_back(CValueList().U16(0).U8(40));
    link.results.push_back(CValueList().U16(0).U8(1).U16(35).Add(MT_RAW, Bytes(1400, 'a')));
    link.results.push_back(CValueList().U16(0).U8(0).U16(40).Add(MT_RAW, Bytes(200, 'b')));
    EXPECT_EQ(RC_OK, device->Receive(&journal, true, 0, 0, false));
    // 20 is opened for the type, 22 reads the directory, 20 again fetches the first block and 21
    // each one after it.
    EXPECT_EQ((std::vector<int>{20, 22, 20, 21}), link.openedFunctions);
    // The directory record and one record for each block.
    ASSERT_EQ(3, journal.GetRecordCount());
    EXPECT_EQ(TT_JOURNAL_TEXT_READ, journal.GetType());
    EXPECT_EQ(1, journal.At(0)->Number(JOURNAL_ENTRY_COUNT));
    const Bytes directory = journal.Data(0);
    // The directory is stored without the leading result, as packed values: a byte value of 40 and
    // then zero. That is also why the entry count is 1 although two values came back.
    EXPECT_EQ((Bytes{3, 0, 1, 0, 40, 0}), Bytes(directory.begin(), directory.begin() + 6));
    EXPECT_EQ(35, journal.At(1)->Number(5));
    EXPECT_EQ('a', journal.Data(1)[1399]);
    EXPECT_EQ(40, journal.At(2)->Number(5));
    EXPECT_EQ(1, journal.At(2)->Number(JOURNAL_KIND));
    EXPECT_EQ('b', journal.Data(2)[199]);
    // The second block has 200 bytes; the rest of the data member must be zero and not hold
    // remains of the first block's 1400.
    EXPECT_EQ(0, journal.Data(2)[200]);
    ASSERT_EQ(3u, link.arguments.size());
    EXPECT_EQ((Bytes{3, 0, 1, 0, 1, 3, 0, 1, 0, 1, 3, 0, 1, 0, 0}), link.arguments[1]) << "kind, second argument, 0";
    EXPECT_EQ((Bytes{3, 0, 1, 0, 1, 3, 0, 1, 0, 0}), link.arguments[2]) << "kind, 0";
}

TEST_F(FunctionRoadsTest, JournalDirectoryThatCannotBeUsed)
{
    struct Case {
        const char* what;
        CValueList info;
        int expected;
    };
    // In the second case the leading result is 0 and valid, but the value after it announces 1499
    // bytes and brings one. Both must end before a record is added.
    const Case cases[] = {
        {"no values", CValueList(), RC_FAILED},
        {"a directory value running past the answer", CValueList().U16(0).Header(MT_RAW, 1499, {1}), RC_FAILED},
    };
    for (const Case& c : cases) {
        // A new journal for each case, so the count of 1 means the record it started with.
        CStandInJournal journal(TT_JOURNAL_BINARY);
        link.results = {c.info};
        // Emptied so that the single entry counted below is this case's directory query.
        link.arguments.clear();
        EXPECT_EQ(c.expected, device->ReceiveJournal(&journal)) << c.what;
        EXPECT_EQ(1, journal.GetRecordCount()) << c.what;
        EXPECT_EQ(1u, link.arguments.size()) << "no block is asked for: " << c.what;
    }
}

} // namespace
