// The direct keys, happy hours and promotions against the simulator: the
// register's sets as the tables' rows give them, and a transmit that the
// receive brings back byte for byte, whole and as a key range.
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
#include "tables/DirectKey/DirectKeyTable.h"
#include "tables/HappyHour/HappyHourTable.h"
#include "tables/Promo/PromoTable.h"
#include "tests/comm/OnePort.h"
#include "tests/records/TestTable.h"

using namespace simtest;

namespace {

struct SetCase {
    int type;
    uint32_t setId;
};
const SetCase kSets[] = {{TT_DIRECT_KEY, 15}, {TT_HAPPY_HOUR, 22}, {TT_PROMO, 11}};

class KeysHoursPromosOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(4);
        ASSERT_TRUE(RegisterDirectKeyTables(nullptr));
        ASSERT_TRUE(RegisterHappyHourTables(nullptr));
        ASSERT_TRUE(RegisterPromoTables(nullptr));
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

TEST_F(KeysHoursPromosOverSimTest, TheRegisterSetsAreTheTablesRows)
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

// Valid records with every member away from its default.
void Fill(int type, CMemberRecord* m, uint32_t key)
{
    if (type == TT_DIRECT_KEY) {
        m->SetNumber(DKE_SET_TYPE, key % 4);
        m->SetNumber(DKE_RECORD, 4000000000u + key);
    } else if (type == TT_HAPPY_HOUR) {
        m->SetNumber(HHR_START, 10 * key + 3);
        m->SetNumber(HHR_END, 235);
        m->SetNumber(HHR_MONDAY + key, 1);
        m->SetNumber(HHR_ACTIVITY, 1);
    } else {
        m->SetNumber(PRM_TYPE, key % 2);
        m->SetNumber(PRM_QUALIFYING, 30000 * key);
        m->SetNumber(PRM_QUANTITY, 10000);
        m->SetNumber(PRM_VALUE, 123456 + key);   // four decimals
    }
}

TEST_F(KeysHoursPromosOverSimTest, TransmitThenReceiveBackGivesTheSameRecords)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> sent = Make(c.type);
        for (uint32_t key : {1u, 2u, 4u}) {
            CRecord* r = nullptr;
            ASSERT_EQ(1, sent->CreateRecords(1, &r));
            r->SetKey(key);
            sent->InitNewRecord(r);
            Fill(c.type, r->AsMemberRecord(), key);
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

        // A key range: 2 to 4 brings two of them.
        std::unique_ptr<CListedTable> part = Make(c.type);
        ASSERT_EQ(RC_OK, device->Receive(part.get(), false, 2, 4, false));
        ASSERT_EQ(2, part->GetRecordCount());
        EXPECT_EQ(2u, part->GetAt(0)->GetKey());
        EXPECT_EQ(4u, part->GetAt(1)->GetKey());
        EXPECT_EQ(0, logsShown);
        sent->RemoveAll(1);
        back->RemoveAll(1);
        part->RemoveAll(1);
    }
}

}  // namespace
