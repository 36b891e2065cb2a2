// Reads a saved data file back by hand and checks that it carries every
// member as GetMember gives it (zeros for members files do not keep), in the
// table's descriptor order, record by record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "records/EditedTable.h"
#include "records/MemberValue.h"

namespace testfiles {

// The ASSERT checks return from this helper only, so a fatal failure here does not by itself stop
// the calling test.
inline void ExpectFileCarriesMembers(const std::string& bytes, CEditedTable& table)
{
    size_t at = 0;
    // Reads n bytes, lowest first, and moves at past them, so the calls must follow the file's
    // order. Bytes 70 01 00 00 in hex give 0x170, or 368. At the end of the data the missing bytes
    // count as zero.
    auto le = [&](int n) {
        uint64_t v = 0;
        for (int i = 0; i < n && at < bytes.size(); ++i, ++at)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at])) << (8 * i);
        return v;
    };
    ASSERT_EQ(368u, le(4));
    EXPECT_EQ(static_cast<uint64_t>(table.GetType()), le(4));
    const uint64_t n = le(4);
    ASSERT_EQ(static_cast<uint64_t>(table.GetFieldCount()), n);
    for (int f = 0; f < static_cast<int>(n); ++f) {
        const CFieldDesc* d = table.GetFieldDesc(f);
        EXPECT_EQ(d->GetId(), le(2)) << "description " << f;
        EXPECT_EQ(d->GetType(), le(2)) << "description " << f;
        EXPECT_EQ(d->GetLength(), le(2)) << "description " << f;
    }
    ASSERT_EQ(static_cast<uint64_t>(table.GetRecordCount()), le(4));
    for (int i = 0; i < table.GetRecordCount(); ++i) {
        for (int f = 0; f < static_cast<int>(n); ++f) {
            const CFieldDesc* d = table.GetFieldDesc(f);
            // Must come before substr, which throws when at lies past the end.
            ASSERT_LE(at + d->GetLength(), bytes.size());
            // Starts as zeros at the descriptor's length: a shorter value keeps a zero tail and a
            // longer one is cut.
            std::string want(d->GetLength(), '\0');
            if (table.IsMemberKeptInFile(d->GetId())) {
                CMemberValueBuf v;
                ASSERT_EQ(RC_OK, table.GetAt(i)->GetMember(d->GetId(), &v)) << "member " << d->GetId();
                want.replace(0, v.length < want.size() ? v.length : want.size(),
                             reinterpret_cast<const char*>(v.data), v.length < want.size() ? v.length : want.size());
            }
            EXPECT_EQ(want, bytes.substr(at, d->GetLength())) << "record " << i << " member " << d->GetId();
            at += d->GetLength();
        }
    }
    EXPECT_EQ(bytes.size(), at) << "nothing after the records";
}

} // namespace testfiles
