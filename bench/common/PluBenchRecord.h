// The PLU table's record as the benchmarks use it: 29 members, 93 bytes per
// record in a data file.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "records/MemberValue.h"
#include "records/RecordTable.h"

namespace benchplu {

// Lengths are those of the stored values: 56 bytes for members 0 to 5, 21 for the one-byte members
// 6 to 26 and 16 for the last two make 93. Each row's id equals its index.
struct MemberRow { uint16_t id, type, length; };
inline const MemberRow kMembers[] = {
    {0, MT_DWORD, 4}, {1, MT_BARCODE, 8}, {2, MT_TEXT, 20}, {3, MT_AMOUNT, 8}, {4, MT_AMOUNT, 8},
    {5, MT_QUANTITY, 8}, {6, MT_BYTE, 1}, {7, MT_BYTE, 1}, {8, MT_BYTE, 1}, {9, MT_BYTE, 1},
    {10, MT_BYTE, 1}, {11, MT_BYTE, 1}, {12, MT_BYTE, 1}, {13, MT_BYTE, 1}, {14, MT_BYTE, 1},
    {15, MT_BYTE, 1}, {16, MT_BYTE, 1}, {17, MT_BYTE, 1}, {18, MT_BYTE, 1}, {19, MT_BYTE, 1},
    {20, MT_BYTE, 1}, {21, MT_BYTE, 1}, {22, MT_BYTE, 1}, {23, MT_BYTE, 1}, {24, MT_BYTE, 1},
    {25, MT_BYTE, 1}, {26, MT_BYTE, 1}, {27, MT_QUANTITY, 8}, {28, MT_AMOUNT, 8},
};
constexpr int kMemberCount = sizeof kMembers / sizeof kMembers[0];

#pragma pack(push, 1)
// Packed to 94 bytes without padding: one more than the member lengths add up to, because name
// keeps a terminating zero after its 20 characters.
struct PluData {
    uint32_t key;
    uint64_t barcode;
    char name[21];
    int64_t price1, price2, stock;
    uint8_t flags[21];
    int64_t soldQty, soldValue;
};
#pragma pack(pop)

class CPluRecord : public CRecord {
public:
    // Starts at key 1, the lowest that SetMember accepts; all else is zero.
    explicit CPluRecord(CRecordTable* owner) : CRecord(owner) { std::memset(&d, 0, sizeof d); d.key = 1; }

    // Copies one member into out. An unknown id returns before out is touched; a fill or
    // allocation that fails comes back as RC_NO_MEMORY.
    ResultCode GetMember(uint16_t id, MemberValue* out) override
    {
        bool ok;
        switch (id) {
        case 0: ok = FillMemberValue(*out, MT_DWORD, 4, &d.key, 4); break;
        case 1: ok = FillMemberValue(*out, MT_BARCODE, 8, &d.barcode, 8); break;
        case 2:
            // Text is converted, not copied as raw bytes, so the 20-byte buffer must exist before
            // TextToValue writes to it.
            ok = AllocMemberValue(*out, MT_TEXT, 20);
            if (ok)
                TextToValue(d.name, *out);
            break;
        case 3: ok = FillMemberValue(*out, MT_AMOUNT, 8, &d.price1, 8); break;
        case 4: ok = FillMemberValue(*out, MT_AMOUNT, 8, &d.price2, 8); break;
        case 5: ok = FillMemberValue(*out, MT_QUANTITY, 8, &d.stock, 8); break;
        case 27: ok = FillMemberValue(*out, MT_QUANTITY, 8, &d.soldQty, 8); break;
        case 28: ok = FillMemberValue(*out, MT_AMOUNT, 8, &d.soldValue, 8); break;
        default:
            // Members 6 to 26 share the flags array: id 6 is flags[0] and id 26 is flags[20]. Ids
            // above 28 also end here and are refused.
            if (id < 6 || id > 26)
                return RC_NO_ATTRIBUTE;
            ok = FillMemberValue(*out, MT_BYTE, 1, &d.flags[id - 6], 1);
        }
        return ok ? RC_OK : RC_NO_MEMORY;
    }

    ResultCode SetMember(uint16_t id, MemberValue* v) override
    {
        switch (id) {
        case 0: {
            // Checked before the assignment, so a refused key leaves the record as it was. The
            // other members are converted without a range check here.
            ResultCode rc = ValidateValue(MT_DWORD, *v, 1, 999999);
            if (rc != RC_OK)
                return rc;
            d.key = ValueToInt32(*v);
            break;
        }
        case 1: d.barcode = static_cast<uint64_t>(ValueToInt64Plain(*v)); break;
        case 2: {
            std::string t = ValueToText(*v, true);
            // Clearing all 21 bytes first removes the tail of a longer old name. Copying at most
            // 20 keeps the last byte zero, so a 25-character text is cut to 20 and still
            // terminated.
            std::memset(d.name, 0, sizeof d.name);
            std::memcpy(d.name, t.data(), std::min<size_t>(t.size(), 20));
            break;
        }
        case 3: d.price1 = static_cast<int64_t>(ValueToUInt64(*v)); break;
        case 4: d.price2 = static_cast<int64_t>(ValueToUInt64(*v)); break;
        case 5: d.stock = ValueToInt64(*v); break;
        case 27: d.soldQty = ValueToInt64(*v); break;
        case 28: d.soldValue = static_cast<int64_t>(ValueToUInt64(*v)); break;
        default:
            if (id < 6 || id > 26)
                return RC_NO_ATTRIBUTE;
            d.flags[id - 6] = ValueToByte(*v);
        }
        return RC_OK;
    }

    uint32_t GetKey() const override { return d.key; }
    // Stores the key as given; the range 1 to 999999 applies to keys set through member 0.
    ResultCode SetKey(uint32_t key) override { d.key = key; return RC_OK; }

    PluData d;
};

} // namespace benchplu
