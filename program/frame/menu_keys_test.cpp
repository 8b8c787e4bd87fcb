// The menu bar a user meets, driven by the keyboard: for each kind of window
// and in both languages every menu title and every item of a menu has a
// mnemonic of its own, and Alt with a title's letter opens that title's menu.
#include "app_test_support.h"

#include "main_frame.h"
#include "menu_builder.h"
#include "message_box.h"
#include "profile.h"
#include "program_templates.h"
#include "recent_file_list.h"
#include "resource_ids.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <map>

using namespace app_testing;

namespace {

class MenuKeys : public SampleDataTest {
protected:
    MessageCapture messages;
};

// The letter Alt takes for text, or 0 without one.
QChar mnemonicOf(const QString& text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QChar() : QChar(key[0].key()).toLower();
}

// Each shown item of menu, and of its submenus, reachable by a letter of its own.
void expectOwnMnemonics(QMenu& menu, const QString& where)
{
    emit menu.aboutToShow();  // the window list and the command states fill in on opening
    std::map<QChar, QString> taken;
    for (QAction* action : menu.actions()) {
        // The recent-file placeholder makes way for numbered entries.
        if (action->isSeparator() || !action->isVisible() || CommandIdOf(action) == CRecentFileList::kFirstCommand)
            continue;
        const QChar key = mnemonicOf(action->text());
        EXPECT_FALSE(key.isNull()) << where.toStdString() << ": " << action->text().toStdString();
        if (!key.isNull()) {
            const auto [clash, fresh] = taken.emplace(key, action->text());
            EXPECT_TRUE(fresh) << where.toStdString() << ": " << action->text().toStdString() << " and "
                               << clash->second.toStdString();
        }
        if (action->menu())
            expectOwnMnemonics(*action->menu(), where + " > " + action->text());
    }
    emit menu.aboutToHide();
}

// Walks the menu bar the main window shows now.
void walkMenuBar(CMainFrame& frame, const QString& where)
{
    auto* bar = qobject_cast<QMenuBar*>(frame.menuWidget());
    ASSERT_NE(bar, nullptr) << where.toStdString();
    QCoreApplication::processEvents();
    std::map<QChar, QString> taken;
    for (QAction* title : bar->actions()) {
        const QString text = title->text();
        SCOPED_TRACE((where + " " + text).toStdString());
        EXPECT_TRUE(bar->actionGeometry(title).isValid()) << "every title shows on the bar itself";
        const QChar key = mnemonicOf(text);
        ASSERT_FALSE(key.isNull());
        const auto [clash, fresh] = taken.emplace(key, text);
        EXPECT_TRUE(fresh) << "clashes with " << clash->second.toStdString();
        ASSERT_NE(title->menu(), nullptr);
        expectOwnMnemonics(*title->menu(), where + " " + text);

        QApplication::setActiveWindow(&frame);
        QTest::keyClick(&frame, QKeySequence::mnemonic(text)[0].key(), Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->activeAction(), title) << "Alt with its letter opens this very menu";
        EXPECT_TRUE(title->menu()->isVisible());
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
    }
    int shownBars = 0;
    for (const QMenuBar* any : frame.findChildren<QMenuBar*>())
        shownBars += any->isVisible();
    EXPECT_EQ(shownBars, 1) << where.toStdString() << ": no earlier bar stays behind the one shown";
    const auto* overflow = bar->findChild<QToolButton*>("qt_menubar_ext_button");
    EXPECT_TRUE(!overflow || !overflow->isVisible()) << where.toStdString() << ": no title hides in the overflow";
}

TEST_F(MenuKeys, EveryWindowsMenuBarAnswersItsOwnMnemonicsInBothLanguages)
{
    for (const int language : {kDutch, kEnglish}) {
        const QString tongue = language == kEnglish ? "English" : "Dutch";
        WriteProfileInt("General", "Language", language);
        CQuorinApp app(ProgramTemplates());
        ASSERT_TRUE(app.InitInstance("quorin"));
        CMainFrame& frame = *app.MainFrame();
        frame.resize(900, 650);
        frame.show();
        QApplication::setActiveWindow(&frame);
        walkMenuBar(frame, tongue + " without a window");

        ASSERT_NE(app.OpenDocumentFile((samples() / "sample.qrd").string()), nullptr);
        ASSERT_NE(app.OpenDocumentFile((samples() / "sample.pfd").string()), nullptr);
        for (QMdiSubWindow* window : frame.GetMDIClient()->subWindowList()) {
            frame.GetMDIClient()->setActiveSubWindow(window);
            QCoreApplication::processEvents();
            walkMenuBar(frame, tongue + " " + window->windowTitle());
        }
        app.CloseAllDocuments();
    }
}

}  // namespace
