// Journal viewer benchmark (not a test: it prints figures and asserts
// nothing). Under Wine:
//
//   bench_journal_win.exe [blocks]
//
// Builds a text journal of `blocks` (default 10 000) blocks of 48 lines,
// opens the journal viewer on it and scrolls to the last line; prints the
// time of each beside the target (both within 3 s).
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/common/WinBenchTiming.h"
#include "bench/journal/BenchJournal.h"
#include "framework/win/Afx.h"
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "resources/Journal.h"
#include "tables/Journal/JournalTables.h"
#include "tables/Journal/win/JournalDlg.h"

namespace {

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int blocks = argc > 1 ? std::atoi(argv[1]) : 10000;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    RegisterJournalModule();

    CJournalTable journal(TT_JOURNAL_TEXT, true);
    benchjournal::FillTextJournal(journal, blocks, [](char* line, int b, int l, int n) {
        std::snprintf(line, 30, "%06d/%02d  ITEM %08d", b % 1000000, l, n % 100000000);
    });

    double t = benchtiming::Now();
    std::unique_ptr<IRecordEditor> editor(GetTableEditor(TT_JOURNAL_TEXT)(nullptr, IDD_JOURNAL));
    auto* dlg = dynamic_cast<CJournalDlg*>(editor.get());
    if (!dlg) {
        std::fprintf(stderr, "no viewer\n");
        return 1;
    }
    dlg->ShowRecord(journal.GetAt(0));
    UpdateWindow(dlg->m_hWnd);
    Pump();
    const double open = benchtiming::Now() - t;

    HWND list = GetDlgItem(dlg->m_hWnd, IDC_JOURNAL_LIST);
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    t = benchtiming::Now();
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows - 1), FALSE);
    UpdateWindow(list);
    Pump();
    const double scroll = benchtiming::Now() - t;

    std::printf("viewer: %d rows\n", rows);
    std::printf("open    %8.3f s  (target: open and scroll within 3 s)\n", open);
    std::printf("scroll  %8.3f s  total %8.3f s\n", scroll, open + scroll);
    dlg->DestroyWindow();
    return 0;
}
