// The item editors on their own: value texts in and out, and what their
// buttons do.
#include "editor_dateformat.h"
#include "editor_grid_color.h"
#include "editor_locsize.h"
#include "editors_files.h"
#include "editors_simple.h"
#include "editors_visual.h"
#include "flex_grid.h"
#include "pref_texts.h"
#include "resource_module.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

// GoogleTest finds this overload by argument-dependent lookup, which for QString searches the
// global namespace, so it has to stay outside prefserv and the unnamed namespace. With it a failed
// comparison prints the text in quotes.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace prefserv;

namespace {

// Nine decimal numbers, each closed by a bar, the last included. They lie above the int range:
// 2147483663 is 0x8000000F, the top bit plus a small number, so they have to be handled as
// unsigned.
constexpr const char* kProfileDefaults =
    "2147483656|2147483653|2147483666|2147483663|2147483656|2147483653|2147483662|2147483661|2147483663|";

TEST(GridColorEditor, ShowsTheProfileOrStandardColoursAndTakesNineNumbers)
{
    QWidget page;
    ZDlgGridColor editor(1, "Raster", &page);
    editor.SetText("");
    EXPECT_EQ(editor.GetText(), kProfileDefaults);

    // One click replaces the sixth number alone. 16777088 is 0xFFFF80, and with red in the low
    // byte that reads as red 128, green 255 and blue 255, the colour expected in the preview.
    editor.findChild<QPushButton*>("ctl_4044")->click();
    EXPECT_EQ(editor.GetText(), "2147483656|2147483653|2147483666|2147483663|2147483656|16777088|2147483662|"
                                "2147483661|2147483663|");
    EXPECT_EQ(editor.preview()->GetCellBackColor(5, 0), QColor(128, 255, 255)) << "row 5 shows the second colours";

    const QColor backBefore = editor.preview()->GetBackColor();
    // A short text overwrites numbers from the front and leaves the rest: the fourth is still the
    // 2147483663 of the defaults.
    editor.SetText("1|2|3");
    EXPECT_TRUE(editor.GetText().startsWith("1|2|3|2147483663|"));
    EXPECT_EQ(editor.preview()->GetBackColor(), backBefore) << "fewer than nine numbers leave the preview";

    // The first number is the foreground, the second the background and the ninth the grid line.
    // 255, 65280 and 16711680 fill the low, middle and high byte, hence pure red, green and blue.
    editor.SetText("255|65280|0|0|0|0|0|0|16711680|");
    EXPECT_EQ(editor.preview()->GetForeColor(), QColor(255, 0, 0));
    EXPECT_EQ(editor.preview()->GetBackColor(), QColor(0, 255, 0));
    EXPECT_EQ(editor.preview()->GetGridColor(), QColor(0, 0, 255));
}

TEST(GridColorEditor, AChangedColourTakesItsPartAndBlinks)
{
    QWidget page;
    ZDlgGridColor editor(1, "Raster", &page);
    editor.SetText(kProfileDefaults);
    std::uint32_t offered = 0;
    // This picker takes the place of a dialog that would wait for a user: it records the colour it
    // is offered, writes pure red over it and returns 0 for an accepted choice.
    editor.setColourPicker([&offered](std::uint32_t* colour) {
        offered = *colour;
        *colour = 0x0000FF;
        return 0;
    });
    auto* parts = editor.findChild<QListWidget*>("ctl_4042");
    editor.changeColour();
    EXPECT_EQ(editor.GetText(), kProfileDefaults) << "nothing happens without a chosen part";

    parts->setCurrentRow(8); // "Rasterkleur"
    editor.changeColour();
    // Row 8 is the ninth part, so the picker is offered the last default, 2147483663, as stored
    // and not resolved to a screen colour.
    EXPECT_EQ(offered, 0x8000000Fu);
    EXPECT_TRUE(editor.GetText().endsWith("|255|"));
    // Every step of the blink is seen, however late a loaded machine runs
    // the timers: the watch is due before any next step.
    std::vector<QColor> shown{editor.preview()->GetGridColor()};
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    // A colour is recorded when it differs from the last one recorded, so repeated samples of one
    // step count once and the size of shown is the number of steps seen.
    watch.callOnTimeout([&] {
        if (editor.preview()->GetGridColor() != shown.back())
            shown.push_back(editor.preview()->GetGridColor());
    });
    watch.start(1);
    // Waiting runs the event loop, without which neither the blink nor the watch would advance. A
    // timeout after ten seconds ends the test here, since the comparison below needs all five
    // colours.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 5; }, 10000));
    const QColor red(255, 0, 0), yellow(200, 200, 0), cyan(0, 255, 255);
    EXPECT_EQ(shown, (std::vector<QColor>{red, yellow, red, cyan, red}))
        << "the colour, a yellow flash, the colour, a cyan flash and the colour after the blink";

    editor.setColourPicker([](std::uint32_t*) { return 1; });
    editor.changeColour();
    EXPECT_TRUE(editor.GetText().endsWith("|255|")) << "a cancelled choice changes nothing";
}

TEST(ColorEditor, NamedColoursAndTheirButtons)
{
    QWidget page;
    // Buttons are numbered from 6100 in list order, so "Rood" is ctl_6100 and "Blauw" ctl_6101.
    // With red in the low byte, 0xFF0000 is blue and reads back as 16711680.
    ZDlgColor editor(1, "Kleur", QFont(), {{"Rood", 0x0000FF}, {"Blauw", 0xFF0000}, {"A", 1}, {"B", 2}, {"C", 3}},
                     &page);
    EXPECT_EQ(ZDlgColor::heightFor(5), 150);
    editor.resize(300, 150);
    editor.findChild<QPushButton*>("ctl_6100")->click();
    EXPECT_EQ(editor.GetText(), "255");
    editor.findChild<QPushButton*>("ctl_6101")->click();
    EXPECT_EQ(editor.GetText(), "16711680");
    EXPECT_EQ(editor.findChild<QPushButton*>("ctl_6102")->y(), editor.findChild<QPushButton*>("ctl_6103")->y())
        << "two buttons a row";
    editor.SetText("rood");
    EXPECT_EQ(editor.GetText(), "0") << "a value that is no number is black";
}

TEST(DateformatEditor, ExamplesOfTheChoicesAndFormats)
{
    QWidget page;
    ZDlgDateformat editor(1, &page);
    auto* field = editor.findChild<QLineEdit*>("ctl_4038");
    // Keywords and formats share one text: "Standard" goes with ctl_4035 and "System" with
    // ctl_4036, while another text, such as "standard", counts as a format under ctl_4037. The
    // examples are worked out for 28 October 2005.
    editor.SetText("Standard");
    EXPECT_TRUE(editor.findChild<QRadioButton*>("ctl_4035")->isChecked());
    EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(editor.example(), "20051028");

    editor.SetText("standard");
    EXPECT_TRUE(editor.findChild<QRadioButton*>("ctl_4037")->isChecked()) << "the keywords are case-sensitive";
    EXPECT_EQ(editor.example(), "standard");

    // A null example skips the comparison for "%" and "%Q", an incomplete and an unknown
    // conversion for which no particular output is expected; their text must still come back
    // unchanged.
    const std::pair<const char*, const char*> formats[] = {
        {"%d-%m-%Y", "28-10-2005"}, {"%Y%m%d", "20051028"}, {"", ""}, {"%", nullptr}, {"%Q", nullptr}};
    for (const auto& [format, example] : formats) {
        editor.SetText(format);
        if (example) {
            EXPECT_EQ(editor.example(), example) << format;
        }
        EXPECT_EQ(editor.GetText(), format);
    }
    EXPECT_EQ(formatExampleDate(QString(300, u'x')), "") << "a result beyond the buffer gives no example";

    // The loop above ended with "%Q", which is what the field still holds. The value now comes
    // from the chosen button and not from the field.
    editor.findChild<QRadioButton*>("ctl_4036")->click();
    EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(field->text(), "%Q") << "the field keeps its text";
    EXPECT_EQ(editor.GetText(), "System");
}

TEST(LocsizeEditor, TextsFieldsAndTypes)
{
    QWidget page;
    QWidget ruler;
    ZDlgLocsize editor(1, &ruler, nullptr, false, &page);
    // The ids run on: 4013 to 4016 are left, top, width and height, and 4017 to 4020 are the types
    // 0 to 3.
    auto field = [&editor](int i) { return editor.findChild<QLineEdit*>(QStringLiteral("ctl_%1").arg(4013 + i)); };
    auto type = [&editor](int i) { return editor.findChild<QRadioButton*>(QStringLiteral("ctl_%1").arg(4017 + i)); };

    editor.SetText("10|10|500|400|3");
    EXPECT_TRUE(type(3)->isChecked());
    EXPECT_FALSE(field(0)->isEnabled());
    EXPECT_FALSE(editor.findChild<QPushButton*>("ctl_4021")->isEnabled());
    EXPECT_EQ(editor.GetText(), "10|10|500|400|3");

    editor.SetText("a|b|c|d|2");
    EXPECT_EQ(editor.GetText(), "0|0|0|0|2");
    // The zeros for width and height and the type 2 are left over from the text set before.
    editor.SetText("10|20");
    EXPECT_EQ(editor.GetText(), "10|20|0|0|2") << "only left and top change";
    editor.SetText("1|2|3|4|7");
    EXPECT_TRUE(type(0)->isChecked());
    EXPECT_TRUE(editor.findChild<QPushButton*>("ctl_4021")->isEnabled()) << "Huidig with a Ruler";
    EXPECT_FALSE(editor.findChild<QPushButton*>("ctl_4022")->isEnabled()) << "Teken only for relative places";
}

TEST(LocsizeEditor, DrawingOverTheRulerAndTakingTheRuleesPlace)
{
    QWidget ruler;
    ruler.setGeometry(100, 50, 600, 500);
    QWidget rulee;
    rulee.setGeometry(110, 60, 500, 400);
    QDialog settingsDialog;
    ZDlgLocsize editor(1, &ruler, &rulee, true, &settingsDialog);
    ruler.show();
    rulee.show();
    settingsDialog.show();
    editor.SetText("0|0|0|0|0");

    editor.takeCurrent();
    const QRect from = ruler.frameGeometry();
    const QRect place = rulee.frameGeometry();
    EXPECT_EQ(editor.GetText(), QStringLiteral("%1|%2|%3|%4|0")
                                    .arg(place.left() - from.left())
                                    .arg(place.top() - from.top())
                                    .arg(place.width())
                                    .arg(place.height()))
        << "the rulee's window rectangle from the ruler's corner";

    editor.findChild<QPushButton*>("ctl_4022")->click();
    EXPECT_FALSE(settingsDialog.isVisible()) << "the dialog steps aside";
    ASSERT_NE(editor.cover(), nullptr);
    // The drag runs up and to the left, from (300, 200) to (100, 50), so the corner has to come
    // from the smaller coordinates and the size from the differences, 200 by 150.
    QTest::mousePress(editor.cover(), Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(editor.cover(), QPoint(100, 50));
    QTest::mouseRelease(editor.cover(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_TRUE(settingsDialog.isVisible());
    EXPECT_EQ(editor.GetText(), "100|50|200|150|0");
}

TEST(SimpleEditors, ValuesInAndOut)
{
    QWidget page;
    ZDlgCheck check(1, "Aan", &page);
    check.SetText("abc");
    EXPECT_EQ(check.GetText(), "0");
    check.SetText(" 1");
    EXPECT_EQ(check.GetText(), "1");

    ZDlgDrop drop(2, "Keuze", QFont(), {{"Waarde", 0}, {"Winst", 1}}, true, &page);
    drop.SetText("Eigen tekst");
    EXPECT_EQ(drop.GetText(), "Eigen tekst") << "free text comes back as typed";

    ZDlgEdit edit(3, "", QFont(), &page);
    EXPECT_EQ(edit.GetLabelWidth(), 20) << "15 for the gap, rounded up to tens";
}

TEST(FileEditors, TheChoosersStartInTheFieldsFolder)
{
    // An empty field falls back to the base folder, a full path gives its own folder, and a bare
    // file name gives none although a base is set. The backslash paths give none either.
    struct Case {
        const char* field;
        const char* base;
        const char* folder;
    } cases[] = {
        {"", "/home/anna/koersen", "/home/anna/koersen"},
        {"/data/prices/stocks.qrd", "/base", "/data/prices"},
        {"stocks.qrd", "/base", ""},
        {"", "c:\\", ""},
        {"d:\\prices\\stocks.qrd", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(initialFolderFor(c.field, c.base), c.folder) << c.field << " / " << c.base;
}

TEST(FileEditors, TheListSortsAndSelectsIgnoringCase)
{
    // Entries are parted by bars, the selection by commas. Sorted, the list is IDX, Noord, Oost,
    // and the result takes the list's spelling, so "oost" comes back as "Oost".
    ZDlgList list("Fondsen", "Oost|IDX|Noord", "IDX,oost");
    auto* entries = list.findChild<QListWidget*>("ctl_4024");
    ASSERT_EQ(entries->count(), 3);
    EXPECT_EQ(entries->item(0)->text(), "IDX");
    EXPECT_EQ(entries->item(2)->text(), "Oost");
    list.accept();
    EXPECT_EQ(list.selection(), "IDX,Oost");

    ZDlgList none("Fondsen", "Oost|IDX", "");
    none.accept();
    EXPECT_EQ(none.selection(), "");
}

TEST(EditorTexts, TheEnglishModuleNamesTheParts)
{
    std::string error;
    const auto english =
        ResourceModule::Load((QCoreApplication::applicationDirPath() + "/libPrefservEnglish.so").toStdString(), error);
    ASSERT_NE(english, nullptr) << error;
    // The current module is shared by the whole process, so the previous one is noted and put back
    // below; later lookups must not reach a module that ends with this test.
    ResourceModule* const before = GetResourceModule();
    SetResourceModule(english.get());
    QWidget page;
    ZDlgGridColor editor(1, "Grid", &page);
    EXPECT_EQ(editor.findChild<QListWidget*>("ctl_4042")->item(8)->text(), "Grid line colour");
    SetResourceModule(before);

    // Goes by the built-in table, so a text added there without an English counterpart fails here
    // and is named by its id.
    const ResourceTable& dutch = prefservBuiltinResources();
    for (std::size_t i = 0; i < dutch.stringCount; ++i)
        EXPECT_NE(english->FindString(dutch.strings[i].id), nullptr) << "no English for " << dutch.strings[i].id;
}

} // namespace
