// The customer, descriptive and link texts against the simulator: the
// register's sets as the tables' rows give them, a transmit that the
// receive brings back byte for byte, and customer text 6 that never travels.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "HostStack.h"
#include "withcomm/EngineLink.h"
#include "comm/EcrDevice.h"
#include "comm/EcrLink.h"
#include "comm/EcrRK4.h"
#include "comm/SerialPort.h"
#include "records/LogFile.h"
#include "records/TableFactory.h"
#include "sim/Contents.h"
#include "tables/CustText/CustTextTable.h"
#include "tables/DescText/DescTextTable.h"
#include "tables/LinkText/LinkTextTable.h"
#include "tests/comm/OnePort.h"
#include "tests/records/TestTable.h"

using namespace simtest;

namespace {

struct SetCase {
    int type;
    uint32_t setId;
};
const SetCase kSets[] = {{TT_DESC_TEXT, 13}, {TT_LINK_TEXT, 14}, {TT_CUST_TEXT, 17}};

class TextTablesOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(4);
        ASSERT_TRUE(RegisterCustTextTables(nullptr));
        ASSERT_TRUE(RegisterDescTextTables(nullptr));
        ASSERT_TRUE(RegisterLinkTextTables(nullptr));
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

TEST_F(TextTablesOverSimTest, TheRegisterSetsAreTheTablesRows)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        ASSERT_TRUE(FindTableEcrRows(c.type, 0, false, &rows, &count));
        const std::vector<sim::FieldDef> fields = sim::BuiltInFields(c.setId);
        ASSERT_EQ(static_cast<size_t>(count), fields.size());
        for (int i = 0; i < count; ++i) {
            const EcrAttrRow row = rows[i];
            EXPECT_EQ(+row.fieldId, +fields[static_cast<size_t>(i)].id);
            EXPECT_EQ(+row.type, +fields[static_cast<size_t>(i)].type) << "field " << row.fieldId;
            EXPECT_EQ(+row.length, +fields[static_cast<size_t>(i)].length) << "field " << row.fieldId;
        }
    }
}

TEST_F(TextTablesOverSimTest, TransmitThenReceiveBackGivesTheSameRecords)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> sent = Make(c.type);
        for (uint32_t key : {1u, 7u, 65535u}) {
            CRecord* r = nullptr;
            ASSERT_EQ(1, sent->CreateRecords(1, &r));
            r->SetKey(key);
            sent->InitNewRecord(r);
            CMemberRecord* m = r->AsMemberRecord();
            if (c.type == TT_LINK_TEXT) {
                m->SetNumber(LTX_MASTER, 999990 + key % 9);
                m->SetNumber(LTX_LINKED1 + 5, 65535);
                m->SetNumber(LTX_LINKED1 + 2, key);
            } else if (c.type == TT_CUST_TEXT) {
                m->SetText(CTX_TEXT1 + 4, "Line five of " + std::to_string(key));
                m->SetText(CTX_TEXT1 + 5, "");   // text 6 stays home, so it is empty both sides
            }
            r->SetMark(1);
            ASSERT_TRUE(sent->InsertSortedQuiet(r, 0));
        }
        device->GetRecordMemberList(c.type, false);
        ASSERT_EQ(RC_OK, device->Transmit(sent.get()));
        EXPECT_EQ(3u, stack->contents.sets[c.setId].records.size());

        std::unique_ptr<CListedTable> back = Make(c.type);
        ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 65535, false));
        ASSERT_EQ(3, back->GetRecordCount());
        for (int i = 0; i < 3; ++i) {
            CMemberRecord* a = sent->GetAt(i)->AsMemberRecord();
            CMemberRecord* b = back->GetAt(i)->AsMemberRecord();
            EXPECT_EQ(0, std::memcmp(a->Image(), b->Image(), a->Members().ImageSize())) << "record " << a->GetKey();
        }
        // A range: only the records inside it.
        std::unique_ptr<CListedTable> part = Make(c.type);
        ASSERT_EQ(RC_OK, device->Receive(part.get(), false, 2, 100, false));
        ASSERT_EQ(1, part->GetRecordCount());
        EXPECT_EQ(7u, part->GetAt(0)->GetKey());
        EXPECT_EQ(0, logsShown);
        sent->RemoveAll(1);
        back->RemoveAll(1);
        part->RemoveAll(1);
    }
}

TEST_F(TextTablesOverSimTest, CustomerTextSixNeverTravels)
{
    std::unique_ptr<CListedTable> sent = Make(TT_CUST_TEXT);
    CRecord* r = nullptr;
    ASSERT_EQ(1, sent->CreateRecords(1, &r));
    r->SetKey(3);
    sent->InitNewRecord(r);
    r->AsMemberRecord()->SetText(CTX_TEXT1 + 5, "Only in the file");
    r->SetMark(1);
    ASSERT_TRUE(sent->InsertSortedQuiet(r, 0));
    device->GetRecordMemberList(TT_CUST_TEXT, false);
    ASSERT_EQ(RC_OK, device->Transmit(sent.get()));
    const sim::RecordSet& set = stack->contents.sets[17];
    ASSERT_EQ(1u, set.records.size());
    const sim::Record& held = set.records.begin()->second;
    EXPECT_EQ(0u, held.count(6));
    EXPECT_EQ(6u, held.size());

    std::unique_ptr<CListedTable> back = Make(TT_CUST_TEXT);
    ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 999999999, false));
    ASSERT_EQ(1, back->GetRecordCount());
    CMemberRecord* b = back->GetAt(0)->AsMemberRecord();
    EXPECT_EQ("CUSTTEXT", b->Text(CTX_TEXT1 + 4));
    EXPECT_EQ("", b->Text(CTX_TEXT1 + 5));
    sent->RemoveAll(1);
    back->RemoveAll(1);
}

}  // namespace
