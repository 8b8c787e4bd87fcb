// The engine's headers first: Qt's keyword macros would clash with them.
#include "option_model_dialog.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "stock.h"

#include "flex_grid.h"
#include "message_box.h"
#include "one_shot_scheduler.h"
#include "sel_stock.h"
#include "strategy_window_host.h"
#include "strings_models.h"
#include "window_place.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

using namespace program_strings;

namespace {

constexpr int kColumns = 6;
constexpr int kGridWidth = 480;
constexpr int kGridHeight = 340;
constexpr int kHelpBase = 0x20000;  // help contexts of dialogs follow their template id

// Formats an amount in cents with two decimals and no grouping, so 1234567 becomes "12345.67".
std::string Cents(std::int64_t cents)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", double(cents) / 100.0);
    return text;
}

}  // namespace

// The initialisers lean on the order in which the members are declared: m_overview takes a
// reference to *m_model, and m_scheduler starts as the pointer held by m_ownScheduler. Moving
// either member up in the class would use an unset one. A null document is accepted; the window
// then opens with an empty stock list.
ZOptionModelDialog::ZOptionModelDialog(CQuorinDoc* document, unsigned templateId, const ControlIds& ids,
                                       std::unique_ptr<ZOptionModel> model, QWidget* owner)
    : ZDialog(templateId, owner),
      m_document(document),
      m_ids(ids),
      m_model(std::move(model)),
      m_overview(document, *m_model),
      m_ownScheduler(std::make_unique<ZQtScheduler>()),
      m_scheduler(m_ownScheduler.get())
{
    setModal(false);
    if (document)
        document->ResetStockCaches();
    // The controls must exist before SetTexts labels them and FillStocks fills the combo box.
    BuildControls();
    SetTexts();
    FillStocks();
    // The model works on the document: the window does not outlive it.
    m_document.SetOnClosing([this] {
        // The pending step is cancelled before anything else, since its callback would go on
        // running the model on the closing document.
        m_scheduler->Cancel(kTimerId);
        m_progress.reset();
        m_running = false;
        hide();
    });
}

ZOptionModelDialog::~ZOptionModelDialog()
{
    // The scheduled callback holds this, so it must not fire once the dialog is gone.
    m_scheduler->Cancel(kTimerId);
}

// A step pending on the old scheduler is dropped, not carried over. Null returns to the dialog's
// own scheduler. The caller keeps ownership, and the object must outlive the dialog, because the
// destructor still cancels on it.
void ZOptionModelDialog::UseScheduler(ZOneShotScheduler* scheduler)
{
    m_scheduler->Cancel(kTimerId);
    m_scheduler = scheduler ? scheduler : m_ownScheduler.get();
}

void ZOptionModelDialog::BuildControls()
{
    m_stockLabel = new QLabel(this);
    m_stocks = Control(new QComboBox(this), m_ids.stockCombo);
    m_stockLabel->setBuddy(m_stocks);
    m_pick = Control(new QToolButton(this), m_ids.pickButton);
    m_pick->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    m_startLabel = new QLabel(this);
    m_start = Control(new QLineEdit(QStringLiteral("10000"), this), m_ids.startCapital);
    m_startLabel->setBuddy(m_start);
    m_periodLabel = new QLabel(this);
    const unsigned periodIds[] = {m_ids.period3, m_ids.period6, m_ids.period9};
    const char* periodTexts[] = {"&3", "&6", "&9"};
    auto* periods = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_periods[i] = Control(new QRadioButton(QString::fromLatin1(periodTexts[i]), this), periodIds[i]);
        periods->addWidget(m_periods[i]);
    }
    periods->addStretch(1);
    m_periods[0]->setChecked(true);

    auto* form = new QGridLayout;
    form->addWidget(m_stockLabel, 0, 0);
    auto* stockRow = new QHBoxLayout;
    stockRow->addWidget(m_stocks, 1);
    stockRow->addWidget(m_pick);
    form->addLayout(stockRow, 0, 1);
    form->addWidget(m_startLabel, 1, 0);
    form->addWidget(m_start, 1, 1);
    int row = 2;
    // Without a stop loss id the row is left out, m_stopLoss stays null and the period moves up
    // from row 3 to row 2.
    if (m_ids.stopLoss) {
        m_stopLossLabel = new QLabel(this);
        m_stopLoss = Control(new QLineEdit(this), m_ids.stopLoss);
        m_stopLossLabel->setBuddy(m_stopLoss);
        form->addWidget(m_stopLossLabel, row, 0);
        form->addWidget(m_stopLoss, row, 1);
        ++row;
    }
    form->addWidget(m_periodLabel, row, 0);
    form->addLayout(periods, row, 1);

    m_show = Button(kOkControl);
    m_show->setDefault(true);
    m_overviewButton = Button(m_ids.overview);
    m_help = Button(kHelpId);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_show);
    buttons->addWidget(m_overviewButton);
    buttons->addWidget(m_help);
    buttons->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(buttons);

    m_grid = Control(new CvsFlexGrid(this), m_ids.grid);
    m_grid->SetCols(kColumns);
    // Row 0 holds the headings, so results start at row 1 and one row means an empty grid.
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionByRow);
    m_grid->setMinimumSize(kGridWidth, kGridHeight);
    m_grid->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);

    connect(m_show, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_overviewButton, &QPushButton::clicked, this, [this] { OnOverview(); });
    connect(m_pick, &QToolButton::clicked, this, [this] { OnPickStock(); });
    connect(m_help, &QPushButton::clicked, this,
            [this] { GetStrategyWindowHost().ShowHelp(int(kHelpBase + TemplateId())); });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int, int) { OnPickRow(m_grid->GetRow()); });
}

// Runs at construction and again on each language change, so it may not assume an idle window:
// during an overview the button has to keep its stop text. Result rows are left as they are.
void ZOptionModelDialog::SetTexts()
{
    setWindowTitle(CaptionText());
    m_stockLabel->setText(Label(kLabelStock));
    m_pick->setToolTip(Label(kLabelPickStock));
    m_startLabel->setText(Label(kLabelStartCapital));
    if (m_stopLossLabel)
        m_stopLossLabel->setText(Label(kLabelStopLoss));
    m_periodLabel->setText(Label(kLabelPeriod));
    m_show->setText(ControlText(kOkControl));
    m_overviewButton->setText(m_running ? Label(kLabelStop) : ControlText(m_ids.overview));
    m_help->setText(ControlText(kHelpId));
    const unsigned columns[kColumns] = {kLabelColStock,       kLabelColPeriod,     kLabelColValue,
                                        kLabelColPerformance, kLabelColReturnRisk, kLabelColEvenness};
    for (int c = 0; c < kColumns; ++c)
        m_grid->SetTextMatrix(0, c, Label(columns[c]).toStdString());
}

void ZOptionModelDialog::changeEvent(QEvent* event)
{
    ZDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}

// Lists only stocks flagged as having options, sorted without regard to case.
void ZOptionModelDialog::FillStocks()
{
    QStringList names;
    if (m_document) {
        ZListIter<ZStock> it(m_document->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            if (stock->hasOptions != 0)
                names << QString::fromStdString(stock->name);
    }
    names.sort(Qt::CaseInsensitive);
    m_stocks->addItems(names);
    // Adding items to an empty combo box selects the first one; clearing that makes the user
    // choose, which OnOK checks.
    m_stocks->setCurrentIndex(-1);
}

// Falls back to 3 when no button is checked, which OnPickRow can bring about.
int ZOptionModelDialog::GetPeriod() const
{
    return m_periods[2]->isChecked() ? 9 : m_periods[1]->isChecked() ? 6 : 3;
}

// Reads digits after leading blanks and stops at the first other character: "12,500" gives 12,
// "-5" gives 0. The cap is applied after each digit, so a long row of digits stays at INT32_MAX
// and the multiplication by ten cannot overflow.
std::int64_t ZOptionModelDialog::LeadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    std::int64_t number = 0;
    for (const QChar c : trimmed) {
        // isDigit also accepts the digits of other scripts; their codes lie above '9' and would
        // spoil the subtraction below.
        if (!c.isDigit() || c.unicode() > '9')
            break;
        number = std::min<std::int64_t>(number * 10 + (c.unicode() - '0'), INT32_MAX);
    }
    return number;
}

// Whole currency units become cents: "10000" gives 1000000. The capped number times 100 fits
// easily in 64 bits.
std::int64_t ZOptionModelDialog::GetStartCents() const
{
    return LeadingNumber(m_start->text()) * 100;
}

// Each check that fails shows its message and leaves the model untouched. PrepareRun comes before
// Run so that the extra settings count for this run, and ReportRun follows once there is a result.
// Nothing here closes the dialog, so another run can follow.
void ZOptionModelDialog::OnOK()
{
    if (!m_document)
        return;
    const QString name = m_stocks->currentText();
    if (m_stocks->currentIndex() < 0 || name.isEmpty()) {
        // The text goes in as an argument, not as the format, so a percent sign in a stock name
        // stays plain text.
        Alert("%s", Label(kLabelSelectFirst).toStdString().c_str());
        return;
    }
    // The combo box was filled at construction, so the name is looked up again in the document as
    // it is now.
    ZStock* stock = m_document->FindStock(name.toStdString());
    if (!stock) {
        Alert("%s", Label(kLabelNotFound).arg(name).toStdString().c_str());
        return;
    }
    if (!ZSimulatedSeriesList::CanSimulate(*stock)) {
        Alert("%s", Label(kLabelNoStrikeStep).arg(name).toStdString().c_str());
        return;
    }
    PrepareRun();
    m_model->Run(*stock, GetPeriod(), GetStartCents());
    ReportRun();
    GetStrategyWindowHost().ShowPortfolio(m_document, *m_model->Engine(),
                                          Label(kLabelResultTitle).toStdString());
}

// The chooser gets the current name and hands the choice back through the same string. The combo
// box is searched by the start of the text, ignoring case. A stock without options is not listed
// there, and when nothing matches the selection stays as it was.
void ZOptionModelDialog::OnPickStock()
{
    if (!m_document)
        return;
    std::string name = m_stocks->currentText().toStdString();
    ZSelStock chooser(m_document.get(), &name, this);
    if (chooser.DoModal() != IDOK || name.empty())
        return;
    const int index = m_stocks->findText(QString::fromStdString(name), Qt::MatchStartsWith);
    if (index >= 0)
        m_stocks->setCurrentIndex(index);
}

void ZOptionModelDialog::Expand()
{
    if (m_grid->isVisible())
        return;
    // The grid is shown first so that adjustSize counts it, and the window is placed once it has
    // its new size.
    m_grid->show();
    adjustSize();
    PlaceWindow(this, 0, 0);
}

void ZOptionModelDialog::OnOverview()
{
    if (m_running) {
        StopOverview();
        return;
    }
    if (!m_document)
        return;
    Expand();
    // Drops the rows of the previous overview and keeps the headings.
    m_grid->SetRows(1);
    m_grid->setFocus();
    m_running = true;
    m_overviewButton->setText(Label(kLabelStop));
    m_overview.Start();
    m_progress.reset();
    m_progress.emplace(GetQuorinDocHost(), Label(kLabelProgress).toStdString());
    // The first step is scheduled too, not called, so control returns to the event loop before any
    // model run. m_running has to be set by then, as Step ends the overview without it.
    m_scheduler->Schedule(kTimerId, std::chrono::milliseconds(kStepMs), [this] { Step(); });
}

// Does one model run and schedules the next step. The overview ends here when it is done, when it
// was stopped, when the document is gone or when the progress window asks for it.
void ZOptionModelDialog::Step()
{
    if (!m_running || !m_document || m_overview.IsDone()) {
        StopOverview();
        return;
    }
    // The count shown is that of the run about to start: with 2 of 30 done it reports 3 of 30. A
    // true result means stop.
    if (GetQuorinDocHost().StepProgress(std::size_t(m_overview.GetDone() + 1), std::size_t(m_overview.GetTotal()))) {
        StopOverview();
        return;
    }
    // Settings and start capital are read anew for each step, so an edit during the overview
    // counts from the next row on. A step without a result adds no row.
    PrepareRun();
    if (const std::optional<ZOverviewRow> row = m_overview.Step(GetStartCents()))
        AddRow(*row);
    // The timer fires once, so each step asks for the next one after its own run has ended; runs
    // cannot overlap, however long they take.
    m_scheduler->Schedule(kTimerId, std::chrono::milliseconds(kStepMs), [this] { Step(); });
}

void ZOptionModelDialog::AddRow(const ZOverviewRow& row)
{
    const int r = m_grid->GetRows();
    m_grid->SetRows(r + 1);
    m_grid->SetTextMatrix(r, 0, row.stock);
    m_grid->SetTextMatrix(r, 1, std::to_string(row.period));
    m_grid->SetTextMatrix(r, 2, Cents(row.valueCents));
    m_grid->SetTextMatrix(r, 3, std::to_string(row.performance));
    m_grid->SetTextMatrix(r, 4, std::to_string(row.returnRisk));
    m_grid->SetTextMatrix(r, 5, std::to_string(row.evenness));
    for (int c = 1; c < kColumns; ++c)
        m_grid->SetColAlignment(c, CvsFlexGrid::flexAlignRightCenter);
    m_grid->AutoSize(0, kColumns - 1);
    // Scrolls so that the new row stays near the bottom with up to ten before it: row 25 puts row
    // 15 on top. Early rows stop at 1, below the headings.
    m_grid->SetTopRow(std::max(1, r - 10));
}

// May be called when no overview runs, as reject does. The rows gathered so far stay in the grid.
void ZOptionModelDialog::StopOverview()
{
    m_scheduler->Cancel(kTimerId);
    m_progress.reset();
    m_running = false;
    m_overviewButton->setText(ControlText(m_ids.overview));
    m_grid->AutoSize(0, kColumns - 1);
}

void ZOptionModelDialog::OnPickRow(int row)
{
    if (row < 1 || row >= m_grid->GetRows())
        return;
    const int index = m_stocks->findText(QString::fromStdString(m_grid->GetTextMatrix(row, 0)), Qt::MatchExactly);
    if (index >= 0)
        m_stocks->setCurrentIndex(index);
    const std::string period = m_grid->GetTextMatrix(row, 1);
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusiveness is switched
    // off while all three are cleared, and restored at the end.
    for (QRadioButton* button : m_periods)
        button->setAutoExclusive(false);
    for (QRadioButton* button : m_periods)
        button->setChecked(false);
    // Period "6" checks the button at index 1. Other texts leave all three unchecked.
    if (period == "3" || period == "6" || period == "9")
        m_periods[period == "3" ? 0 : period == "6" ? 1 : 2]->setChecked(true);
    for (QRadioButton* button : m_periods)
        button->setAutoExclusive(true);
}

// The overview stops before the dialog closes, otherwise the timer would keep running the model
// behind a closed window.
void ZOptionModelDialog::reject()
{
    StopOverview();
    ZDialog::reject();
}
