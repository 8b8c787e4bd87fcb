#pragma once
// The one guard at every boundary where a caller cannot take a C++ exception:
// the entry points of a component library, its class factories and interface
// methods, and the callbacks plug-ins call. An exception that reaches the
// guard becomes an error code and one line in the log; it never unwinds into
// a caller written in C or built apart from us.
//
//   HRESULT CoThing::ZImpIThing::Do(int value)
//   {
//       return GuardedCall("IThing::Do", [&] { return m_owner->Do(value); });
//   }
#include "com_types.h"

#include <utility>

// Inside a catch block: logs "<where>: <what the exception says>" and gives
// E_OUTOFMEMORY for an allocation failure, else E_FAIL.
HRESULT ReportCaughtException(const char* where) noexcept;

// call(), or the code of the exception it throws.
template <typename Call>
HRESULT GuardedCall(const char* where, Call&& call) noexcept
{
    try {
        return std::forward<Call>(call)();
    } catch (...) {
        return ReportCaughtException(where);
    }
}

// call(), or failure when it throws; for boundaries whose codes are not HRESULTs.
template <typename Result, typename Call>
Result GuardedCallOr(const char* where, Result failure, Call&& call) noexcept
{
    try {
        return std::forward<Call>(call)();
    } catch (...) {
        ReportCaughtException(where);
        return failure;
    }
}
