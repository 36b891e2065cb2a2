#include "params/LogFlags/win/LogFlagsDlg.h"

#include "params/LogFlags/LogFlagsSet.h"

namespace {

constexpr ParamControl C = ParamControl::Check;

const ParamControlRow kControls[] = {
    {1057, LFL_WHERE, ParamControl::List},   // items from the template's initialisation data
    {1111, 1, C},  {1137, 2, C},  {1103, 3, C},  {1138, 4, C},  {1110, 5, C},
    {1139, 6, C},  {1120, 7, C},  {1140, 8, C},  {1109, 9, C},  {1141, 10, C},
    {1125, 11, C}, {1130, 12, C}, {1127, 13, C}, {1142, 14, C}, {1128, 15, C},
    {1143, 16, C}, {1098, 17, C}, {1144, 18, C}, {1099, 19, C},
};

} // namespace

CLogFlagsDlg::CLogFlagsDlg(CWnd* parent) : CParamSetDlg(248, kControls, parent) {}

bool RegisterLogFlagsModule() { return RegisterLogFlagsSet(&CreateParamSetEditor<CLogFlagsDlg>); }
