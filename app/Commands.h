// The main window's commands: which table type each register menu item
// names, what each record command does, the gate that keeps the service
// sets closed outside service mode, and the file, record and register roads
// themselves. Portable: every question, file dialog, error box and menu
// refresh goes through IFrameCommandUi, which the main window implements
// (app/win/CasmiraDlg.h) and the tests fake.
#pragma once

#include <string>

#include "records/ResultCodes.h"

class CEditedTable;
struct LoadLeftOut;
class CFieldAttrList;
class CProject;

// ---- command tables ----

// A register menu item: the table type it receives or runs, and the flag of
// the receive (1: PLUs with nonzero sale only).
struct EcrCommandRow {
    unsigned id;
    int type;
    int flag;
};

// Receive menu (programming data and sale reports) and the journal reads.
const EcrCommandRow* FindReceiveCommand(unsigned id);
// Execute reports, Time and the journal clears.
const EcrCommandRow* FindExecuteCommand(unsigned id);

// The record commands and the File menu's export and import, which run
// the same way on the current table.
enum class RecordOp {
    Insert,
    DeleteSelected,
    DeleteRange,
    Edit,
    PrintSelected,
    PrintRange,
    Receive,
    TransmitSelected,
    TransmitRange,
    EcrDeleteSelected,
    EcrDeleteRange,
    EcrDeleteAll,
    Recalculate,
    ExportCurrent,
    ExportSelected,
    ExportRange,
    Import,
};

// What a read-only table (a sale report) answers to the command.
enum class ReadOnlyAnswer {
    Nothing,        // the command does nothing
    Same,           // the command runs as for any table
    NotSupported,   // error 10020
};

struct RecordCommandRow {
    unsigned id;
    RecordOp op;
    bool asksRemove;         // question 107 before the operation
    ReadOnlyAnswer readOnly;
    bool showAfter;          // the table is shown again afterwards
};
const RecordCommandRow* FindRecordCommand(unsigned id);

// ---- the open gate ----

// Tax levels, the service parameter sets, the main currency settings and
// the re-registration: tables of service mode only.
bool IsServiceOnlyType(int type);
// 0 when a file of the type may be opened in the mode, 10014 otherwise.
ResultCode CheckOpenGate(int type, bool serviceMode);

// The File/Open filter.
extern const char kDataFileFilter[];

// The tab mask of the record-attributes dialog for a table.
int AttributeTabMask(CEditedTable& table);

// What the user hears after an open that left records of the file out: a
// line for each reason, the counts (and the table's maximum) in place of
// the texts' %d; "" when the load left nothing out.
std::string LeftOutMessage(const LoadLeftOut& leftOut, int maxRecords);

// ---- the roads ----

// Answers of Ask.
enum class Answer { Yes, No, Cancel };

class IFrameCommandUi {
public:
    virtual ~IFrameCommandUi() = default;
    // Question 104 (with the path), 106 or 107, owned by the main window.
    virtual Answer Ask(unsigned questionId, const std::string& path) = 0;
    // Every nonzero result; 2 shows nothing, 0 the success box.
    virtual void ShowError(ResultCode code) = 0;
    // The open-file dialog; "" when cancelled.
    virtual std::string AskOpenPath(const std::string& filter) = 0;
    // The save dialog with the default extension and the proposed name;
    // "" when cancelled.
    virtual std::string AskSavePath(const std::string& extension, const std::string& name) = 0;
    // The "New..." dialog: false when cancelled, else the chosen type.
    virtual bool ChooseNewType(bool serviceMode, int* type) = 0;
    // The service-mode password dialog: true when the code was accepted.
    virtual bool AskServiceCode() = 0;
    // Menus and toolbar rebuilt for the current state.
    virtual void Refresh() = 0;
    virtual void BeginModalOp() = 0;
    virtual void EndModalOp() = 0;
    // The current register device builds the member list of the type
    // (nothing when there is no device).
    virtual void BuildMemberList(int type) = 0;
    // The register-device settings dialog.
    virtual void EditSettings() = 0;
    virtual void EditAttributes(int mask, CFieldAttrList* list) = 0;
    // Ends the main dialog (Cancel).
    virtual void EndProgram() = 0;

    // The project beside the current table (none by default).
    virtual bool IsProjectOpen() { return false; }
    virtual void AddToProject(const std::string& path) {}
    virtual void OpenProject(const std::string& path) {}
    // Asks about the project and closes it: 1 closed (saved or let go), 0
    // it stays open (Cancel, or its save cancelled or failed).
    virtual int CloseProject() { return 1; }
    // The project dialog; true on OK with a chosen row (the project then
    // names its file, CProject::GetSelectedFile).
    virtual bool ShowProjectDialog(CProject& project) { return false; }
    // An error whose text names what it concerns (a member's caption).
    virtual void ShowErrorDetail(ResultCode code, const std::string& detail) { ShowError(code); }
    // A message that is no error (a load that left records out), owned by
    // the main window.
    virtual void ShowNotice(const std::string& text) = 0;
};

class CFrameCommands {
public:
    // serviceMode is the main window's flag (0 off, 1 on); project is the
    // main window's project slot (the commands keep their own without one).
    CFrameCommands(IFrameCommandUi& ui, int& serviceMode, CProject** project = nullptr)
        : m_ui(ui), m_serviceMode(serviceMode), m_project(project ? project : &m_ownProject) {}
    // Deletes the open project.
    ~CFrameCommands();
    CFrameCommands(const CFrameCommands&) = delete;
    CFrameCommands& operator=(const CFrameCommands&) = delete;

    // Runs the command of a menu item, toolbar button or key; false for an
    // id that is none of these commands.
    bool OnCommand(unsigned id);

    void OnFileNew();
    int CreateDocument(int type);
    void OpenWithFilter(const std::string& filter);
    void OpenDataFile(const std::string& path, bool offerProject);
    bool OnFileSave();
    bool OnFileSaveAs();
    int CloseDocument();
    void ReceiveFromEcr(int type, int flag);
    void ExecuteOnEcr(int type);
    void RunRecordCommand(const RecordCommandRow& row);
    void OnAttributes();
    void OnSettings();
    void OnServiceMode();
    // False when the exit did not go ahead: the table's or the project's
    // question cancelled, or a save they asked for cancelled or failed.
    bool OnAppExit();

    // ---- the project (at most one, beside the current table) ----
    CProject* GetProject() const { return *m_project; }
    void OnProjectNew();
    void OnProjectOpen();
    // The project's Save As; false when cancelled or failed.
    bool SaveProjectAs();
    // 1 closed (saved or not), 0 the project stays open.
    int CloseProject();
    void OnProjectShow();
    // Opens a project file as the project and shows its dialog.
    void OpenProject(const std::string& path);
    // Adds a file to the open project, showing why it was refused.
    void AddToProject(const std::string& path);

private:
    bool ServiceMode() const { return m_serviceMode != 0; }
    // The file's type by its content when the mode may open it and a table
    // (or, with projectOpens, the project) serves it; otherwise the error is
    // shown and the answer is false.
    bool ReadOpenableType(const std::string& path, int* type, bool projectOpens);

    // The project's dialog; on OK its chosen file opens.
    void RunProjectDialog();

    IFrameCommandUi& m_ui;
    int& m_serviceMode;
    CProject* m_ownProject = nullptr;
    CProject** m_project;
};

// The project commands' filter of File/Open.
extern const char kProjectFileFilter[];
