/*
 * Shows a portfolio's open positions above its advice lines and, on request, has the advice
 * carried out for the listed portfolios. Start, reached by a timer after the dialog shows, builds
 * the advice passes and enters the first mode; SetMode fills the list of names, and
 * OnPortfolioSelected fills the grid and lines for the name chosen. Until Start has run m_passes
 * is null, and both OnPortfolioSelected and OnExecute return at once. OnExecute takes its targets
 * from the names in the list, so the current mode decides which portfolios it works on.
 */
#include "mdl_advice_dialog.h"

#include "advice_lines.h"
#include "bulk_ui.h"
#include "complete_dialog.h"
#include "flex_grid.h"
#include "mdl_advice_passes.h"
#include "message_box.h"
#include "module_doc.h"
#include "module_text.h"
#include "module_window_text.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "strategy_window_host.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace props = module_props;

namespace {

constexpr int kStartDelayMs = 100;

// Goes down through nested containers and appends to names, so the caller passes an empty vector
// and sorts afterwards. The type compared is the effective property, asked of the document rather
// than read from the node itself.
void FillNames(const ZModuleDoc& doc, const ZModule& node, const std::string& type, std::vector<std::string>& names)
{
    for (const auto& child : node.GetChildren()) {
        if (child->Type() == kPfModule && doc.GetEffectiveProperty(child.get(), props::kType) == type)
            names.push_back(child->Name());
        else if (child->Type() == kPfContainerModule)
            FillNames(doc, *child, type, names);
    }
}

// Whether an advice line to close a position names the grid row's position text.
bool ClosesRow(const std::string& line, const std::string& row)
{
    if (row.empty())
        return false;
    // Matches only when the line ends with the row text: for row "ABC 10" a line ending in "ABC
    // 100" fails, as the remainder is longer than the row.
    const std::size_t at = line.find(row);
    if (at != std::string::npos && line.substr(at) == row)
        return true;
    if (line.find("CloseSell") == std::string::npos && line.find("CloseBuy") == std::string::npos)
        return false;
    // Looser match for options: the row's first word must occur in the line and the text after the
    // line's bar must occur in the row. Row "XYZ 2 cJUN" and line "CloseSell XYZ|cJUN" match
    // through "XYZ" and "cJUN".
    const std::string firstWord = row.substr(0, row.find(' '));
    const std::size_t bar = line.find('|');
    return line.find(firstWord) != std::string::npos && bar != std::string::npos &&
           row.find(line.substr(bar + 1)) != std::string::npos;
}

}  // namespace

ZMdlAdvice::ZMdlAdvice(ZModuleDoc& doc, QWidget* owner)
    : ZDialog(kTemplateId, owner), m_doc(doc), m_date(doc.WorkingDate()),
      m_portfolios(Control(new QComboBox(this), 1364)),
      m_advice(Control(new QRadioButton(ControlText(1366), this), 1366)),
      m_automatic(Control(new QRadioButton(ControlText(1367), this), 1367)), m_execute(Button(1311)),
      m_grid(Control(new CvsFlexGrid(this), 1342)), m_lines(Control(new QListWidget(this), 1365))
{
    setWindowTitle(CaptionText());
    auto* label = new QLabel(LabelText(1), this);
    label->setBuddy(m_portfolios);
    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_portfolios, 1);
    top->addWidget(m_advice);
    top->addWidget(m_automatic);
    top->addWidget(m_execute);
    m_grid->SetFixedRows(1);
    m_grid->SetCols(6);
    m_grid->SetRows(1);
    const std::vector<std::string> headers = ModuleWindowTexts(res_ids::IDS_MDW_POSITION_HEADERS);
    for (int c = 0; c < 6 && c < static_cast<int>(headers.size()); ++c)
        m_grid->SetTextMatrix(0, c, headers[static_cast<std::size_t>(c)]);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &ZDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_lines, 1);
    layout->addWidget(close);
    resize(760, 520);
    // Stays off until SetMode enters the automatic mode.
    m_execute->setEnabled(false);

    // The activated signal comes only from a choice by the user, so code that sets the index has
    // to call OnPortfolioSelected itself, as SetMode does.
    connect(m_portfolios, &QComboBox::activated, this, [this] { OnPortfolioSelected(); });
    // A click on a button that is already checked also arrives here; the test on m_mode keeps it
    // from refilling the list and losing the selection.
    connect(m_advice, &QRadioButton::clicked, this, [this] {
        if (m_mode != kAdviceMode)
            SetMode(kAdviceMode);
    });
    connect(m_automatic, &QRadioButton::clicked, this, [this] {
        if (m_mode != kAutomaticMode)
            SetMode(kAutomaticMode);
    });
    connect(m_execute, &QPushButton::clicked, this, [this] { OnExecute(); });
}

// Defined here because the unique_ptr needs the complete ZAdvicePasses, which the header only
// declares.
ZMdlAdvice::~ZMdlAdvice() = default;

void ZMdlAdvice::showEvent(QShowEvent* event)
{
    ZDialog::showEvent(event);
    // Visible before the first computation.
    if (!m_started)
        QTimer::singleShot(kStartDelayMs, this, [this] { Start(); });
}

void ZMdlAdvice::Start()
{
    // The dialog can be shown again before the timer fires, or Start can be called directly; later
    // calls then do nothing.
    if (m_started)
        return;
    m_started = true;
    // Comes before the passes are built: CheckWorkingDate gets the address of m_date, and the
    // passes must receive the date as it stands after that check.
    if (CQuorinDoc* prices = m_doc.PriceDocument()) {
        prices->ResetStockCaches();
        prices->CheckWorkingDate(&m_date, false);
    }
    // Must exist before SetMode, whose call of OnPortfolioSelected would otherwise return with an
    // empty grid.
    m_passes = std::make_unique<ZAdvicePasses>(m_doc, m_date, GetStrategyWindowHost().OpenPortfolios());
    m_advice->setChecked(true);
    SetMode(kAdviceMode);
}

std::vector<std::string> ZMdlAdvice::portfolioNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < m_portfolios->count(); ++i)
        names.push_back(m_portfolios->itemText(i).toStdString());
    return names;
}

// Refills the list for the mode and selects the first name. A mode without portfolios gets its
// button disabled and hands over to the other one.
void ZMdlAdvice::SetMode(int mode)
{
    m_mode = mode;
    m_execute->setEnabled(mode == kAutomaticMode);
    m_portfolios->clear();
    ZMainModule* root = m_doc.Root();
    if (!root)
        return;
    root->SetDate(m_doc.WorkingDate());
    // Only the first container directly under the root is searched; FillNames finds the deeper
    // ones inside it.
    const auto container = std::find_if(root->GetChildren().begin(), root->GetChildren().end(),
                                        [](const auto& child) { return child->Type() == kPfContainerModule; });
    if (container == root->GetChildren().end())
        return;
    std::vector<std::string> names;
    FillNames(m_doc, **container, mode == kAutomaticMode ? "Automatisch" : "Advies", names);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        m_portfolios->addItem(QString::fromStdString(name));
    // With mode 0 empty, its button is disabled and SetMode(1) follows; if that is empty too, the
    // other button is already disabled and the message ends it. Each step disables one button, so
    // the recursion cannot go on.
    if (names.empty()) {
        QRadioButton* self = mode == kAutomaticMode ? m_automatic : m_advice;
        QRadioButton* other = mode == kAutomaticMode ? m_advice : m_automatic;
        self->setEnabled(false);
        if (other->isEnabled()) {
            // Checking the button from code raises no clicked signal, hence the explicit SetMode
            // after it.
            other->setChecked(true);
            SetMode(1 - mode);
        } else {
            Alert("%s", ModuleWindowText(res_ids::IDS_MDW_NO_PORTFOLIOS).c_str());
        }
        return;
    }
    m_portfolios->setCurrentIndex(0);
    OnPortfolioSelected();
}

void ZMdlAdvice::OnPortfolioSelected()
{
    if (m_portfolios->currentIndex() < 0 || !m_passes)
        return;
    const std::string name = m_portfolios->currentText().toStdString();
    const ZModule* node = FindPortfolioModule(m_doc.Root(), name);
    if (!node)
        return;
    // Read before the grid is touched: on failure the method returns with redrawing still on.
    const std::unique_ptr<ZPortfolio> portfolio = m_passes->ReadPortfolio(node->GetProperty(props::kFile));
    if (!portfolio)
        return;
    m_grid->SetRedraw(false);
    // Drops the rows of the previous portfolio and keeps the header.
    m_grid->SetRows(1);
    ZListIter<ZTransaction> positions(portfolio->positions.get());
    for (const ZTransaction* position = positions.First(); position; position = positions.Next()) {
        const int row = m_grid->GetRows();
        m_grid->SetRows(row + 1);
        const std::vector<std::string> cells = position->GetShownGridRow();
        // The position itself first: the advice to close it names it.
        m_grid->SetTextMatrix(row, 0, cells.size() > 1 ? cells[1] : std::string());
        m_grid->SetTextMatrix(row, 1, cells.empty() ? std::string() : cells[0]);
        for (std::size_t c = 2; c < cells.size() && c < 6; ++c)
            m_grid->SetTextMatrix(row, static_cast<int>(c), cells[c]);
    }
    m_lines->clear();
    bool valid = false;
    // The raw lines are kept for the colouring below, since ClosesRow looks for "CloseSell" and
    // "CloseBuy"; the list itself gets the words from ShowActionWord.
    const std::vector<std::string> lines = ComputeAdviceTexts(m_doc, *portfolio, name, m_date, &valid);
    for (const std::string& line : lines)
        m_lines->addItem(QString::fromStdString(ZTransaction::ShowActionWord(line)));
    const std::string closeWord = ModuleText(res_ids::IDS_MDL_CLOSE_POSITION, {""});
    // Starts below the header. A row turns red when a line begins with the closing text (rfind at
    // position 0) and ClosesRow accepts its first cell.
    for (int row = 1; row < m_grid->GetRows(); ++row) {
        m_grid->SetCellForeColor(row, 0, Qt::black);
        for (const std::string& line : lines)
            if (line.rfind(closeWord, 0) == 0 && ClosesRow(line, m_grid->GetTextMatrix(row, 0)))
                m_grid->SetCellForeColor(row, 0, Qt::red);
    }
    m_grid->AutoSize(0, m_grid->GetCols() - 1);
    m_grid->SetRedraw(true);
}

std::vector<std::string> ZMdlAdvice::AdviceLines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < m_lines->count(); ++i)
        lines.push_back(m_lines->item(i)->text().toStdString());
    return lines;
}

void ZMdlAdvice::OnExecute()
{
    if (!m_passes)
        return;
    // The button is enabled only in the automatic mode, so the list holds the automatic portfolios
    // here.
    const std::vector<ZAdvicePasses::Target> targets = m_passes->Targets(portfolioNames());
    // The module names the files: say which ones change before anything does.
    std::string accepted, refused;
    for (const auto& target : targets)
        (target.accepted ? accepted : refused) += "\n" + target.file;
    std::string question = ModuleWindowText(res_ids::IDS_MDW_ASK_EXECUTE, {accepted});
    if (!refused.empty())
        question += "\n\n" + ModuleWindowText(res_ids::IDS_MDW_NOT_PORTFOLIO_FILES, {refused});
    if (!AskYesNo("%s", question.c_str()))
        return;
    // The check pass collects transactions whose option has no quote on the date; declining to
    // complete them does not stop the run.
    const std::vector<ZTransaction> missing = m_passes->CheckPortfolios(targets);
    if (!missing.empty() && AskYesNo("%s", ModuleWindowText(res_ids::IDS_MDW_ASK_MISSING_PRICES).c_str())) {
        ZList<ZTransaction> list;
        for (const ZTransaction& t : missing)
            list.Add(new ZTransaction(t));
        // Runs modally, so the last question appears only after this dialog has closed.
        ZComplete(m_doc.PriceDocument(), &list, this).DoModal();
    }
    if (!AskYesNo("%s", ModuleWindowText(res_ids::IDS_MDW_ASK_PROCESS).c_str()))
        return;
    bulk_ui::ReportRewrites(m_passes->ProcessPortfolios(targets));
    // Reads the selected portfolio again, so that grid and lines show the result of the run.
    OnPortfolioSelected();
}
