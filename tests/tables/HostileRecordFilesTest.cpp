// Records read from a file pass the checks a received record passes. Over
// every list table of the type table, a file of the table's own member
// descriptions holding one record of all 0xFF bytes, of all zeros or of
// other patterns loads to exactly what SetMember makes of the same values,
// one member after the other, with the receive road's rule: a record whose
// key is refused is dropped.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "records/DataFile.h"
#include "records/MemberTable.h"
#include "records/TableFactory.h"
#include "tables/AddText/AddTextTable.h"
#include "tables/Cashier/CashierTable.h"
#include "tables/CustText/CustTextTable.h"
#include "tables/Customer/CustomerTable.h"
#include "tables/Dept/DeptTable.h"
#include "tables/DescText/DescTextTable.h"
#include "tables/DirectKey/DirectKeyTable.h"
#include "tables/DptGroup/DptGroupTable.h"
#include "tables/HappyHour/HappyHourTable.h"
#include "tables/LinkPlu/LinkPluTable.h"
#include "tables/LinkText/LinkTextTable.h"
#include "tables/Pay/PayTable.h"
#include "tables/Plu/PluTable.h"
#include "tables/Promo/PromoTable.h"
#include "tables/Reports/ReportTables.h"
#include "tables/SaleUnit/SaleUnitTable.h"
#include "tables/SurDisc/SurDiscTable.h"
#include "tests/records/RecordlessFiles.h"

namespace fs = std::filesystem;

namespace {

// Builds the part of a data file that precedes the records: three 4-byte numbers, then id, type
// and length of each field in 2 bytes each, then the record count. A table with 2 fields gets 16 +
// 2 * 6 = 28 bytes.
std::string Header(const CEditedTable& table, uint32_t records)
{
    std::string b;
    // Appends the low n bytes of v, lowest first, whatever the byte order of the machine; 368 in 4
    // bytes becomes 70 01 00 00 in hex.
    auto le = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b += static_cast<char>(v >> (8 * i));
    };
    le(368, 4);
    le(static_cast<uint32_t>(table.GetType()), 4);
    le(table.GetFieldCount(), 4);
    // The descriptions come from the table under test, so the file matches its layout and only the
    // record values are unusual.
    for (int f = 0; f < table.GetFieldCount(); ++f) {
        const CFieldDesc* d = table.GetFieldDesc(f);
        le(d->GetId(), 2);
        le(d->GetType(), 2);
        le(d->GetLength(), 2);
    }
    // Has to agree with the number of records the caller appends after the header.
    le(records, 4);
    return b;
}

}  // namespace

// For each list table and pattern, the expected record is built first through SetMember, then the
// file is loaded and the two are compared as values.
TEST(HostileRecordFiles, LoadAsTheirValuesAreSetOrAreDropped)
{
    // Registration comes before the loop, since a type without a creator is passed over there.
    ASSERT_TRUE(RegisterPluTables(nullptr));
    ASSERT_TRUE(RegisterDeptTables(nullptr));
    ASSERT_TRUE(RegisterSurDiscTables(nullptr));
    ASSERT_TRUE(RegisterPayTables(nullptr));
    ASSERT_TRUE(RegisterCashierTables(nullptr));
    ASSERT_TRUE(RegisterCustomerTables(nullptr));
    ASSERT_TRUE(RegisterDptGroupTables(nullptr));
    ASSERT_TRUE(RegisterLinkPluTables(nullptr));
    ASSERT_TRUE(RegisterPromoTables(nullptr));
    ASSERT_TRUE(RegisterSaleUnitTables(nullptr));
    ASSERT_TRUE(RegisterDescTextTables(nullptr));
    ASSERT_TRUE(RegisterLinkTextTables(nullptr));
    ASSERT_TRUE(RegisterDirectKeyTables(nullptr));
    ASSERT_TRUE(RegisterAddTextTables(nullptr));
    ASSERT_TRUE(RegisterCustTextTables(nullptr));
    ASSERT_TRUE(RegisterHappyHourTables(nullptr));
    ASSERT_TRUE(RegisterReportTables());
    testtable::CFakeUi ui;
    const fs::path path = fs::temp_directory_path() / "casmira-hostile-records.dat";

    // Each pattern gives the byte for an offset in the record. The ramp starts 11, 48, 85 and
    // wraps at 256, so offset 7 gives 270 - 256 = 14; neighbouring bytes always differ.
    const struct {
        const char* name;
        uint8_t (*byte)(size_t at);
    } patterns[] = {
        {"all 0xFF", [](size_t) -> uint8_t { return 0xFF; }},
        {"all zeros", [](size_t) -> uint8_t { return 0; }},
        {"all 0x80", [](size_t) -> uint8_t { return 0x80; }},
        {"all 0x01", [](size_t) -> uint8_t { return 1; }},
        {"a ramp", [](size_t at) -> uint8_t { return static_cast<uint8_t>(at * 37 + 11); }},
    };
    int tables = 0, dropped = 0;
    // The list of types ends with an entry of type -1.
    for (const TableTypeDesc* d = GetTableTypeDescs(); d->table.type != -1; ++d) {
        const int type = d->table.type;
        const TableCreator make = GetTableCreator(type);
        if (!make || !IsListTableType(type))
            continue;
        ++tables;
        std::unique_ptr<CEditedTable> table(make(type, d->table));
        ASSERT_NE(nullptr, table) << type;
        ASSERT_NE(nullptr, table->GetMemberTable()) << type;
        const MemberRow* key = table->GetMemberTable()->KeyRow();
        ASSERT_NE(nullptr, key) << type;
        // In the file a record is its fields back to back, so its size is the plain sum of their
        // lengths.
        size_t size = 0;
        for (int f = 0; f < table->GetFieldCount(); ++f)
            size += table->GetFieldDesc(f)->GetLength();
        for (const auto& p : patterns) {
            SCOPED_TRACE("type " + std::to_string(type) + ", " + p.name);
            std::string record(size, '\0');
            for (size_t i = 0; i < size; ++i)
                record[i] = static_cast<char>(p.byte(i));
            testfiles::WriteAll(path, Header(*table, 1) + record);

            // What the receive road makes of the same values.
            CRecord* want = nullptr;
            // The record is created but not appended, so the table itself stays empty until the
            // load.
            ASSERT_EQ(1, table->CreateRecords(1, &want));
            bool keyRefused = false;
            // The offset moves in the loop header, before f does, so it grows by the length of the
            // field just handled, also when the body skips that field with continue.
            for (int f = 0, at = 0; f < table->GetFieldCount(); at += table->GetFieldDesc(f)->GetLength(), ++f) {
                const CFieldDesc* fd = table->GetFieldDesc(f);
                // Such a member still takes up its bytes in the record, but its value isn't taken
                // from them.
                if (!table->IsMemberKeptInFile(fd->GetId()))
                    continue;
                MemberValue v;
                v.type = static_cast<int16_t>(fd->GetType());
                v.length = fd->GetLength();
                // Points straight into the record's bytes, so no copy is made and record must
                // outlive the call.
                v.data = reinterpret_cast<uint8_t*>(&record[static_cast<size_t>(at)]);
                // Only a refused key drops the record. Any other refused member keeps the value it
                // had, and the loop goes on to the next one.
                if (want->SetMember(fd->GetId(), &v) != RC_OK && fd->GetId() == key->id)
                    keyRefused = true;
            }
            // The values are copied out as a string before the record is deleted.
            const std::string wanted = testfiles::RecordValues(*table, want);
            table->DeleteRecord(want);

            table->SetPathName(path.string());
            // A dropped record is no load error, so RC_OK is expected in both cases. The table is
            // loaded once per pattern, and the counts below hold only if each load replaces the
            // previous record.
            ASSERT_EQ(RC_OK, table->LoadFile());
            if (keyRefused) {
                ++dropped;
                // For example, a group record of zeros has key 0, which is outside 1 to 16.
                EXPECT_EQ(0, table->GetRecordCount());
            } else {
                ASSERT_EQ(1, table->GetRecordCount());
                EXPECT_EQ(wanted, testfiles::RecordValues(*table, table->GetAt(0)));
            }
        }
    }
    // Guards against a test that passes by doing nothing: enough types must have been visited, and
    // the branch for dropped records must have been taken at least once.
    EXPECT_GE(tables, 16);
    EXPECT_GT(dropped, 0);
    fs::remove(path);
}
