// What the parameter sets' tests share: sets made by the factory, member
// values set and read as the register sends them, the register parameters
// of a type by number, and the withdrawal of sets other suites register.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "records/EditedTable.h"
#include "records/MemberTable.h"
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "records/TableTypes.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"

namespace paramstest {

using Bytes = std::vector<uint8_t>;

// A new set of the type as the factory makes it.
inline std::unique_ptr<CEditedTable> Make(int type)
{
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    TableCreator create = GetTableCreator(type);
    return std::unique_ptr<CEditedTable>(desc && create ? create(type, desc->table) : nullptr);
}

// The one record of a set.
inline CMemberRecord& Rec(CEditedTable& t) { return *t.GetAt(0)->AsMemberRecord(); }

inline ResultCode SetValue(CRecord& r, uint16_t id, MemberType type, const Bytes& bytes)
{
    CMemberValueBuf value;
    FillMemberValue(value, type, static_cast<uint16_t>(bytes.size()), bytes.data(), bytes.size());
    return r.SetMember(id, &value);
}

inline ResultCode SetText(CRecord& r, uint16_t id, const std::string& text)
{
    return SetValue(r, id, MT_TEXT, Bytes(text.begin(), text.end()));
}

// The bytes the member sends; none when it cannot be read (*rc says why).
inline Bytes Get(CRecord& r, uint16_t id, ResultCode* rc = nullptr)
{
    CMemberValueBuf value;
    ResultCode c = r.GetMember(id, &value);
    if (rc)
        *rc = c;
    return c == RC_OK ? Bytes(value.data, value.data + value.length) : Bytes();
}

inline int64_t Number(CRecord& r, uint16_t id) { return r.AsMemberRecord()->Number(id); }

inline std::string Text(CRecord& r, uint16_t id) { return r.AsMemberRecord()->Text(id); }

// A new set: one record, the file name File/New gives and its extension.
inline void ExpectNewSetFile(CEditedTable& t, const std::string& path, const std::string& ext)
{
    EXPECT_EQ(1, t.GetRecordCount());
    EXPECT_EQ(path, t.GetPathName());
    EXPECT_EQ(ext, t.GetDefaultExt());
}

// The members a file carries, in their order in the file.
inline void ExpectFileOrder(CEditedTable& t, const std::vector<uint16_t>& ids)
{
    ASSERT_EQ(static_cast<int>(ids.size()), t.GetFieldCount());
    for (int i = 0; i < t.GetFieldCount(); ++i)
        EXPECT_EQ(ids[static_cast<size_t>(i)], t.GetFieldDesc(i)->GetId());
}

// The set saved as path carries its members in the file and opens into a
// new set of its type as one record with the same image.
inline void ExpectImageSurvivesFile(CEditedTable& t, int type, const std::filesystem::path& path)
{
    CMemberRecord& r = Rec(t);
    const uint16_t size = r.Members().ImageSize();
    const std::string image(reinterpret_cast<const char*>(r.Image()), size);
    ASSERT_EQ(RC_OK, t.SaveFileAs(path.string(), 0));
    testfiles::ExpectFileCarriesMembers(testfiles::ReadAll(path), t);
    auto back = Make(type);
    ASSERT_EQ(RC_OK, back->OpenFile(path.string()));
    ASSERT_EQ(1, back->GetRecordCount());
    EXPECT_EQ(image, std::string(reinterpret_cast<const char*>(Rec(*back).Image()), size));
}

// v in n little-endian bytes.
inline Bytes LE(int64_t v, int n)
{
    Bytes b;
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return b;
}

// The rows given, by register parameter number.
inline std::map<uint16_t, EcrAttrRow> ByParameter(const EcrAttrRow* rows, int count)
{
    std::map<uint16_t, EcrAttrRow> out;
    for (int i = 0; i < count; ++i)
        out[+rows[i].fieldId] = rows[i];
    return out;
}

// The register parameters of the type, each once, as many as its type row says.
inline std::map<uint16_t, EcrAttrRow> ParameterRows(int type)
{
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    EXPECT_TRUE(FindTableEcrRows(type, kEcrKindParameters, false, &rows, &count));
    std::map<uint16_t, EcrAttrRow> out = ByParameter(rows, count);
    EXPECT_EQ(static_cast<size_t>(count), out.size()) << "each parameter once";
    EXPECT_EQ(count, FindTableTypeDesc(type)->ecr.rows) << "the type table's row count";
    return out;
}

// One register parameter as a case expects it.
struct RegisterRow {
    uint16_t parameter;
    uint16_t member;
    uint16_t type;
    uint16_t length;
    int8_t transmit;
};

inline void ExpectRegisterRows(const std::map<uint16_t, EcrAttrRow>& byParameter, const std::vector<RegisterRow>& wanted)
{
    for (const RegisterRow& want : wanted) {
        auto it = byParameter.find(want.parameter);
        ASSERT_NE(it, byParameter.end()) << want.parameter;
        EXPECT_EQ(want.member, +it->second.memberId) << want.parameter;
        EXPECT_EQ(want.type, +it->second.type) << want.parameter;
        EXPECT_EQ(want.length, +it->second.length) << want.parameter;
        EXPECT_EQ(want.transmit, +it->second.transmit) << want.parameter;
    }
}

// Withdraws the sets of these types with every row list they registered:
// other suites of the same program register their own sets of the types.
inline void WithdrawSets(std::initializer_list<int> types)
{
    for (int type : types) {
        SetTableCreator(type, nullptr);
        for (int kind : {kEcrKindParameters, kEcrKindFunction})
            for (bool result : {false, true})
                SetTableEcrRows(type, kind, result, nullptr, 0);
    }
}

} // namespace paramstest
