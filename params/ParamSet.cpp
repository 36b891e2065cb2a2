/*
 * Turns the spans and member tables of parameter sets into register attribute rows and registers
 * the sets as one table module. RegisterParamSets works in two passes: it first builds and checks
 * the rows of every set, then moves them to static storage and passes on pointers to them. A set
 * that fails the check ends the call before any rows are kept.
 */
#include "params/ParamSet.h"

#include <deque>
#include <utility>

std::vector<EcrAttrRow> BuildParamRows(const CMemberTable& members, const ParamSpan* spans, int count)
{
    std::vector<EcrAttrRow> rows;
    for (int s = 0; spans && s < count; ++s) {
        const ParamSpan& span = spans[s];
        for (uint16_t k = 0; k < span.count; ++k) {
            const MemberRow* member = members.Find(static_cast<uint16_t>(span.firstMember + k));
            // A member without a descriptor gets no row either. A skipped member still uses up its
            // parameter number: for the span {100, 5, 3} with member 6 missing, the rows are 100
            // for member 5 and 102 for member 7.
            if (!member || !CMemberTable::HasDescriptor(*member))
                continue;
            rows.push_back(EcrAttrRow{static_cast<uint16_t>(span.firstParameter + k), member->id,
                                      static_cast<uint16_t>(member->type), member->length, 1,
                                      kParamOn, kParamOn, span.transmit, kParamOn, kParamOn});
        }
    }
    return rows;
}

std::vector<EcrAttrRow> BuildFunctionRows(const CMemberTable& members, const ParamSpan* spans, int count)
{
    // A skipped member leaves the same gap in the field ids here. The loop then overwrites all
    // five states, including the transmit state taken from the span.
    std::vector<EcrAttrRow> rows = BuildParamRows(members, spans, count);
    for (EcrAttrRow& r : rows)
        r.display = r.print = r.transmit = r.receive = r.report = kFunctionOn;
    return rows;
}

bool RegisterParamSets(const ParamSetModule* sets, int count, EcrEditorFactory editor)
{
    if (!sets || count <= 0)
        return false;
    struct Built {
        std::vector<EcrAttrRow> rows, arguments, results;
    };
    std::vector<Built> built(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ParamSetModule& set = sets[i];
        const TableTypeDesc* desc = FindTableTypeDesc(set.type);
        if (!desc || desc->ecr.kind != kEcrKindParameters || !set.members)
            return false;
        Built& b = built[static_cast<size_t>(i)];
        b.rows = BuildParamRows(*set.members, set.spans, set.spanCount);
        b.arguments = BuildFunctionRows(*set.members, set.transmitSpans, set.transmitSpanCount);
        if (set.transmitResults && set.transmitResultCount > 0)
            b.results.assign(set.transmitResults, set.transmitResults + set.transmitResultCount);
        const EcrTypeModel& ecr = desc->ecr;
        const bool function = ecr.transmitFunction != 0;
        // A type with a transmit function needs exactly the type table's numbers of argument and
        // result rows; a type without one must have neither. The rows built are counted, not the
        // spans, so a skipped member makes the counts differ.
        if (function ? static_cast<int>(b.arguments.size()) != ecr.transmitRows ||
                           static_cast<int>(b.results.size()) != ecr.transmitResultRows
                     : !b.arguments.empty() || !b.results.empty())
            return false;
    }
    // The rows live as long as the program: the register model keeps
    // pointers to them.
    static std::deque<Built> kept;
    std::vector<TableModuleEntry> entries;
    for (int i = 0; i < count; ++i) {
        // Moving a vector keeps its buffer, and push_back on a deque leaves the earlier elements
        // in place, so row pointers given out for earlier sets and earlier calls stay valid.
        kept.push_back(std::move(built[static_cast<size_t>(i)]));
        const Built& b = kept.back();
        auto data = [](const std::vector<EcrAttrRow>& v) { return v.empty() ? nullptr : v.data(); };
        entries.push_back(TableModuleEntry{sets[i].type, sets[i].creator, editor, nullptr,
                                           b.rows.data(), static_cast<int>(b.rows.size()), nullptr, 0,
                                           data(b.arguments), static_cast<int>(b.arguments.size()),
                                           data(b.results), static_cast<int>(b.results.size())});
    }
    return RegisterTableModule(entries.data(), count);
}
