#include "records/CsvExport.h"

#include "records/CsvFile.h"

std::vector<CsvColumn> BuildCsvColumns(int descCount, const FieldDescAt& descAt,
                                       const CFieldAttrList* attrs, CsvDirection direction)
{
    std::vector<CsvColumn> columns;
    if (!attrs || !descAt)
        return columns;
    const int count = std::min<int>(descCount, attrs->GetCount());
    for (int i = 0; i < count; ++i) {
        const CFieldDesc* desc = descAt(i);
        const CFieldAttrDesc* attr = attrs->GetAt(i);
        if (!desc || !attr || !desc->IsActive())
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

CCsvFile& CCsvFile::WriteMember(const MemberValue* value)
{
    if (!IsWriting() || !value) {
        m_status = CSV_WRONG;
        return *this;
    }
    if (value->type == MT_TEXT && m_quote) {
        std::string text(1, m_quote);
        text += ValueToText(*value, true);
        text += m_quote;
        return WriteText(text);
    }
    return WriteText(ValueToText(*value, value->type == MT_TEXT));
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
