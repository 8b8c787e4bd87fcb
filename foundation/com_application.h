#pragma once
// The application object of a deliverable as the component framework sees
// it: the language it hands to the components it creates. A component
// library's application object (ZComponentApp) also switches the library's
// resources between its built-in Dutch texts and its English resource
// library, lib<Name>English.so beside lib<Name>.so.
#include "com_module.h"
#include "com_object.h"
#include "interfaces/host_messages.h"
#include "interfaces/language.h"
#include "message_box.h"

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
    // Made on the library's first use (see ZComServer): makes the library's
    // built-in resources its module's instance and the current resources,
    // starts in Dutch and shows its messages through ownBoxes until a host
    // hands it its own function (an empty handler: the default of the
    // message-box seam).
    explicit ZComponentApp(ZComModule& module, const ResourceTable& builtinResources = kNoResources,
                           MessageBoxHandler ownBoxes = {});
    ~ZComponentApp() override;

    // Stores the language. 3 makes the English resource library current when
    // it loads (tried again on every switch until it does), else the library's
    // own resources stay; any other code makes its own resources current.
    void SetLanguage(int language);
    int GetLanguage() const { return m_language; }

    int ComponentLanguage() const override { return m_language; }

    // The library's message boxes go to the host's function; null: to its own again.
    void SetHostMessageBox(ZHostMessageBox function);

    // This library's application object, or null.
    static ZComponentApp* Current();

    static const ResourceTable kNoResources;

private:
    ZComModule& m_module;
    std::unique_ptr<ResourceModule> m_builtin;
    std::mutex m_englishMutex;
    std::unique_ptr<ResourceModule> m_english;
    std::atomic<int> m_language{kLanguageDutch};
    MessageBoxHandler m_ownBoxes;
    MessageBoxHandler m_previousBoxes;
};

