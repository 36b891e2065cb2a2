// Printing of record lists on Windows: one page drawn on an enhanced
// metafile and checked record by record against the layout (the page is
// played into a picture kept as an artefact), and whole documents on a
// PostScript printer of Wine's driver writing to a file.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "records/ListPrint.h"
#include "records/win/ListPrinterWin.h"
#include "tests/records/ListedTableFixture.h"
#include "tests/records/win/GuiTest.h"
#include "tests/records/win/TestPrinter.h"

using namespace listtest;

namespace {

// Both sides of the metafile test end up in these strings in drawing order, so one vector
// comparison checks position, content and order together.
struct Drawn {
    std::vector<std::string> texts;   // "x,y:text"
    std::vector<std::string> lines;   // "x1,y1-x2,y2"
};

// Draws on a metafile, measuring texts on the printer it is made for.
class MetafileSurface : public CGdiPrintSurface {
public:
    MetafileSurface(HDC emf, HDC printer) : CGdiPrintSurface(emf, false), m_printer(printer, false) {}
    // The width must come from the printer, as in NotingSurface. A position worked out from a
    // text's width then comes out the same in both runs.
    int TextWidth(const std::string& text) override { return m_printer.TextWidth(text); }

private:
    CGdiPrintSurface m_printer;
};

// Notes what the layout draws, measuring texts on a device context.
class NotingSurface : public IPrintSurface {
public:
    explicit NotingSurface(HDC dc) : m_gdi(dc, false) {}
    int TextWidth(const std::string& text) override { return m_gdi.TextWidth(text); }
    void Text(int x, int y, const std::string& text) override
    {
        // Empty texts are left out here, while CollectRecord has no such filter, so an empty text
        // record in the metafile would show up as a difference.
        if (!text.empty())
            drawn.texts.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + text);
    }
    void Line(int x1, int y1, int x2, int y2) override
    {
        drawn.lines.push_back(std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," +
                              std::to_string(y2));
    }
    void StartPage() override { ++pages; }
    void EndPage() override {}
    Drawn drawn;
    // Starts at 1 because the layout calls StartPage only between pages. A list that fits on one
    // page leaves it at 1.
    int pages = 1;

private:
    CGdiPrintSurface m_gdi;
};

// The texts and lines a metafile holds.
int CALLBACK CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM param)
{
    auto* d = reinterpret_cast<Drawn*>(param);
    // Static because a line's start and end arrive in separate records, and so in separate calls
    // of this callback.
    static POINTL from;
    switch (rec->iType) {
    case EMR_EXTTEXTOUTW: {
        auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(rec);
        // offString counts bytes from the start of the record, not from emrtext, so the addition
        // is done on a BYTE pointer before the cast to WCHAR.
        const auto* w = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(rec) + t->emrtext.offString);
        char buf[1024] = "";
        // The text goes back to the ANSI code page to be comparable with the byte strings the
        // layout was given. The length is passed explicitly, so no terminator is written and n
        // sets the string's end. A failed conversion gives 0 and is noted as an empty text.
        int n = WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(t->emrtext.nChars), buf, sizeof buf - 1,
                                    nullptr, nullptr);
        d->texts.push_back(std::to_string(t->emrtext.ptlReference.x) + "," +
                           std::to_string(t->emrtext.ptlReference.y) + ":" + std::string(buf, n > 0 ? n : 0));
        break;
    }
    case EMR_EXTTEXTOUTA: {
        auto* t = reinterpret_cast<const EMREXTTEXTOUTA*>(rec);
        const char* a = reinterpret_cast<const char*>(rec) + t->emrtext.offString;
        d->texts.push_back(std::to_string(t->emrtext.ptlReference.x) + "," +
                           std::to_string(t->emrtext.ptlReference.y) + ":" + std::string(a, t->emrtext.nChars));
        break;
    }
    case EMR_MOVETOEX:
        from = reinterpret_cast<const EMRMOVETOEX*>(rec)->ptl;
        break;
    case EMR_LINETO: {
        POINTL to = reinterpret_cast<const EMRLINETO*>(rec)->ptl;
        d->lines.push_back(std::to_string(from.x) + "," + std::to_string(from.y) + "-" + std::to_string(to.x) +
                           "," + std::to_string(to.y));
        // LineTo moves the current position to its end point, so a following LineTo without a
        // MoveTo starts there.
        from = to;
        break;
    }
    default:
        break;
    }
    // Zero would end the enumeration at this record.
    return 1;
}

// Plays the metafile into a bitmap of a sixth of the page's size and keeps
// it as a BMP in CASMIRA_SCREENSHOT_DIR (an artefact, not an assertion).
void KeepPicture(HENHMETAFILE emf, const PrintArea& area, const char* name)
{
    const char* dir = getenv("CASMIRA_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    const int w = area.width / 6, h = area.height / 6;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    // A positive height makes the rows run bottom-up, the order a BMP file uses, so the bits can
    // be written out unchanged.
    bi.bmiHeader = {sizeof bi.bmiHeader, w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all = {0, 0, w, h};
    // The metafile draws its texts and lines but no paper, and a new DIB section starts out black.
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    PlayEnhMetaFile(mem, emf, &all);
    // GDI may batch its drawing. It has to be finished before the bits are read through the
    // pointer.
    GdiFlush();
    // Rows are padded to a multiple of four bytes. For w = 783 that is 2349 bytes of pixels and a
    // stride of 2352.
    const DWORD stride = ((w * 3 + 3) / 4) * 4, size = stride * static_cast<DWORD>(h);
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + size;
    if (FILE* f = fopen((std::string(dir) + "\\" + name).c_str(), "wb")) {
        fwrite(&fh, sizeof fh, 1, f);
        fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f);
        fwrite(bits, size, 1, f);
        fclose(f);
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

class ListPrinterWinTest : public ::testing::Test {
protected:
    using Installed = FakeSeamsScope;
    void SetUp() override
    {
        guitest::InitControls();
        m_table.SetFieldAttrList(&m_ecr.attrs);
        m_table.SetPathName("C:\\shop\\prices.plu");
    }
    // The hook is set through a free function and would outlive the fixture, answering the dialogs
    // of later tests.
    void TearDown() override { SetPrintDialogHook(nullptr); }
    // Keys are multiples of 3 (3, 6, 9 and so on), which leaves gaps for ranges that hold no
    // record. Names repeat every six records, starting with "pear" for k = 1, and one of them is
    // not ASCII.
    void Fill(int count)
    {
        static const char* names[] = {"apple", "pear", "plum", "cherry", "fig", "\xC1\xC8\xD2\xC0"};
        for (int k = 1; k <= count; ++k)
            m_table.Add(static_cast<uint32_t>(k * 3), names[k % 6], k * 12345);
    }
    // The printer, or a skip reason.
    bool UsePrinter(std::string* out)
    {
        // The output file has two names: the Unix path goes to the printer setup, and the Z: path,
        // Wine's drive for the Unix root, goes to the Windows calls of the test.
        const std::string unixDir = CASMIRA_PRINT_DIR_UNIX;
        if (!testprinter::EnsureTestPrinter(kPrinter, CASMIRA_TEST_PPD, unixDir + "/records.ps"))
            return false;
        *out = std::string("Z:") + CASMIRA_PRINT_DIR_UNIX + "/records.ps";
        // A file left by an earlier run must not pass for output of this one.
        DeleteFileA(out->c_str());
        // Answers in place of the print dialog with a new device context per call, so one test can
        // print several times.
        SetPrintDialogHook([](HWND) {
            PrintDialogAnswer a;
            a.kind = PrintDialogAnswer::Printer;
            a.dc = CreateDCA("WINSPOOL", kPrinter, nullptr, nullptr);
            return a;
        });
        return true;
    }
    static constexpr const char* kPrinter = "Casmira Test Printer (records)";

    FakeUi m_ui;
    FakeEcr m_ecr;
    // Takes the addresses of m_ui and m_ecr, so it is declared after them and destroyed before
    // them.
    Installed m_installed{&m_ui, &m_ecr};
    TestTable m_table{0};
};

// The same list, range and area are laid out twice, once into notes and once through GDI into the
// metafile. A difference between the two therefore comes from the drawing surface, not from the
// layout.
TEST_F(ListPrinterWinTest, APageOnAMetafileHoldsWhatTheLayoutDrew)
{
    // The metafile is made for the test printer: its font and resolution;
    // its frame is the page in hundredths of a millimetre.
    std::string out;
    ASSERT_TRUE(UsePrinter(&out));
    HDC printer = CreateDCA("WINSPOOL", kPrinter, nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    Fill(40);
    const PrintArea area{600, 600, 4700, 7016};
    // 4700 dots at 600 dpi become 4700 * 2540 / 600 = 19896 hundredths of a millimetre, about 199
    // mm, and 7016 dots become 29701, the height of A4.
    const RECT frame = {0, 0, area.width * 2540 / area.dpiX, area.height * 2540 / area.dpiY};
    HDC emf = CreateEnhMetaFileA(printer, nullptr, &frame, nullptr);
    ASSERT_NE(emf, nullptr);
    // The printer's font for the picture's texts.
    TEXTMETRICA tm = {};
    GetTextMetricsA(printer, &tm);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(printer, sizeof face, face);
    // A positive height asks for the cell height, which is what tmHeight holds. The font is
    // selected before anything is drawn, so the texts are recorded with it.
    HFONT font = CreateFontA(tm.tmHeight, 0, 0, 0, tm.tmWeight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    SelectObject(emf, font);
    NotingSurface expected(printer);
    PrintRecordList(m_table, 0, UINT32_MAX, false, expected, area);
    MetafileSurface surface(emf, printer);
    PrintSummary done = PrintRecordList(m_table, 0, UINT32_MAX, false, surface, area);
    // Closing ends the recording and frees the metafile's device context, which still had the font
    // selected, so the font is deleted after this.
    HENHMETAFILE pic = CloseEnhMetaFile(emf);
    DeleteObject(font);
    DeleteDC(printer);
    ASSERT_NE(pic, nullptr);
    ASSERT_EQ(expected.pages, 1);
    EXPECT_EQ(done.records, 40);

    Drawn got;
    // No device context is needed to read the records, and the coordinates arrive as they were
    // recorded.
    EnumEnhMetaFile(nullptr, pic, CollectRecord, &got, nullptr);
    EXPECT_EQ(got.texts, expected.drawn.texts);
    EXPECT_EQ(got.lines, expected.drawn.lines);
    // Heading, the caption row, 40 record rows of three cells, the page number.
    EXPECT_EQ(got.texts.size(), 1u + 3u + 40u * 3u + 1u);
    KeepPicture(pic, area, "print-page.bmp");
    DeleteEnhMetaFile(pic);
}

TEST_F(ListPrinterWinTest, RangeAndSelectionReachThePostScriptPrinter)
{
    std::string out;
    ASSERT_TRUE(UsePrinter(&out));
    // 600 dpi, A4 less quarter-inch margins: every row of every page lands.
    HDC dc = CreateDCA("WINSPOOL", kPrinter, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    PrintArea area = GetPrintArea(dc);
    CGdiPrintSurface probe(dc, false);
    // The row height is worked out from a text width measured on the printer itself, so the record
    // counts below follow its font instead of being fixed numbers.
    const int u = RowHeight(probe.TextWidth(kPrintTestText));
    DeleteDC(dc);
    EXPECT_EQ(area.dpiY, 600);
    // One row of the page is not available to records.
    const int perPage = RowsPerPage(u, ScaleMeasures(area).pageHeight) - 1;
    ASSERT_GT(perPage, 10);

    // Two full pages and five records on a third.
    Fill(2 * perPage + 5);
    // The keys are multiples of 3, so a range ending at 3 * perPage holds exactly one page of
    // records, and one more record starts a second page. The range 1..2 lies before the first key,
    // 3.
    const struct { uint32_t first, last; int pages; } ranges[] = {
        {0, UINT32_MAX, 3},
        {3, static_cast<uint32_t>(3 * perPage), 1},
        {3, static_cast<uint32_t>(3 * (perPage + 1)), 2},
        {1, 2, 1},   // nothing in it: the empty page
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.first) + ".." + std::to_string(r.last));
        // Removed in each round, so that the pages counted belong to this range.
        DeleteFileA(out.c_str());
        EXPECT_EQ(PrintListOnPrinter(&m_table, r.first, r.last, false), RC_OK);
        std::string ps = testprinter::ReadFileText(out);
        EXPECT_EQ(testprinter::DscLines(ps, "%%Page:").size(), static_cast<size_t>(r.pages));
        EXPECT_EQ(testprinter::DscLines(ps, "%%Title:"), std::vector<std::string>{"%%Title: C:\\shop\\prices.plu"});
    }

    m_table.ShowEditor();
    m_table.SelectKeys({3, 6, 9});
    DeleteFileA(out.c_str());
    // No record has the key 0, so the range 0..0 matches nothing and the records have to come from
    // the selection.
    EXPECT_EQ(PrintListOnPrinter(&m_table, 0, 0, true), RC_OK);
    EXPECT_EQ(testprinter::DscLines(testprinter::ReadFileText(out), "%%Page:").size(), 1u);
}

TEST_F(ListPrinterWinTest, CancelPrintsNothingAndNoPrinterIsAnError)
{
    std::string out;
    ASSERT_TRUE(UsePrinter(&out));
    Fill(3);
    // Replaces the answer UsePrinter installed. UsePrinter has also deleted the output file, so a
    // missing file below means that nothing was printed.
    SetPrintDialogHook([](HWND) { return PrintDialogAnswer{PrintDialogAnswer::Cancel, nullptr}; });
    // Cancelling is the user's choice and is reported as success, unlike a missing printer.
    EXPECT_EQ(PrintListOnPrinter(&m_table, 0, UINT32_MAX, false), RC_OK);
    EXPECT_EQ(GetFileAttributesA(out.c_str()), INVALID_FILE_ATTRIBUTES);
    SetPrintDialogHook([](HWND) { return PrintDialogAnswer{PrintDialogAnswer::NoPrinter, nullptr}; });
    EXPECT_EQ(PrintListOnPrinter(&m_table, 0, UINT32_MAX, false), RC_PRINTER);
    EXPECT_EQ(GetFileAttributesA(out.c_str()), INVALID_FILE_ATTRIBUTES);
    // Through the table's commands, once the printing is installed.
    ListPrinter old = SetListPrinter(PrintListOnPrinter);
    // The NoPrinter answer is still installed, so RC_PRINTER shows that the command reached
    // PrintListOnPrinter.
    EXPECT_EQ(m_table.PrintSelected(), RC_PRINTER);
    SetListPrinter(old);
}

}  // namespace
