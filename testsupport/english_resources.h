#pragma once
// Makes the program's English module (it lies beside the test program)
// current for one test and puts back the module that was current before.
// The test binary needs the program's resources (qres) and a build
// dependency on the English module.
#include "program_resources.h"

#include <gtest/gtest.h>

namespace quorin::testing {

class EnglishResources {
public:
    EnglishResources() : m_previous(GetResourceModule())
    {
        EXPECT_TRUE(m_languages.UseEnglish()) << m_languages.LastError();
    }
    ~EnglishResources() { SetResourceModule(m_previous); }
    EnglishResources(const EnglishResources&) = delete;
    EnglishResources& operator=(const EnglishResources&) = delete;

    bool Loaded() const { return m_languages.IsEnglishLoaded(); }

private:
    ResourceModule* m_previous;
    LanguageResources m_languages;
};

}  // namespace quorin::testing
