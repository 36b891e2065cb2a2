// The register model: set kinds and ids per table type, the member lists it
// builds, the translation module's answer, editors and requests.
#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "records/FieldDesc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds n rows with consecutive ids, each id used for both leading fields, type 4 with length 2
// and the remaining six values 1. With firstId 10 and n 5 the ids are 10 to 14. A test that needs
// a row with something switched off changes the returned vector before registering it.
std::vector<EcrAttrRow> MakeRows(int n, uint16_t firstId = 0)
{
    std::vector<EcrAttrRow> rows;
    for (int i = 0; i < n; ++i) {
        uint16_t id = static_cast<uint16_t>(firstId + i);
        rows.push_back(EcrAttrRow{id, id, 4, 2, 1, 1, 1, 1, 1, 1});
    }
    return rows;
}

// Each test gets its own device, but the translation module hook is set through a free function,
// so TearDown takes it out even when an ASSERT ended the test early. The rows a test registers are
// not withdrawn here.
class EcrModelTest : public ::testing::Test {
protected:
    void TearDown() override { SetEcrAttrImport(nullptr); }
    CEcrRK4 device;
};

TEST_F(EcrModelTest, ChoicesOfTheBuiltInTable)
{
    // Each row gives the arguments of one question and the answer expected. The set id does not
    // follow from the type: 5 gives 6, and 214 gives 20. rowType names the type whose rows are
    // used, so 104 borrows those of 4 and 106 those of 5, while 105 and 109 have their own. Type
    // 151 is listed three times because both the mode and the result flag change its answer.
    struct Case {
        int type, mode;
        bool result;
        int kind, id, rowType, report, rows;
    } cases[] = {
        {0, 0, false, 0, 0, 0, 0, 31},
        {4, 0, false, 0, 4, 4, 0, 97},
        {5, 0, false, 0, 6, 5, 0, 13},
        {15, 0, false, 0, 22, 15, 0, 11},
        {104, 0, false, 0, 4, 4, 1, 97},
        {105, 0, false, 0, 5, 105, 1, 5},
        {106, 0, false, 0, 6, 5, 1, 13},
        {109, 0, false, 0, 27, 109, 1, 6},
        {151, ECR_MODE_TRANSMIT, false, 2, 41, 151, 0, 30},
        {151, ECR_MODE_TRANSMIT, true, 2, 41, 151, 0, 1},
        {151, ECR_MODE_RECEIVE, false, 1, 0, 151, 0, 28},
        {154, 0, false, 1, 0, 154, 0, 123},
        {205, 0, false, 2, 5, 205, 0, 6},
        {211, 0, true, 2, 11, 211, 0, 1},
        {212, 0, false, 2, 12, 212, 0, 2},
        {212, 0, true, 2, 12, 212, 0, 106},
        {214, 0, true, 2, 20, 214, 0, 4},
        {215, 0, false, 2, 21, 215, 0, 2},
        {217, 0, true, 2, 23, 217, 0, 2},
        {219, 0, false, 2, 35, 219, 0, 4},
        {220, 0, false, 1, 0, 220, 0, 11},
        {221, ECR_MODE_TRANSMIT, false, 2, 42, 221, 0, 3},
        {221, ECR_MODE_DELETE, false, 1, 0, 221, 0, 1},
    };
    for (const Case& c : cases) {
        EcrTypeChoice choice{};
        ASSERT_TRUE(GetEcrTypeChoice(c.type, c.mode, c.result, &choice)) << c.type;
        EXPECT_EQ(c.kind, choice.kind) << c.type;
        // A parameter type has no set id of its own, so the 0 in those rows is only a filler and
        // is not compared.
        if (c.kind != ECR_KIND_PARAMETERS) {
            EXPECT_EQ(c.id, choice.id) << c.type;
        }
        EXPECT_EQ(c.rowType, choice.rowType) << c.type;
        EXPECT_EQ(c.report, choice.report) << c.type;
        EXPECT_EQ(c.rows, choice.rows) << c.type << " result " << c.result;
    }
    // These types lie in the gaps between the known ranges. They must be refused, and the null
    // pointer shows that a caller who only wants to know whether a type exists needs no choice to
    // fill.
    for (int type : {16, 99, 110, 149, 200, 210, 218, 222})
        EXPECT_FALSE(GetEcrTypeChoice(type, 0, false, nullptr)) << type;
}

TEST_F(EcrModelTest, ReportTypeUsesItsTwinRowsInReportMode)
{
    // 97 rows are registered under type 4 only; the list for 104 has to find them through its
    // twin.
    std::vector<EcrAttrRow> rows = MakeRows(97);
    rows[5].report = 0;   // not in the report
    RegisterEcrAttrRows(4, ECR_KIND_RECORD_SET, false, rows.data(), 97);

    device.GetRecordMembers(104, false);
    EXPECT_EQ(ECR_KIND_RECORD_SET, device.GetSetKind());
    EXPECT_EQ(4, device.GetSetId());
    CFieldAttrList* list = device.GetMemberList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(97, list->GetCount());
    EXPECT_EQ(104, list->GetTableType());
    // The row itself allows transmit, so the locked value comes from the report mode and not from
    // the row.
    EXPECT_EQ(ATTR_LOCKED_OFF, list->GetAt(0)->GetTransmit());   // report mode
    EXPECT_EQ(ATTR_LOCKED_OFF, list->GetAt(5)->GetDisplay());

    // The programming table's own list is built in normal mode.
    CFieldAttrList* own = device.GetRecordMemberList(4, false);
    // The device reuses one list object, so this call has rebuilt what list points at. The checks
    // on the report list therefore have to stand before it.
    EXPECT_EQ(4, own->GetTableType());
    EXPECT_EQ(ATTR_ON, own->GetAt(0)->GetTransmit());
}

TEST_F(EcrModelTest, TaxLevelsDependOnTheDeviceMode)
{
    // Three row sets of different size are registered for the one type, told apart by kind and
    // result flag, so the counts 30, 1 and 28 show which of them was used.
    std::vector<EcrAttrRow> args = MakeRows(30), result = MakeRows(1), params = MakeRows(28);
    RegisterEcrAttrRows(151, ECR_KIND_FUNCTION, false, args.data(), 30);
    RegisterEcrAttrRows(151, ECR_KIND_FUNCTION, true, result.data(), 1);
    RegisterEcrAttrRows(151, ECR_KIND_PARAMETERS, false, params.data(), 28);

    device.Prepare(ECR_MODE_TRANSMIT, true, 151, 0, 0, false);
    EXPECT_EQ(ECR_KIND_FUNCTION, device.GetSetKind());
    EXPECT_EQ(41, device.GetSetId());
    EXPECT_EQ(30, device.GetMemberList()->GetCount());
    // Asking for the result list also makes it the device's current one, which is why the request
    // list is counted first and IsResultList is true afterwards.
    EXPECT_EQ(1, device.GetRecordMemberList(151, true)->GetCount());
    EXPECT_TRUE(device.IsResultList());

    device.Prepare(ECR_MODE_RECEIVE, true, 151, 0, 0, false);
    EXPECT_EQ(ECR_KIND_PARAMETERS, device.GetSetKind());
    EXPECT_EQ(28, device.GetMemberList()->GetCount());
    EXPECT_FALSE(device.IsResultList());
}

TEST_F(EcrModelTest, ReregistrationInTransmitModeIsAFunctionOfThreeArguments)
{
    // Only the transmit mode makes 221 a function; in delete mode it is a single parameter, as the
    // table of choices above has it.
    std::vector<EcrAttrRow> args = MakeRows(3);
    RegisterEcrAttrRows(221, ECR_KIND_FUNCTION, false, args.data(), 3);
    device.Prepare(ECR_MODE_TRANSMIT, true, 221, 0, 0, false);
    EXPECT_EQ(ECR_KIND_FUNCTION, device.GetSetKind());
    EXPECT_EQ(42, device.GetSetId());
    EXPECT_EQ(3, device.GetMemberList()->GetCount());
}

TEST_F(EcrModelTest, UnknownTypeChangesNothing)
{
    std::vector<EcrAttrRow> rows = MakeRows(2);
    RegisterEcrAttrRows(212, ECR_KIND_FUNCTION, false, rows.data(), 2);
    device.GetRecordMembers(212, false);
    CFieldAttrList* before = device.GetMemberList();
    // 218 has no choice. The list, kind and id of 212 must survive the call, so a device is never
    // left half switched to a type it does not know.
    device.GetRecordMembers(218, false);
    EXPECT_EQ(before, device.GetMemberList());
    EXPECT_EQ(ECR_KIND_FUNCTION, device.GetSetKind());
    EXPECT_EQ(12, device.GetSetId());
}

TEST_F(EcrModelTest, ParametersKeepTheEarlierId)
{
    // 209 leaves id 9 behind. Type 150 then changes the kind alone, so after a parameter type
    // GetSetId still tells the id of the set or function before it.
    device.GetRecordMembers(209, false);
    EXPECT_EQ(9, device.GetSetId());
    device.GetRecordMembers(150, false);
    EXPECT_EQ(ECR_KIND_PARAMETERS, device.GetSetKind());
    EXPECT_EQ(9, device.GetSetId());
}

TEST_F(EcrModelTest, OneListRebuiltForEachRequestDiscardsTheUserSettings)
{
    // The second set differs in size and in first id, so a list left over from type 1 cannot pass
    // for that of type 2.
    std::vector<EcrAttrRow> rows = MakeRows(3), other = MakeRows(5, 10);
    RegisterEcrAttrRows(1, ECR_KIND_RECORD_SET, false, rows.data(), 3);
    RegisterEcrAttrRows(2, ECR_KIND_RECORD_SET, false, other.data(), 5);
    CFieldAttrList* list = device.GetRecordMemberList(1, false);
    ASSERT_EQ(3, list->GetCount());
    list->GetAt(2)->SetTransmit(ATTR_OFF);

    // A transfer that does not rebuild keeps the user's choice.
    device.Prepare(ECR_MODE_TRANSMIT, false, 1, 0, 0, false);
    EXPECT_EQ(list, device.GetMemberList());
    EXPECT_EQ(ATTR_OFF, list->GetAt(2)->GetTransmit());

    // One that rebuilds starts again from the model's rows.
    device.Prepare(ECR_MODE_TRANSMIT, true, 1, 0, 0, false);
    EXPECT_EQ(list, device.GetMemberList());
    EXPECT_EQ(ATTR_ON, list->GetAt(2)->GetTransmit());

    // The device keeps one list: that of the type asked for last, here or on
    // another device of the model.
    CEcrRK4 second;
    EXPECT_EQ(list, second.GetRecordMemberList(2, false));
    EXPECT_EQ(2, list->GetTableType());
    EXPECT_EQ(5, list->GetCount());
    EXPECT_EQ(10, list->GetAt(0)->GetId());
}

TEST_F(EcrModelTest, TypeWithoutRegisteredRowsHasAnEmptyList)
{
    // No rows are registered for type 10 here. The set id 13 comes from the choice alone, and the
    // caller gets an empty list, not a null pointer.
    CFieldAttrList* list = device.GetRecordMemberList(10, false);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(0, list->GetCount());
    EXPECT_EQ(13, device.GetSetId());
}

// The translation module answers for 157 and for 212's result list.
std::vector<EcrAttrRow>& ModuleRows()
{
    // Static, because FakeImport hands out a pointer into the vector that must stay valid after it
    // returns. Type 157 uses the first 18 of the 106 rows.
    static std::vector<EcrAttrRow> rows = MakeRows(106, 1);
    return rows;
}

// Returning true means the module has answered and filled in the outputs. For 157 it leaves setId
// alone, since parameters have none; false leaves every output untouched and hands the question
// back.
bool FakeImport(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind, int* setId)
{
    if (type == 157) {
        *count = 18;
        *rows = ModuleRows().data();
        *kind = 1;
        return true;
    }
    if (type == 212 && flag) {
        *count = 106;
        *rows = ModuleRows().data();
        *kind = 2;
        *setId = 12;
        return true;
    }
    return false;
}

TEST_F(EcrModelTest, TranslationModuleAnswersFirst)
{
    SetEcrAttrImport(&FakeImport);
    // 103 rows against the module's 106, so the count below shows whose rows were taken.
    std::vector<EcrAttrRow> own = MakeRows(103);
    RegisterEcrAttrRows(212, ECR_KIND_FUNCTION, true, own.data(), 103);

    device.GetRecordMembers(209, false);   // id 9
    device.GetRecordMembers(157, false);
    EXPECT_EQ(ECR_KIND_PARAMETERS, device.GetSetKind());
    EXPECT_EQ(9, device.GetSetId());   // untouched by the module
    EXPECT_EQ(18, device.GetMemberList()->GetCount());
    EXPECT_EQ(ATTR_ON, device.GetMemberList()->GetAt(0)->GetTransmit());   // normal mode

    device.GetRecordMembers(212, true);
    EXPECT_EQ(ECR_KIND_FUNCTION, device.GetSetKind());
    EXPECT_EQ(12, device.GetSetId());
    EXPECT_EQ(106, device.GetMemberList()->GetCount());

    // 212's request list: the module declines, the built-in choice serves.
    std::vector<EcrAttrRow> req = MakeRows(2);
    RegisterEcrAttrRows(212, ECR_KIND_FUNCTION, false, req.data(), 2);
    device.GetRecordMembers(212, false);
    EXPECT_EQ(2, device.GetMemberList()->GetCount());
}

TEST_F(EcrModelTest, RequestDialogsAndEditors)
{
    EXPECT_EQ(1, RunEcrRequestDialog(215, nullptr));
    EXPECT_EQ(1, RunEcrRequestDialog(151, nullptr));
    EXPECT_EQ(1, RunEcrRequestDialog(221, nullptr));
    EXPECT_EQ(-1, RunEcrRequestDialog(0, nullptr));
    EXPECT_EQ(-1, RunEcrRequestDialog(218, nullptr));
    EXPECT_EQ(-1, device.EditSpecial(nullptr));

    // A lambda without captures can still reach a static local, so it stays usable as a plain
    // callback and can report the type it was called with.
    static int seenType = 0;
    RegisterEcrRequestDialog(203, [](int type, CRecord*) {
        seenType = type;
        return 1;
    });
    EXPECT_EQ(1, RunEcrRequestDialog(203, nullptr));
    EXPECT_EQ(203, seenType);
    EXPECT_EQ(-1, RunEcrRequestDialog(204, nullptr));   // no dialog in this build

    EXPECT_EQ(nullptr, device.CreateEditor(100, nullptr));
    EXPECT_EQ(0, GetEcrEditorTemplate(100));
    EXPECT_EQ(214, GetEcrEditorTemplate(0));
    EXPECT_EQ(194, GetEcrEditorTemplate(215));
    EXPECT_EQ(271, GetEcrEditorTemplate(221));

    static int seenTemplate = 0;
    // The return type is spelled out because a lambda returning only nullptr would otherwise have
    // the type of nullptr itself. No editor is made; the test only wants the template id that
    // CreateEditor passes on for type 6.
    RegisterEcrEditor(6, [](void*, int templateId) -> IRecordEditor* {
        seenTemplate = templateId;
        return nullptr;
    });
    device.CreateEditor(6, nullptr);
    EXPECT_EQ(177, seenTemplate);
}

} // namespace
