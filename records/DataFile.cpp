#include "records/DataFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "records/CharTable.h"
#include "records/EditedTable.h"
#include "records/MemberTable.h"
#include "records/RecordUi.h"
#include "records/TableFactory.h"

// ---------------------------------------------------------------- CDataFile

bool CDataFile::ReadU32(uint32_t& v)
{
    uint8_t b[4];
    if (!m_file.ReadExact(b, 4))
        return false;
    v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
        static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    return true;
}

bool CDataFile::ReadU16(uint16_t& v)
{
    uint8_t b[2];
    if (!m_file.ReadExact(b, 2))
        return false;
    v = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
}

bool CDataFile::WriteU32(uint32_t v)
{
    uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                    static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    return m_file.Write(b, 4);
}

bool CDataFile::WriteU16(uint16_t v)
{
    uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    return m_file.Write(b, 2);
}

ResultCode CDataFile::ReadHeader(uint32_t& type, uint32_t& recordCount, CFieldDescArray& descs)
{
    if (!m_file.Rewind())
        return RC_CANNOT_READ_FILE;
    uint32_t magic = 0, n = 0;
    if (!ReadU32(magic))
        return RC_CANNOT_READ_FILE;
    if (magic != kDataFileMagic)
        return RC_BAD_FILE_ID;
    if (!ReadU32(type) || !ReadU32(n))
        return RC_CANNOT_READ_FILE;
    n &= 0xFFFF;
    for (uint32_t i = 0; i < n; ++i) {
        CFieldDesc* d = new (std::nothrow) CFieldDesc();
        if (!d)
            return RC_NO_MEMORY;
        descs.Add(d);
        ResultCode rc = ReadFieldDesc(d);
        if (rc != RC_OK)
            return rc;
    }
    if (!ReadU32(recordCount))
        return RC_CANNOT_READ_FILE;
    return RC_OK;
}

ResultCode CDataFile::ReadFieldDesc(CFieldDesc* desc)
{
    uint16_t id, type, length;
    if (!ReadU16(id) || !ReadU16(type) || !ReadU16(length))
        return RC_CANNOT_READ_FILE;
    desc->SetId(id);
    desc->SetType(type);
    desc->SetLength(length);
    return RC_OK;
}

ResultCode CDataFile::ReadData(uint16_t n, void* buffer)
{
    return m_file.ReadExact(buffer, n) ? RC_OK : RC_CANNOT_READ_FILE;
}

ResultCode CDataFile::WriteHeader(CEditedTable& table)
{
    uint16_t n = table.GetFieldCount();
    bool ok = WriteU32(kDataFileMagic) && WriteU32(static_cast<uint32_t>(table.GetType())) &&
              WriteU32(n);
    for (uint16_t i = 0; ok && i < n; ++i)
        ok = WriteFieldDesc(table.GetFieldDesc(i)) == RC_OK;
    ok = ok && WriteU32(static_cast<uint32_t>(table.GetRecordCount()));
    return ok ? RC_OK : RC_CANNOT_WRITE_FILE;
}

ResultCode CDataFile::WriteFieldDesc(const CFieldDesc* desc)
{
    bool ok = WriteU16(desc->GetId()) && WriteU16(desc->GetType()) && WriteU16(desc->GetLength());
    return ok ? RC_OK : RC_CANNOT_WRITE_FILE;
}

ResultCode CDataFile::WriteData(uint16_t n, const void* buffer)
{
    return m_file.Write(buffer, n) ? RC_OK : RC_CANNOT_WRITE_FILE;
}

// ---------------------------------------------------------------- load and save

namespace {

// Sends the whole percentage when it grows.
class CPercent {
public:
    explicit CPercent(uint64_t total) : m_total(total) {}
    void Step(uint64_t i)
    {
        if (m_total == 0)
            return;
        int p = static_cast<int>(i * 100 / m_total);
        if (p > m_last) {
            m_last = p;
            GetRecordUi().Progress(p);
        }
    }
private:
    uint64_t m_total;
    int m_last = 0;
};

// With no bytes per record a count cannot be checked against the file; no
// table holds more records than this.
constexpr uint64_t kMaxEmptyRecords = 65535;

// Records made at once while loading.
constexpr uint64_t kCreateBatch = 256;

// Records up to this size are read in one piece.
constexpr uint64_t kWholeRecordMax = 1 << 20;

// A number member whose value in the file has the member's own type and
// natural length: its bytes are the member's bytes.
bool IsPlainNumber(const MemberRow& row, uint16_t type, uint16_t length)
{
    if (row.type != type || row.length != length)
        return false;
    switch (row.type) {
    case MT_BYTE: return length == 1;
    case MT_DEC2: case MT_WORD: return length == 2;
    case MT_DWORD: return length == 4;
    case MT_AMOUNT: case MT_QUANTITY: return length == 8;
    default: return false;
    }
}

// A little-endian number of 1, 2, 4 or 8 bytes as ValidateValue reads a
// value of the member's own type (amounts and quantities signed).
inline int64_t ReadPlain(const uint8_t* p, uint16_t len)
{
    auto le = [p](int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(p[i]) << (8 * i);
        return v;
    };
    switch (len) {
    case 1: return p[0];
    case 2: return static_cast<int64_t>(le(2));
    case 4: return static_cast<int64_t>(le(4));
    default: return static_cast<int64_t>(le(8));   // an amount or a quantity
    }
}

// A barcode's limits on its count of decimal digits as limits on its value
// (a negative value has no count: it never passes).
void DigitsToRange(int64_t& min, int64_t& max)
{
    auto tenTo = [](int64_t n) {
        int64_t p = 1;
        for (int64_t i = 0; i < n; ++i)
            p *= 10;
        return p;
    };
    if (min > 19 || max < 0 || min > max) {
        min = 1;
        max = 0;
        return;
    }
    min = min <= 0 ? 0 : tenTo(min - 1);
    max = max >= 19 ? std::numeric_limits<int64_t>::max() : tenTo(max) - 1;
}

// How the members of one file record reach a record's image: what SetMember
// would do with each value, decided once per file. A record whose checked
// members all pass is filled by a few block copies, its texts converted and
// the remaining members set one by one; otherwise every member is set in
// file order, as SetMember would.
class CLoadPlan {
public:
    CLoadPlan(const CMemberTable& members, int keyId, const CFieldDescArray& descs,
              const std::vector<size_t>& offsets)
        : m_members(members), m_nKey(keyId)
    {
        std::vector<bool> seen;
        for (int f = 0; f < descs.GetSize(); ++f) {
            const CFieldDesc* d = descs.GetAt(f);
            if (seen.size() <= d->GetId())
                seen.resize(d->GetId() + 1u);
            if (seen[d->GetId()])
                m_bBulk = false;   // a member twice: the later value wins, in file order only
            seen[d->GetId()] = true;
            // A member files must not keep (a password) is never taken from
            // one, even an older file that holds it: the record keeps its own.
            if (!members.IsKeptInFile(d->GetId()))
                continue;

            Op op{};
            op.kind = Generic;
            op.field = f;
            op.src = offsets[static_cast<size_t>(f)];
            op.len = d->GetLength();
            op.id = d->GetId();
            op.type = d->GetType();
            // Bytes are taken as they stand only for members that keep a
            // value as it comes and check no more than a range; the others
            // (scaled, value sets, packed) go through SetMember.
            const MemberRow* row = members.FindAccessible(d->GetId());
            if (row && row->rule != MR_CONVERT && row->rule != MR_RANGE)
                row = nullptr;
            if (row && row->type == MT_TEXT && d->GetType() == MT_TEXT && row->length == d->GetLength() &&
                row->rule == MR_CONVERT) {
                op.kind = Text;
                op.dst = row->offset;
            } else if (row && (IsPlainNumber(*row, d->GetType(), d->GetLength()) ||
                               (row->type == MT_BARCODE && d->GetType() == MT_BARCODE &&
                                d->GetLength() == 8 && row->length == 8))) {
                // The value's bytes are the member's; a barcode is checked
                // by its digits.
                op.dst = row->offset;
                op.kind = Copy;
                if (row->rule == MR_RANGE) {
                    int64_t min = row->min, max = row->max;
                    if (row->rangeFn && !row->rangeFn(min, max))
                        min = max = 0;
                    if (min != 0 || max != 0) {
                        op.kind = Check;
                        op.min = min;
                        op.max = max;
                        if (row->type == MT_BARCODE)
                            DigitsToRange(op.min, op.max);
                        if (op.len == 1)
                            AddByteCheck(op);
                        else
                            m_checks.push_back(op);
                    }
                }
            }
            m_ops.push_back(op);
            if (op.kind == Copy || op.kind == Check) {
                // Neighbouring copies become one.
                if (!m_spans.empty() && m_spans.back().src + m_spans.back().len == op.src &&
                    m_spans.back().dst + m_spans.back().len == op.dst)
                    m_spans.back().len += op.len;
                else
                    m_spans.push_back(Span{op.src, op.dst, op.len});
            } else {
                m_rest.push_back(op);
            }
        }
    }

    // Fills the record from the file record `data`; drop when a value of
    // the key member was refused.
    void Apply(CMemberRecord& record, uint8_t* data, bool& drop) const
    {
        uint8_t* image = record.Image();
        bool passed = m_bBulk;
        for (const ByteChecks& b : m_byteChecks) {
            // Branch-free over the run, so that it vectorises.
            const uint8_t* src = data + b.src;
            unsigned bad = 0;
            for (size_t i = 0; i < b.lo.size(); ++i)
                bad |= static_cast<unsigned>(src[i] < b.lo[i]) | static_cast<unsigned>(src[i] > b.hi[i]);
            if (bad)
                passed = false;
        }
        for (const Op& c : m_checks) {
            if (!Passes(c, data + c.src)) {
                passed = false;
                break;
            }
        }
        if (passed) {
            for (const Span& sp : m_spans)
                std::memcpy(image + sp.dst, data + sp.src, sp.len);
            for (const Op& op : m_rest)
                if (!Do(op, image, data) && op.id == m_nKey)
                    drop = true;
            return;
        }
        for (const Op& op : m_ops)
            if (!Do(op, image, data) && op.id == m_nKey)
                drop = true;
    }

private:
    enum Kind : uint8_t { Copy, Check, Text, Generic };
    struct Op {
        Kind kind;
        MemberType type;
        uint16_t len;
        uint16_t id;
        int field;
        size_t src;
        size_t dst;
        int64_t min, max;
    };
    struct Span {
        size_t src;
        size_t dst;
        size_t len;
    };

    // Checks of neighbouring byte members, as one run of limits.
    struct ByteChecks {
        size_t src;
        std::vector<uint8_t> lo, hi;
    };

    void AddByteCheck(const Op& op)
    {
        // Limits outside a byte: a limit that no byte passes stays so.
        uint8_t lo = static_cast<uint8_t>(op.min < 0 ? 0 : op.min > 255 ? 255 : op.min);
        uint8_t hi = static_cast<uint8_t>(op.max < 0 ? 0 : op.max > 255 ? 255 : op.max);
        if (op.min > 255 || op.max < 0 || op.min > op.max) {
            lo = 1;
            hi = 0;
        }
        if (m_byteChecks.empty() || m_byteChecks.back().src + m_byteChecks.back().lo.size() != op.src)
            m_byteChecks.push_back(ByteChecks{op.src, {}, {}});
        m_byteChecks.back().lo.push_back(lo);
        m_byteChecks.back().hi.push_back(hi);
    }

    // ValidateValue's range test for a value of the member's own type.
    static bool Passes(const Op& op, const uint8_t* src)
    {
        int64_t v = ReadPlain(src, op.len);
        return v >= op.min && v <= op.max;
    }

    bool Do(const Op& op, uint8_t* image, uint8_t* data) const
    {
        const uint8_t* src = data + op.src;
        switch (op.kind) {
        case Check:
            if (!Passes(op, src))
                return false;
            std::memcpy(image + op.dst, src, op.len);
            return true;
        case Copy:
            std::memcpy(image + op.dst, src, op.len);
            return true;
        case Text: {
            // The text up to its first NUL, in Windows characters, NUL-padded.
            uint8_t* dst = image + op.dst;
            const void* nul = std::memchr(src, 0, op.len);
            size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - src) : op.len;
            std::memcpy(dst, src, n);
            std::memset(dst + n, 0, op.len - n);
            EcrToPcText(reinterpret_cast<char*>(dst), n);
            return true;
        }
        default: {
            MemberValue v;
            v.type = static_cast<int16_t>(op.type);
            v.length = op.len;
            v.data = data + op.src;
            return m_members.Set(image, op.id, v) == RC_OK;
        }
        }
    }

    const CMemberTable& m_members;
    const int m_nKey;   // the key member's id, -1 without a key
    bool m_bBulk = true;
    std::vector<Op> m_ops;      // every member, in file order
    std::vector<Op> m_checks;   // the range checks of wider members
    std::vector<ByteChecks> m_byteChecks;
    std::vector<Span> m_spans;  // the copies and checked copies, merged
    std::vector<Op> m_rest;     // texts and members set through the table
};

// The header as the loader takes it: read, its descriptions checked, and
// for a table that keeps its record, a record in the file.
ResultCode ReadLoadableHeader(CDataFile& file, bool keepsRecord, uint32_t& recordCount, CFieldDescArray& descs)
{
    uint32_t fileType = 0;
    ResultCode rc = file.ReadHeader(fileType, recordCount, descs);
    if (rc == RC_OK)
        rc = CheckFieldDescs(descs);
    if (rc == RC_OK && keepsRecord && recordCount == 0)
        rc = RC_CANNOT_READ_FILE;
    return rc;
}

} // namespace

ResultCode CEditedTable::LoadFile()
{
    m_leftOut = LoadLeftOut();
    UpdateEditorTitle();
    // A table that keeps its record gives it up only for a file that
    // brings one; the others are emptied before the file is opened.
    const bool keepsRecord = TypeKeepsRecord(GetType());
    if (!keepsRecord)
        RemoveAll(1);

    CDataFile file;
    if (!file.OpenRead(GetPathName()))
        return RC_CANNOT_OPEN_FILE;
    uint32_t recordCount = 0;
    CFieldDescArray descs;
    ResultCode rc = ReadLoadableHeader(file, keepsRecord, recordCount, descs);
    if (rc != RC_OK)
        return rc;
    if (keepsRecord)
        RemoveAll(1);

    CRecordUi& ui = GetRecordUi();
    ui.StatusText(IDS_READING_FILE);
    const int n = descs.GetSize();
    uint64_t recordSize = 0;
    uint16_t longest = 0;
    for (int f = 0; f < n; ++f) {
        uint16_t len = descs.GetAt(f)->GetLength();
        recordSize += len;
        if (len > longest)
            longest = len;
    }

    // Only as many records as the bytes left can hold; the rest is damage.
    uint64_t toRead = recordCount;
    bool truncated = false;
    if (recordSize > 0) {
        uint64_t fit = file.File().Remaining() / recordSize;
        if (toRead > fit) {
            toRead = fit;
            truncated = true;
        }
    } else {
        uint64_t cap = GetMaxRecords() >= 0 ? static_cast<uint64_t>(GetMaxRecords()) : kMaxEmptyRecords;
        if (toRead > cap)
            toRead = cap;
    }

    // A record of reasonable size is read in one piece and its members are
    // handed out from it; each member value still holds exactly its own
    // declared length. Larger records are read member by member.
    const bool whole = recordSize <= kWholeRecordMax;
    std::vector<uint8_t> buffer(whole ? (recordSize ? recordSize : 1) : longest);
    // Offsets within a record read whole (at most kWholeRecordMax bytes).
    std::vector<size_t> offsets(whole ? static_cast<size_t>(n) : 0);
    for (size_t f = 0, at = 0; f < offsets.size(); ++f) {
        offsets[f] = at;
        at += descs.GetAt(static_cast<int>(f))->GetLength();
    }
    // Records of the table's member table are filled through its image.
    const MemberRow* keyRow = GetMemberTable() ? GetMemberTable()->KeyRow() : nullptr;
    const int keyId = keyRow ? keyRow->id : -1;
    std::unique_ptr<CLoadPlan> plan;
    if (whole && GetMemberTable())
        plan = std::make_unique<CLoadPlan>(*GetMemberTable(), keyId, descs, offsets);
    CPercent percent(recordCount);
    ResultCode result = RC_OK;
    // New records are made a batch at a time; those left over are freed.
    std::vector<CRecord*> made;
    size_t nextMade = 0;
    for (uint64_t i = 0; i < toRead; ++i) {
        if (nextMade == made.size()) {
            made.assign(static_cast<size_t>(std::min<uint64_t>(kCreateBatch, toRead - i)), nullptr);
            int got = CreateRecords(static_cast<uint32_t>(made.size()), made.data());
            made.resize(got > 0 ? static_cast<size_t>(got) : 0);
            nextMade = 0;
        }
        CRecord* record = nextMade < made.size() ? made[nextMade++] : nullptr;
        if (!record) {
            result = RC_NO_MEMORY;
            break;
        }
        rc = RC_OK;
        if (whole && recordSize && !file.File().ReadExact(buffer.data(), static_cast<size_t>(recordSize)))
            rc = RC_CANNOT_READ_FILE;
        bool drop = false;
        CMemberRecord* image = plan && rc == RC_OK ? record->AsMemberRecord() : nullptr;
        const bool viaImage = image && &image->Members() == GetMemberTable();
        if (viaImage)
            plan->Apply(*image, buffer.data(), drop);
        for (int f = 0; rc == RC_OK && !viaImage && f < n; ++f) {
            const CFieldDesc* d = descs.GetAt(f);
            uint8_t* data = buffer.data();
            if (whole)
                data += offsets[static_cast<size_t>(f)];
            else if ((rc = file.ReadData(d->GetLength(), data)) != RC_OK)
                break;
            if (!IsMemberKeptInFile(d->GetId()))
                continue;   // as above: never taken from a file
            MemberValue v;
            v.type = static_cast<int16_t>(d->GetType());
            v.length = d->GetLength();
            v.data = data;
            // As the receive road does: a record whose key is refused
            // would stand in for another one.
            if (record->SetMember(d->GetId(), &v) != RC_OK && d->GetId() == keyId)
                drop = true;
        }
        if (rc != RC_OK) {
            DeleteRecord(record);
            result = rc;
            break;
        }
        if (drop) {
            DeleteRecord(record);
            ++m_leftOut.badKey;
        } else {
            // In key order this appends; otherwise the record goes where its
            // key belongs. A key already held is replaced by the later
            // record, whatever the order. A record the table refuses (it is
            // full) is freed.
            int kept = GetRecordCount() == 0 || GetLastKey() < record->GetKey()
                           ? Append(record, 0) : InsertSorted(record, 0);
            if (!kept) {
                DeleteRecord(record);
                ++m_leftOut.overMax;
            }
        }
        percent.Step(i);
    }
    for (; nextMade < made.size(); ++nextMade)
        DeleteRecord(made[nextMade]);
    if (result == RC_OK && truncated)
        result = RC_CANNOT_READ_FILE;
    file.Close();
    // Whatever the file held, such a table is never left without its record.
    if (keepsRecord && GetRecordCount() == 0)
        NewRecord();
    ui.Progress(0);
    if (result != RC_OK)
        return result;
    ui.StatusText(IDS_DONE);
    return RC_OK;
}

ResultCode CEditedTable::SaveFile(int ignored)
{
    UpdateEditorTitle();
    SetOverwritePolicy(OWP_ASK_ONE);
    if (GetEditor())
        GetEditor()->Commit();

    // A protected file or a path too long to save beside is refused here,
    // before anything is written.
    CFileSave save;
    ResultCode begun = save.Begin(GetPathName());
    if (begun != RC_OK)
        return begun;
    CDataFile file;
    file.File().Adopt(save.TakeFile());
    CRecordUi& ui = GetRecordUi();
    ResultCode rc = file.WriteHeader(*this);
    ui.StatusText(IDS_WRITING_FILE);

    // The descriptors once, not per record.
    struct Column {
        uint16_t id;
        uint16_t length;
        bool kept;
    };
    std::vector<Column> columns;
    for (int f = 0; f < GetFieldCount(); ++f) {
        const CFieldDesc* d = GetFieldDesc(f);
        columns.push_back(Column{d->GetId(), d->GetLength(), IsMemberKeptInFile(d->GetId())});
    }
    // Records of the table's member table are written from their images,
    // each into one buffer and out in one piece.
    struct Piece {
        size_t src;      // in the image
        size_t dst;      // in the file record
        size_t len;      // bytes taken from the image; the rest of the column is zeros
        bool text;
        const MemberRow* member;   // GetMember's answer instead of the bytes (a scaled member)
    };
    std::vector<Piece> pieces;
    size_t recordSize = 0;
    bool viaImage = GetMemberTable() != nullptr;
    for (const Column& c : columns) {
        const MemberRow* row = viaImage ? GetMemberTable()->FindAccessible(c.id) : nullptr;
        if (c.kept && !row)
            viaImage = false;   // SetMember's answer decides: the member by member path
        if (c.kept && row) {
            uint16_t len = row->length < c.length ? row->length : c.length;
            const bool text = row->type == MT_TEXT;
            const MemberRow* member = GetsImageBytes(row->rule) ? nullptr : row;
            Piece* last = pieces.empty() ? nullptr : &pieces.back();
            if (!text && !member && last && !last->text && !last->member && last->src + last->len == row->offset &&
                last->dst + last->len == recordSize)
                last->len += len;   // neighbours: one copy
            else
                pieces.push_back(Piece{row->offset, recordSize, len, text, member});
        }
        recordSize += c.length;
    }
    viaImage = viaImage && recordSize <= kWholeRecordMax;
    std::vector<uint8_t> out(viaImage ? recordSize : 0);

    const int count = GetRecordCount();
    CPercent percent(static_cast<uint64_t>(count));
    for (int i = 0; rc == RC_OK && i < count; ++i) {
        CRecord* record = GetAt(i);
        CMemberRecord* image = viaImage ? record->AsMemberRecord() : nullptr;
        if (image && &image->Members() == GetMemberTable()) {
            const uint8_t* from = image->Image();
            std::memset(out.data(), 0, out.size());
            for (const Piece& p : pieces) {
                uint8_t* to = out.data() + p.dst;
                if (p.member) {
                    CMemberValueBuf v;
                    if (image->Members().Get(from, p.member->id, &v) != RC_OK || (v.length && !v.data)) {
                        rc = RC_CANNOT_WRITE_FILE;
                        break;
                    }
                    std::memcpy(to, v.data, std::min<size_t>(p.len, v.length));
                    continue;
                }
                if (!p.text) {
                    std::memcpy(to, from + p.src, p.len);
                    continue;
                }
                // The text up to its first NUL, in register characters.
                const void* nul = std::memchr(from + p.src, 0, p.len);
                size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - (from + p.src)) : p.len;
                std::memcpy(to, from + p.src, n);
                PcToEcrText(reinterpret_cast<char*>(to), p.len);
            }
            if (rc == RC_OK && !out.empty() && !file.File().Write(out.data(), out.size()))
                rc = RC_CANNOT_WRITE_FILE;
            percent.Step(static_cast<uint64_t>(i));
            continue;
        }
        for (const Column& c : columns) {
            if (!c.kept) {
                if (!file.File().WriteZeros(c.length))
                    rc = RC_CANNOT_WRITE_FILE;
            } else {
                CMemberValueBuf v;
                if (record->GetMember(c.id, &v) != RC_OK || (v.length && !v.data)) {
                    rc = RC_CANNOT_WRITE_FILE;
                } else {
                    // Exactly the declared length: a shorter value is padded
                    // with zeros, a longer one cut.
                    uint16_t have = v.length < c.length ? v.length : c.length;
                    if (have && file.WriteData(have, v.data) != RC_OK)
                        rc = RC_CANNOT_WRITE_FILE;
                    else if (have < c.length && !file.File().WriteZeros(c.length - have))
                        rc = RC_CANNOT_WRITE_FILE;
                }
            }
            if (rc != RC_OK)
                break;
        }
        percent.Step(static_cast<uint64_t>(i));
    }
    bool closed = file.Close();
    if (rc == RC_OK && !closed)
        rc = RC_CANNOT_CLOSE_FILE;
    if (rc == RC_OK && !save.Commit())
        rc = RC_CANNOT_WRITE_FILE;
    save.Discard();
    ui.Progress(0);
    if (rc != RC_OK)
        return rc;
    ui.StatusText(IDS_DONE);
    if (GetEditor())
        GetEditor()->FocusEditor();
    return RC_OK;
}

// ---------------------------------------------------------------- file facts

bool IsLogoBitmap(CBinaryFile& file)
{
    if (!file.Rewind())
        return false;
    uint8_t h[54];
    if (!file.ReadExact(h, sizeof h))
        return false;
    auto u16 = [&](int o) { return static_cast<uint32_t>(h[o] | h[o + 1] << 8); };
    auto u32 = [&](int o) { return u16(o) | u16(o + 2) << 16; };
    const int info = 14;
    return h[0] == 0x42 && h[1] == 0x4D && u32(10) == 62 &&
           static_cast<int32_t>(u32(info + 4)) == 360 && static_cast<int32_t>(u32(info + 8)) == 240 &&
           u16(info + 14) == 1 && u32(info + 16) == 0;
}

ResultCode GetFileDataType(const std::string& path, int& type)
{
    CBinaryFile file;
    if (!file.OpenRead(path))
        return RC_CANNOT_OPEN_FILE;
    if (IsLogoBitmap(file)) {
        type = kGraphicLogoType;
        return RC_OK;
    }
    file.Rewind();
    uint8_t b[4];
    if (!file.ReadExact(b, 4))
        return RC_CANNOT_READ_FILE;
    uint32_t magic = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    if (magic != kDataFileMagic)
        return RC_BAD_FILE_ID;
    if (!file.ReadExact(b, 4))
        return RC_CANNOT_READ_FILE;
    type = static_cast<int>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
    return RC_OK;
}

ResultCode CheckFieldDescs(const CFieldDescArray& descs)
{
    for (int f = 0; f < descs.GetSize(); ++f) {
        const CFieldDesc* d = descs.GetAt(f);
        const MemberType type = d->GetType();
        if (type > MT_BARCODE || d->GetLength() == 0)
            return RC_CANNOT_READ_FILE;
        if (type != MT_TEXT && type != MT_RAW && d->GetLength() > NumberTypeWidth(type))
            return RC_CANNOT_READ_FILE;
    }
    return RC_OK;
}

bool TypeKeepsRecord(int type)
{
    return FindTableTypeDesc(type) && type != TT_PROJECT && !IsListTableType(type);
}

ResultCode CheckDataFileHeader(const std::string& path, int type)
{
    CDataFile file;
    if (!file.OpenRead(path))
        return RC_CANNOT_OPEN_FILE;
    if (type == kGraphicLogoType)
        return IsLogoBitmap(file.File()) ? RC_OK : RC_CANNOT_READ_FILE;
    uint32_t recordCount = 0;
    CFieldDescArray descs;
    return ReadLoadableHeader(file, TypeKeepsRecord(type), recordCount, descs);
}

ResultCode GetFileInfo(DataFileInfo& info)
{
    CBinaryFile file;
    if (!file.OpenRead(info.path)) {
        info.validity = 1;
        return RC_CANNOT_OPEN_FILE;
    }
    info.dateTime.clear();
    struct stat st;
    if (stat(info.path.c_str(), &st) == 0) {
        std::time_t t = st.st_mtime;
        if (const std::tm* tm = std::localtime(&t)) {
            char buf[64];
            if (std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M", tm))
                info.dateTime = buf;
        }
    }
    info.type = 0;
    info.validity = 0;
    // The graphical logo is a bitmap without the magic, and it opens.
    if (IsLogoBitmap(file)) {
        info.type = kGraphicLogoType;
        return RC_OK;
    }
    uint8_t b[4];
    if (!file.Rewind() || !file.ReadExact(b, 4))
        return RC_CANNOT_READ_FILE;
    uint32_t magic = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    if (magic != kDataFileMagic) {
        info.validity = 2;
        return RC_BAD_FILE_ID;
    }
    if (!file.ReadExact(b, 4))
        return RC_CANNOT_READ_FILE;
    info.type = static_cast<int>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
    return RC_OK;
}

std::string GetFileNameFromPath(const std::string& path)
{
    size_t bs = path.rfind('\\');
    if (bs == std::string::npos || bs == 0)
        return path;
    return path.substr(bs + 1);
}
