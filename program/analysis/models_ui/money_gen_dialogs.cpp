// The engine's headers first: Qt's keyword macros would clash with them.
#include "money_generator.h"
#include "straddle.h"

#include "money_gen_dialogs.h"

#include "message_box.h"
#include "strings_models.h"

#include <QLineEdit>

// Supplies the shared option model dialog with what differs between its two windows: the dialog
// resource, the control numbers and the model, which the base takes over. The straddle also hands
// its stop loss to the model before a run and lists unfinanced exercises after it. The Money
// Generator passes 0 where the straddle passes its stop loss control.
ZMoneyGen::ZMoneyGen(CQuorinDoc* document, QWidget* owner)
    : ZOptionModelDialog(document, res_ids::IDD_MONEYGEN,
                         ControlIds{kStockCombo, kPickStock, kStartCapital, 0, kOverview, kPeriod3, kPeriod6,
                                    kPeriod9, kGrid},
                         std::make_unique<ZMoneyGenModel>(document), owner)
{
}

ZStraddle::ZStraddle(CQuorinDoc* document, QWidget* owner)
    : ZOptionModelDialog(document, res_ids::IDD_STRADDLE,
                         ControlIds{kStockCombo, kPickStock, kStartCapital, kStopLoss, kOverview, kPeriod3, kPeriod6,
                                    kPeriod9, kGrid},
                         std::make_unique<ZStraddleModel>(document), owner)
{
}

ZStraddleModel& ZStraddle::Straddle() const
{
    // The cast holds because the constructor always supplies a ZStraddleModel.
    return static_cast<ZStraddleModel&>(Model());
}

void ZStraddle::PrepareRun()
{
    // The model takes hundredths of the entered unit: 5 becomes 500.
    Straddle().SetStopLoss(LeadingNumber(StopLossEdit()->text()) * 100);
}

void ZStraddle::ReportRun()
{
    const std::vector<ZUnfinancedExercise>& unfinanced = Straddle().UnfinancedExercises();
    if (unfinanced.empty())
        return;
    QString lines;
    for (const ZUnfinancedExercise& e : unfinanced)
        lines += QStringLiteral("%1  %2\n").arg(QString::fromStdString(e.date.Format()),
                                                QString::fromStdString(e.option).trimmed());
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    Alert("%s", LabelText(program_strings::kLabelUnfinanced).arg(lines).toStdString().c_str());
}
