/*
 * Chooses the resource module that the program reads from, and locates and loads the English one
 * when asked for. UseDutch and UseEnglish both end in MakeCurrent, which installs the module and
 * then announces the change. The current module is passed on as a bare pointer, while ownership
 * stays here: the built-in module is a static and the English one belongs to a LanguageResources
 * object. That object must therefore outlive the time its module is current.
 */
#include "program_resources.h"

#include "program_resource_table.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// Makes module current. Every window hears of a switch as of a new
// translator (QEvent::LanguageChange) and takes its texts anew.
void MakeCurrent(ResourceModule* module)
{
    // Choosing the language already in use sends no event, so windows do not rebuild their texts
    // for nothing.
    if (GetResourceModule() == module)
        return;
    // The module is installed before the event goes out, so that a handler asking for the current
    // module gets the new one.
    SetResourceModule(module);
    // Without an application object there is nobody to tell, and only the current module changes.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack; postEvent would need one made with new.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(app, &change);
    }
}

}  // namespace

ResourceModule& BuiltInResources()
{
    // Built on the first call and the same object afterwards, so its address can be compared with
    // GetResourceModule(). The table's statics are finished before the module is, and statics are
    // destroyed in reverse order, so the texts still exist when the module is destroyed at exit.
    static ResourceModule module("Quorin", programResourceTable<ResourceLanguage::Dutch>());
    return module;
}

std::filesystem::path ProgramFolder()
{
    // applicationDirPath needs an application object. Before there is one, the Linux link
    // /proc/self/exe gives the path of the running program.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    // With an error code read_symlink reports a failure instead of throwing, and the function then
    // returns an empty path.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

LanguageResources::LanguageResources(std::filesystem::path programFolder) : m_programFolder(std::move(programFolder)) {}

void LanguageResources::UseDutch()
{
    MakeCurrent(&BuiltInResources());
}

bool LanguageResources::UseEnglish()
{
    if (!m_english) {
        // ResourceModule::Load refuses a path that is not absolute, so a relative program folder
        // is completed first. On failure m_english stays null and m_lastError holds the reason.
        m_english = ResourceModule::Load(std::filesystem::absolute(m_programFolder / kEnglishModuleFile), m_lastError);
        if (!m_english) {
            // Dutch is set explicitly rather than left as it was, so that a module is current
            // after a failure even when none was before the call.
            UseDutch();
            return false;
        }
    }
    MakeCurrent(m_english.get());
    return true;
}
