/*
 * Checks that dialogs and text lookups follow the current resource module. The Dutch module is
 * made current once for the whole run; the EnglishResources fixture swaps in the English library
 * for a single test and puts the Dutch one back. The current module is shared by the whole
 * program, so a test that changes it must restore it.
 */
#include "ask_dialog.h"
#include "aux_texts.h"
#include "choose_color_dialog.h"
#include "progress_window.h"
#include "qt_test_print.h"
#include "resource_module.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace auxserv;

namespace {

ResourceModule& builtinResources()
{
    // A static local is built on first use and outlives the tests, so the pointer passed to
    // SetResourceModule stays valid.
    static ResourceModule module("Auxserv", auxservBuiltinResources());
    return module;
}

// The component's own Dutch resources are current in every test, as the
// component's application object makes them when the library loads.
class BuiltinResourcesCurrent : public ::testing::Environment {
public:
    void SetUp() override { SetResourceModule(&builtinResources()); }
};
// Registered during static initialisation, before the tests run. GoogleTest owns the object; the
// variable exists only to make the call.
[[maybe_unused]] ::testing::Environment* const g_builtinResources =
    ::testing::AddGlobalTestEnvironment(new BuiltinResourcesCurrent);

// Makes the English resource module current for one test.
class EnglishResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        m_english = ResourceModule::Load(builtFile("libAuxservEnglish.so").toStdString(), error);
        // A failure here skips the test body, so no English text is checked against Dutch
        // resources.
        ASSERT_NE(m_english, nullptr) << error;
        SetResourceModule(m_english.get());
    }
    // Runs before the fixture's members are destroyed, so the current module never points to a
    // freed m_english.
    void TearDown() override { SetResourceModule(&builtinResources()); }

private:
    std::unique_ptr<ResourceModule> m_english;
};

QString buttonText(QWidget* dialog, int id)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id))->text();
}

TEST_F(EnglishResources, DialogsShowTheEnglishTexts)
{
    ZDlgYNAS ask("Question", "Go on?");
    EXPECT_EQ(buttonText(&ask, 287), "&Yes");
    EXPECT_EQ(buttonText(&ask, 289), "Always y&es");

    ZDlgChooseColor colour(0);
    EXPECT_EQ(colour.windowTitle(), "Select colour");
    EXPECT_EQ(colour.findChild<QListWidget*>("ctl_280")->item(0)->text(), "Scroll bar background");

    ZDlgProgress progress;
    EXPECT_EQ(progress.windowTitle(), "Progress");
    EXPECT_EQ(buttonText(progress.pane(1), 258), "&Stop");
    EXPECT_EQ(auxTextArg(IdsNotFound, "libz.so"), "libz.so not found.");
}

TEST(BuiltinResources, DutchBuiltInAndEveryTextTranslated)
{
    EXPECT_EQ(auxText(IdsVersion), "Versie");
    EXPECT_EQ(auxTextArg(IdsSaved, "/tmp/r.txt"), "Gegevens zijn opgeslagen in /tmp/r.txt.");
    // An unknown id gives an empty text, not an error.
    EXPECT_EQ(auxText(99999), "");

    std::string error;
    // Loaded but not made current: it is only searched by id.
    const auto english = ResourceModule::Load(builtFile("libAuxservEnglish.so").toStdString(), error);
    ASSERT_NE(english, nullptr) << error;
    const ResourceTable& dutch = auxservBuiltinResources();
    // EXPECT lets the loop go on, so one run lists every id without an English text.
    for (std::size_t i = 0; i < dutch.stringCount; ++i)
        EXPECT_NE(english->FindString(dutch.strings[i].id), nullptr) << "no English for " << dutch.strings[i].id;
}

} // namespace
