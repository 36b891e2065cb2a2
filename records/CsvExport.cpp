#include "records/CsvExport.h"

#include "records/CsvFile.h"

#include <charconv>

std::vector<CsvColumn> BuildCsvColumns(int descCount, const FieldDescAt& descAt,
                                       const CFieldAttrList* attrs, CsvDirection direction)
{
    std::vector<CsvColumn> columns;
    if (!attrs || !descAt)
        return columns;
    // Each member takes its own attribute entry: a table may have members
    // the register never exchanges, so the two lists need not run in step.
    for (int i = 0; i < descCount; ++i) {
        const CFieldDesc* desc = descAt(i);
        if (!desc || !desc->IsActive())
            continue;
        const CFieldAttrDesc* attr = attrs->FindByMemberId(desc->GetId());
        if (!attr)
            continue;
        const bool on = direction == CsvDirection::Export ? attr->IsExportOn() : attr->IsImportOn();
        if (!on)
            continue;
        CsvColumn c;
        c.index = i;
        c.memberId = desc->GetId();
        c.type = desc->GetType();
        c.length = desc->GetLength();
        c.caption = desc->GetCaption();
        c.importState = attr->GetImport();
        columns.push_back(std::move(c));
    }
    return columns;
}

namespace {

uint64_t ReadUnsigned(const MemberValue& v, size_t n)
{
    n = v.data ? std::min<size_t>(n, v.length) : 0;
    uint64_t r = 0;
    for (size_t i = 0; i < n; ++i)
        r |= static_cast<uint64_t>(v.data[i]) << (8 * i);
    return r;
}

void AppendUnsigned(std::string& out, uint64_t v)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// value / 10^scale written with `decimals` decimals (decimals <= scale),
// rounded half away from zero at the cut; '-' for a negative value.
void AppendFixed(std::string& out, bool negative, uint64_t magnitude, int scale, int decimals)
{
    uint64_t cut = 1;
    for (int i = decimals; i < scale; ++i)
        cut *= 10;
    uint64_t units = magnitude / cut;
    if (magnitude % cut >= (cut + 1) / 2 && cut > 1)
        ++units;
    uint64_t ten = 1;
    for (int i = 0; i < decimals; ++i)
        ten *= 10;
    if (negative)
        out += '-';
    AppendUnsigned(out, units / ten);
    if (decimals > 0) {
        out += '.';
        std::string frac = std::to_string(units % ten);
        out.append(static_cast<size_t>(decimals) - frac.size(), '0');
        out += frac;
    }
}

} // namespace

bool FastNumberText(const MemberValue& value, std::string& out)
{
    out.clear();
    switch (value.type) {
    case MT_BYTE: AppendUnsigned(out, ReadUnsigned(value, 1)); return true;
    case MT_WORD: AppendUnsigned(out, ReadUnsigned(value, 2)); return true;
    case MT_DWORD: AppendUnsigned(out, ReadUnsigned(value, 4)); return true;
    case MT_BARCODE: AppendUnsigned(out, ReadUnsigned(value, 8)); return true;
    case MT_DEC2: AppendFixed(out, false, ReadUnsigned(value, 2), 2, 2); return true;
    case MT_AMOUNT:
    case MT_QUANTITY: {
        // The text form goes through a double ("%.2f" of value / 10000 for
        // an amount, "%.4f" for a quantity). Integer arithmetic gives the
        // same digits while the double holds the value exactly enough and
        // the cut is no tie; anything else is left to the double.
        const int64_t v = static_cast<int64_t>(ReadUnsigned(value, 8));
        const bool negative = v < 0;
        const uint64_t m = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        if (value.type == MT_QUANTITY) {
            if (m >= (uint64_t{1} << 48))
                return false;
            AppendFixed(out, negative, m, 4, 4);
            return true;
        }
        if (m >= (uint64_t{1} << 44) || m % 100 == 50)
            return false;
        AppendFixed(out, negative, m, 4, 2);
        return true;
    }
    default:
        return false;
    }
}

CCsvFile& CCsvFile::WriteMember(const MemberValue* value)
{
    if (!IsWriteMode() || !value) {
        m_status = CSV_WRONG;
        return *this;
    }
    if (value->type == MT_TEXT && m_quote) {
        std::string text(1, m_quote);
        text += ValueToText(*value, true);
        text += m_quote;
        return WriteText(text);
    }
    std::string text;
    if (!FastNumberText(*value, text))
        text = ValueToText(*value, value->type == MT_TEXT);
    return WriteText(text);
}

bool WriteCsvRecordLine(CCsvFile& csv, const std::vector<CsvColumn>& columns,
                        const MemberGetter& getMember)
{
    bool any = false;
    for (const CsvColumn& c : columns) {
        if (any)
            csv.WriteCtl(CSV_SEPARATOR);
        any = true;
        CMemberValueBuf value;
        if (getMember && getMember(c.memberId, &value) == RC_OK)
            csv.WriteMember(&value);
    }
    csv.WriteCtl(CSV_END_LINE_IF_TEXT).WriteCtl(CSV_FLUSH);
    return any;
}
