/*
 * Turns command ids into work on the one current table and on the project held beside it.
 * OnCommand looks an id up in three static tables (record, receive and execute commands) and then
 * in a switch for the file and project commands. Handlers that replace the current table first go
 * through CloseDocument, which offers to save and can call the whole command off. Opening a file
 * runs from OpenWithFilter through ReadOpenableType to OpenDataFile or the project. Result codes
 * from the tables are shown through m_ui, and the return values tell the calling handler whether
 * it may go on.
 */
#include "app/Commands.h"

#include <string>

#include "app/Project.h"
#include "resources/Project.h"

#include "records/DataFile.h"
#include "records/EditedTable.h"
#include "records/ErrorText.h"
#include "records/RangeRules.h"
#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"

namespace {

// The id is the key, not the type: TT_PLU_REPORT stands in two rows that differ only in the flag.
// ReceiveFromEcr hands the flag to the table as flag > 0.
const EcrCommandRow kReceiveCommands[] = {
    // Programming data
    {ID_RECV_PLU, TT_PLU, 0},
    {ID_RECV_DPT, TT_DEPT, 0},
    {ID_RECV_SURCHARGE, TT_SUR_DISC, 0},
    {ID_RECV_PAYMENT, TT_PAY, 0},
    {ID_RECV_CASHIER, TT_CASHIER, 0},
    {ID_RECV_CUSTOMER, TT_CUSTOMER, 0},
    {ID_RECV_DPT_GROUP, TT_DPT_GROUP, 0},
    {ID_RECV_LINK_PLU, TT_LINK_PLU, 0},
    {ID_RECV_PROMOTION, TT_PROMO, 0},
    {ID_RECV_SALE_UNIT, TT_SALE_UNIT, 0},
    {ID_RECV_DESCR_TEXT, TT_DESC_TEXT, 0},
    {ID_RECV_LINK_TEXT, TT_LINK_TEXT, 0},
    {ID_RECV_DIRECT_KEY, TT_DIRECT_KEY, 0},
    {ID_RECV_ADD_TEXT, TT_ADD_TEXT, 0},
    {ID_RECV_CUSTOMER_TEXT, TT_CUST_TEXT, 0},
    {ID_RECV_HAPPY_HOUR, TT_HAPPY_HOUR, 0},
    {ID_RECV_TEXT_LOGO, TT_TEXT_LOGO, 0},
    {ID_RECV_GRAPHIC_LOGO, TT_GRAPHIC_LOGO, 0},
    {ID_RECV_SYSTEM_FLAGS, TT_PROG_MODE, 0},
    {ID_RECV_TAX_LEVELS, TT_TAX, 0},
    {ID_RECV_ID_NUMBERS, TT_ID_NUMBERS, 0},
    {ID_RECV_FUNC_TEXTS, TT_FUNC_TEXT, 0},
    {ID_RECV_FISCAL_CORE, TT_FISC_CORE, 0},
    {ID_RECV_SERVICE_PARAMS, TT_SERVICE_MODE, 0},
    {ID_RECV_EXT_DEVICES, TT_EXT_DEV, 0},
    {ID_RECV_MEMORY_RANGES, TT_MEM_RANGES, 0},
    {ID_RECV_MASTER_CURRENCY, TT_MASTER_CURRENCY, 0},
    {ID_RECV_REGISTRATION, TT_ID_REREGISTER, 0},
    {ID_RECV_EJ_FLAGS, TT_JOURNAL_PARAM, 0},
    {ID_RECV_LOG_FLAGS, TT_LOG_FLAGS, 0},
    // Sale reports
    {ID_REPORT_PLU, TT_PLU_REPORT, 0},
    {ID_REPORT_PLU_NONZERO, TT_PLU_REPORT, 1},
    {ID_REPORT_DPT, TT_DEPT_REPORT, 0},
    {ID_REPORT_SURCHARGE, TT_SUR_DISC_REPORT, 0},
    {ID_REPORT_PAYMENT, TT_PAY_REPORT, 0},
    {ID_REPORT_CASHIER, TT_CASHIER_REPORT, 0},
    {ID_REPORT_TABLES, TT_TABLE_REPORT, 0},
    {ID_REPORT_CUSTOMER, TT_CUSTOMER_REPORT, 0},
    {ID_REPORT_CASHIER_PAYMENT, TT_CASHIER_PAY_REPORT, 0},
    {ID_REPORT_HOURS, TT_HOUR_REPORT, 0},
    {ID_REPORT_TIMES, TT_ZREPORT_TIME, 0},
    {ID_REPORT_FINANCIAL, TT_FIN_REPORT, 0},
    // Journal reads (the translation module's menus)
    {ID_JOURNAL_READ_BINARY, TT_JOURNAL_BINARY, 0},
    {ID_JOURNAL_READ_TEXT, TT_JOURNAL_TEXT, 0},
};

// OnCommand passes only the type on from these rows, so the flag column has no effect here. The
// clock and the journal clears run the same way as the reports, as a Transmit on a short-lived
// table.
const EcrCommandRow kExecuteCommands[] = {
    {ID_EXEC_PLU, TT_EXEC_PLU, 0},
    {ID_EXEC_DPT, TT_EXEC_DPT, 0},
    {ID_EXEC_SURCHARGE, TT_EXEC_SUR_DISC, 0},
    {ID_EXEC_PAYMENT, TT_EXEC_PAY, 0},
    {ID_EXEC_CASHIER, TT_EXEC_CASHIER, 0},
    {ID_EXEC_TABLES, TT_EXEC_TABLES, 0},
    {ID_EXEC_CUSTOMER, TT_EXEC_CUSTOMER, 0},
    {ID_EXEC_HOURLY, TT_EXEC_HOURLY, 0},
    {ID_EXEC_PLU_STOCK, TT_EXEC_PLU_STOCK, 0},
    {ID_EXEC_FINANCIAL, TT_EXEC_FINANCIAL, 0},
    {ID_TIME_SET, TT_SET_CLOCK, 0},
    {ID_JOURNAL_CLEAR_BINARY, TT_JOURNAL_INFO, 0},
    {ID_JOURNAL_CLEAR_TEXT, TT_JOURNAL_INFO_TEXT, 0},
};

using RO = ReadOnlyAnswer;
// The columns after the operation are asksRemove, readOnly and showAfter, all applied by
// RunRecordCommand. A toolbar button has its own id but shares the operation of its menu item, so
// a change to one row usually needs the same change in its twin.
const RecordCommandRow kRecordCommands[] = {
    {ID_RECORD_INSERT, RecordOp::Insert, false, RO::Nothing, false},
    {ID_RECORD_DELETE_SELECTED, RecordOp::DeleteSelected, true, RO::Nothing, false},
    {ID_RECORD_DELETE_RANGE, RecordOp::DeleteRange, true, RO::Nothing, false},
    {ID_RECORD_EDIT, RecordOp::Edit, false, RO::Nothing, false},
    {ID_RECORD_PRINT_SELECTED, RecordOp::PrintSelected, false, RO::Same, false},
    {ID_RECORD_PRINT_RANGE, RecordOp::PrintRange, false, RO::Same, false},
    {ID_RECORD_RECEIVE, RecordOp::Receive, false, RO::Same, false},
    {ID_TOOL_RECEIVE, RecordOp::Receive, false, RO::Same, false},
    {ID_RECORD_TRANSMIT_SELECTED, RecordOp::TransmitSelected, false, RO::NotSupported, false},
    {ID_RECORD_TRANSMIT_RANGE, RecordOp::TransmitRange, false, RO::NotSupported, false},
    {ID_TOOL_TRANSMIT, RecordOp::TransmitRange, false, RO::NotSupported, false},
    {ID_RECORD_ECRDEL_SELECTED, RecordOp::EcrDeleteSelected, true, RO::NotSupported, false},
    {ID_RECORD_ECRDEL_RANGE, RecordOp::EcrDeleteRange, true, RO::NotSupported, false},
    {ID_RECORD_ECRDEL_ALL, RecordOp::EcrDeleteAll, true, RO::NotSupported, false},
    {ID_RECORD_RECALCULATE, RecordOp::Recalculate, false, RO::Nothing, true},
    {ID_FILE_EXPORT, RecordOp::ExportCurrent, false, RO::Same, false},
    {ID_FILE_EXPORT_SELECTED, RecordOp::ExportSelected, false, RO::Same, false},
    {ID_FILE_EXPORT_RANGE, RecordOp::ExportRange, false, RO::Same, false},
    {ID_FILE_IMPORT, RecordOp::Import, false, RO::Nothing, true},
};

// N is deduced from the array, so a row can be added without keeping a count. The first row with
// the id wins, and the pointer stays valid because the tables are static.
template <class Row, size_t N>
const Row* FindRow(const Row (&rows)[N], unsigned id)
{
    for (const Row& r : rows)
        if (r.id == id)
            return &r;
    return nullptr;
}

// Turns an operation into the call on the table and returns its result unshown. All checks and
// questions belong to RunRecordCommand and must be over before this runs.
ResultCode RunOp(CEditedTable& t, RecordOp op)
{
    switch (op) {
    case RecordOp::Insert: return t.NewRecord();
    case RecordOp::DeleteSelected: return t.DeleteMarked();
    case RecordOp::DeleteRange: return t.DeleteRange();
    case RecordOp::Edit: return t.EditSelected();
    case RecordOp::PrintSelected: return t.PrintSelected();
    case RecordOp::PrintRange: return t.PrintRange();
    case RecordOp::Receive: return t.Receive(false, false);
    // The argument separates the marked records (1) from the range (0). DeleteInEcr uses its first
    // argument the same way, and its second one set to 1 means all records.
    case RecordOp::TransmitSelected: return t.Transmit(1);
    case RecordOp::TransmitRange: return t.Transmit(0);
    case RecordOp::EcrDeleteSelected: return t.DeleteInEcr(1, 0);
    case RecordOp::EcrDeleteRange: return t.DeleteInEcr(0, 0);
    case RecordOp::EcrDeleteAll: return t.DeleteInEcr(0, 1);
    case RecordOp::Recalculate: return t.ConvertCurrency(false);
    // The false makes these calls do the work; AttributeTabMask makes two of them with true merely
    // to learn whether the table offers the operation.
    case RecordOp::ExportCurrent: return t.ExportCurrentCsv(false);
    case RecordOp::ExportSelected: return t.ExportMarkedCsvCmd(false);
    case RecordOp::ExportRange: return t.ExportRangeCsvCmd(false);
    case RecordOp::Import: return t.ImportCsv(false);
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point at a forgotten operation.
    return RC_NOT_SUPPORTED;
}

// Gives nullptr when no table is open, so a handler needs a single pointer test before it works on
// the table.
CEditedTable* OpenTable() { return IsTableOpen() ? GetCurrentTable() : nullptr; }

// Brackets a stretch of work with the main window's modal-operation calls.
class ModalOp {
public:
    // The end call sits in the destructor, so it also runs on an early return. Copying is barred
    // because a copy would end the same operation twice.
    explicit ModalOp(IFrameCommandUi& ui) : m_ui(ui) { m_ui.BeginModalOp(); }
    ~ModalOp() { m_ui.EndModalOp(); }
    ModalOp(const ModalOp&) = delete;
    ModalOp& operator=(const ModalOp&) = delete;

private:
    IFrameCommandUi& m_ui;
};

}  // namespace

// Pairs of a label and its patterns, separated by "|" and closed by "||". The filter only narrows
// what the dialog lists; ReadOpenableType still decides by the file's content whether it opens.
const char kDataFileFilter[] =
    "Data Files|*.plu; *.dpt; *.add; *.pay; *.csh; *.cst; *.dpg; *.lpl; *.prm; *.uni; *.dtx; *.ltx; *.dke; "
    "*.atx; *.ctx; *.hhr; *.csh; *.bmp; *.lgo; *.pmp; *.fcp; *.tax; *.idn; *.txp; *.dev; *.smp; *.jfl; *.lfl; "
    "*.mem|Report Files|*.plr; *.dpr; *.adr; *.par; *.csr; *.tbr; *.ctr; *.cpr; *.hrr; *.rtr; *.rpt; *.txj; "
    "*.bxj; *.gfm|All Files (*.*)|*.*|";

// Project files come first here, but data files can be picked too: OpenWithFilter sends each to
// its own road by the type it reads.
const char kProjectFileFilter[] =
    "Project Files (*.prj)|*.prj|Data Files|*.plu; *.dpt; *.add; *.pay; *.csh; *.cst; *.dpg; *.lpl; *.prm; "
    "*.uni; *.dtx; *.ltx; *.dke; *.atx; *.ctx; *.hhr; *.csh; *.bmp; *.lgo; *.pmp; *.fcp; *.tax; *.idn; *.txp; "
    "*.dev; *.smp; *.jfl; *.lfl; *.mem|Report Files|*.plr; *.dpr; *.adr; *.par; *.csr; *.tbr; *.ctr; *.cpr; "
    "*.hrr; *.rtr; *.rpt; *.txj; *.gfm|All Files (*.*)|*.*|";

const EcrCommandRow* FindReceiveCommand(unsigned id) { return FindRow(kReceiveCommands, id); }
const EcrCommandRow* FindExecuteCommand(unsigned id) { return FindRow(kExecuteCommands, id); }
const RecordCommandRow* FindRecordCommand(unsigned id) { return FindRow(kRecordCommands, id); }

bool IsServiceOnlyType(int type)
{
    // The middle test is a numeric range with both ends included, so a new type numbered from
    // TT_EXT_DEV to 199 becomes service-only without a change here. The three others are named one
    // by one.
    return type == TT_TAX || (type >= TT_EXT_DEV && type <= 199) || type == TT_MASTER_CURRENCY ||
           type == TT_ID_REREGISTER;
}

ResultCode CheckOpenGate(int type, bool serviceMode)
{
    // The refusal uses the same code as a file of an unusable type, so the user gets the same
    // error in both cases. In service mode every type passes this gate.
    return !serviceMode && IsServiceOnlyType(type) ? RC_BAD_FILE_ID : RC_OK;
}

// Bits 7 and 8 depend on what the table offers, the rest on whether it is a report. An editable
// table with both import and export gives 0x17 + 0x100 + 0x80 = 0x197; a report with export only
// gives 0x12 + 0x80 = 0x92.
int AttributeTabMask(CEditedTable& table)
{
    int mask = table.IsReport() ? 0x12 : 0x17;
    if (table.ImportCsv(true) == RC_OK)
        mask |= 1 << 8;
    if (table.ExportMarkedCsvCmd(true) == RC_OK)
        mask |= 1 << 7;
    return mask;
}

std::string LeftOutMessage(const LoadLeftOut& leftOut, int maxRecords)
{
    std::string text;
    if (leftOut.badKey > 0)
        text = ReplaceNumber(LoadResString(IDS_LOAD_LEFT_OUT_KEY).str(), leftOut.badKey);
    if (leftOut.overMax > 0) {
        // The line break is added only when the first reason has already written its line.
        if (!text.empty())
            text += "\r\n";
        // The inner call fills in the count left out and the outer one the maximum, so the
        // resource text has to name them in that order.
        text += ReplaceNumber(ReplaceNumber(LoadResString(IDS_LOAD_LEFT_OUT_FULL).str(), leftOut.overMax), maxRecords);
    }
    return text;
}

// True means that the id belongs to these commands, not that the command succeeded: a cancelled
// dialog or a failed save still answers true.
bool CFrameCommands::OnCommand(unsigned id)
{
    // The tables are searched before the switch, so an id listed in one of them never reaches a
    // case below. ID_REPORT_PLU_NONZERO, for example, ends in ReceiveFromEcr(TT_PLU_REPORT, 1).
    if (const RecordCommandRow* row = FindRecordCommand(id)) {
        RunRecordCommand(*row);
        return true;
    }
    if (const EcrCommandRow* row = FindReceiveCommand(id)) {
        ReceiveFromEcr(row->type, row->flag);
        return true;
    }
    if (const EcrCommandRow* row = FindExecuteCommand(id)) {
        ExecuteOnEcr(row->type);
        return true;
    }
    switch (id) {
    case ID_FILE_NEW:
    case ID_TOOL_NEW:
        OnFileNew();
        return true;
    case ID_FILE_OPEN:
    case ID_TOOL_OPEN:
        OpenWithFilter(kDataFileFilter);
        return true;
    case ID_FILE_SAVE:
    case ID_TOOL_SAVE:
        OnFileSave();
        return true;
    case ID_FILE_SAVE_AS:
        OnFileSaveAs();
        return true;
    case ID_FILE_CLOSE:
        CloseDocument();
        return true;
    case ID_FILE_SETTINGS:
        OnSettings();
        return true;
    case ID_FILE_SERVICE_MODE:
        OnServiceMode();
        return true;
    case ID_RECORD_ATTRIBUTES:
        OnAttributes();
        return true;
    case ID_APP_EXIT:
        OnAppExit();
        return true;
    case ID_PROJECT_NEW:
    case ID_PROJECT_NEW2:
        OnProjectNew();
        return true;
    case ID_PROJECT_OPEN:
        OnProjectOpen();
        return true;
    case ID_PROJECT_SAVE_AS:
        SaveProjectAs();
        return true;
    case ID_PROJECT_CLOSE:
        CloseProject();
        return true;
    case ID_PROJECT_SHOW:
        OnProjectShow();
        return true;
    default:
        return false;
    }
}

void CFrameCommands::OnFileNew()
{
    // The open table goes before the type is chosen, so cancelling the type dialog afterwards
    // leaves no table open.
    if (IsTableOpen() && !CloseDocument())
        return;
    int type = 0;
    if (m_ui.ChooseNewType(ServiceMode(), &type) && CreateDocument(type))
        ShowCurrentTable();
}

// Makes an empty current table and may add it to the open project. It does not close an earlier
// table; the handlers here do that before they call it. The result is 1 when the table exists and
// 0 when it does not, with any error already shown.
int CFrameCommands::CreateDocument(int type)
{
    int rc = CreateTable(static_cast<uint32_t>(type));
    if (rc == 1)
        return 0;   // unknown type: nothing to say
    if (rc != 0) {
        m_ui.ShowError(static_cast<ResultCode>(rc));
        return 0;
    }
    m_ui.Refresh();
    // A table joins the project under the name it was saved as; without
    // one (Save As cancelled or failed) it stays out.
    if (m_ui.IsProjectOpen() && m_ui.Ask(IDS_ASK_ADD_TO_PROJECT, "") == Answer::Yes && OnFileSaveAs())
        m_ui.AddToProject(GetCurrentTable()->GetPathName());
    // Still 1 when the user said No or cancelled Save As: only the joining of the project failed,
    // not the table.
    return 1;
}

// The checks form a chain in which the first failure is kept and the later ones are skipped, so
// the user sees a single error. The header is checked last because that check needs a type already
// accepted.
bool CFrameCommands::ReadOpenableType(const std::string& path, int* type, bool projectOpens)
{
    ResultCode rc = GetFileDataType(path, *type);
    if (rc == RC_OK)
        rc = CheckOpenGate(*type, ServiceMode());
    // A type with nothing to show (a register function's request, a number
    // no table serves) is refused before anything else is read or closed.
    if (rc == RC_OK && !(projectOpens && *type == TT_PROJECT) && !IsDataFileType(*type))
        rc = RC_BAD_FILE_ID;
    if (rc == RC_OK)
        rc = CheckDataFileHeader(path, *type);
    if (rc != RC_OK)
        m_ui.ShowError(rc);
    return rc == RC_OK;
}

void CFrameCommands::OpenWithFilter(const std::string& filter)
{
    std::string path = m_ui.AskOpenPath(filter);
    if (path.empty())
        return;
    int type = 0;
    // Passing true lets a project file through here. OpenDataFile repeats the check with false,
    // since it can also be reached from the project dialog, where a project file must not open as
    // a table.
    if (!ReadOpenableType(path, &type, true))
        return;
    if (type == TT_PROJECT)
        m_ui.OpenProject(path);
    else
        OpenDataFile(path, true);
}

// Replaces the current table with the one stored in the file. Once CloseDocument has succeeded the
// former table is gone, and a later failure leaves no table open.
void CFrameCommands::OpenDataFile(const std::string& path, bool offerProject)
{
    // Every road that opens a file passes the service-mode gate and the
    // header check, the project's included: a file that cannot be opened is
    // refused before the open table is asked about, and read again after
    // it, whose saving may have written this very file.
    int type = 0;
    if (!ReadOpenableType(path, &type, false))
        return;
    if (IsTableOpen() && (!CloseDocument() || !ReadOpenableType(path, &type, false)))
        return;
    // A type no table serves is a bad file ID; any other failure (no
    // memory for the table) is shown as itself.
    if (const int made = CreateTable(static_cast<uint32_t>(type))) {
        m_ui.ShowError(made == 1 ? RC_BAD_FILE_ID : static_cast<ResultCode>(made));
        return;
    }
    m_ui.Refresh();
    CEditedTable* table = GetCurrentTable();
    ResultCode rc = table->OpenFile(path);
    if (rc != RC_OK) {
        m_ui.ShowError(rc);
        // Closed directly and not through CloseDocument, which would ask to save a table that
        // never loaded.
        CloseTable(table);
        m_ui.Refresh();
        return;
    }
    // The table opens with what it could take; the user hears what it left.
    const std::string leftOut = LeftOutMessage(table->GetLeftOutOnLoad(), table->GetMaxRecords());
    m_ui.BuildMemberList(type);
    if (offerProject && m_ui.IsProjectOpen() && m_ui.Ask(IDS_ASK_ADD_TO_PROJECT, "") == Answer::Yes)
        m_ui.AddToProject(table->GetPathName());
    ShowCurrentTable();
    // The notice waits until the table is on screen; its text was put together right after the
    // load.
    if (!leftOut.empty())
        m_ui.ShowNotice(leftOut);
}

// CloseDocument relies on the result: false keeps the table open. With no table there is nothing
// to lose, so the answer is true.
bool CFrameCommands::OnFileSave()
{
    CEditedTable* table = OpenTable();
    if (!table)
        return true;
    std::string title = table->GetFileTitle();
    // An empty title or one starting with "*" is taken as a table without a file of its own, so
    // the user has to choose a name.
    if (title.empty() || title[0] == '*')
        return OnFileSaveAs();
    ResultCode rc = table->SaveFile(0);
    if (rc != RC_OK)
        m_ui.ShowError(rc);   // a failed save says why
    return rc == RC_OK;
}

bool CFrameCommands::OnFileSaveAs()
{
    CEditedTable* table = OpenTable();
    if (!table)
        return true;
    std::string path = m_ui.AskSavePath(table->GetDefaultExt(), table->GetFileTitle());
    // A cancelled dialog counts as not saved, just like a failed write. That stops CloseDocument
    // from dropping the table and CreateDocument from adding it to the project.
    if (path.empty())
        return false;
    ResultCode rc = table->SaveFileAs(path, 0);
    if (rc != RC_OK)
        m_ui.ShowError(rc);
    return rc == RC_OK;
}

// Returns 0 both when the table stays open and when there was none. Callers therefore test
// IsTableOpen() first; without that test, New or Open would give up whenever no table is open.
int CFrameCommands::CloseDocument()
{
    CEditedTable* table = OpenTable();
    if (!table)
        return 0;
    Answer answer;
    {
        // The inner block ends the modal operation as soon as the question is answered, before a
        // save opens its own dialog.
        ModalOp modal(m_ui);
        answer = m_ui.Ask(IDS_ASK_SAVE_FILE, table->GetPathName());
    }
    if (answer == Answer::Cancel)
        return 0;
    // A save that was cancelled or failed stops the closing, so the user's changes are not lost.
    // Answering No skips the save and closes at once.
    if (answer == Answer::Yes && !OnFileSave())
        return 0;
    CloseTable(table);
    m_ui.Refresh();
    return 1;
}

void CFrameCommands::ReceiveFromEcr(int type, int flag)
{
    if (IsTableOpen() && !CloseDocument())
        return;
    // CreateDocument has already shown whatever error there was, so nothing is added here.
    if (!CreateDocument(type))
        return;
    CEditedTable* table = GetCurrentTable();
    ResultCode rc = table->Receive(true, flag > 0);
    if (rc != RC_OK) {
        // A table whose receive failed is dropped without a save question. The refresh below
        // serves both outcomes, since the current table has changed either way.
        CloseTable(table);
        m_ui.ShowError(rc);
    }
    m_ui.Refresh();
}

// The table exists only to carry the request: it is made, transmitted and closed again whatever
// the result, and is never shown. The user's own table has to be closed first because the request
// takes its place as the current table.
void CFrameCommands::ExecuteOnEcr(int type)
{
    if (IsTableOpen() && !CloseDocument())
        return;
    if (CreateTable(static_cast<uint32_t>(type)) != 0)
        return;
    CEditedTable* table = GetCurrentTable();
    ResultCode rc = table->Transmit(0);
    m_ui.ShowError(rc);   // 0: "Operation executed successfully."
    CloseTable(table);
}

// Settles in order what a report answers, whether Insert has room and whether the user agrees to a
// removal, and only then runs the operation. A command that would be refused anyway thus never
// asks its question.
void CFrameCommands::RunRecordCommand(const RecordCommandRow& row)
{
    CEditedTable* table = OpenTable();
    if (!table)
        return;
    // Lives to the end of the method, so it covers the question, the operation and the showing of
    // the table, and it ends on each early return as well.
    ModalOp modal(m_ui);
    // On a report, Insert does nothing, Transmit shows RC_NOT_SUPPORTED, and Print goes on as for
    // other tables.
    if (table->IsReport()) {
        if (row.readOnly == ReadOnlyAnswer::Nothing)
            return;
        if (row.readOnly == ReadOnlyAnswer::NotSupported) {
            m_ui.ShowError(RC_NOT_SUPPORTED);
            return;
        }
    }
    // Insert is grayed on a table at its maximum, and so is the key: it
    // would only ever replace a record.
    if (row.op == RecordOp::Insert && table->IsFull())
        return;
    // Only Yes removes: No, Escape and the close box keep the records.
    if (row.asksRemove && m_ui.Ask(IDS_ASK_REMOVE_RECORDS, "") != Answer::Yes)
        return;
    ResultCode rc = RunOp(*table, row.op);
    if (rc != RC_OK)
        m_ui.ShowError(rc);
    // Done after a failure too, when the row asks for it.
    if (row.showAfter)
        ShowCurrentTable();
}

void CFrameCommands::OnAttributes()
{
    ModalOp modal(m_ui);
    if (CEditedTable* table = OpenTable())
        m_ui.EditAttributes(AttributeTabMask(*table), table->GetFieldAttrList());
}

void CFrameCommands::OnSettings()
{
    ModalOp modal(m_ui);
    m_ui.EditSettings();
}

void CFrameCommands::OnServiceMode()
{
    {
        ModalOp modal(m_ui);
        // Service mode only goes on: nothing in these commands sets the flag back to 0. The code
        // is not asked for again once the mode is on. The flag is a reference to the main window's
        // own, so the window sees the change at once.
        if (m_serviceMode == 0 && m_ui.AskServiceCode())
            m_serviceMode = 1;
    }
    m_ui.Refresh();
}

// The table is settled before the project. If the project then stays open, the program runs on,
// but the table is already closed.
bool CFrameCommands::OnAppExit()
{
    if (IsTableOpen() && !CloseDocument())
        return false;
    // A project that was not closed (Cancel, or its save did not happen)
    // keeps the program running with the project as it was.
    if (m_ui.IsProjectOpen() && !m_ui.CloseProject())
        return false;
    m_ui.EndProgram();
    return true;
}

// ---------------------------------------------------------------- the project

CFrameCommands::~CFrameCommands()
{
    // Deletes whatever the slot holds, be it the main window's or the own one, without asking or
    // saving. Clearing the slot keeps the window from holding a dangling pointer; an empty slot is
    // harmless to delete.
    delete *m_project;
    *m_project = nullptr;
}

// Does nothing without a project. The chosen file opens with offerProject false, because it comes
// from the project and need not be offered to it again.
void CFrameCommands::RunProjectDialog()
{
    CProject* project = GetProject();
    if (!project || !m_ui.ShowProjectDialog(*project))
        return;
    std::string path = project->GetSelectedFile();
    if (!path.empty())
        OpenDataFile(path, false);
}

void CFrameCommands::OnProjectNew()
{
    // Unlike the table's close, CloseProject answers 1 when nothing is open; 0 means that the old
    // project stays and no new one is made.
    if (GetProject() && !CloseProject())
        return;
    CEditedTable* made = nullptr;
    if (CreateProject(TT_PROJECT, &made) != 0)
        return;
    *m_project = static_cast<CProject*>(made);
    m_ui.Refresh();
    RunProjectDialog();
}

void CFrameCommands::OpenProject(const std::string& path)
{
    if (GetProject() && !CloseProject())
        return;
    CEditedTable* made = nullptr;
    if (CreateProject(TT_PROJECT, &made) != 0)
        return;
    // The file is loaded before the project enters the slot, so a failed load is never seen as the
    // open project. Until then this method owns the object and has to delete it on failure.
    ResultCode rc = made->OpenFile(path);
    if (rc != RC_OK) {
        m_ui.ShowError(rc);
        delete made;
        return;
    }
    *m_project = static_cast<CProject*>(made);
    m_ui.Refresh();
    RunProjectDialog();
}

void CFrameCommands::OnProjectOpen()
{
    OpenWithFilter(kProjectFileFilter);
}

bool CFrameCommands::SaveProjectAs()
{
    CProject* project = GetProject();
    if (!project)
        return false;
    // The project's present path is the proposed name. CloseProject saves through here as well, so
    // saving on close also asks for a path.
    std::string path = m_ui.AskSavePath(project->GetDefaultExt(), project->GetPathName());
    if (path.empty())
        return false;
    ResultCode rc = project->SaveFileAs(path, 0);
    if (rc != RC_OK)
        m_ui.ShowError(rc);
    return rc == RC_OK;
}

int CFrameCommands::CloseProject()
{
    CProject* project = GetProject();
    if (!project)
        return 1;
    Answer answer;
    {
        // As in CloseDocument, the modal operation ends before Save As can open its dialog.
        ModalOp modal(m_ui);
        answer = m_ui.Ask(IDS_ASK_SAVE_PROJECT, project->GetPathName());
    }
    if (answer == Answer::Cancel)
        return 0;
    // A project the user wanted saved stays open when it was not.
    if (answer == Answer::Yes && !SaveProjectAs())
        return 0;
    // The slot owns the project, so it is emptied together with the delete. The refresh comes
    // after both and already finds no project.
    delete project;
    *m_project = nullptr;
    m_ui.Refresh();
    return 1;
}

void CFrameCommands::OnProjectShow()
{
    RunProjectDialog();
}

// Changes the project in memory only; it reaches the disk through SaveProjectAs.
void CFrameCommands::AddToProject(const std::string& path)
{
    CProject* project = GetProject();
    if (!project)
        return;
    ResultCode rc = project->AddFile(path);
    // A refused value is reported with the caption of the name column, so the user learns which
    // field was at fault. Without that column the detail is empty.
    if (rc == RC_BAD_VALUE) {
        const CFieldDesc* name = project->Columns().GetAt(PRJ_NAME);
        m_ui.ShowErrorDetail(rc, name ? name->GetCaption() : std::string());
    } else if (rc != RC_OK) {
        m_ui.ShowError(rc);
    }
}
