// The engine's headers first: Qt's keyword macros would clash with them.
#include "sy_binding.h"
#include "totals.h"

#include "strategy_today_dialog.h"

#include "flex_grid.h"
#include "grid_print.h"
#include "message_box.h"
#include "one_shot_scheduler.h"
#include "overview_support.h"
#include "pf_doc.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "strategy_host.h"
#include "strategy_window_host.h"
#include "strings_strategy_overviews.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace {

using std::chrono::milliseconds;

// Both delays count from Load, so the placement at 10 ms comes before the first row at 20 ms and
// the window is visible when rows start to fill.
constexpr int kPlacementDelayMs = 10;
constexpr int kFirstRowDelayMs = 20;
constexpr int kRowDelayMs = 100;
// LoadFromTotals found no readable totals file.
constexpr int kNoTotalsFile = 2;
// The help context of a dialog: the resource's id above the dialogs' base.
constexpr int kDialogHelpBase = 0x20000;

// The advice class and the advice text's label per signal code 0 to 7.
struct Advice {
    // Shown in the grid as text and read back as a number by Finish, which sorts on it: "1" comes
    // first, "4" last.
    const char* adviceClass;
    unsigned label;  // 0: no advice text
};
// Indexed by the signal code, so the order is fixed: code 3 (kGoLong) gives class 1 with label 12,
// and code 6 (kBuy) gives the same advice. Code 0 has a class but no text.
constexpr Advice kAdvice[] = {
    {"4", 0}, {"2", 10}, {"2", 11}, {"1", 12}, {"1", 13}, {"3", 14}, {"1", 12}, {"2", 11},
};
// For a back-test value of 0 or less. It has the text of kStopAll, but class 2 instead of 3, so it
// sorts higher.
constexpr Advice kCloseAll{"2", 14};

// The values are the indexes into kAdvice, and kSell is the upper bound tested before indexing; a
// new code needs an entry there too.
enum Signal { kStopShort = 1, kStopLong = 2, kGoLong = 3, kGoShort = 4, kStopAll = 5, kBuy = 6, kSell = 7 };

// Two positions match on stock and action, and for actions above kSellStock also on being a call
// or a put. Quantity and price play no part, so 10 shares match 500.
bool HasOpenPosition(const ZPortfolio& portfolio, const ZTransaction& like)
{
    ZListIter<ZTransaction> it(portfolio.positions.get());
    for (const ZTransaction* p = it.First(); p; p = it.Next())
        if (p->stock == like.stock && p->action == like.action &&
            (like.action <= kSellStock || (p->isCall != 0) == (like.isCall != 0)))
            return true;
    return false;
}

}  // namespace

// The window computes on a ZSy of its own. m_scheduler is set from m_ownScheduler, so the latter
// must stay declared before it in the class.
ZStrategyToday::ZStrategyToday(const ZSy& source, QWidget* owner, ZOneShotScheduler* scheduler)
    : ZDialog(res_ids::IDD_STRATEGY_TODAY, owner),
      m_strategy(std::make_unique<ZSy>(source.PriceDocument(), source.Descriptor())),
      m_ownScheduler(scheduler ? nullptr : std::make_unique<ZQtScheduler>()),
      m_scheduler(scheduler ? scheduler : m_ownScheduler.get())
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(600, 350);
    resize(800, 420);
    // The new strategy gets just the document and the descriptor when built, so the evaluation
    // settings are carried over here, before Load can schedule a row that uses them.
    m_strategy->SetEvaluation(source.EvaluationCriterion(), source.MaxTransaction(), source.AmountStart(),
                              source.Days(), source.Consistency());

    m_grid = Control(new CvsFlexGrid, kGrid);
    m_grid->SetEditable(false);
    auto* print = Button(kPrint);
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    auto* stop = Button(kStop);
    connect(stop, &QPushButton::clicked, this, [this] { Stop(); });
    auto* help = Button(kHelpControl);
    connect(help, &QPushButton::clicked, this,
            [] { GetStrategyWindowHost().ShowHelp(kDialogHelpBase + int(res_ids::IDD_STRATEGY_TODAY)); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {print, stop, help}) {
        // Keeps the Enter key from pressing a button of the dialog by itself.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    // Comes last, because it fills the grid and starts the timers that work on the finished
    // window.
    Load();
}

ZStrategyToday::~ZStrategyToday()
{
    // The timers' callbacks hold this window's address, and a scheduler passed in can outlive the
    // window, so neither may stay pending.
    m_scheduler->Cancel(kPlacementTimer);
    m_scheduler->Cancel(kRowTimer);
}

void ZStrategyToday::SetTexts()
{
    // The finished title carries the working date; until then the plain caption is shown.
    setWindowTitle(m_finished ? LabelText(8).arg(QString::fromStdString(
                                    GetQuorinDocHost().GetWorkingDate().Format()))
                              : CaptionText());
    for (unsigned id : {unsigned(kPrint), unsigned(kStop), kHelpControl})
        findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id))->setText(ControlText(id));
    // Once finished the empty columns are gone and the fixed ones may have moved.
    if (!m_finished)
        for (unsigned col = 0; col < kFirstPortfolioCol; ++col)
            m_grid->SetTextMatrix(0, int(col), LabelText(col + 1).toStdString());
}

// A language change renews the title, the buttons and, while computing, the fixed headings. Advice
// already written in the rows keeps the language it was computed in.
void ZStrategyToday::changeEvent(QEvent* event)
{
    ZDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}

void ZStrategyToday::Load()
{
    // A portfolio's position in this list is its column offset from kFirstPortfolioCol, so entries
    // are never removed while the window runs, even when a document closes.
    for (CPfDoc* document : GetStrategyWindowHost().OpenPortfolios())
        m_portfolios.push_back({document});
    m_grid->SetCols(kFirstPortfolioCol + int(m_portfolios.size()));
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    for (std::size_t k = 0; k < m_portfolios.size(); ++k)
        m_grid->SetTextMatrix(0, kFirstPortfolioCol + int(k), m_portfolios[k].document->GetTitle());
    SetTexts();

    // Read with the parameter counts of the window's own strategy, which decide how a row of the
    // file is split up.
    const ZTotals totals(m_strategy->TotalsPath(), m_strategy->MoneyParamCount(), m_strategy->StrategyParamCount(),
                         m_strategy->PriceDocument());
    if (totals.Failed()) {
        // Its overview opens instead; this window stays empty and still.
        GetStrategyHost().ShowTotals(*m_strategy);
        return;
    }
    m_grid->SetRows(1 + totals.GetCount());
    for (int i = 0; i < totals.GetCount(); ++i) {
        const std::string& name = totals.Row(i).stockName;
        // A stock that cannot be selected keeps its row, but with an empty name, and ComputeRow
        // passes such rows over. Row i + 1 thus stays the row of entry i.
        if (m_strategy->SelectStock(name.c_str(), ZDate()) == 0)
            m_grid->SetTextMatrix(i + 1, kStockCol, name);
        else
            Alert("%s", LabelText(6).arg(QString::fromStdString(name)).toStdString().c_str());
    }
    FitGridColumns(*m_grid);
    for (int row = 1; row < m_grid->GetRows(); ++row)
        m_grid->SetCellAlignment(row, kTradesCol, CvsFlexGrid::flexAlignLeftMiddle);

    // Showing is left to a timer, so the constructor returns with the window still hidden.
    m_scheduler->Schedule(kPlacementTimer, milliseconds(kPlacementDelayMs), [this] {
        PlaceOverview(this, Owner(), "T_", 0);
        show();
    });
    ScheduleNextRow(kFirstRowDelayMs);
}

// Each step asks for the next one only when it is done, so two rows are never computed at once and
// the window can handle input in between.
void ZStrategyToday::ScheduleNextRow(int delayMs)
{
    m_scheduler->Schedule(kRowTimer, milliseconds(delayMs), [this] { ComputeRow(); });
}

// Puts the row counter past the end; the pending step then finds no row and finishes. With 4 grid
// rows it becomes 5, and 5 >= 4 ends the run. Rows already computed keep their cells.
void ZStrategyToday::Stop()
{
    m_nextRow = m_grid->GetRows() + 1;
}

void ZStrategyToday::ComputeRow()
{
    // The price document has closed: there is nothing left to compute on.
    if (!m_strategy->PriceDocument())
        Stop();
    // The row count includes the heading and m_nextRow starts at 1: two stocks make 3 rows, so
    // steps 1 and 2 compute and the third step finishes.
    if (m_nextRow >= m_grid->GetRows()) {
        Finish();
        return;
    }
    // The counter moves on before the work, so a Stop during this row is not overwritten
    // afterwards.
    const int row = m_nextRow++;
    const std::string name = m_grid->GetTextMatrix(row, kStockCol);
    if (!name.empty()) {
        if (m_strategy->SelectStock(name.c_str(), ZDate()) != 0) {
            Alert("%s", LabelText(7).arg(QString::fromStdString(name)).toStdString().c_str());
        } else {
            // The totals file has gone meanwhile: its overview opens once, not per row.
            if (m_strategy->LoadFromTotals(1, nullptr, nullptr) == kNoTotalsFile)
                Stop();
            // The deposit is a hundred times the start amount, so 10000 becomes 1000000. It has to
            // be set before Evaluate, which runs the back-test.
            m_strategy->SetDeposit(m_strategy->AmountStart() * 100);
            const int value = m_strategy->Evaluate();
            m_grid->SetTextMatrix(row, kValueCol, std::to_string(value));
            const ZDate workingDate = GetQuorinDocHost().GetWorkingDate();
            const int signal = m_strategy->GetSignal(workingDate);
            // The value goes before the signal: value 0 with signal 3 gives kCloseAll. A signal
            // outside 0 to 7 falls back to entry 0, so value 50 with signal -1 gives class 4
            // without a text.
            const Advice advice = value <= 0                          ? kCloseAll
                                  : signal >= 0 && signal <= kSell ? kAdvice[signal]
                                                                      : kAdvice[0];
            m_grid->SetTextMatrix(row, kClassCol, advice.adviceClass);
            m_grid->SetTextMatrix(row, kAdviceCol, advice.label ? LabelText(advice.label).toStdString() : "");
            // A value of 0 or less leaves the cell empty, even when the back-test did trade that
            // day.
            if (value > 0 && m_strategy->Portfolio())
                m_grid->SetTextMatrix(row, kTradesCol, TradesOfTheDay(*m_strategy->Portfolio()));
            // Called whatever the value is, since a value of 0 or less is itself a reason to
            // close.
            MarkPositionsToClose(row, value, signal);
        }
    }
    // Reached for skipped and failed rows too; without it one bad stock would end the chain and
    // the window would never finish.
    ScheduleNextRow(kRowDelayMs);
}

// Gives the trades of the working date joined by " + ", or, when the last transaction is of
// another date, that date alone. So a strategy that last traded a week ago shows when that was.
std::string ZStrategyToday::TradesOfTheDay(const ZPortfolio& portfolio) const
{
    const ZDate workingDate = GetQuorinDocHost().GetWorkingDate();
    ZListIter<ZTransaction> it(portfolio.transactions.get());
    ZDate last;
    std::string trades;
    for (const ZTransaction* t = it.First(); t; t = it.Next()) {
        // Holds the date of the last transaction in the list's order, not the highest date, so the
        // result depends on the list being in date order.
        last = t->date;
        if (t->date == workingDate)
            trades += (trades.empty() ? "" : " + ") + t->GetShownText();
    }
    return last == workingDate ? trades : last.Format();
}

// Writes at most one mark per portfolio in this row: a single position that must go is enough,
// however many others may stay.
void ZStrategyToday::MarkPositionsToClose(int row, int value, int signal)
{
    const std::string name = m_grid->GetTextMatrix(row, kStockCol);
    const ZPortfolio* backtest = m_strategy->Portfolio();
    // Decides which positions the strategy has a say in: shares for a stock-only strategy, options
    // for any other.
    const bool sharesOnly = m_strategy->IsStockOnly();
    // Looked up again at every step: a portfolio closed meanwhile is passed over.
    const std::vector<CPfDoc*> open = GetStrategyWindowHost().OpenPortfolios();
    for (std::size_t k = 0; k < m_portfolios.size(); ++k) {
        CPfDoc* document = m_portfolios[k].document.get();
        // The pointer is tested before it is compared, and the engine is asked for only when the
        // document is still in the open list. Skipping leaves k in step with the columns.
        if (!document || std::find(open.begin(), open.end(), document) == open.end() || !document->Engine())
            continue;
        bool close = false;
        ZListIter<ZTransaction> it(document->Engine()->positions.get());
        for (const ZTransaction* p = it.First(); p; p = it.Next()) {
            if (p->stock != name)
                continue;
            const bool stockTrade = p->action == kBuyStock || p->action == kSellStock;
            const bool optionTrade = p->action == kOpenBuy || p->action == kOpenSell;
            // A bought share is passed over when the strategy trades options, and the other way
            // round; actions that are neither are passed over as well.
            if ((stockTrade && !sharesOnly) || (optionTrade && sharesOnly) || (!stockTrade && !optionTrade))
                continue;
            // A bought share goes on kGoShort or kSell, a sold one on kGoLong or kBuy. For options
            // it is the call or put side that counts, not bought or written: a call goes on
            // kStopLong, a put on kStopShort, both on kStopAll.
            bool against = value <= 0;
            if (p->action == kBuyStock)
                against = against || signal == kGoShort || signal == kSell;
            else if (p->action == kSellStock)
                against = against || signal == kGoLong || signal == kBuy;
            else
                against = against || signal == (p->isCall ? kStopLong : kStopShort) || signal == kStopAll;
            // Also closes what the back-test itself does not hold: with value 120 and signal 0, a
            // share position without a match there is still marked.
            close = close || against || !backtest || !HasOpenPosition(*backtest, *p);
        }
        if (close)
            m_grid->SetTextMatrix(row, kFirstPortfolioCol + int(k), LabelText(15).toStdString());
    }
}

// The order matters: sorting needs the class in its original column, so it comes before the empty
// columns go, and the widths are fitted last, on the final texts and font.
void ZStrategyToday::Finish()
{
    // Set before SetTexts, which then uses the finished title and leaves the headings alone.
    m_finished = true;
    if (m_grid->GetRows() > 1)
        m_grid->SortRows([this](int a, int b) {
            // A row without a class counts as 0 and so comes before class 1; this happens to rows
            // skipped or not reached after Stop.
            const std::int32_t x = WholeNumberOrZero(m_grid->GetTextMatrix(a, kClassCol));
            const std::int32_t y = WholeNumberOrZero(m_grid->GetTextMatrix(b, kClassCol));
            return x < y ? -1 : x > y ? 1 : 0;
        });
    SetTexts();
    RemoveEmptyColumns();
    QFont arial = m_grid->font();
    arial.setFamily(QStringLiteral("Arial"));
    for (int row = 1; row < m_grid->GetRows(); ++row)
        for (int col = 0; col < m_grid->GetCols(); ++col)
            m_grid->SetCellFont(row, col, arial);
    FitGridColumns(*m_grid);
}

// A column is kept when at least one row below the heading has text. With no stock rows nothing is
// kept and the grid ends with 0 columns.
void ZStrategyToday::RemoveEmptyColumns()
{
    std::vector<int> kept;
    for (int col = 0; col < m_grid->GetCols(); ++col)
        for (int row = 1; row < m_grid->GetRows(); ++row)
            if (!m_grid->GetTextMatrix(row, col).empty()) {
                kept.push_back(col);
                break;
            }
    if (int(kept.size()) == m_grid->GetCols())
        return;
    // Copied before the grid shrinks, because SetCols cuts at the right: with columns 0 to 3 and 5
    // kept out of 7, column 5 lies beyond the new width of 5 and moves to 4.
    std::vector<std::vector<std::string>> texts(std::size_t(m_grid->GetRows()));
    for (int row = 0; row < m_grid->GetRows(); ++row)
        for (const int col : kept)
            texts[std::size_t(row)].push_back(m_grid->GetTextMatrix(row, col));
    m_grid->SetCols(int(kept.size()));
    for (int row = 0; row < m_grid->GetRows(); ++row)
        for (std::size_t col = 0; col < kept.size(); ++col)
            m_grid->SetTextMatrix(row, int(col), texts[std::size_t(row)][col]);
}

void ZStrategyToday::Print()
{
    // Both values are filled in by one arg call, so a percent sign with a digit in the strategy's
    // name is not taken for a placeholder.
    const QString header = LabelText(9).arg(QString::fromStdString(GetQuorinDocHost().GetWorkingDate().Format()),
                                            QString::fromStdString(m_strategy->GetName()));
    PrintGrids(this, {m_grid}, "StrategyToday", header.toStdString());
}
