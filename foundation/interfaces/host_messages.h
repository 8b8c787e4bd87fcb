#pragma once
// IHostMessages: hands a component library the message-box function of the
// host that creates its objects, so that the component's alerts and questions
// reach the host's one handler (a real box in the program, a capture in
// tests, the log in an unattended run) instead of a handler of its own. Like
// the language, it belongs to the library; CreateComponent passes it.
#include "com_interfaces.h"

// kind 0 Alert, 1 Yes/No, 2 Yes/No/Cancel; returns 1 for Yes, 0 for No, 2 for Cancel. The host's function
// takes no exception back across the call.
using ZHostMessageBox = int (*)(int kind, const char* caption, const char* text);

struct IHostMessages : IUnknown {
    // Null gives the library its own boxes again.
    virtual HRESULT SetHostMessageBox(ZHostMessageBox function) = 0;

protected:
    ~IHostMessages() = default;
};

inline constexpr IID IID_IHostMessages = MakeGuid("a5e0c1d2-3b4f-4a61-8c7d-1e2f3a4b5c03");
