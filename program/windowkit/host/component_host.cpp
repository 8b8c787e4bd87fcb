/*
 * Serves the components the program loads: it starts COM, answers their questions, connects them
 * to the sink and runs the About box and progress window. Progress work is a stack of levels,
 * opened by BeginProgress, stepped, and closed by EndProgress. The progress component is loaded
 * only at a step that comes after the delay, and then all waiting levels open together. A null
 * level handle is normal and means that no progress is shown.
 */
#include "component_host.h"

#include "app_aux_sink.h"
#include "com_message.h"
#include "com_resources.h"
#include "com_runtime.h"
#include "create_component.h"
#include "log_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Copies text into buffer with its NUL, cut to size bytes.
void copyText(const std::string& text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // One byte is kept for the NUL: with size 4, "Gebruik" is stored as "Geb".
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

void storeInt(std::int32_t value, char* buffer, int size)
{
    // The number goes out as its raw bytes, not as text; a buffer too small for all of them is
    // left untouched.
    if (buffer && size >= static_cast<int>(sizeof value))
        std::memcpy(buffer, &value, sizeof value);
}

// Hands a component the host's language and message boxes.
void passHostSeams(IUnknown* object, int language)
{
    ZComPtr<ILanguage> iface;
    if (SUCCEEDED(object->QueryInterface(IID_ILanguage, iface.putVoid())))
        iface->SetLanguage(language);
    PassHostMessages(object);
}

} // namespace

// One piece of work in the progress window. Callers hold its plain address, which stays valid
// while the vector of owning pointers grows and ends with EndProgress.
struct ZHostProgressLevel {
    std::string text;
    ZComPtr<IProgress> shown;  // the object this level is open on, once the window shows it
};

ZComponentHost::ZComponentHost() : m_sink(new ZImpIAuxSink(this)) {}

ZComponentHost::~ZComponentHost()
{
    // A component may still hold a reference to the sink, so the sink can outlive the host and
    // must forget it.
    m_sink->DetachHost();
}

int ZComponentHost::InitCom()
{
    // The result tells the failures apart: 1 when COM does not start, 2 when its security is
    // refused, 0 when both are in place.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        ShowComMessage("Unable to initialize COM");
        return 1;
    }
    // Security is set once per process; a later application object finds it set.
    const HRESULT security =
        CoInitializeSecurity(nullptr, -1, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE, EOAC_NONE);
    if (FAILED(security) && security != RPC_E_TOO_LATE) {
        ShowComMessage("Unable to initialize ComSecurity");
        return 2;
    }
    return 0;
}

void ZComponentHost::GetInfo(int kind, int id, char* buffer, int size)
{
    // The sink may be called from worker threads. Off the GUI thread only the two version numbers
    // are answered; for the rest the buffer stays as it was.
    if (std::this_thread::get_id() != m_thread && kind != ZInfoVersion && kind != ZInfoVersionDate) {
        Log("GetInfo %d/%d asked off the GUI thread: not answered", kind, id);
        return;
    }
    switch (kind) {
    case ZInfoText: {
        std::string text;
        // A missing text still gives a readable answer: id 99 yields "Text 99 unknown".
        if (!LoadText(id, &text)) {
            char unknown[48];
            std::snprintf(unknown, sizeof unknown, "Text %ld unknown", static_cast<long>(id));
            text = unknown;
        }
        copyText(text, buffer, size);
        break;
    }
    case ZInfoVersion:
        storeInt(GetVersion(), buffer, size);
        break;
    case ZInfoDirectory:
        copyText(GetDirectory(id), buffer, size);
        break;
    case ZInfoVersionDate:
        storeInt(GetVersionDate(), buffer, size);
        break;
    case ZInfoList:
        if (buffer && size > 0)
            GetInfoList(id, buffer, size);
        break;
    default:
        break;
    }
}

void ZComponentHost::GetInfoList(int, char*, int) {}

bool ZComponentHost::LoadText(int id, std::string* text)
{
    HINSTANCE resources = GetResourceHandle();
    // A negative id is turned away before the cast, which would make it a large positive one.
    const char* found = resources && id >= 0 ? resources->FindString(static_cast<unsigned>(id)) : nullptr;
    if (!found)
        return false;
    *text = found;
    return true;
}

IAuxSink* ZComponentHost::Sink() const
{
    return m_sink.get();
}

void ZComponentHost::ShowAbout(const std::string& programPath)
{
    ZComPtr<IUnknown> object;
    if (FAILED(CoCreateInstance(CLSID_ComAbout, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid())))
        return;
    // Language and message boxes are handed over before Show, so the box opens with them in place.
    passHostSeams(object.get(), m_componentLanguage);
    ZComPtr<IAbout> about;
    if (SUCCEEDED(object.QueryInterface(IID_IAbout, about))) {
        // Its Software, FAQ and Help buttons reach ShowHelp through the sink.
        const ZAdvise advise = AdviseSink(object.get());
        about->Show(programPath.c_str());
    }
}

ZAdvise ZComponentHost::AdviseSink(IUnknown* component)
{
    // The caller owns the connection and must keep the returned object for as long as the
    // component should reach the sink. If the connection fails, m_lastCookie keeps its earlier
    // value.
    ZAdvise advise;
    if (SUCCEEDED(advise.Advise(component, IID_IAuxSink, m_sink.get())))
        m_lastCookie = advise.Cookie();
    return advise;
}

ZHostProgressLevel* ZComponentHost::BeginProgress(const char* text)
{
    // Pushed even when null is returned below, so every BeginProgress needs its EndProgress, null
    // handle or not.
    m_busyLevels.push_back(std::make_unique<BusyWork>());
    // Most work ends before its window would show: the component loads only
    // when the window is due.
    if (!m_progressRegistered)
        m_progressRegistered = IsClassRegistered(CLSID_ComProgress);
    if (!m_progressComponent && !*m_progressRegistered)
        return nullptr;
    // Only the outermost level starts the clock; nested work shares its delay instead of starting
    // a new one.
    if (m_progressLevels.empty())
        m_progressStart = m_progressClock();
    m_progressLevels.push_back(std::make_unique<ZHostProgressLevel>(ZHostProgressLevel{text ? text : "", {}}));
    return m_progressLevels.back().get();
}

void ZComponentHost::ShowProgressLevels()
{
    if (!m_progressComponent && (m_progressUnavailable ||
                                 FAILED(CoCreateInstance(CLSID_ComProgress, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                                         m_progressComponent.putVoid())))) {
        // A component that does not load is not asked again at every step.
        m_progressUnavailable = true;
        return;
    }
    passHostSeams(m_progressComponent.get(), m_componentLanguage);
    // Levels open from the outermost inward, the order in which the work began; those already open
    // are skipped.
    for (const std::unique_ptr<ZHostProgressLevel>& level : m_progressLevels) {
        if (level->shown)
            continue;
        // The level holds its object: a Cancel that lets the component go still closes it there.
        if (FAILED(m_progressComponent.QueryInterface(IID_IProgress, level->shown)))
            return;
        level->shown->OpenLevel();
        level->shown->SetText(level->text.c_str());
    }
}

BOOL ZComponentHost::StepProgress(ZHostProgressLevel* handle, int done, int total)
{
    if (!handle)
        return FALSE;
    if (!handle->shown) {
        // Before the delay is over the step is not shown and the work goes on. TRUE, returned
        // further down, asks the caller to stop.
        if (m_progressClock() - m_progressStart < kProgressDelay)
            return FALSE;
        ShowProgressLevels();
        // Still not shown when the component did not load or lacks IProgress.
        if (!handle->shown)
            return FALSE;
    }
    int stop = 0;
    handle->shown->Step(done, total, &stop);
    return stop != 0 ? TRUE : FALSE;
}

void ZComponentHost::EndProgress(ZHostProgressLevel* handle)
{
    if (handle) {
        // Short work may never have been shown, and then there is no level to close. The handle is
        // dead once its entry is erased below.
        if (handle->shown)
            handle->shown->CloseLevel();
        const auto it = std::find_if(m_progressLevels.begin(), m_progressLevels.end(),
                                     [handle](const std::unique_ptr<ZHostProgressLevel>& level) { return level.get() == handle; });
        if (it != m_progressLevels.end())
            m_progressLevels.erase(it);
    }
    // The newest busy level goes, whatever the handle, so nested work must end in reverse order.
    if (!m_busyLevels.empty())
        m_busyLevels.pop_back();
}

void ZComponentHost::ReleaseProgressComponent()
{
    // Open levels keep their own references and can still close. A level that is not yet shown
    // makes ShowProgressLevels load the component anew.
    m_progressComponent.reset();
}
