// The electronic journal through the main window against the simulated
// register: the journal commands read the text journal (its line counter
// runs over 65535 on the way) into the viewer, File > Export writes its
// lines, File > Save and Open give the same lines back, and the clear
// command empties the register's journal; the binary journal shows nothing
// and offers nothing to export.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "records/EditedTable.h"
#include "records/TableFactory.h"
#include "records/win/RecordUiWin.h"
#include "resources/CasmiraRes.h"
#include "resources/Journal.h"
#include "tests/e2e/ProgramE2e.h"

CWinApp g_testApp("Casmira");

namespace {

// The seed's text journal: "L000001 JOURNAL LINE TEXT" to "L000200 ...".
constexpr int kTextLines = 200;

std::string SeedLine(int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "L%06d JOURNAL LINE TEXT", n);
    return text;
}

std::string FileText(const std::string& path) { return e2e::ReadAll(path); }

// The record core's file question (the export's text file) answered like
// the program's file dialogs: with the test's file.
class CFileAnsweringUi : public CRecordUiWin {
public:
    explicit CFileAnsweringUi(const std::string& file) : m_file(file) {}
    std::string AskFileName(const std::string&, bool, const std::string&) override { return m_file; }

private:
    const std::string& m_file;
};

class JournalE2eTest : public e2e::ProgramTest {
protected:
    JournalE2eTest() : ProgramTest("casmira-journal-e2e", "CASMIRA_JOURNAL_DUMP") {}

    void InstallTestServices() override { m_oldUi = SetRecordUi(&m_ui); }
    void TearDown() override
    {
        ProgramTest::TearDown();
        SetRecordUi(m_oldUi);
    }

    void OnDialog(CDialog* d) override
    {
        if (d->GetTemplateId() == IDD_JOURNAL)
            m_viewer = d;
    }
    CEditedTable* Table() { return IsTableOpen() ? GetCurrentTable() : nullptr; }
    HWND List() { return m_viewer ? GetDlgItem(m_viewer->m_hWnd, IDC_JOURNAL_LIST) : nullptr; }
    // The viewer's rows.
    std::vector<std::string> Rows() { return e2e::ListTexts(List()); }
    std::string Dump() { return FileText(DumpPath()); }

    CDialog* m_viewer = nullptr;
    CFileAnsweringUi m_ui{m_file};
    CRecordUi* m_oldUi = nullptr;
};

TEST_F(JournalE2eTest, TextJournalReadExportedSavedOpenedAndCleared)
{
    std::vector<std::string> seeded;
    for (int i = 1; i <= kTextLines; ++i)
        seeded.push_back(SeedLine(i));

    ASSERT_TRUE(EcrCommand(ID_JOURNAL_READ_TEXT));
    ASSERT_NE(nullptr, Table());
    ASSERT_NE(nullptr, m_viewer);
    EXPECT_TRUE(m_viewer->IsWindowVisible());
    EXPECT_EQ(seeded, Rows()) << "every line once, across the counter's wrap";
    EXPECT_TRUE(m_boxes.empty()) << (m_boxes.empty() ? "" : m_boxes[0]);

    // File > Export: one line per journal line, each ended by CR LF.
    EXPECT_EQ(RC_OK, Table()->ExportCurrentCsv(true));
    m_file = Path("journal.txt");
    DeleteFileA(m_file.c_str());
    Command(ID_FILE_EXPORT);
    std::string expected;
    for (const std::string& l : seeded)
        expected += l + "\r\n";
    EXPECT_EQ(expected, FileText(m_file));

    // File > Save, Close, Open: the same lines.
    m_file = Path("journal.txj");
    DeleteFileA(m_file.c_str());
    Command(ID_FILE_SAVE);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_file.c_str()));
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(nullptr, Table());
    m_viewer = nullptr;
    Command(ID_FILE_OPEN);
    ASSERT_NE(nullptr, Table());
    ASSERT_NE(nullptr, m_viewer);
    EXPECT_EQ(seeded, Rows()) << "the saved journal shows the same lines";
    Command(ID_FILE_CLOSE);

    // Clearing asks nothing and empties the register's text journal.
    m_boxes.clear();
    ASSERT_TRUE(EcrCommand(ID_JOURNAL_CLEAR_TEXT));
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ("Operation executed successfully.", m_boxes[0]);
    EXPECT_EQ(std::string::npos, Dump().find("jline 1 ")) << "the text journal is empty";
    EXPECT_NE(std::string::npos, Dump().find("clear journal 1 lines 200 result 0"));
}

TEST_F(JournalE2eTest, BinaryJournalShowsNothing)
{
    ASSERT_TRUE(EcrCommand(ID_JOURNAL_READ_BINARY));
    ASSERT_NE(nullptr, Table());
    ASSERT_NE(nullptr, m_viewer);
    EXPECT_TRUE(Rows().empty());
    EXPECT_NE(RC_OK, Table()->ExportCurrentCsv(true)) << "File > Export is grayed";
    Command(ID_FILE_CLOSE);

    ASSERT_TRUE(EcrCommand(ID_JOURNAL_CLEAR_BINARY));
    EXPECT_EQ(std::string::npos, Dump().find("jline 0 "));
}

} // namespace
