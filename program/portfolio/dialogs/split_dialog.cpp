/*
 * Asks for a stock, a date and a factor, and applies that split to a portfolio. ZSplit enables OK
 * only while all three fields are valid, and accept hands the values to the caller through
 * pointers after a last question. RunSplitCommand shows a warning, runs the dialog, adjusts the
 * engine and then gives the document a portfolio rebuilt from it. Until the dialog is confirmed,
 * nothing in the portfolio changes.
 */
#include "split_dialog.h"

#include "dialog_support.h"
#include "message_box.h"
#include "pf_doc.h"
#include "resource_module.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "sel_stock.h"
#include "strings_portfolio_dialogs.h"
#include "text_format.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace dialog_support;

namespace {

enum Control : unsigned { kStockControl = 1162, kDateControl = 1163, kStepControl = 1164, kFactorControl = 1165,
                          kChooserControl = 1599 };
// Labels from 20 on are message texts, not captions. RunSplitCommand loads two of them without a
// dialog object, through DialogLabelId.
enum Label : unsigned { kStockLabel = 1, kDateLabel = 2, kFactorLabel = 3, kChooserTip = 4, kLaterTip = 5,
                        kEarlierTip = 6, kQuestion = 20, kWarning = 21, kRounding = 22 };
// Far beyond any real split; a larger factor would overflow the quantities it multiplies.
constexpr double kMaxFactor = 10'000;

}  // namespace

// stock, date and factor must not be null and must outlive the dialog, since accept writes through
// them unchecked. They keep the caller's values when the dialog is cancelled.
ZSplit::ZSplit(CQuorinDoc* priceDocument, ZStock** stock, ZDate* date, double* factor, QWidget* owner)
    : ZDialog(res_ids::IDD_SPLIT, owner), m_priceDocument(priceDocument), m_stockOut(stock), m_dateOut(date),
      m_factorOut(factor), m_stock(Control(new QComboBox, kStockControl)),
      m_date(Control(new QLineEdit, kDateControl)), m_factor(Control(new QLineEdit, kFactorControl))
{
    std::vector<std::string> names;
    ZListIter<ZStock> it(m_priceDocument ? m_priceDocument->stocks.get() : nullptr);
    for (const ZStock* s = it.First(); s; s = it.Next())
        names.push_back(s->GetName());
    SetItems(m_stock, names, true);
    m_stock->setMinimumContentsLength(16);
    m_date->setText(QString::fromStdString(ZCalendar::Today().Format()));
    // Eight characters is the length of a yyyymmdd date.
    m_date->setMaxLength(8);

    auto* chooser = Control(new QToolButton, kChooserControl);
    chooser->setText(QStringLiteral("..."));
    chooser->setToolTip(LabelText(kChooserTip));
    auto* later = Control(new QToolButton, kStepControl);
    later->setArrowType(Qt::UpArrow);
    later->setToolTip(LabelText(kLaterTip));
    auto* earlier = new QToolButton;
    earlier->setArrowType(Qt::DownArrow);
    earlier->setToolTip(LabelText(kEarlierTip));

    auto* grid = new QGridLayout;
    auto label = [this](unsigned id, QWidget* buddy) {
        auto* text = new QLabel(LabelText(id));
        text->setBuddy(buddy);
        return text;
    };
    auto* stockLine = new QHBoxLayout;
    stockLine->addWidget(m_stock, 1);
    stockLine->addWidget(chooser);
    auto* dateLine = new QHBoxLayout;
    dateLine->addWidget(m_date, 1);
    dateLine->addWidget(earlier);
    dateLine->addWidget(later);
    grid->addWidget(label(kStockLabel, m_stock), 0, 0);
    grid->addLayout(stockLine, 0, 1);
    grid->addWidget(label(kDateLabel, m_date), 1, 0);
    grid->addLayout(dateLine, 1, 1);
    grid->addWidget(label(kFactorLabel, m_factor), 2, 0);
    grid->addWidget(m_factor, 2, 1);

    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl});
    // The button is found by its object name, "ctl_" and the control number. The lookup gives null
    // if that name changes, which is why m_ok is tested before use.
    m_ok = buttons->findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(kOkControl));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setMinimumWidth(360);

    // Connected after the fields got their first values, so filling them triggers nothing; the
    // direct validate call at the end sets the first state of OK.
    connect(m_stock, &QComboBox::currentIndexChanged, this, [this] { validate(); });
    connect(m_date, &QLineEdit::textChanged, this, [this] { validate(); });
    connect(m_factor, &QLineEdit::textChanged, this, [this] { validate(); });
    connect(later, &QToolButton::clicked, this, [this] { stepDate(1); });
    connect(earlier, &QToolButton::clicked, this, [this] { stepDate(-1); });
    connect(chooser, &QToolButton::clicked, this, [this] { onChooseStock(); });
    validate();
}

void ZSplit::validate()
{
    // Empty when the text is no number, so it is tested before it is dereferenced. A factor of 0.5
    // passes, while 0 and 10001 do not.
    const std::optional<double> factor = ParseTypedNumber(m_factor->text().toStdString());
    const bool valid = m_stock->currentIndex() >= 0 && IsDateText(m_date->text().toStdString()) && factor
        && *factor > 0 && *factor <= kMaxFactor;
    if (m_ok)
        m_ok->setEnabled(valid);
}

void ZSplit::stepDate(int days)
{
    ZDate date;
    date.Parse(m_date->text().toStdString().c_str());
    // An unreadable date is left as typed, for the user to correct.
    if (date.IsNull())
        return;
    if (days > 0)
        date.NextDay();  // stops at today
    else
        date.PrevDay();  // stops at the calendar's first day
    // Changing the text emits textChanged, so validate runs without a call here.
    m_date->setText(QString::fromStdString(date.Format()));
}

void ZSplit::onChooseStock()
{
    if (!m_priceDocument)
        return;
    // Goes in as the current choice and is read again after OK; an empty name leaves the selection
    // alone.
    std::string name = CurrentText(m_stock);
    ZSelStock chooser(m_priceDocument, &name, this);
    if (chooser.DoModal() == IDOK && !name.empty())
        SelectText(m_stock, name);
    // Called directly because choosing the stock already selected changes no index and so sends no
    // signal.
    validate();
}

void ZSplit::accept()
{
    // accept is virtual and can be called without a click on the button, so the button's state is
    // checked here too.
    if (m_ok && !m_ok->isEnabled())
        return;
    ZStock* stock = m_priceDocument ? m_priceDocument->FindStock(CurrentText(m_stock)) : nullptr;
    ZDate date;
    date.Parse(m_date->text().toStdString().c_str());
    const double factor = ParseTypedNumber(m_factor->text().toStdString()).value_or(0);
    if (!stock)
        return;
    // A factor of 2 appears as " 2.00", at least five characters wide.
    const QString question = LabelText(kQuestion)
                                 .arg(QString::fromStdString(stock->GetName()))
                                 .arg(QString::fromStdString(FormatString("%5.2f", factor)))
                                 .arg(QString::fromStdString(date.Format()));
    // Answering no returns before anything is written and leaves the dialog open with its fields
    // as they were.
    if (!AskYesNo("%s", question.toStdString().c_str()))
        return;
    *m_stockOut = stock;
    *m_dateOut = date;
    *m_factorOut = factor;
    ZDialog::accept();
}

bool RunSplitCommand(CPfDoc& document, QWidget* owner)
{
    ZPortfolio* engine = document.Engine();
    CQuorinDoc* priceDocument = document.PriceDocument();
    if (!engine || !priceDocument)
        return false;
    const std::string warning = LoadResString(DialogLabelId(res_ids::IDD_SPLIT, kWarning));
    // Asked before the dialog opens, so a refusal costs the user no typing.
    if (!AskYesNo("%s", warning.c_str()))
        return false;
    ZStock* stock = nullptr;
    ZDate date;
    double factor = 0;
    ZSplit dialog(priceDocument, &stock, &date, &factor, owner);
    if (dialog.DoModal() != IDOK)
        return false;
    // Changes the transactions in place. The copy below must be made after this, or it would hold
    // the old quantities.
    engine->ApplySplit(stock, date, factor);
    // The positions and day series follow the adjusted transactions.
    const ZPortfolio rebuilt(*engine);
    // rebuilt is local and ends with this function, so the document cannot hold on to the pointer.
    // engine is not used after this call, which sets a new portfolio in the document.
    document.SetPortfolio(priceDocument, &rebuilt);
    document.SetModifiedFlag(true);
    // Shown only after the split has been applied; every earlier exit returns false without it.
    Alert("%s", LoadResString(DialogLabelId(res_ids::IDD_SPLIT, kRounding)).c_str());
    return true;
}
