/*
 * Keeps the deliverable's application object in an atomic pointer and, for a component library,
 * switches the current resources and the message-box handler. ZComponentApp installs both in its
 * constructor and undoes that in its destructor. The language and host-message interfaces hold no
 * state of their own here: their methods look up the current object on each call and fail when
 * there is none.
 */
#include "com_application.h"

#include "com_resources.h"

namespace {
std::atomic<ZComApplication*> g_application{nullptr};
}

ZComApplication::ZComApplication()
{
    g_application = this;
}

ZComApplication::~ZComApplication()
{
    ZComApplication* self = this;
    // Clears the pointer just when it still names this object, so an application constructed later
    // stays current.
    g_application.compare_exchange_strong(self, nullptr);
}

ZComApplication* ZComApplication::Current()
{
    return g_application;
}

const ResourceTable ZComponentApp::kNoResources{kResourceTableVersion, nullptr, 0, nullptr, 0, nullptr, 0};

ZComponentApp::ZComponentApp(ZComModule& module, const ResourceTable& builtinResources, MessageBoxHandler ownBoxes)
    : m_module(module),
      m_builtin(std::make_unique<ResourceModule>(module.LibraryPath().filename().string(), builtinResources)),
      m_ownBoxes(std::move(ownBoxes))
{
    m_module.instance = m_builtin.get();
    SetResourceHandle(m_builtin.get());
    // m_ownBoxes is copied, not moved, because SetHostMessageBox installs it again when given
    // null.
    m_previousBoxes = SetMessageBoxHandler(m_ownBoxes);
}

ZComponentApp::~ZComponentApp()
{
    SetMessageBoxHandler(std::move(m_previousBoxes));
    // Members are destroyed after this body, so the handle and the instance let go of m_builtin
    // while it still exists.
    SetResourceHandle(nullptr);
    m_module.instance = nullptr;
}

void ZComponentApp::SetLanguage(int language)
{
    m_language = language;
    HINSTANCE resources = m_builtin.get();
    if (language == kLanguageEnglish) {
        // The lock keeps two threads from loading the library at once. A loaded m_english is not
        // replaced, so the raw pointer taken from it stays valid while this object lives.
        std::lock_guard lock(m_englishMutex);
        if (!m_english) {
            std::string error;
            m_english = ResourceModule::Load(EnglishLibraryFor(m_module.LibraryPath()), error);
        }
        if (m_english)
            resources = m_english.get();
    }
    SetResourceHandle(resources);
}

void ZComponentApp::SetHostMessageBox(ZHostMessageBox function)
{
    if (!function) {
        SetMessageBoxHandler(m_ownBoxes);
        return;
    }
    SetMessageBoxHandler([function](MessageBoxKind kind, const std::string& caption, const std::string& text) {
        return function(static_cast<int>(kind), caption.c_str(), text.c_str());
    });
}

ZComponentApp* ZComponentApp::Current()
{
    // Gives null both when no application exists and when the current one is not a ZComponentApp.
    return dynamic_cast<ZComponentApp*>(ZComApplication::Current());
}

HRESULT ZImpILanguage::GetLanguage(int* language)
{
    ZComponentApp* app = ZComponentApp::Current();
    if (!language)
        return E_POINTER;
    if (!app)
        return E_UNEXPECTED;
    *language = app->GetLanguage();
    return S_OK;
}

HRESULT ZImpILanguage::SetLanguage(int language)
{
    ZComponentApp* app = ZComponentApp::Current();
    if (!app)
        return E_UNEXPECTED;
    app->SetLanguage(language);
    return S_OK;
}

HRESULT ZImpIHostMessages::SetHostMessageBox(ZHostMessageBox function)
{
    ZComponentApp* app = ZComponentApp::Current();
    if (!app)
        return E_UNEXPECTED;
    app->SetHostMessageBox(function);
    return S_OK;
}
