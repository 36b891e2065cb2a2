// The parameter road, the function road and the journal download of the
// program's register device over the link library's engine against the
// simulator: what a parameter set leaves in the register and brings back,
// the journal read block by block, and the register refusing a function.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HostStack.h"
#include "withcomm/EngineLink.h"
#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "comm/SerialPort.h"
#include "records/ResultCodes.h"
#include "tests/comm/StandInTables.h"
#include "tests/comm/OnePort.h"

using namespace simtest;
using namespace standin;

namespace {

// The rows, the import callback and the parameter tables below all use this one type; a table of
// another type would get no rows from ModuleRows.
constexpr int kParamType = TT_SERVICE_MODE;

// The parameter set's rows as the translation module gives them: every
// member but the long raw one, which would go out on every transmit; their
// parameters moved to ids the simulated register has no parameter of its
// own at (it takes its own only with their type and length).
constexpr uint32_t kAway = 8000;
EcrAttrRow Moved(EcrAttrRow r)
{
    r.fieldId = static_cast<uint16_t>(r.fieldId + kAway);
    return r;
}
// Not const, because ModuleRows hands out a plain pointer to it. Its four entries must match the
// count given there.
EcrAttrRow g_moduleRows[4] = {Moved(kParamRows[0]), Moved(kParamRows[1]), Moved(kParamRows[2]),
                              Moved(kParamRows[3])};

// The import callback the device asks for a table's rows. For another type it returns false and
// leaves the outputs untouched. For the parameter type it lends the static array, which the caller
// must not free; the unnamed arguments are neither read nor set.
bool ModuleRows(int type, int, uint16_t* count, EcrAttrRow** rows, int* kind, int*)
{
    if (type != kParamType)
        return false;
    *count = 4;
    *rows = g_moduleRows;
    *kind = kEcrKindParameters;
    return true;
}

class FunctionRoadsOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(4);
        RegisterStandInRows(kParamType);
        SetEcrAttrImport(&ModuleRows);
    }
    // The device is destroyed while the link and the import callback's owner, this fixture, still
    // exist. Both global hooks are then cleared so that the next test does not inherit them.
    void TearDown() override
    {
        device.reset();
        SetEcrAttrImport(nullptr);
        SetEcrLink(nullptr);
        GetSerialPortList().Clear();
    }
    // Builds a new register, link and device, and may be called again within a test. The second
    // call starts with fresh contents and counters, so a journal or parameter has to be filled in
    // after Make, not before.
    void Make(sim::SimOptions o = sim::SimOptions())
    {
        stack = std::make_unique<HostStack>(o);
        link = std::make_unique<EngineLink>(stack->host);
        SetEcrLink(link.get());
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(4);
    }
    // Looks the command up with find, as the counters are const here; a command that was never
    // sent has no entry and counts as 0. Counts add up over all calls since the last Make.
    unsigned long Requests(uint32_t command) const
    {
        const auto& c = stack->engine.counters().commands;
        auto it = c.find(command);
        return it == c.end() ? 0 : it->second;
    }
    // The reference belongs to the current stack and ends with the next Make.
    sim::Contents& Contents() { return stack->contents; }

    std::unique_ptr<HostStack> stack;
    std::unique_ptr<EngineLink> link;
    std::unique_ptr<CEcrRK4> device;
};

TEST_F(FunctionRoadsOverSimTest, ParameterSetSentTwiceGoesOutOnce)
{
    Make();
    CStandInTable set(kParamType, kParamTable);
    set.At(0)->SetNumber(P_BYTE, 9);
    set.At(0)->SetNumber(P_WORD, 1234);
    set.At(0)->SetText(P_TEXT, "SERVICE");
    EXPECT_EQ(RC_OK, device->Transmit(&set));
    // A transmit reads a parameter before writing it. The register starts without these four, so
    // four reads are followed by four writes.
    EXPECT_EQ(4ul, Requests(sim::kGetParameter));
    EXPECT_EQ(4ul, Requests(sim::kSetParameter));
    // The count is checked before the subscripts below, because operator[] on a map would create a
    // missing entry. The value 1234 is 0x04D2, held as the two bytes D2 04.
    ASSERT_EQ(1u, Contents().params.count(kAway + 101));
    EXPECT_EQ(sim::LE(1234, 2), Contents().params[kAway + 101].data);
    EXPECT_EQ(sim::kU16, Contents().params[kAway + 101].type);

    EXPECT_EQ(RC_OK, device->Transmit(&set));
    // The counters run on from the first transmit: four more reads make 8, while the writes stay
    // at 4.
    EXPECT_EQ(8ul, Requests(sim::kGetParameter));
    EXPECT_EQ(4ul, Requests(sim::kSetParameter)) << "the register holds every value already";
    EXPECT_EQ(0u, Contents().params.count(kAway + 104)) << "a member without an element is not sent";
    EXPECT_NE(std::string::npos, stack->engine.CountersText().find("command 2000 8\ncommand 2001 4\n"));

    // What was sent comes back.
    CStandInTable back(kParamType, kParamTable);
    // Received into a new table, so the values checked below can have come from nowhere but the
    // register.
    EXPECT_EQ(RC_OK, device->Receive(&back, true, 0, 0, false));
    EXPECT_EQ(9, back.At(0)->Number(P_BYTE));
    EXPECT_EQ(1234, back.At(0)->Number(P_WORD));
    EXPECT_EQ("SERVICE", back.At(0)->Text(P_TEXT));
}

TEST_F(FunctionRoadsOverSimTest, UnsetParameterReceivedStoresNothing)
{
    Make();
    // One of the four parameters gets a value in the register; the other three are absent there.
    // The table starts with its own number and text for two of the absent ones, to show that they
    // survive.
    Contents().params[kAway + 100] = sim::LinkVal{sim::kU8, sim::LE(77, 1)};
    CStandInTable set(kParamType, kParamTable);
    set.At(0)->SetNumber(P_WORD, 4321);
    set.At(0)->SetText(P_TEXT, "KEEP");
    EXPECT_EQ(RC_OK, device->Receive(&set, true, 0, 0, false));
    EXPECT_EQ(77, set.At(0)->Number(P_BYTE));
    EXPECT_EQ(4321, set.At(0)->Number(P_WORD));
    EXPECT_EQ("KEEP", set.At(0)->Text(P_TEXT));
    // All four were asked for. An absent parameter is no error: the receive still returns RC_OK
    // and leaves that member alone.
    EXPECT_EQ(4ul, Requests(sim::kGetParameter));
}

TEST_F(FunctionRoadsOverSimTest, AllInactiveSetOpensAndClosesOnly)
{
    Make();
    CStandInTable set(kParamType, kParamTable);
    for (int i = 0; i < set.GetFieldCount(); ++i)
        set.GetFieldDesc(i)->SetActive(0);
    EXPECT_EQ(RC_OK, device->Transmit(&set));
    EXPECT_EQ(1ul, Requests(sim::kConnect));
    EXPECT_EQ(1ul, Requests(sim::kDisconnect));
    // The counts are unsigned, so a sum of 0 means that neither command was sent.
    EXPECT_EQ(0ul, Requests(sim::kGetParameter) + Requests(sim::kSetParameter));
    EXPECT_TRUE(Contents().params.empty());
}

// A text journal of n lines "LINE 0001" ... at the register.
void FillJournal(sim::Contents& c, int lines, uint8_t width)
{
    // Replaces whatever the journal held. The width is the room a line takes in a block; the text
    // itself is nine characters for numbers up to 9999, so it fits the buffer of 16 with its end
    // mark.
    c.journal[1].width = width;
    c.journal[1].lines.clear();
    for (int i = 1; i <= lines; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "LINE %04d", i);
        c.journal[1].lines.push_back(text);
    }
}

TEST_F(FunctionRoadsOverSimTest, JournalInThreeBlocks)
{
    Make();
    // The 80 lines split into blocks of 35, 35 and 10, hence three blocks and a directory with
    // three entries.
    FillJournal(Contents(), 80, 40);   // 35 lines a block
    CStandInJournal journal(TT_JOURNAL_TEXT);
    EXPECT_EQ(RC_OK, device->Receive(&journal, true, 0, 0, false));
    ASSERT_EQ(4, journal.GetRecordCount()) << "directory, request, two further blocks";
    EXPECT_EQ(TT_JOURNAL_TEXT_READ, journal.GetType());
    EXPECT_EQ(3, journal.At(0)->Number(JOURNAL_ENTRY_COUNT));
    // Kept in a local so that begin and end below come from the same vector.
    const std::vector<uint8_t> directory = journal.Data(0);
    EXPECT_EQ((std::vector<uint8_t>{3, 0, 1, 0, 40}), std::vector<uint8_t>(directory.begin(), directory.begin() + 5))
        << "the line width first";
    // The counter of a block is the number of the last line it brings, not its own line count. The
    // count is the difference from the block before: 35, then 70 - 35 = 35, then 80 - 70 = 10.
    const int counters[] = {35, 70, 80};
    std::string text;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(counters[i - 1], journal.At(i)->Number(5));
        EXPECT_EQ(0, journal.At(i)->Number(JOURNAL_STATUS));
        // The first two blocks announce another one; the last does not, which ends the download.
        EXPECT_EQ(i < 3 ? 1 : 0, journal.At(i)->Number(JOURNAL_MORE_BLOCKS));
        const int lines = counters[i - 1] - (i > 1 ? counters[i - 2] : 0);
        const std::vector<uint8_t> data = journal.Data(i);
        // Takes just the lines that belong to the block, 10 * 40 = 400 bytes for the last one, and
        // drops the rest of its data.
        text.append(data.begin(), data.begin() + lines * 40);
    }
    ASSERT_EQ(80u * 40u, text.size());
    EXPECT_EQ("LINE 0001", std::string(text.c_str()));
    EXPECT_EQ("LINE 0080", std::string(text.c_str() + 79 * 40));
    EXPECT_EQ(4ul, Requests(sim::kOpenFunction)) << "functions 20, 22, 20 again and 21";
    EXPECT_EQ(0u, stack->engine.reg(2)->openFunctions());
}

TEST_F(FunctionRoadsOverSimTest, InfoQueryOfOneValue)
{
    sim::SimOptions o;
    o.reg.forcedResults[22] = 0;   // the result alone
    Make(o);
    FillJournal(Contents(), 3, 40);
    CStandInJournal journal(TT_JOURNAL_TEXT);
    EXPECT_EQ(RC_OK, device->Receive(&journal, true, 0, 0, false));
    // The directory record and one block. Three lines fit in a single block, so the download works
    // although the directory reports no entries.
    ASSERT_EQ(2, journal.GetRecordCount());
    EXPECT_EQ(0, journal.At(0)->Number(JOURNAL_ENTRY_COUNT));
    EXPECT_EQ(std::vector<uint8_t>(1500, 0), journal.Data(0)) << "a directory with no data";
    EXPECT_EQ(3, journal.At(1)->Number(5));
    EXPECT_EQ(TT_JOURNAL_TEXT, journal.GetType()) << "one block: no follow-up list";
}

TEST_F(FunctionRoadsOverSimTest, BlockWithNonzeroStatusEndsTheDownload)
{
    sim::SimOptions o;
    // Function 21 fetches the further blocks. The first block comes through function 20, so it
    // arrives before the refusal.
    o.reg.forcedResults[21] = sim::kStNotExecuted;
    Make(o);
    FillJournal(Contents(), 80, 40);
    CStandInJournal journal(TT_JOURNAL_TEXT);
    // The register's own status is passed through as the result of the receive.
    EXPECT_EQ(static_cast<int>(sim::kStNotExecuted), device->Receive(&journal, true, 0, 0, false));
    // The directory, the good block and the refused one: what arrived before the failure stays in
    // the journal.
    ASSERT_EQ(3, journal.GetRecordCount());
    EXPECT_EQ(35, journal.At(1)->Number(5));
    EXPECT_EQ(0, journal.At(2)->Number(5)) << "the refused block keeps its defaults";
    // The device still logs out after the refusal, so the register is not left connected.
    EXPECT_EQ(1ul, Requests(sim::kDisconnect));
    EXPECT_FALSE(stack->engine.reg(2)->connected());
}

TEST_F(FunctionRoadsOverSimTest, ForcedFunctionResultIsReturnedAndNotStored)
{
    sim::SimOptions o;
    o.reg.forcedResults[23] = sim::kStNotExecuted;
    Make(o);
    FillJournal(Contents(), 5, 40);
    CStandInTable clear(TT_JOURNAL_INFO_TEXT, kRequestTable);
    clear.At(0)->SetNumber(R_KIND, 1);
    // The 5 is a marker. If the refused result were stored in the request, it would be overwritten
    // and the check below would see it.
    clear.At(0)->SetNumber(R_RESULT, 5);
    EXPECT_EQ(static_cast<int>(sim::kStNotExecuted), device->Transmit(&clear));
    EXPECT_EQ(5, clear.At(0)->Number(R_RESULT));
    EXPECT_EQ(5u, Contents().journal[1].lines.size()) << "the register did not clear";
    // The request did reach the register; it was refused there, not held back by the device.
    EXPECT_EQ(1ul, Requests(sim::kExecuteFunction));

    // Without the switch the same request clears the journal.
    Make();
    // The second Make brought a new register, so the journal needs its five lines again.
    FillJournal(Contents(), 5, 40);
    EXPECT_EQ(RC_OK, device->Transmit(&clear));
    // Now the result replaces the marker 5 with 0, and the number of cleared lines comes back
    // beside it.
    EXPECT_EQ(0, clear.At(0)->Number(R_RESULT));
    EXPECT_EQ(5, clear.At(0)->Number(R_CLEARED));
    EXPECT_TRUE(Contents().journal[1].lines.empty());
}

} // namespace
