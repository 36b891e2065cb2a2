// The journal flags' controls: the check box of each flag, the number by
// which the show and enable rules address a control (a flag's box by its
// member's register parameter, 1502-1554; the tab control 1555, the group
// boxes 1556 and 1557), and the five tabs' groups.
#pragma once

#include <cstdint>

#include "params/JournalFlags/JournalFlagsSet.h"
#include "resources/ParamJournalFlags.h"

namespace jfl {

inline constexpr int kFlagCount = 53;
// The flags' check boxes in member order (2, 3, 5 ... 55).
inline constexpr int kBoxes[kFlagCount] = {
    IDC_JFL_FLAG_2,  IDC_JFL_FLAG_3,  IDC_JFL_FLAG_5,  IDC_JFL_FLAG_6,  IDC_JFL_FLAG_7,  IDC_JFL_FLAG_8,
    IDC_JFL_FLAG_9,  IDC_JFL_FLAG_10, IDC_JFL_FLAG_11, IDC_JFL_FLAG_12, IDC_JFL_FLAG_13, IDC_JFL_FLAG_14,
    IDC_JFL_FLAG_15, IDC_JFL_FLAG_16, IDC_JFL_FLAG_17, IDC_JFL_FLAG_18, IDC_JFL_FLAG_19, IDC_JFL_FLAG_20,
    IDC_JFL_FLAG_21, IDC_JFL_FLAG_22, IDC_JFL_FLAG_23, IDC_JFL_FLAG_24, IDC_JFL_FLAG_25, IDC_JFL_FLAG_26,
    IDC_JFL_FLAG_27, IDC_JFL_FLAG_28, IDC_JFL_FLAG_29, IDC_JFL_FLAG_30, IDC_JFL_FLAG_31, IDC_JFL_FLAG_32,
    IDC_JFL_FLAG_33, IDC_JFL_FLAG_34, IDC_JFL_FLAG_35, IDC_JFL_FLAG_36, IDC_JFL_FLAG_37, IDC_JFL_FLAG_38,
    IDC_JFL_FLAG_39, IDC_JFL_FLAG_40, IDC_JFL_FLAG_41, IDC_JFL_FLAG_42, IDC_JFL_FLAG_43, IDC_JFL_FLAG_44,
    IDC_JFL_FLAG_45, IDC_JFL_FLAG_46, IDC_JFL_FLAG_47, IDC_JFL_FLAG_48, IDC_JFL_FLAG_49, IDC_JFL_FLAG_50,
    IDC_JFL_FLAG_51, IDC_JFL_FLAG_52, IDC_JFL_FLAG_53, IDC_JFL_FLAG_54, IDC_JFL_FLAG_55};
constexpr uint16_t MemberOfBox(int i) { return static_cast<uint16_t>(i < 2 ? i + 2 : i + 3); }

// The controls' numbers: a box's is its member's parameter.
inline constexpr int kNumberOfReceipt = 1505, kNumberOfFirstGroup = 1511;
inline constexpr int kNumberOfTabs = 1555, kNumberOfBinaryGroup = 1556, kNumberOfLast = 1557;
// Each tab's group box member and its details' members.
struct TabGroup {
    uint16_t group, firstDetail, lastDetail;
};
inline constexpr TabGroup kGroups[] = {{JFL_GROUP_BILL_ITEMS, 17, 28}, {JFL_GROUP_PAYMENTS, 29, 33},
                                       {JFL_GROUP_TAXES, 34, 38},      {JFL_GROUP_CUSTOMERS, 39, 42},
                                       {JFL_GROUP_FINANCIAL, 43, 55}};
inline constexpr int kTabCount = 5;

// The control of a number (0: none).
int ControlOfNumber(int number);
inline int ControlOfMember(uint16_t member) { return ControlOfNumber(JournalFlagsParameter(member)); }

} // namespace jfl
