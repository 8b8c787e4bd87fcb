/*
 * Checks the text view from the outside: what it shows, copies, prints, draws and measures. Two
 * small views feed it. One rebuilds its lines from a document's amounts when UpdateAllViews
 * reaches it, so those tests set the amounts first and then update; the other is handed finished
 * lines and has no document. Results are read back from the shown text, the clipboard, a PDF
 * turned into text and grabbed images, which takes a running QApplication and the pdftotext
 * program.
 */
#include "command_ids.h"
#include "text_view.h"

#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QPdfWriter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

namespace {

class ListDoc : public CDocument {
public:
    const char* GetRuntimeClassName() const override { return "ListDoc"; }
    std::vector<int> cents;
};

// A price list as the price window shows it: one line per day, the newest in sight.
class PriceListView : public ZTextView {
public:
    PriceListView() : ZTextView(-11)
    {
        m_wordWrap = 0;
        // Each insertion at 0 pushes the earlier ones down, so the calls run in reverse: the menu
        // ends up as Selecteer, Invoeren, separator, then the view's own items.
        InsertContextMenuItem(0, 0, "");
        InsertContextMenuItem(0, 32777, "&Invoeren");
        InsertContextMenuItem(0, 32773, "&Selecteer");
    }
    void OnUpdate(DocumentView* sender, long hint, void* object) override
    {
        m_lines.clear();
        const auto* doc = static_cast<ListDoc*>(GetDocument());
        for (std::size_t i = 0; i < doc->cents.size(); ++i) {
            char line[40];
            // The day is a plain counter, not a calendar: i = 0 gives 0101 and i = 149 gives 0250.
            // An amount of 1234 becomes 12.34, padded to seven characters.
            std::snprintf(line, sizeof line, "2005%04zu: %7.2f", 101 + i, doc->cents[i] / 100.0);
            m_lines.push_back(line);
        }
        // The base shows m_lines as they stand now, so it runs after the fill, and ShowLast after
        // it so that the new last line is the one scrolled to.
        ZTextView::OnUpdate(sender, hint, object);
        ShowLast();
    }
};

// A view of the lines it is given.
class LinesView : public ZTextView {
public:
    LinesView(std::vector<std::string> lines, int wordWrap) : ZTextView(-11)
    {
        m_lines = std::move(lines);
        m_wordWrap = wordWrap;
        OnUpdate(nullptr, 0, nullptr);
    }
};

std::vector<std::string> priceLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        char line[40];
        // The factor scatters the amounts but keeps them repeatable and below 2000.00: i = 1 gives
        // 79.19, i = 26 gives 205894 % 200000, so 58.94.
        std::snprintf(line, sizeof line, "%08d: %7.2f", 20050101 + i, (i * 7919 % 200000) / 100.0);
        lines.push_back(line);
    }
    return lines;
}

// Returns the text of a PDF, or an empty string when pdftotext fails. The text goes to a file
// beside the PDF, and -layout keeps the column spacing that the tests search for.
std::string pdfText(const std::filesystem::path& pdf)
{
    const auto txt = pdf.string() + ".txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + txt + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(txt);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(TextView, ShowsCopiesAndExtendsItsContextMenu)
{
    ListDoc doc;
    PriceListView view;
    doc.AddView(&view);
    doc.cents = {1234, 99};
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(view.GetShownText(), "20050101:   12.34\n20050102:    0.99");

    std::vector<std::string> items;
    for (const MenuNode& item : view.GetContextMenu().children)
        items.push_back(item.text);
    EXPECT_EQ(items, (std::vector<std::string>{"&Selecteer", "&Invoeren", "", "&Kopieer", "", "&Afdrukken..."}));

    // The view has no frame here, so the command runs straight along the view's own route; with no
    // line selected it copies them all.
    EXPECT_TRUE(view.ExecuteCommand(command_ids::ID_EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text(), view.GetShownText());
}

TEST(TextView, StandsOnALineAndCopiesTheSelectedLinesElseAll)
{
    ListDoc doc;
    PriceListView view;
    doc.AddView(&view);
    doc.cents = {100, 200, 300, 400};
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(view.CurrentLine(), 3) << "the last line, nothing selected";
    EXPECT_TRUE(view.ExecuteCommand(command_ids::ID_EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text(), view.GetShownText());

    view.ShowLine(1);
    EXPECT_EQ(view.CurrentLine(), 1);
    EXPECT_TRUE(view.ExecuteCommand(command_ids::ID_EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text(), "20050102:    2.00");

    // Shift+Up widens the selection upwards; the copy keeps the lines' order.
    view.show();
    QTest::keyClick(view.focusProxy(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_TRUE(view.ExecuteCommand(command_ids::ID_EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text(), "20050101:    1.00\n20050102:    2.00");

    view.ShowLine(99);
    EXPECT_EQ(view.CurrentLine(), 3) << "past the end: the last line";
}

TEST(TextView, PrintsEveryLineOverAsManyPagesAsNeeded)
{
    ListDoc doc;
    PriceListView view;
    doc.AddView(&view);
    for (int i = 0; i < 150; ++i)
        doc.cents.push_back(1000 + i);
    doc.UpdateAllViews(nullptr);

    const auto pdf = quorin::testing::makeTempDir("print") / "list.pdf";
    {
        // The writer lives in its own block so that the PDF is finished before pdftotext reads it.
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        view.OnPrint(writer);
    }
    const std::string text = pdfText(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext could not read the output";
    EXPECT_NE(text.find("20050101:   10.00"), std::string::npos);
    // The last line has i = 149: day 101 + 149 = 250 and amount 1149, so 11.49.
    EXPECT_NE(text.find("20050250:   11.49"), std::string::npos) << "the last line is printed";
    // pdftotext ends each page with a form feed, so two of them mean at least two pages.
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2) << "150 lines do not fit on one page";
}

// Grabs the list twice in the same state, once with the view's own delegate and once with Qt's
// standard one, and expects identical images. Each case runs in an active and an inactive window,
// as a style may draw a selection differently in the two.
TEST(TextView, DrawsItsLinesPixelForPixelAsTheStyleWould)
{
    const std::vector<std::string> mixed = {"Geen gegevens", "No data", "Koers \xe2\x82\xac 12,50", "spatie achteraan ",
                                            "", "tab\tstop", "  12.34", "20050103: 1234.56"};
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int wordWrap;
        QSize size;
        std::function<void(LinesView&, QListView&)> act;
    };
    const Case cases[] = {
        {"the last line current", priceLines(300), 0, {180, 240}, [](LinesView& view, QListView&) { view.ShowLast(); }},
        {"one line selected mid-list", priceLines(300), 0, {180, 240},
         [](LinesView& view, QListView&) { view.ShowLine(150); }},
        {"a range selected with Shift+Down", priceLines(300), 0, {180, 240},
         [](LinesView& view, QListView& list) {
             view.ShowLine(150);
             QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
         }},
        {"narrower than its lines, scrolled right", priceLines(300), 0, {70, 140},
         [](LinesView& view, QListView& list) {
             view.ShowLine(20);
             list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum() / 2);
         }},
        {"words, signs and odd lines", mixed, 0, {180, 200}, [](LinesView& view, QListView&) { view.ShowLine(1); }},
        {"wrapped words and odd lines", mixed, 1, {90, 200}, [](LinesView& view, QListView&) { view.ShowLine(0); }},
    };
    QWidget elsewhere;
    for (const Case& c : cases) {
        for (const bool active : {true, false}) {
            LinesView view(c.lines, c.wordWrap);
            view.resize(c.size);
            view.show();
            auto* list = view.findChild<QListView*>();
            ASSERT_NE(list, nullptr);
            QWidget& activeWindow = active ? static_cast<QWidget&>(view) : elsewhere;
            activeWindow.show();
            activeWindow.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&activeWindow));
            list->setFocus();
            // Acts on a shown view of its final size, since the scroll ranges depend on that.
            c.act(view, *list);

            const QImage drawn = list->grab().toImage();
            QAbstractItemDelegate* own = list->itemDelegate();
            QStyledItemDelegate byStyle;
            list->setItemDelegate(&byStyle);
            const QImage styled = list->grab().toImage();
            // The list does not own its delegate: byStyle dies at the end of this pass, so the
            // view's own one goes back first.
            list->setItemDelegate(own);
            EXPECT_TRUE(drawn == styled) << c.what << (active ? ", active window" : ", inactive window");
        }
    }
}

TEST(TextView, MeasuresALineAsTheShaperWould)
{
    LinesView view({}, 0);
    const QFontMetrics metrics = view.findChild<QListView*>()->fontMetrics();
    // The width for an empty text is what stands beside the text; taking it off leaves the line's
    // own advance to compare.
    const int besideText = view.WidthForLine({});
    for (const char* text : {"20050103: 1234.56", "Geen gegevens", "No data", "a b ", " ~!{}", "Koers \xe2\x82\xac 12"}) {
        const QString line = QString::fromUtf8(text);
        EXPECT_EQ(view.WidthForLine(line) - besideText, metrics.horizontalAdvance(line)) << text;
    }
}
