/*
 * Runs the compare window inside a small application with real document templates, chart servers
 * and three stocks with made-up prices. The tests drive the form, the chart pane and the save
 * dialog as a user would, then check the comparison, the labels, the stored texts and the
 * messages. Message boxes are captured and answered by the fixture, and modal dialogs are handled
 * by callbacks set up before the call that opens them. A fixed working date keeps the stored texts
 * predictable.
 */
#include "compare_form.h"
#include "compare_frame.h"
#include "compare_save_dialog.h"
#include "compare_store.h"
#include "compare_view.h"

#include "com_runtime.h"
#include "message_box.h"
#include "modal_test_helper.h"
#include "mdi_frame.h"
#include "multi_doc_template.h"
#include "price_doc_commands.h"
#include "profile.h"
#include "program_resources.h"
#include "quorin_doc_host.h"
#include "recording_chart.h"
#include "resource_ids.h"
#include "test_calendar.h"
#include "test_support.h"
#include "win_app.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using pricedata_testing::MakeDate;

namespace {

// Application with a price template and a compare template, both making price documents, so a
// compare window can be opened on a document that came from the price template.
class CompareApp : public CWinApp {
public:
    CompareApp() : CWinApp("Quorin")
    {
        priceTemplate = static_cast<CMultiDocTemplate*>(AddDocTemplate(std::make_unique<CMultiDocTemplate>(
            res_ids::IDR_QUORINTYPE, NewPriceDocument, NewPriceFrame, NewPriceView)));
        compareTemplate = AddDocTemplate(std::make_unique<CMultiDocTemplate>(res_ids::IDR_COMPARETYPE, NewPriceDocument,
                                                                             NewCompareFrame, NewCompareView));
        frame.show();
        SetMainWnd(&frame);
    }
    // Documents are closed in the destructor body, while the main frame is still alive; members
    // are destroyed only after the body has run.
    ~CompareApp() override { CloseAllDocuments(); }

    CMDIFrameWnd frame;
    CMultiDocTemplate* priceTemplate;
    CDocTemplate* compareTemplate;
};

class CompareWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        quorin::testing::freshSettings();
        // The expected texts are Dutch, so the language is set before the windows are made.
        LanguageResources().UseDutch();
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libChartserv.so", &error), S_OK) << error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libAuxserv.so", &error), S_OK) << error;
        // The prices end on this same day, and a stored end date equal to it is written as "*".
        GetQuorinDocHost().SetWorkingDate(MakeDate(2026, 12, 17));
        app = std::make_unique<CompareApp>();
        doc = dynamic_cast<CQuorinDoc*>(app->priceTemplate->OpenDocumentFile(""));
        ASSERT_NE(doc, nullptr);
        for (const char* name : {"Alfa", "Beta", "Gamma"}) {
            ZStock* stock = NewStock(name);
            // Each stock repeats its own price cycle, whose length follows from the first letter.
            // 'A' is 65, 65 % 7 + 5 = 7, so Alfa runs from 1000 to 1060; Beta has a cycle of 8
            // days and Gamma one of 6.
            for (unsigned day = MakeDate(2026, 1, 2).GetDayNumber(); day <= MakeDate(2026, 12, 17).GetDayNumber(); ++day)
                stock->SetPrice(day, 1000 + int(day % (name[0] % 7 + 5)) * 10);
            doc->AddStock(stock);
        }
    }
    // Closes the application while the message capture still exists. Left to member destruction,
    // the capture would go first, since it is declared after app.
    void TearDown() override { app.reset(); }

    ZCCFrame* Open()
    {
        ZCCFrame* frame = OpenCompareWindow(*doc, app->compareTemplate);
        EXPECT_NE(frame, nullptr);
        return frame;
    }
    static std::vector<std::string> LabelTexts(const ZCompareView& form)
    {
        std::vector<std::string> texts;
        for (const QLabel* label : form.Labels())
            texts.push_back(label->text().toStdString());
        return texts;
    }

    std::unique_ptr<CompareApp> app;
    CQuorinDoc* doc = nullptr;
    MessageCapture messages{1};  // questions answered Yes
};

}  // namespace

TEST_F(CompareWindow, StocksChosenInTheListGetLabelsAndAPressRemovesThem)
{
    ZCCFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Vergelijk");
    ZCompareView& form = *frame->Form();
    form.OnSelectStock("Beta");
    form.OnSelectStock("Alfa");
    form.OnSelectStock("Beta");  // compared already: nothing more
    EXPECT_EQ(LabelTexts(form), (std::vector<std::string>{"Beta", "Alfa"}));
    const ZComparison& comparison = frame->ChartView()->Comparison();
    // Colours are checked by slot: Beta was chosen first and holds slot 0, Alfa slot 1.
    EXPECT_EQ(comparison.entries[0].colour, 0x0000FFu);
    EXPECT_EQ(comparison.entries[1].colour, 0xFF0000u) << "a pure colour no label uses";
    EXPECT_EQ(form.findChild<QLabel*>("ctl_4801")->text(), "Alfa");

    // The first click is answered No, the second Yes, so both outcomes of the same question are
    // covered.
    messages.setAnswer(0);
    QTest::mouseClick(form.Labels()[0], Qt::LeftButton);
    // Lets work posted by the click finish before the labels are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Fonds Beta verwijderen?"});
    EXPECT_EQ(LabelTexts(form).size(), 2u) << "No keeps the stock";
    messages.setAnswer(1);
    QTest::mouseClick(form.Labels()[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(LabelTexts(form), std::vector<std::string>{"Alfa"}) << "the labels close up";
    // Removing Beta emptied slot 0 but left Alfa in slot 1, although Alfa's label moved up. The
    // next stock therefore goes to slot 0, ahead of Alfa.
    form.OnSelectStock("Gamma");
    EXPECT_EQ(comparison.entries[0].stock->name, "Gamma") << "the free slot is taken again";
}

TEST_F(CompareWindow, PercentModeSetsAPeriodAndEnablesBestFive)
{
    ZCCFrame* frame = Open();
    ZCompareView& form = *frame->Form();
    auto* percent = form.findChild<QCheckBox*>("ctl_1564");
    auto* period = form.findChild<QLineEdit*>("ctl_1565");
    EXPECT_FALSE(form.findChild<QPushButton*>("ctl_1311")->isEnabled());
    // Starts from an unusable period, so switching to percent has to replace it: the field becomes
    // 1 and the unit years.
    period->setText("0");
    percent->click();
    EXPECT_EQ(period->text(), "1");
    EXPECT_EQ(frame->ChartView()->Comparison().periodCount, 1);
    EXPECT_EQ(frame->ChartView()->Comparison().periodUnit, kPeriodYears);
    EXPECT_TRUE(form.findChild<QPushButton*>("ctl_1311")->isEnabled());
    EXPECT_FALSE(form.findChild<QPushButton*>("ctl_1221")->isEnabled()) << "no 100% date in percent mode";
    // The field now says 0 while the comparison holds 1; the handler must leave the comparison
    // alone.
    period->setText("0");
    form.OnPeriodChange();
    EXPECT_EQ(frame->ChartView()->Comparison().periodCount, 1) << "a period of 0 changes nothing";
}

TEST_F(CompareWindow, ConfigurationsSaveLoadAndDeleteAndTheLastStateStays)
{
    ZCCFrame* frame = Open();
    ZCompView& view = *frame->ChartView();
    frame->Form()->OnSelectStock("Gamma");
    // The order is 100% date, begin, end; the end is the working date.
    view.SetDates(MakeDate(2026, 3, 2), MakeDate(2026, 3, 2), MakeDate(2026, 12, 17));
    {
        // The driver must exist before OnSaveConfiguration opens its modal dialog, and the block
        // ends it once the dialog is done.
        ZDialogDriver name([](ZDialog& dialog) {
            dialog.findChild<QLineEdit*>("ctl_1715")->setText("Mijn keuze");
            dialog.accept();
        });
        frame->Form()->OnSaveConfiguration();
    }
    EXPECT_EQ(ConfigurationNames(), std::vector<std::string>{"Mijn keuze"});
    // The end date equals the working date and is stored as "*". Then come the period count 0, its
    // unit 3, and the stock with its colour, 255 being 0x0000FF.
    EXPECT_EQ(ConfigurationValue("Mijn keuze"), "20260302,*,20260302,0,3,Gamma,255");

    // Empties the comparison first, so Gamma can only come back from the stored text.
    view.RemoveAll();
    view.LoadConfiguration("Mijn keuze");
    ASSERT_NE(view.Comparison().entries[0].stock, nullptr);
    EXPECT_EQ(view.Comparison().entries[0].stock->name, "Gamma");
    EXPECT_EQ(LabelTexts(*frame->Form()), std::vector<std::string>{"Gamma"});

    DeleteNamedConfiguration("Mijn keuze");
    EXPECT_TRUE(ConfigurationNames().empty());
    EXPECT_EQ(ConfigurationValue("Mijn keuze"), "");
    messages.clear();
    frame->Form()->OnLoadConfiguration();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Er zijn geen voorgedefinieerde configuraties."});

    frame->DestroyFrame();
    // Qt deletes such objects only when their deferred delete events are handled. Sending them now
    // runs the view's destructor, which writes the last used state checked below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ConfigurationValue(kLastUsedConfiguration), "20260302,*,20260302,0,3,Gamma,255")
        << "the closed window's state";
    // The named configuration is gone by now, so Gamma in the new window has to come from the last
    // used state.
    ZCCFrame* next = Open();
    ASSERT_NE(next->ChartView()->Comparison().entries[0].stock, nullptr);
    EXPECT_EQ(next->ChartView()->Comparison().entries[0].stock->name, "Gamma");
}

TEST_F(CompareWindow, TheSaveDialogRefusesTheStoresOwnNames)
{
    // Two names belong to the store, one is empty and one holds the bar. The lower-case "lastused"
    // shows that a reserved name is refused whatever its case.
    for (const char* name : {"List", "lastused", "", "a|b"}) {
        std::string out = "unchanged";
        ZCVSave dialog(&out);
        dialog.findChild<QLineEdit*>("ctl_1715")->setText(name);
        messages.clear();
        dialog.accept();
        EXPECT_EQ(messages.texts().size(), 1u) << name;
        EXPECT_EQ(out, "unchanged") << name;
        // The dialog is not shown in this test, so the result is what tells that it was not
        // accepted.
        EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted) << name;
    }
    // Saved before the dialog is made, because the list is filled in the constructor.
    SaveNamedConfiguration("Banken", "*,*,*,0,3");
    std::string out;
    ZCVSave dialog(&out);
    auto* names = dialog.findChild<QListWidget*>("ctl_1716");
    ASSERT_EQ(names->count(), 1);
    names->setCurrentRow(0);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("ctl_1715")->text(), "Banken") << "picking a name overwrites it";
    dialog.accept();
    EXPECT_EQ(out, "Banken");
}

TEST_F(CompareWindow, ClosingThePriceDocumentClosesTheCompareWindow)
{
    // QPointer turns null when the frame is deleted, so the check after closing doesn't touch a
    // dead object.
    QPointer<ZCCFrame> frame = Open();
    ASSERT_FALSE(frame.isNull());
    doc->OnCloseDocument();
    // Carries out deletions that closing the document has only scheduled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

TEST_F(CompareWindow, TheChartShowsEveryLineOfTheComparison)
{
    // A hand-made series drawn on a recording chart checks the drawing alone, without a window or
    // stocks.
    ZCompareChart series;
    series.base = {{100, 90}, {100, 110}};
    series.lines = {{"Stock0", 0x0000FF, {{100, 100}, {101, 105}}}, {"Line100", 0xFFFFFF, {{100, 100}, {101, 100}}}};
    quorin::testing::RecordingChart chart;
    PlotComparison(&chart, series);
    EXPECT_EQ(chart.base, series.base);
    EXPECT_EQ(chart.points["Stock0"], series.lines[0].points);
    EXPECT_EQ(chart.colours["Line100"], 0xFFFFFFu);

    ZCCFrame* frame = Open();
    for (const char* name : {"Alfa", "Beta", "Gamma"})
        frame->Form()->OnSelectStock(name);
    // The three stocks get the same colour: SetColour doesn't demand a unique one, and the stocks
    // keep their slots.
    for (int i = 0; i < 3; ++i)
        frame->ChartView()->SetColour(frame->ChartView()->Comparison().entries[i].stock, 7);
    EXPECT_EQ(frame->ChartView()->PrintHeader(), "|Alfa  Beta  Gamma  |");
}

TEST_F(CompareWindow, AStockRemovedFromTheDocumentLeavesTheComparison)
{
    ZCCFrame* frame = Open();
    for (const char* name : {"Alfa", "Beta"})
        frame->Form()->OnSelectStock(name);
    doc->RemoveStocks({"Alfa"});
    // The notification leads to the view's OnUpdate, which empties the slot of the removed stock.
    // Alfa's slot 0 becomes null, Beta stays in slot 1, and the form shows just Beta's label.
    doc->NotifyChanged(nullptr, false);
    EXPECT_EQ(frame->ChartView()->Comparison().entries[0].stock, nullptr);
    EXPECT_EQ(LabelTexts(*frame->Form()), std::vector<std::string>{"Beta"});
    EXPECT_EQ(frame->ChartView()->ConfigurationString().find("Alfa"), std::string::npos);
}

TEST_F(CompareWindow, PrintingTheChartPutsTheStockNamesAboveIt)
{
    std::string error;
    // Only this test prints, so the print server is registered here and not in SetUp.
    ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
    ZCCFrame* frame = Open();
    for (const char* name : {"Alfa", "Gamma"})
        frame->Form()->OnSelectStock(name);
    const auto pdf = quorin::testing::makeTempDir("compareprint") / "compare.pdf";
    // Set up before the command is routed, because the print dialog is modal and RouteCommand does
    // not return until it closes. The callback puts the path of the PDF in the second column of
    // the last row, then presses the two buttons.
    whenModal([&pdf](QWidget* dialog) {
        auto* devices = dialog->findChild<QTableWidget*>("ctl_2002");
        ASSERT_NE(devices, nullptr);
        devices->item(devices->rowCount() - 1, 1)->setText(QString::fromStdString(pdf.string()));
        dialog->findChild<QPushButton*>("ctl_2003")->click();
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    EXPECT_TRUE(RouteCommand(*frame->ChartView(), ZCompView::kPrintCommand));
    QProcess text;
    // The "-" makes pdftotext write to standard output; if the tool can't run, the text stays
    // empty and the check below fails.
    text.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    text.waitForFinished(30000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // PrintHeader puts two spaces between the names, but the extracted text is expected to have
    // one.
    EXPECT_TRUE(printed.contains("Alfa Gamma")) << printed.toStdString();
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(CompareWindow, TheFormFollowsALanguageSwitch)
{
    ZCCFrame* frame = Open();
    auto* percent = frame->Form()->findChild<QCheckBox*>("ctl_1564");
    EXPECT_EQ(percent->text(), "&Procentueel");
    LanguageResources languages;
    ASSERT_TRUE(languages.UseEnglish()) << languages.LastError();
    // Choosing the language does not itself reach the form here, so the test sends it the event Qt
    // uses for a language change.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(frame->Form(), &change);
    EXPECT_EQ(percent->text(), "&Percentage");
    EXPECT_TRUE(frame->Form()->findChild<QPushButton*>("ctl_1225")->text().startsWith("End: "));
    // The choice outlives this object, as SetUp's use of a temporary shows, so Dutch is put back
    // for what runs next.
    languages.UseDutch();
}
