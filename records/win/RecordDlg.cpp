/*
 * Shows records of a table in modeless dialogs and brings the user's edits back into them.
 * LoadRecord fills the controls from m_pRecord, and StoreWith takes the values the other way,
 * through a copy that must pass validation. m_pRecord is shared by both classes and is null when
 * the table has no record left to show. Navigation stores first and looks for its target
 * afterwards, so a refused value keeps the user on the same record. The mass change runs outside
 * the dialog and reaches the screen through CMassChangeUi.
 */
#include "records/win/RecordDlg.h"

#include <memory>

#include "records/EditedTable.h"
#include "records/ProgressSeam.h"
#include "records/RangeRules.h"
#include "records/win/RecordAttrDlg.h"
#include "records/win/SharedDialogs.h"
#include "framework/win/ModalScope.h"
#include "resources/SharedDialogs.h"

// ---------------------------------------------------------------------------
// CRecordDlg

CRecordDlg::CRecordDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CRecordDlg::CRecordDlg(UINT templateId, const ControlRow* rows, int count, CWnd* parent)
    : CDialog(templateId, parent), m_controls(rows, count)
{
}

BOOL CRecordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_controls.Init(this);
    return TRUE;
}

void CRecordDlg::DoDataExchange(CDataExchange* dx) { m_controls.Exchange(dx); }

void CRecordDlg::LoadRows()
{
    if (m_hWnd)
        m_controls.Load(m_pRecord ? m_pRecord->AsMemberRecord() : nullptr);
}

void CRecordDlg::FillRows(CRecord* copy) const { m_controls.Store(copy ? copy->AsMemberRecord() : nullptr); }

void CRecordDlg::ShowRecord(CRecord* record)
{
    if (!record)
        return;
    // The window is made on first use. This comes before m_pRecord is set, so a failed creation
    // leaves the earlier record in place.
    if (!m_hWnd && !Create())
        return;
    m_pRecord = record;
    LoadRecord();
    ShowWindow(SW_SHOW);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

bool CRecordDlg::Commit()
{
    // Without a record there is nothing to store into: what was typed for
    // a record that left the table went with it, unchecked.
    if (!m_pRecord)
        return true;
    return StoreRecord() != 0;
}

CRecord* CRecordDlg::CommitRecord()
{
    // The outcome of the commit is not passed on: the record comes back even when its store was
    // refused. A caller that must know calls Commit itself.
    Commit();
    return m_pRecord;
}

void CRecordDlg::ReloadRecord()
{
    if (m_pRecord && m_hWnd)
        LoadRecord();
}

std::string CRecordDlg::GetOwnCaption()
{
    // The own caption is the window text at the first read, kept from then on. SetCaption reads it
    // before writing, so appending "12" and later "13" to "Sets" gives "Sets [12]" and then "Sets
    // [13]", not a growing chain.
    if (!m_bOwnCaptionRead && m_hWnd) {
        m_strOwnCaption = GetWindowText().str();
        m_bOwnCaptionRead = true;
    }
    return m_strOwnCaption;
}

bool CRecordDlg::SetCaption(const std::string& text, bool append)
{
    std::string caption = text;
    if (append)
        caption = GetOwnCaption() + " [" + text + "]";
    if (m_hWnd)
        SetWindowText(caption.c_str());
    return true;
}

bool CRecordDlg::UpdateCaption(const std::string& text, int append)
{
    SetCaption(text, append != 0);
    return false;
}

void CRecordDlg::FocusEditor()
{
    if (m_hWnd)
        SetFocus();
}

void CRecordDlg::DestroyEditorWindow()
{
    if (m_hWnd)
        DestroyWindow();
}

void CRecordDlg::WatchedRecordLeaving(CRecord* next)
{
    // The pointer changes even when there is no window, so that the dialog never holds on to a
    // record that has left its table.
    m_pRecord = next;
    if (!m_hWnd)
        return;
    if (next)
        LoadRecord();
    else
        ShowWindow(SW_HIDE);
}

void CRecordDlg::OnOK()
{
    if (!StoreRecord())
        return;
    CWnd* main = AfxGetMainWnd();
    // The close is posted, not sent, so it runs after this handler has returned and not while the
    // dialog is still on the call stack.
    if (main && main->m_hWnd)
        main->PostMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_CLOSE, 0), 0);
}

void CRecordDlg::OnCancel()
{
    if (m_pRecord)
        LoadRecord();
    CDialog::OnCancel();
}

void CRecordDlg::ShowStoreRefusal(const RecordStoreResult& result)
{
    MessageBox(result.message.c_str(), result.caption.c_str(), MB_OK);
}

int CRecordDlg::StoreWith(const std::function<void(CRecord* copy)>& fill)
{
    // No record: nothing is stored and no control is checked.
    if (!m_pRecord)
        return 0;
    // 1. The controls into the control variables, with validation; a
    //    refused control has shown its own message and has the focus.
    if (!UpdateData(TRUE))
        return 0;
    RecordStoreResult r = StoreRecordCopy(m_pRecord, fill);
    if (r.stored)
        return 1;
    // Only a failure that names a member gets a box here; any other failure returns 0 without a
    // message.
    if (r.badMember >= 0)
        ShowStoreRefusal(r);
    return 0;
}

// ---------------------------------------------------------------------------
// CRecordNavDlg

CRecordNavDlg::CRecordNavDlg(UINT templateId, CWnd* parent) : CRecordDlg(templateId, parent) {}

CRecordNavDlg::CRecordNavDlg(UINT templateId, const ControlRow* rows, int count, CWnd* parent)
    : CRecordDlg(templateId, rows, count, parent)
{
}

void CRecordNavDlg::LoadRecord()
{
    LoadRows();
    UpdateNavButtons();
}

int CRecordNavDlg::StoreRecord()
{
    // This counts as stored even without a record, where StoreWith would return 0, so OK can still
    // close a dialog that has no rows.
    if (m_controls.Empty())
        return 1;
    return StoreWith([this](CRecord* copy) { FillRows(copy); });
}

void CRecordNavDlg::UpdateNavButtons()
{
    // The data exchange comes first because a derived LoadRecord sets its control variables and
    // then calls the base; this call is what puts them on the screen.
    UpdateData(FALSE);
    if (!m_hWnd)
        return;
    // Without a record both flags are false and all four buttons are off. The same holds for the
    // only record of a table, which is first and last at once.
    const BOOL notFirst = m_pRecord && !m_pRecord->IsFirst();
    const BOOL notLast = m_pRecord && !m_pRecord->IsLast();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NAV_FIRST), notFirst);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NAV_PREVIOUS), notFirst);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NAV_NEXT), notLast);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NAV_LAST), notLast);
}

void CRecordNavDlg::OnOK()
{
    if (StoreRecord())
        CDialog::OnOK();
}

BOOL CRecordNavDlg::PreTranslateMessage(MSG* msg)
{
    // Keys pressed with Alt arrive as WM_SYSKEYDOWN. The window test keeps keys meant for other
    // windows from navigating here, and the message goes on to the base after the move.
    if (msg->message == WM_SYSKEYDOWN && m_hWnd
        && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        switch (msg->wParam) {
        case VK_HOME: OnFirst(); break;
        case VK_PRIOR: OnPrevious(); break;
        case VK_NEXT: OnNext(); break;
        case VK_END: OnLast(); break;
        default: break;
        }
    }
    return CRecordDlg::PreTranslateMessage(msg);
}

BOOL CRecordNavDlg::OnCommand(UINT id, UINT code)
{
    if (code != BN_CLICKED)
        return FALSE;
    switch (id) {
    case IDC_NAV_FIRST: OnFirst(); return TRUE;
    case IDC_NAV_PREVIOUS: OnPrevious(); return TRUE;
    case IDC_NAV_NEXT: OnNext(); return TRUE;
    case IDC_NAV_LAST: OnLast(); return TRUE;
    default: return FALSE;
    }
}

HWND CRecordNavDlg::GetTableWindowHandle() const
{
    CRecordTable* table = m_pRecord ? m_pRecord->GetOwner() : nullptr;
    // A table of another kind gives null here, and Navigate then skips the selection in the list.
    CEditedTable* edited = dynamic_cast<CEditedTable*>(table);
    return edited ? static_cast<HWND>(edited->GetTableWindow()) : nullptr;
}

void CRecordNavDlg::Navigate(RecordNav nav)
{
    if (!StoreRecord())
        return;
    // The record is tested after the store because a dialog without rows reports success even when
    // it shows nothing.
    if (!m_pRecord || !m_pRecord->GetOwner())
        return;
    CRecord* target = FindNavTarget(m_pRecord, nav);
    if (!target)
        return;
    // The message is sent, so the list has handled the new key before this dialog loads the
    // target.
    if (HWND list = GetTableWindowHandle())
        ::SendMessageA(list, WM_CASMIRA_SELECTKEY, static_cast<WPARAM>(target->GetKey()), 0);
    ShowRecord(target);
}

namespace {

// The mass change's user interface on this dialog, the main window, the
// table's window, the attributes and range dialogs and a progress window.
class CMassChangeUi : public IMassChangeUi {
public:
    explicit CMassChangeUi(CRecordNavDlg* dlg) : m_dlg(dlg) {}

    // No window of the program takes input while the change runs; its
    // progress window, made after this, keeps its Cancel.
    void BeginModal() override { m_steps.Begin(); }
    void EndModal() override { m_steps.End(); }
    int EditMassChangeAttributes(CFieldAttrList* list) override
    {
        // The captions of the shown record's table.
        CRecord* rec = m_dlg->GetCurrentRecord();
        CRecordTable* table = rec ? rec->GetOwner() : nullptr;
        // The captions come from the table of the shown record, not from the current table that
        // the default source uses. The captured pointer is needed only while the modal dialog
        // runs.
        return EditRecordAttributes(0x40, list, [table](uint16_t id, std::string* caption) {
            const CFieldDesc* desc = table ? table->FindFieldDesc(id) : nullptr;
            if (desc && caption)
                *caption = desc->GetCaption();
            return desc != nullptr;
        });
    }
    int AskRange(int& first, int& last) override
    {
        CRangeDlg dlg(m_dlg);
        return dlg.AskRange(first, last);
    }
    void OpenProgress() override
    {
        m_progress = CreateProgressWindow();
        m_progress->Open();
    }
    void CloseProgress() override
    {
        // The window is closed before its object goes. Calls made before OpenProgress or after
        // this one find no window and do nothing, and IsCancelled then answers false.
        if (m_progress)
            m_progress->Close();
        m_progress.reset();
    }
    void SetStatus(unsigned id) override { if (m_progress) m_progress->SetStatus(id); }
    void SetProgressRange(int lo, int hi) override { if (m_progress) m_progress->SetRange(lo, hi); }
    void SetProgressPos(int pos) override { if (m_progress) m_progress->SetPos(pos); }
    bool IsCancelled() override { return m_progress && m_progress->IsCancelled(); }
    void SetListRedraw(bool on) override
    {
        CRecord* rec = m_dlg->GetCurrentRecord();
        // The table is looked up at each call through the record shown at that moment, and a table
        // that is not a CEditedTable is passed over.
        if (CEditedTable* t = dynamic_cast<CEditedTable*>(rec ? rec->GetOwner() : nullptr))
            t->SetListRedraw(on);
    }
    void ShowRangeResult(int result) override { m_dlg->ShowRangeResult(result); }

private:
    CRecordNavDlg* m_dlg;
    std::unique_ptr<IProgressWindow> m_progress;
    CModalSteps m_steps;
};

} // namespace

int CRecordNavDlg::SetAttributesForRange(CRecord* templ, bool resetMassChange)
{
    CMassChangeUi ui(this);
    // The leading :: is needed: inside the class the plain name finds this method and not the free
    // function that does the work.
    return ::SetAttributesForRange(m_pRecord, templ, resetMassChange, ui);
}

int CRecordNavDlg::ShowRangeResult(int result)
{
    RangeResultMessage m = DescribeRangeResult(result, [](unsigned id) { return AfxLoadString(id).str(); });
    if (m.show)
        MessageBox(m.text.c_str(), AfxLoadString(m.captionId), MB_OK);
    // The result comes back unchanged whether or not a box was shown, so SetAttributesForRangeCmd
    // can return it directly.
    return result;
}
