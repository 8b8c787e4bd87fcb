/*
 * Runs the document, view and frame classes with real Qt widgets, mostly through TestApp, which
 * joins a main frame, a template for notes and scripted answers to save questions. Command
 * handlers at the different levels append to one shared log, so its text shows who handled a
 * command and in what order. Tests open documents through a template, act on the frames, and then
 * look at the template's document list, the widgets and the settings. Windows are deleted with a
 * delay, so settle() has to run before a test counts what is left. The later tests cover held
 * updates, long work that blocks input, and the refreshing of command states.
 */
#include "archive.h"
#include "busy_input_gate.h"
#include "busy_work.h"
#include "mdi_child.h"
#include "mdi_frame.h"
#include "menu_builder.h"
#include "message_box.h"
#include "message_prompt.h"
#include "modal_test_helper.h"
#include "multi_doc_template.h"
#include "profile.h"
#include "registry.h"
#include "view.h"
#include "win_app.h"

#include "test_support.h"

#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <QMimeData>
#include <QProxyStyle>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QSplitter>
#include <QUrl>
#include <QDropEvent>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Further templates and menus take ids just above this one, up to 5 higher.
constexpr unsigned kMenuId = 300;

// Shared by handlers in unrelated objects and not emptied between tests, so a test clears it just
// before the commands it wants to see.
std::string g_log;

class NoteDoc : public CDocument {
public:
    // Only command 6 has an enabling rule. asked6 counts how often that rule is consulted, which
    // shows whether the command states are being refreshed.
    NoteDoc()
    {
        MapCommand(1, [] { g_log += "doc1 "; });
        MapCommand(2, [] { g_log += "doc2 "; });
        MapUpdateUI(6, [this](CCmdUI* ui) {
            ++asked6;
            ui->Enable(allow6);
        });
        MapCommand(6, [] { g_log += "doc6 "; });
    }
    const char* GetRuntimeClassName() const override { return "NoteDoc"; }
    void DeleteContents() override { text.clear(); }
    void Serialize(Archive& ar) override
    {
        // The length goes before the bytes, so that loading can size the text before filling it. A
        // file of one byte already fails at the length.
        if (ar.IsStoring()) {
            ar.writeInt32(static_cast<std::int32_t>(text.size()));
            ar.write(text.data(), text.size());
        } else {
            text.resize(static_cast<std::size_t>(ar.readInt32()));
            ar.readExact(text.data(), text.size());
        }
    }
    std::string text;
    bool allow6 = false;
    int asked6 = 0;
};

class NoteView : public CView {
public:
    NoteView()
    {
        MapCommand(1, [] { g_log += "view1 "; });
    }
    void OnUpdate(DocumentView*, long hint, void*) override { lastHint = hint; ++updates; }
    // -1 means that no update has arrived yet; the initial update replaces it with its hint.
    long lastHint = -1;
    int updates = 0;
};

class NoteFrame : public CMDIChildWnd {
public:
    NoteFrame()
    {
        MapCommand(2, [] { g_log += "child2 "; });
        MapCommand(3, [] { g_log += "child3 "; });
    }
};

class MainFrame : public CMDIFrameWnd {
public:
    MainFrame()
    {
        MapCommand(3, [] { g_log += "main3 "; });
        MapCommand(4, [] { g_log += "main4 "; });
    }
};

class TestApp : public CWinApp {
public:
    // The comma expression clears the settings before the base class is constructed, so the
    // application does not start with what an earlier test stored.
    TestApp() : CWinApp((quorin::testing::freshSettings(), "Quorin"))
    {
        MapCommand(4, [] { g_log += "app4 "; });
        MapCommand(5, [] { g_log += "app5 "; });
        // The application owns the template; docTemplate is a shortcut to it. The first field of
        // the string is empty, so these windows have no fixed name and show the document's title.
        docTemplate = static_cast<CMultiDocTemplate*>(AddDocTemplate(std::make_unique<CMultiDocTemplate>(
            kMenuId, "\nNotitie\nNotitie\nNotities (*.not)\n.not\nNotitie.Document\nNotitie Document",
            [] { return std::make_unique<NoteDoc>(); }, [] { return new NoteFrame; }, [] { return new NoteView; })));
        frame.show();
        SetMainWnd(&frame);
        // Save questions are answered here; every other box goes to the capture.
        previousBoxes = SetMessageBoxHandler([this](MessageBoxKind kind, const std::string& caption,
                                                    const std::string& text) {
            // The handler that was in place before is called for the other kinds, so errors and
            // notices still end up in the recorded messages.
            if (kind != MessageBoxKind::YesNoCancel)
                return previousBoxes(kind, caption, text);
            questions.push_back(text);
            return answer == SaveAnswer::Yes ? kAnswerYes : answer == SaveAnswer::No ? kAnswerNo : kAnswerCancel;
        });
    }
    ~TestApp() override
    {
        // The handler captures this object, so it is taken out before the members go. The
        // documents close while the frame and the template still exist.
        SetMessageBoxHandler(previousBoxes);
        CloseAllDocuments();
    }
    std::string PromptSavePath(CDocument& doc) override
    {
        // An empty savePath counts as a cancelled chooser. The real dialog is opened only by the
        // test that drives it.
        return realSaveDialog ? CWinApp::PromptSavePath(doc) : savePath;
    }
    bool realSaveDialog = false;

    MainFrame frame;
    CMultiDocTemplate* docTemplate;
    SaveAnswer answer = SaveAnswer::Cancel;
    std::string savePath;
    std::vector<std::string> questions;
    // A member, so it exists before the constructor body installs the handler for save questions,
    // and that handler can pass boxes on to it.
    MessageCapture errors;
    MessageBoxHandler previousBoxes;
};

NoteDoc* newNote(TestApp& app)
{
    // An empty path asks for a new, untitled document with its window.
    return static_cast<NoteDoc*>(app.docTemplate->OpenDocumentFile({}));
}

CMDIChildWnd* frameOf(CDocument* doc)
{
    // Needs a document with at least one view, which must be a CView; a plain DocumentView would
    // make the cast wrong.
    return static_cast<CView*>(doc->GetViews().front())->GetParentFrame();
}

void settle()
{
    // processEvents alone leaves deferred deletions waiting when no event loop runs around it, so
    // they are sent first. What the deletions themselves post is then handled by the second call.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

}  // namespace

TEST(DocView, CommandsRouteViewDocumentChildFrameMainFrameApplication)
{
    TestApp app;
    NoteDoc* doc = newNote(app);
    ASSERT_NE(doc, nullptr);
    g_log.clear();
    // Neighbouring levels share an id: the view and document both handle 1, document and child
    // frame 2, child and main frame 3, main frame and application 4. Only the application has 5.
    // Each id therefore shows which of two levels comes first.
    for (unsigned id = 1; id <= 5; ++id)
        EXPECT_TRUE(app.frame.ExecuteCommand(id)) << id;
    EXPECT_EQ(g_log, "view1 doc2 child3 main4 app5 ");
    EXPECT_FALSE(app.frame.ExecuteCommand(99)) << "nobody handles it, so it is disabled";

    EXPECT_FALSE(app.frame.QueryCommandUI(6).IsEnabled());
    EXPECT_FALSE(app.frame.ExecuteCommand(6)) << "a disabled command does not run";
    doc->allow6 = true;
    EXPECT_TRUE(app.frame.ExecuteCommand(6));
    EXPECT_EQ(g_log, "view1 doc2 child3 main4 app5 doc6 ");

    // Without a document window the route skips straight to the main frame.
    doc->OnCloseDocument();
    settle();
    g_log.clear();
    EXPECT_FALSE(app.frame.ExecuteCommand(1));
    EXPECT_TRUE(app.frame.ExecuteCommand(3));
    EXPECT_EQ(g_log, "main3 ");
}

TEST(DocView, MenuActionsFollowTheEnablingRules)
{
    // Each line holds a level, a command id and a text. Level 0 is the popup itself, a null text
    // makes a separator, and what follows the tab becomes the shortcut.
    static const MenuLine lines[] = {
        {0, 0, "&Test"}, {1, 5, "&Vijf\tCtrl+5"}, {1, 6, "&Zes"}, {1, 0, nullptr}, {1, 99, "&Niemand"},
    };
    static const MenuResource menu{kMenuId, lines, std::size(lines)};
    TestApp app;
    app.frame.SetDefaultMenu(BuildMenuTree(menu));
    app.frame.OnUpdateFrameMenu();
    NoteDoc* doc = newNote(app);
    doc->allow6 = true;

    // value(0) gives null when there is no popup, so the check below fails cleanly where an index
    // would go out of range.
    QMenu* popup = app.frame.menuBar()->findChildren<QMenu*>().value(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title(), "&Test");
    ASSERT_EQ(popup->actions().size(), 4);
    // The items are enabled or greyed as the popup is about to show. No user opens it here, so the
    // signal is sent by hand.
    emit popup->aboutToShow();
    QAction* five = popup->actions()[0];
    EXPECT_EQ(five->text(), "&Vijf");
    EXPECT_EQ(five->shortcut(), QKeySequence("Ctrl+5"));
    EXPECT_TRUE(five->isEnabled());
    EXPECT_TRUE(popup->actions()[1]->isEnabled());
    EXPECT_TRUE(popup->actions()[2]->isSeparator());
    // Nothing on the route handles 99, so its item is grey; 6 is enabled through the rule of the
    // active document.
    EXPECT_FALSE(popup->actions()[3]->isEnabled());

    g_log.clear();
    five->trigger();
    EXPECT_EQ(g_log, "app5 ");
}

TEST(DocView, ClosingAModifiedWindowAsksToSave)
{
    const auto dir = quorin::testing::makeTempDir("close");
    struct Case {
        SaveAnswer answer;
        bool windowCloses;
        bool fileWritten;
    };
    // Yes and No both close the window and differ only in the file; Cancel keeps the window and
    // the document open.
    const Case cases[] = {
        {SaveAnswer::Yes, true, true},
        {SaveAnswer::No, true, false},
        {SaveAnswer::Cancel, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        TestApp app;
        app.answer = c.answer;
        // A file name per case, so that a file from the Yes case cannot pass for one written
        // later.
        app.savePath = (dir / ("note" + std::to_string(n++) + ".not")).string();
        NoteDoc* doc = newNote(app);
        ASSERT_NE(doc, nullptr);
        // The number is 1 in each round, because each round has a new application and template.
        EXPECT_EQ(doc->GetTitle(), "Notitie1");
        doc->text = "koers";
        doc->SetModifiedFlag();

        // A QPointer turns null when the frame is deleted, so the test can ask whether it is gone
        // without touching a dangling pointer.
        QPointer<CMDIChildWnd> frame = frameOf(doc);
        frame->close();
        settle();
        ASSERT_EQ(app.questions.size(), 1u);
        EXPECT_EQ(app.questions[0], "Wijzigingen in Notitie1 opslaan?");
        EXPECT_EQ(frame.isNull(), c.windowCloses);
        EXPECT_EQ(app.docTemplate->GetDocuments().empty(), c.windowCloses);
        EXPECT_EQ(std::filesystem::exists(app.savePath), c.fileWritten);
    }
}

TEST(DocView, ASecondWindowClosesWithoutQuestionAndTheLastAsks)
{
    TestApp app;
    app.answer = SaveAnswer::No;
    NoteDoc* doc = newNote(app);
    doc->SetModifiedFlag();
    // Opens a second window on the same document, giving it two views and two frames.
    ASSERT_TRUE(app.frame.ExecuteCommand(CMDIFrameWnd::ID_WINDOW_NEW));
    ASSERT_EQ(doc->GetViews().size(), 2u);

    QPointer<CMDIChildWnd> second = frameOf(doc);
    static_cast<CView*>(doc->GetViews().back())->GetParentFrame()->close();
    settle();
    // The document is modified, but it lives on in the other window, so nothing would be lost and
    // nothing is asked.
    EXPECT_TRUE(app.questions.empty());
    EXPECT_EQ(doc->GetViews().size(), 1u);

    // Checks that the remaining view is still attached and still receives updates.
    doc->UpdateAllViews(nullptr, 101);
    EXPECT_EQ(static_cast<NoteView*>(doc->GetViews().front())->lastHint, 101);

    frameOf(doc)->close();
    settle();
    EXPECT_EQ(app.questions.size(), 1u);
    EXPECT_TRUE(app.docTemplate->GetDocuments().empty());
}

TEST(DocView, OpensFilesByExtensionOnceAndRemembersThem)
{
    const auto dir = quorin::testing::makeTempDir("open");
    TestApp app;
    // The list keeps two entries. Opening a, b and c in turn leaves c and b, newest first, and a
    // drops out.
    app.LoadStdProfileSettings(2);
    std::vector<std::string> paths;
    for (const char* name : {"a.not", "b.NOT", "c.not"}) {
        // These documents belong to no template and have no window; they only serve to write the
        // files.
        NoteDoc doc;
        doc.text = name;
        paths.push_back((dir / name).string());
        ASSERT_TRUE(doc.OnSaveDocument(paths.back()));
    }

    // The quotes are removed before the path is used, as GetPathName shows below.
    auto* a = static_cast<NoteDoc*>(app.OpenDocumentFile("\"" + paths[0] + "\""));
    ASSERT_NE(a, nullptr) << "a quoted name opens";
    EXPECT_EQ(a->text, "a.not");
    EXPECT_EQ(a->GetPathName(), paths[0]);
    EXPECT_EQ(a->GetTitle(), "a.not");
    EXPECT_EQ(static_cast<NoteView*>(a->GetViews().front())->updates, 1) << "the initial update";
    EXPECT_EQ(app.OpenDocumentFile(paths[0]), a) << "an open file is not opened twice";
    ASSERT_NE(app.OpenDocumentFile(paths[1]), nullptr) << "the extension matches in any letter case";
    ASSERT_NE(app.OpenDocumentFile(paths[2]), nullptr);
    EXPECT_EQ(app.GetRecentFileList()->GetEntries(), (std::vector<std::string>{paths[2], paths[1]}));
    EXPECT_EQ(GetProfileString("Recent File List", "File1"), paths[2]);
    {
        CRecentFileList reread(2);
        reread.ReadList([](const std::string& entry) { return GetProfileString("Recent File List", entry.c_str()); });
        EXPECT_EQ(reread.GetEntries(), app.GetRecentFileList()->GetEntries()) << "the next run finds the same list";
    }

    // No template takes .txt, so nothing opens and one error is reported under the application's
    // name.
    EXPECT_EQ(app.OpenDocumentFile((dir / "x.txt").string()), nullptr);
    ASSERT_EQ(app.errors.texts().size(), 1u);
    EXPECT_EQ(app.errors.messages()[0].caption, "Quorin");
    EXPECT_EQ(app.errors.texts()[0], "Onbekend bestandstype: " + (dir / "x.txt").string());

    // One byte is too short for the length that Serialize reads first, so the opening fails after
    // the extension has matched.
    std::ofstream((dir / "bad.not").string()) << "x";
    EXPECT_EQ(app.OpenDocumentFile((dir / "bad.not").string()), nullptr);
    EXPECT_EQ(app.docTemplate->GetDocuments().size(), 3u) << "the failed document and its window are gone";
    // The document leaves the template at once but its window is deleted later, so the child
    // windows are counted only after this.
    settle();
    EXPECT_EQ(app.frame.GetMDIClient()->subWindowList().size(), 3);
}

TEST(DocView, HeldRecentFileWritesStoreTheListOnceAsItEnds)
{
    const auto dir = quorin::testing::makeTempDir("held");
    const std::string a = (dir / "a.not").string(), b = (dir / "b.not").string(), c = (dir / "c.not").string();
    TestApp app;
    app.LoadStdProfileSettings(2);
    // b goes in before a, so the stored list reads a, b.
    app.AddToRecentFileList(b);
    app.AddToRecentFileList(a);
    const auto hiveFile = RegistryFolder() / "HKEY_CURRENT_USER.ini";
    // Tells whether the settings file was written. It counts on a write putting a new file in
    // place of the old one, which changes the inode even when the text stays the same.
    auto inode = [&] {
        struct stat info {};
        EXPECT_EQ(stat(hiveFile.c_str(), &info), 0);
        return info.st_ino;
    };
    const ino_t stored = inode();
    {
        // Within the hold the list goes from a, b to b, a and back again, so when the hold ends it
        // equals what is stored.
        const CWinApp::RecentFileWritesHeld held(app);
        app.AddToRecentFileList(b);
        EXPECT_EQ(app.GetRecentFileList()->GetEntries(), (std::vector<std::string>{b, a})) << "the list follows at once";
        EXPECT_EQ(GetProfileString("Recent File List", "File1"), a) << "the settings wait";
        app.AddToRecentFileList(a);
    }
    EXPECT_EQ(inode(), stored) << "a list that ends as stored is not written again";
    {
        // Holds nest: the end of the inner one stores nothing, and the outer one writes the list.
        // With room for two, adding c to a, b gives c, a.
        const CWinApp::RecentFileWritesHeld outer(app);
        {
            const CWinApp::RecentFileWritesHeld inner(app);
            app.AddToRecentFileList(c);
        }
        EXPECT_EQ(GetProfileString("Recent File List", "File1"), a) << "held until the last hold ends";
    }
    EXPECT_EQ(GetProfileString("Recent File List", "File1"), c);
    EXPECT_EQ(GetProfileString("Recent File List", "File2"), a);
}

TEST(DocView, RecentFilesAppearInTheMenuAndAMissingOneLeaves)
{
    // The item with id 57616 marks the place of the recent files; the entries replace it and take
    // the ids 57616, 57617 and so on.
    static const MenuLine lines[] = {{0, 0, "&Bestand"}, {1, 57616, "Recent File"}, {1, 57665, "E&xit"}};
    static const MenuResource menu{kMenuId + 1, lines, std::size(lines)};
    const auto dir = quorin::testing::makeTempDir("mru");
    TestApp app;
    app.LoadStdProfileSettings(4);
    app.frame.SetDefaultMenu(BuildMenuTree(menu));
    app.frame.OnUpdateFrameMenu();
    // Looked up afresh each time, because a change of the list rebuilds the menu and a kept
    // pointer could be left dangling.
    auto fileMenu = [&] { return app.frame.menuBar()->findChildren<QMenu*>().value(0); };
    ASSERT_EQ(fileMenu()->actions().size(), 2);
    EXPECT_FALSE(fileMenu()->actions()[0]->isEnabled()) << "an empty list shows the disabled placeholder";

    // Neither file exists, and adding does not check that. The first one added becomes the second
    // entry.
    app.AddToRecentFileList((dir / "gone.not").string());
    app.AddToRecentFileList((dir / "other.not").string());
    ASSERT_EQ(fileMenu()->actions().size(), 3);
    // The path itself may be shortened, depending on the length of the temporary folder's.
    const QString newest = fileMenu()->actions()[0]->text();
    EXPECT_TRUE(newest.startsWith("&1 ") && newest.endsWith("other.not")) << newest.toStdString();

    EXPECT_FALSE(app.frame.ExecuteCommand(57616 + 2)) << "no third entry";
    // 57616 + 1 is the second entry, gone.not. The command counts as run although the opening
    // fails; the entry leaves the list, while other.not, equally absent but not tried, stays.
    EXPECT_TRUE(app.frame.ExecuteCommand(57616 + 1));
    EXPECT_EQ(app.GetRecentFileList()->GetEntries(), std::vector<std::string>{(dir / "other.not").string()});
    EXPECT_EQ(app.errors.texts().size(), 1u) << "the failure was reported";
}

TEST(DocView, AMenuHeldUntilTheFrameShowsIsBuiltOnceForWhatShowsFirst)
{
    static const MenuLine dutchLines[] = {{0, 0, "&Bestand"}, {1, 57665, "&Afsluiten"}};
    static const MenuLine englishLines[] = {{0, 0, "&File"}, {1, 57665, "E&xit"}};
    static const MenuResource dutch{kMenuId + 2, dutchLines, std::size(dutchLines)};
    static const MenuResource english{kMenuId + 3, englishLines, std::size(englishLines)};
    MainFrame frame;
    frame.HoldMenuUntilShown();
    frame.SetDefaultMenu(BuildMenuTree(dutch));
    frame.OnUpdateFrameMenu();
    frame.SetDefaultMenu(BuildMenuTree(english));  // as a start in English switches
    frame.OnUpdateFrameMenu();
    // menuWidget() is asked because QMainWindow::menuBar() would create an empty bar when there is
    // none, and so spoil the check.
    EXPECT_EQ(frame.menuWidget(), nullptr) << "nothing built while hidden";
    {
        // Two things hold the menu back here, the hidden frame and this object. Showing the frame
        // lifts only the first, so the bar appears when the scope ends.
        const CMDIFrameWnd::MenuUpdatesHeld opening(frame);
        frame.show();
        EXPECT_EQ(frame.menuWidget(), nullptr) << "the start's own hold still lives";
    }
    ASSERT_NE(frame.menuWidget(), nullptr);
    EXPECT_EQ(frame.findChildren<QMenuBar*>().size(), 1) << "built once";
    // Only the last menu set is built; the Dutch one, replaced before the frame was shown, is not.
    EXPECT_EQ(frame.menuBar()->actions().front()->text(), "&File");

    frame.SetDefaultMenu(BuildMenuTree(dutch));
    frame.OnUpdateFrameMenu();
    EXPECT_EQ(frame.menuBar()->actions().front()->text(), "&Bestand") << "shown, it rebuilds at once";
}

TEST(DocView, HeldMenuUpdatesBuildTheBarOnceAsTheLastHoldEnds)
{
    static const MenuLine lines[] = {{0, 0, "&Bestand"}, {1, 57616, "Recent File"}, {1, 57665, "E&xit"}};
    static const MenuResource menu{kMenuId + 1, lines, std::size(lines)};
    const auto dir = quorin::testing::makeTempDir("menuheld");
    TestApp app;
    app.LoadStdProfileSettings(4);
    app.frame.SetDefaultMenu(BuildMenuTree(menu));
    app.frame.OnUpdateFrameMenu();
    // Kept only to compare addresses: a rebuild puts another bar in place, so the same pointer
    // means that nothing was built.
    const QWidget* const first = app.frame.menuBar();
    auto fileMenu = [&] { return app.frame.menuBar()->findChildren<QMenu*>().value(0); };
    {
        const CMDIFrameWnd::MenuUpdatesHeld outer(app.frame);
        {
            const CMDIFrameWnd::MenuUpdatesHeld inner(app.frame);
            app.AddToRecentFileList((dir / "a.not").string());
            app.AddToRecentFileList((dir / "b.not").string());
        }
        EXPECT_EQ(app.frame.menuBar(), first) << "no bar built while a hold lives";
    }
    ASSERT_NE(app.frame.menuBar(), first);
    // Two recent files and the exit item; the files were added while the inner hold lived and show
    // once the outer one has ended.
    ASSERT_EQ(fileMenu()->actions().size(), 3) << "the bar shows both files";
    EXPECT_TRUE(fileMenu()->actions()[0]->text().endsWith("b.not"));

    const QWidget* const shown = app.frame.menuBar();
    { const CMDIFrameWnd::MenuUpdatesHeld idle(app.frame); }
    EXPECT_EQ(app.frame.menuBar(), shown) << "a hold with nothing asked builds nothing";
}

TEST(DocView, ATemplateOfTheResourcesNamesItsDocumentsInTheCurrentLanguage)
{
    static const StringResource dutch[] = {{500, "\nNotitie\nNotitie"}};
    static const StringResource english[] = {{500, "\nNote\nNote"}};
    static const ResourceTable dutchTable{kResourceTableVersion, dutch, std::size(dutch), nullptr, 0, nullptr, 0};
    static const ResourceTable englishTable{kResourceTableVersion, english, std::size(english), nullptr, 0, nullptr, 0};
    ResourceModule dutchModule("nl", dutchTable);
    ResourceModule englishModule("en", englishTable);
    SetResourceModule(&dutchModule);
    // The test reads only names, so the functions that would make a frame and a view return null.
    CMultiDocTemplate notes(500, [] { return std::make_unique<NoteDoc>(); }, [] { return nullptr; },
                            [] { return nullptr; });
    EXPECT_EQ(notes.GetDocString(CDocTemplate::docName), "Notitie");
    // The template keeps the resource id and looks its text up when asked, so changing the module
    // changes the names of a template that already exists.
    SetResourceModule(&englishModule);
    EXPECT_EQ(notes.GetDocString(CDocTemplate::docName), "Note");
    EXPECT_EQ(notes.NextUntitledTitle(), "Note1");
    // The current module is a global pointer and the modules are locals, so it must be cleared
    // before they are destroyed.
    SetResourceModule(nullptr);
}

TEST(DocView, ContextMenuCommandsTakeTheRouteFromTheirView)
{
    // The string has the same id as the command. The part before the newline becomes the status
    // tip, the part after it the tool tip.
    static const StringResource strings[] = {{1, "Voert een uit\nEen"}};
    static const ResourceTable table{kResourceTableVersion, strings, std::size(strings), nullptr, 0, nullptr, 0};
    ResourceModule resources("test", table);
    SetResourceModule(&resources);
    static const MenuLine lines[] = {{0, 0, "Popup"}, {1, 1, "&Een"}, {1, 6, "&Zes"}, {1, 99, "&Niemand"}};
    static const MenuResource popup{400, lines, std::size(lines)};

    TestApp app;
    NoteDoc* first = newNote(app);
    NoteDoc* second = newNote(app);
    auto* firstView = static_cast<NoteView*>(first->GetViews().front());
    // Makes the other window active, so the menu has to work for a view that is not the active one
    // when it opens.
    app.frame.GetMDIClient()->setActiveSubWindow(frameOf(second));
    second->allow6 = true;  // enabled for the active window's document only

    // The tree's root only wraps the popups; its first child is the one to show.
    QMenu* menu = firstView->TrackPopupMenu(BuildMenuTree(popup).children.front(), QPoint(10, 10));
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->statusTip(), "Voert een uit");
    EXPECT_EQ(actions[0]->toolTip(), "Een");
    EXPECT_TRUE(actions[0]->isEnabled());
    // first still has allow6 false and second has it true, so the answer tells which document was
    // asked.
    EXPECT_FALSE(actions[1]->isEnabled()) << "decided by the first document, not the active one";
    EXPECT_FALSE(actions[2]->isEnabled());
    EXPECT_EQ(app.frame.MDIGetActive(), frameOf(first)) << "the view's window became the active one";

    g_log.clear();
    actions[0]->trigger();
    EXPECT_EQ(g_log, "view1 ");
    menu->close();
    SetResourceModule(nullptr);
}

TEST(DocView, AViewAskingForItsCommandsLeavesTheActiveWindowActive)
{
    TestApp app;
    NoteDoc* first = newNote(app);
    NoteDoc* second = newNote(app);
    auto* firstView = static_cast<NoteView*>(first->GetViews().front());
    app.frame.GetMDIClient()->setActiveSubWindow(frameOf(second));
    second->allow6 = true;

    // The view's own route counts only during this query. The next line asks through the frame and
    // gets the answer of the active window's document, which allows 6.
    EXPECT_FALSE(firstView->QueryCommandUI(6).IsEnabled()) << "decided by the view's own document";
    EXPECT_TRUE(app.frame.QueryCommandUI(6).IsEnabled()) << "the route is the active window's again";
    // Updating the views and marking the document must not bring its window forward either.
    first->UpdateAllViews(nullptr, 0);
    first->SetModifiedFlag(true);
    EXPECT_EQ(app.frame.MDIGetActive(), frameOf(second));
}

TEST(DocView, FilesDroppedOnTheFrameOpen)
{
    const auto dir = quorin::testing::makeTempDir("drop");
    const std::string path = (dir / "dropped.not").string();
    NoteDoc saved;
    saved.text = "x";
    ASSERT_TRUE(saved.OnSaveDocument(path));

    TestApp app;
    app.frame.DragAcceptFiles();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // A drop follows an accepted enter, so both events are sent, sharing one data object that
    // outlives them.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&app.frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&app.frame, &drop);
    ASSERT_EQ(app.docTemplate->GetDocuments().size(), 1u);
    EXPECT_EQ(app.docTemplate->GetDocuments()[0]->GetPathName(), path);
}

TEST(DocView, SaveAsAsksForANameWithTheDocumentsFileType)
{
    const auto dir = quorin::testing::makeTempDir("saveas");
    TestApp app;
    app.realSaveDialog = true;
    NoteDoc* doc = newNote(app);
    doc->text = "nieuw";
    QStringList offered;
    // Set up before the command, because ExecuteCommand returns only after the dialog has closed.
    // The check inside leaves only this function when it fails, not the test.
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->nameFilters();
        // The name is given without an extension, so that the one added by the save can be seen.
        dialog->selectFile(QString::fromStdString((dir / "notitie").string()));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_TRUE(app.frame.ExecuteCommand(command_ids::ID_FILE_SAVE_AS));
    EXPECT_EQ(offered.value(0), "Notities (*.not)");
    const std::string expected = (dir / "notitie.not").string();
    EXPECT_EQ(doc->GetPathName(), expected) << "the document's extension is added";
    EXPECT_TRUE(std::filesystem::exists(expected));
    EXPECT_EQ(doc->GetTitle(), "notitie.not");
    EXPECT_EQ(app.frame.windowTitle(), "Quorin - notitie.not");
}

TEST(DocView, DestroyingTheMainFrameClosesTheDocuments)
{
    // TestApp is not used, because its frame is a member and cannot be destroyed before the
    // application.
    CWinApp app("Quorin");
    auto* docTemplate = static_cast<CMultiDocTemplate*>(app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        kMenuId, "\nNotitie\nNotitie\nNotities (*.not)\n.not\nNotitie.Document\nNotitie Document",
        [] { return std::make_unique<NoteDoc>(); }, [] { return new NoteFrame; }, [] { return new NoteView; })));
    auto frame = std::make_unique<MainFrame>();
    app.SetMainWnd(frame.get());
    CDocument* doc = docTemplate->OpenDocumentFile({});
    // A second window on the document, so closing must cope with more than one frame.
    ASSERT_NE(docTemplate->CreateNewFrame(doc), nullptr);
    frame.reset();
    EXPECT_TRUE(docTemplate->GetDocuments().empty());
    // The application has let go of the main frame, so no pointer to the destroyed window stays
    // behind.
    EXPECT_EQ(app.GetMainWnd(), nullptr);
}

namespace {
// A price-window-like frame: two panes side by side, the second one active,
// captioned with the template's window name instead of the document title.
class SplitFrame : public CMDIChildWnd {
public:
    SplitFrame() { SetAddToTitle(false); }
    bool OnCreateClient(CCreateContext& context) override
    {
        auto* splitter = new QSplitter;
        // The first pane takes the view class from the context; the second names its own. Both
        // attach to the same document.
        CView* text = CreateView(context);
        CView* chart = CreateView(context, [] { return new NoteView; });
        if (!text || !chart)
            return false;
        splitter->addWidget(text);
        splitter->addWidget(chart);
        // The frame takes over the splitter, and through it both panes.
        setWidget(splitter);
        // Decides which pane's view stands at the start of the command route when this window is
        // active.
        SetActiveView(chart);
        return true;
    }
};
}  // namespace

TEST(DocView, SplitFramesAndTheWindowMenu)
{
    TestApp app;
    auto* split = static_cast<CMultiDocTemplate*>(app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        kMenuId + 2, "Koers\nQuorin\nQuorin\nQuorin Files (*.qrd)\n.qrd\nQuorin.Document\nQuorin Document",
        [] { return std::make_unique<NoteDoc>(); }, [] { return new SplitFrame; }, [] { return new NoteView; })));
    CDocument* doc = split->OpenDocumentFile({});
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetViews().size(), 2u);
    for (DocumentView* view : doc->GetViews())
        EXPECT_EQ(static_cast<NoteView*>(view)->updates, 1) << "every pane gets the initial update";
    CMDIChildWnd* frame = frameOf(doc);
    EXPECT_EQ(frame->GetActiveView(), doc->GetViews().back());
    EXPECT_EQ(frame->windowTitle(), "Koers");
    // The child's caption stays at the template's window name, but the main frame follows the
    // document's title.
    doc->SetTitle("AEX (AHOLD)");
    EXPECT_EQ(frame->windowTitle(), "Koers");
    EXPECT_EQ(app.frame.windowTitle(), "Quorin - AEX (AHOLD)");

    static const MenuLine lines[] = {{0, 0, "&Window"}, {1, CMDIFrameWnd::ID_WINDOW_CASCADE, "&Cascade"}};
    static const MenuResource menu{kMenuId + 3, lines, std::size(lines)};
    app.frame.SetDefaultMenu(BuildMenuTree(menu));
    newNote(app);  // its template has no menu of its own, so the frame's shows
    QMenu* windowMenu = app.frame.menuBar()->findChildren<QMenu*>().value(0);
    ASSERT_NE(windowMenu, nullptr);
    emit windowMenu->aboutToShow();
    QStringList texts;
    for (QAction* action : windowMenu->actions())
        texts << action->text();
    // The command, a separator with empty text, and then the windows in the order they were
    // opened. The item at index 2 is therefore the split window, which is not active at this
    // point.
    EXPECT_EQ(texts, (QStringList{"&Cascade", "", "&1 Koers", "&2 Notitie1"}));
    windowMenu->actions()[2]->trigger();
    EXPECT_EQ(app.frame.MDIGetActive(), frame);
}

namespace {
// A document that renames itself as it is made, as a price file does while it opens.
class RenamingDoc : public NoteDoc {
public:
    bool OnNewDocument() override
    {
        for (const char* title : {"koers.qrd", "koers", "koers (AEX)"})
            SetTitle(title);
        // The base class runs after the renaming and keeps the title, so "koers (AEX)" is the name
        // that counts.
        return NoteDoc::OnNewDocument();
    }
};

// Counts the layouts of a title bar's caption: each asks the style where the caption goes.
class CaptionLayoutCount : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        const auto* titleBar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
        // Only a title bar with text counts; while it is empty there is no caption to lay out. The
        // counter is mutable because the style function is const.
        if (control == CC_TitleBar && sub == SC_TitleBarLabel && titleBar && !titleBar->text.isEmpty())
            ++layouts;
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
    mutable int layouts = 0;
};

class CaptionChanges : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            ++changes;
        // False lets the event go on to the window, so counting changes nothing.
        return false;
    }
    int changes = 0;
};
}  // namespace

TEST(DocView, AWindowTakesItsDocumentsLastNameOnceAndLaysItOutOnlyAFewTimes)
{
    CaptionLayoutCount style;  // outlives the windows
    // The window only points to its filter and style, so both are declared before the application
    // and destroyed after it.
    CaptionChanges captions;
    TestApp app;
    auto* renaming = static_cast<CMultiDocTemplate*>(app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        kMenuId + 4, "\nKoers\nKoers\nQuorin Files (*.qrd)\n.qrd\nQuorin.Document\nQuorin Document",
        [] { return std::make_unique<RenamingDoc>(); },
        [&] {
            auto* frame = new SplitFrame;
            // SplitFrame turned this off in its constructor; the test needs the document's title
            // in the caption.
            frame->SetAddToTitle(true);
            frame->setStyle(&style);
            // Style and filter are attached before the template puts the frame to use, so no
            // caption change is missed.
            frame->installEventFilter(&captions);
            return frame;
        },
        [] { return new NoteView; })));
    CDocument* doc = renaming->OpenDocumentFile({});
    ASSERT_NE(doc, nullptr);
    CMDIChildWnd* frame = frameOf(doc);
    EXPECT_EQ(frame->windowTitle(), "koers (AEX)");
    EXPECT_EQ(app.frame.windowTitle(), "Quorin - koers (AEX)");
    settle();
    // Three names were set while the document was being made, but the window saw a single change.
    EXPECT_EQ(captions.changes, 1);
    // A caption set before the window shows is laid out again with each of
    // its geometry updates: over 30 times here.
    EXPECT_LE(style.layouts, 6);

    doc->SetTitle("koers (BAM)");
    EXPECT_EQ(frame->windowTitle(), "koers (BAM)") << "later names follow at once";
}

namespace {
// Half the workspace, and counts the resizes it gets once on the screen.
class HalfFrame : public NoteFrame {
public:
    QSize DefaultSize(const QMdiArea& area) const override { return area.viewport()->size() / 2; }
    void resizeEvent(QResizeEvent* event) override
    {
        // Sizing before the window shows is expected and leaves the counter alone; only later
        // resizes, which a user would see, are counted.
        if (isVisible())
            ++shownResizes;
        NoteFrame::resizeEvent(event);
    }
    int shownResizes = 0;
};
}  // namespace

TEST(DocView, WindowsWithoutAStoredPlaceOpenAtTheirSizeCascadedAndAreNotResizedOnceShown)
{
    TestApp app;
    app.frame.resize(800, 600);
    auto* halves = static_cast<CMultiDocTemplate*>(app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        kMenuId + 5, "\nHalf\nHalf\nHalves (*.hlf)\n.hlf\nHalf.Document\nHalf Document",
        [] { return std::make_unique<NoteDoc>(); }, [] { return new HalfFrame; }, [] { return new NoteView; })));
    // Carries out the layout that waits after the resize, so the workspace is measured at its
    // final size.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize half = app.frame.GetMDIClient()->viewport()->size() / 2;
    ASSERT_FALSE(half.isEmpty());
    // The cascade moves by the height of a title bar: the first window stands at 0, 0 and the
    // second one title bar to the right and down.
    const int step = app.frame.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    for (int i = 0; i < 2; ++i) {
        auto* frame = static_cast<HalfFrame*>(frameOf(halves->OpenDocumentFile({})));
        settle();
        EXPECT_EQ(frame->geometry(), QRect(QPoint(i * step, i * step), half));
        EXPECT_EQ(frame->shownResizes, 0);
    }
}

// A tool window stays above the frame and is listed after the documents
// while it is shown; choosing it there brings it forward.
TEST(DocView, AToolWindowStaysAboveTheFrameAndIsListedInTheWindowMenu)
{
    TestApp app;
    static const MenuLine lines[] = {{0, 0, "&Window"}, {1, CMDIFrameWnd::ID_WINDOW_CASCADE, "&Cascade"}};
    static const MenuResource menu{kMenuId + 3, lines, std::size(lines)};
    app.frame.SetDefaultMenu(BuildMenuTree(menu));
    newNote(app);
    // Made without a parent, so the test owns it and can delete it on its own.
    auto tool = std::make_unique<QWidget>(nullptr, Qt::Window);
    tool->setWindowTitle("Strategie");
    app.frame.AddToolWindow(*tool);
    // A hidden widget normally has no native window yet; adding it must create one, as the
    // transient parent is set on that window.
    ASSERT_NE(tool->windowHandle(), nullptr);
    EXPECT_EQ(tool->windowHandle()->transientParent(), app.frame.windowHandle());

    const auto listed = [&app] {
        QMenu* windowMenu = app.frame.menuBar()->findChildren<QMenu*>().value(0);
        // The window list is refreshed when the menu is about to show, so the signal comes before
        // the texts are read.
        emit windowMenu->aboutToShow();
        QStringList texts;
        for (QAction* action : windowMenu->actions())
            texts << action->text();
        return texts;
    };
    EXPECT_EQ(listed(), (QStringList{"&Cascade", "", "&1 Notitie1"})) << "hidden, it is not listed";
    tool->show();
    EXPECT_EQ(listed(), (QStringList{"&Cascade", "", "&1 Notitie1", "&2 Strategie"}));
    tool->showMinimized();
    // Window ids count from zero: the note is ID_FIRST_MDICHILD and the tool window the next. It
    // was minimized first to show that choosing it restores it.
    EXPECT_TRUE(app.frame.ExecuteCommand(CMDIFrameWnd::ID_FIRST_MDICHILD + 1));
    EXPECT_FALSE(tool->isMinimized());
    // The frame is not told by the test; it has to notice the deletion itself.
    tool.reset();
    EXPECT_EQ(listed(), (QStringList{"&Cascade", "", "&1 Notitie1"})) << "a deleted window leaves the list";
}

TEST(DocView, AClosedChildFrameIsNeitherActiveNorListed)
{
    TestApp app;
    NoteDoc* first = newNote(app);
    NoteDoc* second = newNote(app);
    QPointer<CMDIChildWnd> closing = frameOf(second);
    ASSERT_EQ(app.frame.MDIGetActive(), closing.data());

    // close() only schedules the deletion, so the frame object still exists. The checks up to
    // settle() look at this state in between.
    ASSERT_TRUE(closing->close());
    ASSERT_TRUE(closing) << "deleted later";
    EXPECT_FALSE(app.frame.GetMDIClient()->subWindowList().contains(closing.data()));
    EXPECT_NE(app.frame.MDIGetActive(), closing.data());
    g_log.clear();
    // A live document takes 2 before its frame does, so "child2" could only come from the closed
    // frame, whose document is gone.
    app.frame.ExecuteCommand(2);
    EXPECT_EQ(g_log.find("child2"), std::string::npos) << "no command reaches the closed frame";
    settle();
    EXPECT_FALSE(closing);
    EXPECT_EQ(app.docTemplate->GetDocuments().size(), 1u);
    EXPECT_EQ(app.docTemplate->GetDocuments().front(), first);
}

TEST(DocView, WhileLongWorkRunsNothingClosesAndNoCommandRuns)
{
    TestApp app;
    app.answer = SaveAnswer::No;
    NoteDoc* doc = newNote(app);
    // A frame greys at once only when it is on the screen, so the test waits for that before
    // starting the work.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.frame));
    g_log.clear();
    {
        BusyWork work;
        EXPECT_FALSE(app.frame.isEnabled()) << "the window takes no input";
        EXPECT_FALSE(app.frame.QueryCommandUI(1).IsEnabled());
        EXPECT_FALSE(app.frame.ExecuteCommand(1));
        EXPECT_FALSE(frameOf(doc)->close());
        EXPECT_FALSE(app.frame.close());
        // Runs the pending events, so a close that was merely postponed would show up here.
        settle();
        EXPECT_EQ(app.docTemplate->GetDocuments().size(), 1u);
        EXPECT_TRUE(g_log.empty());
    }
    EXPECT_TRUE(app.frame.isEnabled());
    // The same command and closings that were refused during the work now succeed, so the block
    // leaves nothing behind.
    EXPECT_TRUE(app.frame.ExecuteCommand(1));
    EXPECT_TRUE(frameOf(doc)->close());
    settle();
    EXPECT_TRUE(app.docTemplate->GetDocuments().empty());
}

TEST(DocView, AFrameNotYetOnTheScreenGreysForLongWorkAsItAppears)
{
    TestApp app;
    // TestApp shows the frame but runs no events, so the window system has not exposed it yet.
    ASSERT_FALSE(app.frame.windowHandle()->isExposed()) << "shown, not yet on the screen";
    {
        BusyWork opening;
        // Commands are refused from the start of the work, even though the window cannot show it
        // yet.
        EXPECT_FALSE(app.frame.ExecuteCommand(4));
        // Waiting runs events while the work lasts, and the frame greys when its exposure arrives.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.frame));
        EXPECT_FALSE(app.frame.isEnabled()) << "the work still runs as the window appears";
    }
    EXPECT_TRUE(app.frame.isEnabled());
    {
        BusyWork later;
        EXPECT_FALSE(app.frame.isEnabled()) << "on the screen it greys at once";
    }
    EXPECT_TRUE(app.frame.isEnabled());
}

TEST(DocView, WhileLongWorkRunsOnlyItsOwnWindowsTakeTheUsersInput)
{
    TestApp app;  // the frame puts the gate in place
    struct Window {
        QWidget window;
        // Declared after window because it takes that as its parent; the parent deletes it.
        QPushButton* button = new QPushButton("Voltooien", &window);
        int clicks = 0;
        Window()
        {
            QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
            window.show();
        }
        void click()
        {
            // Tries the mouse and then the space bar, so one call adds 2 when input passes and 0
            // when it is blocked.
            QTest::mouseClick(button, Qt::LeftButton);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        }
    };
    Window wizard;
    Window progress;
    // The property lets a window that existed before the work keep its input; wizard, opened just
    // as early, lacks it and is blocked.
    progress.window.setProperty(BusyInputGate::kTakesInputWhileBusy, true);
    {
        BusyWork work;
        // Opened after the work began, so it takes input without the property.
        Window question;  // opened by the work itself
        wizard.click();
        progress.click();
        question.click();
        EXPECT_EQ(wizard.clicks, 0) << "a second click on the finishing button does not start the work again";
        EXPECT_EQ(progress.clicks, 2) << "Stop stays usable";
        EXPECT_EQ(question.clicks, 2) << "the work's own questions can be answered";
        QCloseEvent request;
        QApplication::sendEvent(&wizard.window, &request);  // not spontaneous: the program's own close
        EXPECT_TRUE(request.isAccepted());
    }
    wizard.click();
    EXPECT_EQ(wizard.clicks, 2) << "the input returns when the work ends";
}

TEST(DocView, CommandStatesFollowChangesAndAnIdleProgramAsksNothing)
{
    TestApp app;
    NoteDoc* doc = newNote(app);
    QAction button;
    // Ties the action to command 6, so its enabled state follows the document's rule.
    app.frame.BindCommandAction(&button, 6);
    // The focus arriving is itself a change: its walk, like every walk, runs
    // once the events have settled, which on a loaded machine can take long.
    int askedWhenFocused = doc->asked6;
    const QMetaObject::Connection focusWatch = QObject::connect(
        qApp, &QApplication::focusChanged, [&] { askedWhenFocused = doc->asked6; });
    auto runEventsUntil = [](int milliseconds, const std::function<bool()>& done) {
        // Returns as soon as done() holds and gives up after the time, leaving the verdict to the
        // checks that follow. A condition that stays false simply runs events for the whole
        // period, as the idle check does.
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < milliseconds)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    };
    CMDIChildWnd* child = frameOf(doc);
    runEventsUntil(10000, [&] {
        // The count must have risen after the focus arrived; a walk that came before it would
        // prove nothing.
        return child->isAncestorOf(QApplication::focusWidget()) && doc->asked6 > askedWhenFocused;
    });
    // The watch writes to a local variable and has served its purpose once the focus is in the
    // window.
    QObject::disconnect(focusWatch);
    ASSERT_TRUE(child->isAncestorOf(QApplication::focusWidget())) << "the window shows and takes the focus";
    EXPECT_GT(doc->asked6, askedWhenFocused) << "the focus change walks the commands";
    EXPECT_FALSE(button.isEnabled());

    doc->asked6 = 0;
    // A repeating timer that refreshed the commands within 700 milliseconds would raise the count
    // here.
    runEventsUntil(700, [] { return false; });
    EXPECT_EQ(doc->asked6, 0) << "nothing walks the commands while nothing changes";

    // Setting the variable announces nothing by itself. The two calls below report a change, and
    // the walk that follows enables the action without the test asking for it.
    doc->allow6 = true;
    doc->SetModifiedFlag();
    doc->UpdateAllViews(nullptr);
    runEventsUntil(10000, [&] { return button.isEnabled(); });
    EXPECT_GE(doc->asked6, 1);
    EXPECT_TRUE(button.isEnabled());
}
