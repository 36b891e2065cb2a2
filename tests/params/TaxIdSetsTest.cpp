// The tax levels, the identification numbers and the registration number:
// defaults by language, the register's parameters and function arguments,
// the texts, and passwords that no file keeps.
#include "params/IdNumbers/IdNumbersSet.h"
#include "params/TaxLevels/TaxLevelsSet.h"

#include "comm/EcrDevice.h"
#include "comm/EcrModel.h"
#include "comm/FunctionValues.h"
#include "records/DataFile.h"
#include "records/FieldDesc.h"
#include "records/Language.h"
#include "records/TableFactory.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/params/ParamsTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace paramstest;

// Each test starts with the three sets registered and the language and a temporary directory
// noted. TearDown puts the language back, so a test may change g_nLanguage freely, and deletes the
// files. Tests build a set with Make, reach its record with Rec, and compare members, image bytes
// or file bytes.
class TaxIdSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sets must be registered before a test calls Make for their types.
        ASSERT_TRUE(RegisterTaxLevelsSet(nullptr));
        ASSERT_TRUE(RegisterIdNumbersSets(nullptr, nullptr));
        m_language = g_nLanguage;
        m_dir = std::filesystem::temp_directory_path() / "casmira-taxidsets";
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        g_nLanguage = m_language;
        std::filesystem::remove_all(m_dir);
        // Withdrawn again: other tests register their own sets of these types.
        WithdrawSets({TT_TAX, TT_ID_NUMBERS, TT_ID_REREGISTER});
    }
    // Names given here lie in the directory that TearDown deletes with everything in it.
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    int m_language = 0;
    std::filesystem::path m_dir;
};

std::string GetText(CRecord& r, uint16_t id)
{
    CMemberValueBuf value;
    if (r.GetMember(id, &value) != RC_OK)
        return "<none>";
    std::string s(reinterpret_cast<const char*>(value.data), value.length);
    return s.substr(0, s.find('\0'));
}

TEST_F(TaxIdSets, FileFactsAndMemberOrder)
{
    struct Case {
        int type;
        const char* path;
        const char* ext;
        std::vector<uint16_t> fileOrder;   // member ids as files list them
    } cases[] = {
        {TT_TAX, "*noname*.tax", "tax", {}},
        {TT_ID_NUMBERS, "*noname*.idn", "idn", {}},
        {TT_ID_REREGISTER, "*noname*.dic", "dic", {DIC_PASSWORD, DIC_PRINT_SIDE, DIC_NUMBER_2}},
    };
    // In these two sets the file order is simply the id order. The tax set has 7 levels with a
    // rate and three options each, 28 members, plus the password and the print side: 30. The
    // identification set has 9 texts and 9 positions: 18.
    cases[0].fileOrder.resize(30);
    cases[1].fileOrder.resize(18);
    for (uint16_t i = 0; i < 30; ++i)
        cases[0].fileOrder[i] = i;
    for (uint16_t i = 0; i < 18; ++i)
        cases[1].fileOrder[i] = i;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto t = Make(c.type);
        ASSERT_TRUE(t);
        ExpectNewSetFile(*t, c.path, c.ext);
        ASSERT_NO_FATAL_FAILURE(ExpectFileOrder(*t, c.fileOrder));
        EXPECT_TRUE(Rec(*t).Members().CheckLayout());
        // A record of these sets has no key, so GetKey gives the error code itself; the cast
        // brings the code to the key's unsigned type.
        EXPECT_EQ(static_cast<uint32_t>(RC_NOT_SUPPORTED), t->GetAt(0)->GetKey());
        // Ids run from 0 without gaps, so the number of members is the first id that must be
        // refused: 30, 18 and 3.
        CMemberValueBuf v;
        EXPECT_EQ(RC_NO_ATTRIBUTE, t->GetAt(0)->GetMember(static_cast<uint16_t>(c.fileOrder.size()), &v));
    }
    // The registration number's bytes: number 2, the password, the print side.
    auto dic = Make(TT_ID_REREGISTER);
    Rec(*dic).SetText(DIC_NUMBER_2, "N2");
    Rec(*dic).SetText(DIC_PASSWORD, "PW");
    Rec(*dic).SetNumber(DIC_PRINT_SIDE, 1);
    // The record's own order differs from the file's: number 2 takes bytes 0 to 32, the password
    // 33 to 65, and the print side is byte 66.
    const uint8_t* image = Rec(*dic).Image();
    EXPECT_EQ(std::string("N2"), std::string(reinterpret_cast<const char*>(image), 2));
    EXPECT_EQ(std::string("PW"), std::string(reinterpret_cast<const char*>(image + 33), 2));
    EXPECT_EQ(1, image[66]);
}

TEST_F(TaxIdSets, DefaultsByLanguage)
{
    // The accented letter is written as its single byte, so the expected text does not depend on
    // the encoding of the source.
    const std::string dic = "DI\xC8";
    struct Case {
        int language;
        // Index 0 is level N and index 1 to 6 are the numbered levels, the same numbering that
        // TaxRate and TaxOption take.
        std::vector<int64_t> rates;      // N, 1-6
        std::vector<std::string> texts;  // identification numbers 1-9
    } cases[] = {
        {0, {0, 1000, 2300, 10000, 10000, 10000, 10000}, {"Unique number", "TAX Payer number", "", "", "", "", "", "", ""}},
        {2, {0, 1000, 2300, 10000, 10000, 10000, 10000}, {"DKP", dic, "S\xC8", "", "", "", "", "", ""}},
        {4, {0, 1900, 0, 0, 0, 0, 0}, {"Unique number", "TAX Payer number", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The defaults follow the language in force when a set is made, so it has to be switched
        // before the Make calls below.
        g_nLanguage = c.language;
        auto tax = Make(TT_TAX);
        for (int level = 0; level < kTaxLevels; ++level) {
            EXPECT_EQ(c.rates[static_cast<size_t>(level)], Rec(*tax).Number(TaxRate(level))) << level;
            EXPECT_EQ(0, Rec(*tax).Number(TaxOption(level, 0))) << level;
            EXPECT_EQ(0, Rec(*tax).Number(TaxOption(level, 1))) << level;
            // Of the 21 options only the third one of level N starts at 1.
            EXPECT_EQ(level == 0 ? 1 : 0, Rec(*tax).Number(TaxOption(level, 2))) << "level N is non-taxable";
        }
        EXPECT_EQ("", Rec(*tax).Text(TAX_PASSWORD));
        EXPECT_EQ(0, Rec(*tax).Number(TAX_PRINT_SIDE));
        auto idn = Make(TT_ID_NUMBERS);
        for (uint16_t k = 0; k < kIdNumbers; ++k) {
            EXPECT_EQ(c.texts[k], Rec(*idn).Text(IDN_TEXT_1 + k)) << k;
            EXPECT_EQ(k < 3 ? 1 : 0, Rec(*idn).Number(IDN_POSITION_1 + k)) << "numbers 1-3 at the top";
        }
        auto reg = Make(TT_ID_REREGISTER);
        // The registration number's default does not follow the language, while the identification
        // texts do: language 2 has this same text as its number 2, the others have "TAX Payer
        // number" there.
        EXPECT_EQ(dic, Rec(*reg).Text(DIC_NUMBER_2)) << "in every language";
        EXPECT_EQ("", Rec(*reg).Text(DIC_PASSWORD));
        EXPECT_EQ(0, Rec(*reg).Number(DIC_PRINT_SIDE));
    }
}

// A text that is too long is no error: the set reports RC_OK and keeps the first 33 characters.
// All 33 bytes may be used, so a full member has no closing zero.
TEST_F(TaxIdSets, TextsAreCutAt33)
{
    const std::string forty(40, 'x');
    struct Case {
        int type;
        uint16_t member;
    } cases[] = {{TT_TAX, TAX_PASSWORD}, {TT_ID_NUMBERS, 4}, {TT_ID_REREGISTER, DIC_PASSWORD},
                 {TT_ID_REREGISTER, DIC_NUMBER_2}};
    for (const Case& c : cases) {
        // The registration number occurs twice, so the type alone would not tell which row failed;
        // the member id is added to the trace.
        SCOPED_TRACE(c.type * 100 + c.member);
        auto t = Make(c.type);
        ASSERT_EQ(RC_OK, SetText(*t->GetAt(0), c.member, forty));
        EXPECT_EQ(forty.substr(0, 33), GetText(*t->GetAt(0), c.member));
    }
}

TEST_F(TaxIdSets, RegisterParameters)
{
    // Each row gives the parameter number, the member id, the type, the length and whether the
    // parameter is on. Only samples are listed, while count covers all the rows. In the first two
    // sets the number is a base plus the id: 151 + 27 = 178 for the last tax option, 201 + 17 =
    // 218 for the last position.
    struct Case {
        int type;
        int count;
        std::vector<RegisterRow> rows;
    } cases[] = {
        {TT_TAX, 28,
         {{151, 0, MT_DEC2, 2, kParamOn}, {152, 1, MT_BYTE, 1, kParamOn}, {154, 3, MT_BYTE, 1, kParamOn},
          {155, 4, MT_DEC2, 2, kParamOn}, {175, 24, MT_DEC2, 2, kParamOn}, {178, 27, MT_BYTE, 1, kParamOn}}},
        {TT_ID_NUMBERS, 18,
         {{201, 0, MT_TEXT, 33, kParamOff}, {202, 1, MT_TEXT, 33, kParamOff}, {203, 2, MT_TEXT, 33, kParamOn},
          {209, 8, MT_TEXT, 33, kParamOn}, {210, 9, MT_BYTE, 1, kParamOn}, {218, 17, MT_BYTE, 1, kParamOn}}},
        {TT_ID_REREGISTER, 1, {{202, DIC_NUMBER_2, MT_TEXT, 33, kParamOn}}},
    };
    // Parameter 202 occurs in two sets: it is off among the identification numbers and on in the
    // registration number's set, where it fills DIC_NUMBER_2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        ASSERT_TRUE(FindTableEcrRows(c.type, kEcrKindParameters, false, &rows, &count));
        ASSERT_EQ(c.count, count);
        EXPECT_EQ(c.count, FindTableTypeDesc(c.type)->ecr.rows);
        ExpectRegisterRows(ByParameter(rows, count), c.rows);
        // The identification numbers have no password, so -1 stands for none in their case.
        const int password = c.type == TT_TAX ? TAX_PASSWORD : c.type == TT_ID_REREGISTER ? DIC_PASSWORD : -1;
        for (int i = 0; i < count; ++i)
            EXPECT_NE(password, +rows[i].memberId) << "no password is a parameter";
    }
}

// Functions 41 and 42: the password first, as the record holds it, each
// argument with its member's type and length; the status in no member.
TEST_F(TaxIdSets, TransmitFunctionArguments)
{
    // The index is the argument's place in the function call. For the tax set, level n has its
    // rate at 2 + 4n and option k at 3 + 4n + k, so option 2 of level 6 is argument 3 + 24 + 2 =
    // 29, the last of 30.
    struct Arg {
        int index;
        uint16_t member, type, length;
    };
    struct Case {
        int type;
        int function;
        int count;
        std::vector<Arg> args;
    } cases[] = {
        {TT_TAX, 41, 30,
         {{0, TAX_PASSWORD, MT_TEXT, 33}, {1, TAX_PRINT_SIDE, MT_BYTE, 1}, {2, TaxRate(0), MT_DEC2, 2},
          {3, TaxOption(0, 0), MT_BYTE, 1}, {6, TaxRate(1), MT_DEC2, 2}, {29, TaxOption(6, 2), MT_BYTE, 1}}},
        {TT_ID_REREGISTER, 42, 3,
         {{0, DIC_PASSWORD, MT_TEXT, 33}, {1, DIC_PRINT_SIDE, MT_BYTE, 1}, {2, DIC_NUMBER_2, MT_TEXT, 33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CFieldAttrList args, results;
        int kind = -1, id = 0;
        // The same call builds both lists: false asks for the arguments, true further down for the
        // results. It also reports the kind and the function's number.
        ASSERT_TRUE(BuildEcrMemberList(args, c.type, ECR_MODE_TRANSMIT, false, &kind, &id));
        EXPECT_EQ(ECR_KIND_FUNCTION, kind);
        EXPECT_EQ(c.function, id);
        ASSERT_EQ(c.count, args.GetCount());
        for (const Arg& a : c.args) {
            const CFieldAttrDesc* d = args.GetAt(a.index);
            EXPECT_EQ(a.index, d->GetId()) << a.index;
            EXPECT_EQ(a.member, d->GetMemberId()) << a.index;
            EXPECT_EQ(a.type, d->GetType()) << a.index;
            EXPECT_EQ(a.length, d->GetLength()) << a.index;
        }
        ASSERT_TRUE(BuildEcrMemberList(results, c.type, ECR_MODE_TRANSMIT, true, &kind, &id));
        ASSERT_EQ(1, results.GetCount());
        EXPECT_EQ(kResultNoMember, results.GetAt(0)->GetMemberId());

        // The values packed from a record: the typed password goes first.
        auto t = Make(c.type);
        // Both branches are made uint16_t first, so the conditional does not mix two differently
        // declared constants.
        const uint16_t password = c.type == TT_TAX ? uint16_t{TAX_PASSWORD} : uint16_t{DIC_PASSWORD};
        Rec(*t).SetText(password, "s3cret");
        uint8_t values[1500] = {};
        int count = 0;
        ASSERT_TRUE(PackFunctionArgValues(*t->GetAt(0), args, &count, values, sizeof values));
        EXPECT_EQ(c.count, count);
        CLinkValueReader in(values, sizeof values);
        LinkValueRef first;
        ASSERT_TRUE(in.Next(&first));
        EXPECT_EQ(MT_TEXT, first.type);
        // A text is sent at its member's full length, not at the length typed, so six characters
        // still travel as 33 bytes.
        ASSERT_EQ(33, first.length);
        EXPECT_EQ("s3cret", std::string(reinterpret_cast<const char*>(first.bytes), 6));
        EXPECT_EQ("s3cret", Rec(*t).Text(password)) << "the record keeps what it sent";
        // A result that is only the status leaves every member as it was.
        const std::string before(reinterpret_cast<const char*>(Rec(*t).Image()), Rec(*t).Members().ImageSize());
        // One value in the answer: its last two bytes are the status, low byte first, so 08 30
        // reads as 0x3008.
        uint8_t answer[6] = {MT_WORD, 0, 2, 0, 0x08, 0x30};
        EXPECT_EQ(0x3008, GetFunctionResultValue(1, answer, sizeof answer));
        EXPECT_EQ(RC_OK, UnpackFunctionResultValues(*t->GetAt(0), results, 1, answer, sizeof answer));
        EXPECT_EQ(before, std::string(reinterpret_cast<const char*>(Rec(*t).Image()), Rec(*t).Members().ImageSize()));
    }
}

// Every member survives a file but the passwords: files carry zeros in
// their place, and a password in an older file is never taken from it.
TEST_F(TaxIdSets, FilesKeepEveryMemberButThePassword)
{
    struct Case {
        int type;
        uint16_t password;   // 0xFFFF: none
    } cases[] = {{TT_TAX, TAX_PASSWORD}, {TT_ID_NUMBERS, 0xFFFF}, {TT_ID_REREGISTER, DIC_PASSWORD}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto t = Make(c.type);
        CMemberRecord& r = Rec(*t);
        const CMemberTable& members = r.Members();
        // Each number becomes its default plus 1 plus its index, so a member that was not loaded
        // would show its default instead. Each text is filled to its full length with a letter
        // chosen by index; the modulo keeps it within a to z for the 30 tax members.
        for (int i = 0; i < members.Count(); ++i) {
            const MemberRow& row = members.Row(i);
            if (row.type == MT_TEXT)
                r.SetText(row.id, std::string(row.length, static_cast<char>('a' + i % 26)));
            else
                r.SetNumber(row.id, row.def + 1 + i);
        }
        const auto path = Path("set." + t->GetDefaultExt());
        ASSERT_EQ(RC_OK, t->SaveFileAs(path, 0));
        std::string bytes = testfiles::ReadAll(path);
        testfiles::ExpectFileCarriesMembers(bytes, *t);
        // A second, newly made set reads the file, so nothing can be left over from the set that
        // wrote it.
        auto back = Make(c.type);
        ASSERT_EQ(RC_OK, back->OpenFile(path));
        for (int i = 0; i < members.Count(); ++i) {
            const MemberRow& row = members.Row(i);
            if (row.id == c.password)
                EXPECT_EQ("", Rec(*back).Text(row.id));
            else if (row.type == MT_TEXT)
                EXPECT_EQ(r.Text(row.id), Rec(*back).Text(row.id)) << row.id;
            else
                EXPECT_EQ(r.Number(row.id), Rec(*back).Number(row.id)) << row.id;
        }
        if (c.password == 0xFFFF)
            continue;
        // An older file that kept the password: its bytes are read past.
        size_t at = 16 + 6 * static_cast<size_t>(t->GetFieldCount());
        for (int f = 0; f < t->GetFieldCount() && t->GetFieldDesc(f)->GetId() != c.password; ++f)
            at += t->GetFieldDesc(f)->GetLength();
        // Checks both that the offset is right and that the saved file holds zeros in place of the
        // password, before those bytes are overwritten.
        ASSERT_EQ(std::string(33, '\0'), bytes.substr(at, 33));
        bytes.replace(at, 6, "oldpwd");
        {
            // The inner block closes the stream, so the bytes are on disk before OpenFile reads
            // them. Binary mode keeps Windows from changing line ends among them.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        auto older = Make(c.type);
        ASSERT_EQ(RC_OK, older->OpenFile(path));
        EXPECT_EQ("", Rec(*older).Text(c.password)) << "never loaded";
        // In the ".dic" file the print side directly follows the password, so it would come out
        // wrong if the reader did not step over exactly 33 bytes.
        const uint16_t side = c.type == TT_TAX ? uint16_t{TAX_PRINT_SIDE} : uint16_t{DIC_PRINT_SIDE};
        EXPECT_EQ(r.Number(side), Rec(*older).Number(side)) << "the other members load";
    }
}

// The ".dic" file's bytes: the password's 33 zeros first, then the print
// side, then number 2, although the record holds number 2 first.
TEST_F(TaxIdSets, RegistrationNumberFileOrder)
{
    auto t = Make(TT_ID_REREGISTER);
    Rec(*t).SetText(DIC_PASSWORD, "typed");
    Rec(*t).SetNumber(DIC_PRINT_SIDE, 1);
    Rec(*t).SetText(DIC_NUMBER_2, "CZ12345678");
    const auto path = Path("reg.dic");
    ASSERT_EQ(RC_OK, t->SaveFileAs(path, 0));
    std::string want;
    // Numbers are stored low byte first: 368 is 0x0170 and gives 70 01 00 00.
    auto u16 = [&](int v) { want += static_cast<char>(v & 0xFF); want += static_cast<char>(v >> 8); };
    auto u32 = [&](int v) { u16(v & 0xFFFF); u16(v >> 16); };
    u32(368);
    u32(TT_ID_REREGISTER);
    u32(3);
    // Each field is described by three 16-bit numbers, its id, type and length; only id 1, the
    // print side, is a single byte.
    for (int id : {0, 1, 2}) {
        u16(id);
        u16(id == 1 ? MT_BYTE : MT_TEXT);
        u16(id == 1 ? 1 : 33);
    }
    u32(1);
    want += std::string(33, '\0');
    want += '\x01';
    // The ten characters are filled up with 23 zeros to the member's 33 bytes.
    want += "CZ12345678" + std::string(23, '\0');
    // Comparing whole strings also fixes the file's size: 12 + 18 + 4 bytes before the values and
    // 33 + 1 + 33 of values, 101 in all.
    EXPECT_EQ(want, testfiles::ReadAll(path));
    EXPECT_EQ("typed", Rec(*t).Text(DIC_PASSWORD)) << "saving keeps the typed password for a transmit";
}

} // namespace
