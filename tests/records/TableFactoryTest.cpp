#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/records/TestTable.h"

using namespace testtable;

namespace {

CEditedTable* MakeTestTable(int type, const TableTypeInfo& info)
{
    auto* t = new CTestTable(type, info.maxRecords);
    t->ApplyTypeDefaults();
    t->SetReport(info.report ? 1 : 0);
    t->NewRecord();
    return t;
}

CEditedTable* MakeNothing(int, const TableTypeInfo&) { return nullptr; }

struct FactoryScope {
    CFakeUi ui;
    ~FactoryScope()
    {
        CloseCurrentTable();
        for (int type : {3, 100, 220})
            RegisterTableClass(type, nullptr);
        RegisterProjectClass(nullptr);
    }
};

TEST(TableFactoryTest, TypeTable)
{
    struct { int type; const char* cls; const char* path; const char* ext; int max; bool report; int cx, cy; } cases[] = {
        {0, "CPluTable", "*noname*.plu", "plu", 999999, false, 731, 400},
        {5, "CCustomerTable", "*noname*.cst", "cst", 999999999, false, 731, 200},
        {15, "CHappyHourTable", "*noname*.hhr", "hhr", 4, false, 731, 200},
        {100, "CPluTable", "*noname*.plr", "plr", 999999, true, 731, 400},
        {107, "CCashierPayReportTable", "*noname*.cpr", "cpr", 25599, true, 731, 200},
        {153, "CGraphicLogoTable", "*noname*.bmp", "bmp", 1, false, 0, 0},
        {205, "CReportExecTable", "", "", 1, false, 0, 0},
        {211, "CReportExecTable", "", "", 1, false, 0, 0},
        {214, "CJournalTable", "*noname*.txj", "txj", -1, false, 0, 0},
        {216, "CJournalInfoTable", "", "", 1, false, 0, 0},
        {218, "CProject", "*noname*.prj", "prj", 1, false, 0, 0},
        {220, "CFiscCoreTable", "*noname*.fcp", "fcp", 1, false, 0, 0},
        {221, "CIdReregisterTable", "*noname*.dic", "dic", 1, false, 0, 0},
    };
    for (const auto& c : cases) {
        const TableTypeInfo* i = FindTableTypeInfo(c.type);
        ASSERT_NE(i, nullptr) << c.type;
        EXPECT_STREQ(i->className, c.cls) << c.type;
        EXPECT_STREQ(i->path, c.path) << c.type;
        EXPECT_STREQ(i->extension, c.ext) << c.type;
        EXPECT_EQ(i->maxRecords, c.max) << c.type;
        EXPECT_EQ(i->report, c.report) << c.type;
        EXPECT_EQ(i->listCx, c.cx) << c.type;
        EXPECT_EQ(i->listCy, c.cy) << c.type;
        EXPECT_EQ(IsListTableType(c.type), c.cx != 0) << c.type;
    }
    for (int unknown : {110, 149, 162, 200, 210, 222, -1, 1000})
        EXPECT_EQ(FindTableTypeInfo(unknown), nullptr) << unknown;
    // Every extension is its path's extension.
    for (const TableTypeInfo* p = GetTableTypeInfos(); p->type != -1; ++p) {
        std::string path = p->path;
        std::string ext = path.empty() ? "" : path.substr(path.rfind('.') + 1);
        EXPECT_EQ(ext, p->extension) << p->type;
    }
}

TEST(TableFactoryTest, CreateAndCloseTables)
{
    FactoryScope fs;
    EXPECT_EQ(CreateTable(0), 1);                 // known type, class not registered
    EXPECT_EQ(GetCurrentTable(), nullptr);
    EXPECT_EQ(IsTableOpen(), 0);
    ASSERT_TRUE(RegisterTableClass(100, &MakeTestTable));
    ASSERT_TRUE(RegisterTableClass(220, &MakeTestTable));
    EXPECT_FALSE(RegisterTableClass(218, &MakeTestTable));
    EXPECT_FALSE(RegisterTableClass(110, &MakeTestTable));
    EXPECT_TRUE(IsTableClassRegistered(100));

    ASSERT_EQ(CreateTable(100), 0);
    CEditedTable* t = GetCurrentTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(IsTableOpen(), 1);
    EXPECT_EQ(t->GetType(), 100);
    EXPECT_EQ(t->IsReport(), 1);
    EXPECT_EQ(t->GetPathName(), "*noname*.plr");
    EXPECT_EQ(t->GetMaxRecords(), 999999);
    EXPECT_EQ(t->GetRecordCount(), 1);
    for (uint32_t unknown : {110u, 162u, 210u, 218u, 222u, 0xFFFFFFFFu}) {
        EXPECT_EQ(CreateTable(unknown), 1) << unknown;
        EXPECT_EQ(GetCurrentTable(), t) << unknown;
        EXPECT_EQ(IsTableOpen(), 1);
    }
    CloseTable(t);
    EXPECT_EQ(GetCurrentTable(), nullptr);
    EXPECT_EQ(IsTableOpen(), 0);

    ASSERT_EQ(CreateTable(220), 0);
    EXPECT_EQ(GetCurrentTable()->GetType(), 220);
    EXPECT_EQ(GetCurrentTable()->GetDefaultExt(), "fcp");
    ShowCurrentTable();
    CloseCurrentTable();
    CloseCurrentTable();                          // nothing open: nothing happens

    ASSERT_TRUE(RegisterTableClass(3, &MakeNothing));
    EXPECT_EQ(CreateTable(3), RC_NO_MEMORY);      // could not be made: nothing changes
    EXPECT_EQ(GetCurrentTable(), nullptr);
    EXPECT_EQ(IsTableOpen(), 0);
}

TEST(TableFactoryTest, Project)
{
    FactoryScope fs;
    CEditedTable* p = reinterpret_cast<CEditedTable*>(1);
    EXPECT_EQ(CreateProject(218, &p), 1);        // no project class registered
    EXPECT_EQ(p, nullptr);
    RegisterProjectClass([](int type, const TableTypeInfo& info) -> CEditedTable* {
        auto* t = new CTestTable(type, info.maxRecords);
        t->ApplyTypeDefaults();
        return t;
    });
    EXPECT_EQ(CreateProject(0, &p), 1);
    EXPECT_EQ(p, nullptr);
    ASSERT_EQ(CreateProject(218, &p), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetPathName(), "*noname*.prj");
    EXPECT_EQ(GetCurrentTable(), nullptr);       // the project is not the current table
    delete p;
}

} // namespace
