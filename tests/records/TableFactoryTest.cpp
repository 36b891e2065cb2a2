/*
 * Checks the table type descriptors and the registry that turns a type number into a table object.
 * The tests look types up, register creators, editors, request dialogs and attribute rows for
 * them, and then make tables through CreateTable or CreateProject and inspect what comes out.
 * Registrations and the current table outlive a single test, so what a test adds has to be
 * withdrawn again: FactoryScope closes the current table and clears part of the registrations, and
 * the tests clear the rest by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/FieldDesc.h"
#include "tests/records/TestTable.h"

using namespace testtable;

namespace {

// Creator in the form the registry calls. The CTestTable constructor sets the path "*noname*.tst";
// ApplyTypeDefaults is called so that the type's own path and extension take its place, which
// CreateAndCloseTables reads back. NewRecord gives the table the one record that test counts.
CEditedTable* MakeTestTable(int type, const TableTypeInfo& info)
{
    auto* t = new CTestTable(type, info.maxRecords);
    t->ApplyTypeDefaults();
    t->SetReport(info.report ? 1 : 0);
    t->NewRecord();
    return t;
}

// A creator that makes no object, for the path where the type is registered and the table still
// cannot be had.
CEditedTable* MakeNothing(int, const TableTypeInfo&) { return nullptr; }

// Installs the fake user interface for a test and cleans up in the destructor, so the cleanup also
// runs when a failed ASSERT leaves the test early.
struct FactoryScope {
    CFakeUi ui;
    ~FactoryScope()
    {
        // The destructor body runs before the member ui is destroyed, so the table is closed while
        // the fake interface is still installed. Its creator is withdrawn afterwards.
        CloseCurrentTable();
        // The types CreateAndCloseTables registers. A null creator withdraws a registration.
        for (int type : {3, 100, 220})
            RegisterTableClass(type, nullptr);
        RegisterProjectClass(nullptr);
    }
};

TEST(TableFactoryTest, TypeTable)
{
    // The list size doubles as the list mark: the loop expects IsListTableType to be true just
    // where cx is not 0, so 0, 0 describes a type without a list window.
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
    // Gaps between known types and numbers beyond them both give null. -1 is also the type that
    // ends the descriptor list, and the lookup must not return that end entry as a type.
    for (int unknown : {110, 149, 162, 200, 210, 222, -1, 1000})
        EXPECT_EQ(FindTableTypeInfo(unknown), nullptr) << unknown;
    // Every extension is its path's extension.
    for (const TableTypeDesc* p = GetTableTypeDescs(); p->table.type != -1; ++p) {
        // For "*noname*.plu" the last dot is at index 8 and substr(9) gives "plu". Types with an
        // empty path must have an empty extension too.
        std::string path = p->table.path;
        std::string ext = path.empty() ? "" : path.substr(path.rfind('.') + 1);
        EXPECT_EQ(ext, p->table.extension) << p->table.type;
    }
}

// The descriptor's register facts beside the table facts: a report twin
// reads its programming type's rows, the cashier set answers one object per
// fetch, a function type names its request.
TEST(TableFactoryTest, DescriptorsOfNamedTypes)
{
    // The kind is 0 for a record set, 1 for parameters, 2 for a function and -1 for the project.
    // In these cases rowType differs from the type just for the report twins, such as
    // TT_PLU_REPORT, which points to TT_PLU.
    struct {
        int type;
        int kind, id, rowType, report;
        int editorTemplate;
        EcrRequest request;
        bool projectOnly, onePerFetch;
    } cases[] = {
        {TT_PLU, 0, 0, TT_PLU, 0, 214, EcrRequest::None, false, false},
        {TT_PLU_REPORT, 0, 0, TT_PLU, 1, 0, EcrRequest::None, false, false},
        {TT_CASHIER, 0, 4, TT_CASHIER, 0, 219, EcrRequest::None, false, true},
        {TT_CASHIER_REPORT, 0, 4, TT_CASHIER, 1, 0, EcrRequest::None, false, true},
        {TT_CUSTOMER_REPORT, 0, 6, TT_CUSTOMER, 1, 0, EcrRequest::None, false, false},
        {TT_TAX, 1, 0, TT_TAX, 0, 234, EcrRequest::AtOnce, false, false},
        {TT_EXEC_FINANCIAL, 2, 11, TT_EXEC_FINANCIAL, 0, 0, EcrRequest::Dialog, false, false},
        {TT_JOURNAL_TEXT_READ, 2, 21, TT_JOURNAL_TEXT_READ, 0, 194, EcrRequest::AtOnce, false, false},
        {TT_PROJECT, -1, 0, TT_PROJECT, 0, 0, EcrRequest::None, true, false},
    };
    for (const auto& c : cases) {
        const TableTypeDesc* d = FindTableTypeDesc(c.type);
        ASSERT_NE(d, nullptr) << c.type;
        EXPECT_EQ(d->table.type, c.type);
        EXPECT_EQ(d->ecr.kind, c.kind) << c.type;
        EXPECT_EQ(d->ecr.id, c.id) << c.type;
        EXPECT_EQ(d->ecr.rowType, c.rowType) << c.type;
        EXPECT_EQ(d->ecr.report, c.report) << c.type;
        EXPECT_EQ(d->editorTemplate, c.editorTemplate) << c.type;
        EXPECT_EQ(d->request, c.request) << c.type;
        EXPECT_EQ(d->projectOnly, c.projectOnly) << c.type;
        EXPECT_EQ(d->oneObjectPerFetch, c.onePerFetch) << c.type;
    }
}

// NoEditor and AcceptRequest serve as recognisable addresses: the test compares them with the
// pointers the registry hands back.
IRecordEditor* NoEditor(void*, int) { return nullptr; }
int AcceptRequest(int, CRecord*) { return 1; }

// A module registers every part of its types in one call; an entry naming
// no table type refuses the whole call.
TEST(TableFactoryTest, ModuleRegistersItsPartsInOneCall)
{
    FactoryScope fs;
    // The contents do not matter here, as the lookups are compared by address and count. The
    // arrays are static because the registry returns these very pointers, so they must outlive the
    // call that registers them.
    static const EcrAttrRow rows[2] = {};
    static const EcrAttrRow results[1] = {};
    // The first entry is valid and the second names the unknown type 110. TT_PAY must still be
    // unregistered afterwards, which shows that nothing is entered before the whole list has
    // passed.
    const TableModuleEntry bad[] = {
        {TT_PAY, &MakeTestTable, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0},
        {110, &MakeTestTable, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0},
    };
    EXPECT_FALSE(RegisterTableModule(bad, 2));
    EXPECT_FALSE(IsTableClassRegistered(TT_PAY));
    const TableModuleEntry project[] = {
        {TT_PROJECT, &MakeTestTable, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0},
    };
    // TT_PROJECT is a known type, yet a module may not register it; its creator goes through
    // RegisterProjectClass.
    EXPECT_FALSE(RegisterTableModule(project, 1));

    // An entry has two groups of rows and results. The first belongs to the type's own kind, the
    // second to its function side: TT_TAX gives one row as parameters (kind 1), then two rows and
    // one result as a function (kind 2). Its null creator leaves the class alone.
    const TableModuleEntry module[] = {
        {TT_PAY, &MakeTestTable, &NoEditor, nullptr, rows, 2, nullptr, 0, nullptr, 0, nullptr, 0},
        {TT_EXEC_PAY, &MakeTestTable, nullptr, &AcceptRequest, rows, 2, results, 1, nullptr, 0, nullptr, 0},
        {TT_TAX, nullptr, nullptr, nullptr, rows, 1, nullptr, 0, rows, 2, results, 1},
    };
    ASSERT_TRUE(RegisterTableModule(module, 3));
    EXPECT_TRUE(IsTableClassRegistered(TT_PAY));
    EXPECT_EQ(GetTableEditor(TT_PAY), &NoEditor);
    EXPECT_EQ(GetTableRequestDialog(TT_EXEC_PAY), &AcceptRequest);
    // Rows are found by type, kind and whether the result list is asked for. TT_TAX therefore
    // appears under two kinds with different counts.
    struct {
        int type, kind;
        bool result;
        const EcrAttrRow* rows;
        int count;
    } found[] = {
        {TT_PAY, 0, false, rows, 2},
        {TT_EXEC_PAY, 2, false, rows, 2},
        {TT_EXEC_PAY, 2, true, results, 1},
        {TT_TAX, 1, false, rows, 1},      // parameters when received
        {TT_TAX, 2, false, rows, 2},      // a function when transmitted
        {TT_TAX, 2, true, results, 1},
    };
    for (const auto& f : found) {
        // Reset for each lookup, so that an answer left from the previous one cannot pass.
        const EcrAttrRow* r = nullptr;
        int n = 0;
        ASSERT_TRUE(FindTableEcrRows(f.type, f.kind, f.result, &r, &n)) << f.type << " " << f.kind;
        EXPECT_EQ(r, f.rows) << f.type << " " << f.kind;
        EXPECT_EQ(n, f.count) << f.type << " " << f.kind;
    }
    ASSERT_EQ(CreateTable(TT_EXEC_PAY), 0);
    EXPECT_EQ(GetCurrentTable()->GetType(), TT_EXEC_PAY);

    // Withdrawn again for the other tests.
    for (int type : {TT_PAY, TT_EXEC_PAY, TT_TAX}) {
        // The table made above is still open here; FactoryScope closes it when the test returns.
        RegisterTableClass(type, nullptr);
        SetTableEditor(type, nullptr);
        SetTableRequestDialog(type, nullptr);
    }
    // One call for each of the six combinations looked up above, with the same type, kind and
    // result flag.
    SetTableEcrRows(TT_PAY, 0, false, nullptr, 0);
    SetTableEcrRows(TT_EXEC_PAY, 2, false, nullptr, 0);
    SetTableEcrRows(TT_EXEC_PAY, 2, true, nullptr, 0);
    SetTableEcrRows(TT_TAX, 1, false, nullptr, 0);
    SetTableEcrRows(TT_TAX, 2, false, nullptr, 0);
    SetTableEcrRows(TT_TAX, 2, true, nullptr, 0);
}

// A set's result list is built from its rows: a set (records or
// parameters) that gives other result rows would replace its rows, so the
// whole call is refused; the same rows again, or a copy of them, are taken.
TEST(TableFactoryTest, SetsTakeNoResultRowsOfTheirOwn)
{
    FactoryScope fs;
    static const EcrAttrRow rows[2] = {{1, 1, MT_BYTE, 1, 1, 3, 3, 3, 3, 3}, {2, 2, MT_WORD, 2, 1, 3, 3, 3, 3, 3}};
    // Equal values at another address: the registry has to compare contents, not pointers.
    static const EcrAttrRow copy[2] = {{1, 1, MT_BYTE, 1, 1, 3, 3, 3, 3, 3}, {2, 2, MT_WORD, 2, 1, 3, 3, 3, 3, 3}};
    // Differs from rows in a single value, the eighth of the second row (2 instead of 3), so a
    // comparison of counts or ids alone would miss it.
    static const EcrAttrRow other[2] = {{1, 1, MT_BYTE, 1, 1, 3, 3, 3, 3, 3}, {2, 2, MT_WORD, 2, 1, 3, 3, 2, 3, 3}};
    struct Case {
        const char* what;
        int type;
        const EcrAttrRow* results;
        int resultCount;
        bool taken;
    } cases[] = {
        {"record set, the same rows", TT_PAY, rows, 2, true},
        {"record set, a copy", TT_PAY, copy, 2, true},
        {"record set, fewer rows", TT_PAY, rows, 1, false},
        {"record set, other rows", TT_PAY, other, 2, false},
        {"parameters, other rows", TT_LOG_FLAGS, other, 2, false},
        {"parameters, none", TT_LOG_FLAGS, nullptr, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TT_DEPT comes first and is valid by itself, so whether it is registered afterwards tells
        // if a refused call left anything behind.
        const TableModuleEntry module[] = {
            {TT_DEPT, &MakeTestTable, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0},
            {c.type, &MakeTestTable, nullptr, nullptr, rows, 2, c.results, c.resultCount, nullptr, 0, nullptr, 0},
        };
        EXPECT_EQ(c.taken, RegisterTableModule(module, 2));
        EXPECT_EQ(c.taken, IsTableClassRegistered(TT_DEPT)) << "all or nothing";
        const EcrAttrRow* found = nullptr;
        int n = 0;
        const int kind = FindTableTypeDesc(c.type)->ecr.kind;
        // Both lookups must give the pointer rows with a count of 2, even when a copy or no result
        // list was passed.
        for (bool result : {false, true}) {
            if (c.taken) {
                ASSERT_TRUE(FindTableEcrRows(c.type, kind, result, &found, &n));
                EXPECT_EQ(found, rows) << "the rows stay the set's";
                EXPECT_EQ(n, 2);
            } else {
                // A lookup that succeeds but yields no rows counts as nothing registered, too.
                EXPECT_FALSE(FindTableEcrRows(c.type, kind, result, &found, &n) && found);
            }
        }
        // Without this a refused case would find TT_DEPT still registered from an earlier accepted
        // one.
        for (int type : {static_cast<int>(TT_DEPT), c.type})
            RegisterTableClass(type, nullptr);
        SetTableEcrRows(c.type, kind, false, nullptr, 0);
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
    // 218 is the project type and 110 is unknown; both are refused, and CreateTable fails for both
    // below.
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
    // A failed CreateTable must leave the open table as it was, so t stays current throughout.
    // 0xFFFFFFFF is the end mark -1 seen as unsigned.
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

    // Sets a creator that fails apart from a missing one: CreateTable answers RC_NO_MEMORY here
    // and 1 for an unknown or unregistered type.
    ASSERT_TRUE(RegisterTableClass(3, &MakeNothing));
    EXPECT_EQ(CreateTable(3), RC_NO_MEMORY);      // could not be made: nothing changes
    EXPECT_EQ(GetCurrentTable(), nullptr);
    EXPECT_EQ(IsTableOpen(), 0);
}

TEST(TableFactoryTest, Project)
{
    FactoryScope fs;
    // Starts as a pointer that is not null, so the check below proves that a failed CreateProject
    // clears it. It is not dereferenced.
    CEditedTable* p = reinterpret_cast<CEditedTable*>(1);
    EXPECT_EQ(CreateProject(218, &p), 1);        // no project class registered
    EXPECT_EQ(p, nullptr);
    // The return type is spelled out because the lambda would otherwise return CTestTable*, which
    // does not fit the creator's signature.
    RegisterProjectClass([](int type, const TableTypeInfo& info) -> CEditedTable* {
        auto* t = new CTestTable(type, info.maxRecords);
        t->ApplyTypeDefaults();
        return t;
    });
    // With a project class registered, a type other than the project's is still refused.
    EXPECT_EQ(CreateProject(0, &p), 1);
    EXPECT_EQ(p, nullptr);
    ASSERT_EQ(CreateProject(218, &p), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetPathName(), "*noname*.prj");
    EXPECT_EQ(GetCurrentTable(), nullptr);       // the project is not the current table
    // The caller owns the project. FactoryScope closes the current table, which this is not.
    delete p;
}

} // namespace
