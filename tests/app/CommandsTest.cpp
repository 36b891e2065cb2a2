// The main window's commands without windows: the command tables, the open
// gate and the file, record and register roads on a small test table module.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/AccessCode.h"
#include "app/Commands.h"
#include "app/Project.h"
#include "framework/TextUtil.h"
#include "records/DataFile.h"
#include "resources/CasmiraRes.h"
#include "resources/Project.h"
#include "tests/app/CommandTestTable.h"
#include "tests/records/TestFiles.h"

namespace fs = std::filesystem;

using commandtest::CCommandTable;
using commandtest::kModuleTypes;
using commandtest::MakeCommandTable;

namespace {

// Plays the main window for the commands. A test scripts the answers first, runs a command and
// then reads what was recorded, so the commands run without a dialog. Questions, errors, dialogs
// and refreshes are kept in separate members, which lets a test check that something did not
// happen.
class FakeFrameUi : public IFrameCommandUi {
public:
    Answer Ask(unsigned id, const std::string& path) override
    {
        asks.push_back({id, path});
        // With no scripted answer left the question is answered Yes, so a question a test did not
        // expect goes through instead of stopping the command. A test that needs No or Cancel has
        // to queue it.
        if (answers.empty())
            return Answer::Yes;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowError(ResultCode code) override
    {
        // A cancelled command is not an error for the user, so its code is dropped here. RC_OK is
        // kept: the execute commands report success through this same call, and
        // ExecuteShowsTheOutcomeAndLeavesNoTable relies on seeing it.
        if (code != RC_CANCELLED)
            errors.push_back(code);
    }
    std::string AskOpenPath(const std::string& filter) override
    {
        filters.push_back(filter);
        // An empty path stands for a cancelled dialog, here and in AskSavePath. Both paths start
        // out empty, so a test that sets none gets the cancelled case.
        return openPath;
    }
    std::string AskSavePath(const std::string& ext, const std::string& name) override
    {
        // Extension and proposed name are joined by "|" so that one string shows both: "plu|"
        // means the extension "plu" and no proposed name.
        saveAsks.push_back(ext + "|" + name);
        return savePath;
    }
    bool ChooseNewType(bool serviceMode, int* type) override
    {
        newDialogModes.push_back(serviceMode);
        *type = newType;
        // The type is written even when the dialog counts as cancelled, so the caller has to go by
        // the returned value and not by the type.
        return newOk;
    }
    bool AskServiceCode() override
    {
        // Counted before the answer is given, so a refused code counts as well as an accepted one.
        ++codeAsks;
        return codeOk;
    }
    void Refresh() override { ++refreshes; }
    // Begin and End move one counter up and down. TearDown expects it back at 0, so a command that
    // leaves by an early return without its End fails the test.
    void BeginModalOp() override { ++modalDepth; }
    void EndModalOp() override { --modalDepth; }
    void BuildMemberList(int type) override { memberLists.push_back(type); }
    void EditSettings() override { ++settings; }
    void EditAttributes(int mask, CFieldAttrList*) override { masks.push_back(mask); }
    void EndProgram() override { ++ended; }
    bool IsProjectOpen() override { return projectOpen; }
    void AddToProject(const std::string& path) override { projectFiles.push_back(path); }
    void OpenProject(const std::string& path) override { projectsOpened.push_back(path); }
    int CloseProject() override
    {
        ++projectCloses;
        // A non-zero answer lets the exit go on. ProjectFrameUi replaces this with the result of
        // the real CloseProject, which can be 0.
        return 1;
    }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }

    // Taken from the front, one for each question. Assigning a new list also throws away answers
    // an earlier step left unused.
    std::deque<Answer> answers;
    std::vector<std::pair<unsigned, std::string>> asks;
    std::vector<ResultCode> errors;
    std::vector<std::string> filters;
    std::string openPath;
    std::vector<std::string> saveAsks;
    std::string savePath;
    std::vector<bool> newDialogModes;
    int newType = 0;
    bool newOk = true;
    int codeAsks = 0;
    bool codeOk = false;
    int refreshes = 0;
    int modalDepth = 0;
    std::vector<int> memberLists;
    int settings = 0;
    std::vector<int> masks;
    int ended = 0;
    bool projectOpen = false;
    std::vector<std::string> projectFiles;
    std::vector<std::string> projectsOpened;
    int projectCloses = 0;
    std::vector<std::string> notices;
};

// Gives each test the table types of kModuleTypes served by CCommandTable, an empty folder of its
// own and a command object working on the fake window. The open table is not a member: it is the
// program's current table, reached through GetCurrentTable, so it has to be closed before the next
// test starts.
class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The creators have to be in place before a table is made. If one registration fails, the
        // assertion ends SetUp and the test body does not run.
        for (int type : kModuleTypes)
            ASSERT_TRUE(RegisterTableClass(type, MakeCommandTable));
        // The folder carries the test's name without its suite. Tests derived from this fixture
        // use the same prefix, so a name used twice would mean a shared folder.
        m_dir = fs::temp_directory_path() /
                ("casmira-commands-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since file sizes and the existence
        // of files are checked later.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // The table goes first, while its creator is still registered and its folder still exists.
        // Left open, it would make the next test's first command ask about saving it.
        if (IsTableOpen())
            CloseCurrentTable();
        for (int type : kModuleTypes)
            RegisterTableClass(type, nullptr);
        fs::remove_all(m_dir);
        // Checked after the test body, so the balance of the modal calls on m_ui is verified for
        // each test of the fixture without a line of its own.
        EXPECT_EQ(m_ui.modalDepth, 0);
    }
    // Null when no table is open, and also when the open one is not a CCommandTable. Tests that
    // are not sure of a table assert on this before they use it.
    CCommandTable* Current() { return IsTableOpen() ? dynamic_cast<CCommandTable*>(GetCurrentTable()) : nullptr; }
    // A data file of the type with two records, named as given.
    std::string WriteFile(int type, const std::string& name)
    {
        // The file is written from a local table, not from the current one, so a table the test
        // has open is not touched. The type goes into the file's content; the name is free and may
        // carry the extension of another type.
        CCommandTable t(type);
        t.Add(1, "one", 100);
        t.Add(2, "two", 200);
        std::string path = (m_dir / name).string();
        EXPECT_EQ(t.SaveFileAs(path, 0), RC_OK);
        return path;
    }
    void OpenTable(int type)
    {
        // CreateTable answers 0 on success. A failed assertion leaves only this helper, not the
        // calling test, which would then go on without a table.
        ASSERT_EQ(CreateTable(static_cast<uint32_t>(type)), 0);
    }
    // On both roads (File > Open, the project's) the file is refused with
    // the code before the open table is asked about: that table stays open.
    void ExpectRefusedBeforeTheOpenTable(const std::string& path, ResultCode code)
    {
        // Road 0 goes through the open dialog, whose answer is m_ui.openPath; road 1 gets the path
        // directly, as when a file is chosen in a project. Both must refuse with the same code.
        for (int road = 0; road < 2; ++road) {
            SCOPED_TRACE("road " + std::to_string(road));
            if (!IsTableOpen())
                OpenTable(TT_PLU);
            // The address is kept to show at the end that the very same table is still open, not a
            // new one of the same type made after the first was closed.
            CEditedTable* open = GetCurrentTable();
            m_ui.asks.clear();
            m_ui.errors.clear();
            m_ui.openPath = path;
            if (road == 0)
                m_cmd.OpenWithFilter(kDataFileFilter);
            else
                m_cmd.OpenDataFile(path, false);
            EXPECT_EQ(m_ui.errors, std::vector<ResultCode>{code});
            // No question is what proves the order: had the file been checked after asking, the
            // save question would have been recorded here.
            EXPECT_TRUE(m_ui.asks.empty());
            ASSERT_TRUE(IsTableOpen());
            EXPECT_EQ(GetCurrentTable(), open);
        }
    }

    // The record side's own dialogs, separate from m_ui, which is the main window's.
    // OnlyYesRemovesRecords scripts its range dialog and counts how often it was asked.
    testtable::CFakeUi m_recordUi;
    FakeFrameUi m_ui;
    // Shared in both directions with m_cmd, which is built on it: tests change it between two
    // commands and the next command sees the new value, while the service mode command itself
    // writes 1 into it.
    int m_serviceMode = 0;
    CFrameCommands m_cmd{m_ui, m_serviceMode};
    fs::path m_dir;
};

}  // namespace

// ---- command tables ----

TEST(CommandTables, RegisterMenuItemsNameTheirTypes)
{
    // Each menu id has to lead to its table type and flag. ID_REPORT_PLU and ID_REPORT_PLU_NONZERO
    // share type 100 and differ only in the flag, which later arrives as the second argument of
    // the table's Receive.
    const struct {
        unsigned id;
        int type;
        int flag;
    } receive[] = {
        {ID_RECV_PLU, 0, 0},           {ID_RECV_SURCHARGE, 2, 0},      {ID_RECV_HAPPY_HOUR, 15, 0},
        {ID_RECV_TEXT_LOGO, 152, 0},   {ID_RECV_GRAPHIC_LOGO, 153, 0}, {ID_RECV_SYSTEM_FLAGS, 150, 0},
        {ID_RECV_TAX_LEVELS, 151, 0},  {ID_RECV_FISCAL_CORE, 156, 0},  {ID_RECV_SERVICE_PARAMS, 160, 0},
        {ID_RECV_EXT_DEVICES, 154, 0}, {ID_RECV_MEMORY_RANGES, 159, 0}, {ID_RECV_MASTER_CURRENCY, 220, 0},
        {ID_RECV_REGISTRATION, 221, 0}, {ID_RECV_EJ_FLAGS, 155, 0},    {ID_RECV_LOG_FLAGS, 161, 0},
        {ID_REPORT_PLU, 100, 0},       {ID_REPORT_PLU_NONZERO, 100, 1}, {ID_REPORT_TIMES, 109, 0},
        {ID_REPORT_FINANCIAL, 212, 0}, {ID_JOURNAL_READ_BINARY, 213, 0}, {ID_JOURNAL_READ_TEXT, 214, 0},
    };
    for (const auto& c : receive) {
        const EcrCommandRow* row = FindReceiveCommand(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->type, c.type) << c.id;
        EXPECT_EQ(row->flag, c.flag) << c.id;
        // An id belongs to one table only. Found in both, it would be ambiguous whether the
        // command keeps the received table open or closes it after running.
        EXPECT_EQ(FindExecuteCommand(c.id), nullptr) << c.id;
    }
    const struct {
        unsigned id;
        int type;
    } execute[] = {
        {ID_EXEC_PLU, 201},     {ID_EXEC_HOURLY, 208},           {ID_EXEC_PLU_STOCK, 209},
        {ID_EXEC_FINANCIAL, 211}, {ID_TIME_SET, 219},            {ID_JOURNAL_CLEAR_BINARY, 216},
        {ID_JOURNAL_CLEAR_TEXT, 217},
    };
    for (const auto& c : execute) {
        const EcrCommandRow* row = FindExecuteCommand(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->type, c.type) << c.id;
        EXPECT_EQ(FindReceiveCommand(c.id), nullptr) << c.id;
    }
    // An id that is no register command gives null, so a caller can try one table after the other.
    EXPECT_EQ(FindReceiveCommand(ID_FILE_NEW), nullptr);
}

TEST(CommandTables, RecordCommandsAndWhatReportsAnswer)
{
    // The last column is what happens on a report. Nothing ignores the command silently, Same runs
    // it as on other tables, and NotSupported shows RC_NOT_SUPPORTED. The menu and the tool bar
    // may use two ids for one operation, as with ID_RECORD_RECEIVE and ID_TOOL_RECEIVE.
    const struct {
        unsigned id;
        RecordOp op;
        bool asks;
        ReadOnlyAnswer readOnly;
    } cases[] = {
        {ID_RECORD_INSERT, RecordOp::Insert, false, ReadOnlyAnswer::Nothing},
        {ID_RECORD_DELETE_SELECTED, RecordOp::DeleteSelected, true, ReadOnlyAnswer::Nothing},
        {ID_RECORD_DELETE_RANGE, RecordOp::DeleteRange, true, ReadOnlyAnswer::Nothing},
        {ID_RECORD_EDIT, RecordOp::Edit, false, ReadOnlyAnswer::Nothing},
        {ID_RECORD_PRINT_SELECTED, RecordOp::PrintSelected, false, ReadOnlyAnswer::Same},
        {ID_RECORD_RECEIVE, RecordOp::Receive, false, ReadOnlyAnswer::Same},
        {ID_TOOL_RECEIVE, RecordOp::Receive, false, ReadOnlyAnswer::Same},
        {ID_RECORD_TRANSMIT_SELECTED, RecordOp::TransmitSelected, false, ReadOnlyAnswer::NotSupported},
        {ID_TOOL_TRANSMIT, RecordOp::TransmitRange, false, ReadOnlyAnswer::NotSupported},
        {ID_RECORD_ECRDEL_ALL, RecordOp::EcrDeleteAll, true, ReadOnlyAnswer::NotSupported},
        {ID_RECORD_RECALCULATE, RecordOp::Recalculate, false, ReadOnlyAnswer::Nothing},
        {ID_FILE_EXPORT_RANGE, RecordOp::ExportRange, false, ReadOnlyAnswer::Same},
        {ID_FILE_IMPORT, RecordOp::Import, false, ReadOnlyAnswer::Nothing},
    };
    for (const auto& c : cases) {
        const RecordCommandRow* row = FindRecordCommand(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->op, c.op) << c.id;
        EXPECT_EQ(row->asksRemove, c.asks) << c.id;
        EXPECT_EQ(row->readOnly, c.readOnly) << c.id;
    }
}

TEST(CommandTables, OpenGate)
{
    // The gate goes by single types and not by a range: 151 is closed outside service mode while
    // its neighbours 150 and 152 open. In service mode all the listed types pass.
    const struct {
        int type;
        bool normal;   // opens outside service mode
    } cases[] = {
        {0, true},    {15, true},   {100, true},  {150, true},   {151, false}, {152, true},
        {153, true},  {154, false}, {155, false}, {156, false},  {160, false}, {161, false},
        {199, false}, {200, true},  {212, true},  {218, true},   {220, false}, {221, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckOpenGate(c.type, false), c.normal ? RC_OK : RC_BAD_FILE_ID) << c.type;
        EXPECT_EQ(CheckOpenGate(c.type, true), RC_OK) << c.type;
        // IsServiceOnlyType and CheckOpenGate must agree, or a type could be treated as a service
        // type in one place and open freely in another.
        EXPECT_EQ(IsServiceOnlyType(c.type), !c.normal) << c.type;
    }
}

// ---- the file roads ----

TEST_F(CommandsTest, NewCreatesTheChosenTypeAndShowsIt)
{
    m_ui.newType = TT_DEPT;
    EXPECT_TRUE(m_cmd.OnCommand(ID_FILE_NEW));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetType(), TT_DEPT);
    EXPECT_EQ(Current()->shown, 1);
    EXPECT_EQ(m_ui.newDialogModes, std::vector<bool>{false});
    EXPECT_GE(m_ui.refreshes, 1);

    // A second New asks about the open table first; Cancel keeps it.
    m_ui.answers = {Answer::Cancel};
    m_ui.newType = TT_PLU;
    // Set before the cancelled New as well, yet the mode first shows up in the New after it,
    // because Cancel stops the command before the type dialog.
    m_serviceMode = 1;
    m_cmd.OnCommand(ID_TOOL_NEW);
    EXPECT_EQ(Current()->GetType(), TT_DEPT);
    // Still the one dialog of the first New: the question about the open table comes before the
    // choice of a new type, so Cancel costs the user nothing.
    EXPECT_EQ(m_ui.newDialogModes.size(), 1u);
    ASSERT_EQ(m_ui.asks.size(), 1u);
    EXPECT_EQ(m_ui.asks[0].first, static_cast<unsigned>(IDS_ASK_SAVE_FILE));

    // No lets the open table go unsaved. The type dialog then appears, this time told that service
    // mode is on.
    m_ui.answers = {Answer::No};
    m_cmd.OnCommand(ID_TOOL_NEW);
    EXPECT_EQ(Current()->GetType(), TT_PLU);
    EXPECT_EQ(m_ui.newDialogModes.back(), true);
}

TEST_F(CommandsTest, NewOfAnUnknownTypeOrCancelledLeavesNoTable)
{
    m_ui.newType = TT_CASHIER;   // no module registered for it
    m_cmd.OnFileNew();
    EXPECT_FALSE(IsTableOpen());
    // New passes over a type without a creator in silence. Opening a data file of such a type
    // shows RC_BAD_FILE_ID instead; see OpenShowsWhyTheTableCouldNotBeMade.
    EXPECT_TRUE(m_ui.errors.empty());
    // The fake still hands out TT_PLU, a type that could be made, so only the dialog's refusal can
    // be what stops the command.
    m_ui.newOk = false;
    m_ui.newType = TT_PLU;
    m_cmd.OnFileNew();
    EXPECT_FALSE(IsTableOpen());
}

TEST_F(CommandsTest, SaveOfANewTableGoesThroughSaveAs)
{
    OpenTable(TT_PLU);
    Current()->Add(7, "seven", 700);
    std::string path = (m_dir / "saved.plu").string();
    m_ui.savePath = path;
    EXPECT_TRUE(m_cmd.OnFileSave());
    ASSERT_EQ(m_ui.saveAsks.size(), 1u);
    EXPECT_EQ(m_ui.saveAsks[0], "plu|");   // a new table proposes no name
    EXPECT_EQ(Current()->GetPathName(), path);
    int type = -1;
    // Read back from the file itself, which shows that the save reached the disk and that the type
    // was written with it.
    EXPECT_EQ(GetFileDataType(path, type), RC_OK);
    EXPECT_EQ(type, TT_PLU);

    // A named table saves under its name without asking.
    EXPECT_TRUE(m_cmd.OnFileSave());
    EXPECT_EQ(m_ui.saveAsks.size(), 1u);
    EXPECT_TRUE(m_ui.errors.empty());

    m_ui.savePath.clear();   // Save As cancelled
    // A cancelled Save As answers false, as a failed one does, but shows no error. Callers that
    // close or exit afterwards depend on that false to stop.
    EXPECT_FALSE(m_cmd.OnFileSaveAs());
    EXPECT_TRUE(m_ui.errors.empty());
}

TEST_F(CommandsTest, FailedSaveShowsItsError)
{
    OpenTable(TT_PLU);
    Current()->SetPathName((m_dir / "named.plu").string());
    // From here SaveFile answers RC_CANNOT_CREATE_FILE without writing. The table already has a
    // name, so Save goes straight to it and no dialog is needed.
    Current()->failSave = true;
    EXPECT_FALSE(m_cmd.OnFileSave());
    EXPECT_EQ(m_ui.errors, std::vector<ResultCode>{RC_CANNOT_CREATE_FILE});

    m_ui.savePath = (m_dir / "other.plu").string();
    // Save As ends in the same SaveFile, so it fails too and the second error is added to the
    // first.
    EXPECT_FALSE(m_cmd.OnFileSaveAs());
    EXPECT_EQ(m_ui.errors.size(), 2u);

    // Saving into a folder that is not there fails on the real file too.
    Current()->failSave = false;
    m_ui.savePath = (m_dir / "no such folder" / "x.plu").string();
    EXPECT_FALSE(m_cmd.OnFileSaveAs());
    ASSERT_EQ(m_ui.errors.size(), 3u);
    // Only the fact of an error is checked here, since the code comes from the real attempt to
    // write the file.
    EXPECT_NE(m_ui.errors[2], RC_OK);
}

TEST_F(CommandsTest, CloseAsksEvenWithoutChangesAndFollowsTheAnswer)
{
    // 0 means that nothing was closed. It is the answer without a table as well as after Cancel or
    // a failed save, so IsTableOpen is needed to tell these cases apart.
    EXPECT_EQ(m_cmd.CloseDocument(), 0);   // no table
    EXPECT_TRUE(m_ui.asks.empty());

    OpenTable(TT_PLU);
    m_ui.answers = {Answer::Cancel};
    EXPECT_EQ(m_cmd.CloseDocument(), 0);
    EXPECT_TRUE(IsTableOpen());
    ASSERT_EQ(m_ui.asks.size(), 1u);
    EXPECT_EQ(m_ui.asks[0], std::make_pair(static_cast<unsigned>(IDS_ASK_SAVE_FILE), std::string("*noname*.plu")));

    // Yes on a new table: Save As; cancelling it keeps the table.
    m_ui.answers = {Answer::Yes};
    // savePath is still empty, which counts as a cancelled Save As. Closing now would lose the
    // records although the user had answered Yes.
    EXPECT_EQ(m_cmd.CloseDocument(), 0);
    EXPECT_TRUE(IsTableOpen());
    EXPECT_EQ(m_ui.saveAsks.size(), 1u);

    // Yes with a failing save: the error, and the table stays.
    Current()->SetPathName((m_dir / "kept.plu").string());
    Current()->failSave = true;
    m_ui.answers = {Answer::Yes};
    EXPECT_EQ(m_cmd.CloseDocument(), 0);
    EXPECT_TRUE(IsTableOpen());
    EXPECT_EQ(m_ui.errors, std::vector<ResultCode>{RC_CANNOT_CREATE_FILE});

    m_ui.answers = {Answer::No};
    // Kept so that the check at the end sees a refresh caused by this close and not one from the
    // steps before it.
    int refreshes = m_ui.refreshes;
    EXPECT_TRUE(m_cmd.OnCommand(ID_FILE_CLOSE));
    EXPECT_FALSE(IsTableOpen());
    EXPECT_GT(m_ui.refreshes, refreshes);
}

TEST_F(CommandsTest, OpenTakesTheTypeFromTheContent)
{
    // Department data under a .plu name: the opened table must be TT_DEPT, which shows that the
    // extension is not consulted.
    std::string path = WriteFile(TT_DEPT, "x.plu");
    m_ui.openPath = path;
    EXPECT_TRUE(m_cmd.OnCommand(ID_FILE_OPEN));
    EXPECT_EQ(m_ui.filters, std::vector<std::string>{kDataFileFilter});
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetType(), TT_DEPT);
    EXPECT_EQ(Current()->GetRecordCount(), 2);
    EXPECT_EQ(Current()->shown, 1);
    EXPECT_EQ(m_ui.memberLists, std::vector<int>{TT_DEPT});
    EXPECT_TRUE(m_ui.errors.empty());
}

TEST_F(CommandsTest, OpenOfADamagedFileShowsTheErrorAndLeavesNoTable)
{
    std::string path = WriteFile(TT_PLU, "cut.plu");
    std::string bytes = testfiles::ReadAll(path);
    // Cutting 30 bytes off the end leaves the header whole. The type is therefore still recognised
    // and a table is made; only then does loading fail, and the new table has to be removed again.
    testfiles::WriteAll(path, bytes.substr(0, bytes.size() - 30));
    m_ui.openPath = path;
    int refreshes = m_ui.refreshes;
    m_cmd.OpenWithFilter(kDataFileFilter);
    EXPECT_FALSE(IsTableOpen());
    ASSERT_EQ(m_ui.errors.size(), 1u);
    EXPECT_NE(m_ui.errors[0], RC_OK);
    EXPECT_GE(m_ui.refreshes, refreshes + 2);   // with the table, then without

    m_ui.errors.clear();
    m_ui.openPath = (m_dir / "missing.plu").string();
    m_cmd.OpenWithFilter(kDataFileFilter);
    // A file that is not there has its own code, distinct from the one for a file that opens but
    // cannot be read.
    EXPECT_EQ(m_ui.errors, std::vector<ResultCode>{RC_CANNOT_OPEN_FILE});

    m_ui.errors.clear();
    m_ui.openPath.clear();   // dialog cancelled
    m_cmd.OpenWithFilter(kDataFileFilter);
    EXPECT_TRUE(m_ui.errors.empty());
}

TEST_F(CommandsTest, ServiceSetsOpenOnlyInServiceModeOnEveryRoad)
{
    const struct {
        int type;
        bool normal;
    } cases[] = {
        {TT_FISC_CORE, false}, {TT_TAX, false}, {TT_MASTER_CURRENCY, false}, {TT_ID_REREGISTER, false},
        {TT_TEXT_LOGO, true},  {TT_PLU, true},
    };
    for (const auto& c : cases) {
        std::string path = WriteFile(c.type, "set" + std::to_string(c.type) + ".dat");
        // Six types, two roads and two modes make 24 rounds. The project's road is tried as well,
        // so that a service set cannot be opened by way of a project when File > Open refuses it.
        for (int road = 0; road < 2; ++road) {
            for (int mode = 0; mode < 2; ++mode) {
                SCOPED_TRACE("type " + std::to_string(c.type) + " road " + std::to_string(road) + " mode " +
                             std::to_string(mode));
                // Closed directly and not by a command, so that the round starts without a table.
                // Otherwise IsTableOpen could report the table of the round before.
                if (IsTableOpen())
                    CloseCurrentTable();
                m_ui.errors.clear();
                m_serviceMode = mode;
                m_ui.openPath = path;
                if (road == 0)
                    m_cmd.OpenWithFilter(kDataFileFilter);
                else
                    m_cmd.OpenDataFile(path, false);   // the project's road
                // TT_TAX opens only in the rounds with mode 1; TT_PLU opens in both. A refused
                // file gives exactly one error, an opened one none.
                bool opens = c.normal || mode == 1;
                EXPECT_EQ(IsTableOpen() != 0, opens);
                std::vector<ResultCode> expected;
                if (!opens)
                    expected.push_back(RC_BAD_FILE_ID);
                EXPECT_EQ(m_ui.errors, expected);
            }
        }
    }
}

TEST_F(CommandsTest, OpenOfAProjectFileGoesToTheProject)
{
    std::string path = WriteFile(TT_PROJECT, "p.prj");
    m_ui.openPath = path;
    m_cmd.OpenWithFilter(kDataFileFilter);
    // Only the path is handed on: the window's OpenProject hook gets it, and no table is made for
    // it.
    EXPECT_EQ(m_ui.projectsOpened, std::vector<std::string>{path});
    EXPECT_FALSE(IsTableOpen());
    // The data-file road does not make a project.
    m_cmd.OpenDataFile(path, false);
    EXPECT_EQ(m_ui.errors, std::vector<ResultCode>{RC_BAD_FILE_ID});
}

// A table that cannot be made shows why: a type no table serves is a bad
// file ID, no memory for the table is "Not enough memory!"; either way no
// table is left open.
TEST_F(CommandsTest, OpenShowsWhyTheTableCouldNotBeMade)
{
    // The creators are plain function pointers, so these lambdas capture nothing. One throws, one
    // returns null, and the last entry takes the creator away altogether.
    const struct {
        const char* name;
        TableCreator creator;
        ResultCode shown;
    } cases[] = {
        {"no memory (thrown)", [](int, const TableTypeInfo&) -> CEditedTable* { throw std::bad_alloc(); },
         RC_NO_MEMORY},
        {"no memory (null)", [](int, const TableTypeInfo&) -> CEditedTable* { return nullptr; }, RC_NO_MEMORY},
        {"no table serves the type", nullptr, RC_BAD_FILE_ID},
    };
    // Written once, before the creators are exchanged. WriteFile builds its table directly and
    // does not go through the registered creator.
    const std::string path = WriteFile(TT_DEPT, "d.dpt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result counts only when a creator is given. For the null entry the second half of
        // the condition is true, whatever the call answers.
        ASSERT_TRUE(RegisterTableClass(TT_DEPT, c.creator) || !c.creator);
        m_ui.errors.clear();
        m_cmd.OpenDataFile(path, false);
        EXPECT_FALSE(IsTableOpen());
        EXPECT_EQ(m_ui.errors, std::vector<ResultCode>{c.shown});
    }
    RegisterTableClass(TT_DEPT, MakeCommandTable);
}

// A file that cannot be read is refused before the open table is asked
// about, on both roads: the table stays open, no question, one error.
TEST_F(CommandsTest, UnreadableFilesAreRefusedBeforeTheOpenTableIsAsked)
{
    // A single-record set without its record (a header only).
    CCommandTable emptySet(TT_TEXT_LOGO);
    const std::string empty = (m_dir / "empty.lgo").string();
    ASSERT_EQ(emptySet.SaveFileAs(empty, 0), RC_OK);
    // A PLU file whose member descriptions all carry type 9 (no such type).
    std::string bytes = testfiles::ReadAll(WriteFile(TT_PLU, "nine.plu"));
    const size_t count = static_cast<uint8_t>(bytes[8]);
    // With no member the loop below would change nothing, and an undamaged file would be tested by
    // mistake.
    ASSERT_GT(count, 0u);
    // The descriptions start at byte 12 and take 6 bytes each, with the type at offset 2 of each.
    // The first type is thus at 12 + 0 + 2 = 14, the second at 12 + 6 + 2 = 20.
    for (size_t i = 0; i < count; ++i)
        bytes[12 + 6 * i + 2] = 9;
    const std::string nine = (m_dir / "nine.plu").string();
    testfiles::WriteAll(nine, bytes);

    for (const std::string& path : {empty, nine}) {
        SCOPED_TRACE(path);
        ExpectRefusedBeforeTheOpenTable(path, RC_CANNOT_READ_FILE);
    }
}

// A file whose header names a type with nothing to open (a register
// function's request, which has no file or no window of its own, or a number
// no table serves) is a bad file ID, with records or without, on both roads.
// It is refused before the open table is asked about: that table stays open.
TEST_F(CommandsTest, FilesOfTypesWithoutADataFileAreBadFileIdsAndTheOpenTableStays)
{
    // The named types are requests to the register; the plain numbers at the end are types without
    // a table. The last one has all bits set and becomes -1 when it is cast to int, so it also
    // tries a negative type.
    const uint32_t types[] = {TT_EXEC_PLU,       TT_EXEC_DPT,      TT_EXEC_SUR_DISC, TT_EXEC_PAY,
                              TT_EXEC_CASHIER,   TT_EXEC_TABLES,   TT_EXEC_CUSTOMER, TT_EXEC_HOURLY,
                              TT_EXEC_PLU_STOCK, TT_EXEC_FINANCIAL, TT_JOURNAL_INFO,  TT_JOURNAL_INFO_TEXT,
                              TT_SET_CLOCK,      110,              162,              210,
                              222,               300,              0xFFFFFFFFu};
    // The requests' classes are there: what refuses them is their type.
    for (uint32_t type : types)
        RegisterTableClass(static_cast<int>(type), MakeCommandTable);
    // One file with two records and one with none serve as patterns. Only their type is changed
    // later, so a refusal cannot come from anything else in the file.
    const std::string twoRecords = testfiles::ReadAll(WriteFile(TT_PLU, "two.plu"));
    CCommandTable none(TT_PLU);
    const std::string empty = (m_dir / "none.plu").string();
    ASSERT_EQ(none.SaveFileAs(empty, 0), RC_OK);
    const std::string noRecords = testfiles::ReadAll(empty);

    for (uint32_t type : types) {
        // 19 types with two patterns make 38 files, and the helper tries each on both roads. The
        // table it opens in the first round stays open through the others.
        for (const std::string* bytes : {&twoRecords, &noRecords}) {
            std::string changed = *bytes;
            // The type is written over bytes 4 to 7, lowest byte first. Type 300 is 0x012C, so the
            // bytes become 2C 01 00 00.
            for (int i = 0; i < 4; ++i)
                changed[4 + i] = static_cast<char>(type >> (8 * i));
            const std::string path = (m_dir / "request.plu").string();
            testfiles::WriteAll(path, changed);
            SCOPED_TRACE("type " + std::to_string(type) + (bytes == &noRecords ? " without" : " with") + " records");
            ExpectRefusedBeforeTheOpenTable(path, RC_BAD_FILE_ID);
        }
    }
    // Takes away the creators this test added. TT_EXEC_PLU is left out because it belongs to
    // kModuleTypes, whose creators TearDown removes.
    for (uint32_t type : types)
        if (type != TT_EXEC_PLU)
            RegisterTableClass(static_cast<int>(type), nullptr);
}

// The texts of the message after a load that left records out.
CString LeftOutStrings(unsigned id)
{
    // The short texts keep the expected messages readable. The first takes the number left out,
    // the second that number and the table's maximum.
    if (id == IDS_LOAD_LEFT_OUT_KEY)
        return "%d out: key";
    if (id == IDS_LOAD_LEFT_OUT_FULL)
        return "%d out: at most %d";
    return CString();
}

// Records of a file that the table cannot take (a key it refuses, more than
// its maximum) are left out, and one message says how many and why; the
// table opens with the rest.
TEST_F(CommandsTest, RecordsLeftOutOfAnOpenedFileAreToldInOneMessage)
{
    // The string source is set for the whole program and not for this fixture, so the old one is
    // kept and put back at the end.
    const StringSourceFn oldStrings = SetStringSource(&LeftOutStrings);
    // In the case "both" the file holds keys 0 to 4 and the maximum is 2. Key 0 is refused, 1 and
    // 2 are taken, 3 and 4 find the table full. The message counts 1 for the key and 2 for the
    // maximum, on two lines. A maximum of -1 means no limit.
    const struct {
        const char* name;
        std::vector<uint32_t> keys;   // in the file
        int maxRecords;
        std::vector<uint32_t> opened;
        std::vector<std::string> notices;
    } cases[] = {
        {"every key refused", {0, 1000000, 4000000}, -1, {}, {"3 out: key"}},
        {"one key refused", {0, 1, 2}, -1, {1, 2}, {"1 out: key"}},
        {"beyond the maximum", {1, 2, 3}, 2, {1, 2}, {"1 out: at most 2"}},
        {"both", {0, 1, 2, 3, 4}, 2, {1, 2}, {"1 out: key\r\n2 out: at most 2"}},
        {"nothing left out", {1, 2, 3}, 3, {1, 2, 3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCommandTable file(TT_PLU);
        // Add takes keys that loading refuses later, such as 0. That is how a file with such
        // records can be made here at all.
        for (uint32_t key : c.keys)
            ASSERT_NE(file.Add(key, "x"), nullptr);
        const std::string path = (m_dir / "left.plu").string();
        ASSERT_EQ(file.SaveFileAs(path, 0), RC_OK);
        // The creator has to be a plain function, so its lambda cannot capture the maximum and
        // reads it from this static. It is assigned in a separate statement because an initializer
        // would run in the first round only.
        static int s_max;
        s_max = c.maxRecords;
        RegisterTableClass(TT_PLU, [](int type, const TableTypeInfo& info) -> CEditedTable* {
            CEditedTable* t = MakeCommandTable(type, info);
            t->SetMaxRecords(s_max);
            return t;
        });
        if (IsTableOpen())
            CloseCurrentTable();
        m_ui.notices.clear();
        m_ui.errors.clear();
        m_cmd.OpenDataFile(path, false);
        ASSERT_NE(Current(), nullptr);
        // The records that remain keep their order, and the first ones win: with a maximum of 2,
        // keys 1 and 2 stay and 3 is left out.
        EXPECT_EQ(Current()->Keys(), c.opened);
        EXPECT_EQ(Current()->shown, 1);
        EXPECT_EQ(m_ui.notices, c.notices);
        EXPECT_TRUE(m_ui.errors.empty());
    }
    RegisterTableClass(TT_PLU, MakeCommandTable);
    SetStringSource(oldStrings);
}

TEST_F(CommandsTest, OpenOffersTheProjectOnlyWhenAsked)
{
    std::string path = WriteFile(TT_PLU, "a.plu");
    m_ui.projectOpen = true;
    m_ui.answers = {Answer::Yes};
    m_cmd.OpenDataFile(path, true);
    EXPECT_EQ(m_ui.projectFiles, std::vector<std::string>{path});
    m_ui.answers = {Answer::No, Answer::Yes};   // the save question, then the project's
    // False is the road for files that come from the project, so they are not offered to it again.
    // The second answer stays unused; had the question been asked, its Yes would have added the
    // path a second time.
    m_cmd.OpenDataFile(path, false);
    EXPECT_EQ(m_ui.asks.back().first, static_cast<unsigned>(IDS_ASK_SAVE_FILE));
    EXPECT_EQ(m_ui.projectFiles.size(), 1u);
}

// ---- the register roads ----

TEST_F(CommandsTest, ReceiveMakesTheTableAndCallsItsReceive)
{
    EXPECT_TRUE(m_cmd.OnCommand(ID_REPORT_PLU_NONZERO));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetType(), TT_PLU_REPORT);
    // The first 1 says that the table was made for this receive, the second is the flag of the
    // non-zero report. A receive into a table already open arrives as "Receive(0,0)"; see
    // RegisterRecordCommandsCallTheTable.
    EXPECT_EQ(Current()->calls, std::vector<std::string>{"Receive(1,1)"});
    EXPECT_TRUE(m_ui.errors.empty());
}

TEST_F(CommandsTest, FailedReceiveClosesTheNewTable)
{
    // The creator's tables answer the timeout on their first call.
    RegisterTableClass(TT_DEPT, [](int type, const TableTypeInfo& info) {
        auto* t = static_cast<CCommandTable*>(MakeCommandTable(type, info));
        // Set inside the creator because the command makes the table and calls Receive in one go;
        // the test gets no chance to set it in between.
        t->next = RC_TIMEOUT;
        return static_cast<CEditedTable*>(t);
    });
    m_cmd.OnCommand(ID_RECV_DPT);
    // The table existed only to be filled. When the register does not answer it is removed, so no
    // empty table is left behind for the user to save.
    EXPECT_FALSE(IsTableOpen());
    EXPECT_EQ(m_ui.errors, std::vector<ResultCode>{RC_TIMEOUT});
    // A type without a module: nothing at all.
    m_ui.errors.clear();
    m_cmd.OnCommand(ID_RECV_CASHIER);
    EXPECT_FALSE(IsTableOpen());
    EXPECT_TRUE(m_ui.errors.empty());
}

TEST_F(CommandsTest, ExecuteShowsTheOutcomeAndLeavesNoTable)
{
    m_cmd.OnCommand(ID_EXEC_PLU);
    // An execute command also works through a table, but only for the length of the call. It is
    // closed again after success too, unlike the table of a receive.
    EXPECT_FALSE(IsTableOpen());
    EXPECT_EQ(m_ui.errors, std::vector<ResultCode>{RC_OK});   // "Operation executed successfully."
    m_ui.errors.clear();
    m_cmd.OnCommand(ID_EXEC_DPT);   // unknown here: silent
    EXPECT_TRUE(m_ui.errors.empty());
}

TEST_F(CommandsTest, RegisterRecordCommandsCallTheTable)
{
    // Transmit gets 1 for the selected records and 0 for a range. DeleteInEcr gets two values:
    // (1,0) for the selected, (0,0) for a range and (0,1) for all records. Two ids that share an
    // operation must give the same call.
    const struct {
        unsigned id;
        std::vector<Answer> answers;
        std::vector<std::string> calls;
        size_t asks;
    } cases[] = {
        {ID_RECORD_RECEIVE, {}, {"Receive(0,0)"}, 0},
        {ID_TOOL_RECEIVE, {}, {"Receive(0,0)"}, 0},
        {ID_RECORD_TRANSMIT_SELECTED, {}, {"Transmit(1)"}, 0},
        {ID_RECORD_TRANSMIT_RANGE, {}, {"Transmit(0)"}, 0},
        {ID_TOOL_TRANSMIT, {}, {"Transmit(0)"}, 0},
        {ID_RECORD_ECRDEL_SELECTED, {Answer::Yes}, {"DeleteInEcr(1,0)"}, 1},
        {ID_RECORD_ECRDEL_RANGE, {Answer::Yes}, {"DeleteInEcr(0,0)"}, 1},
        {ID_RECORD_ECRDEL_ALL, {Answer::Yes}, {"DeleteInEcr(0,1)"}, 1},
        {ID_RECORD_ECRDEL_ALL, {Answer::No}, {}, 1},
        {ID_RECORD_INSERT, {}, {"NewRecord"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A new table for each case, so that its list of calls starts empty. It is closed directly
        // below, which asks nothing and leaves m_ui.asks to the command.
        OpenTable(TT_PLU);
        m_ui.asks.clear();
        m_ui.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_TRUE(m_cmd.OnCommand(c.id));
        EXPECT_EQ(Current()->calls, c.calls);
        EXPECT_EQ(m_ui.asks.size(), c.asks);
        if (c.asks) {
            EXPECT_EQ(m_ui.asks[0].first, static_cast<unsigned>(IDS_ASK_REMOVE_RECORDS));
        }
        CloseCurrentTable();
    }
    EXPECT_TRUE(m_ui.errors.empty());
}

TEST_F(CommandsTest, RegisterErrorsAndReportRefusals)
{
    OpenTable(TT_PLU);
    Current()->next = RC_NO_RECORD_IN_ECR;
    m_cmd.OnCommand(ID_RECORD_TRANSMIT_RANGE);
    // A command on the open table shows the register's error, but unlike a failed receive from the
    // menu it does not close the table.
    EXPECT_EQ(m_ui.errors, std::vector<ResultCode>{RC_NO_RECORD_IN_ECR});
    CloseCurrentTable();

    // A sale report: transmit and delete in the register are refused
    // without a question; insert does nothing; receive runs.
    OpenTable(TT_PLU_REPORT);
    m_ui.errors.clear();
    m_cmd.OnCommand(ID_RECORD_ECRDEL_SELECTED);
    m_cmd.OnCommand(ID_RECORD_TRANSMIT_SELECTED);
    // Deleting in the register normally asks first. On a report the refusal comes before the
    // question, so the user is not asked about something that will not be done.
    EXPECT_TRUE(m_ui.asks.empty());
    EXPECT_EQ(m_ui.errors, (std::vector<ResultCode>{RC_NOT_SUPPORTED, RC_NOT_SUPPORTED}));
    m_ui.errors.clear();
    m_cmd.OnCommand(ID_RECORD_INSERT);
    m_cmd.OnCommand(ID_RECORD_DELETE_SELECTED);
    m_cmd.OnCommand(ID_FILE_IMPORT);
    // These three are ignored without an error, while the two before them were refused with one.
    // Each command's row in the table decides which of the two happens.
    EXPECT_TRUE(m_ui.errors.empty());
    EXPECT_TRUE(Current()->calls.empty());
    m_cmd.OnCommand(ID_RECORD_RECEIVE);
    EXPECT_EQ(Current()->calls, std::vector<std::string>{"Receive(0,0)"});
}

TEST_F(CommandsTest, RecordCommandsWithoutATableDoNothing)
{
    // True means that the id was recognised, even though there was nothing to do. The last check
    // of this test is the contrast: an id the commands do not handle gives false.
    for (unsigned id : {ID_RECORD_INSERT, ID_RECORD_TRANSMIT_RANGE, ID_RECORD_ECRDEL_ALL, ID_FILE_EXPORT,
                        ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE, ID_RECORD_ATTRIBUTES})
        EXPECT_TRUE(m_cmd.OnCommand(id)) << id;
    EXPECT_TRUE(m_ui.errors.empty());
    EXPECT_TRUE(m_ui.asks.empty());
    EXPECT_TRUE(m_ui.masks.empty());
    EXPECT_FALSE(m_cmd.OnCommand(ID_HELP_CONTENTS));
}

TEST_F(CommandsTest, DeleteAskedAndAnsweredNoKeepsTheRecords)
{
    OpenTable(TT_PLU);
    // Selected means marked: only record 1 gets a mark, so after Yes key 2 is what remains.
    Current()->Add(1)->SetMark(1);
    Current()->Add(2);
    m_ui.answers = {Answer::No};
    m_cmd.OnCommand(ID_RECORD_DELETE_SELECTED);
    EXPECT_EQ(Current()->GetRecordCount(), 2);
    m_ui.answers = {Answer::Yes};
    m_cmd.OnCommand(ID_RECORD_DELETE_SELECTED);
    EXPECT_EQ(Current()->Keys(), std::vector<uint32_t>{2});
}

// Every command that removes records asks first, and only Yes removes:
// No, and Cancel (Escape or the close box of the question) keep the
// records and stop the command before its range dialog.
TEST_F(CommandsTest, OnlyYesRemovesRecords)
{
    // The lists hold what a Yes must bring about. Deleting in the register leaves the records in
    // the table, so their keys stay 1, 2, 3, while deleting the selected removes the marked key 1.
    const struct {
        unsigned id;
        std::vector<std::string> calls;   // the register's, on Yes
        std::vector<uint32_t> keysAfterYes;
    } commands[] = {
        {ID_RECORD_DELETE_SELECTED, {}, {2, 3}},
        {ID_RECORD_DELETE_RANGE, {}, {}},
        {ID_RECORD_ECRDEL_SELECTED, {"DeleteInEcr(1,0)"}, {1, 2, 3}},
        {ID_RECORD_ECRDEL_RANGE, {"DeleteInEcr(0,0)"}, {1, 2, 3}},
        {ID_RECORD_ECRDEL_ALL, {"DeleteInEcr(0,1)"}, {1, 2, 3}},
    };
    // The range dialog is answered with OK and 1 to 3, which covers all three records. After Yes,
    // deleting a range therefore leaves the table empty.
    m_recordUi.rangeOk = true;
    m_recordUi.rangeFirst = 1;
    m_recordUi.rangeLast = 3;
    for (const auto& c : commands) {
        // Cancel is tried next to No because a check for "not No" would treat a closed question
        // box as consent.
        for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
            SCOPED_TRACE(std::to_string(c.id) + " answered " + std::to_string(static_cast<int>(answer)));
            OpenTable(TT_PLU);
            Current()->Add(1)->SetMark(1);
            Current()->Add(2);
            Current()->Add(3);
            m_ui.asks.clear();
            m_recordUi.rangeAsked.clear();
            m_ui.answers = {answer};
            m_cmd.OnCommand(c.id);
            ASSERT_EQ(m_ui.asks.size(), 1u);
            EXPECT_EQ(m_ui.asks[0].first, static_cast<unsigned>(IDS_ASK_REMOVE_RECORDS));
            const bool yes = answer == Answer::Yes;
            EXPECT_EQ(Current()->calls, yes ? c.calls : std::vector<std::string>{});
            EXPECT_EQ(Current()->Keys(), yes ? c.keysAfterYes : (std::vector<uint32_t>{1, 2, 3}));
            // The conditional operator binds last: 1 is expected only for Yes together with
            // deleting a range. The register's range command shows no dialog here because the fake
            // DeleteInEcr only records its call.
            EXPECT_EQ(m_recordUi.rangeAsked.size(), yes && c.id == ID_RECORD_DELETE_RANGE ? 1u : 0u);
            CloseCurrentTable();
        }
    }
    EXPECT_TRUE(m_ui.errors.empty());
}

// Insert is grayed on a table at its maximum (every one-record table), and
// the command (the Insert key) does nothing there: a new record would only
// replace the one the table holds.
TEST_F(CommandsTest, InsertOnATableAtItsMaximumDoesNothing)
{
    // Inserting needs fewer records than the maximum, or no maximum at all. 3 of 3 does nothing
    // and 2 of 3 inserts. A one-record table inserts while it is empty, and -1 lifts the limit.
    const struct {
        int type;
        int max;
        int records;
        bool inserts;
    } cases[] = {
        {TT_TEXT_LOGO, 1, 1, false},
        {TT_FISC_CORE, 1, 1, false},
        {TT_EXEC_PLU, 1, 1, false},
        {TT_PLU, 3, 3, false},
        {TT_PLU, 3, 2, true},
        {TT_TEXT_LOGO, 1, 0, true},
        {TT_TEXT_LOGO, -1, 1, true},   // no limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.records) + " of " + std::to_string(c.max));
        OpenTable(c.type);
        Current()->SetMaxRecords(c.max);
        // The table is filled through Add, which leaves its list of calls alone. A "NewRecord"
        // found below can therefore come only from the command.
        for (int k = 1; k <= c.records; ++k)
            Current()->Add(static_cast<uint32_t>(k));
        m_cmd.OnCommand(ID_RECORD_INSERT);
        EXPECT_EQ(Current()->calls, c.inserts ? std::vector<std::string>{"NewRecord"} : std::vector<std::string>{});
        CloseCurrentTable();
    }
    EXPECT_TRUE(m_ui.errors.empty());
}

TEST_F(CommandsTest, ImportShowsTheTableAgain)
{
    OpenTable(TT_PLU);
    // The command may first ask the table whether it can import; such a query is answered but not
    // recorded. The one "ImportCsv" below is thus the import itself.
    Current()->importOffered = true;
    m_cmd.OnCommand(ID_FILE_IMPORT);
    EXPECT_EQ(Current()->calls, std::vector<std::string>{"ImportCsv"});
    // Making the table in the test does not show it, so this one showing comes from the import,
    // after which the window has to present the new records.
    EXPECT_EQ(Current()->shown, 1);
}

TEST_F(CommandsTest, AttributeTabsFollowTheTable)
{
    // The mask depends on the type and on what the table offers. Export adds 0x80, as 0x12 and
    // 0x92 show for the report. Import and export together add 0x180 to 0x17, so import accounts
    // for 0x100.
    const struct {
        int type;
        bool import, exportMarked;
        int mask;
    } cases[] = {
        {TT_PLU, false, false, 0x17},
        {TT_PLU, true, true, 0x197},
        {TT_PLU_REPORT, false, false, 0x12},
        {TT_PLU_REPORT, false, true, 0x92},
    };
    for (const auto& c : cases) {
        OpenTable(c.type);
        Current()->importOffered = c.import;
        Current()->exportOffered = c.exportMarked;
        m_cmd.OnCommand(ID_RECORD_ATTRIBUTES);
        ASSERT_FALSE(m_ui.masks.empty());
        EXPECT_EQ(m_ui.masks.back(), c.mask) << c.type;
        CloseCurrentTable();
    }
}

// ---- service mode and the end ----

TEST_F(CommandsTest, ServiceModeAsksOnceAndStaysOn)
{
    m_ui.codeOk = false;
    m_cmd.OnCommand(ID_FILE_SERVICE_MODE);
    EXPECT_EQ(m_serviceMode, 0);
    m_ui.codeOk = true;
    m_cmd.OnCommand(ID_FILE_SERVICE_MODE);
    EXPECT_EQ(m_serviceMode, 1);
    m_cmd.OnCommand(ID_FILE_SERVICE_MODE);
    // Three commands but two code questions: once the mode is on, the command neither asks again
    // nor switches it off.
    EXPECT_EQ(m_ui.codeAsks, 2);
    EXPECT_EQ(m_serviceMode, 1);
    // One refresh for each of the three commands, the refused one and the one without effect
    // included.
    EXPECT_EQ(m_ui.refreshes, 3);
}

TEST_F(CommandsTest, ExitAsksAboutTheTableAndCancelStopsIt)
{
    OpenTable(TT_PLU);
    m_ui.projectOpen = true;
    m_ui.answers = {Answer::Cancel};
    EXPECT_FALSE(m_cmd.OnAppExit());
    EXPECT_EQ(m_ui.ended, 0);
    // The table comes first on exit. Cancel at its question stops everything, so the project has
    // not even been asked to close.
    EXPECT_EQ(m_ui.projectCloses, 0);
    EXPECT_TRUE(IsTableOpen());
    m_ui.answers = {Answer::No};
    EXPECT_TRUE(m_cmd.OnAppExit());
    EXPECT_EQ(m_ui.ended, 1);
    // After No the table goes, then the project is closed, and the program ends only after both.
    EXPECT_EQ(m_ui.projectCloses, 1);
    EXPECT_FALSE(IsTableOpen());
}

TEST_F(CommandsTest, SettingsRunBetweenTheModalBrackets)
{
    m_cmd.OnCommand(ID_FILE_SETTINGS);
    // That Begin and End were called in pairs is checked by TearDown, which expects the depth to
    // be 0 again.
    EXPECT_EQ(m_ui.settings, 1);
}

// ---- the access code ----

TEST(AccessCode, Sha256KnownAnswers)
{
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // This message has 56 bytes. The padding needs 9 more, a marker byte and an 8-byte length, and
    // 56 + 9 = 65 no longer fits a 64-byte block, so a second block has to be processed.
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 1000 bytes are 15 full blocks of 64 and a rest of 40, which tries the loop over many blocks.
    // The first 16 digits are enough to notice an error.
    EXPECT_EQ(Sha256Hex(std::string(1000, 'a')).substr(0, 16), "41edece42d63e8d9");
}

TEST(AccessCode, DefaultCodeAndExactComparison)
{
    // The refused entries are near misses: a blank before or after, a digit too few or too many, a
    // changed last digit. The comparison therefore may not trim or stop at the shorter length.
    const struct {
        std::string typed;
        bool ok;
    } cases[] = {
        {"203318", true}, {"203318 ", false}, {" 203318", false}, {"20331", false},
        {"2033180", false}, {"", false},      {"203319", false},
    };
    // A stored entry that cannot be used counts as the default one: all three must give the same
    // answers. Damaged settings thus neither lock the user out nor accept any code.
    for (const char* entry : {"", "damaged", "zz$00"}) {
        for (const auto& c : cases)
            EXPECT_EQ(AccessCodeMatches(entry, c.typed), c.ok) << "'" << entry << "' '" << c.typed << "'";
    }
    EXPECT_TRUE(AccessCodeMatches(DefaultAccessCodeEntry(), "203318"));
    // The stored form must not contain the code as readable text.
    EXPECT_EQ(std::string(DefaultAccessCodeEntry()).find("203318"), std::string::npos);
}

TEST(AccessCode, SetCodeIsKeptSaltedNeverAsItself)
{
    std::string salt1 = NewAccessCodeSalt();
    std::string salt2 = NewAccessCodeSalt();
    EXPECT_EQ(salt1.size(), 32u);
    // Two calls in a row have to differ; with equal salts the two entries made below would be
    // equal as well.
    EXPECT_NE(salt1, salt2);
    std::string e1 = MakeAccessCodeEntry("777777", salt1);
    std::string e2 = MakeAccessCodeEntry("777777", salt2);
    EXPECT_NE(e1, e2);   // the same code reads differently under each salt
    EXPECT_EQ(e1.find("777777"), std::string::npos);
    // The entry alone is enough to check a code, so the salt must be kept inside it; it is not
    // passed in again.
    EXPECT_TRUE(AccessCodeMatches(e1, "777777"));
    EXPECT_TRUE(AccessCodeMatches(e2, "777777"));
    EXPECT_FALSE(AccessCodeMatches(e1, "203318"));   // the default no longer holds
    EXPECT_FALSE(AccessCodeMatches(e1, "777777 "));
    std::string longCode(300, '9');
    EXPECT_TRUE(AccessCodeMatches(MakeAccessCodeEntry(longCode, salt1), longCode));
}

TEST_F(CommandsTest, NewTableOfferedToTheOpenProject)
{
    m_ui.projectOpen = true;
    m_ui.newType = TT_PLU;
    // No table is open yet, so this New asks one thing only: whether to add the table. No also
    // spares the user the Save As dialog.
    m_ui.answers = {Answer::No};
    m_cmd.OnFileNew();
    EXPECT_TRUE(m_ui.saveAsks.empty());
    EXPECT_TRUE(m_ui.projectFiles.empty());

    std::string path = (m_dir / "kept.plu").string();
    m_ui.savePath = path;
    m_ui.answers = {Answer::No, Answer::Yes};   // the save question, then the project's
    m_cmd.OnFileNew();
    // One question from the first New and two from the second: save the open table, then add the
    // new one.
    ASSERT_EQ(m_ui.asks.size(), 3u);
    EXPECT_EQ(m_ui.asks[2].first, static_cast<unsigned>(IDS_ASK_ADD_TO_PROJECT));
    EXPECT_EQ(m_ui.saveAsks.size(), 1u);
    EXPECT_EQ(m_ui.projectFiles, std::vector<std::string>{path});
    // A project holds paths, so the new table is saved first and its file exists by the time the
    // path is added.
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(CommandsTest, NewTableStaysOutOfTheProjectWhenSaveAsIsCancelled)
{
    m_ui.projectOpen = true;
    m_ui.newType = TT_PLU;
    m_ui.savePath = "";                          // Save As cancelled
    m_ui.answers = {Answer::Yes};
    m_cmd.OnFileNew();
    EXPECT_EQ(m_ui.saveAsks.size(), 1u);
    // Without a path there is nothing to add. The table itself was made before the question and
    // stays open, unsaved.
    EXPECT_TRUE(m_ui.projectFiles.empty());
    EXPECT_TRUE(IsTableOpen());
}

// ---- the project commands ----

// The main window's part: the hooks answer from the commands' project, the
// project dialog is scripted (OK with a chosen row on a tab, or Cancel).
class ProjectFrameUi : public FakeFrameUi {
public:
    // The hooks lead back into the commands, so a command that calls the window ends in the real
    // project code. cmd has to be set before any command runs; the fixture does that in SetUp.
    bool IsProjectOpen() override { return cmd->GetProject() != nullptr; }
    void AddToProject(const std::string& path) override { cmd->AddToProject(path); }
    void OpenProject(const std::string& path) override { cmd->OpenProject(path); }
    int CloseProject() override { return cmd->CloseProject(); }
    bool ShowProjectDialog(CProject& project) override
    {
        std::vector<std::string> rows;
        // The data tab comes first and then the reports, so the rows are grouped by tab and not
        // listed in the order in which the files were added.
        for (bool reports : {false, true})
            for (const CProjectItem* item : project.ItemsOnTab(reports))
                rows.push_back(fs::path(item->m_strName).filename().string());
        dialogs.push_back(rows);
        project.SetChosen(chooseReports, chooseRow);
        // Rows count from 1 within the chosen tab, and 0 stands for Cancel. The choice is stored
        // in the project before the return, where the command picks it up.
        return chooseRow != 0;
    }
    void ShowErrorDetail(ResultCode code, const std::string& detail) override
    {
        // Kept apart from errors, so a test can tell a plain error from one that names what was
        // refused.
        detailed.push_back({code, detail});
    }

    CFrameCommands* cmd = nullptr;
    std::vector<std::vector<std::string>> dialogs;
    bool chooseReports = false;
    int chooseRow = 0;
    std::vector<std::pair<ResultCode, std::string>> detailed;
};

class ProjectCommandsTest : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        RegisterProjectClass(MakeProject);
        // The window needs the commands and the commands are built on the window. The circle is
        // closed here, once both members exist.
        m_pui.cmd = &m_pcmd;
    }
    void TearDown() override
    {
        // The base closes the open table and removes the folder first; the project class is taken
        // away after that.
        CommandsTest::TearDown();
        RegisterProjectClass(nullptr);
    }
    std::string EmptyProjectFile(const std::string& name)
    {
        std::string path = (m_dir / name).string();
        // The length is passed because the text contains zero bytes, and without it the string
        // would end at the first of them.
        testfiles::WriteAll(path, std::string("\x70\x01\0\0\xda\0\0\0\0\0\0\0\0\0\0\0", 16));
        return path;
    }

    ProjectFrameUi m_pui;
    // The commands work on this pointer through its address: a new or opened project appears here,
    // and closing sets it back to null.
    CProject* m_slot = nullptr;   // the main window's project slot
    CFrameCommands m_pcmd{m_pui, m_serviceMode, &m_slot};
};

TEST_F(ProjectCommandsTest, NewProjectCollectsTablesAndSavesThem)
{
    EXPECT_TRUE(m_pcmd.OnCommand(ID_PROJECT_NEW));
    ASSERT_NE(m_slot, nullptr);
    EXPECT_EQ(m_pui.dialogs.size(), 1u);
    EXPECT_TRUE(m_pui.dialogs[0].empty());

    // A new table, a received one and an opened file join when asked.
    std::string plu = (m_dir / "new.plu").string(), plr = (m_dir / "got.plr").string();
    std::string dpt = WriteFile(TT_DEPT, "old.dpt");
    m_pui.newType = TT_PLU;
    m_pui.savePath = plu;
    m_pui.answers = {Answer::Yes};                         // add to the project
    m_pcmd.OnFileNew();
    m_pui.savePath = plr;
    // The first table was saved a moment ago, yet it is asked about again: the save question does
    // not depend on changes.
    m_pui.answers = {Answer::No, Answer::Yes};             // save the plu? add?
    EXPECT_TRUE(m_pcmd.OnCommand(ID_REPORT_PLU));
    m_pui.openPath = dpt;
    m_pui.answers = {Answer::No, Answer::Yes};
    EXPECT_TRUE(m_pcmd.OnCommand(ID_FILE_OPEN));
    ASSERT_EQ(m_slot->GetItemCount(), 3);

    EXPECT_TRUE(m_pcmd.OnCommand(ID_PROJECT_SHOW));
    // The report was added second but comes last, because the dialog lists the data tab before the
    // reports tab.
    EXPECT_EQ(m_pui.dialogs.back(), (std::vector<std::string>{"new.plu", "old.dpt", "got.plr"}));

    std::string prj = (m_dir / "p.prj").string();
    m_pui.savePath = prj;
    m_pui.saveAsks.clear();
    EXPECT_TRUE(m_pcmd.OnCommand(ID_PROJECT_SAVE_AS));
    EXPECT_EQ(m_pui.saveAsks, std::vector<std::string>{"prj|*noname*.prj"});
    // 40 bytes come before the records and each file takes 224, so three files make 40 + 672 = 712
    // bytes.
    EXPECT_EQ(fs::file_size(prj), 40u + 3 * 224u);

    // Closing asks about the project by its path; No closes it unsaved.
    m_pui.answers = {Answer::No};
    EXPECT_TRUE(m_pcmd.OnCommand(ID_PROJECT_CLOSE));
    EXPECT_EQ(m_pui.asks.back(), std::make_pair(static_cast<unsigned>(IDS_ASK_SAVE_PROJECT), prj));
    EXPECT_EQ(m_slot, nullptr);
    EXPECT_TRUE(m_pui.errors.empty());
}

TEST_F(ProjectCommandsTest, CloseKeepsTheProjectUnlessItWasSavedOrLetGo)
{
    m_pcmd.OnCommand(ID_PROJECT_NEW2);
    ASSERT_NE(m_slot, nullptr);
    m_pui.answers = {Answer::Cancel};
    EXPECT_EQ(m_pcmd.CloseProject(), 0);
    EXPECT_NE(m_slot, nullptr);
    m_pui.answers = {Answer::Yes};
    m_pui.savePath = "";                                   // Save As cancelled
    // Yes alone is not enough. The save was cancelled, so the project stays open and the caller
    // learns from the 0 that it has to stop.
    EXPECT_EQ(m_pcmd.CloseProject(), 0);
    EXPECT_NE(m_slot, nullptr);
    m_pui.answers = {Answer::Yes};
    m_pui.savePath = (m_dir / "kept.prj").string();
    EXPECT_EQ(m_pcmd.CloseProject(), 1);
    EXPECT_EQ(m_slot, nullptr);
    EXPECT_TRUE(fs::exists(m_dir / "kept.prj"));

    // A new project while one is open closes it first; Cancel stops it.
    m_pcmd.OnProjectNew();
    CProject* first = m_slot;
    m_pui.answers = {Answer::Cancel};
    m_pcmd.OnProjectNew();
    EXPECT_EQ(m_slot, first);
    // Two projects were made and each showed its dialog once. The cancelled New stopped before a
    // third.
    EXPECT_EQ(m_pui.dialogs.size(), 2u);
}

TEST_F(ProjectCommandsTest, FileOpenOfAProjectShowsItAndOpensTheChosenFile)
{
    std::string prj = EmptyProjectFile("e.prj");
    m_pui.openPath = prj;
    EXPECT_TRUE(m_pcmd.OnCommand(ID_FILE_OPEN));
    ASSERT_NE(m_slot, nullptr);
    EXPECT_EQ(m_slot->GetItemCount(), 0);
    // The project dialog was answered with row 0, so the project is open but none of its files is.
    EXPECT_FALSE(IsTableOpen());

    std::string plu = WriteFile(TT_PLU, "a.plu"), plr = WriteFile(TT_PLU_REPORT, "r.plr");
    std::string dpt = WriteFile(TT_DEPT, "d.dpt");
    // The report is added first on purpose. Row 1 of the reports tab must still lead to it and not
    // be counted through the whole list.
    for (const std::string& f : {plr, plu, dpt})
        m_pcmd.AddToProject(f);
    // Row 1 of "Reports" is the report, whatever the other tab holds.
    m_pui.chooseReports = true;
    m_pui.chooseRow = 1;
    m_pui.answers = {};
    m_pcmd.OnProjectShow();
    ASSERT_TRUE(IsTableOpen());
    EXPECT_EQ(GetCurrentTable()->GetPathName(), plr);
    EXPECT_EQ(GetCurrentTable()->GetType(), TT_PLU_REPORT);
    // Files opened from the project are not offered to it again.
    EXPECT_TRUE(m_pui.asks.empty() || m_pui.asks.back().first != IDS_ASK_ADD_TO_PROJECT);

    // The project command's own filter leads to the same road.
    m_pui.chooseRow = 0;
    m_pui.filters.clear();
    m_pui.openPath = prj;
    m_pui.answers = {Answer::No, Answer::No};             // the open project, the table
    EXPECT_TRUE(m_pcmd.OnCommand(ID_PROJECT_OPEN));
    EXPECT_EQ(m_pui.filters, std::vector<std::string>{kProjectFileFilter});
    ASSERT_NE(m_slot, nullptr);
    // The three files were added in memory only. No let them go, and reading the file again gives
    // the empty project it still holds.
    EXPECT_EQ(m_slot->GetItemCount(), 0);
}

TEST_F(ProjectCommandsTest, RefusalsAreShown)
{
    // Without a project, Show does nothing.
    EXPECT_TRUE(m_pcmd.OnCommand(ID_PROJECT_SHOW));
    EXPECT_TRUE(m_pui.dialogs.empty());

    // A project file that cannot be read makes no project.
    std::string bad = (m_dir / "bad.prj").string();
    // Only 12 bytes, four fewer than EmptyProjectFile writes, so the file ends too early. The
    // length is passed because of the zero bytes.
    testfiles::WriteAll(bad, std::string("\x70\x01\0\0\xda\0\0\0\x01\0\0\0", 12));
    m_pcmd.OpenProject(bad);
    EXPECT_EQ(m_slot, nullptr);
    EXPECT_EQ(m_pui.errors, std::vector<ResultCode>{RC_CANNOT_READ_FILE});

    // A path longer than the Name member is refused by name.
    m_pcmd.OnProjectNew();
    // 3 + 198 = 201 characters, more than the member can hold. The path has to be refused as a
    // whole, since a shortened one would name another file.
    m_pcmd.AddToProject("C:\\" + std::string(198, 'x'));
    EXPECT_EQ(m_slot->GetItemCount(), 0);
    ASSERT_EQ(m_pui.detailed.size(), 1u);
    EXPECT_EQ(m_pui.detailed[0].first, RC_BAD_VALUE);
    // The detail is the caption of the column, so the message can tell the user which value was
    // not accepted.
    EXPECT_EQ(m_pui.detailed[0].second, m_slot->Columns().GetAt(PRJ_NAME)->GetCaption());

    // A service set opened from the project passes the gate only in service mode.
    std::string tax = WriteFile(TT_TAX, "t.tax");
    m_pcmd.AddToProject(tax);
    // Which tab holds the file depends on its type, so the tab is worked out from the same limit.
    // Row 1 is then the file on either tab.
    m_pui.chooseReports = TT_TAX >= kFirstReportType;
    m_pui.chooseRow = 1;
    m_pui.errors.clear();
    m_pcmd.OnProjectShow();
    EXPECT_FALSE(IsTableOpen());
    EXPECT_EQ(m_pui.errors, std::vector<ResultCode>{RC_BAD_FILE_ID});

    // Exit closes the project after the table.
    m_pui.answers = {Answer::No};
    // No table is open, so the single No answers the question about the project.
    EXPECT_TRUE(m_pcmd.OnAppExit());
    EXPECT_EQ(m_pui.ended, 1);
}

// File > Exit with a project whose file list just grew: the answer to
// "Save project ... changes?" decides. Yes saves it and No lets it go, and
// the program ends; Cancel, a Save As cancelled and a save that fails keep
// the program running with the project as it was.
TEST_F(ProjectCommandsTest, ExitEndsOnlyWhenTheProjectWasSavedOrLetGo)
{
    const struct {
        const char* what;
        Answer answer;
        const char* savePath;     // the Save As dialog's answer ("": cancelled)
        bool ends;
        size_t errors;            // the failed save says why
    } cases[] = {
        {"Yes, saved", Answer::Yes, "kept.prj", true, 0},
        {"No", Answer::No, "", true, 0},
        {"Cancel", Answer::Cancel, "", false, 0},
        {"Yes, Save As cancelled", Answer::Yes, "", false, 0},
        {"Yes, the save fails", Answer::Yes, "no-such-folder/kept.prj", false, 1},
    };
    const std::string dpt = WriteFile(TT_DEPT, "d.dpt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_pcmd.OnProjectNew();
        ASSERT_NE(m_slot, nullptr);
        m_pcmd.AddToProject(dpt);
        CProject* project = m_slot;
        m_pui.ended = 0;
        m_pui.errors.clear();
        m_pui.asks.clear();
        m_pui.answers = {c.answer};
        // An empty name has to stay empty. Joined to the folder it would become the folder's own
        // path and no longer count as a cancelled dialog.
        m_pui.savePath = *c.savePath ? (m_dir / c.savePath).string() : std::string();

        EXPECT_EQ(c.ends, m_pcmd.OnAppExit());
        // Exactly one question, the project's. No table is open in this test, so nothing else may
        // ask.
        ASSERT_EQ(1u, m_pui.asks.size());
        EXPECT_EQ(static_cast<unsigned>(IDS_ASK_SAVE_PROJECT), m_pui.asks[0].first);
        EXPECT_EQ(c.ends ? 1 : 0, m_pui.ended);
        EXPECT_EQ(c.errors, m_pui.errors.size());
        if (c.ends) {
            EXPECT_EQ(m_slot, nullptr);
            if (*c.savePath) {
                // One file in the project: 40 + 224 = 264 bytes, which shows that the added file
                // was part of the save.
                EXPECT_EQ(fs::file_size(m_dir / c.savePath), 40u + 224u);
            }
        } else {
            // The same object with its one file: an exit that was stopped must not have closed the
            // project or made it anew.
            ASSERT_EQ(m_slot, project);
            EXPECT_EQ(1, m_slot->GetItemCount());
            // Lets the kept project go. Otherwise OnProjectNew in the next round would ask about
            // it and use up that round's answer.
            m_pui.answers = {Answer::No};
            ASSERT_EQ(1, m_pcmd.CloseProject());
        }
    }
}
