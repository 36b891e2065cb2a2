// The logos as the user walks them: the program's services, its main
// window, the New dialog, the logos' dialogs, their files and the register
// device over portavo.dll, all real; the register is the simulator behind
// COM<CASMIRA_E2E_PORT>, whose parameters and write log the tests read
// back from its dump file (CASMIRA_LOGOS_DUMP).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "params/GraphLogo/GraphLogoTable.h"
#include "params/TextLogo/TextLogoSet.h"
#include "resources/GraphLogo.h"
#include "resources/TextLogo.h"
#include "tests/e2e/ParamRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

using Bytes = std::vector<uint8_t>;

class LogosRoad : public e2e::ParamTableRoadTest {
protected:
    LogosRoad() : ParamTableRoadTest("casmira-logos-e2e", "CASMIRA_LOGOS_DUMP") {}
    void SetUp() override
    {
        ParamTableRoadTest::SetUp();
        m_templateIds = {IDD_TEXT_LOGO, IDD_GRAPHIC_LOGO};
    }

    std::map<uint32_t, std::string> Params() const { return ReadRegister().params; }
    size_t WriteCount() const { return ReadRegister().writes.size(); }
    // A register command: the parameters it wrote.
    std::set<uint32_t> Written(UINT command)
    {
        const size_t before = WriteCount();
        EXPECT_TRUE(EcrCommand(command));
        const std::vector<uint32_t> writes = ReadRegister().writes;
        return std::set<uint32_t>(writes.begin() + static_cast<long>(std::min(before, writes.size())), writes.end());
    }
    CDialog* Shown(int templateId) { return Editor(static_cast<UINT>(templateId)); }
    static std::string Hex(const uint8_t* p, size_t n)
    {
        std::string s = "x";
        char buf[4];
        for (size_t i = 0; i < n; ++i) {
            std::snprintf(buf, sizeof buf, "%02x", p[i]);
            s += buf;
        }
        return s;
    }
    Bytes Lines()
    {
        Bytes lines(kLogoLinesBytes);
        EXPECT_TRUE(Table() && GetLogoLines(Table()->GetAt(0), lines.data()));
        return lines;
    }
    static std::string FileBytes(const std::string& path) { return e2e::ReadAll(path); }
    void WriteBitmap(const std::string& path, const Bytes& lines)
    {
        const Bytes b = MakeLogoBitmap(lines.data());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // The half chosen in the graphical logo's dialog, as the user clicks it.
    void Choose(CDialog* dlg, int radio)
    {
        CheckRadioButton(dlg->m_hWnd, IDC_GLG_TOP, IDC_GLG_BOTTOM, radio);
        guitest::Click(*dlg, radio);
    }
    void SwitchTab(CDialog* dlg, int index)
    {
        HWND tabs = GetDlgItem(dlg->m_hWnd, IDC_TLG_TAB);
        ASSERT_NO_FATAL_FAILURE(e2e::ClickTab(tabs, index));
        ASSERT_EQ(index, SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    }
};

Bytes Pattern(uint32_t seed)
{
    Bytes lines(kLogoLinesBytes);
    for (uint8_t& b : lines) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return lines;
}

TEST_F(LogosRoad, GraphicLogoHalvesTravelAloneAndComeBackByteForByte)
{
    const Bytes top = Pattern(1), bottom = Pattern(2);
    const std::string topFile = Path("top.bmp"), bottomFile = Path("bottom.bmp");
    WriteBitmap(topFile, top);
    WriteBitmap(bottomFile, bottom);

    // The top picture opened by its content and sent: the top logo only.
    m_file = topFile;
    Command(ID_FILE_OPEN);
    ASSERT_NE(nullptr, Table());
    ASSERT_EQ(TT_GRAPHIC_LOGO, static_cast<int>(Table()->GetType()));
    ASSERT_NE(nullptr, Shown(IDD_GRAPHIC_LOGO));
    EXPECT_EQ(top, Lines());
    std::set<uint32_t> wrote = Written(ID_TOOL_TRANSMIT);
    for (uint32_t id : wrote)
        EXPECT_TRUE(id >= 651 && id <= 659) << "wrote " << id;
    for (uint32_t id = 652; id <= 659; ++id)
        EXPECT_EQ(1u, wrote.count(id)) << "strips go out without a read first: " << id;
    EXPECT_EQ(Hex(top.data(), kLogoStripBytes), Params()[652]);
    Command(ID_FILE_CLOSE);

    // The bottom picture, sent as the bottom logo.
    m_file = bottomFile;
    Command(ID_FILE_OPEN);
    CDialog* dlg = Shown(IDD_GRAPHIC_LOGO);
    ASSERT_NE(nullptr, dlg);
    Choose(dlg, IDC_GLG_BOTTOM);
    wrote = Written(ID_TOOL_TRANSMIT);
    for (uint32_t id : wrote)
        EXPECT_TRUE(id >= 701 && id <= 709) << "wrote " << id;
    for (uint32_t id = 702; id <= 709; ++id)
        EXPECT_EQ(1u, wrote.count(id)) << id;
    EXPECT_EQ(Hex(bottom.data() + 7 * kLogoStripBytes, kLogoStripBytes), Params()[709]);
    EXPECT_EQ("240", Params()[701]);
    Command(ID_FILE_CLOSE);

    // Received: the top logo by the main window's command, then the bottom
    // one into the open table; each saved is the file it was made from.
    ASSERT_TRUE(EcrCommand(ID_RECV_GRAPHIC_LOGO));
    ASSERT_NE(nullptr, Table());
    ASSERT_EQ(TT_GRAPHIC_LOGO, static_cast<int>(Table()->GetType()));
    EXPECT_EQ(top, Lines());
    m_file = Path("top-back.bmp");
    DeleteFileA(m_file.c_str());
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(topFile), FileBytes(m_file));

    dlg = Shown(IDD_GRAPHIC_LOGO);
    ASSERT_NE(nullptr, dlg);
    Choose(dlg, IDC_GLG_BOTTOM);
    ASSERT_TRUE(EcrCommand(ID_RECORD_RECEIVE));
    EXPECT_EQ(bottom, Lines());
    m_file = Path("bottom-back.bmp");
    DeleteFileA(m_file.c_str());
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(FileBytes(bottomFile), FileBytes(m_file));
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

TEST_F(LogosRoad, TextLogoReceivedEditedOnBothTabsSentOnceAndKept)
{
    ASSERT_TRUE(EcrCommand(ID_RECV_TEXT_LOGO));
    ASSERT_NE(nullptr, Table());
    ASSERT_EQ(TT_TEXT_LOGO, static_cast<int>(Table()->GetType()));
    CMemberRecord* r = Table()->GetAt(0)->AsMemberRecord();
    const std::map<uint32_t, std::string> seeded = Params();
    EXPECT_EQ(seeded.at(253), "\"" + r->Text(TLG_TOP_LINE1 + 2) + "\"");
    EXPECT_EQ(seeded.at(264), std::to_string(r->Number(TLG_BOTTOM_PRINTED)));
    CDialog* dlg = Shown(IDD_TEXT_LOGO);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(r->Text(TLG_TOP_LINE1 + 2), guitest::Text(GetDlgItem(dlg->m_hWnd, IDC_TLG_LINE1 + 2)));

    // Typed into both logos.
    const std::string shop = r->Text(TLG_TOP_LINE1) == "CASMIRA SHOP" ? "CASMIRA STORE" : "CASMIRA SHOP";
    guitest::Retype(GetDlgItem(dlg->m_hWnd, IDC_TLG_LINE1), shop);
    ASSERT_NO_FATAL_FAILURE(SwitchTab(dlg, 1));
    const std::string thanks = r->Text(TLG_BOTTOM_LINE1) == "THANK YOU" ? "SEE YOU" : "THANK YOU";
    guitest::Retype(GetDlgItem(dlg->m_hWnd, IDC_TLG_LINE1), thanks);

    // Sent: what changed, in the register's texts; a second send writes nothing.
    std::set<uint32_t> wrote = Written(ID_TOOL_TRANSMIT);
    EXPECT_EQ(1u, wrote.count(251));
    EXPECT_EQ(1u, wrote.count(258));
    for (uint32_t id : wrote)
        EXPECT_TRUE(id >= 251 && id <= 266) << "wrote " << id;
    EXPECT_EQ("\"" + shop + "\"", Params()[251]);
    EXPECT_EQ("\"" + thanks + "\"", Params()[258]);
    EXPECT_TRUE(Written(ID_TOOL_TRANSMIT).empty());

    // Saved, closed, opened: the same logo.
    const std::string image(reinterpret_cast<const char*>(r->Image()), r->Members().ImageSize());
    ASSERT_NO_FATAL_FAILURE(SaveCloseOpen("logo.lgo", TT_TEXT_LOGO));
    EXPECT_EQ(std::vector<std::string>{image}, Images());
    Command(ID_FILE_CLOSE);

    // Received again: the same logo.
    ASSERT_TRUE(EcrCommand(ID_RECV_TEXT_LOGO));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(std::vector<std::string>{image}, Images());
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

}  // namespace
