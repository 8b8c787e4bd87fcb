#pragma once
// The few Windows scalar types that the program's platform-shaped code speaks
// (registry, components, window messages). Fixed widths, as the file formats
// and the component interfaces expect them on every platform.
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using COLORREF = DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
