// Resource types as the wide resource functions take them, and the two
// languages the program's and the module's resources are in.
#pragma once

#include <windows.h>

namespace reskinds {

inline const LPCWSTR kRtDialog = MAKEINTRESOURCEW(5);
inline const LPCWSTR kRtString = MAKEINTRESOURCEW(6);
inline const LPCWSTR kRtMenu = MAKEINTRESOURCEW(4);
inline const LPCWSTR kRtBitmap = MAKEINTRESOURCEW(2);
inline const LPCWSTR kRtGroupIcon = MAKEINTRESOURCEW(14);
inline const LPCWSTR kRtAccelerator = MAKEINTRESOURCEW(9);
inline const LPCWSTR kRtVersion = MAKEINTRESOURCEW(16);

constexpr WORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD kCzech = MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT);

}  // namespace reskinds
