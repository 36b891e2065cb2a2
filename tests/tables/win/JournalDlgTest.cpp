// The journal viewer on a real window: the lines of a text journal in its
// owner-data list, none for a binary journal, what it offers to export and
// the text it writes, and a journal of half a million lines shown to its
// last line.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/win/Afx.h"
#include "records/CsvStream.h"
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "resources/Journal.h"
#include "tables/Journal/JournalTables.h"
#include "tables/Journal/win/JournalDlg.h"
#include "tests/records/win/GuiTest.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Wraps the bytes as a value of the given type and sets it as the record's member. Numbers are
// passed low byte first, so {3, 0, 0, 0} is 3, and the length must fit 16 bits.
void SetBytes(CRecord& r, uint16_t id, MemberType type, const Bytes& b)
{
    CMemberValueBuf v;
    FillMemberValue(v, type, static_cast<uint16_t>(b.size()), b.data(), b.size());
    r.SetMember(id, &v);
}

// A test calls MakeJournal and then Show, because Show takes the editor's type and the record to
// open from m_table. The list helpers need the dialog Show makes.
class JournalDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        ASSERT_TRUE(RegisterJournalModule());
        RECT rc = {0, 0, 10, 10};
        m_parent.reset(new guitest::KeyWindow);
        ASSERT_TRUE(m_parent->CreateEx(0, "STATIC", "", WS_POPUP, rc, nullptr, 0));
    }
    // The dialog goes first because it displays records of the table, and the parent window goes
    // last. The null checks cover a test that stopped before making them.
    void TearDown() override
    {
        if (m_dlg)
            m_dlg->DestroyWindow();
        m_dlg.reset();
        m_table.reset();
        if (m_parent)
            m_parent->DestroyWindow();
    }
    // A journal of the type: the directory (width 29), then blocks of the
    // given lines, numbered "L<block>-<line>".
    void MakeJournal(int type, const std::vector<int>& blockLines,
                     const std::vector<std::string>& texts = std::vector<std::string>())
    {
        m_table.reset(dynamic_cast<CJournalTable*>(GetTableCreator(type)(type, *FindTableTypeInfo(type))));
        ASSERT_NE(nullptr, m_table);
        // A new journal already holds its directory as record 0, and the blocks are appended
        // behind it.
        CRecord* dir = m_table->GetAt(0);
        SetBytes(*dir, JOURNAL_ENTRY_COUNT, MT_DWORD, {3, 0, 0, 0});
        SetBytes(*dir, JOURNAL_DATA, MT_RAW, {3, 0, 1, 0, 29});
        // A running total of lines kept in 16 bits. In the long journal it wraps: 1365 blocks give
        // 65520, and the next gives 65568 - 65536 = 32.
        uint16_t counter = 0;
        std::vector<CRecord*> made(blockLines.size());
        ASSERT_EQ(static_cast<int>(made.size()), m_table->CreateRecords(static_cast<uint32_t>(made.size()), made.data()));
        for (size_t b = 0; b < blockLines.size(); ++b) {
            Bytes data;
            for (int l = 0; l < blockLines[b]; ++l) {
                // Zeroed, with one byte more than the line width. A short line is thus padded with
                // zeros to 29 bytes, and a text of 29 still has a terminator.
                char text[30] = {};
                // Given texts are repeated in turn. The index counts 48 lines to a block even when
                // it has fewer, so with 12 texts each block starts at the first one.
                if (texts.empty())
                    std::snprintf(text, sizeof text, "L%zu-%d", b, l);
                else
                    texts[(b * 48 + static_cast<size_t>(l)) % texts.size()].copy(text, 29);
                data.insert(data.end(), text, text + 29);
            }
            counter = static_cast<uint16_t>(counter + blockLines[b]);
            SetBytes(*made[b], JOURNAL_COUNTER, MT_WORD, {static_cast<uint8_t>(counter), static_cast<uint8_t>(counter >> 8)});
            SetBytes(*made[b], JOURNAL_DATA, MT_RAW, data);
            // Appended in block order, after counter and data are set, as the line order follows
            // from it.
            ASSERT_TRUE(m_table->Append(made[b], 0));
        }
    }
    // Opens the viewer on the directory record, from which it reaches the lines of the blocks.
    void Show()
    {
        IRecordEditor* editor = GetTableEditor(m_table->GetType())(m_parent->m_hWnd, IDD_JOURNAL);
        m_dlg.reset(dynamic_cast<CJournalDlg*>(editor));
        ASSERT_NE(nullptr, m_dlg);
        m_dlg->ShowRecord(m_table->GetAt(0));
        guitest::Pump();
    }
    HWND List() { return GetDlgItem(m_dlg->m_hWnd, IDC_JOURNAL_LIST); }
    int Rows() { return static_cast<int>(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0)); }
    std::string Row(int i) { return guitest::ListCell(List(), i, 0); }
    // Tests the control's own style bit, which does not depend on the dialog being on screen.
    bool Visible(int id) { return (GetWindowLongPtrA(GetDlgItem(m_dlg->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }

    std::unique_ptr<guitest::KeyWindow> m_parent;
    std::unique_ptr<CJournalTable> m_table;
    std::unique_ptr<CJournalDlg> m_dlg;
};

TEST_F(JournalDlgTest, TextJournalShowsItsLines)
{
    ASSERT_NO_FATAL_FAILURE(MakeJournal(TT_JOURNAL_TEXT, {3, 2}));
    ASSERT_NO_FATAL_FAILURE(Show());
    // 3 + 2 lines; the directory record adds no row.
    ASSERT_EQ(5, Rows());
    EXPECT_EQ("L0-0", Row(0));
    EXPECT_EQ("L1-1", Row(4));
    // An owner-data list holds no texts and asks the dialog for each one, which is what lets it
    // show very long journals.
    EXPECT_TRUE(GetWindowLongPtrA(List(), GWL_STYLE) & LVS_OWNERDATA);
    EXPECT_GT(SendMessageA(List(), LVM_GETCOLUMNWIDTH, 0, 0), 0);
    EXPECT_FALSE(Visible(IDOK));
    EXPECT_FALSE(Visible(IDCANCEL));
    // Without a stream nothing is written, and the result only tells whether there is something to
    // export.
    EXPECT_EQ(RC_OK, m_dlg->ExportCsv(nullptr)) << "lines to export";

    const std::string path = "journal-viewer-export.txt";
    {
        CCsvStream out;
        ASSERT_TRUE(out.OpenWrite(path));
        EXPECT_EQ(RC_OK, m_dlg->ExportCsv(&out));
        EXPECT_EQ(RC_OK, out.Close());
    }
    std::ifstream in(path, std::ios::binary);
    // Lines end at their text: the zeros that pad each one to 29 bytes are not exported.
    EXPECT_EQ("L0-0\r\nL0-1\r\nL0-2\r\nL1-0\r\nL1-1\r\n",
              std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    // Windows does not delete a file that this stream still holds open.
    in.close();
    DeleteFileA(path.c_str());

}

// The viewer's picture: a journal of receipts.
TEST_F(JournalDlgTest, Picture)
{
    const std::vector<std::string> receipt = {
        "        DEMO SHOP",           "  MAIN STREET 12, PRAGUE",  "",
        "MILK 1L               1.99 A", "BREAD                 3.29 A", "APPLES 1.25kg         2.44 B",
        "-----------------------------", "TOTAL                 7.72",   "CASH                 10.00",
        "CHANGE                2.28",   "17.12.2026 18:42  #0042  C1",  "",
    };
    // Each block of 24 lines holds the 12-line receipt twice, so the picture's journal has four.
    ASSERT_NO_FATAL_FAILURE(MakeJournal(TT_JOURNAL_TEXT, {24, 24}, receipt));
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_EQ(48, Rows());
    EXPECT_EQ("MILK 1L               1.99 A", Row(3));
    m_dlg->ShowWindow(SW_SHOW);
    guitest::Pump();
    RedrawWindow(m_dlg->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::Pump();
    guitest::SaveWindowBitmap(m_dlg->m_hWnd, "journal-viewer.bmp");
}

// The blocks are the same as in the text journal test, so only the journal's type accounts for the
// empty list and the refused export.
TEST_F(JournalDlgTest, BinaryJournalShowsNothingToExport)
{
    ASSERT_NO_FATAL_FAILURE(MakeJournal(TT_JOURNAL_BINARY, {3, 2}));
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(0, Rows());
    EXPECT_NE(RC_OK, m_dlg->ExportCsv(nullptr));
}

// 10 000 blocks of 48 lines: the viewer opens over the line index and
// shows the last line.
TEST_F(JournalDlgTest, LongJournalScrollsToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(MakeJournal(TT_JOURNAL_TEXT, std::vector<int>(10000, 48)));
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_EQ(480000, Rows());
    SendMessageA(List(), LVM_ENSUREVISIBLE, 479999, FALSE);
    guitest::Pump();
    // Row 479999 is 9999 * 48 + 47, the last line of the last block, so the index does not follow
    // the wrapped 16-bit counter.
    EXPECT_EQ("L9999-47", Row(479999));
    // With the last row in view, the top row is at most one page above it: for 20 rows a page, not
    // before 479979.
    EXPECT_GE(SendMessageA(List(), LVM_GETTOPINDEX, 0, 0), 479999 - SendMessageA(List(), LVM_GETCOUNTPERPAGE, 0, 0));
}

} // namespace
