/*
 * Builds the functional texts' member table from a list of lengths and supplies the words a new
 * set starts with. The offsets are summed from the lengths at start-up, and the finished rows go
 * into the member table. When defaults are wanted, the table's hook asks for the set of the
 * current language and writes all 53 members. The parameter spans tie the same members to the
 * register's numbers, and the registration hands everything over in one call.
 */
#include "params/FuncText/FuncTextSet.h"

#include <array>

#include "records/Language.h"

// The lengths add up to 1027, which must stay equal to kFuncTextImageBytes. Changing one moves
// every later member in the image. The dialog takes its edit limits from here too.
const uint16_t kFuncTextLengths[kFuncTextCount] = {
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20,   // 0-9
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20,   // 10-19
    20, 20, 7,  24, 24, 24, 24, 11, 16, 20,   // 20-29
    20, 16, 16, 16, 16, 20, 16, 24, 24, 15,   // 30-39
    14, 20, 20, 20, 20, 20, 20, 20, 20, 20,   // 40-49
    20, 20, 20,                               // 50-52
};

namespace {

// A text row per member, each right after the one before.
std::array<MemberRow, kFuncTextCount> MakeRows()
{
    std::array<MemberRow, kFuncTextCount> rows{};
    // Running offset of the next text. Members 0 to 21 take 20 bytes each, so member 22 starts at
    // 440; it has 7 bytes, so member 23 starts at 447.
    uint16_t at = 0;
    for (uint16_t id = 0; id < kFuncTextCount; ++id) {
        rows[id] = ParamText(id, at, kFuncTextLengths[id]);
        // The sum is an int in C++, hence the cast back. After member 52 it stands at 1027, the
        // image size.
        at = static_cast<uint16_t>(at + kFuncTextLengths[id]);
    }
    return rows;
}

// Must stay above kFuncTextMembers: objects in one file are built from top to bottom, and that
// table is given a pointer to these rows.
const std::array<MemberRow, kFuncTextCount> kRows = MakeRows();

// The three default sets. The Romanian one keeps the English words for
// members 1-12 and 33; the Czech one has no demands (47-52).
const char* const kEnglish[kFuncTextCount] = {
    nullptr,   // 0
    "CASH",   // 1
    "CHECK",   // 2
    "CREDIT CARD",   // 3
    "CHANGE",   // 4
    "PAY AWAY",   // 5
    "DUE",   // 6
    "TOTAL",   // 7
    "SUBTOTAL",   // 8
    "SUBTOTAL VOID",   // 9
    "RECEIPT VOIDANCE",   // 10
    "VOID",   // 11
    "REFUND",   // 12
    "RA",   // 13
    "PO",   // 14
    "CORRECTION MODE",   // 15
    "SOLD RETURNABLE PACK",   // 16
    "BUY OUT RETURN. PACK",   // 17
    "INVOICE",   // 18
    "DUPLICATE RECEIPT",   // 19
    "VIP.DISCOUNT",   // 20
    "CUSTOMER CREDIT",   // 21
    "RtnPack",   // 22
    "INVALID RECEIPT",   // 23
    "PRINTING INTERRUPTED",   // 24
    "SALE INTERRUPTED",   // 25
    "REPORT INTERRUPTED",   // 26
    "Bill",   // 27
    "New bill",   // 28
    "Enter bill number",   // 29
    "Suspended bills",   // 30
    "Put off bill",   // 31
    "Cancel bill",   // 32
    "Give over bill",   // 33
    "Document number",   // 34
    "Enter document num.",   // 35
    "Doc.Number",   // 36
    "New subtotal",   // 37
    "Old subtotal",   // 38
    "Table number",   // 39
    "Tables",   // 40
    "Name",   // 41
    nullptr,   // 42
    "Vat number",   // 43
    "Address",   // 44
    nullptr,   // 45
    nullptr,   // 46
    "Enter name",   // 47
    "Enter name-line2 ",   // 48
    "Enter VAT number",   // 49
    "Enter address",   // 50
    "Enter address-line2",   // 51
    "Enter address-line3",   // 52
};
// Letters outside ASCII are written as hex escapes. An escape takes in every hex digit that
// follows, so the literal is split where the next letter is one of A to F: \x8A followed directly
// by E would be read as a single longer number. Before a letter such as T no split is needed.
const char* const kCzech[kFuncTextCount] = {
    nullptr,   // 0
    "HOTOVOST",   // 1
    "\x8A" "EK",   // 2
    "KREDIT",   // 3
    "VYDAT",   // 4
    "VYDAN\xC9",   // 5
    "DOPLATIT",   // 6
    "CELKOM",   // 7
    "MEDZIS\xDA\xC8" "ET",   // 8
    "STORNO MEDZIS\xDA\xC8TU",   // 9
    "STORNO \xDA\xC8TENKY",   // 10
    "STORNO",   // 11
    "REFUND",   // 12
    "VKLAD",   // 13
    "V\xDD" "B\xCCR",   // 14
    "OPRAVN\xDD M\xD3" "D",   // 15
    "PRODAN\xC9 OBALY",   // 16
    "VYKOUPEN\xC9 OBALY",   // 17
    "FAKT\xDARA",   // 18
    "DUPLIK\xC1TN\xCD \xDA\xC8TENKA",   // 19
    "VIP SLEVA",   // 20
    "Z\xC1KAZN\xCD" "CKY KREDIT",   // 21
    "VR.OBAL",   // 22
    "NEPLATN\xDD DOKLAD",   // 23
    "P\xD8" "ERU\x8A" "EN\xDD TISK",   // 24
    "P\xD8" "ERU\x8A" "EN PRODEJ",   // 25
    "P\xD8" "ERU\x8A" "EN\xC1 UZ\xC1V\xCCRKA",   // 26
    "\xDA\xE8" "et",   // 27
    "nov\xFD \xFA\xE8" "et",   // 28
    "\xC8\xEDslo \xFA\xE8tu",   // 29
    "Odlo\x9E" "en\xE9 \xFA\xE8ty",   // 30
    "Odlo\x9E" "enie \xFA\xE8tu",   // 31
    "Zru\x9A" "en\xED \xFA\xE8tu",   // 32
    "Odevzdat \xFA\xE8" "et",   // 33
    "\xC8\xEDslo dokumentu",   // 34
    "Zadej \xE8. dokumentu",   // 35
    "\xC8\xEDslo dok.",   // 36
    "Nov\xFD medzisou\xE8" "et",   // 37
    "Star\xFD medzisou\xE8" "et",   // 38
    "\xC8\xEDslo stola",   // 39
    "Stoly",   // 40
    "Jmeno",   // 41
    nullptr,   // 42
    "Platitel dane-I\xC8O",   // 43
    "Adresa",   // 44
    nullptr,   // 45
    nullptr,   // 46
    nullptr,   // 47
    nullptr,   // 48
    nullptr,   // 49
    nullptr,   // 50
    nullptr,   // 51
    nullptr,   // 52
};
// The Romanian words; the members marked English take the English ones.
const char* const kRomanianOwn[kFuncTextCount] = {
    nullptr,   // 0
    nullptr,   // 1 (English)
    nullptr,   // 2 (English)
    nullptr,   // 3 (English)
    nullptr,   // 4 (English)
    nullptr,   // 5 (English)
    nullptr,   // 6 (English)
    nullptr,   // 7 (English)
    nullptr,   // 8 (English)
    nullptr,   // 9 (English)
    nullptr,   // 10 (English)
    nullptr,   // 11 (English)
    nullptr,   // 12 (English)
    "INTRARE SUME",   // 13
    "IESIRE NUMERAR",   // 14
    "MOD CORECTIE",   // 15
    "RUTUR AMBALAJ VANDUT",   // 16
    "CUMPARARE AMBALAJ",   // 17
    "FACTURA",   // 18
    "COPIE BON",   // 19
    "DISCOUNT_VIP",   // 20
    "CREDIT CLIENT",   // 21
    "Ret_Amb",   // 22
    "BON NEFISCAL",   // 23
    "* INTRERUPERE IMPRIMARE*",   // 24
    "* INTRERUPERE VANZARE *",   // 25
    "* INTRERUPERE RAPORT *",   // 26
    "Bon Fiscal ",   // 27
    "Bon Nou",   // 28
    "Int. Numar bon",   // 29
    "Bon suspendat",   // 30
    "Inchide bon",   // 31
    "Anuleaza bon",   // 32
    nullptr,   // 33 (English)
    "Numar Document",   // 34
    "Int. Nr. Documant",   // 35
    "Nr. Doc.",   // 36
    "Subtotal nou",   // 37
    "Subtotal vechi",   // 38
    "Numar MASA",   // 39
    "MASA",   // 40
    "Nume",   // 41
    nullptr,   // 42
    "Numar TVA",   // 43
    "Adresa",   // 44
    nullptr,   // 45
    nullptr,   // 46
    "Int. Nume",   // 47
    "Int. Nume Linia 2",   // 48
    "Int. Numar TVA",   // 49
    "Int. Adresa Linia 1",   // 50
    "Int. Adresa Linia 2",   // 51
    "Int. Adresa Linia 3",   // 52
};

// Merges the two sources into a full set, so that the lookup can return a plain array for Romanian
// as for the other languages.
std::array<const char*, kFuncTextCount> MakeRomanian()
{
    std::array<const char*, kFuncTextCount> texts{};
    // Members 1 to 12 and 33 point at the English words, the rest at the Romanian ones: 12 gives
    // REFUND, 13 gives INTRARE SUME. A null in the Romanian list outside those members stays null
    // and means an empty text.
    for (uint16_t id = 0; id < kFuncTextCount; ++id)
        texts[id] = (id >= FTX_CASH && id <= FTX_REFUND) || id == FTX_GIVE_OVER_BILL ? kEnglish[id] : kRomanianOwn[id];
    return texts;
}

// Holds pointers to string literals, which live as long as the program, so nothing here has to be
// freed.
const std::array<const char*, kFuncTextCount> kRomanian = MakeRomanian();

// Every member from the language's set; a member the set leaves empty is emptied.
void FillDefaultTexts(uint8_t* image)
{
    // The language is read at the moment of filling. Changing it later does not touch texts
    // already in a record.
    const char* const* texts = FuncTextDefaults(g_nLanguage);
    for (uint16_t id = 0; id < kFuncTextCount; ++id)
        kFuncTextMembers.SetText(image, id, texts[id] ? texts[id] : "");
}

} // namespace

// The first hook is what gives a set its default words; the second is not used. The set has a
// single record and hence no key member.
const CMemberTable kFuncTextMembers(kRows.data(), kFuncTextCount, kNoKeyMember, kFuncTextImageBytes,
                                    MemberTableHooks{&FillDefaultTexts, nullptr});

// 1662 and 1663 lie between members 38 and 39 but belong to the program
// mode parameters (the promotional texts).
const ParamSpan kFuncTextSpans[5] = {
    {301, FTX_CASHIER_NAME, 1, kParamOff},   // read, never sent
    {302, FTX_CASH, 26},
    {1650, FTX_BILL, 12},
    {1664, FTX_TABLE_NUMBER, 2},
    {1700, FTX_NAME_1, 12},
};

// The result has kFuncTextCount entries and belongs to this file; callers must check an entry for
// null before using it as a string. Any number other than 2 and 4 gets English, so there is no
// failure case.
const char* const* FuncTextDefaults(int language)
{
    switch (language) {
    case 2:
        return kCzech;
    case 4:
        return kRomanian.data();
    default:
        return kEnglish;
    }
}

bool RegisterFuncTextSet(EcrEditorFactory editor)
{
    // The 5 is the number of spans and must follow the array. Together they cover members 0, 1-26,
    // 27-38, 39-40 and 41-52 with no gap or overlap. Within a span, number and member rise
    // together: parameter 1655 is member 27 + 5 = 32.
    return RegisterParamSet(
        {TT_FUNC_TEXT, &CreateParamSetTable<CFuncTextTable>, &kFuncTextMembers, kFuncTextSpans, 5}, editor);
}
