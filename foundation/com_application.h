#pragma once
// The application object of a deliverable as the component framework sees
// it: the language it hands to the components it creates. A component
// library's application object (ZComponentApp) also switches the library's
// resources between its built-in Dutch texts and its English resource
// library, lib<Name>English.so beside lib<Name>.so.
#include "com_module.h"
#include "com_object.h"
#include "interfaces/language.h"

#include <atomic>
#include <memory>
#include <mutex>

class ZComApplication {
public:
    ZComApplication();
    virtual ~ZComApplication();
    ZComApplication(const ZComApplication&) = delete;
    ZComApplication& operator=(const ZComApplication&) = delete;

    // The language that CreateComponent passes to the components this
    // deliverable creates.
    virtual int ComponentLanguage() const = 0;

    // This deliverable's application object, or null before it exists.
    static ZComApplication* Current();
};

class ZComponentApp : public ZComApplication {
public:
    // Runs when the library loads (a static object of the library): makes the
    // library's built-in resources its module's instance and the current
    // resources, and starts in Dutch.
    explicit ZComponentApp(ZComModule& module, const ResourceTable& builtinResources = kNoResources);
    ~ZComponentApp() override;

    // Stores the language. 3 makes the English resource library current when
    // it loads (tried again on every switch until it does), else the library's
    // own resources stay; any other code makes its own resources current.
    void SetLanguage(int language);
    int GetLanguage() const { return m_language; }

    int ComponentLanguage() const override { return m_language; }

    // This library's application object, or null.
    static ZComponentApp* Current();

    static const ResourceTable kNoResources;

private:
    ZComModule& m_module;
    std::unique_ptr<ResourceModule> m_builtin;
    std::mutex m_englishMutex;
    std::unique_ptr<ResourceModule> m_english;
    std::atomic<int> m_language{kLanguageDutch};
};

// The nested ILanguage of a component object: both methods act on the
// library's application object.
class ZImpILanguage : public ZImpInterface<ILanguage> {
public:
    using ZImpInterface<ILanguage>::ZImpInterface;
    HRESULT GetLanguage(int* language) override;
    HRESULT SetLanguage(int language) override;
};
