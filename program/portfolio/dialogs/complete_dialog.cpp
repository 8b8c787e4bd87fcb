/*
 * Builds the dialog that asks for missing option prices and stores them. A shared private
 * constructor sets up the grid and buttons; the public ones then gather rows through m_missing,
 * from portfolio files or from given transactions, and call fillGrid. Grid row i + 1 stands for
 * entry i of m_missing.Rows(), so the list must not be sorted or extended between fillGrid and
 * accept, which matches the typed prices to their series by that position.
 */
#include "complete_dialog.h"

#include "flex_grid.h"
#include "message_box.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "resource_module.h"
#include "strings_portfolio_dialogs.h"
#include "text_format.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kGridControl = 1362;
constexpr unsigned kImportControl = 1311;
// The grid headings are labels 1 to 3, counted up from kFirstHeader. kNotFound and kCannotOpen
// each take the stock or file name as their one argument.
enum Label : unsigned { kFirstHeader = 1, kImportLabel = 4, kLoading = 5, kNotFound = 20, kCannotOpen = 21 };
constexpr int kPriceColumn = 2;

ZComplete::ImportRunner& Runner()
{
    // Created on first use, so a runner can be set at any moment, and shared by all dialogs. The
    // button's state is read from it once, when a dialog is built.
    static ZComplete::ImportRunner runner;
    return runner;
}

}  // namespace

void ZComplete::SetImportRunner(ImportRunner runner)
{
    Runner() = std::move(runner);
}

ZComplete::ZComplete(CQuorinDoc* priceDocument, QWidget* owner)
    : ZDialog(res_ids::IDD_COMPLETE, owner), m_priceDocument(priceDocument),
      m_missing(priceDocument, GetQuorinDocHost().GetWorkingDate(),
                [this](ZMissingPrices::Problem problem, const std::string& subject) { report(problem, subject); }),
      m_grid(Control(new CvsFlexGrid, kGridControl))
{
    m_priceDocument->ResetStockCaches();
    m_grid->SetCols(3);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    for (int col = 0; col < 3; ++col)
        m_grid->SetTextMatrix(0, col, LabelText(kFirstHeader + col).toStdString());
    m_grid->SetEditable(true);
    // Refuses edits outside the price column. The text is passed by reference, so an accepted
    // "1.2" goes back into the cell as "1.20".
    m_grid->SetEditValidator([](int, int col, std::string& text) {
        return col == kPriceColumn && ZMissingPrices::AcceptPriceText(text);
    });

    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl});
    auto* import = Control(new QPushButton(LabelText(kImportLabel)), kImportControl);
    import->setEnabled(static_cast<bool>(Runner()));
    buttons->addButton(import, QDialogButtonBox::ActionRole);
    connect(import, &QPushButton::clicked, this, [this] { onImport(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    resize(440, 360);
}

ZComplete::ZComplete(CQuorinDoc* priceDocument, const std::vector<std::string>& portfolioFiles, QWidget* owner)
    : ZComplete(priceDocument, owner)
{
    {
        // The progress display ends with this block, before the grid is filled. What Step returns
        // decides whether the reading stops.
        ZProgressLevel progress(GetQuorinDocHost(), LabelText(kLoading).toStdString());
        m_missing.AddPortfolioFiles(portfolioFiles,
                                    [&progress](std::size_t done, std::size_t count) { return progress.Step(done, count); });
    }
    fillGrid();
}

ZComplete::ZComplete(CQuorinDoc* priceDocument, const ZList<ZTransaction>* transactions, QWidget* owner)
    : ZComplete(priceDocument, owner)
{
    m_missing.AddTransactions(transactions);
    fillGrid();
}

void ZComplete::report(ZMissingPrices::Problem problem, const std::string& subject) const
{
    const unsigned label = problem == ZMissingPrices::Problem::UnknownStock ? kNotFound : kCannotOpen;
    // The text goes in as an argument, not as the format, so a percent sign in a name does no
    // harm.
    Alert("%s", LabelText(label).arg(QString::fromStdString(subject)).toStdString().c_str());
}

void ZComplete::fillGrid()
{
    m_missing.Sort();
    const auto& rows = m_missing.Rows();
    m_grid->SetRows(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        m_grid->SetTextMatrix(row, 0, rows[i].stock);
        m_grid->SetTextMatrix(row, 1, rows[i].option);
    }
    m_grid->AutoSize(0, 2);
    // The price cells start out empty, so the column gets a minimum width to type in.
    m_grid->SetColWidth(kPriceColumn, std::max(m_grid->GetColWidth(kPriceColumn), 80));
}

void ZComplete::onImport()
{
    if (Runner())
        Runner()(m_priceDocument, this);
    activateWindow();
    raise();
}

void ZComplete::accept()
{
    const auto& rows = m_missing.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string text = m_grid->GetTextMatrix(static_cast<int>(i) + 1, kPriceColumn);
        // A cell left empty means no price was given; that series is not written.
        if (text.empty())
            continue;
        // Adding 0.5 before the cast rounds to whole cents: "1.25" gives 125.5 and is stored as
        // 125.
        m_missing.WritePrice(rows[i], static_cast<int>(ParseNumber(text) * 100 + 0.5));
    }
    // One notice after the whole loop instead of one for each price.
    m_priceDocument->NotifyChanged(nullptr, false);
    ZDialog::accept();
}
