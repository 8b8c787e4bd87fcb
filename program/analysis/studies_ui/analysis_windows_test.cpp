/*
 * Drives the study dialogs the way a user does: widgets are found by control number, filled in and
 * clicked, and the results are read from labels, grid cells and captured messages. The drawing
 * functions are tested apart from the dialogs, with small series and a chart that records what it
 * is given. The expected words and dates depend on SetUp, which starts from fresh settings,
 * selects the Dutch texts and sets the working date to 17 December 2026.
 */
#include "analysis_commands.h"
#include "black_scholes_dialog.h"
#include "correlation_dialog.h"
#include "stat_dialog.h"
#include "study_chart.h"

#include "com_runtime.h"
#include "flex_grid.h"
#include "message_box.h"
#include "pf_entry.h"
#include "modal_test_helper.h"
#include "price_doc_commands.h"
#include "profile.h"
#include "program_resources.h"
#include "quorin_doc_host.h"
#include "recording_chart.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

using pricedata_testing::MakeDate;

namespace {

// The control number is part of the object name, so 1078 is looked up as ctl_1078, and the widget
// class must match too. A miss is recorded as a failure with its number.
template <class Widget>
Widget* Find(const QWidget& dialog, unsigned id)
{
    auto* widget = dialog.findChild<Widget*>(QStringLiteral("ctl_%1").arg(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

QString PdfText(const std::filesystem::path& pdf)
{
    QProcess process;
    // The dash makes pdftotext write to its standard output, which is read after at most 30
    // seconds. Without the tool the text stays empty and the caller's checks fail.
    process.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class AnalysisWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        quorin::testing::freshSettings();
        std::string error;
        // The chart and print servers are loaded from the build's own folder; a failed
        // registration ends the set-up with the server's error text.
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libChartserv.so", &error), S_OK) << error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
        LanguageResources().UseDutch();
        GetQuorinDocHost().SetWorkingDate(MakeDate(2026, 12, 17));
    }
    // Closes on every day from first to last of 100 + the day's place, with a swing.
    ZStock* AddStock(const std::string& name, ZDate first, ZDate last, int base)
    {
        ZStock* stock = NewStock(name);
        // The first letter sets the size of the swing: K gives 75 % 5 + 1 = 1, so KPN runs from
        // base to base + 36, while Beta and Gamma get 2 and run to base + 72. Stocks with the same
        // base can thus still differ.
        for (unsigned day = first.GetDayNumber(); day <= last.GetDayNumber(); ++day)
            stock->SetPrice(day, base + int(day % 37) * (name[0] % 5 + 1));
        doc.AddStock(stock);
        return stock;
    }

    // Runs the statistics' print through the print dialog into pdf; the text pdftotext reads.
    static QString PrintToPdf(const std::function<void()>& print, const std::filesystem::path& pdf)
    {
        // The handler must be waiting before print() is called, because the print dialog is modal
        // and holds up that call. For the same reason pdf can be captured by reference.
        whenModal([&pdf](QWidget* dialog) {
            auto* devices = dialog->findChild<QTableWidget*>("ctl_2002");
            ASSERT_NE(devices, nullptr);
            // The last device in the list takes the output path in its second column.
            devices->item(devices->rowCount() - 1, 1)->setText(QString::fromStdString(pdf.string()));
            dialog->findChild<QPushButton*>("ctl_2003")->click();
            dialog->findChild<QPushButton*>("ctl_2")->click();
        });
        print();
        return PdfText(pdf);
    }

    CQuorinDocUi doc;
    MessageCapture messages;
};

}  // namespace

TEST_F(AnalysisWindows, BlackScholesValuesTheOptionAndTellsWhatIsWrong)
{
    // The closes stop one day before the working date, so the dialog has to show the 17th as its
    // date and the close of the 16th as the underlying value.
    AddStock("KPN", MakeDate(2026, 1, 2), MakeDate(2026, 12, 16), 4000);
    ZBlackScholes dialog(&doc);
    EXPECT_EQ(Find<QComboBox>(dialog, 1073)->currentText(), "KPN");
    EXPECT_EQ(Find<QLineEdit>(dialog, 1075)->text(), "20261217");
    const std::string close = pf_entry::CentsText(doc.FindStock("KPN")->prices->GetValueAt(MakeDate(2026, 12, 16)));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1074)->text().toStdString(), close) << "the last close before today";
    EXPECT_EQ(Find<QComboBox>(dialog, 1082)->currentText(), "DEC");
    EXPECT_EQ(Find<QComboBox>(dialog, 1083)->currentText(), "2026");

    const struct {
        unsigned field;
        const char* text;
        const char* message;
    } cases[] = {
        {1075, "2026121", "Datum is incorrect"},
        {1075, "202612160", "Datum is incorrect"},
        {1084, "", "Vul de uitoefenprijs in"},
    };
    // Both fields are made valid again before one is spoilt, so the single message expected
    // belongs to that field. Control 1075 is the date, 1084 the strike and 1078 the button that
    // calculates.
    for (const auto& c : cases) {
        Find<QLineEdit>(dialog, 1075)->setText("20261216");
        Find<QLineEdit>(dialog, 1084)->setText("40");
        Find<QLineEdit>(dialog, c.field)->setText(c.text);
        messages.clear();
        Find<QPushButton>(dialog, 1078)->click();
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.text;
    }
    Find<QLineEdit>(dialog, 1075)->setText("20261216");
    Find<QLineEdit>(dialog, 1084)->setText("40");
    // With the date, strike and expiry all in order the click must give no message and fill both
    // result labels.
    Find<QComboBox>(dialog, 1083)->setCurrentText("2027");
    messages.clear();
    Find<QPushButton>(dialog, 1078)->click();
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_FALSE(Find<QLabel>(dialog, 1076)->text().isEmpty());
    EXPECT_FALSE(Find<QLabel>(dialog, 1077)->text().isEmpty());
}

TEST_F(AnalysisWindows, BlackScholesChartsTheVolatilityAndKeepsItsMinimumSize)
{
    AddStock("KPN", MakeDate(2026, 1, 2), MakeDate(2026, 12, 16), 4000);
    ZBlackScholes dialog(&doc);
    dialog.show();
    // Taken without the chart, to prove at the end that hiding the chart gives its room back.
    const QSize small = dialog.minimumSizeHint();
    Find<QCheckBox>(dialog, 1859)->setChecked(true);
    // These are assertions because the lines below use both pointers.
    ASSERT_NE(dialog.Chart(), nullptr);
    ASSERT_NE(dialog.Chart()->ChartWindow(), nullptr);
    // Far below the minimum on purpose: the dialog must refuse the size, or the chart would be
    // squeezed.
    dialog.resize(100, 100);
    EXPECT_GE(dialog.width(), dialog.minimumSizeHint().width());
    EXPECT_GE(dialog.Chart()->ChartWindow()->height(), 260) << "the chart keeps its room";
    Find<QCheckBox>(dialog, 1859)->setChecked(false);
    EXPECT_EQ(dialog.Chart(), nullptr);
    EXPECT_EQ(dialog.minimumSizeHint(), small);

    quorin::testing::RecordingChart chart;
    // The second smoothed value follows the rule of the study: 0.9 * 0.2 + 0.1 * 0.3 = 0.21. The
    // raw volatility must arrive as the base series and the smoothed one as expAve.
    PlotVolatility(&chart, {{10, 0.2, 0.2}, {12, 0.3, 0.21}}, "Datum    KPN");
    EXPECT_EQ(chart.base, (quorin::testing::RecordingChart::Points{{10, 0.2}, {12, 0.3}}));
    EXPECT_EQ(chart.points["expAve"], (quorin::testing::RecordingChart::Points{{10, 0.2}, {12, 0.21}}));
    EXPECT_EQ(chart.colours["expAve"], 0xFFFFu);
    EXPECT_EQ(chart.titles[0], "Datum    KPN");
}

TEST_F(AnalysisWindows, CorrelationListsPairsAndDrawsTheSelectedRow)
{
    const ZDate today = ZCalendar::Today();
    for (const char* name : {"Alfa", "Beta", "Gamma"})
        AddStock(name, MakeDate(2026, 6, 1), today, 1000);
    ZCorrelation dialog(&doc);
    dialog.show();
    CvsFlexGrid* grid = dialog.Grid();
    // Only the heading row is there until a pair is computed.
    EXPECT_EQ(grid->GetRows(), 1);
    EXPECT_EQ(grid->GetTextMatrix(0, 0), "Chi");

    Find<QPushButton>(dialog, 1191)->click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Selecteer eerst de fondsen"});
    Find<QComboBox>(dialog, 1190)->setCurrentText("Beta");
    Find<QComboBox>(dialog, 1192)->setCurrentText("Beta");
    messages.clear();
    Find<QPushButton>(dialog, 1191)->click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Selecteer twee verschillende fondsen !!"});
    // The same stock twice was refused without a shift; with five days between them it is a valid
    // pair and gets a row.
    Find<QLineEdit>(dialog, 1088)->setText("5");
    Find<QPushButton>(dialog, 1191)->click();
    ASSERT_EQ(grid->GetRows(), 2) << "a stock with itself five days later";
    EXPECT_EQ(grid->GetTextMatrix(1, 3), "5");
    // A shift that is no whole number must give a message and leave the row already in the grid
    // alone.
    Find<QLineEdit>(dialog, 1088)->setText("vijf");
    messages.clear();
    Find<QPushButton>(dialog, 1191)->click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Tijdsverschuiving is geen geheel getal"});
    EXPECT_EQ(grid->GetRows(), 2);

    Find<QLineEdit>(dialog, 1088)->setText("");
    // Three stocks make three pairs: Alfa and Beta, Alfa and Gamma, Beta and Gamma. With the
    // heading that is four rows, so the earlier row with the shift is gone.
    Find<QPushButton>(dialog, 1086)->click();
    ASSERT_EQ(grid->GetRows(), 4) << "Bereken alle replaces the rows";
    EXPECT_EQ(grid->GetTextMatrix(3, 1), "Beta");
    EXPECT_EQ(grid->GetTextMatrix(3, 2), "Gamma");
    EXPECT_EQ(grid->GetTextMatrix(3, 3), "");

    Find<QCheckBox>(dialog, 1857)->setChecked(true);
    ASSERT_NE(dialog.Chart(), nullptr);
    // Row 2 is the pair of Alfa and Gamma, and selecting it must put both names back in the boxes.
    grid->Select(2, 1);
    EXPECT_EQ(Find<QComboBox>(dialog, 1190)->currentText(), "Alfa");
    EXPECT_EQ(Find<QComboBox>(dialog, 1192)->currentText(), "Gamma");
    dialog.resize(100, 100);
    EXPECT_GE(dialog.Chart()->ChartWindow()->width(), 500);

    // This button empties the list down to its heading.
    Find<QPushButton>(dialog, 1087)->click();
    EXPECT_EQ(grid->GetRows(), 1);

    ZAlignedSeries aligned;
    aligned.days = {100, 101};
    aligned.valuesA = {1000, 1100};
    aligned.valuesB = {500, 600};
    quorin::testing::RecordingChart chart;
    // The closes go from cents to currency units and the second stock is multiplied by the factor:
    // 500 becomes 5.00 * 2.0 = 10.0 and 600 becomes 12.0, so both lines start at the same height.
    PlotCorrelationPair(&chart, aligned, 2.0, 0x0000FF, 0xFF0000, "Datum    Alfa en Gamma");
    EXPECT_EQ(chart.points["S1"], (quorin::testing::RecordingChart::Points{{100, 10.0}, {101, 11.0}}));
    EXPECT_EQ(chart.points["S2"], (quorin::testing::RecordingChart::Points{{100, 10.0}, {101, 12.0}}));
    EXPECT_EQ(chart.colours["S1"], 0x0000FFu);
    EXPECT_EQ(chart.colours["S2"], 0xFF0000u);
}

TEST_F(AnalysisWindows, StatisticsNeedAPriceOnTheWorkingDate)
{
    // The last close is on 30 November, so no stock has a price on the working date.
    AddStock("Oud", MakeDate(2026, 1, 2), MakeDate(2026, 11, 30), 1000);
    ZStat dialog(&doc);
    EXPECT_FALSE(dialog.Collect());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                    "Er zijn geen koersen voor de huidige datum.\nZet de werkdatum bovenin anders."});
}

TEST_F(AnalysisWindows, StatisticsListTheQuotedStocksAndShowTheChosenColumns)
{
    AddStock("Alfa", MakeDate(2025, 1, 2), MakeDate(2026, 12, 17), 1000);
    AddStock("Oud", MakeDate(2025, 1, 2), MakeDate(2026, 11, 30), 1000);
    AddStock("Gamma", MakeDate(2025, 1, 2), MakeDate(2026, 12, 17), 2000);
    ZStat dialog(&doc);
    ASSERT_TRUE(dialog.Collect());
    CvsFlexGrid* grid = dialog.Grid();
    // Two header rows plus Alfa and Gamma; Oud has no close on the working date and is left out.
    ASSERT_EQ(grid->GetRows(), 4);
    EXPECT_EQ(grid->GetTextMatrix(0, 0), "hoog 2025");
    EXPECT_EQ(grid->GetTextMatrix(2, 9), "Alfa");
    EXPECT_EQ(grid->GetTextMatrix(3, 9), "Gamma");
    for (int col = 0; col < kStatColumns; ++col)
        EXPECT_FALSE(grid->GetColHidden(col)) << col;

    // The driver must exist before the button is clicked, because the column dialog it answers is
    // modal.
    ZDialogDriver onlyTheYearHigh([](ZDialog& columns) {
        for (QCheckBox* box : columns.findChildren<QCheckBox*>())
            box->setChecked(false);
        columns.findChild<QCheckBox*>("ctl_1648")->setChecked(true);
        columns.accept();
    });
    Find<QPushButton>(dialog, 1311)->click();
    // The choice is stored as a mask: box 1648 stands for bit 6, last year's high in column 0. The
    // name column stays visible although its bit does not exist.
    EXPECT_EQ(GetProfileInt("Settings", "StatCol", -1), 1 << 6);
    EXPECT_FALSE(grid->GetColHidden(0));
    EXPECT_TRUE(grid->GetColHidden(1));
    EXPECT_FALSE(grid->GetColHidden(kStatNameColumn));
    // Twips are 1440 to the inch, so 900 is five eighths of an inch.
    EXPECT_GE(grid->GetColWidthTwips(0), 900) << "a price without its date keeps room";
}

TEST_F(AnalysisWindows, StatisticsExportTheShownColumnsOrSayWhyNot)
{
    AddStock("Alfa", MakeDate(2025, 1, 2), MakeDate(2026, 12, 17), 1000);
    // Written before the dialog is made. A mask of 0 leaves only the name column, which keeps the
    // expected file short.
    WriteProfileInt("Settings", "StatCol", 0);
    WriteProfileString("Export", "Extension", "txt");
    ZStat dialog(&doc);
    ASSERT_TRUE(dialog.Collect());
    const auto folder = quorin::testing::makeTempDir("statexport");
    // Prepares the answer to the next file dialog, so it has to be called before the export button
    // is clicked.
    const auto choose = [](const std::filesystem::path& path) {
        whenModal([path](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(chooser, nullptr);
            chooser->selectFile(QString::fromStdString(path.string()));
            // accept() is protected in QFileDialog but public in QDialog, hence the cast.
            static_cast<QDialog*>(chooser)->accept();
        });
    };
    choose(folder / "stat");
    Find<QPushButton>(dialog, 1295)->click();
    EXPECT_TRUE(messages.texts().empty());
    // The chosen name has no extension; the one from the settings is added.
    QFile file(QString::fromStdString((folder / "stat.txt").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // StatExportText ends its lines with a bare newline, and the file on disk must have carriage
    // returns as well.
    EXPECT_EQ(file.readAll(), "Vendrel: Quorin statistieken van 20261217\r\nfonds\r\n\r\nAlfa\r\n");

    // The folder does not exist, so writing must fail, and the message has to name the full path
    // including the added extension.
    const auto missing = folder / "no such folder" / "stat";
    choose(missing);
    Find<QPushButton>(dialog, 1295)->click();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(missing.string() + ".txt"), std::string::npos) << messages.texts()[0];
}

TEST_F(AnalysisWindows, StatisticsPrintTheGridIntoAPdf)
{
    AddStock("Alfa", MakeDate(2025, 1, 2), MakeDate(2026, 12, 17), 1000);
    AddStock("Gamma", MakeDate(2025, 1, 2), MakeDate(2026, 12, 17), 2000);
    ZStat dialog(&doc);
    ASSERT_TRUE(dialog.Collect());
    const auto pdf = quorin::testing::makeTempDir("statprint") / "stat.pdf";
    const QString text = PrintToPdf([&dialog] { Find<QPushButton>(dialog, 1293)->click(); }, pdf);
    // The title, both stocks and some header words must all come through as readable text in the
    // PDF.
    for (const char* expected : {"Statistiek", "Alfa", "Gamma", "hoog 2025", "ultimo"})
        EXPECT_TRUE(text.contains(expected)) << expected << " in\n" << text.toStdString();
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(AnalysisWindows, TheCommandsOpenTheirWindowsOnceInstalled)
{
    AddStock("Alfa", MakeDate(2025, 1, 2), MakeDate(2026, 12, 17), 1000);
    // The function is not empty, it only returns no template. The commands are therefore
    // installed, and the compare command can be tested up to its error message.
    InstallAnalysisStudyCommands([] { return nullptr; });
    std::vector<QString> opened;
    {
        // Notes the title of each dialog, so the order of opening can be compared with the order
        // of the commands. Statistics opens only because Alfa has a close on the working date.
        ZDialogDriver driver([&opened](ZDialog& dialog) { opened.push_back(dialog.windowTitle()); });
        for (unsigned command : {CQuorinDocUi::kBlackScholes, CQuorinDocUi::kCorrelation, CQuorinDocUi::kStatistics})
            EXPECT_TRUE(RouteCommand(doc, command)) << command;
    }
    EXPECT_EQ(opened, (std::vector<QString>{"Black & Scholes berekening", "Correlatie", "Statistiek"}));
    EXPECT_TRUE(RouteCommand(doc, CQuorinDocUi::kCompare));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Kan geen CompareStockFrame aanmaken"})
        << "no compare template: no window";
    // An empty function takes the handlers away, which shows in the command's disabled state.
    InstallAnalysisStudyCommands({});
    CCmdUI compare(CQuorinDocUi::kCompare);
    RouteUpdateUI(doc, compare);
    EXPECT_FALSE(compare.IsEnabled()) << "removed again";
}

namespace {

// A progress window whose user presses Stop at once.
class StoppingHost : public QuorinDocHost {
public:
    bool StepProgress(std::size_t, std::size_t) override
    {
        ++steps;
        // True asks the caller to stop.
        return true;
    }
    int steps = 0;
};

}  // namespace

TEST_F(AnalysisWindows, StoppingTheStatisticsPassOpensNoDialog)
{
    // Enough stocks and closes that the pass should still be running at the first progress step.
    for (int n = 0; n < 400; ++n)
        AddStock("S" + std::to_string(1000 + n), MakeDate(2025, 1, 2), MakeDate(2026, 12, 17), 1000 + n);
    StoppingHost stopping;
    // The working date belongs to the host, so the replacement needs its own.
    stopping.SetWorkingDate(MakeDate(2026, 12, 17));
    QuorinDocHost* previous = SetQuorinDocHost(&stopping);
    ZStat dialog(&doc);
    // A plain expectation, not an assertion, so a failure still reaches the line that puts the
    // previous host back before stopping goes out of scope.
    EXPECT_FALSE(dialog.Collect());
    SetQuorinDocHost(previous);
    // One step means that the first request to stop was obeyed.
    EXPECT_EQ(stopping.steps, 1);
    EXPECT_EQ(dialog.Grid()->GetRows(), kStatHeaderRows) << "nothing half-done is shown";
}

TEST_F(AnalysisWindows, StatisticsOpenWhereTheSettingsSay)
{
    // The stored size is read when the dialog is constructed, so the settings are written first
    // and a second dialog is made for the second width.
    WriteProfileInt("LocSize", "S_type", 0);
    WriteProfileInt("LocSize", "S_width", 620);
    WriteProfileInt("LocSize", "S_height", 410);
    ZStat stored(&doc);
    EXPECT_EQ(stored.size(), QSize(620, 410));
    // A stored width of 100 is too narrow and must be raised rather than used as it is.
    WriteProfileInt("LocSize", "S_width", 100);
    ZStat tooSmall(&doc);
    EXPECT_GE(tooSmall.width(), 400) << "never below the grid's room";
}
