// Shows the construction window on a price file in a main frame of its own,
// with settings in a throwaway folder: for looking at the window. The first
// option stock gets a long call spread and five lines valued on five dates;
// with "date" after the file, five paths of price along the date axis.
#include "cns_choice.h"
#include "cnstr_frame.h"
#include "cnstr_view.h"
#include "construct_form.h"
#include "price_demo.h"
#include "stock.h"

#include <QComboBox>

#include <cstdlib>

namespace {

void ShowFiveLines(ZConstructView& control)
{
    for (int line = 1; line < 5; ++line) {
        control.PickLine(line);
        for (int step = 0; step < 2 * line; ++step)
            control.OnScroll(ZConstructView::kPageRight);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: construction_window_demo <price file>\n";
        return EXIT_FAILURE;
    }
    const ZPriceDemoSession session(argc, argv);
    ZPriceDemoApp app;
    auto* constructions = static_cast<CMultiDocTemplate*>(app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        10223, [] { return std::unique_ptr<CDocument>(); }, NewConstructionFrame, NewConstructionView)));
    app.frame.resize(1200, 800);
    app.frame.show();
    auto* doc = dynamic_cast<CQuorinDocUi*>(app.priceTemplate->OpenDocumentFile(argv[1]));
    if (!doc)
        return EXIT_FAILURE;
    ZListIter<ZStock> it(doc->stocks.get());
    for (const ZStock* stock = it.First(); stock; stock = it.Next())
        if (stock->hasOptions) {
            doc->SelectStock(stock->name);
            break;
        }
    ZCnstrFrame* frame = OpenConstructionWindow(*doc, constructions);
    if (!frame)
        return EXIT_FAILURE;
    frame->showMaximized();
    frame->ChoicePane()->Choose("Call-spread");
    if (argc > 2 && std::string(argv[2]) == "date") {
        auto* axis = frame->ControlPane()->findChild<QComboBox*>("ctl_1617");
        axis->setCurrentIndex(1);
        emit axis->activated(1);
    }
    ShowFiveLines(*frame->ControlPane());
    return QApplication::exec();
}
