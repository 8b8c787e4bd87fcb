#pragma once
// ISettings: the settings component (Prefserv). A host declares where the
// values live in the registry and the typed items of the dialog's pages, then
// shows the dialog. Every method returns S_OK, or E_FAIL when an id names no
// declared item (or AddItem gets a kind outside 1 to 12).
#include "com_interfaces.h"

#include <cstdint>

struct ISettings : IUnknown {
    virtual HRESULT ShowDialog() = 0;
    virtual HRESULT SetSizes(int treeWidth, int pageWidth, int height) = 0;
    virtual HRESULT SetHelpFile(const char* path) = 0;
    // '|'-separated, beginning with "HKCU" ("HKCU|Software|Vendrel|Quorin").
    virtual HRESULT SetRoot(const char* root) = 0;
    virtual HRESULT AddItem(const char* valuePath, const char* pagePath, int kind, int id, const char* tip,
                            int rowShare) = 0;
    virtual HRESULT SetLabel(int id, const char* text) = 0;
    virtual HRESULT SetDefaultText(int id, const char* text) = 0;
    virtual HRESULT SetDefaultInt(int id, int value) = 0;
    virtual HRESULT AddDependency(int id, int otherId, int value, int mode) = 0;
    // The window of the host ("Ruler", "Rulee") travels as its address, which
    // needs the full pointer width.
    virtual HRESULT SetItemLink(int id, const char* name, std::intptr_t window) = 0;
    virtual HRESULT SetItemOption(int id, const char* text, int value) = 0;
    virtual HRESULT SetItemString(int id, const char* name, const char* text) = 0;
    virtual HRESULT SetHelpId(int id, int contextId) = 0;
    virtual HRESULT AddDefaultButtonPage(const char* page) = 0;

protected:
    ~ISettings() = default;
};

inline constexpr IID IID_ISettings = MakeGuid("a5e0c1d2-3b4f-4a61-8c7d-1e2f3a4b5c10");
// Coclass Prefserv, ProgID "Vendrel.Prefserv".
inline constexpr CLSID CLSID_Prefserv = MakeGuid("b6f1d2e3-4c5a-4b72-9d8e-2f3a4b5c6d10");
