// The steps the tables' end-to-end roads share, on top of ProgramTest: the
// New dialog picks a table (by its type's row or by its name in the list),
// the range dialog takes m_first to m_last (empty: its defaults, every
// record), the table's own dialog is remembered in m_recordDlg; the open
// table's records and keys, saving/closing/opening by content, and the
// simulator's dump of one set read back.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "records/EditedTable.h"
#include "records/MemberTable.h"
#include "records/TableFactory.h"
#include "records/Translation.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/SharedDialogs.h"
#include "tests/e2e/ProgramE2e.h"
#include "tests/records/win/GuiTest.h"

namespace e2e {

// One field typed into a table's dialog (no text: a button checked).
struct Typed {
    int control;
    const char* text;
};

// A table's road through its dialog: made with New, records typed in, one
// value refused, saved and opened, transmitted, received back.
struct RoadCase {
    int type;
    int templateId;
    UINT receive;          // the Receive menu item
    uint32_t setId;        // the register's set
    const char* file;
    std::vector<std::vector<Typed>> records;   // typed after Record > Insert, one list per record
    Typed refused;         // typed into the last record before its OK
    const char* box;       // the message it gives
    std::vector<std::string> dump;             // the register's records afterwards
    size_t homeAt = 0, homeLength = 0;         // image bytes that never travel (none: 0, 0)
};

class TableRoadTest : public ProgramTest {
protected:
    using ProgramTest::ProgramTest;

    void OnDialog(CDialog* d) override
    {
        const int id = d->GetTemplateId();
        if (id == IDD_NEW_TABLE) {
            HWND list = GetDlgItem(d->m_hWnd, IDC_NEW_LIST);
            LVITEMA item = {};
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            item.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(NewRow(list)),
                         reinterpret_cast<LPARAM>(&item));
            guitest::Click(*d, IDOK);
        } else if (id == IDD_RANGE) {
            if (!m_first.empty()) {
                guitest::Retype(GetDlgItem(d->m_hWnd, IDC_FIRST_ID), m_first);
                guitest::Retype(GetDlgItem(d->m_hWnd, IDC_LAST_ID), m_last);
            }
            guitest::Click(*d, IDOK);
        } else if (IsRecordDialog(id)) {
            m_recordDlg = d;
        }
    }
    // The table dialogs remembered: m_templateId, or one of m_templateIds.
    bool IsRecordDialog(int id) const
    {
        if (id == m_templateId)
            return true;
        for (int t : m_templateIds)
            if (t == id)
                return true;
        return false;
    }
    // The row New picks: the one named m_newItem, else m_newType's.
    LRESULT NewRow(HWND list) const
    {
        if (m_newItem && *m_newItem) {
            LVFINDINFOA find = {};
            find.flags = LVFI_STRING;
            find.psz = m_newItem;
            return SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
        }
        return TypeRow(m_newType);
    }
    // The row of a type in the New dialog's list (the data tables).
    static int TypeRow(int type)
    {
        MenuItemList rows = GetMenuItems();
        int n = 0;
        for (size_t i = 0; rows && rows[i].kind != MENU_KIND_END; ++i) {
            if (rows[i].kind != MENU_KIND_DATA)
                continue;
            if (static_cast<int>(rows[i].type) == type)
                return n;
            ++n;
        }
        return -1;
    }
    void Range(const std::string& first, const std::string& last)
    {
        m_first = first;
        m_last = last;
    }

    CEditedTable* Table() { return IsTableOpen() ? GetCurrentTable() : nullptr; }
    CMemberRecord* Rec(uint32_t key)
    {
        CRecord* r = Table() ? Table()->PeekByKey(key) : nullptr;
        return r ? r->AsMemberRecord() : nullptr;
    }
    std::vector<uint32_t> TableKeys()
    {
        std::vector<uint32_t> keys;
        for (int i = 0; Table() && i < Table()->GetRecordCount(); ++i)
            keys.push_back(Table()->GetAt(i)->GetKey());
        return keys;
    }
    // The images of the current table's records, in key order.
    std::vector<std::string> Images()
    {
        std::vector<std::string> images;
        for (int i = 0; Table() && i < Table()->GetRecordCount(); ++i) {
            CMemberRecord* r = Table()->GetAt(i)->AsMemberRecord();
            images.emplace_back(reinterpret_cast<const char*>(r->Image()), r->Members().ImageSize());
        }
        return images;
    }
    HWND Item(int id) { return GetDlgItem(m_recordDlg->m_hWnd, id); }
    // A control of the table's dialog; of a combo box, its edit.
    HWND Field(int id)
    {
        HWND item = Item(id);
        HWND edit = FindWindowExA(item, nullptr, "Edit", nullptr);
        return edit ? edit : item;
    }

    // A road's table made with New and its records typed in (`quiet`: as
    // InsertTyped), their images in `typed` (and keys in `keys`); then
    // saved, closed and opened again by content, every byte kept.
    void TypeAndSave(const RoadCase& c, std::vector<std::string>& typed, bool quiet = false,
                     std::vector<uint32_t>* keys = nullptr)
    {
        m_newType = c.type;
        m_templateId = c.templateId;
        m_recordDlg = nullptr;
        Range("", "");
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Table());
        ASSERT_EQ(c.type, static_cast<int>(Table()->GetType()));
        ASSERT_NO_FATAL_FAILURE(InsertTyped(c.records, c.refused, c.box, quiet));
        ASSERT_EQ(c.records.size(), static_cast<size_t>(Table()->GetRecordCount()));
        typed = Images();
        if (keys)
            *keys = TableKeys();

        ASSERT_NO_FATAL_FAILURE(SaveCloseOpen(c.file, c.type));
        EXPECT_EQ(typed, Images());
    }

    // A new table of `type`, and the register's set emptied of its records.
    void NewWithEmptySet(int type, uint32_t setId)
    {
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(type, static_cast<int>(Table()->GetType()));
        ASSERT_TRUE(EcrCommand(ID_RECORD_ECRDEL_ALL));
        EXPECT_TRUE(RegisterSet(setId).empty());
    }

    // The open table saved as `file`, closed, and opened again by content:
    // a table of `type` again.
    void SaveCloseOpen(const char* file, int type)
    {
        m_file = Path(file);
        DeleteFileA(m_file.c_str());
        Command(ID_FILE_SAVE);
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_file.c_str()));
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(nullptr, Table());
        Command(ID_FILE_OPEN);
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(type, static_cast<int>(Table()->GetType()));
    }

    // A new table (the New dialog's choice) with a record inserted for each
    // text, typed into the control `field` of the table's dialog; saved as
    // `file`, closed and opened again by content: a table of `type`.
    void NewTextsSaveOpen(int field, const std::vector<const char*>& texts, const char* file, int type)
    {
        Range("", "");
        m_recordDlg = nullptr;
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Table());
        for (const char* text : texts) {
            Command(ID_RECORD_INSERT);
            ASSERT_NE(nullptr, m_recordDlg);
            SetWindowTextA(Field(field), text);
            guitest::Click(*m_recordDlg, IDOK);
        }
        ASSERT_NO_FATAL_FAILURE(SaveCloseOpen(file, type));
    }

    // A field typed into the table's dialog `dlg`.
    virtual void Type(HWND dlg, const Typed& t) { guitest::Retype(GetDlgItem(dlg, t.control), t.text); }
    // Records made by Record > Insert, each typed into the table's dialog
    // (one list of fields per record). Into the last, before its OK, the
    // value `refused`: it gives the message `box` and keeps the dialog and
    // the record, then the value it replaced is typed back. `quiet`: no
    // message after any record's OK.
    void InsertTyped(const std::vector<std::vector<Typed>>& records, const Typed& refused, const char* box,
                     bool quiet = false)
    {
        for (size_t i = 0; i < records.size(); ++i) {
            Command(ID_RECORD_INSERT);
            ASSERT_NE(nullptr, m_recordDlg);
            HWND dlg = m_recordDlg->m_hWnd;
            for (const Typed& t : records[i])
                Type(dlg, t);
            if (i + 1 == records.size()) {
                // A refused value keeps the dialog and the record.
                const std::string before = guitest::Text(GetDlgItem(dlg, refused.control));
                guitest::Retype(GetDlgItem(dlg, refused.control), refused.text);
                guitest::Click(*m_recordDlg, IDOK);
                ASSERT_EQ(1u, m_boxes.size());
                EXPECT_EQ(box, m_boxes[0]);
                EXPECT_TRUE(IsWindowVisible(dlg));
                m_boxes.clear();
                guitest::Retype(GetDlgItem(dlg, refused.control), before);
            }
            guitest::Click(*m_recordDlg, IDOK);
            if (quiet) {
                EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
            }
        }
    }

    // The register's records of a set as the simulator last wrote them, in
    // its order.
    std::vector<std::string> RegisterRecords(uint32_t setId) const
    {
        std::vector<std::string> records;
        ReadSet(setId, [&](const std::string& line) { records.push_back(line); });
        return records;
    }
    // The same by key: key -> the record line (`tail` added to each).
    std::map<uint32_t, std::string> RegisterSet(uint32_t setId, const char* tail = "") const
    {
        std::map<uint32_t, std::string> records;
        ReadSet(setId, [&](const std::string& line) {
            if (line.rfind("record 0=", 0) == 0)
                records[static_cast<uint32_t>(std::stoul(line.substr(9)))] = line + tail;
        });
        return records;
    }

    int m_newType = 0;                  // the New dialog's choice by type...
    const char* m_newItem = nullptr;    // ...or by its name in the list
    int m_templateId = 0;               // the table's dialog
    std::vector<int> m_templateIds;     // or any of these
    CDialog* m_recordDlg = nullptr;
    std::string m_first, m_last;        // the range dialog's record ids

private:
    template <class Take>
    void ReadSet(uint32_t setId, Take take) const
    {
        std::ifstream f(DumpPath());
        std::string line;
        bool inSet = false;
        while (std::getline(f, line)) {
            if (line.rfind("set ", 0) == 0)
                inSet = line == "set " + std::to_string(setId);
            else if (inSet && line.rfind("record", 0) == 0)
                take(line);
            else if (line.rfind("field", 0) != 0)
                inSet = false;
        }
    }
};

}  // namespace e2e
