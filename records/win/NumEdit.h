// CNumEdit and CNumComboBox: the numeric fields of the record dialogs.
//
// Each holds a fixed-point number (a signed 64-bit integer with a set number
// of implied decimals) and keeps its text a well-formed number within the
// maximum while the user types, pastes or deletes; on leaving the field the
// text is clamped to the range and brought into canonical form. The number
// rules live in records/NumberModel.h; these classes move text and selection
// between the window and the model.
//
// Use: subclass the template's control (SubclassDlgItem or DDX_Control),
// SetRange once, SetValue / GetValue. The controls handle their own
// notifications (reflected by the dialog); the dialog needs no handlers.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/win/Afx.h"
#include "records/NumberModel.h"

// The refusal sound (MessageBeep(-1)); tests replace it to count refusals.
using NumBeepFn = std::function<void()>;
NumBeepFn SetNumBeepHook(NumBeepFn hook);
void NumBeep();

// The user locale's decimal separator ('.' when it is longer than one
// character) and its number of international currency digits.
char GetLocaleDecimalSeparator();
uint8_t GetLocaleCurrencyDigits();

class CNumEdit : public CEdit {
public:
    CNumEdit();
    CNumEdit(const CNumEdit&) = delete;
    CNumEdit& operator=(const CNumEdit&) = delete;

    bool SetRange(int64_t minimum, int64_t maximum, uint8_t digits, int8_t decimals, uint8_t showZero);
    bool SetValue(int64_t value);
    int64_t GetValue() const;
    bool SetSeparators(char decimal, char group);
    const NumberModel& Model() const { return m_model; }
    // Whether the text changed since the last SetValue other than by the
    // control itself (typing, deleting, pasting, a text set from outside);
    // the canonical form the control gives on entering and leaving is no
    // change.
    bool Typed() const { return m_typed; }

    // Handlers (public so dialogs can run the entering steps after changing
    // a range, as the record dialogs do).
    void OnSetFocus();
    void OnKillFocus();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void OnChar(UINT ch, LPARAM lParam);
    void OnPaste(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnUpdate();

private:
    NumberEditState ReadState() const;
    void WriteState(const NumberEditState& s);
    void SaveState();
    // Runs a change the control itself applies (msg), then keeps or undoes it.
    LRESULT FilteredChange(UINT msg, WPARAM wParam, LPARAM lParam);

    NumberModel m_model;
    NumberEditState m_saved;
    bool m_busy = false;   // set while the control rewrites its own text
    bool m_typed = false;
};

class CNumComboBox : public CComboBox {
public:
    CNumComboBox();
    ~CNumComboBox() override;
    CNumComboBox(const CNumComboBox&) = delete;
    CNumComboBox& operator=(const CNumComboBox&) = delete;

    bool SetRange(int64_t minimum, int64_t maximum, uint8_t digits, int8_t decimals);
    bool SetValue(int64_t value);
    int64_t GetValue() const;
    bool SetSeparators(char decimal, char group);
    const NumberModel& Model() const { return m_model; }
    // As CNumEdit::Typed; choosing an item of the list is a change too.
    bool Typed() const { return m_typed; }
    // The combo's edit field (null before subclassing).
    HWND GetEditHandle() const;

    void OnSetFocus();
    void OnKillFocus();
    void OnEditChange();

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // Called by the edit field's wrapper for keys and clipboard messages.
    LRESULT EditMessage(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    class CEditField;
    void HookEdit();
    NumberEditState ReadState() const;
    void WriteState(const NumberEditState& s);
    void SaveState();

    NumberModel m_model;
    NumberEditState m_saved;
    CEditField* m_edit = nullptr;
    bool m_busy = false;
    bool m_typed = false;
};
