#pragma once
// The shared dialogs component (Auxserv): about box, multi-level progress
// window, and the selection, colour, message-list and question dialogs.
#include "com_interfaces.h"

#include <string>
#include <vector>

// The answers of IAuxUi::Ask.
enum ZAskAnswer {
    ZAskStop = -1,
    ZAskNo = 0,
    ZAskYes = 1,
    ZAskAlwaysYes = 2,
    ZAskAlwaysNo = 3,
};

struct IAbout : IUnknown {
    // Modal about box for the module file at hostModulePath (null counts as empty).
    virtual HRESULT Show(const char* hostModulePath) = 0;

protected:
    ~IAbout() = default;
};

// The levels of the progress window: an operation opens one, steps it and
// closes it; one inside another opens the next. References only keep the
// object alive. Step and SetText act on the current level (E_UNEXPECTED
// while none is open).
struct IProgress : IUnknown {
    // Shows done of total, pumps messages, sets *stop to 1 once Stop was pressed.
    virtual HRESULT Step(int done, int total, int* stop) = 0;
    virtual HRESULT SetText(const char* text) = 0;
    // Opens one more level; its pane shows from its first Step or SetText.
    virtual HRESULT OpenLevel() = 0;
    // Clears the current level's pane and closes the level; closing the last
    // one closes the window (S_FALSE when none was open).
    virtual HRESULT CloseLevel() = 0;

protected:
    ~IProgress() = default;
};

struct IAuxUi : IUnknown {
    // Sets selected[i] to 0 for every item when it opens and to 1 for each
    // item chosen on OK. listStyle 2 sorts the list.
    virtual HRESULT SelectStrings(const std::vector<std::string>* items, const std::string& title, int listStyle,
                                  const std::string& helpFile, int helpId, int* selected) = 0;
    // *colour receives the chosen colour when the user confirms.
    virtual HRESULT PickColor(COLORREF* colour) = 0;
    virtual HRESULT ShowMessages(const std::vector<std::string>* lines, const std::string& title) = 0;
    // *answer receives a ZAskAnswer.
    virtual HRESULT Ask(const std::string& caption, const char* text, int* answer) = 0;

protected:
    ~IAuxUi() = default;
};

inline constexpr IID IID_IAbout = MakeGuid("a5e0c1d2-3b4f-4a61-8c7d-1e2f3a4b5c11");
inline constexpr IID IID_IProgress = MakeGuid("a5e0c1d2-3b4f-4a61-8c7d-1e2f3a4b5c12");
inline constexpr IID IID_IAuxUi = MakeGuid("a5e0c1d2-3b4f-4a61-8c7d-1e2f3a4b5c13");

// Coclasses ComAbout, ComProgress and AuxservUi ("Vendrel.ComAbout",
// "Vendrel.ComProgress", "Vendrel.AuxservUi").
inline constexpr CLSID CLSID_ComAbout = MakeGuid("b6f1d2e3-4c5a-4b72-9d8e-2f3a4b5c6d11");
inline constexpr CLSID CLSID_ComProgress = MakeGuid("b6f1d2e3-4c5a-4b72-9d8e-2f3a4b5c6d12");
inline constexpr CLSID CLSID_AuxservUi = MakeGuid("b6f1d2e3-4c5a-4b72-9d8e-2f3a4b5c6d13");
