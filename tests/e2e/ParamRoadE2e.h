// The steps the parameter sets' end-to-end roads share, on top of
// ProgramTest or TableRoadTest: the main window the dialogs' Close reaches,
// File > Service mode with the access code typed into its password dialog,
// the register's parameters and write log read back from the simulator's
// dump, File > Transmit's writes, no message or transfer log shown, and
// the one-record sets' record and dialog. ParamRoadTest adds the "New..."
// dialog's row chosen by its name, and saving and opening by name.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "records/EditedTable.h"
#include "records/MemberTable.h"
#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/ServiceMode.h"
#include "tests/e2e/ProgramE2e.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

namespace e2e {

// The register's parameters (id -> the value as the dump writes it: a
// number, or a text in quotes without its padding) and its write log,
// oldest first.
struct RegisterState {
    std::map<uint32_t, std::string> params;
    std::vector<uint32_t> writes;
};

inline RegisterState ReadRegisterFile(const std::string& dump)
{
    RegisterState state;
    std::ifstream f(dump);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "param") {
            uint32_t id = 0;
            std::string type, length;
            in >> id >> type >> length;
            std::string value;
            std::getline(in >> std::ws, value);
            state.params[id] = value;
        } else if (word == "wrote-param") {
            uint32_t id = 0;
            if (in >> id)
                state.writes.push_back(id);
        }
    }
    return state;
}

inline bool Has(const std::vector<uint32_t>& ids, uint32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A click on the tab `index` of the tab control `tabs`, as the user changes
// pages.
inline void ClickTab(HWND tabs, int index)
{
    RECT r = {};
    ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(tabs, WM_LBUTTONUP, 0, at);
}

// Base: ProgramTest or TableRoadTest.
template <class Base>
class ParamRoadOf : public Base {
protected:
    using Base::Base;

    // The record dialogs' Close reaches the main window as the program's
    // would.
    void SetUp() override
    {
        Base::SetUp();
        AfxGetApp()->m_pMainWnd = this->m_dlg.get();
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        Base::TearDown();
    }
    // The password dialog gets m_code; the others go to Base.
    void OnDialog(CDialog* d) override
    {
        if (d->GetTemplateId() == IDD_SERVICE_PASSWORD) {
            SetWindowTextA(GetDlgItem(d->m_hWnd, IDC_SERVICE_PASSWORD), m_code.c_str());
            guitest::Click(*d, IDOK);
            return;
        }
        Base::OnDialog(d);
    }

    RegisterState ReadRegister() const { return ReadRegisterFile(this->DumpPath()); }
    // File > Transmit: the parameters it wrote, in the order written.
    std::vector<uint32_t> Transmit()
    {
        const size_t before = ReadRegister().writes.size();
        EXPECT_TRUE(this->EcrCommand(ID_TOOL_TRANSMIT));
        const std::vector<uint32_t> writes = ReadRegister().writes;
        if (writes.size() < before)
            return {};
        return std::vector<uint32_t>(writes.begin() + static_cast<long>(before), writes.end());
    }
    void ExpectNoErrors()
    {
        EXPECT_TRUE(this->m_boxes.empty()) << this->m_boxes[0];
        EXPECT_TRUE(this->m_logs.empty()) << this->m_logs[0];
    }

    // The current table's one record when the table is of the type.
    CMemberRecord* Record(int type)
    {
        CEditedTable* table = IsTableOpen() ? GetCurrentTable() : nullptr;
        if (!table || static_cast<int>(table->GetType()) != type || table->GetRecordCount() != 1)
            return nullptr;
        return table->GetAt(0)->AsMemberRecord();
    }
    // The current table's dialog, made from template id and on the screen.
    CDialog* Editor(UINT id)
    {
        CEditedTable* table = IsTableOpen() ? GetCurrentTable() : nullptr;
        auto* dlg = table ? dynamic_cast<CDialog*>(table->GetEditor()) : nullptr;
        if (!dlg || dlg->GetTemplateId() != id || !dlg->GetSafeHwnd() || !IsWindowVisible(dlg->m_hWnd))
            return nullptr;
        return dlg;
    }

    std::string m_code = "203318";   // typed into the password dialog
};

class ParamTableRoadTest : public ParamRoadOf<TableRoadTest> {
protected:
    using ParamRoadOf<TableRoadTest>::ParamRoadOf;
};

class ParamRoadTest : public ParamRoadOf<ProgramTest> {
protected:
    using ParamRoadOf<ProgramTest>::ParamRoadOf;

    // The "New..." dialog gets the row named m_newChoice (Cancel when it
    // lists none such); the rows it listed are kept.
    void OnDialog(CDialog* d) override
    {
        if (d->GetTemplateId() != IDD_NEW_TABLE) {
            ParamRoadOf<ProgramTest>::OnDialog(d);
            return;
        }
        HWND list = GetDlgItem(d->m_hWnd, IDC_NEW_LIST);
        m_newRows = ListTexts(list);
        const auto found = std::find(m_newRows.begin(), m_newRows.end(), m_newChoice);
        const int chosen = found == m_newRows.end() ? -1 : static_cast<int>(found - m_newRows.begin());
        if (chosen < 0) {
            guitest::Click(*d, IDCANCEL);
            return;
        }
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(&item));
        guitest::Click(*d, IDOK);
    }

    // File > New, the "New..." dialog's row named `row`: a table of `type`.
    void NewTable(const char* row, int type)
    {
        m_newChoice = row;
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Record(type)) << "the rows: " << NewRows();
    }
    std::string NewRows() const
    {
        std::string rows;
        for (const std::string& r : m_newRows)
            rows += r + "; ";
        return rows;
    }
    void Save(const std::string& path)
    {
        m_file = path;
        DeleteFileA(path.c_str());
        Command(ID_FILE_SAVE);
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
    }
    void Open(const std::string& path)
    {
        m_file = path;
        Command(ID_FILE_OPEN);
    }

    std::string m_newChoice;                // the "New..." row to choose
    std::vector<std::string> m_newRows;     // the rows it listed
};

}  // namespace e2e
