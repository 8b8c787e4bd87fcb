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
    g_application.compare_exchange_strong(self, nullptr);
}

ZComApplication* ZComApplication::Current()
{
    return g_application;
}

ZComponentApp::ZComponentApp(ZComModule& module, std::span<const QuorinResourceEntry> builtinResources)
    : m_module(module)
{
    m_module.instance = MakeOwnInstance(builtinResources);
    SetInstanceHandle(m_module.instance);
    SetResourceHandle(m_module.instance);
}

void ZComponentApp::SetLanguage(int language)
{
    m_language = language;
    HINSTANCE resources = m_module.instance;
    if (language == kLanguageEnglish) {
        if (HINSTANCE english = ResourceModule::Load(ResourceModule::EnglishLibraryFor(m_module.instance->path())))
            resources = english;
    }
    SetResourceHandle(resources);
}

ZComponentApp* ZComponentApp::Current()
{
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
