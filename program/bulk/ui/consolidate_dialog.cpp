/*
 * Lets the user pick a cutoff date and applies one consolidating change first to the open
 * portfolio in memory, then, if asked, to other portfolio files. RunConsolidation is the way in
 * and shows the dialog only when there are transactions to work on. The date text is checked
 * before anything changes; after that accept runs to the end without further questions from this
 * dialog. The file list stays disabled until the box for the current portfolio alone is cleared.
 */
#include "consolidate_dialog.h"

#include "bulk_ui.h"
#include "busy_work.h"
#include "message_box.h"
#include "open_portfolios.h"
#include "pf_doc.h"
#include "portfolio.h"
#include "portfolio_folding.h"
#include "portfolio_rewrite.h"
#include "quorin_doc.h"
#include "strings_bulk_rewrites.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using res_ids::IDD_CONSOLIDATE;

ZPfConsolidate::ZPfConsolidate(CPfDoc* document, QWidget* owner)
    : ZDialog(IDD_CONSOLIDATE, owner), m_document(document)
{
    // A portfolio can be without a price document, hence the test before its caches are reset.
    if (CQuorinDoc* prices = document->PriceDocument())
        prices->ResetStockCaches();
    const ZDate today = ZCalendar::Today();
    const ZDate yearBack = ZDate().Set(today.Year() - 1, today.Month(), today.Day(), false);
    m_date = Control(new QLineEdit(QString::fromStdString(yearBack.Format())), kDate);
    m_onlyCurrent = Control(new QCheckBox(ControlText(kOnlyCurrent)), kOnlyCurrent);
    m_onlyCurrent->setChecked(true);
    m_files = new ZPortfolioFileList(kFileList, kInvert);
    m_files->SetInvertText(ControlText(kInvert));
    m_files->setEnabled(false);
    connect(m_onlyCurrent, &QCheckBox::toggled, this, &ZPfConsolidate::OnOnlyCurrent);

    auto* dateLabel = new QLabel(LabelText(1));
    dateLabel->setBuddy(m_date);
    auto* explanation = new QLabel(LabelText(2));
    explanation->setWordWrap(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(explanation, 1, 0, 1, 2);
    grid->addWidget(m_onlyCurrent, 2, 0, 1, 2);
    grid->addWidget(m_files, 3, 0, 1, 2);
    grid->addWidget(ButtonRow({kOkControl, kCancelControl}), 4, 0, 1, 2);
    grid->setRowStretch(3, 1);
    setMinimumWidth(460);
}

void ZPfConsolidate::OnOnlyCurrent()
{
    const bool others = !m_onlyCurrent->isChecked();
    m_files->setEnabled(others);
    // Filling waits until other files are wanted, so a run on the open portfolio alone doesn't
    // need the list.
    if (others)
        m_files->FillOnce();
}

void ZPfConsolidate::accept()
{
    const std::string text = m_date->text().toStdString();
    const ZDate cutoff = ZDate().Parse(text.c_str());
    // The text counts as a date only if formatting the parsed result gives back the same
    // characters. Another spelling of the same day is refused too, and the dialog stays open with
    // nothing changed.
    if (cutoff.Format() != text) {
        Alert("%s", LabelText(50).toStdString().c_str());
        return;
    }
    // The progress lets events run: no document may close meanwhile.
    BusyWork busy;
    ConsolidateChange(cutoff)(*m_document->Engine());
    if (!m_onlyCurrent->isChecked()) {
        // The open portfolio is done above, whether or not it was chosen in the list too.
        std::vector<std::string> files = m_files->SelectedFiles();
        ZPortfolioRewriter rewriter(m_document->PriceDocument(), OpenPortfolioDocuments());
        // Entries are matched by the document they belong to. An entry for this portfolio left in
        // the list would have the change applied a second time.
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [&](const std::string& path) { return rewriter.OpenDocumentOf(path) == m_document; }),
                    files.end());
        bulk_ui::ReportRewrites(
            RewriteFiles(rewriter, files, ConsolidateChange(cutoff), true, LabelText(51).toStdString()));
    }
    ZDialog::accept();
}

bool RunConsolidation(CPfDoc& document, QWidget* owner)
{
    // The engine must be tested first, since the count reads through it. True is returned only
    // after OK, when accept has finished its work.
    ZPortfolio* engine = document.Engine();
    if (!engine || ZPortfolio::TransactionList::CountOf(engine->transactions.get()) == 0)
        return false;
    ZPfConsolidate dialog(&document, owner);
    return dialog.DoModal() == IDOK;
}
