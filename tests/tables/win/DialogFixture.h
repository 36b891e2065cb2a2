// What the table dialog tests share: the resource-backed user interface,
// the register's acceptance rules, and a fixture holding one table, the key
// window it reports to and the dialog its editor makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "comm/RecordValidation.h"
#include "records/EditedTable.h"
#include "records/ListedTable.h"
#include "records/RecordStore.h"
#include "records/TableFactory.h"
#include "records/win/RecordDlg.h"
#include "tests/records/TestTable.h"
#include "tests/records/win/GuiTest.h"

namespace dlgtest {

// A value typed into a dialog of one table type and the message box that
// refuses it.
struct RefusalCase {
    int type;
    int control;
    const char* typed;
    const char* box;
};

// The fake user interface with the strings of the program's resources.
class CResourceUi : public testtable::CFakeUi {
public:
    std::string LoadString(unsigned id) override { return AfxLoadString(id).str(); }
};

// One table, its key window and its dialog, under the register's
// acceptance rules. Each piece is set up by the test's own Open or SetUp;
// TearDown undoes whatever was set up, and may be called more than once.
class DialogFixture : public ::testing::Test {
protected:
    // The register's acceptance rules, as the device applies them.
    void InstallRegisterRules()
    {
        m_oldValidator = SetRecordValidator([](CRecord* r) {
            auto* table = dynamic_cast<CEditedTable*>(r->GetOwner());
            return ValidateRecordOfType(table ? table->GetType() : -1, [r](uint16_t id, MemberValue& out) {
                return r->GetMember(id, &out) == RC_OK;
            });
        });
        m_validatorSet = true;
    }
    // A table of type made by the creator its module registers.
    void MakeRegisteredTable(int type)
    {
        m_table.reset(dynamic_cast<CListedTable*>(GetTableCreator(type)(type, *FindTableTypeInfo(type))));
        ASSERT_NE(nullptr, m_table);
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        ASSERT_TRUE(FindTableEcrRows(type, 0, false, &rows, &count));
        SetAttributes(type, rows, count);
    }
    // The table's field attributes from the register's attribute rows.
    void SetAttributes(int type, const EcrAttrRow* rows, int count)
    {
        m_attrs.reset(new CFieldAttrList);
        m_attrs->BuildFromEcrAttributes(type, 0, count, rows);
        m_table->SetFieldAttrList(m_attrs.get());
    }
    // Records of the given keys, each filled by fill before it is inserted.
    void AddRecords(std::initializer_list<uint32_t> keys, const std::function<void(CMemberRecord*, uint32_t)>& fill)
    {
        for (uint32_t key : keys) {
            CRecord* r = nullptr;
            ASSERT_EQ(1, m_table->CreateRecords(1, &r));
            r->SetKey(key);
            m_table->InitNewRecord(r);
            if (fill)
                fill(r->AsMemberRecord(), key);
            ASSERT_TRUE(m_table->InsertSorted(r, 0));
        }
    }
    // Under the register's rules, a table of type made by the creator its
    // module registers, with records of the given keys (each filled by fill),
    // and the dialog of the editor the module registers, on templateId.
    void OpenRegistered(int type, int templateId, std::initializer_list<uint32_t> keys,
                        const std::function<void(CMemberRecord*, uint32_t)>& fill)
    {
        guitest::InitControls();
        InstallRegisterRules();
        ASSERT_NO_FATAL_FAILURE(MakeRegisteredTable(type));
        ASSERT_NO_FATAL_FAILURE(AddRecords(keys, fill));
        ASSERT_NO_FATAL_FAILURE(OpenDialog(GetTableEditor(type), templateId));
    }
    // n new records, as the table numbers them.
    void NewRecords(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(RC_OK, m_table->NewRecord());
    }
    // The key window the table reports to, and the dialog editor makes on
    // template templateId.
    void OpenDialog(EcrEditorFactory editor, int templateId)
    {
        ASSERT_NE(nullptr, editor);
        RECT rc = {0, 0, 10, 10};
        m_keys.reset(new guitest::KeyWindow);
        ASSERT_TRUE(m_keys->CreateEx(0, "STATIC", "", WS_POPUP, rc, nullptr, 0));
        m_table->SetTableWindow(m_keys->m_hWnd);
        m_dlg.reset(dynamic_cast<CRecordNavDlg*>(editor(m_keys->m_hWnd, templateId)));
        ASSERT_NE(nullptr, m_dlg);
    }
    void TearDown() override
    {
        if (m_validatorSet)
            SetRecordValidator(std::move(m_oldValidator));
        m_validatorSet = false;
        if (m_dlg)
            m_dlg->DestroyWindow();
        m_dlg.reset();
        if (m_table)
            m_table->RemoveAll(1);
        m_table.reset();
        if (m_keys)
            m_keys->DestroyWindow();
        m_keys.reset();
    }
    // Typing typed into control and pressing OK is refused with one message
    // box saying box: the dialog stays open and record key keeps its image.
    void ExpectRefused(uint32_t key, int control, const char* typed, const char* box)
    {
        ASSERT_NE(nullptr, Rec(key));
        const std::vector<uint8_t> before(Rec(key)->Image(), Rec(key)->Image() + Rec(key)->Members().ImageSize());
        guitest::MessageBoxes boxes;
        guitest::Retype(Item(control), typed);
        Click(IDOK);
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(box, boxes.boxes[0].text);
        EXPECT_TRUE(m_dlg->IsWindowVisible());
        ASSERT_NE(nullptr, Rec(key));
        EXPECT_EQ(before,
                  std::vector<uint8_t>(Rec(key)->Image(), Rec(key)->Image() + Rec(key)->Members().ImageSize()));
    }
    // The dialog shown, drawn whole and saved as the picture name.
    void SavePicture(const char* name)
    {
        m_dlg->ShowWindow(SW_SHOW);
        guitest::Pump();
        RedrawWindow(m_dlg->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        guitest::Pump();
        guitest::SaveWindowBitmap(m_dlg->m_hWnd, name);
    }
    CMemberRecord* Rec(uint32_t key)
    {
        CRecord* r = m_table->PeekByKey(key);
        return r ? r->AsMemberRecord() : nullptr;
    }
    HWND Item(int id) { return GetDlgItem(m_dlg->m_hWnd, id); }
    void Click(int id) { guitest::Click(*m_dlg, id); }
    bool Checked(int id) { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Check(int id, bool on) { SendMessageA(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    // A combo's edit, or the plain edit.
    HWND Edit(int id)
    {
        HWND child = FindWindowExA(Item(id), nullptr, "Edit", nullptr);
        return child ? child : Item(id);
    }

    CResourceUi m_ui;
    RecordValidatorFn m_oldValidator;
    bool m_validatorSet = false;
    std::unique_ptr<CListedTable> m_table;
    std::unique_ptr<CFieldAttrList> m_attrs;
    std::unique_ptr<guitest::KeyWindow> m_keys;
    std::unique_ptr<CRecordNavDlg> m_dlg;
};

}  // namespace dlgtest
