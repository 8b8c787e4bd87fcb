/*
 * Drives the question, selection, colour and message dialogs as a user would, by clicking buttons,
 * selecting rows and sending keys, and checks what each dialog reports afterwards. Controls are
 * found by the object name made from their number. Most dialogs are used without a modal loop;
 * where a click opens a second modal dialog, whenModal has to be set up before that click. The
 * size rules are tested as plain functions, so they do not depend on the real screen.
 */
#include "ask_dialog.h"
#include "interfaces/auxserv.h"
#include "qt_test_print.h"
#include "choose_color_dialog.h"
#include "select_string_dialog.h"
#include "show_messages_dialog.h"
#include "sys_colors.h"

#include "modal_test_helper.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QPlainTextEdit>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace auxserv;

namespace {

// Looks a control up as ctl_<id>, as a push button unless another type is given. A missing one is
// reported with its number.
template <typename T = QPushButton>
T* control(QWidget* dialog, int id)
{
    T* found = dialog->findChild<T*>(QStringLiteral("ctl_%1").arg(id));
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

TEST(AskDialog, EachButtonGivesItsAnswer)
{
    const struct {
        int button;
        ZAskAnswer answer;
    } cases[] = {{287, ZAskYes}, {288, ZAskNo}, {289, ZAskAlwaysYes}, {290, ZAskAlwaysNo}, {291, ZAskStop}};
    // Each button gets a fresh dialog, so an earlier answer cannot make a later case pass.
    for (const auto& c : cases) {
        ZDlgYNAS dialog("Vraag", "Doorgaan?");
        dialog.show();
        control(&dialog, c.button)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.answer(), c.answer) << "button " << c.button;
    }
}

// Neither way of leaving presses an answer button, yet the caller must get a definite answer.
TEST(AskDialog, EscapeAndCloseAnswerStop)
{
    ZDlgYNAS escaped("Vraag", "Doorgaan?");
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(escaped.answer(), ZAskStop);

    ZDlgYNAS closed("Vraag", "Doorgaan?");
    closed.show();
    closed.close();
    EXPECT_EQ(closed.answer(), ZAskStop);
}

TEST(AskDialog, ShowsCaptionAndQuestion)
{
    ZDlgYNAS dialog("Bevestig", "Alle koersen wissen?");
    EXPECT_EQ(dialog.windowTitle(), "Bevestig");
    EXPECT_EQ(control<QLabel>(&dialog, 292)->text(), "Alle koersen wissen?");
    // The ampersand is part of the text: it marks the letter for the keyboard shortcut.
    EXPECT_EQ(control(&dialog, 289)->text(), "Altijd J&a");
}

// Finds a row by its exact text, or null, since a sorted list does not keep the caller's
// positions.
QListWidgetItem* rowWithText(QListWidget* list, const QString& text)
{
    const auto rows = list->findItems(text, Qt::MatchExactly);
    return rows.isEmpty() ? nullptr : rows.first();
}

TEST(SelectStringDialog, SortedListAnswersInTheCallersOrder)
{
    ZDlgSelectString dialog({"Philips", "ABN Amro", "Shell", "KPN"}, "Kies aandelen",
                            ListSort | ListMultipleSelection, {});
    EXPECT_EQ(dialog.windowTitle(), "Kies aandelen");
    auto* list = control<QListWidget>(&dialog, 295);
    EXPECT_EQ(list->item(0)->text(), "ABN Amro");
    rowWithText(list, "Shell")->setSelected(true);
    rowWithText(list, "Philips")->setSelected(true);
    control(&dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Sorted, Philips and Shell are rows 2 and 3, but the answer marks their places in the
    // caller's list, 0 and 2.
    EXPECT_EQ(dialog.selected(), (std::vector<int>{1, 0, 1, 0}));
}

TEST(SelectStringDialog, CancelAfterChoosingGivesAllZero)
{
    ZDlgSelectString dialog({"a", "b", "c"}, "Kies", ListExtendedSelection, {});
    auto* list = control<QListWidget>(&dialog, 295);
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    control(&dialog, 2)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The answer keeps one entry per item after Cancel, so a caller can copy it without looking at
    // the result.
    EXPECT_EQ(dialog.selected(), (std::vector<int>{0, 0, 0}));
}

TEST(SelectStringDialog, DoubleClickChoosesTheRow)
{
    ZDlgSelectString dialog({"een", "twee"}, "Kies", 0, {});
    // The dialog is shown first so that the list is laid out and the row's rectangle can be
    // clicked.
    dialog.show();
    auto* list = control<QListWidget>(&dialog, 295);
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selected(), (std::vector<int>{0, 1}));
}

// Three cases on a screen 1024 wide: no text still gives the minimum of 160, 300 grows to 320, and
// 1400 is held at 716. The 15 is added on top in each case.
TEST(SelectStringDialog, WidthFitsTheLongestItemWithinTheScreen)
{
    EXPECT_EQ(ZDlgSelectString::fittedWidth(0, 1024), 160 + 15);
    EXPECT_EQ(ZDlgSelectString::fittedWidth(300, 1024), 320 + 15);
    EXPECT_EQ(ZDlgSelectString::fittedWidth(1400, 1024), 716 + 15);
}

TEST(SelectStringDialog, EmptyListIsAcceptedWithNothingChosen)
{
    ZDlgSelectString dialog({}, "Leeg", 0, {});
    control(&dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.selected().empty());
}

TEST(ChooseColorDialog, OffersThirtySystemColours)
{
    ZDlgChooseColor dialog(0);
    auto* list = control<QListWidget>(&dialog, 280);
    ASSERT_EQ(list->count(), 30);
    EXPECT_EQ(list->item(0)->text(), "Achtergrond schuifbalk");
    // Rows 0 to 24 equal their index; the first row after the gap is the one that shows a mix-up
    // of the two.
    EXPECT_EQ(list->item(25)->data(Qt::UserRole).toInt(), 26) << "index 25 has no entry";
    EXPECT_EQ(list->item(29)->data(Qt::UserRole).toInt(), 30);
    EXPECT_EQ(list->item(29)->text(), list->item(4)->text());
    // Colour 0 is plain black here, not a reference to system colour 0, and opening the dialog
    // selects nothing.
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST(ChooseColorDialog, SystemColourReferenceSurvivesOk)
{
    ZDlgChooseColor dialog(systemColourRef(5));
    dialog.show();
    // Focus makes the first row current without selecting it, so colour 5 must not turn into
    // colour 0.
    control<QListWidget>(&dialog, 280)->setFocus();
    EXPECT_EQ(dialog.sampleColour(), systemColour(5));
    control(&dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The reference itself comes back, not the RGB value it stands for at the moment.
    EXPECT_EQ(dialog.colour(), 0x80000005u);
}

TEST(ChooseColorDialog, ChoosingAnEntryGivesItsReference)
{
    // Red is the low byte in this form, so 0x0000FF is red and not blue.
    ZDlgChooseColor dialog(0x0000FF);
    EXPECT_EQ(dialog.sampleColour(), QColor(255, 0, 0));
    auto* list = control<QListWidget>(&dialog, 280);
    list->item(13)->setSelected(true);
    // Row 13 lies before the gap and holds index 13, hence 0x80000000 plus 0x0D.
    EXPECT_EQ(dialog.colour(), 0x8000000Du);
    EXPECT_EQ(dialog.sampleColour(), systemColour(13));
}

TEST(ChooseColorDialog, OwnColourIsPlainRgb)
{
    ZDlgChooseColor dialog(systemColourRef(8));
    QColor offered;
    // Set up before the click, because the click does not return until the colour dialog has
    // closed.
    whenModal([&](QWidget* modal) {
        auto* own = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(own, nullptr);
        // Read before the new colour is set, to check later that the reference to colour 8 was
        // offered resolved.
        offered = own->currentColor();
        own->setCurrentColor(QColor(0x12, 0x34, 0x56));
        own->accept();
    });
    control(&dialog, 281)->click();
    EXPECT_EQ(offered, systemColour(8));
    // Red 0x12 goes in the low byte and blue 0x56 in the third, which gives 0x563412.
    EXPECT_EQ(dialog.colour(), 0x563412u);

    whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    control(&dialog, 281)->click();
    EXPECT_EQ(dialog.colour(), 0x563412u) << "cancel changes nothing";
}

// The height is 14 per line plus 4: one line gives 18, three give 46. A thousand lines are held at
// 307 and a width of 1800 at 716.
TEST(ShowMessagesDialog, ListFitsLongLinesWithinTheScreen)
{
    const QSize screen(1024, 768);
    EXPECT_EQ(ZDlgShowMessages::fittedListSize(1800, 1, 14, screen), QSize(716, 18));
    EXPECT_EQ(ZDlgShowMessages::fittedListSize(200, 3, 14, screen), QSize(200, 46));
    EXPECT_EQ(ZDlgShowMessages::fittedListSize(200, 1000, 14, screen), QSize(200, 307));
}

TEST(ShowMessagesDialog, ShowsTheLinesAndCopiesThem)
{
    ZDlgShowMessages dialog({"regel 1", "regel 2"}, "Fouten");
    EXPECT_EQ(dialog.windowTitle(), "Fouten");
    EXPECT_EQ(control<QListWidget>(&dialog, 286)->count(), 2);
    control(&dialog, 284)->click();
    // Every line ends in a newline, the last one too.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "regel 1\nregel 2\n");
}

TEST(ShowMessagesDialog, EnterAndEscapeClose)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        ZDlgShowMessages dialog({"x"}, "t");
        dialog.show();
        // The key goes to the list, not the dialog, so this also checks that the list does not
        // keep Enter or Escape to itself.
        QTest::keyClick(control<QListWidget>(&dialog, 286), key);
        EXPECT_FALSE(dialog.isVisible()) << key;
    }
}

// Stands in for the desktop's editor and keeps the addresses in the order they were opened.
// QDesktopServices calls the slot by its name, which is why the class needs Q_OBJECT.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

TEST(ShowMessagesDialog, NotepadWritesAPrivateNewFileEachTimeAndOpensIt)
{
    UrlRecorder editor;
    QDesktopServices::setUrlHandler("file", &editor, "open");
    ZDlgShowMessages dialog({"één", "twee"}, "t");
    const QString first = dialog.openInEditor();
    const QString second = dialog.openInEditor();
    // Removed before the first ASSERT: a failing one returns at once and would leave the handler
    // registered for an object that is gone.
    QDesktopServices::unsetUrlHandler("file");

    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(editor.opened, (QList<QUrl>{QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "één\ntwee\n");
    struct stat info {};
    ASSERT_EQ(stat(first.toLocal8Bit().constData(), &info), 0);
    // The mask drops the file type bits, leaving only the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "only the user may read it";
    QFile::remove(first);
    QFile::remove(second);
}

// Where no desktop editor opens the file, the lines show in the program's own
// text view and no file is left behind.
TEST(ShowMessagesDialog, WithoutADesktopEditorTheLinesShowInATextViewOfOurOwn)
{
    const auto leftFiles = [] { return QDir::temp().entryList({QStringLiteral("quorin-*.txt")}); };
    // Compared with the state before, not with an empty list, as other runs may have left files in
    // the shared folder.
    const QStringList before = leftFiles();
    ZDlgShowMessages dialog({"één", "twee"}, "t");
    // No handler is registered here; the empty path says that no file was handed over.
    EXPECT_TRUE(dialog.openInEditor().isEmpty());
    auto* text = dialog.findChild<QPlainTextEdit*>("messagesText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), "één\ntwee\n");
    EXPECT_EQ(leftFiles(), before);
}

} // namespace

#include "dialogs_test.moc"
