#pragma once
// ZComponentHost: what makes the program a host of its components, without
// any window: it initialises the runtime, owns the program's IAuxSink and
// advises it on components, answers their questions (texts, version,
// folders, lists), opens the about box and drives the levels of the shared
// progress window. The application class (ZWinApp, with the framework's
// application base) derives from it and supplies the answers.
#include "busy_work.h"
#include "com_advise.h"
#include "com_application.h"
#include "com_ptr.h"
#include "interfaces/aux_sink.h"
#include "interfaces/auxserv.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ZImpIAuxSink;
// One open level of the progress window (ZComponentHost::BeginProgress).
struct ZHostProgressLevel;

class ZComponentHost : public ZComApplication {
public:
    ZComponentHost();
    ~ZComponentHost() override;

    // The language every component the program creates receives: the
    // program's own (3 English, anything else Dutch).
    int ComponentLanguage() const override { return m_componentLanguage; }
    void SetComponentLanguage(int language) { m_componentLanguage = language; }

    // 0 done; 1 the runtime cannot be initialised ("Unable to initialize
    // COM"); 2 its security cannot ("Unable to initialize ComSecurity").
    int InitCom();

    // The dispatcher behind IAuxSink::GetInfo; never writes beyond size bytes.
    // Called from another thread than the host's, it answers the version and
    // its date only: texts, folders and lists read the program's state,
    // which belongs to the GUI thread.
    void GetInfo(int kind, int id, char* buffer, int size);
    // Opens the program's help at the context.
    virtual void ShowHelp(int contextId) = 0;

    // The about box for the program file at programPath; nothing when the
    // about object cannot be created.
    void ShowAbout(const std::string& programPath);
    // Connects the program's sink to a component just created, for as long
    // as the caller keeps the advise object; a component without a
    // connection point gives an empty one.
    [[nodiscard]] ZAdvise AdviseSink(IUnknown* component);
    DWORD LastCookie() const { return m_lastCookie; }
    IAuxSink* Sink() const;

    // One level of the progress window per handle; null when the progress
    // object cannot be had. Step and End accept a null handle. Each level is
    // busy work from its start: while one is open no command runs and nothing
    // closes. The window itself appears only at the first step after the
    // outermost level has run for kProgressDelay, so that quick work does not
    // flash it; its panes then show every level still open.
    static constexpr std::chrono::milliseconds kProgressDelay{500};
    using ProgressClock = std::function<std::chrono::steady_clock::time_point()>;
    ZHostProgressLevel* BeginProgress(const char* text);
    // TRUE once the user has pressed Stop.
    BOOL StepProgress(ZHostProgressLevel* handle, int done, int total);
    void EndProgress(ZHostProgressLevel* handle);
    // Cancel pressed in the main window: lets the progress object go; the
    // next BeginProgress creates a new one.
    void ReleaseProgressComponent();
    // The clock that times the delay (the steady clock unless replaced).
    void SetProgressClock(ProgressClock clock) { m_progressClock = std::move(clock); }

protected:
    virtual int GetVersion() = 0;
    virtual std::string GetDirectory(int index) = 0;
    virtual int GetVersionDate() = 0;
    // The list of code as '|'-joined names into buffer; writes nothing by default.
    virtual void GetInfoList(int code, char* buffer, int size);
    // The text of resource id from the current resources; false when there is none.
    virtual bool LoadText(int id, std::string* text);

private:
    int m_componentLanguage = 0;
    const std::thread::id m_thread = std::this_thread::get_id();
    ZComPtr<ZImpIAuxSink> m_sink;
    DWORD m_lastCookie = 0;
    // Opens the component's levels for the open levels not shown yet, outermost first.
    void ShowProgressLevels();

    ZComPtr<IUnknown> m_progressComponent;
    std::optional<bool> m_progressRegistered;  // asked once, at the first long work
    bool m_progressUnavailable = false;
    std::vector<std::unique_ptr<BusyWork>> m_busyLevels;
    std::vector<std::unique_ptr<ZHostProgressLevel>> m_progressLevels;
    ProgressClock m_progressClock = [] { return std::chrono::steady_clock::now(); };
    std::chrono::steady_clock::time_point m_progressStart;
};
