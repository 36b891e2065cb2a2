// The graphical logo (TT_GRAPHIC_LOGO, "bmp"): one picture of 360 x 240
// dots that the register prints at the top or at the bottom of its
// receipts, held as the one record of its table.
//
// The image is 240 lines of 45 bytes, top line first, the most significant
// bit the leftmost dot, 1 a black dot. It travels in eight strips of 30
// lines (1350 bytes), with the line count before them: members 0 (count)
// and 1-8 (strips) are the top logo's parameters 651-659, members 9 and
// 10-17 the same bytes again as the bottom logo's parameters 701-709. Only
// one half is active at a time (the top one in a new table): a receive or
// transmit moves that half's nine parameters.
//
// The table keeps its record not in a data file but as a monochrome
// Windows bitmap of 11582 bytes (LoadFile imports one, SaveFile writes
// one); the line count is not in the file (an imported logo has 240).
#pragma once

#include <cstdint>
#include <vector>

#include "params/ParamSet.h"
#include "records/BinaryFile.h"

enum GraphLogoMember : uint16_t {
    GLG_TOP_COUNT = 0,
    GLG_TOP_STRIP1 = 1,        // .. 8
    GLG_BOTTOM_COUNT = 9,
    GLG_BOTTOM_STRIP1 = 10,    // .. 17
    GLG_MEMBERS = 18,
};

constexpr int kLogoWidth = 360;
constexpr int kLogoHeight = 240;
constexpr int kLogoLineBytes = kLogoWidth / 8;                      // 45
constexpr int kLogoLinesBytes = kLogoHeight * kLogoLineBytes;       // 10800
constexpr int kLogoStrips = 8;
constexpr int kLogoStripBytes = kLogoLinesBytes / kLogoStrips;      // 1350
// The record's image: the line count, then 11040 bytes of which the lines
// take the first 10800.
constexpr uint16_t kGraphLogoImageBytes = 1 + 11040;

// The bitmap file.
constexpr int kLogoBitmapRowBytes = 48;                             // 45 used, padded
constexpr int kLogoBitmapPixelOffset = 62;
constexpr int kLogoBitmapBytes = kLogoBitmapPixelOffset + kLogoHeight * kLogoBitmapRowBytes;   // 11582

extern const CMemberTable kGraphLogoMembers;
extern const ParamSpan kGraphLogoSpans[2];

using CGraphLogoRecord = CParamSetRecord<kGraphLogoImageBytes, kGraphLogoMembers>;

enum LogoHalf { kLogoTop = 0, kLogoBottom = 1 };

class CGraphLogoTable : public COneRecordTable<CGraphLogoRecord> {
public:
    explicit CGraphLogoTable(TableType type = TT_GRAPHIC_LOGO);

    // The half whose parameters a transfer moves.
    void SetActiveHalf(LogoHalf half);
    LogoHalf GetActiveHalf() const;

    // The bitmap import: 10010 when the file cannot be opened, 10012 when it
    // is no whole logo bitmap; either keeps the record as it was.
    ResultCode LoadFile() override;
    // The bitmap export, written beside the file and then put in its place:
    // 10010 (cannot create), 10013 (cannot write), 10011 (cannot close).
    ResultCode SaveFile(int ignored) override;
};

// The record's 10800 line bytes, read and written (false: not a logo record).
bool GetLogoLines(CRecord* record, uint8_t* lines);
bool SetLogoLines(CRecord* record, const uint8_t* lines);

// The bitmap file of lines (11582 bytes).
std::vector<uint8_t> MakeLogoBitmap(const uint8_t* lines);
// The lines of a logo bitmap read from the start of file: 10012 unless the
// file is a logo bitmap with every pixel row present; a bitmap whose colour
// 0 is not white has its bits inverted, so that 1 is always black.
ResultCode ReadLogoBitmap(CBinaryFile& file, uint8_t* lines);

// The set's one registration call (editor: the dialog, null in portable tests).
bool RegisterGraphLogoSet(EcrEditorFactory editor);
