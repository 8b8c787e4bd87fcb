/*
 * Builds the three pages of the split wizard and carries out the split on Finish. The start page's
 * fields hold the input and there is no separate copy of it: StartComplete checks them, PageShown
 * repeats them on the finish page, and accept parses them again. Edits to those fields go through
 * UpdateButtons. The base class supplies the choice page and the list of targets.
 */
#include "split_wizard.h"

#include "bulk_ui.h"
#include "busy_work.h"
#include "price_rewrites.h"
#include "quorin_doc.h"
#include "sel_stock.h"
#include "strings_bulk_rewrites.h"
#include "text_format.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace res_ids;

ZSplitWiz::ZSplitWiz(CQuorinDoc* document, QWidget* owner) : ZBulkWizard(IDD_SPSTART, document, owner)
{
    AddPage(buildStartPage(), IDD_SPSTART);
    AddPage(BuildChoicePage(IDD_SPCHOICE, {kPriceFile, kPortfolios, kFileList, kInvert}), IDD_SPCHOICE);
    AddPage(buildFinishPage(), IDD_SPFINISH);
    // Comes after the pages are built, because StartComplete reads m_stock, m_date and m_factor,
    // which have no value before buildStartPage sets them.
    ShowPage(kStartPage);
}

QWidget* ZSplitWiz::buildStartPage()
{
    auto* page = new QWidget;
    m_stock = Control(new QComboBox, kStock);
    QStringList names;
    ZListIter<ZStock> it(m_document->stocks.get());
    for (const ZStock* stock = it.First(); stock; stock = it.Next())
        names << QString::fromStdString(stock->name);
    // The names are sorted, so a position in the box says nothing about the stock's place in the
    // document. accept therefore finds the stock by name.
    names.sort();
    m_stock->addItems(names);
    // Qt selects the first item when an empty box is filled. Clearing that forces the user to pick
    // a stock, since StartComplete refuses index -1.
    m_stock->setCurrentIndex(-1);
    QPushButton* chooser = Button(kChooser);
    chooser->setToolTip(LabelText(5));
    m_date = Control(new QLineEdit(QString::fromStdString(ZCalendar::Today().Format())), kDate);
    auto* earlier = Control(new QToolButton, kEarlier);
    earlier->setArrowType(Qt::LeftArrow);
    earlier->setToolTip(LabelText(7));
    auto* later = Control(new QToolButton, kLater);
    later->setArrowType(Qt::RightArrow);
    later->setToolTip(LabelText(8));
    m_factor = Control(new QLineEdit, kFactor);
    connect(chooser, &QPushButton::clicked, this, &ZSplitWiz::onChooseStock);
    connect(earlier, &QToolButton::clicked, this, [this] { stepDate(-1); });
    connect(later, &QToolButton::clicked, this, [this] { stepDate(1); });
    // Connected after the first values are set, so filling the page does not call UpdateButtons
    // while m_factor is still unset.
    connect(m_stock, &QComboBox::currentIndexChanged, this, &ZSplitWiz::UpdateButtons);
    connect(m_date, &QLineEdit::textChanged, this, &ZSplitWiz::UpdateButtons);
    connect(m_factor, &QLineEdit::textChanged, this, &ZSplitWiz::UpdateButtons);

    const auto label = [this](unsigned n, QWidget* buddy) {
        auto* text = new QLabel(LabelText(n));
        text->setBuddy(buddy);
        return text;
    };
    auto* advice = new QLabel(LabelText(1));
    advice->setWordWrap(true);
    auto* hint = new QLabel(LabelText(6));
    hint->setWordWrap(true);
    auto* grid = new QGridLayout(page);
    grid->addWidget(advice, 0, 0, 1, 4);
    grid->addWidget(label(2, m_stock), 1, 0);
    grid->addWidget(m_stock, 1, 1, 1, 2);
    grid->addWidget(chooser, 1, 3);
    grid->addWidget(label(3, m_date), 2, 0);
    grid->addWidget(m_date, 2, 1);
    grid->addWidget(earlier, 2, 2);
    grid->addWidget(later, 2, 3);
    grid->addWidget(label(4, m_factor), 3, 0);
    grid->addWidget(m_factor, 3, 1);
    grid->addWidget(hint, 4, 0, 1, 4);
    // Row 5 is empty and takes the spare height, which keeps the rows above it together at the
    // top.
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* ZSplitWiz::buildFinishPage()
{
    auto* page = new QWidget;
    m_summary = Control(new QLabel, kSummary);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_summary);
    AddFinishTargets(layout, kWhat, kFilesToChange);
    return page;
}

bool ZSplitWiz::StartComplete() const
{
    // The bound is exclusive: 0.1 and 0 are refused, 0.5 and 2 pass. With factor 2 an earlier
    // price of 100 becomes 50, with 0.5 it becomes 200.
    return m_stock->currentIndex() >= 0 && IsDateText(m_date->text().toStdString())
        && ParseNumber(m_factor->text().toStdString()) > 0.1;
}

void ZSplitWiz::PageShown(int page)
{
    if (page == kFinishPage) {
        // Composed again at each showing, because the user may have gone back and changed the
        // fields. The factor appears as typed, not as parsed.
        m_summary->setText(m_stock->currentText() + ResText(DialogLabelId(IDD_SPFINISH, 1)) + m_date->text()
                           + ResText(DialogLabelId(IDD_SPFINISH, 2)) + m_factor->text());
        ShowTargets(IDD_SPFINISH, 3);
    }
    UpdateButtons();
}

void ZSplitWiz::stepDate(int days)
{
    // Starts from the text in the field, so a date typed by hand is stepped too. Text that gives
    // no date is left as it is.
    ZDate date = ZDate().Parse(m_date->text().toStdString().c_str());
    if (date.IsNull())
        return;
    if (days > 0)
        date.NextDay();  // never past today
    else
        date.PrevDay();  // never before the first day of the tables
    m_date->setText(QString::fromStdString(date.Format()));
}

void ZSplitWiz::onChooseStock()
{
    std::string name = m_stock->currentText().toStdString();
    ZSelStock chooser(m_document, &name, this);
    // An unknown name makes findText return -1, which clears the choice and makes the start page
    // incomplete. Cancel or an empty name keeps the current choice.
    if (chooser.DoModal() == IDOK && !name.empty())
        m_stock->setCurrentIndex(m_stock->findText(QString::fromStdString(name)));
}

void ZSplitWiz::accept()
{
    // The input is checked again here, so nothing is changed unless the stock still exists and the
    // fields are valid.
    ZStock* stock = m_document->FindStock(m_stock->currentText().toStdString());
    if (!stock || !StartComplete())
        return;
    const ZDate date = ZDate().Parse(m_date->text().toStdString().c_str());
    const double factor = ParseNumber(m_factor->text().toStdString());
    // The progress lets events run: no document may close meanwhile.
    BusyWork busy;
    if (ChangesPriceFile()) {
        SplitStockPrices(*stock, date, factor);
        m_document->NotifyChanged(nullptr, false);
    }
    // Independent of the price file choice: either one or both may run, with the same date and
    // factor. The prices come first, and the document has announced its change before the
    // portfolios are rewritten.
    if (ChangesPortfolios())
        RewritePortfolios(SplitChange(stock, date, factor));
    ZBulkWizard::accept();
}
