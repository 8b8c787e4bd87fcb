#pragma once
// The program's resources: the built-in Dutch ones and the English module
// beside the program, one of which is current at a time.
#include "resource_module.h"

#include <filesystem>
#include <memory>
#include <string>

// The built-in (Dutch) resources.
ResourceModule& BuiltInResources();

// The folder the program file lies in.
std::filesystem::path ProgramFolder();

// Switches the current resource module between the built-in Dutch resources
// and the English module. The English module is loaded on first use, by its
// full path in the program's folder, and stays loaded.
class LanguageResources {
public:
    static constexpr const char* kEnglishModuleFile = "English.so";

    explicit LanguageResources(std::filesystem::path programFolder = ProgramFolder());

    void UseDutch();
    // False when the module cannot be loaded: the Dutch resources stay current
    // and the next call tries again.
    bool UseEnglish();

    bool IsEnglishLoaded() const { return m_english != nullptr; }
    const std::string& LastError() const { return m_lastError; }

private:
    std::filesystem::path m_programFolder;
    std::unique_ptr<ResourceModule> m_english;
    std::string m_lastError;
};
