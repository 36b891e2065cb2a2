// The memory ranges' dialog on a real window: the pairs shown beside their
// labels, fields that take no input, and a Close that changes nothing.
#include "params/MemRanges/MemRangesSet.h"
#include "params/MemRanges/win/MemRangesDlg.h"
#include "resources/ParamMemRanges.h"
#include "tests/params/win/SetDialogFixture.h"

#include <cstring>
#include <string>
#include <vector>

using guitest::Text;

namespace {

// The position of a row in the table is the pair number that MemRangeIdMember and MemRangeMember
// take, so a row put in between would shift the members of all rows after it.
struct Pair {
    const char* label;
    int idField;   // the range field is the next control
    int defaultId;
    int defaultRange;
};

// Pair k of the set; pair 19 has no default of the register and starts at 0.
const Pair kPairs[kMemRangePairs] = {
    {"PLU", IDC_MEM_PLU_ID, 0, 1000},
    {"DTP", IDC_MEM_DTP_ID, 1, 16},
    {"Surcharge discount", IDC_MEM_SUR_DISC_ID, 2, 7},
    {"Payment", IDC_MEM_PAYMENT_ID, 3, 12},
    {"Cashier", IDC_MEM_CASHIER_ID, 4, 6},
    {"Table", IDC_MEM_TABLE_ID, 5, 99},
    {"Customer", IDC_MEM_CUSTOMER_ID, 6, 20},
    {"Bill items", IDC_MEM_BILL_ITEMS_ID, 7, 500},
    {"Bill", IDC_MEM_BILL_ID, 8, 100},
    {"DPT group", IDC_MEM_DPT_GROUP_ID, 9, 8},
    {"Link PLU", IDC_MEM_LINK_PLU_ID, 10, 50},
    {"Promotion", IDC_MEM_PROMOTION_ID, 11, 0},
    {"Unit", IDC_MEM_UNIT_ID, 12, 8},
    {"Descriptive text", IDC_MEM_DESC_TEXT_ID, 13, 20},
    {"Link text", IDC_MEM_LINK_TEXT_ID, 14, 50},
    {"Direct key", IDC_MEM_DIRECT_KEY_ID, 15, 160},
    {"Additive text", IDC_MEM_ADD_TEXT_ID, 16, 10},
    {"Customer text", IDC_MEM_CUST_TEXT_ID, 17, 1},
    {"Promo", IDC_MEM_PROMO_ID, 18, 0},
    {"Cashier payments", IDC_MEM_CASHIER_PAY_ID, 0, 0},
};

// The rectangle is in the dialog's client coordinates, as Place gives it for the fields too, so
// the two can be compared directly.
struct Static {
    std::string text;
    RECT rect;
};

class MemRangesDlgTest : public SetDialogTest {
protected:
    void SetUp() override { Open(TT_MEM_RANGES, &RegisterMemRangesModule); }

    // The dialog's texts with their places in its client area.
    std::vector<Static> Statics()
    {
        std::vector<Static> out;
        // Walks the dialog's direct children; their order does not matter, since the callers
        // choose by place.
        for (HWND h = GetWindow(m_dlg->m_hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            char cls[32] = "";
            GetClassNameA(h, cls, sizeof cls);
            // Window class names do not depend on case, so the comparison does not either.
            if (_stricmp(cls, "Static") != 0)
                continue;
            out.push_back({Text(h), Place(h)});
        }
        return out;
    }
    RECT Place(HWND h)
    {
        RECT r;
        GetWindowRect(h, &r);
        // A null source window means screen coordinates, which is what GetWindowRect returns. The
        // rectangle is passed as its two corner points, hence the 2.
        MapWindowPoints(nullptr, m_dlg->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The nearest text left of a field on its row.
    std::string LabelOf(int control)
    {
        const RECT field = Place(Item(control));
        // A text is on the field's row when its height spans the field's middle, which allows for
        // texts and fields of different heights. Of the texts that end left of the field the one
        // with the smallest gap wins, so a field in the right column finds its own label and not
        // one of the left column. Without a match the result is empty.
        const LONG middle = (field.top + field.bottom) / 2;
        std::string best;
        LONG bestGap = 1 << 30;
        for (const Static& s : Statics()) {
            if (s.rect.top > middle || s.rect.bottom < middle || s.rect.right > field.left)
                continue;
            if (field.left - s.rect.right < bestGap) {
                bestGap = field.left - s.rect.right;
                best = s.text;
            }
        }
        return best;
    }
    // The nearest text above a field.
    std::string HeadingOf(int control)
    {
        const RECT field = Place(Item(control));
        std::string best;
        LONG bestGap = 1 << 30;
        for (const Static& s : Statics()) {
            // Leaves out texts that reach below the field's top edge and those that share no
            // horizontal stretch with it, so the heading of a neighbouring column is not taken.
            if (s.rect.bottom > field.top || s.rect.left > field.right || s.rect.right < field.left)
                continue;
            if (field.top - s.rect.bottom < bestGap) {
                bestGap = field.top - s.rect.bottom;
                best = s.text;
            }
        }
        return best;
    }
};

TEST_F(MemRangesDlgTest, NewSetShowsTheDefaultPairsBesideTheirLabels)
{
    for (uint16_t k = 0; k < kMemRangePairs; ++k) {
        const Pair& p = kPairs[k];
        SCOPED_TRACE(p.label);
        EXPECT_EQ(std::to_string(p.defaultId), Text(Item(p.idField)));
        EXPECT_EQ(std::to_string(p.defaultRange), Text(Item(p.idField + 1)));
        // The label is looked up by its place and not by a control id, so two labels swapped in
        // the template are noticed.
        EXPECT_EQ(p.label, LabelOf(p.idField));
        EXPECT_EQ(p.defaultId, Record().Number(MemRangeIdMember(k)));
        EXPECT_EQ(p.defaultRange, Record().Number(MemRangeMember(k)));
    }
    EXPECT_EQ("Close", Text(Item(IDOK)));
    EXPECT_FALSE(IsWindowVisible(Item(IDCANCEL)));
}

// Two columns of ten: pairs 0-8 and "Cashier payments" last on the left,
// pairs 9-18 on the right, each column under "Set", "ID" and "range".
TEST_F(MemRangesDlgTest, TwoColumnsOfTenRows)
{
    const int left[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 19};
    const int right[] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (const int* column : {left, right}) {
        const RECT top = Place(Item(kPairs[column[0]].idField));
        EXPECT_EQ("ID", HeadingOf(kPairs[column[0]].idField));
        EXPECT_EQ("range", HeadingOf(kPairs[column[0]].idField + 1));
        for (int row = 1; row < 10; ++row) {
            const RECT above = Place(Item(kPairs[column[row - 1]].idField));
            const RECT here = Place(Item(kPairs[column[row]].idField));
            // The left edge is compared with the top row and the upper edge with the row just
            // above. This keeps each column straight and its rows apart without fixing any
            // position in pixels.
            EXPECT_EQ(top.left, here.left) << kPairs[column[row]].label;
            EXPECT_GE(here.top, above.bottom) << kPairs[column[row]].label;
        }
    }
    // The two pairs stand on different rows, but the right column's ID fields share one left edge,
    // as checked above, so pair 9 can speak for its column.
    EXPECT_LT(Place(Item(kPairs[8].idField + 1)).right, Place(Item(kPairs[9].idField)).left);
    int sets = 0;
    for (const Static& s : Statics())
        sets += s.text == "Set";
    EXPECT_EQ(2, sets);
}

TEST_F(MemRangesDlgTest, FieldsTakeNoInput)
{
    for (const Pair& p : kPairs) {
        for (int control : {p.idField, p.idField + 1}) {
            const LONG style = GetWindowLongA(Item(control), GWL_STYLE);
            // Both style bits are required, so the masked style is compared with the whole mask
            // and not merely tested for being nonzero.
            EXPECT_EQ(ES_READONLY | ES_NUMBER, style & (ES_READONLY | ES_NUMBER)) << control;
            const std::string before = Text(Item(control));
            // A digit is something ES_NUMBER would let through, so only the read-only style can
            // turn it away. The backspace tries the same with deleting.
            guitest::Type(Item(control), "7");
            SendMessageA(Item(control), WM_CHAR, '\b', 1);
            EXPECT_EQ(before, Text(Item(control))) << control;
        }
    }
}

TEST_F(MemRangesDlgTest, CloseWritesTheShownValuesBackUnchanged)
{
    // Values a reception could bring, the widest included.
    Record().SetNumber(MemRangeIdMember(19), 19);
    Record().SetNumber(MemRangeMember(19), 65535);
    Record().SetNumber(MemRangeIdMember(11), 255);
    Record().SetNumber(MemRangeMember(11), 4321);
    Show();
    EXPECT_EQ("65535", Text(Item(IDC_MEM_CASHIER_PAY_RANGE)));
    // The bytes are copied out before Close, since a kept pointer would only compare the record
    // with itself.
    std::vector<uint8_t> before(Record().Image(), Record().Image() + kMemRangesImageBytes);
    // Typed into a field that takes no input, the digit must leave no trace; the comparison of the
    // whole image covers the other pairs too.
    guitest::Type(Item(IDC_MEM_PLU_RANGE), "9");
    Close();
    EXPECT_EQ(before, std::vector<uint8_t>(Record().Image(), Record().Image() + kMemRangesImageBytes));
}

TEST_F(MemRangesDlgTest, Picture)
{
    // Gives the last pair numbers of its own, as it would otherwise stand in the picture with two
    // zeros.
    Record().SetNumber(MemRangeIdMember(19), 19);
    Record().SetNumber(MemRangeMember(19), 10);
    Show();
    m_dlg->SetCaption("*noname*.mem", true);
    Picture("memory-ranges-set-dialog.bmp");
}

}  // namespace
