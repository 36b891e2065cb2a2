// The external devices' dialog (template 241, "External communication
// devices"): a tab per serial device (template 233), one for the in-line
// link (235) and one per printer (236), on the tabbed record dialog. A page
// is an object of its own with its device's rows: the serial pages differ in
// their speed list and show the device type only for the scales; the
// printer pages show the terminating sequence when the dialog is made so.
//
// Every list keeps its member when it shows nothing for it (a speed the
// device's list does not hold, a port beyond the nine, a parity, stop or
// data value outside the items): storing the page writes it back unchanged.
#pragma once

#include <memory>
#include <vector>

#include "framework/win/Afx.h"
#include "params/win/TabbedRecordDlg.h"

class CExtDevDlg : public CTabbedRecordDlg {
public:
    // showSequence: the printer pages show their terminating sequence.
    explicit CExtDevDlg(CWnd* parent = nullptr, bool showSequence = true);
    ~CExtDevDlg() override;

private:
    std::vector<std::unique_ptr<IRecordPage>> m_pages;
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterExtDevModule();
