// The identification numbers (TT_ID_NUMBERS, "idn"): nine texts the
// register prints on its receipts (33 characters each) and where each is
// printed (0 "do not print", 1 "at the top of the receipt", 2 "at the
// bottom of the receipt"). Parameters 201-218; numbers 1 and 2 (201, 202)
// are only read, never sent.
//
// The registration number (TT_ID_REREGISTER, "dic"): identification number
// 2 once more, sent with the password typed for the register and a print
// side (0 "on both sides", 1 "on left side") through the register's
// function 42. Its member ids do not follow its bytes: the password is
// member 0, so files list it first (as zeros: it is never kept in a file).
// Reception reads parameter 202 into number 2 only.
#pragma once

#include "params/ParamSet.h"

enum IdNumbersMember : uint16_t {
    IDN_TEXT_1 = 0,          // 0-8: the nine texts
    IDN_POSITION_1 = 9,      // 9-17: their print positions
};

constexpr int kIdNumbers = 9;
constexpr uint16_t kIdNumberLen = 33;
constexpr uint16_t kIdNumbersImageBytes = kIdNumbers * kIdNumberLen + kIdNumbers;

extern const CMemberTable kIdNumbersMembers;
extern const ParamSpan kIdNumbersSpans[2];

using CIdNumbersRecord = CParamSetRecord<kIdNumbersImageBytes, kIdNumbersMembers>;
using CIdNumbersTable = CParamSetTable<CIdNumbersRecord, kIdNumbersMembers, TT_ID_NUMBERS>;

enum IdReregisterMember : uint16_t {
    DIC_PASSWORD = 0,        // text 33, never in a file
    DIC_PRINT_SIDE = 1,
    DIC_NUMBER_2 = 2,        // text 33
};

constexpr uint16_t kIdReregisterImageBytes = 2 * kIdNumberLen + 1;

extern const CMemberTable kIdReregisterMembers;
extern const ParamSpan kIdReregisterSpans[1];
extern const ParamSpan kIdReregisterArguments[1];

using CIdReregisterRecord = CParamSetRecord<kIdReregisterImageBytes, kIdReregisterMembers>;
using CIdReregisterTable = CParamSetTable<CIdReregisterRecord, kIdReregisterMembers, TT_ID_REREGISTER>;

// Both sets' one registration call (editors: the dialogs, null in portable tests).
bool RegisterIdNumbersSets(EcrEditorFactory numbersEditor, EcrEditorFactory reregisterEditor);
