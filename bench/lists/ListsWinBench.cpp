// List benchmark under Wine (not a test: it prints figures and asserts
// nothing).
//
//   bench_lists_win.exe [count]
//
// Shows `count` (default 999999) PLU-sized records in the "Records" window
// (an owner-data list view) and sorts it by a number, a decimal, a text and
// the key column through heading clicks, printing each time beside its
// target and the peak working set.
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/lists/PluList.h"
#include "records/LogFile.h"
#include "records/win/RecordListDlg.h"
#include "resources/RecordList.h"

using namespace benchlist;

namespace {

// The steady clock is monotonic, so a change of the system time during a run cannot distort a
// figure.
double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The system reports bytes, divided here into kB. The peak covers the whole life of the process,
// so later figures can only stay equal or rise.
SIZE_T PeakKb()
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    return pmc.PeakWorkingSetSize / 1024;
}

void Report(const char* what, double s, double target)
{
    std::printf("%-44s %7.3f s   (target %.1f s) %s\n", what, s, target, s <= target ? "ok" : "SLOW");
    // Flushed line by line, so finished figures are visible while a long step runs, even with
    // output going to a file.
    std::fflush(stdout);
}

// Handles what is waiting in the queue and returns once it is empty, without blocking. Called
// before a time is read, it puts the posted work and painting a step caused into that step's
// figure.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Adds a real window handle to the shared benchmark UI, for code that asks for the main window.
class CMainUi : public CBenchUi {
public:
    HWND main = nullptr;
    void* GetMainWindow() override { return main; }
};

} // namespace

int main(int argc, char** argv)
{
    const uint32_t count = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 999999u;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    // ecr and ui live on main's stack while the record code reaches them through the installed
    // seams, so they must outlast the table.
    CBenchEcr ecr;
    BenchEcr() = &ecr;
    SetCurrentEcrProvider(&CurrentBenchEcr);
    CMainUi ui;
    ui.main = CreateWindowExA(0, "STATIC", "Casmira", WS_POPUP | WS_VISIBLE, 200, 0, 800, 120, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    SetRecordUi(&ui);
    SetRecordListFactory(&CreateRecordListWindow);

    std::printf("records: %u, %d members each\n", count, kMemberCount);
    {
        // The inner block destroys the table while the seams and the main window still exist.
        CPluListTable table;
        table.Populate(count);
        std::printf("table filled; peak working set %lu kB\n", static_cast<unsigned long>(PeakKb()));
        // The cast is unchecked and relies on the list factory installed above. Fetching the
        // window before the clock starts keeps this call out of the first figure.
        auto* dlg = static_cast<CRecordListDlg*>(table.GetListView());
        HWND list = dlg->GetListHandle();

        auto t0 = std::chrono::steady_clock::now();
        table.ShowEditor();
        // UpdateWindow paints the invalid area at once instead of leaving it to the queue, so
        // drawing counts towards the time.
        UpdateWindow(dlg->m_hWnd);
        Pump();
        Report("\"Records\" window shown", Seconds(t0), 1.0);
        std::printf("  rows %d, peak working set %lu kB\n", ListView_GetItemCount(list),
                    static_cast<unsigned long>(PeakKb()));

        t0 = std::chrono::steady_clock::now();
        // Row indexes start at 0: with 999999 rows the last is 999998.
        ListView_EnsureVisible(list, ListView_GetItemCount(list) - 1, FALSE);
        UpdateWindow(list);
        Pump();
        Report("scrolled to the last row", Seconds(t0), 1.0);

        // The order matters: column 2 comes twice in a row, so that the second click times the
        // reversed sort.
        const struct { int column; const char* what; } sorts[] = {
            {3, "sort by price (decimal)"}, {1, "sort by barcode (integer)"}, {2, "sort by name (text)"},
            {2, "sort by name again (descending)"}, {0, "sort by key"}};
        for (const auto& c : sorts) {
            // Imitates the notification a list view sends its parent for a heading click: iItem is
            // -1 and iSubItem holds the column. SendMessageA returns only after the dialog has
            // handled it, so the sort falls inside the measured time.
            NMLISTVIEW nm = {};
            nm.hdr.hwndFrom = list;
            nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
            nm.hdr.code = LVN_COLUMNCLICK;
            nm.iItem = -1;
            nm.iSubItem = c.column;
            t0 = std::chrono::steady_clock::now();
            SendMessageA(dlg->m_hWnd, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
            UpdateWindow(list);
            Pump();
            Report(c.what, Seconds(t0), 2.0);
        }
        for (int id : {IDC_AUTOSIZE_DATA, IDC_AUTOSIZE_HEAD, IDC_AUTOSIZE_WINDOW}) {
            // CheckRadioButton only moves the mark within the id range and sends no BN_CLICKED, so
            // the dialog is told by the WM_COMMAND below. The mark is set before the clock starts.
            CheckRadioButton(dlg->m_hWnd, IDC_AUTOSIZE_HEAD, IDC_AUTOSIZE_NONE, id);
            t0 = std::chrono::steady_clock::now();
            SendMessageA(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dlg->m_hWnd, id)));
            UpdateWindow(dlg->m_hWnd);
            Pump();
            Report(id == IDC_AUTOSIZE_DATA ? "columns sized to their data"
                   : id == IDC_AUTOSIZE_HEAD ? "columns sized to their headings"
                                             : "columns sharing the window",
                   Seconds(t0), 1.0);
        }
        std::printf("peak working set %lu kB\n", static_cast<unsigned long>(PeakKb()));
    }
    // The seams are cleared while ui and ecr still exist, and the main window goes last because ui
    // hands out its handle.
    SetRecordListFactory(nullptr);
    SetRecordUi(nullptr);
    SetCurrentEcrProvider(nullptr);
    DestroyWindow(ui.main);
    return 0;
}
