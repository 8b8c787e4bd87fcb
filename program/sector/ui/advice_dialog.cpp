/*
 * Shows the current positions and the advice of one portfolio at a time, and on request carries
 * out the advice for all portfolios of the automatic mode. The radio buttons pick a mode, ShowMode
 * fills the combo box with that mode's provider rows, and OnPortfolioSelected loads the chosen row
 * and fills both grids. The provider's cursor is shared state and must be on the row before its
 * portfolio is loaded. Execution goes through a check, the user's confirmation and the apply step,
 * all on the same list of rows, with the computing left to m_passes.
 */
#include "advice_dialog.h"

#include "bulk_ui.h"
#include "callbacks.h"
#include "complete_dialog.h"
#include "flex_grid.h"
#include "language_texts.h"
#include "message_box.h"
#include "message_text.h"
#include "pf_grid_view.h"
#include "portfolio.h"
#include "sector_text.h"
#include "strategy_window_host.h"
#include "text_format.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace res_ids;

namespace {

constexpr int kDialogHelpBase = 0x20000;

// An advice row's stored action word in the user's language; the advice file keeps the word.
std::string ShownAction(const std::string& stored)
{
    // A word whose code has no text is shown as stored, so its cell does not stay blank.
    const std::string text = ActionText(ZTransaction::GetActionCode(stored));
    return text.empty() ? stored : text;
}
constexpr int kNoPortfoliosHelp = 700007;
constexpr unsigned kFirstSummary = 1832;

}  // namespace

ZAdvice::ZAdvice(ZCBAdvice& provider, ZDate working, std::vector<CPfDoc*> openDocuments, QWidget* owner)
    : ZDialog(IDD_ADVICE, owner), m_provider(provider), m_passes(provider, working, std::move(openDocuments))
{
    m_portfolios = Control(new QComboBox, 1828);
    m_shown = Control(new QRadioButton(ControlText(1829)), 1829);
    m_automatic = Control(new QRadioButton(ControlText(1830)), 1830);
    m_execute = Control(new QPushButton(ControlText(1831)), 1831);
    // The labels take consecutive ids from 1832 and the overview grid has 1836, which leaves room
    // for four lines.
    for (unsigned i = 0; i < m_summary.size(); ++i)
        m_summary[i] = Control(new QLabel, kFirstSummary + i);
    m_overview = Control(new CvsFlexGrid, 1836);
    m_overview->setMinimumSize(720, 140);
    m_advice = Control(new CvsFlexGrid, 1837);
    m_advice->setMinimumSize(560, 140);
    m_shown->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(LabelText(1), m_portfolios);
    auto* modes = new QHBoxLayout;
    modes->addWidget(m_shown);
    modes->addWidget(m_automatic);
    modes->addStretch(1);
    modes->addWidget(m_execute);
    // One line each, wrapped rather than widening the dialog past the screen.
    auto* summary = new QVBoxLayout;
    for (QLabel* line : m_summary) {
        line->setWordWrap(true);
        summary->addWidget(line);
    }
    QDialogButtonBox* buttons = ButtonRow({kHelpControl, kCancelControl});
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [] { GetStrategyWindowHost().ShowHelp(kDialogHelpBase + int(IDD_ADVICE)); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(modes);
    layout->addLayout(summary);
    layout->addWidget(m_overview, 1);
    layout->addWidget(m_advice, 1);
    layout->addWidget(buttons);

    connect(m_portfolios, &QComboBox::currentIndexChanged, this, [this] { OnPortfolioSelected(); });
    // The clicked signal comes only from the user, so the setChecked in ShowMode does not lead
    // back here. It also fires on a button that is already on; the test of m_mode then avoids a
    // needless reload.
    connect(m_shown, &QRadioButton::clicked, this, [this] {
        if (m_mode != 0)
            ShowMode(0);
    });
    connect(m_automatic, &QRadioButton::clicked, this, [this] {
        if (m_mode != 1)
            ShowMode(1);
    });
    connect(m_execute, &QPushButton::clicked, this, [this] { OnExecute(); });
    ShowMode(0);
}

void ZAdvice::ShowMode(int mode)
{
    m_mode = mode;
    m_execute->setEnabled(mode == 1);
    // Clearing and filling the combo box changes its index, and each change would load a
    // portfolio. The signals therefore stay blocked for the whole function, which calls
    // OnPortfolioSelected once itself.
    const QSignalBlocker block(m_portfolios);
    m_portfolios->clear();
    for (int row : m_passes.RowsOfMode(mode)) {
        m_provider.SetCursor(row);
        // The provider's row number travels as item data, because the position in the combo box
        // counts only the rows of this mode.
        m_portfolios->addItem(QString::fromStdString(m_provider.GetPortfolioFile()), row);
    }
    if (m_portfolios->count() > 0) {
        m_portfolios->setCurrentIndex(0);
        OnPortfolioSelected();
        return;
    }
    QRadioButton* self = mode == 0 ? m_shown : m_automatic;
    QRadioButton* other = mode == 0 ? m_automatic : m_shown;
    // A mode without portfolios loses its button, and the other mode is tried only while its
    // button is enabled. With both empty, the second call finds the first button disabled and
    // falls through to the message, so the recursion ends after one step.
    self->setEnabled(false);
    if (other->isEnabled()) {
        other->setChecked(true);
        ShowMode(1 - mode);
        return;
    }
    ClearCurrentPositions();
    Alert("%s", SectorWindowText(IDS_ADV_NO_PORTFOLIOS).c_str());
    GetStrategyWindowHost().ShowHelp(kNoPortfoliosHelp);
}

void ZAdvice::OnPortfolioSelected()
{
    // An empty combo box has index -1 and no row to put the cursor on.
    if (m_portfolios->currentIndex() < 0)
        return;
    m_provider.SetCursor(m_portfolios->currentData().toInt());
    std::unique_ptr<ZPortfolio> portfolio = m_passes.LoadRowPortfolio();
    if (!portfolio) {
        Alert("%s", SectorWindowText(IDS_ADV_NOT_READ, {m_passes.RowPath()}).c_str());
        return;
    }
    const ZAdvicePasses::Advice advice = m_passes.ComputeRowAdvice(*portfolio);
    ShowCurrentPositions(*portfolio, advice);
    std::vector<std::string> titles;
    SplitString(SectorWindowText(IDS_ADV_COLUMNS), &titles, '|');
    const std::vector<ZAdvicePasses::Cells> rows = ZAdvicePasses::AdviceRows(advice);
    // Going down to one row drops the advice of the previous portfolio. The fixed row is taken off
    // first and set again once the title row is there.
    m_advice->SetFixedRows(0);
    m_advice->SetRows(1);
    m_advice->SetCols(static_cast<int>(titles.size()));
    m_advice->SetFixedRows(1);
    for (int col = 0; col < static_cast<int>(titles.size()); ++col)
        m_advice->SetTextMatrix(0, col, titles[static_cast<std::size_t>(col)]);
    // The message appears while the grid holds only its titles; the rows are filled in afterwards,
    // for a blocked advice too.
    if (advice.blocked)
        Alert("%s", SectorWindowText(IDS_ADV_BLOCKED).c_str());
    m_advice->SetRows(static_cast<int>(rows.size()) + 1);
    // Row 0 holds the titles, so advice row r goes to grid row r + 1. Only the action cell is
    // translated; the others are shown as computed.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t col = 0; col < rows[r].size(); ++col)
            m_advice->SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(col),
                                    col == ZAdvicePasses::kActionCell ? ShownAction(rows[r][col]) : rows[r][col]);
    m_advice->AutoSize(0, m_advice->GetCols() - 1);
}

void ZAdvice::ShowCurrentPositions(const ZPortfolio& portfolio, const ZAdvicePasses::Advice& advice)
{
    const ZPfCurrentModel model = m_passes.CurrentOverview(portfolio, LanguageText);
    // Runs over the labels, so model.summary must have at least as many lines as there are labels.
    for (std::size_t i = 0; i < m_summary.size(); ++i)
        m_summary[i]->setText(QString::fromStdString(model.summary[i]));
    FillPfGrid(*m_overview, model.headers, model.rows, ZPfCurrentModel::kFirstNumberColumn,
               ZPfCurrentModel::kActionColumn);
    // The positions that the advice closes stand out.
    for (std::size_t row : ZAdvicePasses::ClosedOverviewRows(model, advice))
        for (int col = 0; col < m_overview->GetCols(); ++col)
            m_overview->SetCellForeColor(static_cast<int>(row) + 1, col, QColor(255, 0, 0));
    m_overview->Select(0, 0);
}

void ZAdvice::ClearCurrentPositions()
{
    for (QLabel* line : m_summary)
        line->clear();
    m_overview->SetRows(0);
    m_advice->SetRows(0);
}

// Returns true only if the user agrees to the last question. A stopped check ends it at once,
// while refused portfolios are merely listed and do not prevent the start.
bool ZAdvice::ConfirmCheck(ZAdvicePasses::Check& check)
{
    if (check.stopped) {
        Alert("%s", SectorSystemText(IDS_ADV_STOPPED).c_str());
        return false;
    }
    if (!check.refused.empty()) {
        std::string names;
        for (const std::string& name : check.refused)
            names += name + "\n";
        Alert("%s", SectorWindowText(IDS_ADV_REFUSED, {names}).c_str());
    }
    // This question asks whether to stop, so here yes cancels, unlike the last one, where yes
    // starts.
    if (check.anyBlocked && AskYesNo("%s", SectorSystemText(IDS_ADV_ASK_STOP_BLOCKED).c_str()))
        return false;
    if (check.missingPrices->GetCount() > 0 &&
        AskYesNo("%s", SectorSystemText(IDS_ADV_ASK_MISSING_PRICES).c_str())) {
        // The dialog gets a plain pointer to the list, which check goes on owning and must keep
        // until DoModal returns.
        ZComplete complete(m_provider.GetDocument(), check.missingPrices.get(), this);
        complete.DoModal();
    }
    return AskYesNo("%s", SectorSystemText(IDS_ADV_ASK_START).c_str());
}

void ZAdvice::OnExecute()
{
    if (m_mode != 1 || !AskYesNo("%s", SectorWindowText(IDS_ADV_ASK_EXECUTE).c_str()))
        return;
    // Collects all portfolios in the combo box, not just the selected one; in mode 1 these are the
    // automatic rows.
    std::vector<int> rows;
    for (int i = 0; i < m_portfolios->count(); ++i)
        rows.push_back(m_portfolios->itemData(i).toInt());
    ZAdvicePasses::Check check = m_passes.CheckRows(rows);
    if (!ConfirmCheck(check))
        return;
    bulk_ui::ReportRewrites(m_passes.Apply(rows, check));
    // Loads the selected row again, which puts the cursor back on it and shows the portfolio as it
    // stands after the apply step.
    OnPortfolioSelected();
}
