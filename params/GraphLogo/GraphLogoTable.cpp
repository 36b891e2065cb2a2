/*
 * Keeps the register's logo as one record and stores it on disk as a black and white Windows
 * bitmap. The image is a count byte followed by the picture lines, and the top and bottom logo are
 * two groups of members over those same bytes, of which one group is active at a time. Loading
 * reads the bitmap into a buffer before it touches the record; saving takes the editor's changes,
 * builds the whole bitmap in memory and then writes it.
 */
#include "params/GraphLogo/GraphLogoTable.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "records/DataFile.h"
#include "records/FileSave.h"

namespace {

constexpr uint16_t S = kLogoStripBytes;
// Strips count from 1 and start behind the count byte: strip 1 is at offset 1, strip 2 at 1 + S.
constexpr uint16_t Strip(int k) { return static_cast<uint16_t>(1 + (k - 1) * S); }

// The bottom members are aliases at the top members' offsets: member 10 reads and writes the bytes
// of member 1. Moving a strip means changing both rows.
const MemberRow kRows[] = {
    ParamByte(GLG_TOP_COUNT, 0, kLogoHeight),
    ParamBytes(1, Strip(1), S), ParamBytes(2, Strip(2), S), ParamBytes(3, Strip(3), S),
    ParamBytes(4, Strip(4), S), ParamBytes(5, Strip(5), S), ParamBytes(6, Strip(6), S),
    ParamBytes(7, Strip(7), S), ParamBytes(8, Strip(8), S),
    AliasMember(ParamByte(GLG_BOTTOM_COUNT, 0)),
    AliasMember(ParamBytes(10, Strip(1), S)), AliasMember(ParamBytes(11, Strip(2), S)),
    AliasMember(ParamBytes(12, Strip(3), S)), AliasMember(ParamBytes(13, Strip(4), S)),
    AliasMember(ParamBytes(14, Strip(5), S)), AliasMember(ParamBytes(15, Strip(6), S)),
    AliasMember(ParamBytes(16, Strip(7), S)), AliasMember(ParamBytes(17, Strip(8), S)),
};

// Gives the first picture byte inside the record, or null for no record or one of another set. The
// member table's address serves as the type check. The pointer belongs to the record.
uint8_t* Lines(CRecord* record)
{
    CMemberRecord* r = record ? record->AsMemberRecord() : nullptr;
    return r && &r->Members() == &kGraphLogoMembers ? r->Image() + 1 : nullptr;
}

// Bitmap files store the low byte first, whatever the machine: 2834 is 0x0B12 and is written as 12
// 0B.
void Put16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v)
{
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

} // namespace

const CMemberTable kGraphLogoMembers(kRows, static_cast<int>(sizeof kRows / sizeof kRows[0]), kNoKeyMember,
                                     kGraphLogoImageBytes);

// Both spans reach the same picture: parameters 652 and 702 each carry strip 1.
const ParamSpan kGraphLogoSpans[2] = {{651, GLG_TOP_COUNT, 9}, {701, GLG_BOTTOM_COUNT, 9}};

CGraphLogoTable::CGraphLogoTable(TableType type) : COneRecordTable<CGraphLogoRecord>(type, kGraphLogoMembers)
{
    // The base has received the member table by now, so the field descriptors can be switched; a
    // new table starts with the top half.
    SetActiveHalf(kLogoTop);
}

void CGraphLogoTable::SetActiveHalf(LogoHalf half)
{
    for (int i = 0; i < GetFieldCount(); ++i) {
        CFieldDesc* d = GetFieldDesc(i);
        const bool bottom = d->GetId() >= GLG_BOTTOM_COUNT;
        // Active when the field's half and the wanted half agree. For the top half, a top field
        // compares false with false and gets 1, a bottom field true with false and gets 0.
        d->SetActive(bottom == (half == kLogoBottom) ? 1 : 0);
    }
}

// The choice has no variable of its own. One descriptor is enough to read it back, because
// SetActiveHalf switches all of them together.
LogoHalf CGraphLogoTable::GetActiveHalf() const
{
    const CFieldDesc* d = FindFieldDesc(GLG_BOTTOM_COUNT);
    return d && d->IsActive() ? kLogoBottom : kLogoTop;
}

bool GetLogoLines(CRecord* record, uint8_t* lines)
{
    const uint8_t* from = Lines(record);
    if (!from || !lines)
        return false;
    std::memcpy(lines, from, kLogoLinesBytes);
    return true;
}

// Copies the picture lines and leaves the count byte as it was. The caller's buffer must hold
// kLogoLinesBytes.
bool SetLogoLines(CRecord* record, const uint8_t* lines)
{
    uint8_t* to = Lines(record);
    if (!to || !lines)
        return false;
    std::memcpy(to, lines, kLogoLinesBytes);
    return true;
}

std::vector<uint8_t> MakeLogoBitmap(const uint8_t* lines)
{
    // The zero fill is relied on below: header fields that are not written, the black colour 1 and
    // any padding at a row's end are all zero.
    std::vector<uint8_t> b(kLogoBitmapBytes, 0);
    uint8_t* h = b.data();
    h[0] = 'B';
    h[1] = 'M';
    Put32(h + 2, kLogoBitmapBytes);
    Put32(h + 10, kLogoBitmapPixelOffset);
    Put32(h + 14, 40);
    Put32(h + 18, kLogoWidth);
    Put32(h + 22, kLogoHeight);   // positive: the last line first
    Put16(h + 26, 1);
    Put16(h + 28, 1);
    Put32(h + 38, 2834);          // 72 dots per inch
    Put32(h + 42, 2834);
    std::memset(h + 54, 0xFF, 3);   // colour 0 white, colour 1 black
    for (int y = 0; y < kLogoHeight; ++y)
        std::memcpy(h + kLogoBitmapPixelOffset + (kLogoHeight - 1 - y) * kLogoBitmapRowBytes,
                    lines + y * kLogoLineBytes, kLogoLineBytes);
    return b;
}

// The lines are written after all checks and the full read have succeeded, so on an error the
// caller's buffer is unchanged.
ResultCode ReadLogoBitmap(CBinaryFile& file, uint8_t* lines)
{
    if (!IsLogoBitmap(file) || !file.Rewind())
        return RC_CANNOT_READ_FILE;
    std::vector<uint8_t> b(kLogoBitmapBytes);
    if (!file.ReadExact(b.data(), b.size()))
        return RC_CANNOT_READ_FILE;
    const uint8_t* colour0 = b.data() + 54;
    // In the record a set bit is black. If the file's colour 0 is not pure white, its bits are
    // inverted: a row byte F0 becomes 0F.
    const uint8_t flip = colour0[0] == 0xFF && colour0[1] == 0xFF && colour0[2] == 0xFF ? 0x00 : 0xFF;
    for (int y = 0; y < kLogoHeight; ++y) {
        const uint8_t* row = b.data() + kLogoBitmapPixelOffset + (kLogoHeight - 1 - y) * kLogoBitmapRowBytes;
        for (int x = 0; x < kLogoLineBytes; ++x)
            lines[y * kLogoLineBytes + x] = static_cast<uint8_t>(row[x] ^ flip);
    }
    return RC_OK;
}

ResultCode CGraphLogoTable::LoadFile()
{
    UpdateEditorTitle();
    CBinaryFile file;
    if (!file.OpenRead(GetPathName()))
        return RC_CANNOT_OPEN_FILE;
    std::vector<uint8_t> lines(kLogoLinesBytes);
    ResultCode rc = ReadLogoBitmap(file, lines.data());
    file.Close();
    if (rc != RC_OK)
        return rc;
    // The whole file was read: only now does it replace the record.
    if (GetRecordCount() == 0 && NewRecord() != RC_OK)
        return RC_NO_MEMORY;
    CMemberRecord* record = GetAt(0)->AsMemberRecord();
    // Defaults come first, since they cover the whole image and would wipe the picture. They also
    // set the count byte, which the bitmap does not carry.
    kGraphLogoMembers.FillDefaults(record->Image());
    SetLogoLines(record, lines.data());
    if (GetEditor())
        GetEditor()->ShowRecord(record);
    return RC_OK;
}

ResultCode CGraphLogoTable::SaveFile(int)
{
    UpdateEditorTitle();
    // Changes still in the open editor must reach the record before its lines are copied out
    // below.
    if (GetEditor())
        GetEditor()->Commit();
    // Without a record the zeros remain, and the file becomes an all-white logo.
    std::vector<uint8_t> lines(kLogoLinesBytes, 0);
    if (GetRecordCount() > 0)
        GetLogoLines(GetAt(0), lines.data());
    const std::vector<uint8_t> bitmap = MakeLogoBitmap(lines.data());

    CFileSave save;
    ResultCode rc = save.Begin(GetPathName());
    if (rc != RC_OK)
        return rc;
    CBinaryFile file;
    // The open file passes from the save object to this one, which writes and closes it; the save
    // object still does the final commit.
    file.Adopt(save.TakeFile());
    rc = file.Write(bitmap.data(), bitmap.size()) && !file.HasWriteError() ? RC_OK : RC_CANNOT_WRITE_FILE;
    // Written bytes may meet the disk only when the file closes.
    if (!file.Close() && rc == RC_OK)
        rc = file.HasWriteError() ? RC_CANNOT_WRITE_FILE : RC_CANNOT_CLOSE_FILE;
    // Commit comes after a good write and close. An earlier error skips it and is the code
    // returned.
    if (rc == RC_OK && !save.Commit())
        rc = RC_CANNOT_WRITE_FILE;
    return rc;
}

bool RegisterGraphLogoSet(EcrEditorFactory editor)
{
    // The 2 is the number of spans, one for each half.
    return RegisterParamSet(
        {TT_GRAPHIC_LOGO, &CreateParamSetTable<CGraphLogoTable>, &kGraphLogoMembers, kGraphLogoSpans, 2}, editor);
}
