/*
 * Turns the current CSV line into member values and logs what was refused. ReadCsvRecordLine keeps
 * a copy of the line, cuts one field per column and passes it to setMember as text; a missing or
 * refused optional member is logged by RecordError as heading and MemberError as detail. The
 * caller must have read a line into csv beforehand. The record text ties these calls together: it
 * comes from the column with index 0 and is emptied once a heading is logged.
 */
#include "records/CsvImport.h"

#include "records/CharTable.h"
#include "records/CsvFile.h"
#include "records/MemberValue.h"

namespace {

std::string Load(const StringLoader& load, uint32_t id)
{
    return load ? load(id) : std::string();
}

} // namespace

bool CsvImportLog::RecordError(uint32_t id, std::string& recordText, bool force)
{
    if (!force && recordText.empty())
        return false;
    log.WriteText(Load(load, id));
    log.WriteCtl(CSV_PLACEHOLDER).WriteChar('R').WriteText(recordText);
    log.WriteCtl(CSV_PLACEHOLDER).WriteChar('L').WriteInt(csv.GetLineNumber());
    log.WriteCtl(CSV_END_LINE).WriteCtl(CSV_FLUSH);
    // Emptying the text holds back further headings: when optional members 3 and 5 are refused,
    // the second unforced call stops at the check above, and both details stand under one heading.
    recordText.clear();
    return log.GetStatus() == CSV_OK;
}

bool CsvImportLog::MemberError(uint32_t id, const std::string& value, const std::string& caption,
                               int memberNumber)
{
    log.WriteText(Load(load, id));
    log.WriteCtl(CSV_PLACEHOLDER).WriteChar('v').WriteText(value);
    log.WriteCtl(CSV_PLACEHOLDER).WriteChar('a').WriteText(caption);
    log.WriteCtl(CSV_PLACEHOLDER).WriteChar('n').WriteInt(memberNumber);
    log.WriteCtl(CSV_END_LINE).WriteCtl(CSV_FLUSH);
    return log.GetStatus() == CSV_OK;
}

bool CsvImportLog::LineData()
{
    std::string line;
    // Restoring the saved line undoes the field cuts, so no further column can be read after this;
    // ReadCsvRecordLine returns right after each call.
    csv.ReadCtl(CSV_RESTORE_LINE).ReadCtl(CSV_READ_REST).ReadField(line);
    log.WriteText(Load(load, IDS_IMPORT_LINE_DATA));
    log.WriteCtl(CSV_PLACEHOLDER).WriteChar('L').WriteInt(csv.GetLineNumber());
    log.WriteCtl(CSV_PLACEHOLDER).WriteChar('D').WriteText(line);
    log.WriteCtl(CSV_END_LINE_IF_TEXT).WriteCtl(CSV_FLUSH);
    return log.GetStatus() == CSV_OK;
}

bool ReadCsvRecordLine(CsvImportLog& io, const std::vector<CsvColumn>& columns,
                       const MemberSetter& setMember)
{
    CCsvFile& csv = io.csv;
    csv.ReadCtl(CSV_SAVE_LINE);
    if (csv.IsBufferEmpty())
        return false;

    std::string recordText;
    int memberNumber = 0;
    for (const CsvColumn& c : columns) {
        ++memberNumber;
        std::string field;
        csv.ReadCtl(CSV_READ_FIELD).ReadField(field);
        const int status = csv.GetStatus();
        if (status != CSV_OK) {
            // No field left for this member (or a read failure): the record
            // keeps the members read so far.
            io.RecordError(IDS_IMPORT_LINE_ERROR, recordText, false);
            // With five columns and three fields, the fourth is logged as not found with number 4,
            // and the fifth is neither tried nor logged.
            io.MemberError(status == CSV_NOTHING ? IDS_IMPORT_NOT_FOUND : IDS_IMPORT_READ_ERROR,
                           field, c.caption, memberNumber);
            io.LineData();
            return true;
        }
        if (c.index == 0)
            recordText = field;

        ResultCode rc;
        if (c.type == MT_TEXT) {
            // A text longer than its member is cut at the member's length.
            std::string text = field.substr(0, c.length);
            // The conversion works on the copy, so field keeps the CSV's own characters for the
            // log.
            if (!text.empty())
                PcToEcrText(&text[0], text.size());
            MemberValue value;
            value.type = MT_TEXT;
            value.length = static_cast<uint16_t>(text.size());
            value.data = reinterpret_cast<uint8_t*>(text.empty() ? nullptr : &text[0]);
            rc = setMember ? setMember(c.memberId, &value) : RC_NOT_SUPPORTED;
        } else if (field.size() > kMaxNumberField) {
            // Refused before the length is narrowed to 16 bits, where 65537 characters would
            // become a length of 1.
            rc = RC_BAD_VALUE;
        } else {
            MemberValue value;
            value.type = MT_TEXT;
            value.length = static_cast<uint16_t>(field.size());
            value.data = reinterpret_cast<uint8_t*>(field.empty() ? nullptr : &field[0]);
            // A number field must hold one number of the member's form,
            // whatever else the member checks: a text that is none (a second
            // separator, a stray character) would be read as another number.
            int64_t number = 0;
            // The parsed number is only a test and is dropped: setMember still gets the text.
            // MT_RAW members skip the test.
            if (c.type != MT_RAW && ValueToCheckedNumber(static_cast<MemberType>(c.type), value, number) != RC_OK)
                rc = RC_BAD_VALUE;
            else
                rc = setMember ? setMember(c.memberId, &value) : RC_NOT_SUPPORTED;
        }

        if (rc != RC_OK) {
            // Earlier members have already gone to setMember, so after false the caller must not
            // keep the record. The message is forced because recordText may be empty by now.
            if (c.importState == ATTR_LOCKED_ON) {
                const uint32_t id = (rc == RC_OUT_OF_RANGE && !recordText.empty())
                                        ? IDS_IMPORT_RECORD_RANGE : IDS_IMPORT_WRONG_RECORD;
                io.RecordError(id, recordText, true);
                io.LineData();
                return false;
            }
            io.RecordError(IDS_IMPORT_LINE_ERROR, recordText, false);
            io.MemberError(rc == RC_OUT_OF_RANGE ? IDS_IMPORT_VALUE_RANGE : IDS_IMPORT_BAD_VALUE,
                           field, c.caption, memberNumber);
        }
    }
    return true;
}
