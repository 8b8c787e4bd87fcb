/*
 * Gives the bulk wizards their common middle and end: a page to choose between the price file and
 * portfolio files, and a closing page that tells what will change. A derived wizard builds both
 * pages through these methods and supplies the check of its start page. The buttons are worked out
 * again whenever a choice changes, so the closing page is reached only with something to rewrite.
 */
#include "bulk_wizard.h"

#include "bulk_ui.h"
#include "open_portfolios.h"
#include "strings_bulk_rewrites.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>


ZBulkWizard::ZBulkWizard(unsigned startTemplate, CQuorinDoc* document, QWidget* owner)
    : ZWizardDialog(startTemplate, owner), m_document(document)
{
    setMinimumWidth(480);
}

// portfolioOption is an extra control that matters only for portfolios. It may be null, and is
// otherwise shown and hidden along with the file list.
QWidget* ZBulkWizard::BuildChoicePage(unsigned choiceTemplate, const ChoiceControls& ids,
                                         QWidget* portfolioOption)
{
    auto* page = new QWidget;
    m_priceFile = Control(new QCheckBox(ResText(DialogTextId(choiceTemplate, ids.priceFile))), ids.priceFile);
    // Ticked before the signals are connected, so UpdateButtons does not run while the other
    // controls of this page are still missing.
    m_priceFile->setChecked(true);
    m_portfolios = Control(new QCheckBox(ResText(DialogTextId(choiceTemplate, ids.portfolios))), ids.portfolios);
    if (portfolioOption)
        portfolioOption->hide();
    m_files = new ZPortfolioFileList(ids.fileList, ids.invert);
    m_files->SetInvertText(ResText(DialogTextId(choiceTemplate, ids.invert)));
    m_files->hide();
    connect(m_priceFile, &QCheckBox::toggled, this, &ZBulkWizard::UpdateButtons);
    connect(m_portfolios, &QCheckBox::toggled, this, [this, portfolioOption](bool on) {
        // The folder is scanned when the user first asks for portfolios; ticking again later keeps
        // the list and its selection.
        if (on)
            m_files->FillOnce();
        m_files->setVisible(on);
        if (portfolioOption)
            portfolioOption->setVisible(on);
        UpdateButtons();
    });
    connect(m_files, &ZPortfolioFileList::selectionChanged, this, &ZBulkWizard::UpdateButtons);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_priceFile);
    layout->addWidget(m_portfolios);
    if (portfolioOption)
        layout->addWidget(portfolioOption);
    layout->addWidget(m_files, 1);
    return page;
}

void ZBulkWizard::AddFinishTargets(QVBoxLayout* layout, unsigned whatId, unsigned filesId)
{
    m_what = Control(new QLabel, whatId);
    m_filesToChange = Control(new QListWidget, filesId);
    m_filesToChange->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(m_what);
    layout->addWidget(m_filesToChange, 1);
}

void ZBulkWizard::ShowTargets(unsigned finishTemplate, unsigned firstWhat)
{
    const bool portfolios = ChangesPortfolios();
    // Three consecutive texts belong to the three cases: portfolios only, both, and price file
    // only. With the price file alone, the text is firstWhat + 2.
    const unsigned what = !ChangesPriceFile() ? firstWhat : portfolios ? firstWhat + 1 : firstWhat + 2;
    m_what->setText(ResText(DialogLabelId(finishTemplate, what)));
    // The user can go back and choose again, so the files of an earlier visit are removed first.
    m_filesToChange->clear();
    if (portfolios)
        for (const std::string& path : m_files->SelectedFiles())
            m_filesToChange->addItem(QString::fromStdString(path));
    m_filesToChange->setVisible(portfolios);
}

void ZBulkWizard::UpdateButtons()
{
    switch (CurrentPage()) {
    case kStartPage:
        SetButtons(false, StartComplete(), false);
        break;
    case kChoicePage:
        // Ticking the portfolios counts only with at least one file selected; the price file is
        // enough by itself.
        SetButtons(true, ChangesPriceFile() || (ChangesPortfolios() && !m_files->SelectedFiles().empty()), false);
        break;
    default:
        SetButtons(true, false, true);
        break;
    }
}

// Needs the choice page to have been built, as this reads its check box directly.
bool ZBulkWizard::ChangesPriceFile() const
{
    return m_priceFile->isChecked();
}

bool ZBulkWizard::ChangesPortfolios() const
{
    return m_portfolios->isChecked();
}

void ZBulkWizard::RewritePortfolios(const ZPortfolioChange& change)
{
    // The rewriter is given the portfolios that are open at this moment, so it is built for each
    // run and not kept.
    ZPortfolioRewriter rewriter(m_document, OpenPortfolioDocuments());
    bulk_ui::ReportRewrites(RewriteFiles(rewriter, m_files->SelectedFiles(), change, false,
                                         bulk_ui::StdText(DialogLabelId(res_ids::IDD_SPFINISH, 50))));
}
