// Shows one analysis window on a price file, with settings in a throwaway
// folder: "analysis_demo bs|correlation|stat|compare price.qrd". Demo code only.
#include "black_scholes_dialog.h"
#include "compare_form.h"
#include "compare_frame.h"
#include "compare_view.h"
#include "resource_ids.h"
#include "correlation_dialog.h"
#include "flex_grid.h"
#include "price_demo.h"
#include "quorin_doc_host.h"
#include "stat_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QPushButton>

#include <iostream>

// Opens the price file first, then the window named by the first argument. The compare window runs
// in the application's event loop, while the others run as a modal dialog. The exit code is 2 for
// missing arguments and 1 when the document, the window or the statistics cannot be had.
int main(int argc, char** argv)
{
    const ZPriceDemoSession session(argc, argv);
    if (argc < 3) {
        std::cerr << "usage: analysis_demo bs|correlation|stat|compare price.qrd\n";
        return 2;
    }
    ZPriceDemoApp app;
    // The cast gives null both for a failed open and for a document of another class, so one test
    // covers the two.
    auto* doc = dynamic_cast<CQuorinDocUi*>(app.priceTemplate->OpenDocumentFile(argv[2]));
    if (!doc)
        return 1;
    GetQuorinDocHost().SetWorkingDate(ZCalendar::Today());
    const std::string which = argv[1];
    if (which == "compare") {
        CDocTemplate* compare = app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
            res_ids::IDR_COMPARETYPE, NewPriceDocument, NewCompareFrame, NewCompareView));
        app.frame.resize(1100, 700);
        app.frame.show();
        ZCCFrame* frame = OpenCompareWindow(*doc, compare);
        if (!frame)
            return 1;
        // After the price window's own start-up has settled.
        QTimer::singleShot(500, frame, [&app, frame] {
            app.frame.GetMDIClient()->setActiveSubWindow(frame);
            frame->showMaximized();
        });
        ZCompView* view = frame->ChartView();
        const ZDate today = ZCalendar::Today();
        // Twenty-four steps of one month make the chart start two years before today.
        ZDate begin = today;
        for (int n = 0; n < 24; ++n)
            begin.PrevMonth();
        view->SetDates(begin, begin, today);
        for (const char* name : {"ALDERHAVEN", "BRUGWERF", "CORVELDT", "KAMPERDUIN", "QRX INDEX"})
            frame->Form()->OnSelectStock(name);
        return QApplication::exec();
    }
    std::unique_ptr<ZDialog> dialog;
    if (which == "bs") {
        // The plain pointer keeps the concrete type for the calls below, while dialog owns the
        // object and deletes it.
        auto* bs = new ZBlackScholes(doc);
        dialog.reset(bs);
        bs->findChild<QLineEdit*>("ctl_1084")->setText("180");
        // An expiry next year lies after today whatever month is selected.
        bs->findChild<QComboBox*>("ctl_1083")->setCurrentText(QString::number(ZCalendar::Today().Year() + 1));
        bs->Compute();
        bs->findChild<QCheckBox*>("ctl_1859")->setChecked(true);
    } else if (which == "correlation") {
        auto* correlation = new ZCorrelation(doc);
        dialog.reset(correlation);
        correlation->OnComputeAll();
        correlation->findChild<QCheckBox*>("ctl_1857")->setChecked(true);
        // Row 0 holds the headings, so this selects the third pair, and selecting a row also puts
        // its two stocks in the boxes.
        correlation->Grid()->Select(3, 0);
    } else {
        // Any other word ends up here, not only stat.
        auto* stat = new ZStat(doc);
        dialog.reset(stat);
        if (!stat->Collect())
            return 1;
    }
    dialog->DoModal();
    return 0;
}
