// The type table: every table type by name, and what the program knows of
// each type in one descriptor (TableTypeDesc): its table class and file,
// how the register keeps it, its editor and its request dialog.
//
// The facts are fixed, one row per type (TableTypes.cpp). What a table
// module brings (the class's creator, the register's attribute rows, the
// editor and the request dialog) it registers in one call,
// RegisterTableModule; the table factory (records/TableFactory.h), the
// register model (comm/EcrModel.h) and the editor and request-dialog lookups
// read them from here. A type whose module is not registered has no class,
// no rows, no editor and no dialog.
#pragma once

#include <cstdint>

struct EcrAttrRow;
class CEditedTable;
class CRecord;
class IRecordEditor;

// The table types: the numbers in the menus, in the "New..." list, in the
// header of every data file and in the register transfers.
enum TableTypeName : int {
    TT_PLU = 0,
    TT_DEPT = 1,
    TT_SUR_DISC = 2,
    TT_PAY = 3,
    TT_CASHIER = 4,
    TT_CUSTOMER = 5,
    TT_DPT_GROUP = 6,
    TT_LINK_PLU = 7,
    TT_PROMO = 8,
    TT_SALE_UNIT = 9,
    TT_DESC_TEXT = 10,
    TT_LINK_TEXT = 11,
    TT_DIRECT_KEY = 12,
    TT_ADD_TEXT = 13,
    TT_CUST_TEXT = 14,
    TT_HAPPY_HOUR = 15,
    // Sale reports: the read-only twins of the programming tables, and
    // reports of their own.
    TT_PLU_REPORT = 100,
    TT_DEPT_REPORT = 101,
    TT_SUR_DISC_REPORT = 102,
    TT_PAY_REPORT = 103,
    TT_CASHIER_REPORT = 104,
    TT_TABLE_REPORT = 105,
    TT_CUSTOMER_REPORT = 106,
    TT_CASHIER_PAY_REPORT = 107,
    TT_HOUR_REPORT = 108,
    TT_ZREPORT_TIME = 109,
    // Parameter sets: one record each.
    TT_PROG_MODE = 150,
    TT_TAX = 151,
    TT_TEXT_LOGO = 152,
    TT_GRAPHIC_LOGO = 153,
    TT_EXT_DEV = 154,
    TT_JOURNAL_PARAM = 155,
    TT_FISC_CORE = 156,
    TT_ID_NUMBERS = 157,
    TT_FUNC_TEXT = 158,
    TT_MEM_RANGES = 159,
    TT_SERVICE_MODE = 160,
    TT_LOG_FLAGS = 161,
    // Register functions: report execution, the financial report, the
    // journal, the clock, the re-registration.
    TT_EXEC_PLU = 201,
    TT_EXEC_DPT = 202,
    TT_EXEC_SUR_DISC = 203,
    TT_EXEC_PAY = 204,
    TT_EXEC_CASHIER = 205,
    TT_EXEC_TABLES = 206,
    TT_EXEC_CUSTOMER = 207,
    TT_EXEC_HOURLY = 208,
    TT_EXEC_PLU_STOCK = 209,
    TT_EXEC_FINANCIAL = 211,
    TT_FIN_REPORT = 212,
    TT_JOURNAL_BINARY = 213,
    TT_JOURNAL_TEXT = 214,
    TT_JOURNAL_TEXT_READ = 215,
    TT_JOURNAL_INFO = 216,
    TT_JOURNAL_INFO_TEXT = 217,
    TT_PROJECT = 218,
    TT_SET_CLOCK = 219,
    TT_MASTER_CURRENCY = 220,
    TT_ID_REREGISTER = 221,
};

// The table side of a type: its class, the second constructor argument, the
// default path and extension, the maximum record count, whether it is a
// read-only sale report and, for list tables, the initial size of the
// "Records" window.
struct TableTypeInfo {
    int type;
    const char* className;
    int ctorArg;          // second constructor argument: report flag / text form; -1 none
    const char* path;     // default path ("" when the table has no file)
    const char* extension;
    int maxRecords;       // -1: no limit
    bool report;          // read-only sale report
    int listCx, listCy;   // "Records" window size; 0 for tables without one
};

// How the register (Norva-900RK, protocol 4) keeps a type. The kinds are
// those of the register sets: 0 record set, 1 parameters, 2 function.
constexpr int kEcrKindRecordSet = 0;
constexpr int kEcrKindParameters = 1;
constexpr int kEcrKindFunction = 2;
struct EcrTypeModel {
    int kind;             // -1: the register does not keep the type
    int id;               // set or function id (parameters: not used)
    int rowType;          // whose rows the member list is built from (the report twin's type)
    int report;           // report mode of the member list
    int rows;             // rows of the set, the parameters or the function arguments
    int resultRows;       // rows of the function results
    // A type that is a register function when the device transmits (its
    // parameters otherwise): the function id, 0 for none, and its rows.
    int transmitFunction;
    int transmitRows;
    int transmitResultRows;
};

// What the register's request of a function type needs before it runs.
enum class EcrRequest : uint8_t {
    None,       // the type is no request: -1
    AtOnce,     // no dialog: OK (1) at once
    Dialog,     // the module's modal dialog on the record
};

struct TableTypeDesc {
    TableTypeInfo table;
    EcrTypeModel ecr;
    int editorTemplate;       // dialog template of the editor; 0 none
    EcrRequest request;
    bool projectOnly;         // made by CreateProject only, never by CreateTable
    bool oneObjectPerFetch;   // the register answers one record per fetch
};

// The descriptor of a type, or null for a number that is no table type.
const TableTypeDesc* FindTableTypeDesc(int type);
// The whole table, ended by an entry of type -1.
const TableTypeDesc* GetTableTypeDescs();

// ---- what a module registers ----

// Makes a table of the type; `info` is the type's entry. Returns null when
// the table cannot be made.
using TableCreator = CEditedTable* (*)(int type, const TableTypeInfo& info);
// The editor: constructs the type's dialog and creates it modeless from the
// template given.
using EcrEditorFactory = IRecordEditor* (*)(void* parentWindow, int templateId);
// The request dialog of a register function, run modally on the record.
using EcrRequestDialog = int (*)(int type, CRecord* record);

// One type of a module: what the module brings for it. Null members and
// zero counts leave that part unregistered.
struct TableModuleEntry {
    int type;
    TableCreator creator;
    EcrEditorFactory editor;
    EcrRequestDialog requestDialog;
    // The register's attribute rows under the kind the type table gives:
    // of the set or parameters, or of a function's arguments and results.
    // Only a function has result rows of its own: a set's result list is
    // built from its rows, so a set gives none or the same rows again.
    const EcrAttrRow* rows;
    int rowCount;
    const EcrAttrRow* resultRows;
    int resultRowCount;
    // A type that is a function when the device transmits: the function's
    // argument and result rows.
    const EcrAttrRow* transmitRows;
    int transmitRowCount;
    const EcrAttrRow* transmitResultRows;
    int transmitResultRowCount;
};

// A module's one registration call: every type it implements. False (and
// nothing registered) when an entry names no table type, a project-only
// type with a creator, or result rows other than its rows for a type that
// is no function.
bool RegisterTableModule(const TableModuleEntry* entries, int count);

// The registered parts, one at a time (the module call above uses these;
// tests use them to plug in fakes). Null withdraws.
bool SetTableCreator(int type, TableCreator creator);
TableCreator GetTableCreator(int type);
void SetTableEditor(int type, EcrEditorFactory factory);
EcrEditorFactory GetTableEditor(int type);
void SetTableRequestDialog(int type, EcrRequestDialog dialog);
EcrRequestDialog GetTableRequestDialog(int type);
// Attribute rows by type, set kind and list (the result list of a function).
void SetTableEcrRows(int type, int kind, bool resultList, const EcrAttrRow* rows, int count);
bool FindTableEcrRows(int type, int kind, bool resultList, const EcrAttrRow** rows, int* count);
