/*
 * Links the application to its COM components: it starts the COM runtime, answers requests for
 * texts and numbers, shows the about box and runs nested progress levels. InitCom has to succeed
 * before a component is created. Components call back through one reference-counted sink, which
 * the destructor cuts off from the host before releasing it. The progress methods share one
 * component, created on first use, and a stack of BusyWork objects, so each BeginProgress needs
 * its own EndProgress, even when it returned null.
 */
#include "component_host.h"

#include "app_aux_sink.h"
#include "com_message.h"
#include "com_resources.h"
#include "com_runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Copies text into buffer with its NUL, cut to size bytes.
void copyText(const std::string& text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // One byte is kept for the NUL: with a size of 12, at most 11 characters are copied and the
    // NUL lands at index 11 or earlier.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

void storeInt(std::int32_t value, char* buffer, int size)
{
    // The bytes are copied because a char buffer need not be aligned for an integer. A buffer that
    // is too small stays untouched.
    if (buffer && size >= static_cast<int>(sizeof value))
        std::memcpy(buffer, &value, sizeof value);
}

void passLanguage(IUnknown* object, int language)
{
    ILanguage* iface = nullptr;
    // An object without ILanguage simply keeps its own language. A successful query adds a
    // reference, which is released here.
    if (SUCCEEDED(object->QueryInterface(IID_ILanguage, reinterpret_cast<void**>(&iface)))) {
        iface->SetLanguage(language);
        iface->Release();
    }
}

} // namespace

IConnectionPoint* FindConnectionPoint(IUnknown* object, REFIID iid)
{
    if (!object)
        return nullptr;
    IConnectionPointContainer* container = nullptr;
    if (FAILED(object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))))
        return nullptr;
    // This stays null when the container has no point for iid. Otherwise the caller owns a
    // reference and has to release it.
    IConnectionPoint* point = nullptr;
    container->FindConnectionPoint(iid, &point);
    container->Release();
    return point;
}

ZComponentHost::ZComponentHost() : m_sink(new ZImpIAuxSink(this))
{
    m_sink->AddRef();
}

ZComponentHost::~ZComponentHost()
{
    // Detaching comes first because a component may still hold the sink, which can then outlive
    // this host.
    m_sink->DetachHost();
    m_sink->Release();
    ReleaseProgressComponent();
}

int ZComponentHost::InitCom()
{
    // A thread that already has COM running in this mode gets S_FALSE, which does not count as
    // failure. The results are 0 for success, 1 for the runtime and 2 for security.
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
    switch (kind) {
    case ZInfoText: {
        std::string text;
        // An unknown id still gives a readable answer: id 7 becomes "Text 7 unknown".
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
        // Checked here so that GetInfoList can rely on a buffer with room for at least the NUL.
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
    // The sign is tested before the cast, which would turn a negative id into a large
    // valid-looking number.
    const char* found = resources && id >= 0 ? resources->FindString(static_cast<unsigned>(id)) : nullptr;
    if (!found)
        return false;
    *text = found;
    return true;
}

IAuxSink* ZComponentHost::Sink() const
{
    // No reference is added for the caller; one who keeps the sink has to call AddRef.
    return m_sink;
}

void ZComponentHost::ShowAbout(const std::string& programPath)
{
    IUnknown* object = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ComAbout, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&object))))
        return;
    // The language has to be set before Show puts the texts on screen.
    passLanguage(object, m_componentLanguage);
    IAbout* about = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IAbout, reinterpret_cast<void**>(&about)))) {
        // Its Software, FAQ and Help buttons reach ShowHelp through the sink.
        AdviseSink(object);
        about->Show(programPath.c_str());
        about->Release();
    }
    object->Release();
}

void ZComponentHost::AdviseSink(IUnknown* component)
{
    IConnectionPoint* point = FindConnectionPoint(component, IID_IAuxSink);
    if (!point)
        return;
    DWORD cookie = 0;
    // The cookie is kept only when the connection was made, and a later connection overwrites it.
    if (SUCCEEDED(point->Advise(m_sink, &cookie)))
        m_lastCookie = cookie;
    point->Release();
}

IProgress* ZComponentHost::BeginProgress(const char* text)
{
    // Pushed before anything can fail, so that EndProgress finds a level to pop even after a null
    // result.
    m_busyLevels.push_back(std::make_unique<BusyWork>());
    if (!m_progressComponent &&
        FAILED(CoCreateInstance(CLSID_ComProgress, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&m_progressComponent)))) {
        m_progressComponent = nullptr;
        return nullptr;
    }
    passLanguage(m_progressComponent, m_componentLanguage);
    // The query itself opens the new level.
    IProgress* handle = nullptr;
    if (FAILED(m_progressComponent->QueryInterface(IID_IProgress, reinterpret_cast<void**>(&handle))))
        return nullptr;
    handle->SetText(text ? text : "");
    return handle;
}

BOOL ZComponentHost::StepProgress(IProgress* handle, int done, int total)
{
    // Without a progress window the work goes on: FALSE means that no stop was asked for.
    if (!handle)
        return FALSE;
    int stop = 0;
    handle->Step(done, total, &stop);
    return stop != 0 ? TRUE : FALSE;
}

void ZComponentHost::EndProgress(IProgress* handle)
{
    // Releasing the handle gives back the reference that BeginProgress obtained. The busy level
    // below ends even when the handle is null.
    if (handle)
        handle->Release();
    if (!m_busyLevels.empty())
        m_busyLevels.pop_back();
}

void ZComponentHost::ReleaseProgressComponent()
{
    if (m_progressComponent) {
        m_progressComponent->Release();
        // With the pointer cleared, a second call does nothing and the next BeginProgress creates
        // a new component.
        m_progressComponent = nullptr;
    }
}
