// The parameter sets over the program's parameter road against the
// simulator: what each set writes into the register and reads back, and
// that the register's own knowledge of the parameters (their types and
// lengths) agrees with the sets' rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "HostStack.h"
#include "withcomm/EngineLink.h"
#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "comm/SerialPort.h"
#include "params/FiscCore/FiscCoreSet.h"
#include "params/ExtDev/ExtDevSet.h"
#include "params/JournalFlags/JournalFlagsSet.h"
#include "params/FuncText/FuncTextSet.h"
#include "params/GraphLogo/GraphLogoTable.h"
#include "params/IdNumbers/IdNumbersSet.h"
#include "params/LogFlags/LogFlagsSet.h"
#include "params/MemRanges/MemRangesSet.h"
#include "params/ProgMode/ProgModeSet.h"
#include "params/ServiceMode/ServiceModeSet.h"
#include "params/TextLogo/TextLogoSet.h"
#include "params/TaxLevels/TaxLevelsSet.h"
#include "records/CharTable.h"
#include "records/Language.h"
#include "records/ResultCodes.h"
#include "sim/Parameters.h"
#include "tests/comm/OnePort.h"

using namespace simtest;

namespace {

// Sends parameter tables through a CEcrRK4 device to a simulated register and checks both
// directions. A typical test fills one table, transmits it, looks at the parameter ids the
// simulator logged in contents.paramWrites, then receives into a fresh table and compares members.
// Where a value is only read, the test plants it straight in contents.params before receiving. The
// write log is shared by the transmits of one test, so it is cleared before a later transmit whose
// writes are to be judged alone. This list of set types drives the comparison of rows against the
// simulator's own catalogue.
const int kSets[] = {TT_SERVICE_MODE, TT_PROG_MODE, TT_LOG_FLAGS, TT_MEM_RANGES, TT_FUNC_TEXT,
                     TT_FISC_CORE, TT_MASTER_CURRENCY, TT_EXT_DEV, TT_JOURNAL_PARAM, TT_TEXT_LOGO,
                     TT_GRAPHIC_LOGO, TT_TAX, TT_ID_NUMBERS, TT_ID_REREGISTER};

// Each test gets a fresh register, link and device. The link is also published through the global
// SetEcrLink, so SetUp and TearDown have to stay paired.
class ParamRoadsOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The port number must match the SetComPort(4) below: the port list is prepared for port 4
        // and the device is then pointed at it.
        UseOneSerialPort(4);
        // The set types are registered before any test looks up rows by type or transmits a table.
        // A failed registration ends SetUp at once, since an ASSERT returns from the function.
        ASSERT_TRUE(RegisterServiceModeSet(nullptr));
        ASSERT_TRUE(RegisterProgModeSet(nullptr));
        ASSERT_TRUE(RegisterLogFlagsSet(nullptr));
        ASSERT_TRUE(RegisterMemRangesSet(nullptr));
        ASSERT_TRUE(RegisterTextLogoSet(nullptr));
        ASSERT_TRUE(RegisterGraphLogoSet(nullptr));
        ASSERT_TRUE(RegisterFiscCoreSets(nullptr));
        ASSERT_TRUE(RegisterExtDevSet(nullptr));
        ASSERT_TRUE(RegisterJournalFlagsSet(nullptr));
        ASSERT_TRUE(RegisterFuncTextSet(nullptr));
        ASSERT_TRUE(RegisterTaxLevelsSet(nullptr));
        ASSERT_TRUE(RegisterIdNumbersSets(nullptr, nullptr));
        // The order matters: the link is built on the stack's host, and the device is created once
        // the global link is in place.
        stack = std::make_unique<HostStack>(sim::SimOptions());
        link = std::make_unique<EngineLink>(stack->host);
        SetEcrLink(link.get());
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(4);
    }
    void TearDown() override
    {
        // The device goes first, while the link is still alive. The global pointer is then
        // cleared, because the fixture keeps ownership of the link and destroys it after TearDown.
        device.reset();
        SetEcrLink(nullptr);
        GetSerialPortList().Clear();
    }
    sim::Contents& Contents() { return stack->contents; }
    // Returns the live log, not a snapshot: a later transmit or a clear shows through the same
    // reference. Tests that need to sort the ids take a copy.
    const std::vector<uint32_t>& Writes() { return stack->contents.paramWrites; }
    // Reads every member of the set from the register, the member list built.
    ResultCode ReceiveWhole(CEditedTable& set) { return device->Receive(&set, true, 0, 0, false); }

    // Members are destroyed in reverse order of declaration, so the link goes before the stack
    // whose host it was built on. Keep this order when adding members.
    std::unique_ptr<HostStack> stack;
    std::unique_ptr<EngineLink> link;
    std::unique_ptr<CEcrRK4> device;
};

// Tells only that the id was written at least once; neither the order nor the number of writes is
// looked at. Tests that care about those compare the whole vector.
bool Wrote(const std::vector<uint32_t>& writes, uint32_t id)
{
    return std::find(writes.begin(), writes.end(), id) != writes.end();
}

TEST_F(ParamRoadsOverSimTest, TheRegisterKnowsEveryParameterAsTheRowsGiveIt)
{
    for (int type : kSets) {
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        // Asks for the rows of the parameter kind; rows and count are filled by the call, so a
        // type without such rows stops the test here.
        ASSERT_TRUE(FindTableEcrRows(type, kEcrKindParameters, false, &rows, &count));
        for (int i = 0; i < count; ++i) {
            const EcrAttrRow row = rows[i];
            sim::FieldDef def{};
            ASSERT_TRUE(sim::CataloguedParameter(row.fieldId, &def)) << "parameter " << row.fieldId;
            // The unary plus promotes the value to at least int, so a byte-sized type or length is
            // printed as a number and not as a character when the comparison fails.
            EXPECT_EQ(+row.type, +def.type) << "parameter " << row.fieldId;
            EXPECT_EQ(+row.length, +def.length) << "parameter " << row.fieldId;
        }
    }
}

TEST_F(ParamRoadsOverSimTest, ServiceModeNeverSendsTheApplicationModeAndComesBack)
{
    CServiceModeTable set;
    CServiceModeRecord& r = *set.GetOne();
    // 3 is set here and 2 is planted in the register further down, so the value received at the
    // end shows which side it came from.
    r.SetNumber(SMP_APP_MODE, 3);
    r.SetNumber(SMP_OPEN_DRAWER, 4);
    r.SetNumber(SMP_FAST_BILL, 555);
    r.SetNumber(SMP_Z_REG, 2);   // files only
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    EXPECT_FALSE(Wrote(Writes(), 1450)) << "the application mode is only read";
    EXPECT_TRUE(Wrote(Writes(), 1455));
    EXPECT_TRUE(Wrote(Writes(), 1471));
    // Bounds the whole log, so a stray write outside 1451-1475 is caught even if no check names
    // its id.
    for (uint32_t id : Writes())
        EXPECT_TRUE(id >= 1451 && id <= 1475) << "wrote " << id;

    // Plants the one-byte value 2 directly in the register, as the transmit above leaves 1450
    // alone.
    Contents().params[1450] = sim::LinkVal{sim::kU8, sim::LE(2, 1)};
    CServiceModeTable back;
    ASSERT_EQ(RC_OK, ReceiveWhole(back));
    EXPECT_EQ(2, back.GetOne()->Number(SMP_APP_MODE));
    EXPECT_EQ(4, back.GetOne()->Number(SMP_OPEN_DRAWER));
    EXPECT_EQ(555, back.GetOne()->Number(SMP_FAST_BILL));
    // The sent table held 2 here. The fresh table still shows 0, so the member travelled in
    // neither direction.
    EXPECT_EQ(0, back.GetOne()->Number(SMP_Z_REG)) << "never read from the register";
}

TEST_F(ParamRoadsOverSimTest, MemoryRangesAreReceivedOnly)
{
    CMemRangesTable set;
    // A changed member gives the transmit something it could send; the call still succeeds and the
    // log stays empty.
    set.GetOne()->SetNumber(MemRangeMember(0), 1234);
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    EXPECT_TRUE(Writes().empty());

    // Parameters 1288 and 1289 feed the two members of range 19: the first is its id in one byte,
    // the second its value in two bytes.
    Contents().params[1288] = sim::LinkVal{sim::kU8, sim::LE(19, 1)};
    Contents().params[1289] = sim::LinkVal{sim::kU16, sim::LE(77, 2)};
    CMemRangesTable back;
    ASSERT_EQ(RC_OK, ReceiveWhole(back));
    EXPECT_EQ(19, back.GetOne()->Number(MemRangeIdMember(19)));
    EXPECT_EQ(77, back.GetOne()->Number(MemRangeMember(19)));
    // The 1234 set in the first table did not reach the register, so range 0 reads 1000 here.
    EXPECT_EQ(1000, back.GetOne()->Number(MemRangeMember(0)));
}

TEST_F(ParamRoadsOverSimTest, ProgramModeTextsDateAndTimeRoundTrip)
{
    CProgModeTable set;
    CProgModeRecord& r = *set.GetOne();
    // The setters return a result code, so a refused date or time fails here and not later as a
    // puzzling mismatch after the round trip.
    ASSERT_EQ(RC_OK, r.SetDate("311299"));
    ASSERT_EQ(RC_OK, r.SetTime("235958"));
    r.SetText(PMP_NAME, "SHOP ONE");
    // A text of 100 characters shows that a long value survives both directions uncut.
    r.SetText(PMP_PROMO2, std::string(100, 'P'));
    r.SetNumber(PMP_PAPER_TYPE, 3);
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    EXPECT_TRUE(Wrote(Writes(), 1409));
    EXPECT_TRUE(Wrote(Writes(), 458));

    CProgModeTable back;
    ASSERT_EQ(RC_OK, ReceiveWhole(back));
    EXPECT_EQ("311299", back.GetOne()->Date());
    EXPECT_EQ("235958", back.GetOne()->Time());
    EXPECT_EQ("SHOP ONE", back.GetOne()->Text(PMP_NAME));
    EXPECT_EQ(std::string(100, 'P'), back.GetOne()->Text(PMP_PROMO2));
    EXPECT_EQ(3, back.GetOne()->Number(PMP_PAPER_TYPE));
}

TEST_F(ParamRoadsOverSimTest, LogFlagsWriteOnlyWhatDiffers)
{
    CLogFlagsTable set;
    set.GetOne()->SetNumber(LFL_WHERE, 2);
    set.GetOne()->SetNumber(3, 1);
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    // Compares the complete log, order included: two members were changed, and exactly two ids are
    // written, 1600 before 1603.
    EXPECT_EQ((std::vector<uint32_t>{1600, 1603}), Writes());
    CLogFlagsTable back;
    ASSERT_EQ(RC_OK, ReceiveWhole(back));
    EXPECT_EQ(2, back.GetOne()->Number(LFL_WHERE));
    EXPECT_EQ(1, back.GetOne()->Number(3));
}

TEST_F(ParamRoadsOverSimTest, TextLogoRoundTripsInTheRegistersCharactersAndASecondSendWritesNothing)
{
    // Selects the character set for the rest of the test. The transmit and the receive both depend
    // on it, as the texts are converted on the way.
    CCharsetScope czech(1);
    CTextLogoTable set;
    CTextLogoRecord& r = *set.GetOne();
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the E of ESKY would be read as part of the escape.
    r.SetText(TLG_TOP_LINE1, "\xC8" "ESKY OBCHOD");
    // 33 characters fill a line completely, so this value arrives without padding, unlike the
    // shorter texts.
    r.SetText(TLG_TOP_LINE1 + 5, std::string(33, 'T'));
    r.SetText(TLG_BOTTOM_LINE1, "THANK YOU");
    r.SetNumber(TLG_TOP_PRINTED, 2);
    r.SetNumber(TLG_BOTTOM_JOURNAL, 1);
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    for (uint32_t id : Writes())
        EXPECT_TRUE(id >= 251 && id <= 266) << "wrote " << id;
    EXPECT_TRUE(Wrote(Writes(), 251));
    EXPECT_TRUE(Wrote(Writes(), 266));
    // The presence check has to come first: operator[] on the map would insert an empty entry for
    // a missing id.
    ASSERT_EQ(1u, Contents().params.count(251));
    const sim::LinkVal& line = Contents().params[251];
    // The text has 12 characters, yet the register holds 33 bytes: a short line is sent at the
    // full width of the parameter.
    ASSERT_EQ(33u, line.data.size());
    EXPECT_EQ(0x88, line.data[0]) << "the register's code of the Czech letter";

    // The same table is sent again with nothing changed on either side. Clearing the log first
    // means that any id in it comes from this second transmit.
    Contents().paramWrites.clear();
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    EXPECT_TRUE(Writes().empty()) << "the register holds every value already";

    CTextLogoTable back;
    ASSERT_EQ(RC_OK, ReceiveWhole(back));
    CTextLogoRecord& b = *back.GetOne();
    EXPECT_EQ("\xC8" "ESKY OBCHOD", b.Text(TLG_TOP_LINE1));
    EXPECT_EQ(std::string(33, 'T'), b.Text(TLG_TOP_LINE1 + 5));
    EXPECT_EQ("THANK YOU", b.Text(TLG_BOTTOM_LINE1));
    EXPECT_EQ(2, b.Number(TLG_TOP_PRINTED));
    // This test does not set the member, so 1 is the value an untouched table ends up with after
    // the round trip.
    EXPECT_EQ(1, b.Number(TLG_BOTTOM_PRINTED));
    EXPECT_EQ(1, b.Number(TLG_BOTTOM_JOURNAL));
}

TEST_F(ParamRoadsOverSimTest, GraphicLogoMovesTheChosenHalfOnly)
{
    std::vector<uint8_t> top(kLogoLinesBytes), bottom(kLogoLinesBytes);
    // Two different byte patterns, wrapping at 256 through the cast, so that swapped halves are
    // noticed: byte 0 is 1 in the top half and 5 in the bottom half.
    for (size_t i = 0; i < top.size(); ++i) {
        top[i] = static_cast<uint8_t>(i * 7 + 1);
        bottom[i] = static_cast<uint8_t>(i * 13 + 5);
    }
    CGraphLogoTable set;
    // No half is chosen here, so this also checks that a new table starts with the top half
    // active: the ids that follow are 651-659.
    ASSERT_TRUE(SetLogoLines(set.GetOne(), top.data()));
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    std::vector<uint32_t> wrote = Writes();
    // Sorting makes the order of the writes irrelevant, while the comparison still demands that
    // each id appears exactly once.
    std::sort(wrote.begin(), wrote.end());
    EXPECT_EQ((std::vector<uint32_t>{651, 652, 653, 654, 655, 656, 657, 658, 659}), wrote);

    Contents().paramWrites.clear();
    ASSERT_TRUE(SetLogoLines(set.GetOne(), bottom.data()));
    // The half decides which parameters the lines go to. The same record now holds the bottom
    // lines, and they must land in 701-709 with no write to 651-659.
    set.SetActiveHalf(kLogoBottom);
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    wrote = Writes();
    std::sort(wrote.begin(), wrote.end());
    EXPECT_EQ((std::vector<uint32_t>{701, 702, 703, 704, 705, 706, 707, 708, 709}), wrote);

    for (LogoHalf half : {kLogoTop, kLogoBottom}) {
        SCOPED_TRACE(half);
        CGraphLogoTable back;
        // The half must be chosen before receiving, as it selects which parameters are read into
        // the record.
        back.SetActiveHalf(half);
        ASSERT_EQ(RC_OK, ReceiveWhole(back));
        std::vector<uint8_t> got(kLogoLinesBytes);
        ASSERT_TRUE(GetLogoLines(back.GetOne(), got.data()));
        EXPECT_EQ(half == kLogoTop ? top : bottom, got);
        EXPECT_EQ(240, back.GetOne()->Number(half == kLogoTop ? GLG_TOP_COUNT : GLG_BOTTOM_COUNT));
    }
}

// The tax levels go as function 41 with the password typed for the
// register and come back as parameters 151-178; a wrong password is the
// register's refusal and changes nothing there.
TEST_F(ParamRoadsOverSimTest, TaxLevelsGoByFunctionWithThePasswordAndComeBack)
{
    // Sets the password the simulated register expects, so the first attempt with 9999 is refused
    // and the second with 1234 is accepted.
    Contents().password = "1234";
    CTaxTable set;
    CMemberRecord& r = *set.GetOne();
    r.SetNumber(TaxRate(1), 2100);
    r.SetNumber(TaxOption(2, 0), 1);
    r.SetNumber(TaxOption(6, 2), 1);
    r.SetNumber(TAX_PRINT_SIDE, 1);
    r.SetText(TAX_PASSWORD, "9999");
    EXPECT_EQ(12296, device->Transmit(&set)) << "the register's refusal is shown";
    // Looks with count() because operator[] would itself create the entry whose absence is being
    // checked.
    EXPECT_EQ(0u, Contents().params.count(155)) << "nothing changed";

    // Only the password changes between the two attempts; the levels stay in the record, so the
    // success can be put down to the password alone.
    r.SetText(TAX_PASSWORD, "1234");
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    EXPECT_TRUE(Writes().empty()) << "one function, no parameter writes";
    EXPECT_EQ("1234", r.Text(TAX_PASSWORD)) << "the status is stored in no member";

    CTaxTable back;
    // Puts a value in the password member before receiving, to show that the receive leaves it
    // alone.
    back.GetOne()->SetText(TAX_PASSWORD, "typed");
    ASSERT_EQ(RC_OK, ReceiveWhole(back));
    const CMemberRecord& b = *back.GetOne();
    // Compares the level members only. The password and the print side are checked apart, because
    // they are not expected to match what was sent.
    for (uint16_t m = 0; m < TAX_LEVEL_MEMBERS; ++m)
        EXPECT_EQ(r.Number(m), b.Number(m)) << "member " << m;
    EXPECT_EQ("typed", b.Text(TAX_PASSWORD)) << "never read from the register";
    // The sent record had 1 here; the print side goes out with the function but is not among the
    // values read back.
    EXPECT_EQ(0, b.Number(TAX_PRINT_SIDE));
}

// The registration number goes as function 42; the identification numbers
// then read it back as number 2, and receiving the registration number
// changes number 2 only.
TEST_F(ParamRoadsOverSimTest, RegistrationNumberThenIdentificationNumbers)
{
    CIdReregisterTable reg;
    reg.GetOne()->SetText(DIC_NUMBER_2, "CZ0123456789");
    reg.GetOne()->SetText(DIC_PASSWORD, "any");
    ASSERT_EQ(RC_OK, device->Transmit(&reg));
    EXPECT_TRUE(Writes().empty());

    CIdNumbersTable ids;
    ASSERT_EQ(RC_OK, ReceiveWhole(ids));
    // Members count from 0, so IDN_TEXT_1 + 1 is number 2, the place where the registration number
    // shows up.
    EXPECT_EQ("CZ0123456789", ids.GetOne()->Text(IDN_TEXT_1 + 1));

    // Identification numbers 1 and 2 are never sent.
    ids.GetOne()->SetText(IDN_TEXT_1, "changed");
    // If this text were sent, it would overwrite the registration number. The last receive in this
    // test still finds CZ0123456789.
    ids.GetOne()->SetText(IDN_TEXT_1 + 1, "changed");
    // Offset 4 is number 5. Its text and its position are the changes allowed through, giving
    // writes to 205 and 214.
    ids.GetOne()->SetText(IDN_TEXT_1 + 4, "NUMBER 5");
    ids.GetOne()->SetNumber(IDN_POSITION_1 + 4, 2);
    ASSERT_EQ(RC_OK, device->Transmit(&ids));
    EXPECT_FALSE(Wrote(Writes(), 201));
    EXPECT_FALSE(Wrote(Writes(), 202));
    EXPECT_TRUE(Wrote(Writes(), 205));
    EXPECT_TRUE(Wrote(Writes(), 214));

    CIdReregisterTable back;
    // Both members are filled before the receive, which must bring the number and leave these two
    // as they are.
    back.GetOne()->SetText(DIC_PASSWORD, "kept");
    back.GetOne()->SetNumber(DIC_PRINT_SIDE, 1);
    ASSERT_EQ(RC_OK, ReceiveWhole(back));
    EXPECT_EQ("CZ0123456789", back.GetOne()->Text(DIC_NUMBER_2));
    EXPECT_EQ("kept", back.GetOne()->Text(DIC_PASSWORD));
    EXPECT_EQ(1, back.GetOne()->Number(DIC_PRINT_SIDE));
}

// The fiscal core never sends the hardware it only reads (459-462) nor the
// master currency (1-11); the master currency set sends only 1-11. The
// paper type program mode sends comes back in the fiscal core.
TEST_F(ParamRoadsOverSimTest, FiscalCoreAndMasterCurrencySendOnlyTheirOwnParameters)
{
    CFiscCoreTable core;
    CFiscCoreRecord& r = *core.GetOne();
    r.SetNumber(FCP_EXCHANGE_RATE, 254321);
    r.SetNumber(FCP_LIMIT_QUANTITY, 1234567);
    r.SetNumber(FCP_NEGATIVE_SALE, 2);
    r.SetNumber(FCP_RATE_FORMAT, 1);
    // A hardware value that is read only: the 3 stays in this table, and the 2 planted in
    // parameter 459 below is what the later receive must show.
    r.SetNumber(FCP_CHARS_PER_LINE, 3);
    r.SetText(FCP_SEC_CURRENCY_TEXT, "USD");
    r.SetText(FCP_CURRENCY_TEXT, "CZK");
    ASSERT_EQ(RC_OK, device->Transmit(&core));
    // Covers both exclusions in one pass over the log: ids 459-462 and ids 1-11.
    for (uint32_t id : Writes()) {
        EXPECT_FALSE(id >= 459 && id <= 462) << "wrote " << id;
        EXPECT_GT(id, 11u) << "wrote " << id;
    }
    EXPECT_TRUE(Wrote(Writes(), 114));
    EXPECT_TRUE(Wrote(Writes(), 621));

    // The paper type is sent by another set on purpose: the fiscal core receives it from the same
    // register and must show the 3.
    CProgModeTable prog;
    prog.GetOne()->SetNumber(PMP_PAPER_TYPE, 3);
    ASSERT_EQ(RC_OK, device->Transmit(&prog));
    Contents().params[459] = sim::LinkVal{sim::kU8, sim::LE(2, 1)};
    CFiscCoreTable back;
    ASSERT_EQ(RC_OK, ReceiveWhole(back));
    CFiscCoreRecord& b = *back.GetOne();
    EXPECT_EQ(254321, b.Number(FCP_EXCHANGE_RATE));
    EXPECT_EQ(1234567, b.Number(FCP_LIMIT_QUANTITY)) << "ten times on the link, kept the same";
    EXPECT_EQ(2, b.Number(FCP_NEGATIVE_SALE));
    EXPECT_EQ(1, b.Number(FCP_RATE_FORMAT));
    EXPECT_EQ("USD", b.Text(FCP_SEC_CURRENCY_TEXT));
    EXPECT_EQ(3, b.Number(FCP_PAPER_TYPE));
    EXPECT_EQ(2, b.Number(FCP_CHARS_PER_LINE)) << "read from the register";
    // The CZK set above stayed in the first table. The fresh one keeps its own text, since the
    // currency belongs to the master currency set.
    EXPECT_EQ("$", b.Text(FCP_CURRENCY_TEXT)) << "not the fiscal core's parameter";

    // The same table class serves both sets; the type given to the constructor decides which
    // parameters are exchanged.
    CFiscCoreTable master(TT_MASTER_CURRENCY);
    master.GetOne()->SetText(FCP_CURRENCY_TEXT, "CZK");
    master.GetOne()->SetNumber(FCP_TAX_ROUNDING, 2);
    // The log still holds the ids of the two earlier transmits, which would break the 1-11 check
    // below.
    Contents().paramWrites.clear();
    ASSERT_EQ(RC_OK, device->Transmit(&master));
    // Without this check the loop below would pass on an empty log.
    ASSERT_FALSE(Writes().empty());
    for (uint32_t id : Writes())
        EXPECT_TRUE(id >= 1 && id <= 11) << "wrote " << id;
    CFiscCoreTable masterBack(TT_MASTER_CURRENCY);
    ASSERT_EQ(RC_OK, ReceiveWhole(masterBack));
    EXPECT_EQ("CZK", masterBack.GetOne()->Text(FCP_CURRENCY_TEXT));
    EXPECT_EQ(2, masterBack.GetOne()->Number(FCP_TAX_ROUNDING));
}

// A register value the exchange rate format does not take leaves the
// member as it was; the other parameters arrive.
TEST_F(ParamRoadsOverSimTest, FiscalCoreKeepsARateFormatItDoesNotTake)
{
    // 7 is a value the rate format member refuses, while the 2 in parameter 451 is acceptable and
    // must still arrive.
    Contents().params[621] = sim::LinkVal{sim::kU8, sim::LE(7, 1)};
    Contents().params[451] = sim::LinkVal{sim::kU8, sim::LE(2, 1)};
    CFiscCoreTable back;
    // The result code is not asserted; the test is about what the members hold afterwards.
    ReceiveWhole(back);
    // 255 is what the fresh table holds in this member, so the refused 7 was not stored or
    // clipped.
    EXPECT_EQ(255, back.GetOne()->Number(FCP_RATE_FORMAT));
    EXPECT_EQ(2, back.GetOne()->Number(FCP_NON_FISCAL_CHAR));
}

TEST_F(ParamRoadsOverSimTest, TheFreeIdsBetweenTheDeviceBlocksAreNoParameters)
{
    sim::FieldDef def{};
    // The free ids show the block layout. From 849 to 891 the step is 7, leaving blocks of six ids
    // such as 850-855; from 962 to 1040 it is 13, leaving blocks of twelve such as 963-974.
    for (uint32_t id : {849u, 856u, 863u, 870u, 877u, 884u, 891u, 962u, 975u, 988u, 1001u, 1014u, 1027u, 1040u,
                        1099u, 1103u, 1555u})
        EXPECT_FALSE(sim::CataloguedParameter(id, &def)) << id;
}

TEST_F(ParamRoadsOverSimTest, ExternalDevicesRoundTrip)
{
    CExtDevTable set;
    CExtDevRecord& r = *set.GetOne();
    r.SetNumber(ExtDevSerialMember(EXD_SCALES2, EXD_S_TYPE), 2);
    r.SetNumber(ExtDevSerialMember(EXD_ECM, EXD_S_BAUD), 9600);
    r.SetText(ExtDevPrinterMember(6, EXD_P_NAME), "KITCHEN");
    r.SetNumber(ExtDevPrinterMember(6, EXD_P_PORT), 9);
    // The sequence has zero bytes in the middle, so it is handled as raw bytes of fixed length and
    // not as text.
    const uint8_t sequence[kExtDevSequenceBytes] = {0x1B, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x0A};
    const MemberRow* seq = r.Members().Find(ExtDevPrinterMember(6, EXD_P_SEQUENCE));
    ASSERT_TRUE(seq);
    // Writes into the record's image at the offset given by the member's row, which is why the row
    // is looked up and asserted first.
    std::copy(sequence, sequence + kExtDevSequenceBytes, r.Image() + seq->offset);
    r.SetText(EXD_INLINE_NAME, "SLAVE TWO");
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    // The three spans are the outer limits of the device blocks; the free ids inside them are
    // covered by the catalogue test above.
    for (uint32_t id : Writes())
        EXPECT_TRUE((id >= 850 && id <= 890) || (id >= 950 && id <= 1039) || (id >= 1100 && id <= 1102))
            << "wrote " << id;
    // 1039 is the last id of the last block, so the highest printer is reached to its end.
    EXPECT_TRUE(Wrote(Writes(), 1039));

    CExtDevTable back;
    ASSERT_EQ(RC_OK, ReceiveWhole(back));
    // Compares the complete images. The explicit length keeps zero bytes in the comparison, and a
    // difference in any member shows, not only in those set here.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.Image()), kExtDevImageBytes),
              std::string(reinterpret_cast<const char*>(back.GetOne()->Image()), kExtDevImageBytes));
}

TEST_F(ParamRoadsOverSimTest, JournalFlagsNeverWriteTheLineLengthAndComeBack)
{
    CJournalParamTable set;
    CJournalParamRecord& r = *set.GetOne();
    // The 40 must stay local: 1500 is not written, and the receive later shows the 32 planted in
    // the register.
    r.SetNumber(JFL_LINE_LENGTH, 40);
    r.SetNumber(JFL_OCCUPANCY, 9050);
    r.SetNumber(JFL_STORE_BINARY, 1);
    r.SetNumber(JFL_LAST_DETAIL, 1);
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    EXPECT_FALSE(Wrote(Writes(), 1500));
    EXPECT_TRUE(Wrote(Writes(), 1501));
    EXPECT_TRUE(Wrote(Writes(), 1502));
    EXPECT_TRUE(Wrote(Writes(), 1554));

    Contents().params[1500] = sim::LinkVal{sim::kU8, sim::LE(32, 1)};
    CJournalParamTable back;
    ASSERT_EQ(RC_OK, ReceiveWhole(back));
    EXPECT_EQ(32, back.GetOne()->Number(JFL_LINE_LENGTH));
    EXPECT_EQ(9050, back.GetOne()->Number(JFL_OCCUPANCY));
    EXPECT_EQ(1, back.GetOne()->Number(JFL_STORE_BINARY));
    EXPECT_EQ(1, back.GetOne()->Number(JFL_LAST_DETAIL));
    // A flag left untouched stays 0, so the flags set next to it did not spill over.
    EXPECT_EQ(0, back.GetOne()->Number(JFL_STORE_TEXT));
}

// The texts go out as they are (the cashier name and the promo texts'
// parameters never), and come back with the cashier name the register has.
// Czech texts reach the register as its own character codes.
TEST_F(ParamRoadsOverSimTest, FunctionalTextsRoundTripAndTheCashierNameIsOnlyRead)
{
    // The language is a global shared with other tests, so it is saved here and put back after the
    // loop.
    const int language = g_nLanguage;
    for (int lang : {0, 2}) {
        SCOPED_TRACE(lang);
        g_nLanguage = lang;
        CCharsetScope charset(lang);
        // Both passes use the same register, so the ids logged by the first are dropped before the
        // second is judged.
        Contents().paramWrites.clear();
        CFuncTextTable set;
        CFuncTextRecord& r = *set.GetOne();
        r.SetText(FTX_CASHIER_NAME, "NOT SENT");
        // The text differs per pass because the register keeps the first one: sending an equal
        // value again would write nothing. Both variants are exactly 20 characters long.
        const std::string suspended = lang ? "Suspended bills 2022" : "Suspended bills 2020";   // all 20
        r.SetText(FTX_SUSPENDED_BILLS, suspended);
        r.SetText(FTX_TABLES, "TABLES OF THE HOUSE");              // cut at 14
        ASSERT_EQ(RC_OK, device->Transmit(&set));
        EXPECT_FALSE(Wrote(Writes(), 301)) << "the cashier name is only read";
        EXPECT_FALSE(Wrote(Writes(), 1662));
        EXPECT_FALSE(Wrote(Writes(), 1663));
        EXPECT_TRUE(Wrote(Writes(), 1653));
        for (uint32_t id : Writes())
            EXPECT_TRUE((id >= 302 && id <= 327) || (id >= 1650 && id <= 1661) || id == 1664 || id == 1665 ||
                        (id >= 1700 && id <= 1711))
                << "wrote " << id;
        if (lang == 2) {
            // "ŠEK": the register holds its own code for the first letter.
            const std::vector<uint8_t>& cheque = Contents().params[303].data;
            // Guards the access to the first byte on the next line.
            ASSERT_FALSE(cheque.empty());
            EXPECT_EQ(PcToEcrChar(0x8A), cheque[0]);
        }

        const char name[] = "CASHIER FROM ECR";
        // Copies the 16 characters without the terminating zero, then pads with zeros to 20 bytes.
        Contents().params[301] = sim::LinkVal{sim::kText, std::vector<uint8_t>(name, name + 16)};
        Contents().params[301].data.resize(20, 0);
        CFuncTextTable back;
        ASSERT_EQ(RC_OK, ReceiveWhole(back));
        // Starts at 1 to leave out the cashier name, which differs by design: NOT SENT in the sent
        // table, the register's own name in the received one.
        for (uint16_t m = 1; m < kFuncTextCount; ++m)
            EXPECT_EQ(r.Text(m), back.GetOne()->Text(m)) << "member " << m;
        EXPECT_EQ("CASHIER FROM ECR", back.GetOne()->Text(FTX_CASHIER_NAME));
        EXPECT_EQ(suspended, back.GetOne()->Text(FTX_SUSPENDED_BILLS));
        // 14 characters are kept, the trailing space among them. The loop above compares equal, so
        // the sending record already gives the shortened text.
        EXPECT_EQ("TABLES OF THE ", back.GetOne()->Text(FTX_TABLES));
    }
    g_nLanguage = language;
}

} // namespace
