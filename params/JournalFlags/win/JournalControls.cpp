/*
 * Turns a rule number into a control id: 1504 is the parameter of member 5 and gives box 2, while
 * 1500 has no control and gives 0.
 */
#include "params/JournalFlags/win/JournalControls.h"

namespace jfl {

int ControlOfNumber(int number)
{
    if (number == kNumberOfTabs)
        return IDC_JFL_TABS;
    if (number == kNumberOfBinaryGroup)
        return IDC_JFL_BINARY_GROUP;
    if (number == kNumberOfLast)
        return IDC_JFL_Z_GROUP;
    for (int i = 0; i < kFlagCount; ++i)
        if (JournalFlagsParameter(MemberOfBox(i)) == number)
            return kBoxes[i];
    return 0;
}

} // namespace jfl
