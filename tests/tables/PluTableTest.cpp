// The PLU table's portable part: its member table, ranges, new records,
// currency conversion and the data file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "records/TableSeams.h"
#include "tables/Plu/PluTable.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/records/TestTable.h"

namespace {

// A register device of a given model, the current one while it lives.
class CModelDevice : public IEcrDevice {
public:
    // Makes this device the current one. The provider lambda captures nothing and reads the static
    // pointer, so one device should live at a time: a second would replace the first, and
    // destroying either clears the provider for both.
    explicit CModelDevice(uint32_t model)
    {
        s_current = this;
        m_model = model;
        SetCurrentEcrProvider([]() -> IEcrDevice* { return s_current; });
    }
    // Afterwards there is no current device, the state in which the halo limit is 8.
    ~CModelDevice() override
    {
        s_current = nullptr;
        SetCurrentEcrProvider(nullptr);
    }
    uint32_t GetModelCode() const override { return m_model; }
    // The tests here need just the model code, so the rest of the interface is stubbed: no editor,
    // and transfers that report success without doing anything.
    IRecordEditor* CreateEditor(int, void*) override { return nullptr; }
    ResultCode Receive(CEditedTable*, bool, uint32_t, uint32_t, bool) override { return RC_OK; }
    ResultCode Transmit(CEditedTable*) override { return RC_OK; }

private:
    static CModelDevice* s_current;
    uint32_t m_model;
};
CModelDevice* CModelDevice::s_current = nullptr;

// Passes the value as text whatever type the member has, so SetMember must convert it first and
// then check it. The length is that of the string without its closing zero.
ResultCode SetText(CRecord& r, uint16_t id, const char* text)
{
    CMemberValueBuf v;
    FillMemberValue(v, MT_TEXT, static_cast<uint16_t>(std::strlen(text)), text, std::strlen(text));
    return r.SetMember(id, &v);
}

std::string MemberText(CRecord& r, uint16_t id)
{
    CMemberValueBuf v;
    return r.GetMember(id, &v) == RC_OK ? ValueToText(v, true) : "<none>";
}

TEST(PluTableTest, MemberLayoutAndDefaults)
{
    EXPECT_TRUE(kPluMembers.CheckLayout());
    EXPECT_EQ(kPluImageSize, kPluMembers.ImageSize());
    ASSERT_EQ(kPluMemberCount, kPluMembers.Count());
    // Every member is described, in id order, with captions 3100 + id.
    std::vector<FieldDefRow> rows = kPluMembers.DescriptorRows();
    ASSERT_EQ(29u, rows.size());
    // The running sum of the lengths. Each member must start exactly where the previous one ends,
    // so there are no gaps or overlaps, and the sum after the last member is the image size, 93.
    uint16_t bytes = 0;
    for (uint16_t id = 0; id < 29; ++id) {
        SCOPED_TRACE(id);
        const FieldDefRow row = rows[id];   // packed: compared by value
        EXPECT_EQ(id, uint16_t{row.id});
        EXPECT_EQ(3100u + id, uint32_t{row.caption});
        EXPECT_EQ(1u, uint32_t{row.use});
        EXPECT_EQ(bytes, kPluMembers.Find(id)->offset);
        bytes = static_cast<uint16_t>(bytes + row.length);
    }
    EXPECT_EQ(93, bytes);

    // A record can live without a table; the constructor alone has to set the defaults.
    CPluRecord r(nullptr);
    EXPECT_EQ(1u, r.GetKey());
    EXPECT_EQ("", r.GetText());
    for (uint16_t id = 0; id < 29; ++id) {
        SCOPED_TRACE(id);
        if (id == PLU_TEXT)
            continue;
        // The conditional binds weaker than ||, so the whole chain selects 1 or 0. The three
        // members that start at 1 are those whose range begins at 1: for them a default of 0 would
        // be a value their own setter refuses.
        int64_t expected = id == PLU_ID || id == PLU_DPT || id == PLU_HALO ? 1 : 0;
        EXPECT_EQ(expected, r.Number(id));
    }
}

struct RangeCase {
    uint16_t id;
    const char* value;
    ResultCode expected;
};

class PluRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PluRangeTest, SetMemberChecksTheRange)
{
    // A model without the higher halo limit, so 8 is accepted and 9 refused in the cases below.
    CModelDevice device(101);
    const RangeCase& c = GetParam();
    CPluRecord r(nullptr);
    r.SetNumber(c.id, 1);
    const std::string before = MemberText(r, c.id);
    EXPECT_EQ(c.expected, SetText(r, c.id, c.value));
    if (c.expected != RC_OK) {
        EXPECT_EQ(before, MemberText(r, c.id));   // refused: the old value stays
    }
}

// Most limits are tried from both sides. A barcode may have 18 digits but not 19. A price goes up
// to 999999999.9999 and may not be negative, while stock may be negative down to -9999999.9999.
// The sold quantity accepts -123456789.5, far outside the stock limits, so the counters are not
// held to them. Id 29 is one past the last member.
INSTANTIATE_TEST_SUITE_P(Members, PluRangeTest, ::testing::Values(
    RangeCase{PLU_ID, "0", RC_OUT_OF_RANGE}, RangeCase{PLU_ID, "1", RC_OK},
    RangeCase{PLU_ID, "999999", RC_OK}, RangeCase{PLU_ID, "1000000", RC_OUT_OF_RANGE},
    RangeCase{PLU_BARCODE, "123456789012345678", RC_OK},
    RangeCase{PLU_BARCODE, "1234567890123456789", RC_OUT_OF_RANGE},
    RangeCase{PLU_BARCODE, "12a", RC_BAD_VALUE},
    RangeCase{PLU_PRICE1, "999999999.9999", RC_OK}, RangeCase{PLU_PRICE1, "1000000000", RC_OUT_OF_RANGE},
    RangeCase{PLU_PRICE2, "-1", RC_OUT_OF_RANGE}, RangeCase{PLU_PRICE2, "x", RC_BAD_VALUE},
    RangeCase{PLU_STOCK, "-9999999.9999", RC_OK}, RangeCase{PLU_STOCK, "10000000", RC_OUT_OF_RANGE},
    RangeCase{PLU_STOCK, "-10000000", RC_OUT_OF_RANGE},
    RangeCase{PLU_PROMOTION, "255", RC_OK}, RangeCase{PLU_PROMOTION, "256", RC_OUT_OF_RANGE},
    RangeCase{PLU_DPT, "0", RC_OUT_OF_RANGE}, RangeCase{PLU_DPT, "64", RC_OK},
    RangeCase{PLU_DPT, "65", RC_OUT_OF_RANGE},
    RangeCase{PLU_VAT, "6", RC_OK}, RangeCase{PLU_VAT, "7", RC_OUT_OF_RANGE},
    RangeCase{PLU_SALE_UNIT, "15", RC_OK}, RangeCase{PLU_SALE_UNIT, "16", RC_OUT_OF_RANGE},
    RangeCase{PLU_SALE_TYPE, "3", RC_OK}, RangeCase{PLU_SALE_TYPE, "4", RC_OUT_OF_RANGE},
    RangeCase{PLU_REGISTRATION, "2", RC_OUT_OF_RANGE}, RangeCase{PLU_RETURNABLE, "2", RC_OUT_OF_RANGE},
    RangeCase{PLU_HALO, "0", RC_OUT_OF_RANGE}, RangeCase{PLU_HALO, "8", RC_OK},
    RangeCase{PLU_HALO, "9", RC_OUT_OF_RANGE},
    RangeCase{PLU_PRINT_STOCK, "2", RC_OUT_OF_RANGE}, RangeCase{PLU_ASK_MESSAGE, "1", RC_OK},
    RangeCase{PLU_EXT_PRINTER, "7", RC_OK}, RangeCase{PLU_EXT_PRINTER, "8", RC_OUT_OF_RANGE},
    RangeCase{23, "2", RC_OUT_OF_RANGE}, RangeCase{PLU_CHECK_LINK_TEXT, "2", RC_OUT_OF_RANGE},
    RangeCase{PLU_SOLD_QTY, "-123456789.5", RC_OK}, RangeCase{PLU_SOLD_VALUE, "q", RC_BAD_VALUE},
    RangeCase{29, "1", RC_NO_ATTRIBUTE}));

TEST(PluTableTest, HaloMaximumFollowsTheCurrentModel)
{
    CPluRecord r(nullptr);
    EXPECT_EQ(RC_OUT_OF_RANGE, SetText(r, PLU_HALO, "9"));   // no device: 8
    {
        CModelDevice norva(kPluHalo9Model);
        EXPECT_EQ(9, PluHaloMax());
        EXPECT_EQ(RC_OK, SetText(r, PLU_HALO, "9"));
        EXPECT_EQ(RC_OUT_OF_RANGE, SetText(r, PLU_HALO, "10"));
    }
    CModelDevice other(100);
    EXPECT_EQ(8, PluHaloMax());
    EXPECT_EQ(RC_OUT_OF_RANGE, SetText(r, PLU_HALO, "9"));
    // The 9 stored under the first model is still there. The limit is applied when a value is set
    // and does not correct a value already held when the model changes.
    EXPECT_EQ(9, r.GetByte(PLU_HALO));
}

TEST(PluTableTest, TextKeepsTwentyCharactersAndTravelsInRegisterCharacters)
{
    CPluRecord r(nullptr);
    EXPECT_EQ(RC_OK, SetText(r, PLU_TEXT, "ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRST", r.GetText());
    CMemberValueBuf v;
    ASSERT_EQ(RC_OK, r.GetMember(PLU_TEXT, &v));
    EXPECT_EQ(MT_TEXT, v.type);
    // The reported length is the full width of the member, not that of the text. The text "short"
    // below also travels as 20 bytes, and index 19 is the last of them.
    EXPECT_EQ(20, v.length);
    r.SetText("short");
    CMemberValueBuf shortText;
    ASSERT_EQ(RC_OK, r.GetMember(PLU_TEXT, &shortText));
    EXPECT_EQ(20, shortText.length);
    EXPECT_EQ(0, shortText.data[19]);   // zero-filled
}

class PluTableFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RegisterPluTables(nullptr)); }
    testtable::CFakeUi m_ui;
};

TEST_F(PluTableFixture, ConstructorFactsOfBothTypes)
{
    struct Case {
        int type;
        bool report;
        const char* path;
        const char* ext;
    } cases[] = {{TT_PLU, false, "*noname*.plu", "plu"}, {TT_PLU_REPORT, true, "*noname*.plr", "plr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Built directly, without the factory, so these facts come from the constructor and its
        // two arguments.
        CPluTable t(c.type, c.report);
        EXPECT_EQ(c.path, t.GetPathName());
        EXPECT_EQ(c.ext, t.GetDefaultExt());
        EXPECT_EQ(999999, t.GetMaxRecords());
        EXPECT_EQ(c.report, t.IsReport() != 0);
        EXPECT_EQ(1, t.IsImportAllowed());
        EXPECT_EQ(29, t.GetFieldCount());
        EXPECT_EQ(&kPluMembers, t.GetMemberTable());
    }
}

TEST_F(PluTableFixture, FactoryMakesBothTypesWithTheRegisterRows)
{
    for (int type : {TT_PLU, TT_PLU_REPORT}) {
        SCOPED_TRACE(type);
        // The new table becomes the current one and is fetched from there. The cast checks that
        // the factory made a PLU table, and each pass closes its table before the next type is
        // created.
        ASSERT_EQ(RC_OK, CreateTable(static_cast<uint32_t>(type)));
        auto* t = dynamic_cast<CPluTable*>(GetCurrentTable());
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(type == TT_PLU_REPORT, t->IsReport() != 0);
        CloseCurrentTable();
    }
    for (bool result : {false, true}) {
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        ASSERT_TRUE(FindTableEcrRows(TT_PLU, 0, result, &rows, &count));
        // The address is compared: both lists must use the very same rows. There are 31 rows for
        // 29 members, because two of them are not used.
        EXPECT_EQ(kPluEcrRows, rows);
        EXPECT_EQ(31, count);
    }
}

TEST_F(PluTableFixture, RegisterRowsCarryTheCountersAsFields29And30)
{
    // The same rows are built once for the ordinary table and once for the report, so the
    // differences checked below come from the type and the second argument.
    CFieldAttrList normal, report;
    normal.BuildFromEcrAttributes(TT_PLU, 0, kPluEcrRowCount, kPluEcrRows);
    report.BuildFromEcrAttributes(TT_PLU_REPORT, 1, kPluEcrRowCount, kPluEcrRows);
    EXPECT_EQ(29, normal.GetCount());   // fields 27 and 28 are not used
    ASSERT_NE(nullptr, normal.FindByMemberId(PLU_SOLD_QTY));
    // The lookup is by member id and GetId gives the register's field number. The two differ here:
    // member ids end at 28, so 29 and 30 can only be field numbers.
    EXPECT_EQ(29, normal.FindByMemberId(PLU_SOLD_QTY)->GetId());
    EXPECT_EQ(30, normal.FindByMemberId(PLU_SOLD_VALUE)->GetId());
    // The sold value is the difference between the types: receiving it is locked off for the
    // ordinary table and locked on for the report.
    EXPECT_EQ(ATTR_LOCKED_OFF, normal.FindByMemberId(PLU_SOLD_VALUE)->GetReceive());
    EXPECT_EQ(ATTR_LOCKED_ON, report.FindByMemberId(PLU_SOLD_VALUE)->GetReceive());
    EXPECT_EQ(ATTR_LOCKED_OFF, normal.FindByMemberId(PLU_CHECK_LINK_PLU)->GetTransmit());
    EXPECT_EQ(ATTR_ON, normal.FindByMemberId(PLU_CHECK_LINK_PLU)->GetReceive());
}

TEST_F(PluTableFixture, NewRecordsAreNamedAfterTheirKey)
{
    CPluTable t(TT_PLU, false);
    ASSERT_EQ(RC_OK, t.NewRecord());
    auto* first = dynamic_cast<CPluRecord*>(t.PeekByKey(1));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("PLU1", first->GetText());
    EXPECT_EQ(1, first->GetByte(PLU_DPT));
    EXPECT_EQ(1, first->GetByte(PLU_HALO));
    // The second record must get the next free key, and its name must follow that key.
    ASSERT_EQ(RC_OK, t.NewRecord());
    EXPECT_EQ("PLU2", static_cast<CPluRecord*>(t.PeekByKey(2))->GetText());
    t.RemoveAll(1);
}

// Prices and rates have four implied decimals, so a price of 12345 is 1.2345 and a rate of 20000
// is 2.0. The converted price is the price divided by the rate and rounded to three decimals.
struct ConvertCase {
    int64_t price;
    uint64_t rate;
    int64_t converted;
};

TEST_F(PluTableFixture, ConvertRecordRoundsThePricesOnly)
{
    // 1.2345 / 2 = 0.61725 is rounded down to 0.617, stored as 6170, and 1.2355 / 2 = 0.61775 up
    // to 0.618, stored as 6180. In the last case a rate of 0.5 would double 9000000000000000000 to
    // more than a signed 64-bit number can hold, so the price has to stay as it was.
    const ConvertCase cases[] = {
        {12345, 20000, 6170},    // 0.61725 -> 0.617
        {12355, 20000, 6180},    // 0.61775 -> 0.618
        {10000, 10000, 10000},
        {0, 30000, 0},
        {9000000000000000000, 5000, 9000000000000000000},   // does not fit: unchanged
    };
    CPluTable t(TT_PLU, false);
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.price);
        CPluRecord r(&t);
        r.SetPrice1(c.price);
        r.SetPrice2(c.price);
        // Stock and sold value start with the same number as the prices, so a conversion that
        // touched them would show.
        r.SetStock(c.price);
        r.SetNumber(PLU_SOLD_VALUE, c.price);
        t.ConvertRecord(c.rate, &r);
        EXPECT_EQ(c.converted, r.GetPrice1());
        EXPECT_EQ(c.converted, r.GetPrice2());
        EXPECT_EQ(c.price, r.GetStock());
        EXPECT_EQ(c.price, r.GetSoldValue());
    }
    t.ConvertRecord(20000, nullptr);   // nothing to do
}

TEST_F(PluTableFixture, ConvertCurrencyAnswers)
{
    CPluTable t(TT_PLU, false);
    auto* r = new CPluRecord(&t);
    r->SetPrice1(20000);
    // The table takes the record over, so there is no delete here. The pointer r stays usable for
    // the checks until RemoveAll.
    ASSERT_TRUE(t.InsertSorted(r, 0));
    // With true the call answers RC_OK and leaves the prices alone, as the check for 20000 further
    // down shows.
    EXPECT_EQ(RC_OK, t.ConvertCurrency(true));
    m_ui.rateOk = false;
    EXPECT_EQ(RC_CANCELLED, t.ConvertCurrency(false));
    m_ui.rateOk = true;
    // A confirmed rate of 0 is a case of its own: it gives RC_NOT_SUPPORTED, not RC_CANCELLED, and
    // no price may change.
    m_ui.rateAnswer = 0;
    EXPECT_EQ(RC_NOT_SUPPORTED, t.ConvertCurrency(false));
    EXPECT_EQ(20000, r->GetPrice1());
    m_ui.rateAnswer = 20000;
    EXPECT_EQ(RC_OK, t.ConvertCurrency(false));
    // 2.0000 at a rate of 2.0 gives 1.0000, stored as 10000.
    EXPECT_EQ(10000, r->GetPrice1());
    t.RemoveAll(1);
}

TEST_F(PluTableFixture, DataFileRoundTrip)
{
    // The first record has a halo of 9, which is within the limit of this model but not of the
    // others used here. The device must live until the file has been loaded again.
    CModelDevice norva(kPluHalo9Model);
    const std::string dir = (std::filesystem::temp_directory_path() / "casmira_plu_test").string();
    std::filesystem::create_directories(dir);
    const std::string one = dir + "/one.plu", two = dir + "/two.plu";

    CPluTable t(TT_PLU, false);
    auto add = [&t](uint32_t key, const char* name, int64_t price, int64_t stock, uint8_t halo) {
        auto* r = new CPluRecord(&t);
        r->SetKey(key);
        r->SetText(name);
        r->SetBarcode(859400000012ull + key);
        r->SetPrice1(price);
        // One more than the first price, so the file check would notice the two prices being
        // swapped.
        r->SetPrice2(price + 1);
        r->SetStock(stock);
        r->SetByte(PLU_HALO, halo);
        r->SetByte(PLU_SALE_TYPE, 3);
        r->SetByte(PLU_CHECK_LINK_TEXT, 1);
        r->SetNumber(PLU_SOLD_QTY, -25000);
        r->SetNumber(PLU_SOLD_VALUE, 999999999);
        ASSERT_TRUE(t.InsertSorted(r, 0));
    };
    add(999999, "Coffee, black 0.2l", 12345, -55000, 9);
    ASSERT_EQ(RC_OK, t.SaveFileAs(one, 0));
    // The lower key comes second, so the sorted insert has to put it first. The zero price and the
    // small stock also give values quite unlike those of the other record.
    add(17, "Tea", 0, 1, 1);
    ASSERT_EQ(RC_OK, t.SaveFileAs(two, 0));
    // Each record takes its 93 bytes of values, each member as GetMember gives it.
    EXPECT_EQ(93u, std::filesystem::file_size(two) - std::filesystem::file_size(one));
    testfiles::ExpectFileCarriesMembers(testfiles::ReadAll(two), t);

    CPluTable back(TT_PLU, false);
    ASSERT_EQ(RC_OK, back.OpenFile(two));
    ASSERT_EQ(2, back.GetRecordCount());
    for (int i = 0; i < 2; ++i) {
        auto* a = static_cast<CPluRecord*>(t.GetAt(i));
        // The cast checks that loading created PLU records, before their images are read.
        auto* b = dynamic_cast<CPluRecord*>(back.GetAt(i));
        ASSERT_NE(nullptr, b);
        // The length is given explicitly because an image contains zero bytes, and a string built
        // from the bare pointer would end at the first one.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(a->Image()), kPluImageSize),
                  std::string(reinterpret_cast<const char*>(b->Image()), kPluImageSize))
            << "record " << a->GetKey();
    }
    t.RemoveAll(1);
    back.RemoveAll(1);
    std::filesystem::remove_all(dir);
}

}  // namespace
