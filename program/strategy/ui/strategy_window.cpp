// The engine's headers first: Qt's keyword macros would clash with them.
#include "sy_binding.h"

#include "strategy_window.h"

#include "busy_work.h"
#include "chart_print.h"
#include "graph_wnd.h"
#include "language_texts.h"
#include "mdi_frame.h"
#include "message_box.h"
#include "message_text.h"
#include "quorin_doc.h"
#include "sel_stock.h"
#include "strategy.h"
#include "strategy_optimize_dialog.h"
#include "strategy_overviews.h"
#include "strategy_today_dialog.h"
#include "strategy_window_host.h"
#include "strings_stored_words.h"
#include "strings_strategy_window.h"
#include "yparams_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// OnStockChanged cuts the chosen name to this many characters before it is used.
constexpr int kMaxStockName = 99;
// The size the window opens with: room for the chart beside the controls.
constexpr QSize kOpenSize(720, 500);

}  // namespace

// The window's chart: its context menu's print command comes back to the window.
class ZStrategyDlg::ChartHost final : public ZGraphMain {
public:
    explicit ChartHost(ZStrategyDlg& window) : m_window(window) {}

    // Answers only the print item that SetTexts inserts in the chart's menu. The posted call has
    // the window as its context, so it is dropped when the window is destroyed first.
    void OnChartCommand(int id) override
    {
        if (id != kPrintCommand)
            return;
        // Posted, as a menu command would be: the chart's menu has closed by then.
        QTimer::singleShot(0, &m_window, [window = &m_window] { window->PrintChart(); });
    }

private:
    // The window owns this host through m_chart, so the host keeps a plain reference and no
    // ownership.
    ZStrategyDlg& m_window;
};

// The stock list and the buttons are made first, because BuildControlColumn only arranges what
// exists. SetTexts comes after the chart, since it fills in the axis titles and the print item
// too. The document callbacks are registered last, when everything they touch is there.
ZStrategyDlg::ZStrategyDlg(ZStrategy& strategy, QWidget* owner)
    : ZDialog(res_ids::IDD_STRATEGY, owner), m_strategy(strategy), m_document(strategy.PriceDocument())
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setWindowTitle(QString::fromStdString(strategy.GetName()));

    m_stocks = Control(new QComboBox, kStockList);
    if (ZStrategyDocument* document = strategy.Document()) {
        const std::vector<std::string> names = document->GetStockNames();
        QStringList sorted;
        for (const std::string& name : names)
            sorted << QString::fromStdString(name);
        // Ignoring case gives alfa, Bravo, charlie; a plain comparison would put Bravo first.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        m_stocks->addItems(sorted);
    }
    // A combo box selects its first item when it is filled. No stock has been given to the
    // strategy yet, so that choice is undone.
    m_stocks->setCurrentIndex(-1);
    // activated comes only from the user. Code that calls setCurrentIndex, such as StepStock and
    // ChooseStock, has to call OnStockChanged itself.
    connect(m_stocks, &QComboBox::activated, this, [this] { OnStockChanged(); });

    auto* chooser = Control(new QPushButton, kChooser);
    chooser->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(chooser, &QPushButton::clicked, this, [this] { ChooseStock(); });

    auto* previous = AddButton(kPrevious);
    connect(previous, &QPushButton::clicked, this, [this] { StepStock(false); });
    auto* next = AddButton(kNext);
    connect(next, &QPushButton::clicked, this, [this] { StepStock(true); });

    connect(AddButton(kParameters), &QPushButton::clicked, this, [this] { ZYParams(m_strategy, this).DoModal(); });
    connect(AddButton(kSignalChart), &QPushButton::clicked, this, [this] { DrawSignalChart(); });
    connect(AddButton(kPluginChart), &QPushButton::clicked, this, [this] { DrawPluginChart(); });
    connect(AddButton(kBacktest), &QPushButton::clicked, this, [this] { Backtest(); });
    connect(AddButton(kPortfolio), &QPushButton::clicked, this, [this] { ShowPortfolio(); });
    connect(AddButton(kConsistency), &QPushButton::clicked, this, [this] { DrawConsistencyChart(); });
    connect(AddButton(kOptimize), &QPushButton::clicked, this,
            [this] { ZStrategyOptimize(m_strategy, this).DoModal(); });
    connect(AddButton(kRecalculate), &QPushButton::clicked, this, [this] { Recalculate(); });
    connect(AddButton(kTotals), &QPushButton::clicked, this, [this] { ShowStrategyTotals(m_strategy, this); });
    connect(AddButton(kAuto), &QPushButton::clicked, this, [this] { ShowStrategyAuto(m_strategy, this); });
    connect(AddButton(kToday), &QPushButton::clicked, this, [this] { ShowToday(); });
    connect(AddButton(kFuture), &QPushButton::clicked, this, [this] { ShowStrategyFuture(m_strategy, this); });
    // These buttons need a selected stock. The chooser, the step buttons and the recalculation
    // stay usable without one.
    SetStockButtonsEnabled(false);

    m_criterion = Control(new QLabel, kCriterion);
    m_notice = new QLabel;
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setWordWrap(true);
    // The column's buttons set its width; the notice wraps within it.
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_notice->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(BuildControlColumn(chooser));
    CreateChart();
    // Without a chart the stretch takes its place, so the controls stay at the left and the rest
    // of the window works on.
    if (m_chart)
        layout->addWidget(m_chart->ChartWindow(), 1);
    else
        layout->addStretch(1);
    SetTexts();

    // The strategy works on the document: the window does not outlive it.
    m_document.SetOnClosing([this] { reject(); });
    if (CQuorinDoc* document = m_document.get())
        m_stockListener = document->AddStockListener([this](const ZStock& removed) { OnStockRemoved(removed.GetName()); });
}

// The listener captures this window, so it must be gone before the window is. After the document
// has closed there is nothing to deregister from.
ZStrategyDlg::~ZStrategyDlg()
{
    if (CQuorinDoc* document = m_document.get())
        document->RemoveStockListener(m_stockListener);
}

void ZStrategyDlg::OnStockRemoved(const std::string& name)
{
    // MatchFixedString alone ignores case. With the second flag, removing a stock named delta
    // would leave Delta in the list.
    const int index = m_stocks->findText(QString::fromStdString(name), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    // Asked before the removal, which can change the current index.
    const bool shown = index == m_stocks->currentIndex();
    m_stocks->removeItem(index);
    if (!shown)
        return;
    // Qt moves on to a neighbour when the current item is removed. That would show a stock the
    // strategy was never given, so the choice is cleared.
    m_stocks->setCurrentIndex(-1);
    SetStockButtonsEnabled(false);
    if (m_chart) {
        m_chart->Chart()->Clear();
        m_chart->ChartWindow()->update();
    }
    // The name is kept instead of the finished text, so SetTexts can build the notice again in
    // another language. OnStockChanged clears it once a stock has been selected.
    m_removedStock = name;
    SetTexts();
}

// isHidden looks at the label's own state. isVisible would also be false while the window itself
// is not on screen.
QString ZStrategyDlg::Notice() const
{
    return m_notice->isHidden() ? QString() : m_notice->text();
}

QWidget* ZStrategyDlg::BuildControlColumn(QPushButton* chooser)
{
    auto* stockRow = new QHBoxLayout;
    stockRow->addWidget(m_stocks, 1);
    stockRow->addWidget(chooser);
    auto* grid = new QGridLayout;
    grid->addWidget(ButtonOf(kParameters), 0, 0);
    auto* steps = new QHBoxLayout;
    steps->addWidget(ButtonOf(kPrevious));
    steps->addWidget(ButtonOf(kNext));
    grid->addLayout(steps, 0, 1);
    // The pairs fill the grid from row 1, as row 0 holds the parameters and step buttons. A 0
    // leaves the second cell empty.
    const unsigned pairs[][2] = {{kSignalChart, kPluginChart}, {kBacktest, kPortfolio}, {kConsistency, 0},
                                 {kToday, kFuture},            {kOptimize, kAuto},      {kTotals, kRecalculate}};
    int row = 1;
    for (const auto& pair : pairs) {
        grid->addWidget(ButtonOf(pair[0]), row, 0);
        if (pair[1])
            grid->addWidget(ButtonOf(pair[1]), row, 1);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout;
    column->addLayout(stockRow);
    column->addLayout(grid);
    column->addWidget(m_criterion);
    column->addWidget(m_notice);
    column->addStretch(1);
    auto* columnWidget = new QWidget;
    // This makes the buttons children of the new widget, which has no parent yet. ButtonOf cannot
    // find them again until the constructor has added the column to the window's layout.
    columnWidget->setLayout(column);
    columnWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return columnWidget;
}

// Finds a button by the object name made from its id, at any depth below the window. An unknown id
// gives null, and the callers do not test for it.
QPushButton* ZStrategyDlg::ButtonOf(unsigned id) const
{
    return findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id));
}
QPushButton* ZStrategyDlg::AddButton(unsigned id)
{
    QPushButton* button = Button(id);
    // Push buttons in a dialog are auto-default, so Enter in the stock list could otherwise press
    // one of them.
    button->setAutoDefault(false);
    return button;
}

// m_chart is set only when the creation succeeds. A null m_chart is therefore the sign for having
// no chart, and the drawing and printing methods test it.
void ZStrategyDlg::CreateChart()
{
    auto chart = std::make_unique<ChartHost>(*this);
    if (FAILED(chart->Create(this, ZGraphWnd::kChartId, ZGraphWnd::CurrentLanguage(), 1)))
        return;
    chart->ChartWindow()->setMinimumSize(100, 100);
    IChartservChart* c = chart->Chart();
    ApplyChartSettings(c);
    m_chart = std::move(chart);
}

// Must be repeatable: it runs at construction, on a language change, and whenever the
// removed-stock notice appears or goes.
void ZStrategyDlg::SetTexts()
{
    for (unsigned id : {kParameters, kBacktest, kPortfolio, kSignalChart, kPluginChart, kFuture, kConsistency,
                        kOptimize, kAuto, kTotals, kRecalculate, kNext, kPrevious, kToday})
        ButtonOf(id)->setText(ControlText(id));
    m_stocks->setToolTip(LabelText(10));
    ButtonOf(kChooser)->setToolTip(LabelText(7));
    ButtonOf(kPrevious)->setToolTip(LabelText(8));
    ButtonOf(kNext)->setToolTip(LabelText(9));
    m_notice->setText(m_removedStock.empty()
                          ? QString()
                          : QString::fromStdString(MessageTextFrom(program_strings::kStoredWordStrings,
                                                                   res_ids::IDS_STRATEGY_STOCK_DELETED, {m_removedStock})));
    m_notice->setVisible(!m_removedStock.empty());
    const int criterion = m_strategy.EvaluationCriterion();
    // Criteria 0 to 2 have labels 1 to 3; other values fall back on the control's own text.
    m_criterion->setText(criterion >= 0 && criterion <= 2 ? LabelText(unsigned(criterion) + 1)
                                                          : ControlText(kCriterion));
    if (m_chart) {
        IChartservChart* c = m_chart->Chart();
        c->SetAxisTitle(0, LanguageText("Datum").c_str(), 0);
        c->SetAxisTitle(1, LanguageText("Koers").c_str(), 0);
        // Removing the item first keeps repeated calls from adding a second print item, and the
        // new one carries the current language.
        c->RemoveMenuItem(kPrintCommand);
        c->InsertMenuItem(MF_STRING, kPrintCommand, LanguageText("Afdrukken").c_str());
    }
}

void ZStrategyDlg::changeEvent(QEvent* event)
{
    ZDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}

void ZStrategyDlg::SetStockButtonsEnabled(bool enabled)
{
    for (unsigned id : {kParameters, kSignalChart, kPluginChart, kBacktest, kConsistency, kOptimize, kTotals, kAuto,
                        kToday, kFuture})
        ButtonOf(id)->setEnabled(enabled);
    // The portfolio belongs to a backtest, so it goes off even when the others go on. Backtest
    // turns it on after a run.
    ButtonOf(kPortfolio)->setEnabled(false);
}

// Hands the chosen stock to the strategy and then loads its stored parameters. The result tells
// StepStock whether to stop: 0 means they were loaded.
int ZStrategyDlg::OnStockChanged()
{
    const QString name = m_stocks->currentText().left(kMaxStockName);
    if (name.isEmpty())
        return kNoStock;
    // Nonzero means the strategy did not take the stock. The buttons and the notice then stay as
    // they were.
    if (m_strategy.SelectStock(name.toStdString().c_str(), ZDate()) != 0) {
        Alert("%s", LabelText(5).arg(name).toStdString().c_str());
        return kNoStock;
    }
    SetStockButtonsEnabled(true);
    if (!m_removedStock.empty()) {
        m_removedStock.clear();
        SetTexts();
    }
    return m_strategy.LoadFromTotals(1, nullptr, nullptr);
}

// Moves one place per pass until a stock's parameters load or the list ends. With nothing
// selected, both directions start at the first stock.
void ZStrategyDlg::StepStock(bool forward)
{
    for (;;) {
        const int selected = m_stocks->currentIndex();
        if (forward && selected >= 0 && selected == m_stocks->count() - 1)
            return;
        if (!forward && selected == 0)
            return;
        const int index = selected < 0 ? 0 : selected + (forward ? 1 : -1);
        // Reached with an empty list: nothing is selected, so index is 0 and the count is 0 too.
        if (index >= m_stocks->count())
            return;
        m_stocks->setCurrentIndex(index);
        // Stocks without stored parameters are passed over; without a
        // totals file there are none, and its overview has opened once.
        const int loaded = OnStockChanged();
        // Trying the next stock would meet the same absent file and open its overview once more.
        if (loaded == kNoTotalsFile)
            return;
        if (loaded == 0) {
            DrawSignalChart();
            return;
        }
    }
}

void ZStrategyDlg::Backtest()
{
    // Zero asks the start deposit, every time.
    m_strategy.SetDeposit(0);
    {
        // The busy state ends with this block, before the alert below. reject refuses to close the
        // window while it lasts.
        BusyWork busy;
        m_strategy.RunBacktest(1);
    }
    // A deposit that is still 0 means none was given, so there is no outcome to report.
    if (m_strategy.Deposit() == 0 || !m_strategy.Portfolio())
        return;
    ButtonOf(kPortfolio)->setEnabled(GetStrategyWindowHost().CanShowPortfolio());
    Alert("%s", LabelText(4).arg(m_strategy.GetMeasure()).toStdString().c_str());
}

void ZStrategyDlg::ShowPortfolio()
{
    const ZPortfolio* portfolio = m_strategy.Portfolio();
    if (!portfolio)
        return;
    const QString stock = m_strategy.Stock() ? QString::fromStdString(m_strategy.Stock()->GetName()) : QString();
    GetStrategyWindowHost().ShowPortfolio(m_strategy.PriceDocument(), *portfolio, LabelText(11).arg(stock).toStdString());
}

void ZStrategyDlg::DrawSignalChart()
{
    if (m_chart)
        m_strategy.DrawSignalChart(m_chart->Chart());
}

void ZStrategyDlg::DrawPluginChart()
{
    if (m_chart)
        m_strategy.DrawChart(m_chart->Chart());
}

void ZStrategyDlg::DrawConsistencyChart()
{
    if (!m_chart)
        return;
    {
        BusyWork busy;
        m_strategy.DrawConsistencyChart(m_chart->Chart());
    }
    update();
}

void ZStrategyDlg::Recalculate()
{
    {
        BusyWork busy;
        m_strategy.RecalculateTotals();
    }
    // The overview reads the file as it is built, so it opens after the recalculation and after
    // the busy state has ended.
    ShowStrategyTotals(m_strategy, this);
}

void ZStrategyDlg::ShowToday()
{
    const auto* strategy = dynamic_cast<const ZSy*>(&m_strategy);
    // The earlier window goes first, whether or not a new one can start, so there is at most one.
    m_today.reset();
    if (!strategy || !m_document) {
        ReportOverviewNotStarted();
        return;
    }
    m_today = std::make_unique<ZStrategyToday>(*strategy, this);
}

void ZStrategyDlg::ChooseStock()
{
    if (!m_document)
        return;
    std::string name = m_stocks->currentText().toStdString();
    // The name goes in as the current choice and comes back as the chosen one, hence the pointer.
    ZSelStock chooser(m_document.get(), &name, this);
    if (chooser.DoModal() != IDOK || name.empty())
        return;
    const int index = m_stocks->findText(QString::fromStdString(name));
    // The chooser works on the document while the list was filled from the strategy's own names,
    // so a stock can be absent here. The selection then stays as it was.
    if (index < 0)
        return;
    m_stocks->setCurrentIndex(index);
    OnStockChanged();
}

void ZStrategyDlg::PrintChart()
{
    // The leading colons are needed: inside the class the plain name would find this method
    // instead of the free function.
    if (m_chart)
        ::PrintChart(this, m_chart->Chart(), "Strategy",
                     "|" + LabelText(6).arg(QString::fromStdString(m_strategy.GetName())).toStdString() + "|");
}

void ZStrategyDlg::reject()
{
    // Long work of this window is running on its strategy: it stays.
    if (BusyWork::Active() || !isVisible())
        return;
    ZDialog::reject();
    GetStrategyWindowHost().ScheduleStrategyDelete();
}

void ZStrategyDlg::resizeEvent(QResizeEvent* event)
{
    ZDialog::resizeEvent(event);
    const QSize size = event->size();
    // One dimension is corrected per event. When both are too small, the width is set first, and
    // the resize event that follows corrects the height.
    if (size.width() < kMinimumWidth)
        resize(kSnapWidth, size.height());
    else if (size.height() < kMinimumHeight)
        resize(size.width(), kSnapHeight);
}

// Returns null, and leaves the current strategy in place, when the descriptor gives no bound
// strategy. Otherwise the caller gets a pointer it does not own.
ZStrategyDlg* OpenStrategyWindow(CQuorinDoc* document, const std::string& descriptor, QWidget* owner)
{
    auto strategy = std::make_unique<ZSy>(document, descriptor);
    if (!strategy->IsBound())
        return nullptr;
    auto window = std::make_unique<ZStrategyDlg>(*strategy, owner);
    // Taken before the move empties the unique_ptr. Moving the owners leaves both objects where
    // they are, so the window's reference to its strategy stays valid.
    ZStrategyDlg* shown = window.get();
    ReplaceCurrentStrategy(std::move(strategy), std::move(window));
    shown->resize(kOpenSize);
    // Without an owner, or under another kind of main window, the window is shown without being
    // added to a frame.
    if (auto* frame = owner ? dynamic_cast<CMDIFrameWnd*>(owner->window()) : nullptr)
        frame->AddToolWindow(*shown);
    shown->show();
    return shown;
}
