#pragma once
// The test component server libTestcomp.so (built for the tests only): a
// connectable object that shows its texts and fires IAuxSink calls on
// demand, and stand-ins for the shared progress, about and dialogs objects.
#include "com_interfaces.h"
#include "interfaces/aux_sink.h"
#include "interfaces/auxserv.h"

inline constexpr CLSID CLSID_Testcomp = MakeGuid("d8b3f405-6e7c-4d94-bfa0-4b5c6d7e8f01");
// Served under the shared progress object's class, so that a test registry
// that holds this library gives the host its progress levels.
inline constexpr CLSID CLSID_TestProgress = CLSID_ComProgress;
inline constexpr IID IID_ITestcomp = MakeGuid("d8b3f405-6e7c-4d94-bfa0-4b5c6d7e8f03");

inline constexpr unsigned kTestcompGreeting = 1; // "Hallo wereld", in English "Hello world"

struct ITestcomp : IUnknown {
    // String id of the component's current resources into buffer.
    virtual HRESULT GetText(int id, char* buffer, int size) = 0;
    virtual HRESULT FireStatus(HWND window, const char* text) = 0;
    virtual HRESULT FireProgress(HWND window, const char* text) = 0;
    // Fires count status texts "line <i>" from a worker thread and waits for it.
    virtual HRESULT FireFromWorker(HWND window, int count) = 0;
    virtual HRESULT AskHost(int kind, int id, char* buffer, int size) = 0;
    virtual HRESULT Help(int contextId) = 0;

protected:
    ~ITestcomp() = default;
};
