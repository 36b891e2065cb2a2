/*
 * Answers what is known of a table type from two sources: a constant array of descriptors, and two
 * maps filled at run time with what modules register. RegisterTableModule checks a batch of
 * entries against the descriptors and then passes each part to the single setters, which write the
 * maps. The getters read the same maps, so a later registration of a part replaces the earlier
 * one. Registration has to come before the lookups that depend on it, and as the maps have no
 * lock, the two must not run at the same time on different threads.
 */
#include "records/TableTypes.h"

#include <cstring>
#include <map>
#include <tuple>

#include "records/FieldDesc.h"

namespace {

// One row per type: the table ({type, class, constructor argument, path,
// extension, maximum records, report, list window}), the register's keeping
// ({kind, id, row type, report mode, rows, result rows, transmit function,
// its rows, its result rows}), the editor's template, the request, project
// only, one object per fetch.
const TableTypeDesc kTypes[] = {
    {{TT_PLU, "CPluTable", 0, "*noname*.plu", "plu", 999999, false, 731, 400},
     {0, 0, TT_PLU, 0, 31, 0, 0, 0, 0}, 214, EcrRequest::None, false, false},
    {{TT_DEPT, "CDeptTable", 0, "*noname*.dpt", "dpt", 64, false, 731, 200},
     {0, 1, TT_DEPT, 0, 15, 0, 0, 0, 0}, 217, EcrRequest::None, false, false},
    {{TT_SUR_DISC, "CSurDiscTable", 0, "*noname*.add", "add", 255, false, 731, 200},
     {0, 2, TT_SUR_DISC, 0, 14, 0, 0, 0, 0}, 218, EcrRequest::None, false, false},
    {{TT_PAY, "CPayTable", 0, "*noname*.pay", "pay", 99, false, 731, 200},
     {0, 3, TT_PAY, 0, 35, 0, 0, 0, 0}, 188, EcrRequest::None, false, false},
    {{TT_CASHIER, "CCashierTable", 0, "*noname*.csh", "csh", 255, false, 731, 200},
     {0, 4, TT_CASHIER, 0, 97, 0, 0, 0, 0}, 219, EcrRequest::None, false, true},
    {{TT_CUSTOMER, "CCustomerTable", 0, "*noname*.cst", "cst", 999999999, false, 731, 200},
     {0, 6, TT_CUSTOMER, 0, 13, 0, 0, 0, 0}, 199, EcrRequest::None, false, false},
    {{TT_DPT_GROUP, "CDptGroupTable", 0, "*noname*.dpg", "dpg", 16, false, 731, 200},
     {0, 9, TT_DPT_GROUP, 0, 2, 0, 0, 0, 0}, 177, EcrRequest::None, false, false},
    {{TT_LINK_PLU, "CLinkPluTable", 0, "*noname*.lpl", "lpl", 65535, false, 731, 200},
     {0, 10, TT_LINK_PLU, 0, 8, 0, 0, 0, 0}, 181, EcrRequest::None, false, false},
    {{TT_PROMO, "CPromoTable", 0, "*noname*.prm", "prm", 255, false, 731, 200},
     {0, 11, TT_PROMO, 0, 5, 0, 0, 0, 0}, 184, EcrRequest::None, false, false},
    {{TT_SALE_UNIT, "CSaleUnitTable", 0, "*noname*.uni", "uni", 15, false, 731, 200},
     {0, 12, TT_SALE_UNIT, 0, 2, 0, 0, 0, 0}, 178, EcrRequest::None, false, false},
    {{TT_DESC_TEXT, "CDescTextTable", 0, "*noname*.dtx", "dtx", 65535, false, 731, 200},
     {0, 13, TT_DESC_TEXT, 0, 2, 0, 0, 0, 0}, 179, EcrRequest::None, false, false},
    {{TT_LINK_TEXT, "CLinkTextTable", 0, "*noname*.ltx", "ltx", 65535, false, 731, 200},
     {0, 14, TT_LINK_TEXT, 0, 8, 0, 0, 0, 0}, 182, EcrRequest::None, false, false},
    {{TT_DIRECT_KEY, "CDirectKeyTable", 0, "*noname*.dke", "dke", 560, false, 731, 200},
     {0, 15, TT_DIRECT_KEY, 0, 3, 0, 0, 0, 0}, 185, EcrRequest::None, false, false},
    {{TT_ADD_TEXT, "CAddTextTable", 0, "*noname*.atx", "atx", 255, false, 731, 200},
     {0, 16, TT_ADD_TEXT, 0, 2, 0, 0, 0, 0}, 180, EcrRequest::None, false, false},
    {{TT_CUST_TEXT, "CCustTextTable", 0, "*noname*.ctx", "ctx", 999999999, false, 731, 200},
     {0, 17, TT_CUST_TEXT, 0, 6, 0, 0, 0, 0}, 200, EcrRequest::None, false, false},
    {{TT_HAPPY_HOUR, "CHappyHourTable", 0, "*noname*.hhr", "hhr", 4, false, 731, 200},
     {0, 22, TT_HAPPY_HOUR, 0, 11, 0, 0, 0, 0}, 187, EcrRequest::None, false, false},
    {{TT_PLU_REPORT, "CPluTable", 1, "*noname*.plr", "plr", 999999, true, 731, 400},
     {0, 0, TT_PLU, 1, 31, 0, 0, 0, 0}, 0, EcrRequest::None, false, false},
    {{TT_DEPT_REPORT, "CDeptTable", 1, "*noname*.dpr", "dpr", 64, true, 731, 200},
     {0, 1, TT_DEPT, 1, 15, 0, 0, 0, 0}, 0, EcrRequest::None, false, false},
    {{TT_SUR_DISC_REPORT, "CSurDiscTable", 1, "*noname*.adr", "adr", 255, true, 731, 200},
     {0, 2, TT_SUR_DISC, 1, 14, 0, 0, 0, 0}, 0, EcrRequest::None, false, false},
    {{TT_PAY_REPORT, "CPayTable", 1, "*noname*.par", "par", 99, true, 731, 200},
     {0, 3, TT_PAY, 1, 35, 0, 0, 0, 0}, 0, EcrRequest::None, false, false},
    {{TT_CASHIER_REPORT, "CCashierTable", 1, "*noname*.csr", "csr", 255, true, 731, 200},
     {0, 4, TT_CASHIER, 1, 97, 0, 0, 0, 0}, 0, EcrRequest::None, false, true},
    {{TT_TABLE_REPORT, "CTableReportTable", 1, "*noname*.tbr", "tbr", 99, true, 731, 200},
     {0, 5, TT_TABLE_REPORT, 1, 5, 0, 0, 0, 0}, 0, EcrRequest::None, false, false},
    {{TT_CUSTOMER_REPORT, "CCustomerTable", 1, "*noname*.ctr", "ctr", 999999999, true, 731, 200},
     {0, 6, TT_CUSTOMER, 1, 13, 0, 0, 0, 0}, 0, EcrRequest::None, false, false},
    {{TT_CASHIER_PAY_REPORT, "CCashierPayReportTable", 1, "*noname*.cpr", "cpr", 25599, true, 731, 200},
     {0, 24, TT_CASHIER_PAY_REPORT, 1, 14, 0, 0, 0, 0}, 0, EcrRequest::None, false, false},
    {{TT_HOUR_REPORT, "CHourReportTable", 1, "*noname*.hrr", "hrr", 24, true, 731, 200},
     {0, 25, TT_HOUR_REPORT, 1, 5, 0, 0, 0, 0}, 0, EcrRequest::None, false, false},
    {{TT_ZREPORT_TIME, "CZReportTimeTable", 1, "*noname*.rtr", "rtr", 9, true, 731, 200},
     {0, 27, TT_ZREPORT_TIME, 1, 6, 0, 0, 0, 0}, 0, EcrRequest::None, false, false},
    {{TT_PROG_MODE, "CProgModeTable", -1, "*noname*.pmp", "pmp", 1, false, 0, 0},
     {1, 0, TT_PROG_MODE, 0, 18, 0, 0, 0, 0}, 232, EcrRequest::None, false, false},
    {{TT_TAX, "CTaxTable", -1, "*noname*.tax", "tax", 1, false, 0, 0},
     {1, 0, TT_TAX, 0, 28, 0, 41, 30, 1}, 234, EcrRequest::AtOnce, false, false},
    {{TT_TEXT_LOGO, "CTextLogoTable", -1, "*noname*.lgo", "lgo", 1, false, 0, 0},
     {1, 0, TT_TEXT_LOGO, 0, 16, 0, 0, 0, 0}, 228, EcrRequest::None, false, false},
    {{TT_GRAPHIC_LOGO, "CGraphicLogoTable", -1, "*noname*.bmp", "bmp", 1, false, 0, 0},
     {1, 0, TT_GRAPHIC_LOGO, 0, 18, 0, 0, 0, 0}, 224, EcrRequest::None, false, false},
    {{TT_EXT_DEV, "CExtDevTable", -1, "*noname*.dev", "dev", 1, false, 0, 0},
     {1, 0, TT_EXT_DEV, 0, 123, 0, 0, 0, 0}, 241, EcrRequest::None, false, false},
    {{TT_JOURNAL_PARAM, "CJournalParamTable", -1, "*noname*.jfl", "jfl", 1, false, 0, 0},
     {1, 0, TT_JOURNAL_PARAM, 0, 55, 0, 0, 0, 0}, 249, EcrRequest::None, false, false},
    {{TT_FISC_CORE, "CFiscCoreTable", -1, "*noname*.fcp", "fcp", 1, false, 0, 0},
     {1, 0, TT_FISC_CORE, 0, 61, 0, 0, 0, 0}, 227, EcrRequest::None, false, false},
    {{TT_ID_NUMBERS, "CIdNumbersTable", -1, "*noname*.idn", "idn", 1, false, 0, 0},
     {1, 0, TT_ID_NUMBERS, 0, 18, 0, 0, 0, 0}, 237, EcrRequest::None, false, false},
    {{TT_FUNC_TEXT, "CFuncTextTable", -1, "*noname*.txp", "txp", 1, false, 0, 0},
     {1, 0, TT_FUNC_TEXT, 0, 53, 0, 0, 0, 0}, 240, EcrRequest::None, false, false},
    {{TT_MEM_RANGES, "CMemRangesTable", -1, "*noname*.mem", "mem", 1, false, 0, 0},
     {1, 0, TT_MEM_RANGES, 0, 40, 0, 0, 0, 0}, 244, EcrRequest::None, false, false},
    {{TT_SERVICE_MODE, "CServiceModeTable", -1, "*noname*.smp", "smp", 1, false, 0, 0},
     {1, 0, TT_SERVICE_MODE, 0, 26, 0, 0, 0, 0}, 245, EcrRequest::None, false, false},
    {{TT_LOG_FLAGS, "CLogFlagsTable", -1, "*noname*.lfl", "lfl", 1, false, 0, 0},
     {1, 0, TT_LOG_FLAGS, 0, 20, 0, 0, 0, 0}, 248, EcrRequest::None, false, false},
    {{TT_EXEC_PLU, "CReportExecTable", -1, "", "", 1, false, 0, 0},
     {2, 1, TT_EXEC_PLU, 0, 6, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_EXEC_DPT, "CReportExecTable", -1, "", "", 1, false, 0, 0},
     {2, 2, TT_EXEC_DPT, 0, 6, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_EXEC_SUR_DISC, "CReportExecTable", -1, "", "", 1, false, 0, 0},
     {2, 3, TT_EXEC_SUR_DISC, 0, 6, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_EXEC_PAY, "CReportExecTable", -1, "", "", 1, false, 0, 0},
     {2, 4, TT_EXEC_PAY, 0, 6, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_EXEC_CASHIER, "CReportExecTable", -1, "", "", 1, false, 0, 0},
     {2, 5, TT_EXEC_CASHIER, 0, 6, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_EXEC_TABLES, "CReportExecTable", -1, "", "", 1, false, 0, 0},
     {2, 6, TT_EXEC_TABLES, 0, 6, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_EXEC_CUSTOMER, "CReportExecTable", -1, "", "", 1, false, 0, 0},
     {2, 7, TT_EXEC_CUSTOMER, 0, 6, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_EXEC_HOURLY, "CReportExecTable", -1, "", "", 1, false, 0, 0},
     {2, 8, TT_EXEC_HOURLY, 0, 6, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_EXEC_PLU_STOCK, "CReportExecTable", -1, "", "", 1, false, 0, 0},
     {2, 9, TT_EXEC_PLU_STOCK, 0, 6, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_EXEC_FINANCIAL, "CReportExecTable", -1, "", "", 1, false, 0, 0},
     {2, 11, TT_EXEC_FINANCIAL, 0, 6, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_FIN_REPORT, "CFinReportTable", -1, "*noname*.rpt", "rpt", 1, false, 0, 0},
     {2, 12, TT_FIN_REPORT, 0, 2, 106, 0, 0, 0}, 192, EcrRequest::Dialog, false, false},
    {{TT_JOURNAL_BINARY, "CJournalTable", 0, "*noname*.bxj", "bxj", -1, false, 0, 0},
     {2, 20, TT_JOURNAL_BINARY, 0, 3, 4, 0, 0, 0}, 194, EcrRequest::AtOnce, false, false},
    {{TT_JOURNAL_TEXT, "CJournalTable", 1, "*noname*.txj", "txj", -1, false, 0, 0},
     {2, 20, TT_JOURNAL_TEXT, 0, 3, 4, 0, 0, 0}, 194, EcrRequest::AtOnce, false, false},
    {{TT_JOURNAL_TEXT_READ, "CJournalTable", 1, "*noname*.txj", "txj", -1, false, 0, 0},
     {2, 21, TT_JOURNAL_TEXT_READ, 0, 2, 4, 0, 0, 0}, 194, EcrRequest::AtOnce, false, false},
    {{TT_JOURNAL_INFO, "CJournalInfoTable", 0, "", "", 1, false, 0, 0},
     {2, 23, TT_JOURNAL_INFO, 0, 3, 2, 0, 0, 0}, 0, EcrRequest::AtOnce, false, false},
    {{TT_JOURNAL_INFO_TEXT, "CJournalInfoTable", 1, "", "", 1, false, 0, 0},
     {2, 23, TT_JOURNAL_INFO_TEXT, 0, 3, 2, 0, 0, 0}, 0, EcrRequest::AtOnce, false, false},
    {{TT_PROJECT, "CProject", -1, "*noname*.prj", "prj", 1, false, 0, 0},
     {-1, 0, TT_PROJECT, 0, 0, 0, 0, 0, 0}, 0, EcrRequest::None, true, false},
    {{TT_SET_CLOCK, "CSetClockTable", -1, "*noname*.sdt", "sdt", 1, false, 0, 0},
     {2, 35, TT_SET_CLOCK, 0, 4, 1, 0, 0, 0}, 0, EcrRequest::Dialog, false, false},
    {{TT_MASTER_CURRENCY, "CFiscCoreTable", -1, "*noname*.fcp", "fcp", 1, false, 0, 0},
     {1, 0, TT_MASTER_CURRENCY, 0, 11, 0, 0, 0, 0}, 270, EcrRequest::None, false, false},
    {{TT_ID_REREGISTER, "CIdReregisterTable", -1, "*noname*.dic", "dic", 1, false, 0, 0},
     {1, 0, TT_ID_REREGISTER, 0, 1, 0, 42, 3, 1}, 271, EcrRequest::AtOnce, false, false},
    {{-1, nullptr, -1, nullptr, nullptr, 0, false, 0, 0}, {-1, 0, -1, 0, 0, 0, 0, 0, 0}, 0,
     EcrRequest::None, false, false},
};

// The function pointers registered for one type. The null defaults matter: setting one part
// creates the whole entry, and the parts not set yet must still read as unregistered.
struct ModuleParts {
    TableCreator creator = nullptr;
    EcrEditorFactory editor = nullptr;
    EcrRequestDialog requestDialog = nullptr;
};

// The map is built on the first call, so a registration that runs during static initialisation in
// another source file still finds it ready. Entries are keyed by type number and are not erased
// here; withdrawing a part stores null in it.
std::map<int, ModuleParts>& Parts()
{
    static std::map<int, ModuleParts> parts;
    return parts;
}

// The registered parts of a type (all null when none are).
const ModuleParts& PartsOf(int type)
{
    // One shared empty entry, so that a reference can be returned for an unregistered type as
    // well. It is constant, hence no caller can fill it by mistake.
    static const ModuleParts none;
    // Uses find rather than the index operator, which would insert an empty entry on every query.
    // A reference into a std::map stays valid when other types are registered later.
    auto it = Parts().find(type);
    return it == Parts().end() ? none : it->second;
}

// A borrowed view of an attribute row array. The array is not copied, so what a module registers
// must stay alive and unmoved for as long as lookups may return it.
struct RowTable {
    const EcrAttrRow* rows = nullptr;
    int count = 0;
};

using RowKey = std::tuple<int, int, bool>;   // type, kind, result list
// Built on first use like Parts. One type can own several entries here: TT_TAX, for example, can
// have its parameter rows under kind 1 and its transmit argument and result rows under kind 2.
std::map<RowKey, RowTable>& Rows()
{
    static std::map<RowKey, RowTable> rows;
    return rows;
}

// Tells whether two row arrays hold the same bytes in the same order. Any pointer inside a row is
// compared as an address, not by the text it points to, so separately built arrays can differ
// although they read alike. Passing the same array twice is the simplest way to match.
bool SameRows(const EcrAttrRow* a, int aCount, const EcrAttrRow* b, int bCount)
{
    // Unequal counts settle it at once. With a positive count both pointers must be set, because
    // memcmp below would read through them: rows null with count 5 against result rows with count
    // 5 is a mismatch.
    if (aCount != bCount || (aCount > 0 && (!a || !b)))
        return false;
    // The order of the tests keeps memcmp to distinct arrays with a positive count; a negative
    // count would turn into a huge size in the cast.
    return a == b || aCount <= 0 || std::memcmp(a, b, sizeof(EcrAttrRow) * static_cast<size_t>(aCount)) == 0;
}

// Builds the map key that both the setter and the finder use, so they cannot disagree. For a
// record set or parameters the result flag is dropped: (TT_PLU, 0, true) becomes (TT_PLU, 0,
// false) and reaches the ordinary rows. For a function, (TT_FIN_REPORT, 2, true) stays apart from
// its argument rows.
RowKey KeyOf(int type, int kind, bool resultList)
{
    // Only a function has a result list.
    return RowKey(type, kind, kind == kEcrKindFunction && resultList);
}

} // namespace

const TableTypeDesc* GetTableTypeDescs()
{
    return kTypes;
}

// Searches the array from the front and returns a pointer into it, which stays valid for the whole
// run. Type numbers have gaps, so they cannot serve as array indexes: 210, for instance, matches
// no row and gives null.
const TableTypeDesc* FindTableTypeDesc(int type)
{
    // The closing row of type -1 stops the walk before it is compared, so asking for -1 also gives
    // null rather than that row with its null strings.
    for (const TableTypeDesc* p = kTypes; p->table.type != -1; ++p)
        if (p->table.type == type)
            return p;
    return nullptr;
}

// Works in two passes, so a bad entry late in the batch cannot leave the earlier ones half
// registered. A count of zero or less registers nothing and returns true. A null part is skipped,
// not withdrawn: what an earlier call registered for it stays. If a type appears twice in the
// batch, the later non-null parts win.
bool RegisterTableModule(const TableModuleEntry* entries, int count)
{
    // The checking pass must not write to the maps. Each rule that can refuse an entry belongs
    // here, since the second pass has no way to undo what it has stored.
    for (int i = 0; i < count; ++i) {
        const TableModuleEntry& e = entries[i];
        const TableTypeDesc* desc = FindTableTypeDesc(e.type);
        if (!desc || (desc->projectOnly && e.creator))
            return false;
        // Only a function has a result list of its own: a set's result list
        // is its rows, so other result rows would silently replace them.
        if (desc->ecr.kind != kEcrKindFunction && e.resultRows && !SameRows(e.rows, e.rowCount, e.resultRows, e.resultRowCount))
            return false;
    }
    // The storing pass relies on the first one: the descriptor is used without a null test, and
    // the result of SetTableCreator is ignored because unknown types and project creators were
    // already refused.
    for (int i = 0; i < count; ++i) {
        const TableModuleEntry& e = entries[i];
        // The descriptor decides the kind under which rows are stored; the entry only supplies the
        // arrays. The key uses the entry's own type, not rowType, so rows given for TT_PLU_REPORT
        // are stored under 100 and not under TT_PLU.
        const EcrTypeModel& ecr = FindTableTypeDesc(e.type)->ecr;
        if (e.creator)
            SetTableCreator(e.type, e.creator);
        if (e.editor)
            SetTableEditor(e.type, e.editor);
        if (e.requestDialog)
            SetTableRequestDialog(e.type, e.requestDialog);
        // The rows go where the register model looks for them: under the
        // type's own kind, and for a type that becomes a function when the
        // device transmits, under the function too.
        if (e.rows && ecr.kind >= 0)
            SetTableEcrRows(e.type, ecr.kind, false, e.rows, e.rowCount);
        // Result rows: a function's results (a set's result list reads its
        // rows, which the check above found equal).
        if (e.resultRows && ecr.kind == kEcrKindFunction)
            SetTableEcrRows(e.type, ecr.kind, true, e.resultRows, e.resultRowCount);
        // Needs a nonzero function id in the descriptor; otherwise the transmit rows are ignored.
        // TT_TAX is kind 1 with function 41, so its own rows go to kind 1 and these to kind 2. A
        // type that is itself kind 2 must not get a transmit function too, as both would share one
        // key and these rows would replace its arguments.
        if (e.transmitRows && ecr.transmitFunction)
            SetTableEcrRows(e.type, kEcrKindFunction, false, e.transmitRows, e.transmitRowCount);
        if (e.transmitResultRows && ecr.transmitFunction)
            SetTableEcrRows(e.type, kEcrKindFunction, true, e.transmitResultRows, e.transmitResultRowCount);
    }
    return true;
}

// Refuses project-only types as well as unknown ones, so GetTableCreator stays null for
// TT_PROJECT. A null creator is accepted and makes the type count as unregistered again.
bool SetTableCreator(int type, TableCreator creator)
{
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    if (!desc || desc->projectOnly)
        return false;
    Parts()[type].creator = creator;
    return true;
}

TableCreator GetTableCreator(int type) { return PartsOf(type).creator; }

// Unlike SetTableCreator, this does not check the type number; RegisterTableModule does so before
// it calls.
void SetTableEditor(int type, EcrEditorFactory factory) { Parts()[type].editor = factory; }

EcrEditorFactory GetTableEditor(int type) { return PartsOf(type).editor; }

void SetTableRequestDialog(int type, EcrRequestDialog dialog) { Parts()[type].requestDialog = dialog; }

EcrRequestDialog GetTableRequestDialog(int type) { return PartsOf(type).requestDialog; }

// Replaces any rows already held under the same key. The result flag counts only for kind 2, so
// calling this with it set for a record set overwrites that set's ordinary rows.
void SetTableEcrRows(int type, int kind, bool resultList, const EcrAttrRow* rows, int count)
{
    // A negative count is stored as 0, so a reader can loop up to the count without testing its
    // sign.
    Rows()[KeyOf(type, kind, resultList)] = RowTable{rows, count < 0 ? 0 : count};
}

// On false the two outputs are left untouched, so the caller must test the result before using
// them. Both output pointers must be valid, as they are written without a null test.
bool FindTableEcrRows(int type, int kind, bool resultList, const EcrAttrRow** rows, int* count)
{
    auto it = Rows().find(KeyOf(type, kind, resultList));
    if (it == Rows().end())
        return false;
    *rows = it->second.rows;
    *count = it->second.count;
    return true;
}
