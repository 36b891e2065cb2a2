// A command that changes records in place (the price recalculation) while
// the editor shows one of them: what was typed is stored first, as a save
// stores it, and the editor shows the record's new values after, so that
// the commit of a later save writes back nothing the user did not change.
// A text the editor refuses stops the command before any record changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/records/ListedTableFixture.h"
#include "tests/records/ShowingEditor.h"

using namespace listtest;
using showing::CShowingEditor;

namespace {

// The editor's one field is the price.
class PriceEditingEcr : public FakeEcr {
public:
    CShowingEditor* editor = nullptr;
    IRecordEditor* CreateEditor(int, void*) override
    {
        editor = new CShowingEditor(3);
        return editor;
    }
};

// The rate question answered 2.0000.
class RateUi : public FakeUi {
public:
    bool AskConversionRate(int64_t& rate) override
    {
        rate = 20000;
        return true;
    }
};

// A table whose Recalculate converts the price, as the money tables do.
class ConvertingTable : public TestTable {
public:
    using TestTable::TestTable;
    void ConvertRecord(uint64_t rate, CRecord* record) override
    {
        ConvertValue(&static_cast<TestRecord*>(record)->price, rate);
    }
    ResultCode ConvertCurrency(bool probe) override { return ConvertAllAtAskedRate(probe); }
};

std::vector<int64_t> Prices(CRecordTable& t)
{
    std::vector<int64_t> prices;
    for (int i = 0; i < t.GetRecordCount(); ++i)
        prices.push_back(static_cast<TestRecord*>(t.GetAt(i))->price);
    return prices;
}

} // namespace

TEST(ChangedInPlaceTest, RecalculateUnderTheEditorKeepsEveryAmountConverted)
{
    const struct {
        const char* what;
        const char* typed;              // into the shown record's field (null: nothing typed)
        ResultCode result;
        std::vector<int64_t> prices;    // after the command and a save's commit
        const char* shown;              // the editor's field afterwards
    } cases[] = {
        {"nothing typed", nullptr, RC_OK, {50000, 100000, 150000}, "10.00"},
        {"a price typed", "30.00", RC_OK, {50000, 150000, 150000}, "15.00"},
        {"a text the field refuses", "abc", RC_CANCELLED, {100000, 200000, 300000}, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PriceEditingEcr ecr;
        RateUi ui;
        FakeSeamsScope seams(&ui, &ecr);
        ConvertingTable t(0);
        t.Add(1, "ONE", 100000);
        t.Add(2, "TWO", 200000);
        t.Add(3, "THREE", 300000);
        t.ShowEditor();
        ASSERT_EQ(RC_OK, t.EditRecord(t.PeekByKey(2)));
        CShowingEditor* editor = ecr.editor;
        ASSERT_NE(nullptr, editor);
        ASSERT_EQ("20.00", editor->typed);
        if (c.typed)
            editor->typed = c.typed;

        EXPECT_EQ(c.result, t.ConvertCurrency(false));
        EXPECT_EQ(c.shown, editor->typed);
        EXPECT_EQ(t.PeekByKey(2), editor->shown);
        // The save commits the editor before it writes.
        editor->Commit();
        EXPECT_EQ(c.prices, Prices(t));
    }
}
