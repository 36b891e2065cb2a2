// The memory ranges (TT_MEM_RANGES, "mem"): for twenty kinds of register
// data a set ID and a memory range. Pair k is member 2k (set ID, a byte)
// and 2k + 1 (range, 16 bits); parameters 1250-1289 carry members 0-39.
//
// The set is read-only towards the register: it is received, viewed, saved
// and loaded, but no member is ever transmitted.
#pragma once

#include "params/ParamSet.h"

constexpr uint16_t kMemRangePairs = 20;
constexpr uint16_t kMemRangesImageBytes = 3 * kMemRangePairs;

constexpr uint16_t MemRangeIdMember(uint16_t pair) { return static_cast<uint16_t>(2 * pair); }
constexpr uint16_t MemRangeMember(uint16_t pair) { return static_cast<uint16_t>(2 * pair + 1); }

extern const CMemberTable kMemRangesMembers;
extern const ParamSpan kMemRangesSpans[1];

using CMemRangesRecord = CParamSetRecord<kMemRangesImageBytes, kMemRangesMembers>;
using CMemRangesTable = CParamSetTable<CMemRangesRecord, kMemRangesMembers, TT_MEM_RANGES>;

// The set's one registration call (editor: the dialog, null in portable tests).
bool RegisterMemRangesSet(EcrEditorFactory editor);
