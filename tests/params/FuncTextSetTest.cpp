// The functional texts: their defaults by language, the register character
// set, the cutting of each text at its own length, the register parameters
// and the data file.
#include "params/FuncText/FuncTextSet.h"

#include "comm/EcrModel.h"
#include "records/CharTable.h"
#include "records/DataFile.h"
#include "records/Language.h"
#include "records/TableFactory.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/params/ParamsTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace paramstest;

// Fixture for the functional texts. The language number lives in the global g_nLanguage, so it is
// saved before a test and put back after it; otherwise a test that makes a Czech set would change
// the language for the tests that run later in the same process.
class FuncTextSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration has to come before Make, which asks the factory for TT_FUNC_TEXT. If it
        // fails, the assertion ends the test before its body runs.
        ASSERT_TRUE(RegisterFuncTextSet(nullptr));
        m_language = g_nLanguage;
    }
    void TearDown() override { g_nLanguage = m_language; }

    // A new set as the factory makes it, under a language number.
    static std::unique_ptr<CEditedTable> Make(int language)
    {
        // The language is set before the factory call because a new set takes its default texts
        // from the language in force at that moment. It stays set afterwards, until the next Make
        // or TearDown.
        g_nLanguage = language;
        // The qualified name is needed: inside the class the static Make hides the kit's function
        // of the same name.
        return paramstest::Make(TT_FUNC_TEXT);
    }
    // The reference points into the table, so the caller must keep the table alive while using it.
    static CMemberRecord& One(CEditedTable& t) { return *t.GetAt(0)->AsMemberRecord(); }

    int m_language = 0;
};

TEST_F(FuncTextSet, OneRecordOfFiftyThreeTextsWithoutKey)
{
    auto t = Make(0);
    ASSERT_TRUE(t);
    ExpectNewSetFile(*t, "*noname*.txp", "txp");
    ASSERT_EQ(kFuncTextCount, t->GetFieldCount());
    CMemberRecord& r = One(*t);
    EXPECT_TRUE(r.Members().CheckLayout());
    EXPECT_EQ(kFuncTextImageBytes, r.Members().ImageSize()) << "each text in its length, no terminator";
    // Running offset of the next member. Each row must start where the row before it ended, which
    // proves that the texts lie in id order with no gap and no overlap.
    uint16_t at = 0;
    for (uint16_t id = 0; id < kFuncTextCount; ++id) {
        const MemberRow* row = r.Members().Find(id);
        ASSERT_NE(nullptr, row) << id;
        EXPECT_EQ(id, t->GetFieldDesc(id)->GetId());
        EXPECT_EQ(MT_TEXT, row->type) << id;
        EXPECT_EQ(at, row->offset) << id;
        EXPECT_EQ(kFuncTextLengths[id], row->length) << id;
        at = static_cast<uint16_t>(at + row->length);
    }
    // The single record has no key, so setting one is refused. The count itself is the first id
    // past the last member, and both reading and writing it must report an unknown attribute.
    EXPECT_EQ(RC_NOT_SUPPORTED, r.SetKey(1));
    ResultCode rc = RC_OK;
    Get(r, kFuncTextCount, &rc);
    EXPECT_EQ(RC_NO_ATTRIBUTE, rc);
    EXPECT_EQ(RC_NO_ATTRIBUTE, SetText(r, kFuncTextCount, "X"));
}

// English for every language number but 2 (Czech) and 4 (Romanian).
TEST_F(FuncTextSet, DefaultsFollowTheLanguage)
{
    struct Case {
        int language;
        uint16_t member;
        const char* text;
    } cases[] = {
        {0, FTX_CASHIER_NAME, ""},
        {0, FTX_CASH, "CASH"},
        {0, FTX_PACK_ABBREVIATION, "RtnPack"},
        {0, FTX_NAME_2, ""},
        {0, FTX_ENTER_NAME_2, "Enter name-line2 "},   // the blank is part of it
        {0, FTX_ENTER_ADDRESS_3, "Enter address-line3"},
        {2, FTX_CASH, "HOTOVOST"},
        {2, FTX_CHEQUE, "\x8A" "EK"},
        {2, FTX_SUBTOTAL, "MEDZIS\xDA\xC8" "ET"},
        {2, FTX_PRINTING_INTERRUPTED, "P\xD8" "ERU\x8A" "EN\xDD TISK"},
        {2, FTX_VAT_NUMBER, "Platitel dane-I\xC8O"},
        {2, FTX_ENTER_NAME_1, ""},
        {2, FTX_ENTER_ADDRESS_3, ""},
        {4, FTX_CASH, "CASH"},
        {4, FTX_RECEIVED_ON_ACCOUNT, "INTRARE SUME"},
        {4, FTX_GIVE_OVER_BILL, "Give over bill"},
        {4, FTX_BILL, "Bon Fiscal "},
        {4, FTX_PRINTING_INTERRUPTED, "* INTRERUPERE IMPRIMARE*"},
        {4, FTX_ENTER_NAME_2, "Int. Nume Linia 2"},
        {7, FTX_CASH, "CASH"},
        {7, FTX_RECEIVED_ON_ACCOUNT, "RA"},
        {7, FTX_TABLES, "Tables"},
    };
    // Each case gets a new table, as the defaults are filled in at creation. The Czech literals
    // are split after a hex escape where the next letter is a hex digit: in "\x8A" "EK" the E
    // would otherwise be read as part of the escape.
    for (const Case& c : cases) {
        auto t = Make(c.language);
        EXPECT_EQ(c.text, One(*t).Text(c.member)) << "language " << c.language << " member " << c.member;
    }
    auto czech = Make(2);
    // The loop relies on the ids of the name and address demands being consecutive.
    for (uint16_t m = FTX_ENTER_NAME_1; m <= FTX_ENTER_ADDRESS_3; ++m)
        EXPECT_EQ("", One(*czech).Text(m)) << "no Czech demand " << m;
}

// Every default text fits its member whole, and a new set holds it as given.
TEST_F(FuncTextSet, EveryDefaultFitsItsMember)
{
    for (int language : {0, 2, 4}) {
        const char* const* texts = FuncTextDefaults(language);
        auto t = Make(language);
        for (uint16_t m = 0; m < kFuncTextCount; ++m) {
            // A null entry in the defaults stands for an empty text, and the member must then read
            // as empty too.
            const std::string text = texts[m] ? texts[m] : "";
            // A text exactly as long as its member is allowed, since no terminator is stored.
            // Checking the length on its own tells an overlong default apart from one that was
            // stored wrongly.
            EXPECT_LE(text.size(), kFuncTextLengths[m]) << "language " << language << " member " << m;
            EXPECT_EQ(text, One(*t).Text(m)) << "language " << language << " member " << m;
        }
    }
}

// The Czech texts go to the register as its own codes and come back as
// they were: every letter is in the Czech character table both ways.
TEST_F(FuncTextSet, CzechDefaultsSurviveTheRegisterCharacterSet)
{
    // The conversions below use the character set of language 2 while this object lives.
    CCharsetScope charset(2);
    const char* const* texts = FuncTextDefaults(2);
    int translated = 0;
    for (uint16_t m = 0; m < kFuncTextCount; ++m) {
        if (!texts[m])
            continue;
        std::string bytes = texts[m];
        // Both conversions work in place and byte for byte, so the text keeps its length and can
        // be compared directly after the way back.
        PcToEcrText(&bytes[0], bytes.size());
        if (bytes != texts[m])
            ++translated;
        EcrToPcText(&bytes[0], bytes.size());
        EXPECT_EQ(std::string(texts[m]), bytes) << "member " << m;
    }
    // Without this count the round trip would also pass if both conversions did nothing.
    EXPECT_GT(translated, 0) << "the Czech letters are not the register's codes";

    // The member values are in the register's characters, and back.
    g_nLanguage = 2;
    auto t = Make(2);
    CMemberRecord& r = One(*t);
    // Get returns the member as the register sees it: 20 bytes in register codes, although the
    // text has three letters. The same bytes are then written to a second set, where Text must
    // give the PC characters again without the padding.
    const Bytes cheque = Get(r, FTX_CHEQUE);
    ASSERT_EQ(20u, cheque.size());
    EXPECT_EQ(PcToEcrChar(0x8A), cheque[0]);
    auto other = Make(2);
    ASSERT_EQ(RC_OK, SetText(One(*other), FTX_CHEQUE, std::string(cheque.begin(), cheque.end())));
    EXPECT_EQ("\x8A" "EK", One(*other).Text(FTX_CHEQUE));
}

// A text longer than its member is cut at the member's own length; the
// fields around it never change.
TEST_F(FuncTextSet, TextsAreCutAtTheirOwnLength)
{
    auto t = Make(0);
    CMemberRecord& r = One(*t);
    for (uint16_t m = 0; m < kFuncTextCount; ++m) {
        SCOPED_TRACE(m);
        const std::string before = m > 0 ? r.Text(static_cast<uint16_t>(m - 1)) : "";
        const std::string after = m + 1 < kFuncTextCount ? r.Text(static_cast<uint16_t>(m + 1)) : "";
        // Neighbouring members get different letters, A for member 0, B for member 1 and A again
        // for member 26, so a text that ran over into the next field would show there.
        const std::string longer(30, static_cast<char>('A' + m % 26));
        ASSERT_EQ(RC_OK, SetText(r, m, longer));
        EXPECT_EQ(longer.substr(0, kFuncTextLengths[m]), r.Text(m));
        EXPECT_EQ(kFuncTextLengths[m], Get(r, m).size()) << "the member's full length";
        // The first member has nothing before it and the last nothing after it, so those
        // comparisons are left out at the ends.
        if (m > 0) {
            EXPECT_EQ(before, r.Text(static_cast<uint16_t>(m - 1)));
        }
        if (m + 1 < kFuncTextCount) {
            EXPECT_EQ(after, r.Text(static_cast<uint16_t>(m + 1)));
        }
    }
    struct Case {
        uint16_t member;
        std::string text;
        std::string kept;
        uint16_t neighbour;
    } cases[] = {
        {FTX_TABLES, "TABLES OF THE HOUSE!", "TABLES OF THE ", FTX_NAME_1},
        {FTX_VOID, "VOID", "VOID", FTX_RECEIPT_VOIDANCE},
        {FTX_RECEIPT_VOIDANCE, "RECEIPT VOIDANCE", "RECEIPT VOIDANCE", FTX_VOID},
        {FTX_PACK_ABBREVIATION, "RETURNABLE", "RETURNA", FTX_INVALID_RECEIPT},
        {FTX_BILL, "Bon Fiscal ", "Bon Fiscal ", FTX_NEW_BILL},
    };
    // These cases run on the record the loop above has filled, so the neighbours hold known texts.
    // "TABLES OF THE HOUSE!" keeps 14 characters, including the blank at the cut, and "RETURNABLE"
    // keeps 7.
    for (const Case& c : cases) {
        // The neighbour is read just before the write, because an earlier case may have changed
        // it: the third case expects the "VOID" stored by the second.
        const std::string neighbour = r.Text(c.neighbour);
        ASSERT_EQ(RC_OK, SetText(r, c.member, c.text));
        EXPECT_EQ(c.kept, r.Text(c.member)) << c.member;
        EXPECT_EQ(neighbour, r.Text(c.neighbour)) << c.member;
    }
}

// The register rows: one parameter per member, the cashier name read only;
// 1662 and 1663 belong to another set.
TEST_F(FuncTextSet, ParameterMap)
{
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    ASSERT_TRUE(FindTableEcrRows(TT_FUNC_TEXT, kEcrKindParameters, false, &rows, &count));
    ASSERT_EQ(kFuncTextCount, count);
    EXPECT_EQ(count, FindTableTypeDesc(TT_FUNC_TEXT)->ecr.rows);
    // Member index at which a new run of parameters starts, with its first number; inside a run
    // the number grows by one. Members 0 to 26 are 301 to 327, 27 to 38 are 1650 to 1661, 39 and
    // 40 are 1664 and 1665, and 41 to 52 are 1700 to 1711.
    const std::map<uint16_t, uint16_t> firstOf = {{0, 301}, {27, 1650}, {39, 1664}, {41, 1700}};
    uint16_t parameter = 0;
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        const EcrAttrRow row = rows[k];
        auto first = firstOf.find(static_cast<uint16_t>(k));
        parameter = first != firstOf.end() ? first->second : static_cast<uint16_t>(parameter + 1);
        // The unary plus passes gtest a promoted value instead of a reference to the field itself,
        // and makes a small field print as a number.
        EXPECT_EQ(parameter, +row.fieldId);
        EXPECT_EQ(k, +row.memberId);
        EXPECT_EQ(MT_TEXT, +row.type);
        EXPECT_EQ(kFuncTextLengths[k], +row.length);
        EXPECT_EQ(1u, +row.use);
        EXPECT_EQ(kParamOn, +row.display);
        EXPECT_EQ(kParamOn, +row.print);
        EXPECT_EQ(k == FTX_CASHIER_NAME ? kParamOff : kParamOn, +row.transmit);
        EXPECT_EQ(kParamOn, +row.receive);
        EXPECT_EQ(kParamOn, +row.report);
        EXPECT_NE(1662, +row.fieldId);
        EXPECT_NE(1663, +row.fieldId);
    }
    // The last number confirms that the final run has its full length.
    EXPECT_EQ(1711, parameter);
}

// Three changed texts cover a plain value, a long one and one ending in a blank. The whole record
// image is compared after reopening, so a shift in any member would be seen.
TEST_F(FuncTextSet, EveryTextSurvivesTheDataFile)
{
    const auto dir = std::filesystem::temp_directory_path() / "casmira-functexts";
    std::filesystem::create_directories(dir);
    auto t = Make(2);
    CMemberRecord& r = One(*t);
    r.SetText(FTX_CASHIER_NAME, "ANNA");
    r.SetText(FTX_SUSPENDED_BILLS, std::string(20, 'S'));
    r.SetText(FTX_NAME_2, "Line two ");
    // The image is copied with an explicit length because it may hold NUL bytes, at which a plain
    // C string would end.
    const std::string image(reinterpret_cast<const char*>(r.Image()), kFuncTextImageBytes);
    const auto path = dir / "texts.txp";
    ASSERT_EQ(RC_OK, t->SaveFileAs(path.string(), 0));
    testfiles::ExpectFileCarriesMembers(testfiles::ReadAll(path), *t);
    auto back = Make(2);   // the file holds the register's characters of the same language
    // The new set already has the same Czech defaults as the saved one. Spoiling one text makes
    // sure that its value after opening comes from the file.
    back->GetAt(0)->AsMemberRecord()->SetText(FTX_CASH, "X");
    ASSERT_EQ(RC_OK, back->OpenFile(path.string()));
    ASSERT_EQ(1, back->GetRecordCount());
    EXPECT_EQ(image, std::string(reinterpret_cast<const char*>(One(*back).Image()), kFuncTextImageBytes));
    std::filesystem::remove_all(dir);
}

} // namespace
