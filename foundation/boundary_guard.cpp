/*
 * Turns the exception being handled into an HRESULT by rethrowing it, sorting it by type and
 * logging one line.
 */
#include "boundary_guard.h"

#include "log_file.h"

#include <exception>
#include <new>

HRESULT ReportCaughtException(const char* where) noexcept
{
    const char* place = where ? where : "?";
    HRESULT code = E_FAIL;
    try {
        try {
            // Outside a catch block there is nothing to rethrow, and this would call
            // std::terminate.
            throw;
        } catch (const std::bad_alloc&) {
            // Set before logging, so the code survives a log that throws.
            code = E_OUTOFMEMORY;
            Log("%s: out of memory", place);
        } catch (const std::exception& error) {
            Log("%s: %s", place, error.what());
        } catch (...) {
            Log("%s: unknown exception", place);
        }
    } catch (...) {
        // The log itself failed: the code still goes back.
    }
    return code;
}
