/*
 * Builds three dialogs, naming controls through ControlName from a number so that they can be
 * looked up. The constructors fill them from their arguments or from the "Import" section of the
 * profile. The outcome leaves in three ways: ZAskCurrent ends with the code of the pressed button,
 * ZSelectType rewrites the caller's vector, and ZImportQ writes the profile. The last two store in
 * accept() just before ZDialog::accept(), so cancelling leaves the vector and the settings as they
 * were.
 */
#include "import_dialogs.h"

#include "iw_texts.h"
#include "message_box.h"
#include "profile.h"
#include "strings_import_choices.h"
#include "text_format.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <strings.h>

namespace {

// The label starts without a parent; the dialog's layout gives it one, and it is deleted with the
// dialog.
QLabel* Value(const QString& text, int id)
{
    auto* label = new QLabel(text);
    label->setObjectName(ControlName(id));
    return label;
}

// The first item that begins with prefix, ignoring case (an empty prefix: the first item).
QListWidgetItem* FirstBeginningWith(QListWidget* list, const std::string& prefix)
{
    // Runs in the list's own order, so of several matches the one highest in the list wins.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(QString::fromStdString(prefix), Qt::CaseInsensitive))
            return list->item(i);
    return nullptr;
}

}  // namespace

ZAskCurrent::ZAskCurrent(const std::string& name, const ZDate* date, double current, double next, QWidget* owner)
    : ZDialog(res_ids::IDD_ASKCURRENT, owner)
{
    setWindowTitle(MessageQText(res_ids::IDS_ASKCUR_TITLE));
    auto* form = new QFormLayout;
    form->addRow(MessageQText(res_ids::IDS_ASKCUR_STOCK), Value(QString::fromStdString(name), 1212));
    form->addRow(MessageQText(res_ids::IDS_ASKCUR_DATE),
                 Value(QString::fromStdString(date ? date->Format() : ""), 1213));
    // A negative current gives the absent text; 0 still counts as a price and shows as "  0.00".
    const QString currentText =
        current < 0 ? MessageQText(res_ids::IDS_ASKCUR_ABSENT) : QString::fromStdString(FormatString("%6.2f", current));
    form->addRow(MessageQText(res_ids::IDS_ASKCUR_CURRENT), Value(currentText, 1214));
    form->addRow(MessageQText(res_ids::IDS_ASKCUR_NEW),
                 Value(QString::fromStdString(FormatString("%6.2f", next)), 1215));

    auto* buttons = new QHBoxLayout;
    const struct {
        int id;
        unsigned text;
        int code;
    } choices[] = {{1216, res_ids::IDS_ASKCUR_OVERWRITE, 100},
                   {1217, res_ids::IDS_ASKCUR_OVERWRITE_ALWAYS, 101},
                   {1218, res_ids::IDS_ASKCUR_STOP, 102},
                   {1219, res_ids::IDS_ASKCUR_KEEP, 103},
                   {1220, res_ids::IDS_ASKCUR_KEEP_ALWAYS, 104}};
    for (const auto& choice : choices) {
        auto* button = new QPushButton(MessageQText(choice.text));
        button->setObjectName(ControlName(choice.id));
        // Push buttons in a dialog are auto-default unless told otherwise. With that off, Enter
        // goes to the default button, 1216, and not to another one that has the focus.
        button->setAutoDefault(false);
        // Copied because the click comes after the constructor has returned, when the choices
        // array is gone.
        const int code = choice.code;
        connect(button, &QPushButton::clicked, this, [this, code] { EndDialog(code); });
        buttons->addWidget(button);
        if (choice.id == 1216)
            button->setDefault(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// The caller keeps the vector. It must not be null and must outlive the dialog, since accept()
// writes through the pointer.
ZSelectType::ZSelectType(const std::string& path, std::vector<std::string>* types, QWidget* owner)
    : ZDialog(res_ids::IDD_SELECTTYPE, owner), m_types(types), m_list(new QListWidget)
{
    setWindowTitle(MessageQText(res_ids::IDS_SELTYPE_TITLE));
    const QFileInfo file(QString::fromStdString(path));
    QString line = QString::fromStdString(path);
    // arg() works on the literal alone, so a "%1" inside the path stays as it is.
    if (file.isFile() && file.isReadable())
        line += QStringLiteral(" (%1)").arg(file.size());
    auto* text = Value(line, 1489);
    text->setWordWrap(true);
    m_list->setObjectName(ControlName(1490));
    // Sorting places the items in another order than *types, so a row is no index into the vector;
    // accept() therefore goes by the text.
    m_list->setSortingEnabled(true);
    for (const std::string& type : *types)
        m_list->addItem(QString::fromStdString(type));
    if (QListWidgetItem* preferred = FirstBeginningWith(m_list, GetProfileString("Import", "iwFileType", "")))
        m_list->setCurrentItem(preferred);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ZSelectType::accept);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(ControlName(1));
    buttons->addButton(MessageQText(res_ids::IDS_SELTYPE_CANCEL), QDialogButtonBox::RejectRole)
        ->setObjectName(ControlName(2));
    connect(buttons, &QDialogButtonBox::accepted, this, &ZSelectType::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZSelectType::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

void ZSelectType::accept()
{
    const QListWidgetItem* chosen = m_list->currentItem();
    // A list that receives the focus can make an item current without selecting it, so both are
    // tested. Without a choice the dialog stays open and *m_types is untouched.
    if (!chosen || !chosen->isSelected()) {
        Alert("%s", MessageText(res_ids::IDS_SELTYPE_CHOOSE_FIRST).c_str());
        return;
    }
    *m_types = {chosen->text().toStdString()};
    ZDialog::accept();
}

ZImportQ::ZImportQ(QWidget* owner) : ZDialog(res_ids::IDD_IMPORTQ, owner)
{
    setWindowTitle(MessageQText(res_ids::IDS_IMPQ_TITLE));
    m_stockOnly = new QRadioButton(MessageQText(res_ids::IDS_IMPQ_STOCKS_ONLY));
    m_stockOnly->setObjectName(ControlName(1482));
    m_withOptions = new QRadioButton(MessageQText(res_ids::IDS_IMPQ_WITH_OPTIONS));
    m_withOptions->setObjectName(ControlName(1483));
    m_tradedOnly = new QCheckBox(MessageQText(res_ids::IDS_IMPQ_TRADED_ONLY));
    m_tradedOnly->setObjectName(ControlName(1484));
    const unsigned seriesTexts[] = {res_ids::IDS_IMPQ_ALL_SERIES, res_ids::IDS_IMPQ_THREE_SERIES,
                                    res_ids::IDS_IMPQ_FIVE_SERIES};
    auto* seriesBox = new QGroupBox;
    auto* seriesLayout = new QVBoxLayout(seriesBox);
    for (int i = 0; i < 3; ++i) {
        m_series[i] = new QRadioButton(MessageQText(seriesTexts[i]));
        m_series[i]->setObjectName(ControlName(1485 + i));
        seriesLayout->addWidget(m_series[i]);
    }
    // Radio buttons exclude one another within one parent, so kind and series each need a box of
    // their own.
    auto* kind = new QGroupBox;
    auto* kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(m_stockOnly);
    kindLayout->addWidget(m_withOptions);

    const int stockOnly = GetProfileInt("Import", "StockOnly", 0);
    const int series = GetProfileInt("Import", "Series", 3);
    m_tradedOnly->setChecked(GetProfileInt("Import", "Volume", 1) != 0);
    (stockOnly ? m_stockOnly : m_withOptions)->setChecked(true);
    // 0 picks the first button, 5 the third and any other value the middle one: a stored 4 shows
    // as three series, and OK then writes 3.
    m_series[series == 0 ? 0 : series == 5 ? 2 : 1]->setChecked(true);
    // The other button needs no connection, since choosing it switches this one off. The call to
    // refresh() sets the first state, for which no signal comes.
    connect(m_stockOnly, &QRadioButton::toggled, this, &ZImportQ::refresh);
    refresh();

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(ControlName(1));
    buttons->addButton(MessageQText(res_ids::IDS_IMPQ_CANCEL), QDialogButtonBox::RejectRole)
        ->setObjectName(ControlName(2));
    connect(buttons, &QDialogButtonBox::accepted, this, &ZImportQ::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZImportQ::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kind);
    layout->addWidget(m_tradedOnly);
    layout->addWidget(seriesBox);
    layout->addWidget(buttons);
}

void ZImportQ::refresh()
{
    // Disabled controls keep their checks, so accept() still stores them and they return when
    // options are chosen again.
    const bool options = !m_stockOnly->isChecked();
    m_tradedOnly->setEnabled(options);
    for (QRadioButton* button : m_series)
        button->setEnabled(options);
}

void ZImportQ::accept()
{
    WriteProfileInt("Import", "StockOnly", m_stockOnly->isChecked() ? 1 : 0);
    WriteProfileInt("Import", "Volume", m_tradedOnly->isChecked() ? 1 : 0);
    WriteProfileInt("Import", "Series", m_series[0]->isChecked() ? 0 : m_series[1]->isChecked() ? 3 : 5);
    ZDialog::accept();
}
