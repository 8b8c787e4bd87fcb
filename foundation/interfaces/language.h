#pragma once
// ILanguage: switches a component library between its built-in Dutch
// resources (2, and every code other than 3) and its English resource
// library (3). The language belongs to the library, not to one object.
#include "com_interfaces.h"

inline constexpr int kLanguageDutch = 2;
inline constexpr int kLanguageEnglish = 3;

struct ILanguage : IUnknown {
    virtual HRESULT GetLanguage(int* language) = 0;
    virtual HRESULT SetLanguage(int language) = 0;

protected:
    ~ILanguage() = default;
};

inline constexpr IID IID_ILanguage = MakeGuid("a5e0c1d2-3b4f-4a61-8c7d-1e2f3a4b5c02");
