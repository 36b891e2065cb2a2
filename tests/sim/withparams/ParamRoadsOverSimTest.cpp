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
#include "params/LogFlags/LogFlagsSet.h"
#include "params/MemRanges/MemRangesSet.h"
#include "params/ProgMode/ProgModeSet.h"
#include "params/ServiceMode/ServiceModeSet.h"
#include "records/CharTable.h"
#include "records/Language.h"
#include "records/ResultCodes.h"
#include "sim/Parameters.h"
#include "tests/comm/OnePort.h"

using namespace simtest;

namespace {

const int kSets[] = {TT_SERVICE_MODE, TT_PROG_MODE, TT_LOG_FLAGS, TT_MEM_RANGES, TT_FUNC_TEXT,
                     TT_FISC_CORE, TT_MASTER_CURRENCY, TT_EXT_DEV, TT_JOURNAL_PARAM};

class ParamRoadsOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(4);
        ASSERT_TRUE(RegisterServiceModeSet(nullptr));
        ASSERT_TRUE(RegisterProgModeSet(nullptr));
        ASSERT_TRUE(RegisterLogFlagsSet(nullptr));
        ASSERT_TRUE(RegisterMemRangesSet(nullptr));
        ASSERT_TRUE(RegisterFiscCoreSets(nullptr));
        ASSERT_TRUE(RegisterExtDevSet(nullptr));
        ASSERT_TRUE(RegisterJournalFlagsSet(nullptr));
        ASSERT_TRUE(RegisterFuncTextSet(nullptr));
        stack = std::make_unique<HostStack>(sim::SimOptions());
        link = std::make_unique<EngineLink>(stack->host);
        SetEcrLink(link.get());
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(4);
    }
    void TearDown() override
    {
        device.reset();
        SetEcrLink(nullptr);
        GetSerialPortList().Clear();
    }
    sim::Contents& Contents() { return stack->contents; }
    const std::vector<uint32_t>& Writes() { return stack->contents.paramWrites; }

    std::unique_ptr<HostStack> stack;
    std::unique_ptr<EngineLink> link;
    std::unique_ptr<CEcrRK4> device;
};

bool Wrote(const std::vector<uint32_t>& writes, uint32_t id)
{
    return std::find(writes.begin(), writes.end(), id) != writes.end();
}

TEST_F(ParamRoadsOverSimTest, TheRegisterKnowsEveryParameterAsTheRowsGiveIt)
{
    for (int type : kSets) {
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        ASSERT_TRUE(FindTableEcrRows(type, kEcrKindParameters, false, &rows, &count));
        for (int i = 0; i < count; ++i) {
            const EcrAttrRow row = rows[i];
            sim::FieldDef def{};
            ASSERT_TRUE(sim::CataloguedParameter(row.fieldId, &def)) << "parameter " << row.fieldId;
            EXPECT_EQ(+row.type, +def.type) << "parameter " << row.fieldId;
            EXPECT_EQ(+row.length, +def.length) << "parameter " << row.fieldId;
        }
    }
}

TEST_F(ParamRoadsOverSimTest, ServiceModeNeverSendsTheApplicationModeAndComesBack)
{
    CServiceModeTable set;
    CServiceModeRecord& r = *set.GetOne();
    r.SetNumber(SMP_APP_MODE, 3);
    r.SetNumber(SMP_OPEN_DRAWER, 4);
    r.SetNumber(SMP_FAST_BILL, 555);
    r.SetNumber(SMP_Z_REG, 2);   // files only
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    EXPECT_FALSE(Wrote(Writes(), 1450)) << "the application mode is only read";
    EXPECT_TRUE(Wrote(Writes(), 1455));
    EXPECT_TRUE(Wrote(Writes(), 1471));
    for (uint32_t id : Writes())
        EXPECT_TRUE(id >= 1451 && id <= 1475) << "wrote " << id;

    Contents().params[1450] = sim::LinkVal{sim::kU8, sim::LE(2, 1)};
    CServiceModeTable back;
    ASSERT_EQ(RC_OK, device->Receive(&back, true, 0, 0, false));
    EXPECT_EQ(2, back.GetOne()->Number(SMP_APP_MODE));
    EXPECT_EQ(4, back.GetOne()->Number(SMP_OPEN_DRAWER));
    EXPECT_EQ(555, back.GetOne()->Number(SMP_FAST_BILL));
    EXPECT_EQ(0, back.GetOne()->Number(SMP_Z_REG)) << "never read from the register";
}

TEST_F(ParamRoadsOverSimTest, MemoryRangesAreReceivedOnly)
{
    CMemRangesTable set;
    set.GetOne()->SetNumber(MemRangeMember(0), 1234);
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    EXPECT_TRUE(Writes().empty());

    Contents().params[1288] = sim::LinkVal{sim::kU8, sim::LE(19, 1)};
    Contents().params[1289] = sim::LinkVal{sim::kU16, sim::LE(77, 2)};
    CMemRangesTable back;
    ASSERT_EQ(RC_OK, device->Receive(&back, true, 0, 0, false));
    EXPECT_EQ(19, back.GetOne()->Number(MemRangeIdMember(19)));
    EXPECT_EQ(77, back.GetOne()->Number(MemRangeMember(19)));
    EXPECT_EQ(1000, back.GetOne()->Number(MemRangeMember(0)));
}

TEST_F(ParamRoadsOverSimTest, ProgramModeTextsDateAndTimeRoundTrip)
{
    CProgModeTable set;
    CProgModeRecord& r = *set.GetOne();
    ASSERT_EQ(RC_OK, r.SetDate("311299"));
    ASSERT_EQ(RC_OK, r.SetTime("235958"));
    r.SetText(PMP_NAME, "SHOP ONE");
    r.SetText(PMP_PROMO2, std::string(100, 'P'));
    r.SetNumber(PMP_PAPER_TYPE, 3);
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    EXPECT_TRUE(Wrote(Writes(), 1409));
    EXPECT_TRUE(Wrote(Writes(), 458));

    CProgModeTable back;
    ASSERT_EQ(RC_OK, device->Receive(&back, true, 0, 0, false));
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
    EXPECT_EQ((std::vector<uint32_t>{1600, 1603}), Writes());
    CLogFlagsTable back;
    ASSERT_EQ(RC_OK, device->Receive(&back, true, 0, 0, false));
    EXPECT_EQ(2, back.GetOne()->Number(LFL_WHERE));
    EXPECT_EQ(1, back.GetOne()->Number(3));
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
    r.SetNumber(FCP_CHARS_PER_LINE, 3);
    r.SetText(FCP_SEC_CURRENCY_TEXT, "USD");
    r.SetText(FCP_CURRENCY_TEXT, "CZK");
    ASSERT_EQ(RC_OK, device->Transmit(&core));
    for (uint32_t id : Writes()) {
        EXPECT_FALSE(id >= 459 && id <= 462) << "wrote " << id;
        EXPECT_GT(id, 11u) << "wrote " << id;
    }
    EXPECT_TRUE(Wrote(Writes(), 114));
    EXPECT_TRUE(Wrote(Writes(), 621));

    CProgModeTable prog;
    prog.GetOne()->SetNumber(PMP_PAPER_TYPE, 3);
    ASSERT_EQ(RC_OK, device->Transmit(&prog));
    Contents().params[459] = sim::LinkVal{sim::kU8, sim::LE(2, 1)};
    CFiscCoreTable back;
    ASSERT_EQ(RC_OK, device->Receive(&back, true, 0, 0, false));
    CFiscCoreRecord& b = *back.GetOne();
    EXPECT_EQ(254321, b.Number(FCP_EXCHANGE_RATE));
    EXPECT_EQ(1234567, b.Number(FCP_LIMIT_QUANTITY)) << "ten times on the link, kept the same";
    EXPECT_EQ(2, b.Number(FCP_NEGATIVE_SALE));
    EXPECT_EQ(1, b.Number(FCP_RATE_FORMAT));
    EXPECT_EQ("USD", b.Text(FCP_SEC_CURRENCY_TEXT));
    EXPECT_EQ(3, b.Number(FCP_PAPER_TYPE));
    EXPECT_EQ(2, b.Number(FCP_CHARS_PER_LINE)) << "read from the register";
    EXPECT_EQ("$", b.Text(FCP_CURRENCY_TEXT)) << "not the fiscal core's parameter";

    CFiscCoreTable master(TT_MASTER_CURRENCY);
    master.GetOne()->SetText(FCP_CURRENCY_TEXT, "CZK");
    master.GetOne()->SetNumber(FCP_TAX_ROUNDING, 2);
    Contents().paramWrites.clear();
    ASSERT_EQ(RC_OK, device->Transmit(&master));
    ASSERT_FALSE(Writes().empty());
    for (uint32_t id : Writes())
        EXPECT_TRUE(id >= 1 && id <= 11) << "wrote " << id;
    CFiscCoreTable masterBack(TT_MASTER_CURRENCY);
    ASSERT_EQ(RC_OK, device->Receive(&masterBack, true, 0, 0, false));
    EXPECT_EQ("CZK", masterBack.GetOne()->Text(FCP_CURRENCY_TEXT));
    EXPECT_EQ(2, masterBack.GetOne()->Number(FCP_TAX_ROUNDING));
}

// A register value the exchange rate format does not take leaves the
// member as it was; the other parameters arrive.
TEST_F(ParamRoadsOverSimTest, FiscalCoreKeepsARateFormatItDoesNotTake)
{
    Contents().params[621] = sim::LinkVal{sim::kU8, sim::LE(7, 1)};
    Contents().params[451] = sim::LinkVal{sim::kU8, sim::LE(2, 1)};
    CFiscCoreTable back;
    device->Receive(&back, true, 0, 0, false);
    EXPECT_EQ(255, back.GetOne()->Number(FCP_RATE_FORMAT));
    EXPECT_EQ(2, back.GetOne()->Number(FCP_NON_FISCAL_CHAR));
}

TEST_F(ParamRoadsOverSimTest, TheFreeIdsBetweenTheDeviceBlocksAreNoParameters)
{
    sim::FieldDef def{};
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
    const uint8_t sequence[kExtDevSequenceBytes] = {0x1B, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x0A};
    const MemberRow* seq = r.Members().Find(ExtDevPrinterMember(6, EXD_P_SEQUENCE));
    ASSERT_TRUE(seq);
    std::copy(sequence, sequence + kExtDevSequenceBytes, r.Image() + seq->offset);
    r.SetText(EXD_INLINE_NAME, "SLAVE TWO");
    ASSERT_EQ(RC_OK, device->Transmit(&set));
    for (uint32_t id : Writes())
        EXPECT_TRUE((id >= 850 && id <= 890) || (id >= 950 && id <= 1039) || (id >= 1100 && id <= 1102))
            << "wrote " << id;
    EXPECT_TRUE(Wrote(Writes(), 1039));

    CExtDevTable back;
    ASSERT_EQ(RC_OK, device->Receive(&back, true, 0, 0, false));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.Image()), kExtDevImageBytes),
              std::string(reinterpret_cast<const char*>(back.GetOne()->Image()), kExtDevImageBytes));
}

TEST_F(ParamRoadsOverSimTest, JournalFlagsNeverWriteTheLineLengthAndComeBack)
{
    CJournalParamTable set;
    CJournalParamRecord& r = *set.GetOne();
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
    ASSERT_EQ(RC_OK, device->Receive(&back, true, 0, 0, false));
    EXPECT_EQ(32, back.GetOne()->Number(JFL_LINE_LENGTH));
    EXPECT_EQ(9050, back.GetOne()->Number(JFL_OCCUPANCY));
    EXPECT_EQ(1, back.GetOne()->Number(JFL_STORE_BINARY));
    EXPECT_EQ(1, back.GetOne()->Number(JFL_LAST_DETAIL));
    EXPECT_EQ(0, back.GetOne()->Number(JFL_STORE_TEXT));
}

// The texts go out as they are (the cashier name and the promo texts'
// parameters never), and come back with the cashier name the register has.
// Czech texts reach the register as its own character codes.
TEST_F(ParamRoadsOverSimTest, FunctionalTextsRoundTripAndTheCashierNameIsOnlyRead)
{
    const int language = g_nLanguage;
    for (int lang : {0, 2}) {
        SCOPED_TRACE(lang);
        g_nLanguage = lang;
        CCharsetScope charset(lang);
        Contents().paramWrites.clear();
        CFuncTextTable set;
        CFuncTextRecord& r = *set.GetOne();
        r.SetText(FTX_CASHIER_NAME, "NOT SENT");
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
            ASSERT_FALSE(cheque.empty());
            EXPECT_EQ(PcToEcrChar(0x8A), cheque[0]);
        }

        const char name[] = "CASHIER FROM ECR";
        Contents().params[301] = sim::LinkVal{sim::kText, std::vector<uint8_t>(name, name + 16)};
        Contents().params[301].data.resize(20, 0);
        CFuncTextTable back;
        ASSERT_EQ(RC_OK, device->Receive(&back, true, 0, 0, false));
        for (uint16_t m = 1; m < kFuncTextCount; ++m)
            EXPECT_EQ(r.Text(m), back.GetOne()->Text(m)) << "member " << m;
        EXPECT_EQ("CASHIER FROM ECR", back.GetOne()->Text(FTX_CASHIER_NAME));
        EXPECT_EQ(suspended, back.GetOne()->Text(FTX_SUSPENDED_BILLS));
        EXPECT_EQ("TABLES OF THE ", back.GetOne()->Text(FTX_TABLES));
    }
    g_nLanguage = language;
}

} // namespace
