#include "del_stock_wizard.h"

#include "bulk_ui.h"
#include "busy_work.h"
#include "quorin_doc.h"
#include "sel_stock.h"
#include "strings_bulk_rewrites.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <list>

using namespace res_ids;
using bulk_ui::Text;

namespace {

enum Page { kStartPage, kChoicePage, kFinishPage };

std::vector<std::string> SelectedTexts(const QListWidget* list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            texts.push_back(list->item(i)->text().toStdString());
    return texts;
}

}  // namespace

ZDelStockWiz::ZDelStockWiz(CQuorinDoc* document, QWidget* owner)
    : ZBulkWizard(IDD_DSSTART, owner), m_document(document)
{
    AddPage(buildStartPage(), IDD_DSSTART);
    AddPage(buildChoicePage(), IDD_DSCHOICE);
    AddPage(buildFinishPage(), IDD_DSFINISH);
    ShowPage(kStartPage);
}

QWidget* ZDelStockWiz::buildStartPage()
{
    auto* page = new QWidget;
    m_stocks = Control(new QListWidget, kStocks);
    m_stocks->setSortingEnabled(true);
    m_stocks->setSelectionMode(QAbstractItemView::MultiSelection);
    ZListIter<ZStock> it(m_document->stocks.get());
    for (const ZStock* stock = it.First(); stock; stock = it.Next())
        m_stocks->addItem(QString::fromStdString(stock->name));
    QPushButton* invert = Button(kInvert);
    QPushButton* chooser = Button(kChooser);
    chooser->setToolTip(LabelText(1));
    connect(m_stocks, &QListWidget::itemSelectionChanged, this, &ZDelStockWiz::updateButtons);
    connect(m_stocks, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_stocks->selectedItems().isEmpty())
            Next();
    });
    connect(invert, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_stocks->count(); ++i)
            m_stocks->item(i)->setSelected(!m_stocks->item(i)->isSelected());
    });
    connect(chooser, &QPushButton::clicked, this, &ZDelStockWiz::onChooseStocks);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(invert);
    buttons->addWidget(chooser);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_stocks, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* ZDelStockWiz::buildChoicePage()
{
    auto* page = new QWidget;
    m_priceFile = Control(new QCheckBox(Text(DialogTextId(IDD_DSCHOICE, kPriceFile))), kPriceFile);
    m_priceFile->setChecked(true);
    m_portfolios = Control(new QCheckBox(Text(DialogTextId(IDD_DSCHOICE, kPortfolios))), kPortfolios);
    m_consolidate = Control(new QCheckBox(Text(DialogTextId(IDD_DSCHOICE, kConsolidate))), kConsolidate);
    m_consolidate->setChecked(true);
    m_consolidate->hide();
    m_files = new ZPortfolioFileList(kFileList, kInvert);
    m_files->SetInvertText(Text(DialogTextId(IDD_DSCHOICE, kInvert)));
    m_files->hide();
    connect(m_priceFile, &QCheckBox::toggled, this, &ZDelStockWiz::updateButtons);
    connect(m_portfolios, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_files->FillOnce();
        m_files->setVisible(on);
        m_consolidate->setVisible(on);
        updateButtons();
    });
    connect(m_files, &ZPortfolioFileList::selectionChanged, this, &ZDelStockWiz::updateButtons);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_priceFile);
    layout->addWidget(m_portfolios);
    layout->addWidget(m_consolidate);
    layout->addWidget(m_files, 1);
    return page;
}

QWidget* ZDelStockWiz::buildFinishPage()
{
    auto* page = new QWidget;
    m_stocksToRemove = Control(new QListWidget, kStocksToRemove);
    m_stocksToRemove->setSelectionMode(QAbstractItemView::NoSelection);
    m_what = Control(new QLabel, kWhat);
    m_filesToChange = Control(new QListWidget, kFilesToChange);
    m_filesToChange->setSelectionMode(QAbstractItemView::NoSelection);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_stocksToRemove, 1);
    layout->addWidget(m_what);
    layout->addWidget(m_filesToChange, 1);
    return page;
}

void ZDelStockWiz::updateButtons()
{
    switch (CurrentPage()) {
    case kStartPage:
        SetButtons(false, !m_stocks->selectedItems().isEmpty(), false);
        break;
    case kChoicePage:
        SetButtons(true,
                   m_priceFile->isChecked() || (m_portfolios->isChecked() && !m_files->SelectedFiles().empty()),
                   false);
        break;
    default:
        SetButtons(true, false, true);
        break;
    }
}

void ZDelStockWiz::PageShown(int page)
{
    if (page == kFinishPage) {
        m_stocksToRemove->clear();
        for (const std::string& name : SelectedTexts(m_stocks))
            m_stocksToRemove->addItem(QString::fromStdString(name));
        const bool portfolios = m_portfolios->isChecked();
        const unsigned what = !m_priceFile->isChecked() ? 1 : portfolios ? 2 : 3;
        m_what->setText(Text(DialogLabelId(IDD_DSFINISH, what)));
        m_filesToChange->clear();
        if (portfolios)
            for (const std::string& path : m_files->SelectedFiles())
                m_filesToChange->addItem(QString::fromStdString(path));
        m_filesToChange->setVisible(portfolios);
    }
    updateButtons();
}

void ZDelStockWiz::onChooseStocks()
{
    std::vector<std::string> names = SelectedTexts(m_stocks);
    ZSelStock chooser(m_document, &names, this);
    if (chooser.DoModal() != IDOK)
        return;
    for (int i = 0; i < m_stocks->count(); ++i) {
        const std::string name = m_stocks->item(i)->text().toStdString();
        m_stocks->item(i)->setSelected(std::find(names.begin(), names.end(), name) != names.end());
    }
    updateButtons();
}

void ZDelStockWiz::accept()
{
    std::vector<std::string> names;
    for (int i = 0; i < m_stocksToRemove->count(); ++i)
        names.push_back(m_stocksToRemove->item(i)->text().toStdString());
    if (names.empty())
        return;
    // The progress lets events run: no document may close meanwhile.
    BusyWork busy;
    if (m_portfolios->isChecked()) {
        ZPortfolioRewriter rewriter(m_document, bulk_ui::OpenPortfolioDocuments());
        bulk_ui::ReportRewrites(RewriteFiles(rewriter, m_files->SelectedFiles(),
                                             RemoveStocksChange(names, m_consolidate->isChecked()), false,
                                             bulk_ui::StdText(DialogLabelId(IDD_SPFINISH, 50))));
    }
    if (m_priceFile->isChecked())
        m_document->RemoveStocks(std::list<std::string>(names.begin(), names.end()));
    ZBulkWizard::accept();
}
