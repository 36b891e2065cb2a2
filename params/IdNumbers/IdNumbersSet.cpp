/*
 * Describes two record layouts with their register parameters and registers both sets. The member
 * tables tie each member id to its bytes in the image, the spans tie runs of register parameters
 * to runs of member ids, and the registration call hands both over together with the editor
 * factories.
 */
#include "params/IdNumbers/IdNumbersSet.h"

#include "records/Language.h"

namespace {

// Byte offsets in the image: nine texts of 33 bytes, then nine position bytes. TextAt(2) is 66,
// PositionAt(0) is 297, and PositionAt(8), 305, is the last byte of the 306.
constexpr uint16_t TextAt(int k) { return static_cast<uint16_t>(k * kIdNumberLen); }
constexpr uint16_t PositionAt(int k) { return static_cast<uint16_t>(kIdNumbers * kIdNumberLen + k); }

// The texts, then the print positions: numbers 1 to 3 print at the top.
const MemberRow kNumberRows[] = {
    ParamText(0, TextAt(0), kIdNumberLen), ParamText(1, TextAt(1), kIdNumberLen),
    ParamText(2, TextAt(2), kIdNumberLen), ParamText(3, TextAt(3), kIdNumberLen),
    ParamText(4, TextAt(4), kIdNumberLen), ParamText(5, TextAt(5), kIdNumberLen),
    ParamText(6, TextAt(6), kIdNumberLen), ParamText(7, TextAt(7), kIdNumberLen),
    ParamText(8, TextAt(8), kIdNumberLen),
    ParamByte(9, PositionAt(0), 1), ParamByte(10, PositionAt(1), 1), ParamByte(11, PositionAt(2), 1),
    ParamByte(12, PositionAt(3)), ParamByte(13, PositionAt(4)), ParamByte(14, PositionAt(5)),
    ParamByte(15, PositionAt(6)), ParamByte(16, PositionAt(7)), ParamByte(17, PositionAt(8)),
};

// "DI\xC8" is the Czech tax number's name (Windows-1250), in every language
// for the registration number.
constexpr const char* kTaxNumberName = "DI\xC8";

// Names the first three texts: language 2 gets the Czech names, other languages the English ones
// with the third text empty. The remaining texts and the positions are not touched here.
void IdNumbersDefaults(uint8_t* image)
{
    const bool czech = g_nLanguage == 2;
    kIdNumbersMembers.SetText(image, 0, czech ? "DKP" : "Unique number");
    kIdNumbersMembers.SetText(image, 1, czech ? kTaxNumberName : "TAX Payer number");
    kIdNumbersMembers.SetText(image, 2, czech ? "S\xC8" : "");
}

// The password takes bytes 33 to 65, between number 2 and the print side at 66.
constexpr MemberRow PasswordRow()
{
    MemberRow r = ParamText(DIC_PASSWORD, kIdNumberLen, kIdNumberLen);
    r.flags = MF_NOT_IN_FILE;
    return r;
}

// The bytes: number 2, the password, the print side; the ids in file order.
const MemberRow kReregisterRows[] = {
    PasswordRow(),
    ParamByte(DIC_PRINT_SIDE, 2 * kIdNumberLen, 0),
    ParamText(DIC_NUMBER_2, 0, kIdNumberLen, kTaxNumberName),
};

} // namespace

const CMemberTable kIdNumbersMembers(kNumberRows, kNoKeyMember, MemberTableHooks{&IdNumbersDefaults, nullptr});

// Parameters 201 and 202 map to members 0 and 1; 203 to 218 map to members 2 to 17, seven texts
// and nine positions.
const ParamSpan kIdNumbersSpans[2] = {
    {201, IDN_TEXT_1, 2, kParamOff},   // numbers 1 and 2 are only read
    {203, IDN_TEXT_1 + 2, 16},
};

const CMemberTable kIdReregisterMembers(kReregisterRows, kNoKeyMember);

const ParamSpan kIdReregisterSpans[1] = {{202, DIC_NUMBER_2, 1}};

// Function 42: the password, the print side, number 2.
const ParamSpan kIdReregisterArguments[1] = {{0, DIC_PASSWORD, 3}};

bool RegisterIdNumbersSets(EcrEditorFactory numbersEditor, EcrEditorFactory reregisterEditor)
{
    static const EcrAttrRow kResults[] = {kFunctionStatusRow};
    // If the first registration fails, the second is not tried and the result is false.
    return RegisterParamSet({TT_ID_NUMBERS, &CreateParamSetTable<CIdNumbersTable>, &kIdNumbersMembers,
                             kIdNumbersSpans, 2},
                            numbersEditor) &&
           RegisterParamSet({TT_ID_REREGISTER, &CreateParamSetTable<CIdReregisterTable>, &kIdReregisterMembers,
                             kIdReregisterSpans, 1, kIdReregisterArguments, 1, kResults, 1},
                            reregisterEditor);
}
