// The record dialog and the records it shows, through the program:
// - a department file of two records opened, a record inserted (the
//   department dialog shows it, a name typed but not stored), Record >
//   Delete > Range answered Yes, then File > Save As, Save or Close answered
//   Yes: the program goes on, the dialog shows a record that is still in the
//   table or is hidden, and the saved file holds none of the deleted records
//   nor what was typed for them, without a word about what was typed;
// - customers and PLUs made in their dialog, one shown again with "<",
//   Record > Recalculate prices at a rate of 2, File > Save As: the saved
//   file holds every amount converted, the shown record's too.
// The program's services, main window, tables and dialogs are all real.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/Customer.h"
#include "resources/Dept.h"
#include "resources/Plu.h"
#include "resources/SharedDialogs.h"
#include "tables/Customer/CustomerTable.h"
#include "tables/Dept/DeptTable.h"
#include "tables/Plu/PluTable.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

class ShownRecordRoad : public e2e::TableRoadTest {
protected:
    ShownRecordRoad() : TableRoadTest("casmira-shown-record-e2e", "CASMIRA_SHOWN_RECORD_DUMP")
    {
        m_newItem = "DPTs";
        m_templateId = IDD_DEPT;
    }

    // A department file of two named records, opened.
    void OpenTwoRecordFile()
    {
        ASSERT_NO_FATAL_FAILURE(NewTextsSaveOpen(IDC_DEPT_NAME, {"FRUIT", "BAKERY"}, "two.dpt", TT_DEPT));
        ASSERT_EQ((std::vector<uint32_t>{1, 2}), TableKeys());
    }
    std::string NameOf(uint32_t key)
    {
        CMemberRecord* r = Rec(key);
        return r ? r->Text(DPT_TEXT) : std::string();
    }
};

struct Case {
    const char* what;
    const char* first;                 // the range typed ("": its defaults, every record)
    const char* last;
    uint32_t shown;                    // the dialog's record afterwards (0: hidden)
    std::vector<uint32_t> saved;       // the keys of the saved file
    std::vector<std::string> names;
};

} // namespace

TEST_F(ShownRecordRoad, DeleteRangeOfTheShownRecordThenSaveAs)
{
    const Case cases[] = {
        {"every record", "", "", 0, {}, {}},
        {"the inserted record", "3", "3", 2, {1, 2}, {"FRUIT", "BAKERY"}},
        {"the inserted record and the one before", "2", "3", 1, {1}, {"FRUIT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.clear();
        m_questions.clear();
        ASSERT_NO_FATAL_FAILURE(OpenTwoRecordFile());

        m_recordDlg = nullptr;
        Command(ID_RECORD_INSERT);
        ASSERT_NE(nullptr, m_recordDlg);
        ASSERT_EQ((std::vector<uint32_t>{1, 2, 3}), TableKeys());
        ASSERT_TRUE(m_recordDlg->IsWindowVisible());
        SetWindowTextA(Field(IDC_DEPT_NAME), "TYPED");

        Range(c.first, c.last);
        Command(ID_RECORD_DELETE_RANGE);
        ASSERT_FALSE(m_questions.empty());
        EXPECT_EQ("\"Really remove record(s)?\"", m_questions.back());
        if (c.shown) {
            EXPECT_TRUE(m_recordDlg->IsWindowVisible());
            EXPECT_EQ(std::to_string(c.shown), guitest::Text(Field(IDC_DEPT_ID)));
            EXPECT_EQ(NameOf(c.shown), guitest::Text(Field(IDC_DEPT_NAME)));
        } else {
            EXPECT_FALSE(m_recordDlg->IsWindowVisible());
        }

        m_file = Path("after.dpt");
        DeleteFileA(m_file.c_str());
        Command(ID_FILE_SAVE_AS);
        ASSERT_TRUE(IsWindow(m_dlg->m_hWnd)) << "the program goes on";
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(c.saved, TableKeys());
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_file.c_str()));
        EXPECT_EQ(std::string::npos, e2e::ReadAll(m_file).find("TYPED"));
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];

        // The file opened again by its content.
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(nullptr, Table());
        Command(ID_FILE_OPEN);
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(TT_DEPT, static_cast<int>(Table()->GetType()));
        EXPECT_EQ(c.saved, TableKeys());
        std::vector<std::string> names;
        for (uint32_t k : c.saved)
            names.push_back(NameOf(k));
        EXPECT_EQ(c.names, names);
        Command(ID_FILE_CLOSE);
    }
}

// What was typed for a record that left the table is dropped with it: the
// next save, Save As or Close answered Yes neither checks it (no "Please
// enter no more than 20 characters.") nor writes it.
TEST_F(ShownRecordRoad, TypedTextOfARecordThatLeftIsNeitherCheckedNorSaved)
{
    const std::string typed(25, 'W');
    const struct {
        const char* what;
        UINT command;
        const char* file;          // the file written
    } cases[] = {
        {"File > Save", ID_FILE_SAVE, "two.dpt"},
        {"File > Save As", ID_FILE_SAVE_AS, "after.dpt"},
        {"File > Close answered Yes", ID_FILE_CLOSE, "two.dpt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenTwoRecordFile());
        m_recordDlg = nullptr;
        Command(ID_RECORD_INSERT);
        ASSERT_NE(nullptr, m_recordDlg);
        SetWindowTextA(Field(IDC_DEPT_NAME), typed.c_str());
        Range("", "");
        Command(ID_RECORD_DELETE_RANGE);
        ASSERT_TRUE(TableKeys().empty());
        EXPECT_FALSE(m_recordDlg->IsWindowVisible());
        m_boxes.clear();

        m_file = Path(c.file);
        DeleteFileA(m_file.c_str());
        if (c.command == ID_FILE_CLOSE) {
            // "Save file ... changes?" answered Yes.
            MessageBoxHook program = AfxSetMessageBoxHook([this](HWND, const char* text, const char*, UINT type) {
                const UINT buttons = type & MB_TYPEMASK;
                (buttons == MB_OK ? m_boxes : m_questions).push_back(text ? text : "");
                return buttons == MB_OK ? IDOK : IDYES;
            });
            Command(c.command);
            AfxSetMessageBoxHook(program);
            EXPECT_EQ(nullptr, Table());
        } else {
            Command(c.command);
            ASSERT_NE(nullptr, Table());
        }
        ASSERT_TRUE(IsWindow(m_dlg->m_hWnd)) << "the program goes on";
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        const std::string saved = e2e::ReadAll(m_file);
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(std::string::npos, saved.find("WWWWW"));

        if (Table())
            Command(ID_FILE_CLOSE);
        Command(ID_FILE_OPEN);
        ASSERT_NE(nullptr, Table());
        EXPECT_TRUE(TableKeys().empty());
        Command(ID_FILE_CLOSE);
    }
}

namespace {

// The money of a record: a member and the text typed for it.
struct Amount {
    int control;
    uint16_t member;
    const char* text;
    int64_t converted;         // the value at a rate of 2 (4 implied decimals)
};

struct ConvertCase {
    const char* what;
    int type;
    int templateId;
    const char* file;
    int idControl, nameControl;
    std::vector<std::vector<Amount>> records;   // keys 1, 2, ...
};

// The amount a field shows, with 4 implied decimals.
int64_t Amount4(const std::string& text)
{
    return std::llround(std::strtod(text.c_str(), nullptr) * 10000);
}

// The conversion rate asked by Record > Recalculate prices answered 2.
class RecalculateRoad : public e2e::TableRoadTest {
protected:
    RecalculateRoad() : TableRoadTest("casmira-recalc-shown-e2e", "CASMIRA_SHOWN_RECORD_DUMP") {}
    void OnDialog(CDialog* d) override
    {
        if (d->GetTemplateId() == IDD_CONVERSION_RATE) {
            ++m_rates;
            guitest::Retype(GetDlgItem(d->m_hWnd, IDC_RATE), "2");
            guitest::Click(*d, IDOK);
        } else {
            TableRoadTest::OnDialog(d);
        }
    }
    int m_rates = 0;
};

} // namespace

// Records made in the dialog, a new one inserted, "<" back to the one
// before, Record > Recalculate prices at 2, File > Save As: every amount of
// the file is converted, the shown record's too, and the dialog shows the
// converted values.
TEST_F(RecalculateRoad, RecalculateWithARecordShownThenSaveAs)
{
    const ConvertCase cases[] = {
        {"customers", TT_CUSTOMER, IDD_CUSTOMER, "customers.cst", IDC_CST_ID, IDC_CST_NAME,
         {{{IDC_CST_CREDIT_LIMIT, CST_CREDIT_LIMIT, "1500.25", 7501250},
           {IDC_CST_CREDIT_VALUE, CST_CREDIT_VALUE, "-12.34", -61700}},
          {{IDC_CST_CREDIT_LIMIT, CST_CREDIT_LIMIT, "200.00", 1000000},
           {IDC_CST_CREDIT_VALUE, CST_CREDIT_VALUE, "30.00", 150000}}}},
        {"PLUs", TT_PLU, IDD_PLU, "prices.plu", IDC_PLU_ID, IDC_PLU_NAME,
         {{{IDC_PLU_PRICE1, PLU_PRICE1, "10.00", 50000}, {IDC_PLU_PRICE2, PLU_PRICE2, "3.50", 17500}},
          {{IDC_PLU_PRICE1, PLU_PRICE1, "24.00", 120000}, {IDC_PLU_PRICE2, PLU_PRICE2, "7.00", 35000}}}},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_newType = c.type;
        m_templateId = c.templateId;
        m_recordDlg = nullptr;
        m_boxes.clear();
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Table());
        ASSERT_EQ(c.type, static_cast<int>(Table()->GetType()));
        for (size_t i = 0; i < c.records.size(); ++i) {
            Command(ID_RECORD_INSERT);
            ASSERT_NE(nullptr, m_recordDlg);
            SetWindowTextA(Field(c.nameControl), ("NAME" + std::to_string(i + 1)).c_str());
            for (const Amount& a : c.records[i])
                guitest::Retype(Item(a.control), a.text);
            guitest::Click(*m_recordDlg, IDOK);
        }
        ASSERT_EQ(static_cast<int>(c.records.size()), Table()->GetRecordCount());

        // A new record shown, then "<": the dialog shows the last one made.
        Command(ID_RECORD_INSERT);
        guitest::Click(*m_recordDlg, IDC_NAV_PREVIOUS);
        const uint32_t shown = static_cast<uint32_t>(c.records.size());
        ASSERT_EQ(std::to_string(shown), guitest::Text(Field(c.idControl)));
        const std::string shownName = guitest::Text(Field(c.nameControl));

        m_rates = 0;
        Command(ID_RECORD_RECALCULATE);
        EXPECT_EQ(1, m_rates);
        EXPECT_TRUE(m_recordDlg->IsWindowVisible());
        EXPECT_EQ(shownName, guitest::Text(Field(c.nameControl)));
        // The dialog shows the shown record's converted amounts.
        for (const Amount& a : c.records.back())
            EXPECT_EQ(a.converted, Amount4(guitest::Text(Item(a.control)))) << a.text;

        m_file = Path(c.file);
        DeleteFileA(m_file.c_str());
        Command(ID_FILE_SAVE_AS);
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Command(ID_FILE_CLOSE);
        ASSERT_EQ(nullptr, Table());
        Command(ID_FILE_OPEN);
        ASSERT_NE(nullptr, Table());
        ASSERT_EQ(c.type, static_cast<int>(Table()->GetType()));
        for (size_t i = 0; i < c.records.size(); ++i) {
            CMemberRecord* r = Rec(static_cast<uint32_t>(i + 1));
            ASSERT_NE(nullptr, r);
            for (const Amount& a : c.records[i])
                EXPECT_EQ(a.converted, r->Number(a.member)) << "record " << i + 1 << " typed " << a.text;
        }
        Command(ID_FILE_CLOSE);
    }
}
