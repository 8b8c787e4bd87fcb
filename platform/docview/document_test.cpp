/*
 * Drives documents, templates and command targets without a window, through small subclasses that
 * record what the base classes call on them. A document with contents to store is saved, loaded
 * and closed, while recording views note the updates and the closing that reach them. Questions,
 * file choosers and errors go to a scripted host that installs itself for its lifetime, so a test
 * that saves or opens makes its host first and reads the recorded lists afterwards. Files are
 * written under temporary folders, and what was written is checked by reading it back or by its
 * presence on disk.
 */
#include "archive.h"
#include "doc_template.h"
#include "document.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// A document holding a list of numbers, stored as a count and the values.
class NumbersDoc : public CDocument {
public:
    const char* GetRuntimeClassName() const override { return "NumbersDoc"; }
    void DeleteContents() override { numbers.clear(); }
    void Serialize(Archive& ar) override
    {
        // The count goes first because the values have no end mark: {3, -1, 70000} is stored as 3,
        // 3, -1, 70000. Both branches must keep the same order and width.
        if (ar.IsStoring()) {
            ar.writeInt32(static_cast<std::int32_t>(numbers.size()));
            for (int n : numbers)
                ar.writeInt32(n);
        } else {
            const std::int32_t count = ar.readInt32();
            // Values are appended to what is there, so loading is right only after DeleteContents
            // has emptied the list. A count of zero reads nothing.
            for (std::int32_t i = 0; i < count; ++i)
                numbers.push_back(ar.readInt32());
        }
    }
    std::vector<int> numbers;
};

class RecordingView : public DocumentView {
public:
    void OnUpdate(DocumentView* sender, long hint, void* object) override
    {
        updates.push_back({sender, hint, object});
    }
    void OnDocumentClosed() override { closed = true; }
    struct Update {
        DocumentView* sender;
        long hint;
        void* object;
    };
    std::vector<Update> updates;
    bool closed = false;
};

class ScriptedHost : public DocumentHost {
public:
    // Destruction sets the host to null, not to an earlier one, so hosts are used one after
    // another and not nested.
    ScriptedHost() { SetDocumentHost(this); }
    ~ScriptedHost() override { SetDocumentHost(nullptr); }
    void AddToRecentFileList(const std::string& path) override { recent.push_back(path); }
    SaveAnswer AskToSave(const std::string& question) override
    {
        questions.push_back(question);
        return answer;
    }
    std::string PromptSavePath(CDocument&) override
    {
        ++prompts;
        return savePath;
    }
    void ReportError(const std::string& message) override { errors.push_back(message); }

    // Cancel is the answer that stops the operation, so a test that forgets to choose one saves
    // nothing.
    SaveAnswer answer = SaveAnswer::Cancel;
    // Left empty, it plays a file chooser that was cancelled.
    std::string savePath;
    int prompts = 0;
    std::vector<std::string> recent, questions, errors;
};

}  // namespace

TEST(Document, SavesAndReloadsThroughSerialize)
{
    ScriptedHost host;
    const auto path = (quorin::testing::makeTempDir("doc") / "numbers.bin").string();
    NumbersDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // The values include a negative one and one above 65535, so storing them unsigned or in 16
    // bits would show up after the reload.
    doc.numbers = {3, -1, 70000};
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.DoSave(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), "numbers.bin");
    EXPECT_EQ(host.recent, std::vector<std::string>{path});

    NumbersDoc reloaded;
    reloaded.numbers = {99};  // old contents are discarded first
    ASSERT_TRUE(reloaded.OnOpenDocument(path));
    EXPECT_EQ(reloaded.numbers, doc.numbers);
    EXPECT_FALSE(reloaded.IsModified());
}

TEST(Document, ReportsShortAndMissingFilesAndLeavesDocumentEmpty)
{
    ScriptedHost host;
    const auto dir = quorin::testing::makeTempDir("doc");
    const auto truncated = (dir / "short.bin").string();
    // Four bytes of count and only two of the first value, so reading ends in the middle of the
    // list. The length is passed because the text contains zero bytes.
    std::ofstream(truncated, std::ios::binary).write("\x05\0\0\0\x01\0", 6);

    NumbersDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(truncated));
    EXPECT_TRUE(doc.numbers.empty());
    EXPECT_FALSE(doc.OnOpenDocument((dir / "absent.bin").string()));
    ASSERT_EQ(host.errors.size(), 2u);
    // Only the sentence with the path is looked for; the message may say more around it.
    EXPECT_NE(host.errors[0].find("Kan " + truncated + " niet openen."), std::string::npos);

    doc.numbers = {1};
    doc.SetModifiedFlag();
    // The target folder does not exist, so the file cannot be created.
    EXPECT_FALSE(doc.OnSaveDocument((dir / "no-folder" / "x.bin").string()));
    EXPECT_TRUE(doc.IsModified()) << "a failed save keeps the changes marked";
    EXPECT_EQ(host.errors.size(), 3u);
}

TEST(Document, UpdateAllViewsReachesEveryViewButTheSender)
{
    NumbersDoc doc;
    RecordingView a, b, c;
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&c);
    int object = 0;
    doc.UpdateAllViews(&b, 101, &object);
    ASSERT_EQ(a.updates.size(), 1u);
    EXPECT_TRUE(b.updates.empty());
    ASSERT_EQ(c.updates.size(), 1u);
    EXPECT_EQ(a.updates[0].sender, &b);
    EXPECT_EQ(a.updates[0].hint, 101);
    EXPECT_EQ(c.updates[0].object, &object);

    {
        // The view dies while still attached; if it stayed in the list, the next UpdateAllViews
        // would call a destroyed object.
        RecordingView gone;
        doc.AddView(&gone);
        EXPECT_EQ(gone.GetDocument(), &doc);
    }
    EXPECT_EQ(doc.GetViews().size(), 3u) << "a destroyed view detaches itself";
    // With a null sender no view is skipped, so b now gets its first update.
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(b.updates.size(), 1u);
}

TEST(Document, SaveQuestionAnswers)
{
    const auto dir = quorin::testing::makeTempDir("ask");
    // goesOn is the expected result of SaveModified, whether the caller may carry on; saved means
    // that the file exists and the modified mark is gone. The two differ for No, which carries on
    // without writing.
    struct Case {
        SaveAnswer answer;
        bool hasPath;
        std::string promptedPath;
        bool goesOn;
        bool saved;
    };
    const Case cases[] = {
        {SaveAnswer::Yes, true, "", true, true},
        {SaveAnswer::Yes, false, (dir / "chosen.bin").string(), true, true},
        {SaveAnswer::Yes, false, "", false, false},  // file chooser cancelled
        {SaveAnswer::No, true, "", true, false},
        {SaveAnswer::Cancel, true, "", false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        ScriptedHost host;
        host.answer = c.answer;
        host.savePath = c.promptedPath;
        NumbersDoc doc;
        // Each case gets its own file name. With a shared one, the file written by the first case
        // would make the later No case look saved.
        const std::string own = (dir / ("own" + std::to_string(n++) + ".bin")).string();
        if (c.hasPath)
            doc.SetPathName(own, false);
        else
            doc.SetTitle("Koers1");
        doc.numbers = {7};
        doc.SetModifiedFlag();

        EXPECT_EQ(doc.SaveModified(), c.goesOn);
        ASSERT_EQ(host.questions.size(), 1u);
        // The question names the full path where there is one, otherwise the title.
        EXPECT_EQ(host.questions[0], "Wijzigingen in " + (c.hasPath ? own : std::string("Koers1")) + " opslaan?");
        const std::string written = c.hasPath ? own : c.promptedPath;
        EXPECT_EQ(!written.empty() && std::filesystem::exists(written), c.saved);
        EXPECT_EQ(doc.IsModified(), !c.saved);
    }

    ScriptedHost host;
    NumbersDoc unchanged;
    EXPECT_TRUE(unchanged.SaveModified());
    EXPECT_TRUE(host.questions.empty()) << "an unmodified document is not asked about";
}

namespace {
class NumbersTemplate : public CDocTemplate {
public:
    // Seven fields separated by newlines: the window title comes first, the filter name fourth,
    // the extension fifth and the registered type name last.
    NumbersTemplate()
        : CDocTemplate(10129, "Koers\nQuorin\nQuorin\nQuorin Files (*.qrd)\n.qrd\nQuorin.Document\nQuorin Document",
                       [] { return std::make_unique<NumbersDoc>(); })
    {
    }
    // The tests make documents with CreateNewDocument, so opening through the template is left
    // without effect.
    CDocument* OpenDocumentFile(const std::string&, bool) override { return nullptr; }
};
}  // namespace

TEST(DocTemplate, DocStringFieldsAndFileMatching)
{
    NumbersTemplate tmpl;
    EXPECT_EQ(tmpl.GetDocString(CDocTemplate::windowTitle), "Koers");
    EXPECT_EQ(tmpl.GetDocString(CDocTemplate::filterName), "Quorin Files (*.qrd)");
    EXPECT_EQ(tmpl.GetDocString(CDocTemplate::filterExt), ".qrd");
    EXPECT_EQ(tmpl.GetDocString(CDocTemplate::regFileTypeName), "Quorin Document");
    EXPECT_EQ(tmpl.NextUntitledTitle(), "Quorin1");

    CDocument* open = nullptr;
    EXPECT_EQ(tmpl.MatchDocType("/data/AEX.QRD", open), CDocTemplate::Match::Yes);
    EXPECT_EQ(tmpl.MatchDocType("/data/AEX.pfd", open), CDocTemplate::Match::No);
    CDocument* doc = tmpl.CreateNewDocument();
    doc->SetPathName("/data/AEX.qrd", false);
    // The path is compared in normalized form: "/data/../data/AEX.qrd" comes down to
    // "/data/AEX.qrd", and the open document is handed back through the second argument.
    EXPECT_EQ(tmpl.MatchDocType("/data/../data/AEX.qrd", open), CDocTemplate::Match::AlreadyOpen);
    EXPECT_EQ(open, doc);
}

TEST(DocTemplate, ClosingTheLastViewClosesTheDocument)
{
    NumbersTemplate tmpl;
    CDocument* doc = tmpl.CreateNewDocument();
    RecordingView first, second;
    doc->AddView(&first);
    doc->AddView(&second);
    doc->RemoveView(&first);
    EXPECT_EQ(tmpl.GetDocuments().size(), 1u);
    // Removing the last view closes the document, so from here only the template and the view are
    // looked at, until doc is set anew.
    doc->RemoveView(&second);
    EXPECT_TRUE(tmpl.GetDocuments().empty());
    EXPECT_EQ(second.GetDocument(), nullptr);

    doc = tmpl.CreateNewDocument();
    doc->AddView(&first);
    // The other direction: the document closes first, and the view is told and detached.
    doc->OnCloseDocument();
    EXPECT_TRUE(first.closed);
    EXPECT_EQ(first.GetDocument(), nullptr);
    EXPECT_TRUE(tmpl.GetDocuments().empty());
}

namespace {
class Target : public CCmdTarget {
public:
    Target()
    {
        MapCommand(100, [this] { log += "100 "; });
        // The handler receives the id, so one entry serves the range and can still tell 205 from
        // 201.
        MapCommandRange(200, 209, [this](unsigned id) { log += std::to_string(id) + " "; });
        MapUpdateUI(100, [this](CCmdUI* ui) { ui->Enable(allow100); ui->SetCheck(1); });
    }
    std::string log;
    bool allow100 = false;
};
}  // namespace

TEST(CmdTarget, RunsHandlersAndComputesEnabling)
{
    Target target;
    EXPECT_TRUE(RouteCommand(target, 100));
    EXPECT_TRUE(RouteCommand(target, 205));
    EXPECT_FALSE(RouteCommand(target, 300));
    EXPECT_EQ(target.log, "100 205 ");

    // One command with an enabling rule, one with only a handler and one with neither.
    CCmdUI ui100(100), ui201(201), ui300(300);
    RouteUpdateUI(target, ui100);
    RouteUpdateUI(target, ui201);
    RouteUpdateUI(target, ui300);
    EXPECT_FALSE(ui100.IsEnabled()) << "the enabling handler wins over the command handler";
    EXPECT_EQ(ui100.GetCheck(), 1);
    EXPECT_TRUE(ui201.IsEnabled()) << "a handled command without enabling rule is enabled";
    EXPECT_FALSE(ui300.IsEnabled()) << "a command nobody handles is disabled";
}

TEST(Document, ASecondWriterIsToldAndNoSaveLosesAnotherChangeUnasked)
{
    ScriptedHost host;
    const auto dir = quorin::testing::makeTempDir("doc-claim");
    const std::string path = (dir / "numbers.bin").string();
    {
        NumbersDoc first;
        first.numbers = {1};
        ASSERT_TRUE(first.OnSaveDocument(path));
    }

    // Another instance holds the file: asked, and declining opens nothing.
    {
        // The buffer is zeroed and one byte is held back, so the name ends in a zero even if it is
        // cut off.
        char name[256] = {};
        ::gethostname(name, sizeof name - 1);
        // The lock file holds a process id, a host name and a time, one per line. The parent's id
        // belongs to a process other than this one.
        std::ofstream(FileClaim::LockPathOf(path)) << ::getppid() << "\n" << name << "\n2026-12-17 09:30\n";
    }
    NumbersDoc doc;
    host.answer = SaveAnswer::No;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_NE(host.questions[0].find(std::to_string(::getppid())), std::string::npos);
    EXPECT_NE(host.questions[0].find("2026-12-17 09:30"), std::string::npos);
    // Read-only: a save goes under another name.
    host.answer = SaveAnswer::Yes;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(doc.IsReadOnly());
    doc.SetPathName(path, false);
    doc.numbers = {2};
    host.savePath.clear();
    // The read-only document asks for a new name; the empty savePath cancels that, so nothing is
    // written.
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(host.prompts, 1);
    std::filesystem::remove(FileClaim::LockPathOf(path));

    // Our own: a change written by someone else since is not overwritten unasked.
    NumbersDoc own;
    host.questions.clear();
    ASSERT_TRUE(own.OnOpenDocument(path));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(std::filesystem::exists(FileClaim::LockPathOf(path)));
    own.SetPathName(path, false);
    {
        // OnSaveDocument writes directly, without a question, although own holds the claim. The
        // file keeps its length, one count and one number, so its size does not give the change
        // away.
        NumbersDoc other;
        other.numbers = {5001};
        ASSERT_TRUE(other.OnSaveDocument(path));
    }
    own.numbers = {17457};
    host.answer = SaveAnswer::Cancel;
    EXPECT_FALSE(own.DoFileSave());
    EXPECT_EQ(host.questions.size(), 1u);
    NumbersDoc check;
    // This opening asks nothing: the total of two questions below comes from the two saves over
    // the other's change, first cancelled and then confirmed.
    ASSERT_TRUE(check.OnOpenDocument(path));
    EXPECT_EQ(check.numbers, std::vector<int>{5001});
    host.answer = SaveAnswer::Yes;
    EXPECT_TRUE(own.DoFileSave());
    EXPECT_TRUE(own.DoFileSave()) << "its own save is no change by another";
    EXPECT_EQ(host.questions.size(), 2u);
    own.OnCloseDocument();
    EXPECT_FALSE(std::filesystem::exists(FileClaim::LockPathOf(path)));
}
