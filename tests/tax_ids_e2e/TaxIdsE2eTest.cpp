// The tax levels, the identification numbers and the registration number
// as the user walks them: the program's services, its main window, the
// service-mode password and New dialogs, the sets' own dialogs, their files
// and the register device over portavo.dll, all real; the register is the
// simulator behind COM<CASMIRA_E2E_PORT>, whose service password is "2718"
// (tests/e2e/data/tables-road.txt) and whose contents the tests read back
// from its dump file (CASMIRA_TAX_IDS_DUMP).
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <fstream>
#include <map>
#include <string>

#include "params/IdNumbers/IdNumbersSet.h"
#include "params/TaxLevels/TaxLevelsSet.h"
#include "resources/ParamIdNumbers.h"
#include "resources/ParamTaxLevels.h"
#include "tests/e2e/ParamRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

constexpr const char* kPassword = "2718";
constexpr const char* kWrongPassword = "6666";

class TaxIdsRoad : public e2e::ParamTableRoadTest {
protected:
    TaxIdsRoad() : ParamTableRoadTest("casmira-taxids-e2e", "CASMIRA_TAX_IDS_DUMP") {}

    void SetUp() override
    {
        ParamTableRoadTest::SetUp();
        // The sets are service-mode sets: File > Service mode first.
        Command(ID_FILE_SERVICE_MODE);
        ASSERT_EQ(1, m_dlg->m_nServiceMode);
    }

    // File > New, the New dialog's row `name`: a table of `type`.
    void New(const char* name, int type)
    {
        m_newItem = name;
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Table());
        ASSERT_EQ(type, static_cast<int>(Table()->GetType()));
    }
    CMemberRecord& Record() { return *Table()->GetAt(0)->AsMemberRecord(); }
    // The open table's dialog on the screen.
    HWND Dialog(UINT templateId)
    {
        CDialog* dlg = Editor(templateId);
        return dlg ? dlg->m_hWnd : nullptr;
    }
    static std::string ItemText(HWND dlg, int id) { return guitest::Text(GetDlgItem(dlg, id)); }
    static void Retype(HWND dlg, int id, const std::string& text) { guitest::Retype(GetDlgItem(dlg, id), text); }
    static void Select(HWND dlg, int id, int item) { SendDlgItemMessageA(dlg, id, CB_SETCURSEL, item, 0); }
    static void ChooseLeftSide(HWND dlg, int both, int left)
    {
        CheckDlgButton(dlg, both, BST_UNCHECKED);
        CheckDlgButton(dlg, left, BST_CHECKED);
    }

    // The register's parameters as the dump writes them (texts in quotes).
    std::map<uint32_t, std::string> Params() const { return ReadRegister().params; }
    std::string Dump() const { return e2e::ReadAll(DumpPath()); }
    // No typed password anywhere the program or the register shows: the
    // messages, the transfer logs, the dump (the register's own password
    // line aside).
    void ExpectPasswordsUnseen()
    {
        for (const auto& texts : {m_boxes, m_logs})
            for (const std::string& t : texts)
                for (const char* p : {kPassword, kWrongPassword})
                    EXPECT_EQ(std::string::npos, t.find(p)) << t;
        std::string dump = Dump();
        const std::string own = "password \"" + std::string(kPassword) + "\"\n";
        const size_t at = dump.find(own);
        if (at != std::string::npos)
            dump.erase(at, own.size());
        for (const char* p : {kPassword, kWrongPassword})
            EXPECT_FALSE(HoldsWord(dump, p)) << "the dump shows a typed password";
    }
    // Whether TEXT holds WORD standing alone: the other roads' records in
    // the shared register's dump (a logo's hex bytes) may hold its digits
    // inside a longer run.
    static bool HoldsWord(const std::string& text, const std::string& word)
    {
        auto inWord = [](char c) { return isalnum(static_cast<unsigned char>(c)) != 0; };
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            const size_t end = at + word.size();
            if ((at == 0 || !inWord(text[at - 1])) && (end == text.size() || !inWord(text[end])))
                return true;
        }
        return false;
    }
};

// The tax levels: a wrong password is the register's refusal, shown, and
// changes nothing there; the right one sends the levels, which come back
// the same; no file, reception or reload shows a password.
TEST_F(TaxIdsRoad, TaxLevels)
{
    ASSERT_NO_FATAL_FAILURE(New("Tax levels", TT_TAX));
    HWND dlg = Dialog(IDD_PARAM_TAX);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("10.00", ItemText(dlg, IDC_TAX_RATE_1));
    Retype(dlg, IDC_TAX_RATE_1, "21.00");
    Retype(dlg, IDC_TAX_RATE_3, "5.50");
    Select(dlg, IDC_TAX_FLAG_2, 1);
    Select(dlg, IDC_TAX_COUNT_6, 1);
    ChooseLeftSide(dlg, IDC_TAX_BOTH_SIDES, IDC_TAX_LEFT_SIDE);
    Retype(dlg, IDC_TAX_PASSWORD, kWrongPassword);
    const std::string before = Params()[155];

    ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
    ASSERT_EQ(1u, m_boxes.size()) << "the register's refusal is shown";
    EXPECT_NE(std::string::npos, m_boxes[0].find("Cannot change system parameter")) << m_boxes[0];
    EXPECT_EQ(before, Params()[155]) << "the rates are unchanged";
    m_boxes.clear();

    Retype(dlg, IDC_TAX_PASSWORD, kPassword);
    ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    std::map<uint32_t, std::string> reg = Params();
    EXPECT_EQ("2100", reg[155]);
    EXPECT_EQ("550", reg[163]);
    EXPECT_EQ("1", reg[160]);
    EXPECT_EQ("1", reg[177]);
    const std::string sent(reinterpret_cast<const char*>(Record().Image()), 5 * kTaxLevels);

    // Saved and opened: no password in the file or the dialog.
    ASSERT_NO_FATAL_FAILURE(SaveCloseOpen("levels.tax", TT_TAX));
    EXPECT_EQ("", Record().Text(TAX_PASSWORD));
    const std::string bytes = e2e::ReadAll(Path("levels.tax"));
    EXPECT_EQ(std::string::npos, bytes.find(kPassword));
    dlg = Dialog(IDD_PARAM_TAX);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("21.00", ItemText(dlg, IDC_TAX_RATE_1));
    EXPECT_EQ("", ItemText(dlg, IDC_TAX_PASSWORD));
    Command(ID_FILE_CLOSE);

    // Received: the levels the register took, the password still unseen.
    ASSERT_TRUE(EcrCommand(ID_RECV_TAX_LEVELS));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(TT_TAX, static_cast<int>(Table()->GetType()));
    EXPECT_EQ(sent, std::string(reinterpret_cast<const char*>(Record().Image()), sent.size()));
    dlg = Dialog(IDD_PARAM_TAX);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("5.50", ItemText(dlg, IDC_TAX_RATE_3));
    EXPECT_EQ("", ItemText(dlg, IDC_TAX_PASSWORD));
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    ExpectPasswordsUnseen();
}

// The registration number goes as function 42; the identification numbers
// then show it as number 2 and send only numbers 3-9 and the positions.
TEST_F(TaxIdsRoad, RegistrationNumberThenIdentificationNumbers)
{
    ASSERT_NO_FATAL_FAILURE(New("Reregisetr ECR", TT_ID_REREGISTER));
    HWND dlg = Dialog(IDD_PARAM_ID_REREGISTER);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("DI\xC8", ItemText(dlg, IDC_DIC_NUMBER_2));
    Retype(dlg, IDC_DIC_NUMBER_2, "CZ24681357");
    Retype(dlg, IDC_DIC_PASSWORD, kPassword);
    ChooseLeftSide(dlg, IDC_DIC_BOTH_SIDES, IDC_DIC_LEFT_SIDE);
    ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    EXPECT_EQ("\"CZ24681357\"", Params()[202]);
    ASSERT_NO_FATAL_FAILURE(SaveCloseOpen("number.dic", TT_ID_REREGISTER));
    EXPECT_EQ("CZ24681357", Record().Text(DIC_NUMBER_2));
    EXPECT_EQ("", Record().Text(DIC_PASSWORD)) << "the password is no file's";
    Command(ID_FILE_CLOSE);
    ASSERT_TRUE(EcrCommand(ID_RECV_REGISTRATION));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ("CZ24681357", Record().Text(DIC_NUMBER_2));
    dlg = Dialog(IDD_PARAM_ID_REREGISTER);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("", ItemText(dlg, IDC_DIC_PASSWORD));
    Command(ID_FILE_CLOSE);

    // The identification numbers: number 2 as registered, number 4 as
    // seeded; an edit sends only what the register takes.
    ASSERT_TRUE(EcrCommand(ID_RECV_ID_NUMBERS));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(TT_ID_NUMBERS, static_cast<int>(Table()->GetType()));
    dlg = Dialog(IDD_PARAM_ID_NUMBERS);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("CZ24681357", ItemText(dlg, IDC_IDN_TEXT_2));
    EXPECT_EQ("SEEDED NUMBER 4", ItemText(dlg, IDC_IDN_TEXT_4));
    Retype(dlg, IDC_IDN_TEXT_5, "SHOP 5");
    Select(dlg, IDC_IDN_POS_5, 2);
    ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
    std::map<uint32_t, std::string> reg = Params();
    EXPECT_EQ("\"SHOP 5\"", reg[205]);
    EXPECT_EQ("2", reg[214]);
    EXPECT_EQ("\"CZ24681357\"", reg[202]) << "number 2 is never sent";
    ASSERT_NO_FATAL_FAILURE(SaveCloseOpen("numbers.idn", TT_ID_NUMBERS));
    EXPECT_EQ("SHOP 5", Record().Text(IDN_TEXT_1 + 4));
    EXPECT_EQ(2, Record().Number(IDN_POSITION_1 + 4));
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    ExpectPasswordsUnseen();
}

}  // namespace

// A tax-levels file whose header is whole but holds no record is refused
// with "Cannot read file!" before the open set is asked about: the set
// that was open stays, with its dialog, and nothing was asked.
TEST_F(TaxIdsRoad, TaxFileWithoutItsRecordIsRefusedAndTheOpenSetStays)
{
    ASSERT_NO_FATAL_FAILURE(New("Tax levels", TT_TAX));
    HWND dlg = Dialog(IDD_PARAM_TAX);
    ASSERT_NE(nullptr, dlg);
    Retype(dlg, IDC_TAX_RATE_1, "21.00");
    m_file = Path("whole.tax");
    DeleteFileA(m_file.c_str());
    Command(ID_FILE_SAVE);
    const std::string whole = e2e::ReadAll(m_file);
    ASSERT_GT(whole.size(), 16u);
    const size_t header = 16 + 6 * (static_cast<uint8_t>(whole[8]) | static_cast<uint8_t>(whole[9]) << 8);
    ASSERT_LT(header, whole.size());
    m_file = Path("empty.tax");
    {
        std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
        out << whole.substr(0, header - 4) << std::string(4, '\0');
    }
    CEditedTable* open = Table();
    m_questions.clear();
    m_boxes.clear();
    Command(ID_FILE_OPEN);
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_NE(std::string::npos, m_boxes[0].find("Cannot read file!")) << m_boxes[0];
    EXPECT_TRUE(m_questions.empty()) << m_questions[0];
    EXPECT_EQ(open, Table());
    ASSERT_EQ(1, Table()->GetRecordCount());
    EXPECT_EQ(Path("whole.tax"), Table()->GetPathName());
    dlg = Dialog(IDD_PARAM_TAX);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("21.00", ItemText(dlg, IDC_TAX_RATE_1));
    Command(ID_FILE_CLOSE);
}
