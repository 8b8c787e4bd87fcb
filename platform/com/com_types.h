/*
 * Gives GUIDs a constant form, a text form and an order, and defines the result codes that
 * component calls return. MakeGuid runs only in the compiler, so a malformed constant stops the
 * build, while ParseGuidText reports bad text at run time with false. A result code is a signed
 * 32-bit number whose sign alone separates success from failure.
 */
#pragma once
// The value types of the component runtime: GUIDs that name classes and
// interfaces, and HRESULT result codes with the standard values.
#include "win_types.h"

#include <compare>
#include <cstdint>
#include <string>

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
    // Compares member by member in declaration order, Data4 byte by byte, so a GUID can be a key
    // in ordered containers.
    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

namespace com_detail {
// Takes either case: 'b' and 'B' both give 11.
constexpr std::uint32_t hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    throw "not a hexadecimal digit"; // reached only in constant evaluation: a compile error
}
// Reads count digits, the most significant first: "4567" gives 4, 69, 1110 and then 17767, which
// is 0x4567. Up to 8 digits fit in the 32 bits of the result.
constexpr std::uint32_t hexField(const char* text, int first, int count)
{
    std::uint32_t value = 0;
    for (int i = first; i < first + count; ++i)
        value = value * 16 + hexDigit(text[i]);
    return value;
}
} // namespace com_detail

// A GUID constant from its registry form without braces, checked at compile time:
//   constexpr CLSID CLSID_Zipserv = MakeGuid("6b1f...-....-....-....-............");
consteval GUID MakeGuid(const char (&text)[37])
{
    // The array bound of 37 fixes the length at 36 characters and the terminating zero, so these
    // reads are in range.
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        throw "a GUID is written 8-4-4-4-12";
    GUID guid{com_detail::hexField(text, 0, 8), static_cast<std::uint16_t>(com_detail::hexField(text, 9, 4)),
              static_cast<std::uint16_t>(com_detail::hexField(text, 14, 4)), {}};
    // Each position starts one byte of two digits; the step from 21 to 24 jumps the dash at 23.
    const int positions[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<std::uint8_t>(com_detail::hexField(text, positions[i], 2));
    return guid;
}

// The braced registry form, lower-case: {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}.
std::string GuidText(const GUID& guid);
// Parses the braced form (either case); false for anything else.
bool ParseGuidText(const std::string& text, GUID* guid);

inline constexpr GUID GUID_NULL{};

using HRESULT = std::int32_t;

// S_FALSE (1) is a success too, so test with SUCCEEDED or FAILED rather than by comparing with
// S_OK.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
// Literals from 0x80000000 up do not fit a signed 32-bit integer; the cast turns them into
// negative numbers, which is what FAILED tests.
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT OLE_E_NOCONNECTION = static_cast<HRESULT>(0x80040004);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = static_cast<HRESULT>(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = static_cast<HRESULT>(0x80040151);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);
inline constexpr HRESULT CONNECT_E_ADVISELIMIT = static_cast<HRESULT>(0x80040201);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202);
inline constexpr HRESULT CONNECT_E_OVERRIDDEN = static_cast<HRESULT>(0x80040203);
inline constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9);
inline constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106);
inline constexpr HRESULT RPC_E_TOO_LATE = static_cast<HRESULT>(0x80010119);
