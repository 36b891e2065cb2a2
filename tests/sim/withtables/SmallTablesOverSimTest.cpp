// The linked PLUs, additional texts and sale units against the simulator:
// the register's sets as the tables' rows give them, and a transmit that
// the receive brings back byte for byte.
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
#include "tables/AddText/AddTextTable.h"
#include "tables/LinkPlu/LinkPluTable.h"
#include "tables/SaleUnit/SaleUnitTable.h"
#include "tests/comm/OnePort.h"
#include "tests/records/TestTable.h"

using namespace simtest;

namespace {

struct SetCase {
    int type;
    uint32_t setId;
};
const SetCase kSets[] = {{TT_LINK_PLU, 10}, {TT_SALE_UNIT, 12}, {TT_ADD_TEXT, 16}};

class SmallTablesOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(4);
        ASSERT_TRUE(RegisterLinkPluTables(nullptr));
        ASSERT_TRUE(RegisterAddTextTables(nullptr));
        ASSERT_TRUE(RegisterSaleUnitTables(nullptr));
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

TEST_F(SmallTablesOverSimTest, TheRegisterSetsAreTheTablesRows)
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

TEST_F(SmallTablesOverSimTest, TransmitThenReceiveBackGivesTheSameRecords)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> sent = Make(c.type);
        for (uint32_t key : {1u, 7u, 15u}) {
            CRecord* r = nullptr;
            ASSERT_EQ(1, sent->CreateRecords(1, &r));
            r->SetKey(key);
            sent->InitNewRecord(r);
            CMemberRecord* m = r->AsMemberRecord();
            if (c.type == TT_LINK_PLU) {
                m->SetNumber(LPL_MASTER, 999980 + key);
                m->SetNumber(LPL_LINKED1 + 5, 999999);
                m->SetNumber(LPL_LINKED1 + 2, key);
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
        EXPECT_EQ(0, logsShown);
        sent->RemoveAll(1);
        back->RemoveAll(1);
    }
}

// The register holds a link whose master PLU the table refuses: the record
// comes with its master as the table's default, the rest as sent.
TEST_F(SmallTablesOverSimTest, AReceivedMasterOutOfRangeIsRefusedByTheMember)
{
    sim::RecordSet& set = stack->contents.sets[10];
    sim::Record r = set.Blank();
    r[0] = sim::LE(4, 2);
    r[1] = sim::LE(1000000, 4);
    r[2] = sim::LE(77, 4);
    set.records[4] = r;
    std::unique_ptr<CListedTable> back = Make(TT_LINK_PLU);
    device->GetRecordMemberList(TT_LINK_PLU, false);
    ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 65535, false));
    ASSERT_EQ(1, back->GetRecordCount());
    CMemberRecord* got = back->GetAt(0)->AsMemberRecord();
    EXPECT_EQ(4u, got->GetKey());
    EXPECT_EQ(1, got->Number(LPL_MASTER));
    EXPECT_EQ(77, got->Number(LPL_LINKED1));
    back->RemoveAll(1);
}

}  // namespace
