// The engine's headers first: Qt's keyword macros would clash with them.
#include "strategy.h"
#include "totals.h"

#include "strategy_future_dialog.h"

#include "flex_grid.h"
#include "grid_print.h"
#include "message_box.h"
#include "overview_support.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "strategy_host.h"
#include "strategy_window_host.h"
#include "strings_strategy_overviews.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kPlacementDelayMs = 10;
// The help number of a dialog is this base plus its resource number.
constexpr int kDialogHelpBase = 0x20000;

}  // namespace

// Keeps a reference to the strategy, which must outlive the window, and works on it directly while
// Load fills the grid.
ZStrategyFuture::ZStrategyFuture(ZStrategy& strategy, QWidget* owner)
    : ZDialog(res_ids::IDD_STRATEGY_FUTURE, owner), m_strategy(strategy)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(600, 350);
    resize(820, 420);

    m_grid = Control(new CvsFlexGrid, kGrid);
    m_grid->SetEditable(false);
    auto* print = Button(kPrint);
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    auto* help = Button(kHelpControl);
    connect(help, &QPushButton::clicked, this,
            [] { GetStrategyWindowHost().ShowHelp(kDialogHelpBase + int(res_ids::IDD_STRATEGY_FUTURE)); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {print, help}) {
        // Qt makes the buttons of a dialog auto-default, so Enter could otherwise start a print or
        // open the help.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    // Load calls SetTexts, which finds the buttons by object name and uses them without a null
    // test, so they must exist by now.
    Load();
    QTimer::singleShot(kPlacementDelayMs, this, [this] { PlaceOverview(this, Owner(), "F_", 0); });
}

// Prices are whole cents: 1234 becomes "12.34" and 5 becomes "0.05".
std::string ZStrategyFuture::PriceText(int cents)
{
    // Locale-free, always with a point.
    return QString::number(cents / 100.0, 'f', 2).toStdString();
}

// With m money parameters the columns are the date at 0, the money values at 1 to m, then the
// information, the result, the price and the stock name at m + 1 to m + 4. For m = 2 that makes
// seven columns. The grid must have its columns before this runs, so Load sizes it first.
void ZStrategyFuture::SetTexts()
{
    setWindowTitle(CaptionText());
    for (unsigned id : {unsigned(kPrint), kHelpControl})
        findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id))->setText(ControlText(id));
    const int m = m_strategy.MoneyParamCount();
    m_grid->SetTextMatrix(0, 0, LabelText(1).toStdString());
    for (int i = 0; i < 4; ++i)
        m_grid->SetTextMatrix(0, m + 1 + i, LabelText(unsigned(2 + i)).toStdString());
}

void ZStrategyFuture::changeEvent(QEvent* event)
{
    ZDialog::changeEvent(event);
    // Only captions and fixed headings are renewed; the totals are not read again.
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}

// Uses the strategy itself as a calculator: for each totals row it selects the stock, puts the
// stored values in the parameters and asks for the information text. The strategy's current stock
// therefore changes during the loop and is selected again afterwards.
void ZStrategyFuture::Load()
{
    const int m = m_strategy.MoneyParamCount();
    m_grid->SetCols(m + 5);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    for (int i = 0; i < m; ++i) {
        const char* name = m_strategy.MoneyParams()[i].name;
        m_grid->SetTextMatrix(0, 1 + i, name ? name : "");
    }
    SetTexts();

    // A copy taken before the loop, because SelectStock replaces the current stock.
    const std::string remembered = m_strategy.StockName();
    const ZTotals totals(m_strategy.TotalsPath(), m_strategy.MoneyParamCount(), m_strategy.StrategyParamCount(),
                         m_strategy.PriceDocument());
    // Without readable totals the grid keeps just its header row, and the strategy has not been
    // touched yet.
    if (totals.Failed()) {
        GetStrategyHost().ShowTotals(m_strategy);
        return;
    }
    m_grid->SetRows(1 + totals.GetCount());
    for (int j = 0; j < totals.GetCount(); ++j) {
        const ZTotalsRow& stored = totals.Row(j);
        const int row = j + 1;
        // A stock that cannot be selected gets a message, and its row stays blank but keeps its
        // place, so grid row j + 1 still matches totals row j.
        if (m_strategy.SelectStock(stored.stockName.c_str(), ZDate()) != 0) {
            Alert("%s", LabelText(6).arg(QString::fromStdString(stored.stockName)).toStdString().c_str());
            continue;
        }
        const ZStock* stock = m_strategy.Stock();
        const int price = stock->prices ? stock->prices->GetValueAt(m_strategy.EndDate()) : ZDaySeries::kNoValue;
        m_grid->SetTextMatrix(row, m + 3, PriceText(price));
        m_grid->SetTextMatrix(row, m + 4, stock->GetName());
        m_grid->SetTextMatrix(row, 0, stored.date.Format());
        m_grid->SetTextMatrix(row, m + 2, std::to_string(stored.result));
        for (int i = 0; i < m; ++i) {
            m_strategy.MoneyParams()[i].value = stored.moneyValues[std::size_t(i)];
            m_grid->SetTextMatrix(row, 1 + i, std::to_string(stored.moneyValues[std::size_t(i)]));
        }
        // Must be done before GetInformation, which takes no arguments and so can only go by the
        // state of the strategy.
        for (int i = 0; i < m_strategy.StrategyParamCount(); ++i)
            m_strategy.StrategyParams()[i].value = stored.strategyValues[std::size_t(i)];
        m_grid->SetTextMatrix(row, m + 1, m_strategy.GetInformation());
    }
    // An empty name means that no stock was selected before, so there is nothing to go back to.
    if (!remembered.empty())
        m_strategy.SelectStock(remembered.c_str(), ZDate());

    QFont arial = m_grid->font();
    arial.setFamily(QStringLiteral("Arial"));
    for (int row = 1; row < m_grid->GetRows(); ++row)
        for (int col = 0; col < m_grid->GetCols(); ++col)
            m_grid->SetCellFont(row, col, arial);
    // The information and the stock name are text and go to the left; dates and numbers go to the
    // right.
    for (int col = 0; col < m_grid->GetCols(); ++col)
        m_grid->SetColAlignment(col, col == m + 1 || col == m + 4 ? CvsFlexGrid::flexAlignLeftCenter
                                                                  : CvsFlexGrid::flexAlignRightCenter);
    // Comes after the fonts and texts are set, since both decide how much room a cell needs.
    FitGridColumns(*m_grid);
    m_grid->resizeRowsToContents();
}

void ZStrategyFuture::Print()
{
    // The heading carries the working date and the strategy's name, neither of which is in the
    // grid.
    const QString header = LabelText(7).arg(QString::fromStdString(GetQuorinDocHost().GetWorkingDate().Format()),
                                            QString::fromStdString(m_strategy.GetName()));
    PrintGrids(this, {m_grid}, "StrategyFuture", header.toStdString());
}
