#pragma once
// The quote download component's interface, as the price download calls it.
// One object of class CLSID_Quoteserv ("Vendrel.Quoteserv") fetches the pages
// of the user's URL list inside its own modal dialog; the object also offers
// ILanguage. Strings are UTF-8.
#include "com_interfaces.h"

#include <string>

inline constexpr CLSID CLSID_Quoteserv = MakeGuid("fa0aafbb-72cd-4304-8e5f-71cb0e02c7be");
inline constexpr IID IID_IQuotefetch = MakeGuid("b88ce6a5-35eb-48c1-a21c-f17270b3325a");
inline constexpr char kQuoteservProgId[] = "Vendrel.Quoteserv";

struct IQuotefetch : IUnknown {
    // Shows the download dialog modally and returns when it has closed. With
    // autoStart non-zero (or the stored Start setting) fetching begins at
    // once. Always S_OK; the outcome is in GetResult.
    virtual HRESULT Run(int autoStart) = 0;
    // The output folder of the last fetch of the last Run, ending in the
    // path separator; empty before any Run and after a Run without a fetch.
    virtual HRESULT GetResult(std::string* folder) = 0;

protected:
    ~IQuotefetch() = default;
};
