/*
 * Removes old option prices from the price document, for one stock or for all of them. The check
 * box decides whether the stock controls matter: accept turns the choice into a single stock or a
 * null pointer that stands for all. Every check and the confirming question come before the first
 * deletion, so backing out leaves the document as it was. The document is told of the change once,
 * after the last stock.
 */
#include "del_options_dialog.h"

#include "bulk_ui.h"
#include "message_box.h"
#include "price_rewrites.h"
#include "quorin_doc.h"
#include "sel_stock.h"
#include "strings_bulk_rewrites.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using res_ids::IDD_DELOPTIONS;

ZDelOptions::ZDelOptions(CQuorinDoc* document, QWidget* owner)
    : ZDialog(IDD_DELOPTIONS, owner), m_document(document)
{
    m_allStocks = Control(new QCheckBox(ControlText(kAllStocks)), kAllStocks);
    m_stock = Control(new QComboBox, kStock);
    QStringList names;
    ZListIter<ZStock> it(document->stocks.get());
    for (const ZStock* stock = it.First(); stock; stock = it.Next())
        names << QString::fromStdString(stock->name);
    names.sort();
    m_stock->addItems(names);
    // Adding items to an empty combo box selects the first one. Clearing the selection makes the
    // user name a stock, and accept refuses an empty name.
    m_stock->setCurrentIndex(-1);
    m_chooser = Button(kChooser);
    m_chooser->setToolTip(LabelText(2));
    m_date = Control(new QDateEdit(QDate::currentDate()), kDate);
    m_date->setDisplayFormat(QStringLiteral("yyyyMMdd"));
    m_date->setCalendarPopup(true);
    m_date->setToolTip(LabelText(4));
    // Keeps the chosen day within the years ZDate names as its first and last, starting on 1 March
    // of the first.
    m_date->setDateRange(QDate(ZDate::kFirstYear, 3, 1), QDate(ZDate::kLastYear, 12, 31));
    connect(m_allStocks, &QCheckBox::toggled, this, &ZDelOptions::onAllStocks);
    connect(m_chooser, &QPushButton::clicked, this, &ZDelOptions::onChooseStock);

    auto* stockLabel = new QLabel(LabelText(3));
    stockLabel->setBuddy(m_stock);
    auto* dateLabel = new QLabel(LabelText(1));
    dateLabel->setBuddy(m_date);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_allStocks, 0, 0, 1, 3);
    grid->addWidget(stockLabel, 1, 0);
    grid->addWidget(m_stock, 1, 1);
    grid->addWidget(m_chooser, 1, 2);
    grid->addWidget(dateLabel, 2, 0);
    grid->addWidget(m_date, 2, 1);
    grid->addWidget(ButtonRow({kOkControl, kCancelControl}), 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
}

void ZDelOptions::onAllStocks()
{
    const bool one = !m_allStocks->isChecked();
    m_stock->setEnabled(one);
    m_chooser->setEnabled(one);
}

void ZDelOptions::onChooseStock()
{
    std::string name = m_stock->currentText().toStdString();
    ZSelStock chooser(m_document, &name, this);
    // findText gives -1 for a name that isn't in the combo box, which clears the choice instead of
    // keeping the earlier stock.
    if (chooser.DoModal() == IDOK && !name.empty())
        m_stock->setCurrentIndex(m_stock->findText(QString::fromStdString(name)));
}

void ZDelOptions::accept()
{
    // Stays null when all stocks are meant; the loop below relies on that. A single stock that
    // can't be found must therefore return early, or the deletion would reach every stock.
    ZStock* chosen = nullptr;
    if (!m_allStocks->isChecked()) {
        const std::string name = m_stock->currentText().toStdString();
        if (name.empty()) {
            Alert("%s", LabelText(50).toStdString().c_str());
            return;
        }
        chosen = m_document->FindStock(name);
        if (!chosen) {
            Alert("%s", bulk_ui::Format(DialogLabelId(IDD_DELOPTIONS, 51), name.c_str()).c_str());
            return;
        }
    }
    if (!AskYesNo("%s", LabelText(52).toStdString().c_str()))
        return;
    // The date is read after the question and converted by its parts, so the display format of the
    // field plays no role.
    const QDate day = m_date->date();
    const ZDate date = ZDate().Set(day.year(), day.month(), day.day(), false);
    ZListIter<ZStock> it(m_document->stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next())
        if (!chosen || stock == chosen)
            DeleteOptionsBefore(*stock, date);
    m_document->NotifyChanged(nullptr, false);
    ZDialog::accept();
}
