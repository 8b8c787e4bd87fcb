/*
 * Builds the four pages up front, keeps Next and Finish in step with what they hold, and on Finish
 * packs the choices into one ZModuleWizardChoice for BuildModuleWizardTree. Changes on a page and
 * page switches lead to updateButtons, which judges the current page only. The list widgets
 * themselves hold the schema, stocks and strategies, so paging back and forth keeps them; just the
 * scheme is copied to a member. Nothing is built before accept, so cancelling leaves the tree
 * alone.
 */
#include "module_wizard_dialog.h"

#include "message_box.h"
#include "module_doc.h"
#include "wizard_texts.h"
#include "multi_sel_dialog.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "sel_stock.h"
#include "sel_strategy_dialog.h"
#include "stock.h"
#include "zlist.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

using namespace res_ids;

ZMdlWiz::ZMdlWiz(ZModule* target, ZModuleDoc* doc, const ZStrategyCatalog* catalog, QWidget* owner)
    : ZWizardDialog(IDD_MDLWIZ_TYPE, owner, FinishButton::besideNext), m_doc(doc), m_prices(doc->PriceDocument()),
      m_target(target), m_catalog(catalog)
{
    // The order must match the Page enum, because ShowPage and CurrentPage work with those values.
    // All pages have to exist before ShowPage, as updateButtons reads their widgets.
    AddPage(buildTypePage(), IDD_MDLWIZ_TYPE);
    AddPage(buildSchemaPage(), IDD_MDLWIZ_SCHEMA);
    AddPage(buildStocksPage(), IDD_MDLWIZ_STOCKS);
    AddPage(buildStrategiesPage(), IDD_MDLWIZ_STRATS);
    resize(520, 420);
    ShowPage(kTypePage);
    // The price document goes: the wizard ends without building anything.
    m_prices.SetOnClosing([this] { ZWizardDialog::reject(); });
}

// page is the template's resource id (IDD_...), not a Page value. The caller still has to connect
// the button and put it in a layout.
QPushButton* ZMdlWiz::pageButton(unsigned page, unsigned id)
{
    auto* button = Control(new QPushButton(ModuleQText(DialogTextId(page, id))), id);
    button->setAutoDefault(false);  // Enter goes to Next or Finish
    return button;
}

QWidget* ZMdlWiz::buildTypePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(WrappedLabel(LabelText(1)));
    layout->addWidget(WrappedLabel(LabelText(2)));
    auto* group = new QButtonGroup(page);
    // Runs parallel to ids and m_schemes: the same index must mean the same scheme in all three.
    const ZMdlWizScheme schemes[] = {kByStrategy, kByStock, kStocksOnly};
    const unsigned ids[] = {kByStrategyRadio, kByStockRadio, kStocksOnlyRadio};
    for (int i = 0; i < 3; ++i) {
        m_schemes[i] = Control(new QRadioButton(ControlText(ids[i])), ids[i]);
        group->addButton(m_schemes[i]);
        layout->addWidget(m_schemes[i]);
        // Switching radios fires toggled for both the old and the new button. Only the one going
        // on stores its scheme, so the order of the two signals does not matter. The scheme is
        // captured by value because the array is gone once this method returns.
        connect(m_schemes[i], &QRadioButton::toggled, this, [this, scheme = schemes[i]](bool on) {
            if (on)
                m_scheme = scheme;
            updateButtons();
        });
    }
    layout->addSpacing(8);
    for (unsigned n : {3u, 4u, 5u})
        layout->addWidget(WrappedLabel(LabelText(n)));
    layout->addStretch();
    return page;
}

QWidget* ZMdlWiz::buildSchemaPage()
{
    auto* page = new QWidget;
    m_schemas = Control(new QListWidget, kSchemaList);
    m_schemas->setSortingEnabled(true);
    // Without a root or a strategy container the list stays empty, and Next can then never be
    // enabled on this page. The names are read once, so the schemas must be in the tree before the
    // wizard is made.
    if (const ZModule* root = m_doc->Root())
        for (const auto& child : root->GetChildren())
            if (child->Type() == kStratContainerModule) {
                for (const auto& schema : child->GetChildren())
                    m_schemas->addItem(QString::fromStdString(schema->Name()));
                break;
            }
    connect(m_schemas, &QListWidget::itemSelectionChanged, this, &ZMdlWiz::updateButtons);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(ModuleQText(DialogLabelId(IDD_MDLWIZ_SCHEMA, 1))));
    layout->addWidget(m_schemas);
    return page;
}

QWidget* ZMdlWiz::buildStocksPage()
{
    auto* page = new QWidget;
    m_stocks = Control(new QListWidget, kStockList);
    m_stocks->setSortingEnabled(true);
    m_stocks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without a price document there are no stocks to select, so the wizard cannot get past this
    // page.
    if (m_prices) {
        ZListIter<ZStock> it(m_prices->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            m_stocks->addItem(QString::fromStdString(stock->name));
    }
    connect(m_stocks, &QListWidget::itemSelectionChanged, this, &ZMdlWiz::updateButtons);
    QPushButton* recentOptions = pageButton(IDD_MDLWIZ_STOCKS, kRecentOptions);
    QPushButton* recent = pageButton(IDD_MDLWIZ_STOCKS, kRecent);
    connect(recentOptions, &QPushButton::clicked, this, [this] { SelectRecent(true); });
    connect(recent, &QPushButton::clicked, this, [this] { SelectRecent(false); });
    auto* chooser = Control(new QToolButton, kChooseStocks);
    chooser->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    chooser->setToolTip(ModuleQText(DialogLabelId(IDD_MDLWIZ_STOCKS, 2)));
    connect(chooser, &QToolButton::clicked, this, &ZMdlWiz::OnChooseStocks);

    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(ModuleQText(DialogLabelId(IDD_MDLWIZ_STOCKS, 1))), 0, 0, 1, 2);
    layout->addWidget(m_stocks, 1, 0, 1, 2);
    layout->addWidget(recentOptions, 2, 0);
    layout->addWidget(recent, 3, 0);
    layout->addWidget(chooser, 2, 1, 2, 1, Qt::AlignCenter);
    return page;
}

QWidget* ZMdlWiz::buildStrategiesPage()
{
    auto* page = new QWidget;
    m_strategies = Control(new QListWidget, kStrategyList);
    m_strategies->setSortingEnabled(true);
    QPushButton* add = pageButton(IDD_MDLWIZ_STRATS, kAddStrategy);
    QPushButton* remove = pageButton(IDD_MDLWIZ_STRATS, kRemoveStrategy);
    // Finish depends on the number of rows, not on the selection, hence the model's signals. They
    // cover every way a row comes or goes, so OnAddStrategy and OnRemoveStrategy need not call
    // updateButtons.
    connect(m_strategies->model(), &QAbstractItemModel::rowsInserted, this, &ZMdlWiz::updateButtons);
    connect(m_strategies->model(), &QAbstractItemModel::rowsRemoved, this, &ZMdlWiz::updateButtons);
    connect(add, &QPushButton::clicked, this, &ZMdlWiz::OnAddStrategy);
    connect(remove, &QPushButton::clicked, this, &ZMdlWiz::OnRemoveStrategy);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(ModuleQText(DialogLabelId(IDD_MDLWIZ_STRATS, 1))));
    layout->addWidget(m_strategies);
    layout->addLayout(buttons);
    return page;
}

void ZMdlWiz::PageShown(int)
{
    updateButtons();
}

// The flags of SetButtons are Back, Next and Finish. The stocks page is the one that branches:
// with a stock selected, kStocksOnly gives (true, false, true) and ends here, while the other
// schemes give (true, true, false) and go on to the strategies.
void ZMdlWiz::updateButtons()
{
    switch (CurrentPage()) {
    case kTypePage:
        SetButtons(false, m_scheme != kNoScheme, false);
        break;
    case kSchemaPage:
        SetButtons(true, !m_schemas->selectedItems().isEmpty(), false);
        break;
    case kStocksPage: {
        const bool chosen = !m_stocks->selectedItems().isEmpty();
        SetButtons(true, chosen && m_scheme != kStocksOnly, chosen && m_scheme == kStocksOnly);
        break;
    }
    case kStrategiesPage:
        SetButtons(true, false, m_strategies->count() > 0);
        break;
    default:
        break;
    }
}

// Sets every row on or off, so an earlier selection is replaced rather than extended. If the price
// document is gone, IsRecentStock gets null for each row.
void ZMdlWiz::SelectRecent(bool optionsOnly)
{
    const ZDate workingDate = GetQuorinDocHost().GetWorkingDate();
    for (int i = 0; i < m_stocks->count(); ++i) {
        QListWidgetItem* item = m_stocks->item(i);
        const ZStock* stock = m_prices ? m_prices->FindStock(item->text().toStdString()) : nullptr;
        item->setSelected(IsRecentStock(stock, optionsOnly, workingDate));
    }
    updateButtons();
}

// Walks the rows instead of asking for the selected items, so the names come in the list's sorted
// order, whatever order they were clicked in.
std::vector<std::string> ZMdlWiz::selectedStocks() const
{
    std::vector<std::string> names;
    for (int i = 0; i < m_stocks->count(); ++i)
        if (m_stocks->item(i)->isSelected())
            names.push_back(m_stocks->item(i)->text().toStdString());
    return names;
}

void ZMdlWiz::OnChooseStocks()
{
    if (!m_prices)
        return;
    // Kept apart because the chooser works on names through the pointer. With A selected before
    // and only B in names afterwards, the union selects both. A chosen name that has no row in the
    // list is dropped.
    const std::vector<std::string> before = selectedStocks();
    std::vector<std::string> names = before;
    ZSelStock chooser(m_prices.get(), &names, this);
    if (chooser.DoModal() != IDOK)
        return;
    // The chooser only adds: what was selected stays selected.
    std::set<std::string> chosen(names.begin(), names.end());
    chosen.insert(before.begin(), before.end());
    for (int i = 0; i < m_stocks->count(); ++i)
        m_stocks->item(i)->setSelected(chosen.contains(m_stocks->item(i)->text().toStdString()));
    updateButtons();
}

void ZMdlWiz::OnAddStrategy()
{
    std::string descriptor;
    ZSelStrategy chooser(&descriptor, m_catalog, this);
    if (chooser.DoModal() != IDOK || descriptor.empty())
        return;
    // The row's text is the only place where the strategy is kept; accept parses it back with
    // ZStrategyEntry::Parse, so Text and Parse must stay each other's inverse.
    m_strategies->addItem(QString::fromStdString(ZStrategyEntry::For(descriptor).Text()));
}

void ZMdlWiz::OnRemoveStrategy()
{
    const auto selected = m_strategies->selectedItems();
    if (selected.isEmpty()) {
        Alert("%s", ModuleText(IDS_MDLWIZ_SELECT_FIRST).c_str());
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list, which fires rowsRemoved and so
    // updates Finish.
    delete selected.first();
}

// Strategies are left out for kStocksOnly, since the list may still be filled from an earlier
// visit under another scheme. A row that does not parse is skipped. The tree is built before the
// base class ends the dialog.
void ZMdlWiz::accept()
{
    ZModuleWizardChoice choice;
    choice.scheme = m_scheme;
    if (const auto schema = m_schemas->selectedItems(); !schema.isEmpty())
        choice.schema = schema.first()->text().toStdString();
    choice.stocks = selectedStocks();
    for (int i = 0; i < m_strategies->count() && m_scheme != kStocksOnly; ++i)
        if (auto entry = ZStrategyEntry::Parse(m_strategies->item(i)->text().toStdString()))
            choice.strategies.push_back(std::move(*entry));
    BuildModuleWizardTree(*m_doc, *m_target, choice);
    ZWizardDialog::accept();
}

// Returns false without showing anything if the target is null or not a sub-module; accept
// dereferences the target and relies on this check. Any result other than IDCANCEL counts as a
// change.
bool RunModuleWizard(ZModuleDoc& doc, ZModule* target, const ZStrategyCatalog* catalog, QWidget* owner)
{
    if (!target || target->Type() != kSubModule)
        return false;
    ZMdlWiz wizard(target, &doc, catalog, owner);
    return wizard.DoModal() != IDCANCEL;
}
