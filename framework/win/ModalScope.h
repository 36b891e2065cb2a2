// One question at a time. While a modal dialog, a message box, a file or
// print dialog, or the progress window of a long command stands, no other
// window of the program takes input: a CModalScope disables every
// top-level window of the thread for its lifetime (as a task-modal message
// box does) and gives each back the state it had when it ends. Scopes nest;
// the window the question runs in is kept enabled.
//
// Input is not the only road in: a message sent to a disabled window still
// runs. Handlers of commands that close, replace or change what the program
// has open ask AfxQuestionStands() and do nothing while it is true.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

class CModalScope {
public:
    // keep: the question's own window (null when it is made after this).
    explicit CModalScope(HWND keep = nullptr);
    ~CModalScope();
    CModalScope(const CModalScope&) = delete;
    CModalScope& operator=(const CModalScope&) = delete;

private:
    std::vector<HWND> m_disabled;   // what this scope disabled, in order
    HWND m_active = nullptr;        // the active window when it began
};

// Modal steps that begin and end in separate calls (a command's modal
// operation, a mass change): each Begin holds a scope until its End.
class CModalSteps {
public:
    void Begin() { m_scopes.push_back(std::make_unique<CModalScope>()); }
    void End()
    {
        if (!m_scopes.empty())
            m_scopes.pop_back();
    }

private:
    std::vector<std::unique_ptr<CModalScope>> m_scopes;   // innermost last
};

// True while any CModalScope stands.
bool AfxQuestionStands();
