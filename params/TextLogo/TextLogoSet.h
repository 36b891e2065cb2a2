// The text logo (TT_TEXT_LOGO, "lgo"): up to six lines printed at the top
// of each receipt and up to six at its bottom, with the number of lines
// printed and whether the logo is printed on the journal too. Lines are 33
// characters (cut when longer); the top logo prints 6 lines by default, the
// bottom logo 1.
//
// Parameters 251-266 carry members 0-15 in id order: 251-256 the top
// lines, 257 the top count, 258-263 the bottom lines, 264 the bottom count,
// 265 and 266 the journal flags (top, bottom).
#pragma once

#include "params/ParamSet.h"

enum TextLogoMember : uint16_t {
    TLG_TOP_LINE1 = 0,        // .. TLG_TOP_LINE1 + 5
    TLG_TOP_PRINTED = 6,
    TLG_BOTTOM_LINE1 = 7,     // .. TLG_BOTTOM_LINE1 + 5
    TLG_BOTTOM_PRINTED = 13,
    TLG_TOP_JOURNAL = 14,
    TLG_BOTTOM_JOURNAL = 15,
};

constexpr int kTextLogoLines = 6;
constexpr uint16_t kTextLogoLineChars = 33;
constexpr uint16_t kTextLogoImageBytes = 2 * (kTextLogoLines * kTextLogoLineChars + 2);
extern const CMemberTable kTextLogoMembers;
extern const ParamSpan kTextLogoSpans[1];

using CTextLogoRecord = CParamSetRecord<kTextLogoImageBytes, kTextLogoMembers>;
using CTextLogoTable = CParamSetTable<CTextLogoRecord, kTextLogoMembers, TT_TEXT_LOGO>;

// The set's one registration call (editor: the dialog, null in portable tests).
bool RegisterTextLogoSet(EcrEditorFactory editor);
