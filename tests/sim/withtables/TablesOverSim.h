// What the table modules' tests against the simulator share: an
// in-process register behind the real host engine, one serial port and the
// RK4 device on it; tables made by type; the register's built-in sets
// checked against a table's rows; records made for a transmit and compared
// with what the receive brings back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HostStack.h"
#include "withcomm/EngineLink.h"
#include "comm/EcrDevice.h"
#include "comm/EcrLink.h"
#include "comm/EcrRK4.h"
#include "comm/SerialPort.h"
#include "records/ListedTable.h"
#include "records/LogFile.h"
#include "records/TableFactory.h"
#include "sim/Contents.h"
#include "tests/comm/OnePort.h"
#include "tests/records/TestTable.h"

namespace simtest {

// A fixture names its tables in RegisterTables(); the rest is the same.
class TablesOverSimTest : public ::testing::Test {
protected:
    virtual void RegisterTables() = 0;

    void SetUp() override
    {
        UseOneSerialPort(4);
        RegisterTables();
        if (HasFatalFailure())
            return;
        oldLauncher = SetLogLauncher([this](const std::string& name) {
            ++logsShown;
            std::remove(name.c_str());
        });
        stack = std::make_unique<HostStack>();
        link = std::make_unique<EngineLink>(stack->host);
        SetEcrLink(link.get());
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(4);
    }
    void TearDown() override
    {
        device.reset();
        GetEcrDeviceList().Clear();
        SetEcrLink(nullptr);
        SetLogLauncher(oldLauncher);
        GetSerialPortList().Clear();
    }
    static std::unique_ptr<CListedTable> Make(int type)
    {
        return std::unique_ptr<CListedTable>(
            dynamic_cast<CListedTable*>(GetTableCreator(type)(type, *FindTableTypeInfo(type))));
    }

    testtable::CFakeUi ui;
    std::unique_ptr<HostStack> stack;
    std::unique_ptr<EngineLink> link;
    std::unique_ptr<CEcrRK4> device;
    LogLauncher oldLauncher;
    int logsShown = 0;
};

// Every row of the table is the field of the register's set at the same
// place, with its type and length.
inline void ExpectSetIsTheRows(int type, uint32_t setId)
{
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    ASSERT_TRUE(FindTableEcrRows(type, 0, false, &rows, &count));
    const std::vector<sim::FieldDef> fields = sim::BuiltInFields(setId);
    ASSERT_EQ(static_cast<size_t>(count), fields.size());
    for (int i = 0; i < count; ++i) {
        const EcrAttrRow row = rows[i];
        EXPECT_EQ(+row.fieldId, +fields[static_cast<size_t>(i)].id);
        EXPECT_EQ(+row.type, +fields[static_cast<size_t>(i)].type) << "field " << row.fieldId;
        EXPECT_EQ(+row.length, +fields[static_cast<size_t>(i)].length) << "field " << row.fieldId;
    }
}

// The used rows, in order, are the fields of the register's set with their
// types and lengths; the unused rows name no field of it.
inline void ExpectSetIsTheUsedRows(const EcrAttrRow* rows, int count, uint32_t setId)
{
    const std::vector<sim::FieldDef> fields = sim::BuiltInFields(setId);
    size_t f = 0;
    for (int i = 0; i < count; ++i) {
        const EcrAttrRow row = rows[i];
        SCOPED_TRACE(row.fieldId);
        if (!row.use)
            continue;
        ASSERT_LT(f, fields.size());
        EXPECT_EQ(+row.fieldId, +fields[f].id);
        EXPECT_EQ(+row.type, +fields[f].type) << "field " << row.fieldId;
        EXPECT_EQ(+row.length, +fields[f].length) << "field " << row.fieldId;
        ++f;
    }
    EXPECT_EQ(fields.size(), f);
}

inline void ExpectSetIsTheUsedRows(int type, uint32_t setId)
{
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    ASSERT_TRUE(FindTableEcrRows(type, 0, false, &rows, &count));
    ExpectSetIsTheUsedRows(rows, count, setId);
}

// A record with the key and the table's defaults, changed by fill, marked
// for sending and put in the table.
template <class Fill>
void AddMarkedRecord(CListedTable& table, uint32_t key, Fill fill)
{
    CRecord* r = nullptr;
    ASSERT_EQ(1, table.CreateRecords(1, &r));
    r->SetKey(key);
    table.InitNewRecord(r);
    fill(r->AsMemberRecord());
    r->SetMark(1);
    ASSERT_TRUE(table.InsertSortedQuiet(r, 0));
}

// The received table holds the sent records, image for image.
inline void ExpectSameRecords(CListedTable& sent, CListedTable& back, int count)
{
    ASSERT_EQ(count, back.GetRecordCount());
    for (int i = 0; i < count; ++i) {
        CMemberRecord* a = sent.GetAt(i)->AsMemberRecord();
        CMemberRecord* b = back.GetAt(i)->AsMemberRecord();
        EXPECT_EQ(0, std::memcmp(a->Image(), b->Image(), a->Members().ImageSize())) << "record " << a->GetKey();
    }
}

}  // namespace simtest
