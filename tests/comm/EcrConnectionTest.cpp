// The transfer session of the communicating device: result mapping, the
// Begin/End call sequences per set kind, what a failure at each step leaves
// to close and the connection's failure roads, against a fake register.
#include "FakeEcrLink.h"

#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "comm/EcrTransfer.h"
#include "comm/Profile.h"
#include "comm/SerialPort.h"
#include "records/FieldDesc.h"
#include "records/ResultCodes.h"
#include "tests/comm/OnePort.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// The session gets its progress window from this factory. The windows write to one shared journal,
// so a test can read the entries after the window itself is gone.
std::unique_ptr<IEcrProgress> MakeRecordingProgress()
{
    return std::make_unique<CRecordingProgress>();
}

// A key and a sold-quantity member, as a record set's list has them.
const EcrAttrRow kTestRows[] = {
    {0, 0, 5, 4, 1, 3, 3, 3, 3, 3},
    {1, 2, 6, 20, 1, 3, 1, 1, 1, 1},
    {5, 4, 3, 1, 0, 2, 0, 0, 0, 0},    // unused
    {27, 27, 1, 8, 1, 2, 2, 2, 2, 3},
};

// Gives each test a device on COM3, the only port in the list, and a fake link that records the
// calls and plays back scripted answers. Sets 0 and 4 get the same member rows, so a difference
// between them comes from the set number alone. A test normally goes through Prepare, Begin and
// End and then compares the recorded calls.
class EcrConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(3);
        SetEcrLink(&link);
        oldFactory = SetEcrProgressFactory(&MakeRecordingProgress);
        RegisterEcrAttrRows(0, ECR_KIND_RECORD_SET, false, kTestRows, 4);
        RegisterEcrAttrRows(4, ECR_KIND_RECORD_SET, false, kTestRows, 4);
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(3);
        CRecordingProgress::Journal().clear();
    }
    void TearDown() override
    {
        // The device goes first, because destroying it with a transfer still open makes calls on
        // the link. The link can be taken out only after that.
        device.reset();
        SetEcrProgressFactory(oldFactory);
        SetEcrLink(nullptr);
        GetSerialPortList().Clear();
    }
    // Queues one answer for the next call of that name. A link result other than zero stands for a
    // failure on the line, while a status with link result 0 is an answer from the register. Calls
    // beyond the queued answers succeed, so queueing two answers makes both a first try and its
    // retry fail.
    void Fail(const std::string& call, int linkResult, int status = 0, bool wrongHandle = false)
    {
        CFakeEcrLink::Answer a;
        a.linkResult = linkResult;
        a.status = status;
        a.wrongHandle = wrongHandle;
        link.script[call].push_back(a);
    }
    // Calls without the line's set-up pair, for shorter expectations.
    Calls StationCalls() const
    {
        Calls out;
        for (const std::string& c : link.calls) {
            // Only the plain set-up and release are left out. The modem's SetConnectType(1) and
            // DialUp would still show up.
            if (c != "CreateComm" && c != "SetConnectType(0)" && c != "ReleaseComm")
                out.push_back(c);
        }
        return out;
    }

    CFakeEcrLink link;
    std::unique_ptr<CEcrRK4> device;
    EcrProgressFactory oldFactory = nullptr;
};

// The checks have an order: first the link result, then the status, and last the handle against
// the cookie, and that only when comparing is asked for. Link result 3 with status 12301 is thus a
// timeout, status 12297 wins over handle 8 against cookie 7, and the same mismatch with status 0
// gives RC_ACCESS_POINT, or RC_OK without the comparison.
TEST(LinkResultMapping, Table)
{
    struct Case {
        int linkResult, status;
        bool compare;
        uint32_t handle, cookie;
        int expected;
    } cases[] = {
        {0, 0, true, 7, 7, RC_OK},
        {1, 0, true, 7, 7, RC_TIMEOUT},
        {2, 0, true, 7, 7, RC_TIMEOUT},         // line not created
        {3, 12301, true, 7, 7, RC_TIMEOUT},     // no station: status not looked at
        {4, 0, false, 7, 7, RC_TIMEOUT},
        {0, 12297, true, 8, 7, 12297},          // status before the cookie
        {0, 77, false, 8, 7, 77},               // any status the register sends
        {0, 0, true, 8, 7, RC_ACCESS_POINT},
        {0, 0, false, 8, 7, RC_OK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, MapLinkResult(c.linkResult, c.status, c.compare, c.handle, c.cookie))
            << "link " << c.linkResult << " status " << c.status << " handle " << c.handle;
    }
}

TEST(LinkTextField, CutAndPadded)
{
    char field[20];
    FillLinkTextField(field, "ABC");
    // The field is filled to its full 20 bytes with zeros. A text of 20 or more characters leaves
    // no room for a terminator, so the field has to be read by length, as here, and never as a C
    // string.
    EXPECT_EQ(std::string("ABC") + std::string(17, '\0'), std::string(field, 20));
    FillLinkTextField(field, "12345678901234567890XYZ");
    EXPECT_EQ("12345678901234567890", std::string(field, 20));
}

TEST_F(EcrConnectionTest, TransmitSequenceAndStatusTexts)
{
    device->GetRecordMemberList(0, false);   // as the table's list asks when it is made
    ASSERT_TRUE(device->Prepare(ECR_MODE_TRANSMIT, false, 0, 0, 0, false));
    EXPECT_EQ(RC_OK, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
    // End undoes Begin in reverse: object, set, login, line. SetHeader has no counterpart because
    // it opens nothing.
    EXPECT_EQ((Calls{"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "SetHeader",
                     "CreateObject", "ReleaseObject", "CloseSet", "Disconnect", "ReleaseComm"}),
              link.calls);
    EXPECT_EQ(3, link.lastPort);
    EXPECT_EQ(19200, link.lastBaud);
    EXPECT_EQ(0, link.lastOpenSetId);
    EXPECT_EQ(static_cast<int>(device->GetIdentity()), link.cookie);
    EXPECT_EQ(0x700, link.lastHandle);   // the register's handle, sent back
    // Transmit-on members only: the key and the text.
    EXPECT_EQ(2, link.lastHeaderCount);
    // Each entry is three 16-bit values, low byte first: id, type and length. They are the first,
    // third and fourth columns of kTestRows, so the key gives 0, 5, 4 and the text 1, 6, 20.
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 5, 0, 4, 0, 1, 0, 6, 0, 20, 0}), link.lastHeader);
    EXPECT_EQ(1, device->GetTransfer().GetObjectCount());
    EXPECT_EQ((std::vector<uint32_t>{0x900}), link.lastReleased);
    EXPECT_EQ((Calls{"open", "status 200", "status 202", "status 204", "status 210", "status 208",
                     "status 209", "status 205", "status 203", "status 201", "close"}),
              CRecordingProgress::Journal());
}

TEST_F(EcrConnectionTest, ReceiveSequenceWithFilterAndHeader)
{
    link.count = 500;
    // The register announces a 12-byte text for field 1.
    link.headerAnswer = {1, 0, 6, 0, 12, 0};
    // The last two keys are the range, 10 to 19, and the final flag asks for records with a sold
    // quantity other than zero. That flag is what adds the third filter entry below.
    ASSERT_TRUE(device->Prepare(ECR_MODE_RECEIVE, true, 0, 10, 19, true));
    EXPECT_EQ(RC_OK, device->Begin());
    EXPECT_EQ((Calls{"Connect", "OpenSet", "GetCount", "SetFilter", "FetchHeader", "BindObject",
                     "CreateObject"}),
              StationCalls());
    // Range 10..19: min(500, 10) records.
    EXPECT_NE(CRecordingProgress::Journal().end(),
              std::find(CRecordingProgress::Journal().begin(), CRecordingProgress::Journal().end(),
                        "range 0..10"));
    EXPECT_EQ(3, link.lastFilterCount);
    // An entry is id, comparison, type and length as 16-bit values, followed by the value itself.
    // The two key limits take 8 + 4 = 12 bytes each. The sold quantity, member 27, is compared
    // with an 8-byte zero and takes 16, so the whole filter is 40 bytes.
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 2, 0, 5, 0, 4, 0, 10, 0, 0, 0,    // from
                                    0, 0, 1, 0, 5, 0, 4, 0, 19, 0, 0, 0,    // to
                                    27, 0, 3, 0, 1, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
              link.lastFilter);
    // The model's row gives the text 20 bytes, but the length the register announces replaces it
    // in the device's own list.
    EXPECT_EQ(12, device->GetMemberList()->FindById(1)->GetLength());
    // Receive-on members: the key and the text (the sold quantity is locked off).
    EXPECT_EQ((std::vector<uint16_t>{0, 1}), link.lastBind);
    EXPECT_EQ(4, device->GetTransfer().GetObjectCount());
    EXPECT_TRUE(device->GetTransfer().IsFirstFetch());
    EXPECT_EQ(RC_OK, device->End());
}

TEST_F(EcrConnectionTest, AttributeSettingsLastUntilAReceiveRebuildsTheList)
{
    // The user turns Receive off for the text in the attributes dialog.
    device->GetRecordMemberList(0, false)->FindById(1)->SetReceive(ATTR_OFF);
    // The second argument is false, so the device keeps its present member list together with the
    // user's change, and only the key is bound.
    device->Prepare(ECR_MODE_RECEIVE, false, 0, 1, 5, false);
    EXPECT_EQ(RC_OK, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
    EXPECT_EQ((std::vector<uint16_t>{0}), link.lastBind);

    // A receive that asks for the list to be rebuilt takes the model's rows.
    device->Prepare(ECR_MODE_RECEIVE, true, 0, 1, 5, false);
    EXPECT_EQ(RC_OK, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
    EXPECT_EQ((std::vector<uint16_t>{0, 1}), link.lastBind);
}

// A request holds 1484 bytes beside its own fields: 247 header entries or
// 742 member ids. A list that does not fit fails before the call.
TEST_F(EcrConnectionTest, ListsThatDoNotFitARequestFailBeforeTheCall)
{
    // A header entry takes 6 bytes and a member id takes 2. So 247 entries make 1482 bytes and
    // fit, while 248 make 1488 and do not. For ids, 742 fill the 1484 bytes exactly and 743 need
    // 1486.
    struct Case {
        int mode, members;
        const char* call;
        int expected;
    } cases[] = {
        {ECR_MODE_TRANSMIT, 247, "SetHeader", RC_OK},
        {ECR_MODE_TRANSMIT, 248, "SetHeader", RC_FAILED},
        {ECR_MODE_RECEIVE, 742, "BindObject", RC_OK},
        {ECR_MODE_RECEIVE, 743, "BindObject", RC_FAILED},
    };
    for (const Case& c : cases) {
        std::vector<EcrAttrRow> rows;
        for (int i = 0; i < c.members; ++i) {
            uint16_t id = static_cast<uint16_t>(i);
            rows.push_back(EcrAttrRow{id, id, 5, 4, 1, 1, 1, 1, 1, 1});
        }
        RegisterEcrAttrRows(2, ECR_KIND_RECORD_SET, false, rows.data(), c.members);
        link.calls.clear();
        // The rebuild flag is needed because each round registers new rows for the same set.
        // Without it the device would go on using the list of the round before.
        device->Prepare(c.mode, true, 2, kAllKeys, kAllKeys, false);
        EXPECT_EQ(c.expected, device->Begin()) << c.members;
        EXPECT_EQ(RC_OK, device->End());
        // A list that is too long is noticed while the request is being built, so the call must
        // not appear at all. End still returns RC_OK, since the failure was already reported by
        // Begin.
        EXPECT_EQ(c.expected == RC_OK ? 1 : 0, std::count(link.calls.begin(), link.calls.end(), c.call))
            << c.members;
        if (c.expected == RC_OK && c.mode == ECR_MODE_TRANSMIT) {
            EXPECT_EQ(c.members, link.lastHeaderCount);
        }
        if (c.expected == RC_OK && c.mode == ECR_MODE_RECEIVE) {
            EXPECT_EQ(static_cast<size_t>(c.members), link.lastBind.size());
        }
    }
}

TEST_F(EcrConnectionTest, ReceiveAllRecordsAndTheStaffSetCreateOneObject)
{
    // The count lies above 65535 on purpose: cut to 16 bits, 70000 would become 4464 and the
    // progress range would be wrong.
    link.count = 70000;
    ASSERT_TRUE(device->Prepare(ECR_MODE_RECEIVE, true, 4, kAllKeys, kAllKeys, false));
    EXPECT_EQ(4, device->GetSetId());
    EXPECT_EQ(RC_OK, device->Begin());
    // Asking for all keys still sends both the lower and the upper limit. Without the nonzero
    // condition, those two are the whole filter.
    EXPECT_EQ(2, link.lastFilterCount);
    // Set 0 gets four objects for a receive and set 4 only one, although both have the same member
    // rows.
    EXPECT_EQ(1, device->GetTransfer().GetObjectCount());
    auto& j = CRecordingProgress::Journal();
    EXPECT_NE(j.end(), std::find(j.begin(), j.end(), "range 0..70000"));
    device->End();
}

TEST_F(EcrConnectionTest, ReversedRangeWrapsToTheCount)
{
    link.count = 8;
    // The size of the range is last - first + 1. In unsigned arithmetic 10 - 20 + 1 wraps round to
    // a huge number, so the smaller of that and the register's count is the count, 8.
    device->Prepare(ECR_MODE_RECEIVE, true, 0, 20, 10, false);
    EXPECT_EQ(RC_OK, device->Begin());
    auto& j = CRecordingProgress::Journal();
    EXPECT_NE(j.end(), std::find(j.begin(), j.end(), "range 0..8"));
    device->End();
}

TEST_F(EcrConnectionTest, EmptyRegisterSetGivesNoRecordAndEndCleansUp)
{
    link.count = 0;
    device->Prepare(ECR_MODE_RECEIVE, true, 0, kAllKeys, kAllKeys, false);
    // An empty set ends Begin straight after GetCount with a code of its own, before a filter or
    // object is made. The set and the login are already open by then, so End is still needed.
    EXPECT_EQ(RC_NO_RECORD_IN_ECR, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
    EXPECT_EQ((Calls{"Connect", "OpenSet", "GetCount", "CloseSet", "Disconnect"}), StationCalls());
}

TEST_F(EcrConnectionTest, NonzeroOnlyWithoutTheSoldMemberFailsBeforeTheCall)
{
    // Only the first two rows are registered, which leaves out member 27. The nonzero condition
    // has no member to compare, so Begin fails before any filter is sent.
    RegisterEcrAttrRows(1, ECR_KIND_RECORD_SET, false, kTestRows, 2);
    device->Prepare(ECR_MODE_RECEIVE, true, 1, 1, 5, true);
    EXPECT_EQ(RC_FAILED, device->Begin());
    device->End();
    EXPECT_EQ(std::count(link.calls.begin(), link.calls.end(), "SetFilter"), 0);
}

TEST_F(EcrConnectionTest, DeleteClearsTheSetOnlyForAllRecords)
{
    // With all keys, Begin clears the whole set in one call. With other keys, as in the second
    // half, it only opens the set. Neither way sends a header or creates objects, because no
    // record contents are exchanged.
    device->Prepare(ECR_MODE_DELETE, false, 0, kAllKeys, kAllKeys, false);
    EXPECT_EQ(RC_OK, device->Begin());
    device->End();
    EXPECT_EQ((Calls{"Connect", "OpenSet", "ClearSet", "CloseSet", "Disconnect"}), StationCalls());

    link.calls.clear();
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    EXPECT_EQ(RC_OK, device->Begin());
    device->End();
    EXPECT_EQ((Calls{"Connect", "OpenSet", "CloseSet", "Disconnect"}), StationCalls());
}

TEST_F(EcrConnectionTest, FunctionAndParameterKinds)
{
    // The kind follows from the type number: 202 is a function and goes out as function 2, while
    // 150 below is a parameter set. For parameters Begin only logs in, so End has only the login
    // and the line to undo.
    device->Prepare(ECR_MODE_TRANSMIT, true, 202, 0, 0, false);
    EXPECT_EQ(ECR_KIND_FUNCTION, device->GetSetKind());
    EXPECT_EQ(RC_OK, device->Begin());
    EXPECT_EQ(2, link.lastOpenFunctionId);
    device->End();
    EXPECT_EQ((Calls{"Connect", "OpenFunction", "CloseFunction", "Disconnect"}), StationCalls());

    link.calls.clear();
    device->Prepare(ECR_MODE_RECEIVE, true, 150, 0, 0, false);
    EXPECT_EQ(ECR_KIND_PARAMETERS, device->GetSetKind());
    EXPECT_EQ(RC_OK, device->Begin());
    device->End();
    EXPECT_EQ((Calls{"Connect", "Disconnect"}), StationCalls());
}

TEST_F(EcrConnectionTest, PortNotFoundOpensNothing)
{
    // COM7 is not in the port list. The port is looked up before the library is called, so no call
    // is recorded, but the progress window is still opened and closed.
    device->SetComPort(7);
    device->Prepare(ECR_MODE_TRANSMIT, false, 0, 0, 0, false);
    EXPECT_EQ(RC_PORT_NOT_FOUND, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
    EXPECT_TRUE(link.calls.empty());
    EXPECT_EQ((Calls{"open", "status 200", "status 201", "close"}), CRecordingProgress::Journal());
}

TEST_F(EcrConnectionTest, CreateCommRetriedOnceThenRefused)
{
    // One queued answer fails the first CreateComm only; the second gets the fake's normal answer
    // and the transfer goes on.
    Fail("CreateComm", 4);
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    EXPECT_EQ(RC_OK, device->Begin());
    EXPECT_EQ("CreateComm", link.calls[0]);
    EXPECT_EQ("CreateComm", link.calls[1]);
    // The progress window is up again for the rest of the transfer.
    auto& j = CRecordingProgress::Journal();
    EXPECT_EQ((Calls{"open", "status 200", "status 201", "close", "open", "status 200"}),
              Calls(j.begin(), j.begin() + 6));
    // This one close belongs to the failed first try. The window opened for the second try stays
    // up until End, whose close is then the last entry.
    EXPECT_EQ(1, std::count(j.begin(), j.end(), "close"));
    device->End();
    EXPECT_EQ("close", j.back());

    link.calls.clear();
    Fail("CreateComm", 4);
    Fail("CreateComm", 4);
    // Both tries fail this time. No line was ever created, so End must not call ReleaseComm.
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    EXPECT_EQ(RC_CANNOT_CREATE_COMM, device->Begin());
    device->End();
    EXPECT_EQ((Calls{"CreateComm", "CreateComm"}), link.calls);   // nothing to release
}

TEST_F(EcrConnectionTest, ModemPortDialsBeforeLoggingIn)
{
    // The session looks its port up by number in the global list, so settings changed on this
    // object reach the next Begin.
    CSerialPort* port = FindSerialPort(3);
    port->SetUseModem(1);
    port->SetPhoneNumber("0123 456");
    Fail("DialUp", 1);   // a failed dial is not looked at
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    EXPECT_EQ(RC_OK, device->Begin());
    device->End();
    // The line is created and set to connect type 0 as for a cable, and only then switched to type
    // 1 and dialled. The result of the transfer depends on the login that follows, not on the
    // dial.
    EXPECT_EQ((Calls{"CreateComm", "SetConnectType(0)", "SetConnectType(1)", "DialUp", "Connect",
                     "OpenSet", "CloseSet", "Disconnect", "ReleaseComm"}),
              link.calls);
    EXPECT_EQ("0123 456", link.lastDialled);
}

TEST_F(EcrConnectionTest, ConnectionThatStillExistsIsDroppedAndMadeAgain)
{
    // Link result 0 with a status means the register did answer but refused the login. The session
    // then disconnects and logs in once more.
    Fail("Connect", 0, 12301);
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    EXPECT_EQ(RC_OK, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
    EXPECT_EQ((Calls{"Connect", "Disconnect", "Connect", "OpenSet", "CloseSet", "Disconnect"}),
              StationCalls());
}

TEST_F(EcrConnectionTest, SecondRefusedConnectReturnsItsStatus)
{
    Fail("Connect", 0, 12301);
    Fail("Connect", 0, 12290);
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    // There is only one more try, and its status is returned unchanged. The Disconnect in the list
    // below comes from the retry; End adds none, because no login succeeded.
    EXPECT_EQ(12290, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
    EXPECT_EQ((Calls{"Connect", "Disconnect", "Connect"}), StationCalls());
}

TEST_F(EcrConnectionTest, SilentRegisterTimesOutAndTheLineIsReleased)
{
    // A failure on the line is not retried, unlike a login the register refuses. Nothing but the
    // line was opened, so ReleaseComm is all that End has to do.
    Fail("Connect", 1);
    device->Prepare(ECR_MODE_TRANSMIT, false, 0, 0, 0, false);
    EXPECT_EQ(RC_TIMEOUT, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
    EXPECT_EQ((Calls{"CreateComm", "SetConnectType(0)", "Connect", "ReleaseComm"}), link.calls);
}

TEST_F(EcrConnectionTest, EndAfterOpenSetFailedOnlyDisconnects)
{
    Fail("OpenSet", 0, 12295);
    device->Prepare(ECR_MODE_TRANSMIT, false, 0, 0, 0, false);
    // The set counts as open only after OpenSet has succeeded, so End skips CloseSet and goes on
    // to the login.
    EXPECT_EQ(12295, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
    EXPECT_EQ((Calls{"Connect", "OpenSet", "Disconnect"}), StationCalls());
}

TEST_F(EcrConnectionTest, ForeignHandleOnCloseSetIsAnAccessPointError)
{
    Fail("CloseSet", 0, 0, true);
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    EXPECT_EQ(RC_OK, device->Begin());
    // End stops at the first step that fails and returns its code, but the line is released
    // whatever happened before.
    EXPECT_EQ(RC_ACCESS_POINT, device->End());
    // The line is released all the same; Disconnect is not tried.
    EXPECT_EQ((Calls{"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "CloseSet",
                     "ReleaseComm"}),
              link.calls);
    // The set is still open: closing it again calls the register.
    link.calls.clear();
    // The queued failure is used up, so this call succeeds. That it reaches the link at all shows
    // that the failed CloseSet left the set marked as open.
    EXPECT_EQ(RC_OK, device->GetTransfer().CloseSet());
    EXPECT_EQ((Calls{"CloseSet"}), link.calls);
}

TEST_F(EcrConnectionTest, FailedReleaseIsNotReportedByEnd)
{
    Fail("ReleaseComm", 2);
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    EXPECT_EQ(RC_OK, device->Begin());
    // A failure of ReleaseComm is swallowed here: End returns RC_OK and the progress window
    // closes. A caller cannot tell from the result whether the line was released.
    EXPECT_EQ(RC_OK, device->End());
    EXPECT_EQ("close", CRecordingProgress::Journal().back());
    // The line is still there: releasing it again calls the library.
    link.calls.clear();
    EXPECT_EQ(RC_OK, device->GetTransfer().CloseComm());
    EXPECT_EQ((Calls{"ReleaseComm"}), link.calls);
}

TEST_F(EcrConnectionTest, ConnectSendsIdentificationAndNameFields)
{
    device->SetName("ABCDEFGHIJKLMNOPQRST");   // exactly 20
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    device->Begin();
    device->End();
    ASSERT_EQ(2u, link.connectTexts.size());
    // Both texts travel in 20-byte fields. The identification has 15 characters and gets five
    // zeros, while the name fills its field with no terminator.
    EXPECT_EQ(std::string("NV900RK 4.00 00") + std::string(5, '\0'), link.connectTexts[0]);
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRST", link.connectTexts[1]);
}

TEST_F(EcrConnectionTest, OpenFunctionClosesAnOpenOneFirst)
{
    device->Prepare(ECR_MODE_TRANSMIT, true, 219, 0, 0, false);
    EXPECT_EQ(RC_OK, device->Begin());
    CEcrTransfer& transfer = device->GetTransfer();
    link.calls.clear();
    // Called directly while a function is open, OpenFunction first closes the open one. If that
    // close fails, its status is returned and no new function is opened. Unlike CloseSet,
    // CloseFunction drops its mark before the call, so a failed close is not repeated.
    EXPECT_EQ(RC_OK, transfer.OpenFunction());
    EXPECT_EQ((Calls{"CloseFunction", "OpenFunction"}), link.calls);

    link.calls.clear();
    Fail("CloseFunction", 0, 12300);
    EXPECT_EQ(12300, transfer.OpenFunction());
    EXPECT_EQ((Calls{"CloseFunction"}), link.calls);
    // Marked closed before the call: End does not close it again.
    device->End();
    EXPECT_EQ((Calls{"CloseFunction", "Disconnect", "ReleaseComm"}), link.calls);
}

TEST_F(EcrConnectionTest, WrappersWithTheirFlagSetDoNotCallAgain)
{
    device->Prepare(ECR_MODE_TRANSMIT, false, 0, 0, 0, false);
    ASSERT_EQ(RC_OK, device->Begin());
    CEcrTransfer& transfer = device->GetTransfer();
    link.calls.clear();
    // Each step keeps a flag and returns RC_OK without a call when its state is already reached.
    // The closing steps below work the same way, which lets End run after a Begin that stopped at
    // any point.
    EXPECT_EQ(RC_OK, transfer.OpenComm());
    EXPECT_EQ(RC_OK, transfer.ConnectEcr());
    EXPECT_EQ(RC_OK, transfer.OpenSet());
    EXPECT_EQ(RC_OK, transfer.CreateObjects());
    EXPECT_TRUE(link.calls.empty());
    device->End();
    link.calls.clear();
    EXPECT_EQ(RC_OK, transfer.CloseSet());
    EXPECT_EQ(RC_OK, transfer.ReleaseObjects());
    EXPECT_EQ(RC_OK, transfer.DisconnectEcr());
    EXPECT_EQ(RC_OK, transfer.CloseFunction());
    EXPECT_EQ(RC_OK, transfer.CloseComm());
    EXPECT_TRUE(link.calls.empty());
}

TEST_F(EcrConnectionTest, CookieIsTheDeviceOwnAndDiffersBetweenDevices)
{
    CEcrRK4 other;
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    device->Begin();
    // The fake keeps only the last cookie it was sent, so the value has to be copied before the
    // second device connects.
    int mine = link.cookie;
    device->End();
    other.SetComPort(3);
    other.Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    other.Begin();
    EXPECT_NE(mine, link.cookie);
    other.End();
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    device->Begin();
    // The cookie stays the same for the device from one transfer to the next, even with another
    // device's transfer in between.
    EXPECT_EQ(mine, link.cookie);
    device->End();
}

TEST_F(EcrConnectionTest, PrepareClearsTheStateOfAnEarlierTransfer)
{
    // Both closings fail, so the flags of the set and the line stay set after End. They are what
    // Prepare has to clear below.
    Fail("CloseSet", 1);
    Fail("ReleaseComm", 1);
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    device->Begin();
    EXPECT_EQ(RC_TIMEOUT, device->End());
    // Set by hand, as if records had already been fetched, so that the check below can show
    // Prepare setting it back.
    device->GetTransfer().SetFirstFetch(false);

    // The ended transfer is not closed again; the new one starts afresh.
    link.calls.clear();
    device->Prepare(ECR_MODE_RECEIVE, true, 0, 1, 2, false);
    // Prepare makes no calls although some flags were still set, because End has already been run
    // for that transfer. A transfer that never reached End is treated differently: Prepare closes
    // it.
    EXPECT_TRUE(link.calls.empty());
    EXPECT_TRUE(device->GetTransfer().IsFirstFetch());
    EXPECT_EQ(RC_OK, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
    EXPECT_EQ((Calls{"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "GetCount",
                     "SetFilter", "FetchHeader", "BindObject", "CreateObject", "ReleaseObject",
                     "CloseSet", "Disconnect", "ReleaseComm"}),
              link.calls);
    // The new keys go out in the filter.
    EXPECT_EQ(1, link.lastFilter[8]);
    // The first filter entry is 12 bytes long and its value starts at byte 8, so the value of the
    // second starts at 12 + 8 = 20.
    EXPECT_EQ(2, link.lastFilter[20]);
}

// What a failure at each step of Begin leaves open is closed by End, in the
// reverse order of opening.
TEST_F(EcrConnectionTest, FailureAtEachStepClosesWhatWasOpenedInReverse)
{
    // The register refuses the step with a status; a login it refuses is
    // tried once more, so that step fails on the line instead.
    struct Case {
        int mode, type;
        const char* failing;
        Calls expected;
    } cases[] = {
        {ECR_MODE_TRANSMIT, 0, "Connect", {"CreateComm", "SetConnectType(0)", "Connect", "ReleaseComm"}},
        {ECR_MODE_TRANSMIT, 0, "OpenSet",
         {"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "Disconnect", "ReleaseComm"}},
        {ECR_MODE_TRANSMIT, 0, "SetHeader",
         {"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "SetHeader", "CloseSet",
          "Disconnect", "ReleaseComm"}},
        {ECR_MODE_TRANSMIT, 0, "CreateObject",
         {"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "SetHeader", "CreateObject",
          "CloseSet", "Disconnect", "ReleaseComm"}},
        {ECR_MODE_RECEIVE, 0, "GetCount",
         {"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "GetCount", "CloseSet",
          "Disconnect", "ReleaseComm"}},
        {ECR_MODE_RECEIVE, 0, "SetFilter",
         {"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "GetCount", "SetFilter",
          "CloseSet", "Disconnect", "ReleaseComm"}},
        {ECR_MODE_RECEIVE, 0, "FetchHeader",
         {"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "GetCount", "SetFilter",
          "FetchHeader", "CloseSet", "Disconnect", "ReleaseComm"}},
        {ECR_MODE_RECEIVE, 0, "BindObject",
         {"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "GetCount", "SetFilter",
          "FetchHeader", "BindObject", "CloseSet", "Disconnect", "ReleaseComm"}},
        {ECR_MODE_RECEIVE, 0, "CreateObject",
         {"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "GetCount", "SetFilter",
          "FetchHeader", "BindObject", "CreateObject", "CloseSet", "Disconnect", "ReleaseComm"}},
        {ECR_MODE_DELETE, 0, "ClearSet",
         {"CreateComm", "SetConnectType(0)", "Connect", "OpenSet", "ClearSet", "CloseSet",
          "Disconnect", "ReleaseComm"}},
        {ECR_MODE_TRANSMIT, 202, "OpenFunction",
         {"CreateComm", "SetConnectType(0)", "Connect", "OpenFunction", "Disconnect",
          "ReleaseComm"}},
    };
    for (const Case& c : cases) {
        link.calls.clear();
        // Answers left in the script would fail a step of the next case, so it is emptied each
        // time.
        link.script.clear();
        // A login refused with a status would be tried again and succeed, so this step fails with
        // link result 1 and has to give RC_TIMEOUT. The other steps pass the register's status
        // 12290 through unchanged.
        bool login = std::string(c.failing) == "Connect";
        Fail(c.failing, login ? 1 : 0, login ? 0 : 12290);
        // All keys are passed in every case because the delete case needs them: ClearSet is called
        // for no other range. The step that failed is never undone itself, so a refused
        // CreateObject is followed by CloseSet and not by ReleaseObject.
        device->Prepare(c.mode, true, c.type, kAllKeys, kAllKeys, false);
        EXPECT_EQ(login ? RC_TIMEOUT : 12290, device->Begin()) << c.failing;
        EXPECT_EQ(RC_OK, device->End()) << c.failing;
        EXPECT_EQ(c.expected, link.calls) << c.failing;
    }
}

// A transfer dropped without End, by a new Prepare or with its device,
// closes what it opened all the same.
TEST_F(EcrConnectionTest, TransferDroppedWithoutEndClosesWhatItOpened)
{
    const Calls closing = {"ReleaseObject", "CloseSet", "Disconnect", "ReleaseComm"};
    device->Prepare(ECR_MODE_RECEIVE, true, 0, 1, 5, false);
    ASSERT_EQ(RC_OK, device->Begin());
    link.calls.clear();
    // Prepare itself closes the transfer that was left open, before it sets up the new one. All
    // four closing calls are recorded without a new Begin.
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    EXPECT_EQ(closing, link.calls);
    EXPECT_EQ("close", CRecordingProgress::Journal().back());

    device->Prepare(ECR_MODE_RECEIVE, true, 0, 1, 5, false);
    ASSERT_EQ(RC_OK, device->Begin());
    link.calls.clear();
    // Destroying the device closes the transfer in the same order. The pointer is null afterwards,
    // so the reset in TearDown does nothing more.
    device.reset();
    EXPECT_EQ(closing, link.calls);
}

TEST_F(EcrConnectionTest, NoLinkIsALinkFailure)
{
    SetEcrLink(nullptr);
    device->Prepare(ECR_MODE_DELETE, false, 0, 0, 0, false);
    // Without a link the result is the same code as for a line that cannot be created, so callers
    // need no separate case. End has nothing to close and succeeds.
    EXPECT_EQ(RC_CANNOT_CREATE_COMM, device->Begin());
    EXPECT_EQ(RC_OK, device->End());
}

} // namespace

// ------------------------------------------------------ communication log

#include "framework/TextUtil.h"
#include "records/LogFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Supplies the texts from which a log line is put together. A register status such as 12297 is
// itself the id of its message, so no table between the two is needed. Other ids give an empty
// text.
CString TestStrings(unsigned id)
{
    switch (id) {
    case 212: return "Transmitting records...";
    case 213: return "Deleting records...";
    case 12297: return "\"Record not found!\"";
    default: return "";
    }
}

// Runs the log in a directory of its own, with a fixed clock and a launcher that only notes the
// file names. The log's name comes from the clock and is relative to the current directory, so
// these three make both the name and the place predictable.
class CommunicationLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        m_oldDir = fs::current_path();
        for (int i = 0;; ++i) {
            m_dir = fs::temp_directory_path() / ("comm-log-" + std::to_string(i));
            // create_directory returns false for a directory that already exists, so the loop
            // moves on to the next number and never reuses one left by an earlier run.
            if (fs::create_directory(m_dir))
                break;
        }
        fs::current_path(m_dir);
        m_oldSource = SetStringSource(&TestStrings);
        m_oldClock = SetLogClock([] {
            LogTime t;
            t.year = 2026;
            t.month = 12;
            t.day = 17;
            t.hour = 9;
            t.minute = 5;
            t.second = 7;
            return t;
        });
        // The launcher holds a pointer to this fixture, so TearDown has to put the old one back
        // before the fixture is destroyed.
        m_oldLauncher = SetLogLauncher([this](const std::string& name) { m_shown.push_back(name); });
    }
    void TearDown() override
    {
        SetLogLauncher(m_oldLauncher);
        SetLogClock(m_oldClock);
        SetStringSource(m_oldSource);
        // The current directory is changed back before the removal, because Windows does not
        // delete a directory that a process is working in. The error code keeps a failed removal
        // from throwing.
        std::filesystem::current_path(m_oldDir);
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    static std::string Read(const std::string& name)
    {
        // Binary mode keeps the carriage returns, which the expected texts contain. A file that
        // does not exist reads as an empty string.
        std::ifstream f(name, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_oldDir;
    StringSourceFn m_oldSource = nullptr;
    LogClock m_oldClock;
    LogLauncher m_oldLauncher;
    std::vector<std::string> m_shown;
};

TEST_F(CommunicationLogTest, FailedRecordsAreWrittenAndTheLogShown)
{
    CEcrRK4 device;
    device.BeginLog();
    EXPECT_TRUE(device.IsLogOpen());
    // The arguments are the text id of the step, the record's key and the register's status. They
    // become "Transmitting records...", "(ID = 900001)" and the message for 12297 on one line.
    device.LogRecordFailure(212, 900001, 12297);
    device.LogRecordFailure(213, 7, 12297);
    device.EndLog(0);
    EXPECT_FALSE(device.IsLogOpen());
    ASSERT_EQ(1u, m_shown.size());
    // Single digits are padded to two in the name: hour 9, minute 5 and second 7 give 09_05_07.
    EXPECT_EQ("2026_12_17__09_05_07.log", m_shown[0]);
    EXPECT_EQ("Transmitting records... (ID = 900001) : \"Record not found!\"\r\n"
              "Deleting records... (ID = 7) : \"Record not found!\"\r\n",
              Read(m_shown[0]));
}

TEST_F(CommunicationLogTest, EmptyLogLeavesNoFileAndNegativeShowsNothing)
{
    CEcrRK4 device;
    device.BeginLog();
    device.EndLog(0);
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ("", Read("2026_12_17__09_05_07.log"));

    // The clock stands still, so this log gets the same name as the empty one before it.
    device.BeginLog();
    device.LogRecordFailure(212, 1, 12297);
    // A negative argument closes the log and keeps its file but does not call the launcher,
    // whereas 0 shows a log that has entries.
    device.EndLog(-1);
    EXPECT_TRUE(m_shown.empty());
    EXPECT_NE("", Read("2026_12_17__09_05_07.log"));

    // Without an open log a failure goes nowhere.
    device.LogRecordFailure(212, 2, 12297);
    EXPECT_TRUE(m_shown.empty());
}

} // namespace
