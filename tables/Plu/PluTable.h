// The PLU table: the register's articles (number, barcode, name, two
// prices, stock, the flags the register sells them with, and the sale
// counters it reports). Type TT_PLU and its read-only sale-report twin
// TT_PLU_REPORT share the record and its member table.
//
// This module is the pattern of the table modules: one member table, a
// named record over it, a table on CListedTable with the few operations the
// type changes, the register's attribute rows and one registration call.
#pragma once

#include <cstdint>
#include <string>

#include "records/ListedTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

// The members (the member id is also the register's field id, except the
// two sale counters, which the register sends as its fields 29 and 30).
enum PluMember : uint16_t {
    PLU_ID = 0,
    PLU_BARCODE = 1,
    PLU_TEXT = 2,
    PLU_PRICE1 = 3,
    PLU_PRICE2 = 4,
    PLU_STOCK = 5,
    PLU_PROMOTION = 6,
    PLU_DPT = 7,
    PLU_VAT = 8,
    PLU_SALE_UNIT = 9,
    PLU_SALE_TYPE = 10,           // 0 forbidden, 1 preset, 2 open, 3 preset and open
    PLU_REGISTRATION = 11,        // 0 positive sale, 1 negative (refund)
    PLU_RETURNABLE = 12,
    PLU_HALO = 13,
    PLU_PRINT_STOCK = 14,
    PLU_FRACTIONAL = 15,
    PLU_NEGATIVE_STOCK = 16,
    PLU_SCALES = 17,
    PLU_ASK_MESSAGE = 18,
    PLU_EXT_PRINTER = 19,
    PLU_HAPPY_HOUR1 = 20,         // 20..23: happy hours 1 to 4
    PLU_FORBID_SUR_DISC = 24,
    PLU_CHECK_LINK_PLU = 25,
    PLU_CHECK_LINK_TEXT = 26,
    PLU_SOLD_QTY = 27,
    PLU_SOLD_VALUE = 28,
};

constexpr uint16_t kPluTextLen = 20;
constexpr uint16_t kPluImageSize = 93;
constexpr uint16_t kPluMemberCount = 29;
constexpr uint16_t kPluEcrRowCount = 31;
// The register model whose HALO goes up to 9 (the others: 8).
constexpr uint32_t kPluHalo9Model = 102;

extern const MemberRow kPluRows[kPluMemberCount];
extern const CMemberTable kPluMembers;
extern const EcrAttrRow kPluEcrRows[kPluEcrRowCount];

// The greatest HALO the current register device takes.
int PluHaloMax();

class CPluRecord : public CImageRecord<kPluImageSize> {
public:
    explicit CPluRecord(CRecordTable* owner) : CImageRecord(owner, kPluMembers) {}

    uint32_t GetId() const { return static_cast<uint32_t>(Number(PLU_ID)); }
    uint64_t GetBarcode() const { return static_cast<uint64_t>(Number(PLU_BARCODE)); }
    void SetBarcode(uint64_t v) { SetNumber(PLU_BARCODE, static_cast<int64_t>(v)); }
    std::string GetText() const { return Text(PLU_TEXT); }
    // Keeps at most the first 20 characters.
    void SetText(const std::string& t) { CImageRecord::SetText(PLU_TEXT, t); }
    int64_t GetPrice1() const { return Number(PLU_PRICE1); }
    void SetPrice1(int64_t v) { SetNumber(PLU_PRICE1, v); }
    int64_t GetPrice2() const { return Number(PLU_PRICE2); }
    void SetPrice2(int64_t v) { SetNumber(PLU_PRICE2, v); }
    int64_t GetStock() const { return Number(PLU_STOCK); }
    void SetStock(int64_t v) { SetNumber(PLU_STOCK, v); }
    // The byte members (PLU_PROMOTION .. PLU_CHECK_LINK_TEXT).
    uint8_t GetByte(PluMember id) const { return static_cast<uint8_t>(Number(id)); }
    void SetByte(PluMember id, uint8_t v) { SetNumber(id, v); }
    int64_t GetSoldQuantity() const { return Number(PLU_SOLD_QTY); }
    int64_t GetSoldValue() const { return Number(PLU_SOLD_VALUE); }
};

class CPluTable : public CListedTable {
public:
    CPluTable(int type, bool isReport);

    int CreateRecords(uint32_t n, CRecord** out) override;
    // The name "PLU" and the key.
    ResultCode InitNewRecord(CRecord* record) override;
    // Price 1 and Price 2 by the rate; nothing else.
    void ConvertRecord(uint64_t rate, CRecord* record) override;
    // 0 done (or, probing, offered); 2 the rate was not given; 10020 rate 0.
    ResultCode ConvertCurrency(bool probe) override;
};

CEditedTable* CreatePluTable(int type, const TableTypeInfo& info);

// Registers TT_PLU and TT_PLU_REPORT with the editor of TT_PLU (null: none,
// as in the portable tests). The program calls the Windows part's
// RegisterPluModule (tables/Plu/win/PluDlg.h), which passes the dialog.
bool RegisterPluTables(EcrEditorFactory editor);
