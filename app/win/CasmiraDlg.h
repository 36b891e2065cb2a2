// The main window: a modal dialog (template 102) carrying the menu bar, the
// toolbar and the status bar. It receives the private messages by which the
// table code and the register communication report progress, status texts
// and errors, and shows every error through ShowError.
//
// Commands: OnCommand dispatches by id; the file, record and register
// commands run through CFrameCommands (app/Commands.h), for which the
// window answers the questions, file dialogs and error boxes.
#pragma once

#include "app/Commands.h"
#include "app/win/StatusProgressBar.h"
#include "framework/win/Afx.h"
#include "framework/win/ModalScope.h"
#include "records/ResultCodes.h"
#include "resources/SharedIds.h"   // the private messages


class CProject;

class CCasmiraDlg : public CDialog, public IFrameCommandUi {
public:
    explicit CCasmiraDlg(CWnd* parent = nullptr);
    ~CCasmiraDlg() override;

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override { return CDialog::PreTranslateMessage(msg); }
    BOOL OnCommand(UINT id, UINT code) override;
    // Enter and Escape do not close the main window.
    void OnOK() override {}
    void OnCancel() override {}

    void UpdateMenu();
    void UpdateToolBar();
    void CreateStatusBar();
    void ShowError(ResultCode code) override;
    void BeginModalOp() override;
    void EndModalOp() override;
    // Opens the HTML Help file; nothing when it cannot be read.
    void WinHelp(DWORD_PTR data = 0, UINT command = 0);
    BOOL LoadMenuFromResource(CMenu& menu, UINT id);

    void OnAppAbout();      // Help/About
    // Ends the main dialog; false when the user cancelled the exit.
    bool OnAppExit();
    void OnClose();

    // What the commands ask of the window.
    Answer Ask(unsigned questionId, const std::string& path) override;
    std::string AskOpenPath(const std::string& filter) override;
    std::string AskSavePath(const std::string& extension, const std::string& name) override;
    bool ChooseNewType(bool serviceMode, int* type) override;
    bool AskServiceCode() override;
    void Refresh() override;
    void BuildMemberList(int type) override;
    void EditSettings() override;
    void EditAttributes(int mask, CFieldAttrList* list) override;
    void EndProgram() override;
    void ShowErrorDetail(ResultCode code, const std::string& detail) override;
    void ShowNotice(const std::string& text) override;
    // The project, kept by the commands in m_pProject.
    bool IsProjectOpen() override { return m_pProject != nullptr; }
    void AddToProject(const std::string& path) override { m_commands.AddToProject(path); }
    void OpenProject(const std::string& path) override { m_commands.OpenProject(path); }
    int CloseProject() override { return m_commands.CloseProject(); }
    bool ShowProjectDialog(CProject& project) override;

    CFrameCommands& Commands() { return m_commands; }

    int m_nServiceMode = 0;
    CMenu m_menu;
    CToolBar m_toolBar;
    CStatusProgressBar m_statusBar;
    CProject* m_pProject = nullptr;
    HICON m_hIcon = nullptr;

protected:
    CFrameCommands m_commands{*this, m_nServiceMode, &m_pProject};
    CModalSteps m_modalOps;   // BeginModalOp's
    void OnMenuSelect();
    void ApplyItemStates(HMENU bar, const std::vector<MenuItemChange>& changes);
    void LayoutBars();
    void PlaceWindow();
    void PaintIconic();
};
