// The LOG flags (TT_LOG_FLAGS, "lfl"): where the register puts its LOG
// information (member 0: 0 "no", 1 "print to journal receipt", 2 "store in
// text journal") and which kinds of operations it stores there (members
// 1-19, 0 off, 1 on). Twenty bytes, all 0 by default; parameters 1600-1619,
// each read and written.
#pragma once

#include "params/ParamSet.h"

enum LogFlagsMember : uint16_t {
    LFL_WHERE = 0,
    LFL_FIRST_FLAG = 1,
    LFL_LAST_FLAG = 19,
};

constexpr uint16_t kLogFlagsImageBytes = 20;
extern const CMemberTable kLogFlagsMembers;
extern const ParamSpan kLogFlagsSpans[1];

using CLogFlagsRecord = CParamSetRecord<kLogFlagsImageBytes, kLogFlagsMembers>;
using CLogFlagsTable = CParamSetTable<CLogFlagsRecord, kLogFlagsMembers, TT_LOG_FLAGS>;

// The set's one registration call (editor: the dialog, null in portable tests).
bool RegisterLogFlagsSet(EcrEditorFactory editor);
