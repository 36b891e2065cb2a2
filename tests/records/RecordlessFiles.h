// The files of the tables that keep their one record (parameter sets, logos,
// requests, the financial report, the journal), over every such type whose
// class is registered: a file without its record is refused, by the header
// check before any table is touched and by the loader, and the table keeps
// its record as it was; a file cut inside the record leaves the table with
// a record all the same; the file the table writes itself loads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "records/DataFile.h"
#include "records/EditedTable.h"
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "tests/records/TestFiles.h"
#include "tests/records/TestTable.h"

namespace testfiles {

// Every member of the record, as GetMember gives it, one after the other.
inline std::string RecordValues(CEditedTable& table, CRecord* record)
{
    std::string values;
    for (int f = 0; f < table.GetFieldCount(); ++f) {
        CMemberValueBuf v;
        if (record->GetMember(table.GetFieldDesc(f)->GetId(), &v) == RC_OK && v.data)
            values.append(reinterpret_cast<const char*>(v.data), v.length);
        values += '|';
    }
    return values;
}

// One type's files, in the folder dir.
inline void ExpectRecordlessFileRefused(const std::string& dir, const TableTypeDesc& d, TableCreator make)
{
    const int type = d.table.type;
    std::unique_ptr<CEditedTable> table(make(type, d.table));
    ASSERT_NE(nullptr, table);
    const std::string path = dir + "/type" + std::to_string(type) + "." + d.table.extension;
    ASSERT_EQ(RC_OK, table->SaveFileAs(path, 0));
    const std::string whole = ReadAll(path);
    EXPECT_EQ(RC_OK, CheckDataFileHeader(path, type));
    ASSERT_EQ(RC_OK, table->LoadFile());
    ASSERT_EQ(1, table->GetRecordCount());

    // The header alone, with a record count of 0.
    ASSERT_GE(whole.size(), 16u);
    const size_t n = static_cast<uint8_t>(whole[8]) | static_cast<size_t>(static_cast<uint8_t>(whole[9])) << 8;
    const size_t header = 16 + 6 * n;
    ASSERT_GT(whole.size(), header);
    WriteAll(path, whole.substr(0, header - 4) + std::string(4, '\0'));
    CRecord* kept = table->GetAt(0);
    const std::string values = RecordValues(*table, kept);
    EXPECT_EQ(RC_CANNOT_READ_FILE, CheckDataFileHeader(path, type));
    EXPECT_EQ(RC_CANNOT_READ_FILE, table->LoadFile());
    ASSERT_EQ(1, table->GetRecordCount());
    EXPECT_EQ(kept, table->GetAt(0));
    EXPECT_EQ(values, RecordValues(*table, kept));

    // Cut inside the record: refused, and the table still has one.
    WriteAll(path, whole.substr(0, header + (whole.size() - header) / 2));
    EXPECT_EQ(RC_CANNOT_READ_FILE, table->LoadFile());
    EXPECT_EQ(1, table->GetRecordCount());
    std::remove(path.c_str());
}

// Every registered type whose table keeps its record and has a file of its
// own (the graphical logo's is a bitmap); the types checked, in the order of
// the type table.
inline std::vector<int> ExpectRecordlessFilesRefused(const std::string& dir)
{
    testtable::CFakeUi ui;
    std::vector<int> checked;
    for (const TableTypeDesc* d = GetTableTypeDescs(); d->table.type != -1; ++d) {
        const int type = d->table.type;
        const TableCreator make = GetTableCreator(type);
        if (!make || !TypeKeepsRecord(type) || !*d->table.extension || type == kGraphicLogoType)
            continue;
        SCOPED_TRACE("type " + std::to_string(type));
        checked.push_back(type);
        ExpectRecordlessFileRefused(dir, *d, make);
    }
    return checked;
}

} // namespace testfiles
