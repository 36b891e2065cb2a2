/*
 * Lays out the text logo's record as two equal halves, top and bottom, each with its lines, a
 * count byte and a journal byte. The member table, the parameter span and the registration all
 * rest on this layout.
 */
#include "params/TextLogo/TextLogoSet.h"

namespace {

constexpr uint16_t L = kTextLogoLineChars;
// The top logo's lines, count and journal flag, then the bottom logo's.
constexpr uint16_t kTop = 0;
// The image has 2 * (6 * 33 + 2) = 400 bytes, so the bottom half starts at 200. Counts sit at 198
// and 398, journal flags at 199 and 399.
constexpr uint16_t kBottom = kTextLogoImageBytes / 2;

const MemberRow kRows[] = {
    ParamText(0, kTop + 0 * L, L),     ParamText(1, kTop + 1 * L, L),     ParamText(2, kTop + 2 * L, L),
    ParamText(3, kTop + 3 * L, L),     ParamText(4, kTop + 4 * L, L),     ParamText(5, kTop + 5 * L, L),
    ParamByte(TLG_TOP_PRINTED, kTop + 6 * L, 6),
    ParamText(7, kBottom + 0 * L, L),  ParamText(8, kBottom + 1 * L, L),  ParamText(9, kBottom + 2 * L, L),
    ParamText(10, kBottom + 3 * L, L), ParamText(11, kBottom + 4 * L, L), ParamText(12, kBottom + 5 * L, L),
    ParamByte(TLG_BOTTOM_PRINTED, kBottom + 6 * L, 1),
    ParamByte(TLG_TOP_JOURNAL, kTop + 6 * L + 1),
    ParamByte(TLG_BOTTOM_JOURNAL, kBottom + 6 * L + 1),
};

} // namespace

const CMemberTable kTextLogoMembers(kRows, kNoKeyMember);

const ParamSpan kTextLogoSpans[1] = {{251, TLG_TOP_LINE1, 16}};

bool RegisterTextLogoSet(EcrEditorFactory editor)
{
    return RegisterParamSet(
        {TT_TEXT_LOGO, &CreateParamSetTable<CTextLogoTable>, &kTextLogoMembers, kTextLogoSpans, 1}, editor);
}
