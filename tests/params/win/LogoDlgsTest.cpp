// The logos' dialogs on real windows: the text logo's two tabs over one set
// of controls, the graphical logo's preview, Invert and choice of half.
#include "params/GraphLogo/GraphLogoTable.h"
#include "params/GraphLogo/win/GraphLogoDlg.h"
#include "params/TextLogo/TextLogoSet.h"
#include "params/TextLogo/win/TextLogoDlg.h"
#include "resources/GraphLogo.h"
#include "resources/TextLogo.h"
#include "tests/params/win/SetDialogFixture.h"

#include <commctrl.h>

#include <string>
#include <vector>

using guitest::Text;

namespace {

// ---------------------------------------------------------------- text logo

class TextLogoDlgTest : public SetDialogTest {
protected:
    void SetUp() override { Open(TT_TEXT_LOGO, &RegisterTextLogoModule); }
    HWND Tabs() { return Item(IDC_TLG_TAB); }
    // Relies on the line controls having consecutive ids from IDC_TLG_LINE1 on: Line(5) is the
    // sixth line.
    HWND Line(int k) { return Item(IDC_TLG_LINE1 + k); }
    // The cast holds because SetUp opens the editor of TT_TEXT_LOGO.
    CTextLogoDlg& Dlg() { return *static_cast<CTextLogoDlg*>(m_dlg); }
    // A click on the tab, as the user changes logos.
    void SwitchTo(int index)
    {
        // Both tabs use the same controls, so a switch that failed unnoticed would let later
        // checks read the wrong logo. The second assertion therefore asks the dialog which logo it
        // shows.
        ASSERT_NO_FATAL_FAILURE(setdialogtest::ClickTab(Tabs(), index));
        ASSERT_EQ(index, Dlg().GetShownLogo());
    }
    // The spin's arrows set the read-only count.
    void Spin(int value) { SendMessageA(Item(IDC_TLG_PRINTED_SPIN), UDM_SETPOS32, 0, value); }
};

using setdialogtest::TabText;

TEST_F(TextLogoDlgTest, ANewLogoShowsTheTopLogoWithItsDefaults)
{
    EXPECT_EQ("Text logo", Text(m_dlg->m_hWnd).substr(0, 9));
    ASSERT_EQ(2, SendMessageA(Tabs(), TCM_GETITEMCOUNT, 0, 0));
    EXPECT_EQ("Top", TabText(Tabs(), 0));
    EXPECT_EQ("Bottom", TabText(Tabs(), 1));
    EXPECT_EQ(0, SendMessageA(Tabs(), TCM_GETCURSEL, 0, 0));
    for (int k = 0; k < kTextLogoLines; ++k)
        EXPECT_EQ("", Text(Line(k))) << k;
    EXPECT_EQ("6", Text(Item(IDC_TLG_PRINTED)));
    EXPECT_TRUE(GetWindowLongA(Item(IDC_TLG_PRINTED), GWL_STYLE) & ES_READONLY);
    EXPECT_EQ("Print text logo on journal", Text(Item(IDC_TLG_JOURNAL)));
    EXPECT_FALSE(Checked(IDC_TLG_JOURNAL));
    EXPECT_EQ("Close", Text(Item(IDOK)));
    EXPECT_FALSE(IsWindowVisible(Item(IDCANCEL)));
    // The two logos start with different counts, 6 at the top and 1 at the bottom, so this switch
    // shows that the field was loaded anew and not left over.
    SwitchTo(1);
    EXPECT_EQ("1", Text(Item(IDC_TLG_PRINTED)));
}

// With one set of controls for two logos, a switch has to put the shown values away before it
// loads the other logo's. The top logo gets count 3 and a check, the bottom one count 2 and no
// check, so a switch that left out either half would show one logo's values under the other tab.
TEST_F(TextLogoDlgTest, EachTabKeepsItsOwnLogoAcrossSwitches)
{
    guitest::Retype(Line(0), "WELCOME");
    guitest::Retype(Line(5), "TOP END");
    Spin(3);
    SendMessageA(Item(IDC_TLG_JOURNAL), BM_SETCHECK, BST_CHECKED, 0);
    SwitchTo(1);
    EXPECT_EQ("", Text(Line(0))) << "the bottom logo's own lines";
    EXPECT_EQ("1", Text(Item(IDC_TLG_PRINTED)));
    EXPECT_FALSE(Checked(IDC_TLG_JOURNAL));
    guitest::Retype(Line(0), "THANK YOU");
    Spin(2);
    SwitchTo(0);
    EXPECT_EQ("WELCOME", Text(Line(0)));
    EXPECT_EQ("TOP END", Text(Line(5)));
    EXPECT_EQ("3", Text(Item(IDC_TLG_PRINTED)));
    EXPECT_TRUE(Checked(IDC_TLG_JOURNAL));
    // Ends on the bottom tab, so Close has to store the controls as the bottom logo while the top
    // logo keeps what the earlier switches put away.
    SwitchTo(1);
    EXPECT_EQ("THANK YOU", Text(Line(0)));
    Close();
    EXPECT_EQ("WELCOME", Record().Text(TLG_TOP_LINE1));
    EXPECT_EQ("TOP END", Record().Text(TLG_TOP_LINE1 + 5));
    EXPECT_EQ(3, Record().Number(TLG_TOP_PRINTED));
    EXPECT_EQ(1, Record().Number(TLG_TOP_JOURNAL));
    EXPECT_EQ("THANK YOU", Record().Text(TLG_BOTTOM_LINE1));
    EXPECT_EQ(2, Record().Number(TLG_BOTTOM_PRINTED));
    EXPECT_EQ(0, Record().Number(TLG_BOTTOM_JOURNAL));
}

TEST_F(TextLogoDlgTest, LinesKeepTheirFirst33Characters)
{
    const std::string forty(40, 'W');
    // Forty characters are typed, seven more than the edit takes.
    guitest::Retype(Line(1), forty);
    EXPECT_EQ(std::string(33, 'W'), Text(Line(1))) << "typing stops at 33";
    // The limit of an edit binds typing, not SetWindowText, so all 40 characters stand in this
    // field and the store has to cut them itself: 30 times x and then "012" make 33.
    SetWindowTextA(Line(2), (std::string(30, 'x') + "0123456789").c_str());
    SendMessageA(m_dlg->m_hWnd, WM_CLOSE, 0, 0);   // closing the window stores as Close does
    EXPECT_EQ(std::string(33, 'W'), Record().Text(TLG_TOP_LINE1 + 1));
    EXPECT_EQ(std::string(30, 'x') + "012", Record().Text(TLG_TOP_LINE1 + 2));
}

TEST_F(TextLogoDlgTest, AReloadShowsTheSelectedTabsLogo)
{
    // Switched before the record changes, so the new values can reach the controls only through
    // Show and not through the loading that a tab switch does.
    SwitchTo(1);
    Record().SetText(TLG_BOTTOM_LINE1 + 3, "RECEIVED");
    Record().SetNumber(TLG_BOTTOM_PRINTED, 4);
    Show();
    EXPECT_EQ("RECEIVED", Text(Line(3)));
    EXPECT_EQ("4", Text(Item(IDC_TLG_PRINTED)));
}

TEST_F(TextLogoDlgTest, ACountTheSpinDoesNotOfferIsKeptUntilChanged)
{
    // A file or a register may hold any byte as the count; the spin offers
    // 0 to 6. An unchanged count is kept; what is typed beside it is stored.
    for (int count : {7, 100, 255}) {
        SCOPED_TRACE(count);
        // The pass before ended on the bottom tab. Going back to the top before the counts are set
        // means that this switch cannot put old fields over the new numbers.
        SwitchTo(0);
        Record().SetNumber(TLG_TOP_PRINTED, count);
        Record().SetNumber(TLG_BOTTOM_PRINTED, count);
        Show();
        EXPECT_EQ(std::to_string(count), Text(Item(IDC_TLG_PRINTED)));
        // Set up before the first switch of the pass, so a count refused at a switch is noticed as
        // well as one refused at the close.
        guitest::MessageBoxes boxes;
        guitest::Retype(Line(0), "TOP " + std::to_string(count));
        SwitchTo(1);
        EXPECT_EQ(std::to_string(count), Text(Item(IDC_TLG_PRINTED)));
        guitest::Retype(Line(1), "BOTTOM " + std::to_string(count));
        SwitchTo(0);
        EXPECT_EQ("TOP " + std::to_string(count), Text(Line(0))) << "the typed line went into the record";
        SwitchTo(1);
        EXPECT_EQ("BOTTOM " + std::to_string(count), Text(Line(1)));
        if (count == 100)
            SendMessageA(m_dlg->m_hWnd, WM_CLOSE, 0, 0);   // the close box stores as Close does
        else
            Close();
        // The text after << is evaluated only when the check fails, so boxes[0] is read only when
        // there is a box.
        EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
        EXPECT_EQ("TOP " + std::to_string(count), Record().Text(TLG_TOP_LINE1));
        EXPECT_EQ("BOTTOM " + std::to_string(count), Record().Text(TLG_BOTTOM_LINE1 + 1));
        EXPECT_EQ(count, Record().Number(TLG_TOP_PRINTED));
        EXPECT_EQ(count, Record().Number(TLG_BOTTOM_PRINTED));
    }

    // Changed, the count is checked: the arrows bring it into the range...
    Show();
    // The loop ended on the bottom tab, so the steps from here on concern the bottom logo, whose
    // kept count of 255 now becomes 4.
    Spin(4);
    ASSERT_EQ(1, m_dlg->StoreRecord());
    EXPECT_EQ(4, Record().Number(TLG_BOTTOM_PRINTED));
    // ...and a count set past it otherwise (the field takes no keys) is refused.
    SetWindowTextA(Item(IDC_TLG_PRINTED), "9");
    // A good line beside the refused count shows that a store takes all or nothing. The loop typed
    // only into the bottom logo's second line, so its first one must still be empty afterwards.
    guitest::Retype(Line(0), "NOT STORED");
    guitest::MessageBoxes boxes;
    EXPECT_EQ(0, m_dlg->StoreRecord());
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Please enter an integer between 0 and 6.", boxes.boxes[0].text);
    EXPECT_EQ(4, Record().Number(TLG_BOTTOM_PRINTED));
    EXPECT_EQ("", Record().Text(TLG_BOTTOM_LINE1));
}

TEST_F(TextLogoDlgTest, Picture)
{
    Record().SetText(TLG_TOP_LINE1, "   CASMIRA SHOP");
    Record().SetText(TLG_TOP_LINE1 + 1, "  12 Market Street");
    Record().SetText(TLG_TOP_LINE1 + 2, "  Tel. 555 0100");
    Record().SetNumber(TLG_TOP_PRINTED, 3);
    Record().SetNumber(TLG_TOP_JOURNAL, 1);
    Show();
    m_dlg->SetCaption("*noname*.lgo", true);
    Picture("text-logo-set-dialog.bmp");
}

// ---------------------------------------------------------------- graphical logo

class GraphLogoDlgTest : public SetDialogTest {
protected:
    void SetUp() override { Open(TT_GRAPHIC_LOGO, &RegisterGraphLogoModule); }
    // The chosen half is kept by the table and not by the record, so the tests of the radios reach
    // it through m_table.
    CGraphLogoTable& Table() { return *dynamic_cast<CGraphLogoTable*>(m_table.get()); }
    std::vector<uint8_t> Lines()
    {
        // Copies the dots as the record holds them, where a set bit is black; the preview's bits
        // from Screen() are the other way round.
        std::vector<uint8_t> lines(kLogoLinesBytes);
        EXPECT_TRUE(GetLogoLines(&Record(), lines.data()));
        return lines;
    }
    // The preview's bitmap bits: 46 bytes a line, 0 black.
    std::vector<uint8_t> Screen()
    {
        // STM_GETIMAGE hands out the bitmap the control goes on using, so it is read here and not
        // deleted.
        HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessageA(Item(IDC_GLG_PREVIEW), STM_GETIMAGE, IMAGE_BITMAP, 0));
        // GetBitmapBits pads a line to an even number of bytes: 45 bytes of dots take 46. Byte x
        // of line y is thus at y * 46 + x, and the last byte of a line holds no dots.
        std::vector<uint8_t> bits(kLogoHeight * 46);
        EXPECT_EQ(static_cast<LONG>(bits.size()), GetBitmapBits(shown, static_cast<LONG>(bits.size()), bits.data()));
        return bits;
    }
    void Choose(int radio)
    {
        // CheckRadioButton only moves the mark and sends no notification, so the Click after it is
        // needed for the dialog to learn of the choice.
        CheckRadioButton(m_dlg->m_hWnd, IDC_GLG_TOP, IDC_GLG_BOTTOM, radio);
        guitest::Click(*m_dlg, radio);
    }
};

TEST_F(GraphLogoDlgTest, ANewLogoShowsWhiteAndTheTopHalf)
{
    EXPECT_EQ("Graphical Logo", Text(m_dlg->m_hWnd).substr(0, 14));
    EXPECT_EQ("Invert", Text(Item(IDC_GLG_INVERT)));
    EXPECT_EQ("top", Text(Item(IDC_GLG_TOP)));
    EXPECT_EQ("bottom", Text(Item(IDC_GLG_BOTTOM)));
    EXPECT_EQ("Close", Text(Item(IDOK)));
    EXPECT_FALSE(IsWindowVisible(Item(IDCANCEL)));
    EXPECT_TRUE(Checked(IDC_GLG_TOP));
    EXPECT_FALSE(Checked(IDC_GLG_BOTTOM));
    const std::vector<uint8_t> screen = Screen();
    // The inner loop stops at kLogoLineBytes and so leaves out the padding byte. The assertion
    // ends the test at the first dark byte instead of reporting thousands.
    for (int y = 0; y < kLogoHeight; ++y)
        for (int x = 0; x < kLogoLineBytes; ++x)
            ASSERT_EQ(0xFF, screen[y * 46 + x]) << "white at line " << y << " byte " << x;
}

TEST_F(GraphLogoDlgTest, ThePreviewShowsTheRecordsDots)
{
    // One dot in the first byte's highest bit and one in the last byte's lowest bit check the
    // order of bits, the order of lines and the line length together. Black is 1 in the record and
    // 0 on the screen, so 0x80 shows as 0x7F and 0x01 as 0xFE.
    std::vector<uint8_t> lines(kLogoLinesBytes, 0);
    lines[0] = 0x80;                                   // top-left
    lines[kLogoLinesBytes - 1] = 0x01;                 // bottom-right
    SetLogoLines(&Record(), lines.data());
    Show();
    const std::vector<uint8_t> screen = Screen();
    EXPECT_EQ(0x7F, screen[0]);
    EXPECT_EQ(0xFE, screen[239 * 46 + 44]);
    EXPECT_EQ(0xFF, screen[1]);
}

TEST_F(GraphLogoDlgTest, InvertChangesTheRecordOnlyWhenTheDialogStores)
{
    std::vector<uint8_t> lines(kLogoLinesBytes);
    // As 31 is odd, the products cut to a byte run through all 256 values before they repeat, so
    // misplaced bytes are noticed.
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = static_cast<uint8_t>(i * 31);
    SetLogoLines(&Record(), lines.data());
    Show();
    guitest::Click(*m_dlg, IDC_GLG_INVERT);
    EXPECT_EQ(lines, Lines()) << "Invert alone changes the picture only";
    // lines[0] is 0, which is white and would show as 0xFF. Inverted, the screen byte equals the
    // record's byte, here 0x00.
    EXPECT_EQ(static_cast<uint8_t>(lines[0]), Screen()[0]) << "the negative: screen 0 is black";
    Close();
    std::vector<uint8_t> negative = lines;
    for (uint8_t& b : negative)
        b = static_cast<uint8_t>(~b);
    EXPECT_EQ(negative, Lines());

    // The record now holds the negative, so inverting it once more must bring back the first dots.
    Show();
    guitest::Click(*m_dlg, IDC_GLG_INVERT);
    SendMessageA(m_dlg->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(lines, Lines()) << "closing the window stores as Close does";
}

TEST_F(GraphLogoDlgTest, TheRadiosChooseTheHalfATransferMoves)
{
    Choose(IDC_GLG_BOTTOM);
    EXPECT_EQ(kLogoBottom, Table().GetActiveHalf());
    Show();
    EXPECT_TRUE(Checked(IDC_GLG_BOTTOM));
    Choose(IDC_GLG_TOP);
    EXPECT_EQ(kLogoTop, Table().GetActiveHalf());
    // This time the half is set on the table without a click, so the mark has to follow the table
    // when the dialog shows its record.
    Table().SetActiveHalf(kLogoBottom);
    Show();
    EXPECT_TRUE(Checked(IDC_GLG_BOTTOM));
    EXPECT_FALSE(Checked(IDC_GLG_TOP));
}

TEST_F(GraphLogoDlgTest, Picture)
{
    // A ring and a bar under it, as the register would print them.
    std::vector<uint8_t> lines(kLogoLinesBytes, 0);
    // Dot x lies in byte x / 8 with the leftmost dot in the highest bit: x = 10 sets 0x80 >> 2 =
    // 0x20 in byte 1 of its line.
    auto dot = [&](int x, int y) { lines[y * kLogoLineBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8)); };
    for (int y = 0; y < kLogoHeight; ++y) {
        for (int x = 0; x < kLogoWidth; ++x) {
            const int dx = x - 180, dy = y - 100, d2 = dx * dx + dy * dy;
            if ((d2 >= 70 * 70 && d2 <= 85 * 85) || (y >= 200 && y < 215 && x >= 60 && x < 300))
                dot(x, y);
        }
    }
    SetLogoLines(&Record(), lines.data());
    Show();
    m_dlg->SetCaption("*noname*.bmp", true);
    Picture("graphic-logo-set-dialog.bmp");
}

} // namespace
