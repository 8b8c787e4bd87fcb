#pragma once
// IAuxSink: the one outgoing interface through which components call back
// into the program (or another host) that created them: help, questions for
// texts, version data, folders and lists, and status and progress texts for
// a host window.
#include "com_interfaces.h"

class QObject;
// A host window as components see it: the QObject that receives WM_AUXTEXT.
using HWND = QObject*;

// The event type of status and progress texts posted to a host window
// (WM_USER + 4300); the event carries its own copy of the text.
inline constexpr int WM_AUXTEXT = 0x14CC;

// The kinds of IAuxSink::GetInfo.
enum ZInfoKind {
    ZInfoText = 0,        // the host's text of resource number id ("Text %ld unknown" when none)
    ZInfoVersion = 1,     // an int32 in its 4-byte machine form
    ZInfoDirectory = 2,   // the folder with index id, ending with the separator
    ZInfoVersionDate = 3, // an int32 yyyymmdd
    ZInfoList = 4,        // the list with code id, its names joined by '|'
};

struct IAuxSink : IUnknown {
    // Opens the host's help at the context.
    virtual HRESULT ShowHelp(int contextId) = 0;
    // Fills buffer (at most size bytes with the NUL) according to kind; leaves
    // it as it was when the host has nothing for kind and id.
    virtual HRESULT GetInfo(int kind, int id, char* buffer, int size) = 0;
    // Posts a WM_AUXTEXT event with a copy of text to window. Callable from
    // any thread.
    virtual HRESULT PostStatus(HWND window, const char* text) = 0;
    virtual HRESULT PostProgress(HWND window, const char* text) = 0;

protected:
    ~IAuxSink() = default;
};

inline constexpr IID IID_IAuxSink = MakeGuid("a5e0c1d2-3b4f-4a61-8c7d-1e2f3a4b5c01");
