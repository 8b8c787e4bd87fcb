/*
 * Lets the user select stocks, choose where they must disappear, and confirm a list of them before
 * Finish does the work. The selection on the start page is copied to the finish page each time
 * that page is shown, and accept works from that copy. What changes, and in which portfolio files,
 * is kept by the shared wizard base, which this class asks through ChangesPortfolios and
 * ChangesPriceFile.
 */
#include "del_stock_wizard.h"

#include "bulk_ui.h"
#include "busy_work.h"
#include "quorin_doc.h"
#include "strings_bulk_rewrites.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <list>

using namespace res_ids;

ZDelStockWiz::ZDelStockWiz(CQuorinDoc* document, QWidget* owner) : ZBulkWizard(IDD_DSSTART, document, owner)
{
    // Pages are added in the order of the Page values, because ShowPage and PageShown use those as
    // page numbers.
    AddPage(buildStartPage(), IDD_DSSTART);
    // Made before the choice page, which takes it as its portfolio option. Its text is looked up
    // in the choice template by name, as the wizard itself is constructed with the start template.
    m_consolidate = Control(new QCheckBox(ResText(DialogTextId(IDD_DSCHOICE, kConsolidate))), kConsolidate);
    m_consolidate->setChecked(true);
    AddPage(BuildChoicePage(IDD_DSCHOICE, {kPriceFile, kPortfolios, kFileList, kInvert}, m_consolidate),
            IDD_DSCHOICE);
    AddPage(buildFinishPage(), IDD_DSFINISH);
    ShowPage(kStartPage);
}

QWidget* ZDelStockWiz::buildStartPage()
{
    auto* page = new QWidget;
    m_stocks = Control(new QListWidget, kStocks);
    bulk_ui::FillStockList(m_stocks, m_document);
    QPushButton* invert = Button(kInvert);
    QPushButton* chooser = Button(kChooser);
    chooser->setToolTip(LabelText(1));
    connect(m_stocks, &QListWidget::itemSelectionChanged, this, &ZDelStockWiz::UpdateButtons);
    // A double click can also deselect an item, so the wizard moves on only if something is still
    // selected.
    connect(m_stocks, &QListWidget::itemDoubleClicked, this, [this] {
        if (!m_stocks->selectedItems().isEmpty())
            Next();
    });
    connect(invert, &QPushButton::clicked, this, [this] { bulk_ui::InvertSelection(m_stocks); });
    connect(chooser, &QPushButton::clicked, this, [this] {
        if (bulk_ui::ChooseStocks(m_stocks, m_document, this))
            UpdateButtons();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(invert);
    buttons->addWidget(chooser);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_stocks, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* ZDelStockWiz::buildFinishPage()
{
    auto* page = new QWidget;
    m_stocksToRemove = Control(new QListWidget, kStocksToRemove);
    m_stocksToRemove->setSelectionMode(QAbstractItemView::NoSelection);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_stocksToRemove, 1);
    AddFinishTargets(layout, kWhat, kFilesToChange);
    return page;
}

bool ZDelStockWiz::StartComplete() const
{
    return !m_stocks->selectedItems().isEmpty();
}

void ZDelStockWiz::PageShown(int page)
{
    if (page == kFinishPage) {
        // The user may go back and select other stocks, so the list is rebuilt on every visit;
        // without the clear, names would pile up.
        m_stocksToRemove->clear();
        for (int i = 0; i < m_stocks->count(); ++i)
            if (m_stocks->item(i)->isSelected())
                m_stocksToRemove->addItem(m_stocks->item(i)->text());
        ShowTargets(IDD_DSFINISH, 1);
    }
    UpdateButtons();
}

void ZDelStockWiz::accept()
{
    std::vector<std::string> names;
    for (int i = 0; i < m_stocksToRemove->count(); ++i)
        names.push_back(m_stocksToRemove->item(i)->text().toStdString());
    // The list is empty until the finish page has been shown, so an earlier call changes nothing
    // and leaves the wizard open.
    if (names.empty())
        return;
    // The progress lets events run: no document may close meanwhile.
    BusyWork busy;
    if (ChangesPortfolios())
        RewritePortfolios(RemoveStocksChange(names, m_consolidate->isChecked()));
    if (ChangesPriceFile())
        m_document->RemoveStocks(std::list<std::string>(names.begin(), names.end()));
    ZBulkWizard::accept();
}
