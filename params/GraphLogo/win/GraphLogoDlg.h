// The graphical logo's dialog (template 224, "Graphical Logo"): the picture
// as the register prints it, Invert, and the choice of the register's top or
// bottom logo, which decides the half of the table's parameters a transfer
// moves. Invert changes the picture only; the record takes it when the
// dialog stores (Close, closing the window, the table's save or transmit).
#pragma once

#include <cstdint>
#include <vector>

#include "params/win/ParamSetDlg.h"

class CGraphLogoTable;

class CGraphLogoDlg : public CParamSetDlg {
public:
    explicit CGraphLogoDlg(CWnd* parent = nullptr);
    ~CGraphLogoDlg() override;

    void LoadRecord() override;
    int StoreRecord() override;
    // The picture shown, as the record keeps lines (1: black).
    const std::vector<uint8_t>& GetShownLines() const { return m_lines; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT code) override;

private:
    CGraphLogoTable* Table() const;
    void ShowPicture();

    std::vector<uint8_t> m_lines;
    HBITMAP m_bitmap = nullptr;
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterGraphLogoModule();
