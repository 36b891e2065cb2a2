#include "params/ParamSet.h"

#include <deque>

std::vector<EcrAttrRow> BuildParamRows(const CMemberTable& members, const ParamSpan* spans, int count)
{
    std::vector<EcrAttrRow> rows;
    for (int s = 0; spans && s < count; ++s) {
        const ParamSpan& span = spans[s];
        for (uint16_t k = 0; k < span.count; ++k) {
            const MemberRow* member = members.FindAccessible(static_cast<uint16_t>(span.firstMember + k));
            if (!member)
                continue;
            rows.push_back(EcrAttrRow{static_cast<uint16_t>(span.firstParameter + k), member->id,
                                      static_cast<uint16_t>(member->type), member->length, 1,
                                      kParamOn, kParamOn, span.transmit, kParamOn, kParamOn});
        }
    }
    return rows;
}

bool RegisterParamSet(const ParamSetModule& set, EcrEditorFactory editor)
{
    const TableTypeDesc* desc = FindTableTypeDesc(set.type);
    if (!desc || desc->ecr.kind != kEcrKindParameters || !set.members)
        return false;
    // The rows live as long as the program: the register model keeps
    // pointers to them.
    static std::deque<std::vector<EcrAttrRow>> kept;
    kept.push_back(BuildParamRows(*set.members, set.spans, set.spanCount));
    const std::vector<EcrAttrRow>& rows = kept.back();
    const TableModuleEntry entry = {set.type, set.creator, editor, nullptr,
                                    rows.data(), static_cast<int>(rows.size()),
                                    nullptr, 0, nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
