/*
 * Builds a three-tab sheet from resource texts, fills it from the stock its slot points to, and
 * writes the fields back through ValidateAndApply, which accept and Navigate share. The main page
 * is built first because the other two copy the name from it. A tab change goes through
 * pageChanged, which checks the page being left and records which pages were opened.
 * ValidateAndApply relies on those records: a page never opened is neither checked nor read back.
 * The text lines of the dividend list are its only data, and they are parsed again when the stock
 * is stored.
 */
#include "stock_sheet.h"

#include "message_box.h"
#include "quorin_doc.h"
#include "res_text.h"
#include "resource_ids.h"
#include "resource_module.h"
#include "text_format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include <cmath>

namespace {

using res_ids::IDD_STOCK_DIVIDEND;
using res_ids::IDD_STOCK_MAIN;
using res_ids::IDD_STOCK_OPTIONS;

// Main page.
constexpr unsigned kName = 1677, kAbbreviations = 1678, kTariff = 1679, kImportNames = 1684, kAutoImport = 1685,
                   kLoadType = 1686, kTeletext = 1688;
// Paired by index with kSteps: button n passes kSteps[n] to Navigate, so 1680 steps by -1000 and
// 1682 by 1.
constexpr unsigned kNavigation[4] = {1680, 1681, 1682, 1683};
constexpr int kSteps[4] = {-1000, -1, 1, 1000};
// Load types are stored as 0..5. A seventh would take label 16 of the main template, because the
// label number is kFirstLoadType plus the type.
constexpr int kLoadTypeCount = 6;
// Options page.
constexpr unsigned kHasOptions = 1689, kStartMonth = 1696, kStrikeStep = 1697, kMargin = 1698;
// The first three ids edit firstTerms and the last three secondTerms, so 1694 at index 4 is
// secondTerms[1].
constexpr unsigned kTermIds[6] = {1690, 1691, 1692, 1693, 1694, 1695};
// Dividend page.
constexpr unsigned kDividendList = 1701, kDividendDate = 1703, kDividendAmount = 1704, kAddDividend = 1311,
                   kRemoveDividend = 1312;

// Labels of the main page's template: the sheet's titles, the default schema,
// the load types and the messages of all three pages.
enum MainLabel : unsigned {
    kEditTitle = 1,
    kNewTitle = 2,
    kDefaultTariff = 3,
    kFirstLoadType = 10,  // 10..15
    // The entries from here count up from 50 to 61. Inserting one in the middle shifts the label
    // number of each later message.
    kNameRequired = 50,
    kLoadTypeRequired,
    kTeletextRequired,
    kRenameQuestion,
    kRenameRefused,
    kBarInName,
    kTermRange,
    kStrikeStepRange,
    kMarginRange,
    kWholeNumber,
    kInvalidDate,
    kInvalidAmount,
};
// The same number as kFirstLoadType, but looked up among the labels of another template.
constexpr unsigned kFirstMonthLabel = 10;  // options page: the month names 10..21

void AlertLabel(unsigned n)
{
    // The text goes in as an argument of "%s", so a percent sign in a message is not read as a
    // format.
    Alert("%s", LoadResString(DialogLabelId(IDD_STOCK_MAIN, n)).c_str());
}

// Turns {"a", "b"} into "a,b" for an edit field; NonEmptyPieces is the way back.
std::string Joined(const std::vector<std::string>& pieces)
{
    std::string text;
    for (const std::string& piece : pieces)
        text += (text.empty() ? "" : ",") + piece;
    return text;
}

std::vector<std::string> NonEmptyPieces(const QString& text)
{
    std::vector<std::string> pieces;
    SplitString(text.toStdString(), &pieces, ',');
    // Doubled or trailing commas leave empty pieces, which are dropped: "a,,b," gives a and b, and
    // an empty field gives an empty list.
    std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    return pieces;
}

// A whole number of a field; false for no number.
bool WholeNumber(const QLineEdit* field, int* value)
{
    // On failure toInt returns 0, so the value means something only when the result is true. An
    // empty field or a lone minus sign passes the validator of NumberField and fails here.
    bool ok = false;
    *value = field->text().trimmed().toInt(&ok);
    return ok;
}

QLineEdit* NumberField(QLineEdit* field)
{
    // Limits typing to an optional minus and at most six digits. It lets an empty field and
    // out-of-range numbers through, which the page checks catch later. The field is the
    // validator's parent and deletes it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("-?\\d{0,6}"), field));
    return field;
}

}  // namespace

// Keeps the address of the slot, not the stock, so that a new stock can be put there. The slot
// must therefore outlive the sheet.
ZSetStock::ZSetStock(ZStock** stockSlot, CQuorinDoc* document, QWidget* owner)
    : ZDialog(IDD_STOCK_MAIN, owner), m_slot(stockSlot), m_document(document)
{
    setWindowTitle(LabelText(*m_slot ? kEditTitle : kNewTitle));
    m_tabs = new QTabWidget;
    // Must come before the other two pages: they read m_name, which is created here.
    m_tabs->addTab(buildMainPage(), CaptionText());
    m_tabs->addTab(buildOptionsPage(), ResText(DialogCaptionId(IDD_STOCK_OPTIONS)));
    m_tabs->addTab(buildDividendPage(), ResText(DialogCaptionId(IDD_STOCK_DIVIDEND)));
    // Connected after the tabs are in place, because adding the first tab already emits
    // currentChanged and would run the page check during construction.
    connect(m_tabs, &QTabWidget::currentChanged, this, &ZSetStock::pageChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    m_name->setFocus();  // typing starts in the name
}

QWidget* ZSetStock::buildMainPage()
{
    const ZStock* stock = *m_slot;
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    // Each call appends a labelled row, so the order of the calls is the order on the page.
    auto field = [&](unsigned id) {
        auto* edit = Control(new QLineEdit, id);
        form->addRow(ControlText(id), edit);
        return edit;
    };
    m_name = field(kName);
    m_importNames = field(kImportNames);
    m_abbreviations = field(kAbbreviations);
    m_tariff = Control(new QComboBox, kTariff);
    QStringList schemas;
    ZListIter<ZTariff> tariffs(m_document->tariffs.get());
    for (ZTariff* tariff = tariffs.First(); tariff; tariff = tariffs.Next())
        schemas.append(QString::fromStdString(tariff->name));
    // The default schema is a list entry like the others and is sorted among them.
    // ValidateAndApply recognises it by this text.
    schemas.append(LabelText(kDefaultTariff));
    schemas.sort();
    m_tariff->addItems(schemas);
    // Filling the box selects its first entry. Clearing that leaves "no choice", which
    // ValidateAndApply takes as keeping the stored schema.
    m_tariff->setCurrentIndex(-1);
    form->addRow(ControlText(kTariff), m_tariff);

    m_autoImport = Control(new QCheckBox(ControlText(kAutoImport)), kAutoImport);
    m_loadType = Control(new QComboBox, kLoadType);
    for (int type = 0; type < kLoadTypeCount; ++type)
        m_loadType->addItem(LabelText(kFirstLoadType + unsigned(type)), type);
    // No load type is chosen beforehand, so MainPageValid can insist that the user picks one.
    m_loadType->setCurrentIndex(-1);
    form->addRow(m_autoImport, m_loadType);
    m_teletextLabel = new QLabel(ControlText(1687));
    m_teletext = NumberField(Control(new QLineEdit, kTeletext));
    m_teletextLabel->setBuddy(m_teletext);
    form->addRow(m_teletextLabel, m_teletext);

    auto* navigation = new QHBoxLayout;
    navigation->addStretch();
    for (int n = 0; n < 4; ++n) {
        QPushButton* button = Button(kNavigation[n]);
        // Stepping away needs a stock to store into, so a new one gets no navigation buttons.
        // Navigate makes the same test itself.
        button->setVisible(stock != nullptr);
        // n is captured by value, since the click comes long after the loop has ended.
        connect(button, &QPushButton::clicked, this, [this, n] { Navigate(kSteps[n]); });
        navigation->addWidget(button);
    }

    if (stock) {
        m_name->setText(QString::fromStdString(stock->name));
        m_importNames->setText(QString::fromStdString(Joined(stock->importNames)));
        m_abbreviations->setText(QString::fromStdString(Joined(stock->abbreviations)));
        m_autoImport->setChecked(stock->autoImport != 0);
        // Without automatic import both fields start blank, even if the stock still holds values
        // from earlier. Ticking the box then asks for a fresh choice.
        if (stock->autoImport) {
            m_teletext->setText(QString::number(stock->teletextPage));
            // A stored type outside 0..5 selects nothing instead of a wrong entry.
            m_loadType->setCurrentIndex(stock->loadType >= 0 && stock->loadType < kLoadTypeCount ? stock->loadType : -1);
        }
        // A name that is no longer in the list gives index -1, and with no choice made the stored
        // name survives an OK.
        if (!stock->tariffName.empty())
            m_tariff->setCurrentIndex(m_tariff->findText(QString::fromStdString(stock->tariffName)));
    }
    connect(m_autoImport, &QCheckBox::toggled, this, &ZSetStock::updateImportControls);
    connect(m_loadType, &QComboBox::currentIndexChanged, this, &ZSetStock::updateImportControls);
    // Keeps the name shown on the other two pages in step. Connected after the name was filled in
    // above: m_optionsName and m_dividendName do not exist until their pages are built.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& name) {
        m_optionsName->setText(name);
        m_dividendName->setText(name);
    });

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(navigation);
    // The signals were connected after the fields were filled, so the starting visibility has to
    // be set by hand.
    updateImportControls();
    return page;
}

QWidget* ZSetStock::buildOptionsPage()
{
    const ZStock* stock = *m_slot;
    // The texts come from this page's own template, while ControlText is used for the main page.
    auto text = [](unsigned id) { return ResText(DialogTextId(IDD_STOCK_OPTIONS, id)); };
    auto label = [&text](unsigned id, QWidget* buddy) {
        auto* label = new QLabel(text(id));
        label->setBuddy(buddy);
        return label;
    };
    auto* page = new QWidget;
    m_optionsName = Control(new QLabel(m_name->text()), 1699);
    m_hasOptions = Control(new QCheckBox(text(kHasOptions)), kHasOptions);
    auto* grid = new QGridLayout;
    grid->addWidget(m_optionsName, 0, 0, 1, 4);
    grid->addWidget(m_hasOptions, 1, 0, 1, 4);
    for (int n = 0; n < 6; ++n) {
        m_terms[n] = NumberField(Control(new QLineEdit, kTermIds[n]));
        m_terms[n]->setMaximumWidth(60);
        // Two rows of three beside the labels in column 0: n = 4 lands in row 3, column 2.
        grid->addWidget(m_terms[n], 2 + n / 3, 1 + n % 3);
    }
    grid->addWidget(label(kTermIds[0], m_terms[0]), 2, 0);
    grid->addWidget(label(kTermIds[3], m_terms[3]), 3, 0);
    m_startMonth = Control(new QComboBox, kStartMonth);
    for (unsigned month = 0; month < 12; ++month)
        m_startMonth->addItem(ResText(DialogLabelId(IDD_STOCK_OPTIONS, kFirstMonthLabel + month)));
    m_strikeStep = NumberField(Control(new QLineEdit, kStrikeStep));
    m_margin = NumberField(Control(new QLineEdit, kMargin));
    grid->addWidget(label(kStartMonth, m_startMonth), 4, 0);
    grid->addWidget(m_startMonth, 4, 1, 1, 3);
    grid->addWidget(label(kStrikeStep, m_strikeStep), 5, 0);
    grid->addWidget(m_strikeStep, 5, 1, 1, 3);
    grid->addWidget(label(kMargin, m_margin), 6, 0);
    grid->addWidget(m_margin, 6, 1, 1, 3);

    // A new stock is offered 0, 0, 0 and 3, 6, 0. These reach the stock only if the page is
    // opened; otherwise ValidateAndApply stores zeros.
    const int defaults[6] = {0, 0, 0, 3, 6, 0};
    for (int n = 0; n < 6; ++n)
        m_terms[n]->setText(QString::number(stock ? (n < 3 ? stock->firstTerms[n] : stock->secondTerms[n - 3])
                                                  : defaults[n]));
    m_hasOptions->setChecked(stock && stock->hasOptions);
    const int month = stock ? stock->startMonth : 1;
    // Months are stored as 1..12 and listed as 0..11, so 7 selects index 6. Any other value
    // selects nothing and is left alone when storing.
    m_startMonth->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
    m_strikeStep->setText(QString::number(stock ? stock->strikeStep : 250));
    m_margin->setText(QString::number(stock ? stock->marginPercent : 50));
    // Ticking the box checks the fields at once and reports what is out of range. The result is
    // not needed, since unticking makes the check pass immediately.
    connect(m_hasOptions, &QCheckBox::toggled, this, [this] {
        updateOptionControls();
        OptionsPageValid(false);
    });
    updateOptionControls();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QWidget* ZSetStock::buildDividendPage()
{
    const ZStock* stock = *m_slot;
    auto text = [](unsigned id) { return ResText(DialogTextId(IDD_STOCK_DIVIDEND, id)); };
    auto* page = new QWidget;
    m_dividendName = Control(new QLabel(m_name->text()), 1702);
    m_dividends = Control(new QListWidget, kDividendList);
    // Each line starts with its date as year, month and day, so sorting by text is sorting by
    // date.
    m_dividends->setSortingEnabled(true);
    QFont fixed("monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    m_dividends->setFont(fixed);
    if (stock && stock->dividends) {
        // Amounts are stored in hundredths: 80 is shown as 0.80.
        for (int i = 0; i < stock->dividends->GetCount(); ++i)
            m_dividends->addItem(dividendLine(QString::fromStdString(stock->dividends->GetDate(unsigned(i)).Format()),
                                              stock->dividends->GetValue(unsigned(i)) / 100.0));
    }
    m_dividendDate = Control(new QLineEdit, kDividendDate);
    m_dividendAmount = Control(new QLineEdit, kDividendAmount);
    // The page's own template names these buttons, not the sheet's.
    QPushButton* add = Button(kAddDividend);
    add->setText(text(kAddDividend));
    QPushButton* remove = Button(kRemoveDividend);
    remove->setText(text(kRemoveDividend));
    connect(add, &QPushButton::clicked, this, &ZSetStock::OnAddDividend);
    connect(remove, &QPushButton::clicked, this, &ZSetStock::OnRemoveDividend);
    // Copies the chosen line into the edit fields using the fixed columns of dividendLine: eight
    // characters of date, two of separator, then the padded amount. The text is empty when no line
    // is current, and the fields then keep what they hold.
    connect(m_dividends, &QListWidget::currentTextChanged, this, [this](const QString& line) {
        if (line.isEmpty())
            return;
        m_dividendDate->setText(line.left(8));
        m_dividendAmount->setText(line.mid(10).trimmed());
    });
    // Deleting a QListWidgetItem also takes it out of its list. The stock itself changes only when
    // the sheet is stored.
    connect(m_dividends, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) { delete item; });

    auto* form = new QFormLayout;
    form->addRow(text(kDividendDate), m_dividendDate);
    form->addRow(text(kDividendAmount), m_dividendAmount);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(buttons);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(m_dividends);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_dividendName);
    layout->addLayout(columns);
    return page;
}

// The load type shows only with automatic import, and the teletext page only for a type above 0.
// Hiding does not clear a field, so its text is back when it reappears.
void ZSetStock::updateImportControls()
{
    const bool automatic = m_autoImport->isChecked();
    m_loadType->setVisible(automatic);
    const bool teletext = automatic && m_loadType->currentIndex() > 0;
    m_teletextLabel->setVisible(teletext);
    m_teletext->setVisible(teletext);
}

void ZSetStock::updateOptionControls()
{
    const bool on = m_hasOptions->isChecked();
    for (QLineEdit* term : m_terms)
        term->setEnabled(on);
    m_startMonth->setEnabled(on);
    m_strikeStep->setEnabled(on);
    m_margin->setEnabled(on);
}

// The signal arrives when the new tab is already showing, so a failed check has to switch back.
// The dividend page has no check on leaving, because its lines are checked as they are added.
void ZSetStock::pageChanged(int index)
{
    const bool leftOk = m_previousPage == 0 ? MainPageValid() : m_previousPage == 1 ? OptionsPageValid(false) : true;
    if (!leftOk) {
        // Switching back would emit currentChanged again and run the check, with its message, a
        // second time.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(m_previousPage);
        return;
    }
    m_previousPage = index;
    // Reached only after the change was accepted, so a page that was refused does not count as
    // opened.
    m_optionsSeen = m_optionsSeen || index == 1;
    m_dividendsSeen = m_dividendsSeen || index == 2;
}

int ZSetStock::selectedLoadType() const
{
    return m_loadType->currentIndex() < 0 ? -1 : m_loadType->currentData().toInt();
}

// Checks only the import fields. The name is left to ValidateAndApply, so a user can look at the
// other tabs before filling it in.
bool ZSetStock::MainPageValid()
{
    if (!m_autoImport->isChecked())
        return true;
    if (selectedLoadType() < 0) {
        AlertLabel(kLoadTypeRequired);
        return false;
    }
    // Load type 0 needs no teletext page, in line with updateImportControls, which hides the field
    // for it.
    if (selectedLoadType() != 0 && m_teletext->text().trimmed().isEmpty()) {
        AlertLabel(kTeletextRequired);
        return false;
    }
    return true;
}

// Works in two passes: first each field must hold a whole number, stopping at the first that does
// not, then all ranges are checked together. With quiet set the messages are dropped, but the
// focus still moves to a failing field.
bool ZSetStock::OptionsPageValid(bool quiet)
{
    if (!m_hasOptions->isChecked())
        return true;
    int values[8] = {};
    // Positions 0..5 are the terms, 6 the strike step and 7 the margin; the range checks below use
    // these numbers.
    QLineEdit* fields[8] = {m_terms[0], m_terms[1], m_terms[2], m_terms[3], m_terms[4], m_terms[5], m_strikeStep, m_margin};
    for (int n = 0; n < 8; ++n) {
        if (!WholeNumber(fields[n], &values[n])) {
            if (!quiet)
                AlertLabel(kWholeNumber);
            fields[n]->setFocus();
            return false;
        }
    }
    // Later failures overwrite earlier ones: a term of 13 with a margin of 101 gives two messages
    // and puts the focus on the margin.
    QLineEdit* lastFailing = nullptr;
    bool termsOk = true;
    for (int n = 0; n < 6; ++n) {
        if (values[n] < 0 || values[n] > 12) {
            termsOk = false;
            lastFailing = fields[n];
        }
    }
    const bool stepOk = values[6] >= 1 && values[6] <= 5000;
    const bool marginOk = values[7] >= 1 && values[7] <= 100;
    if (!stepOk)
        lastFailing = m_strikeStep;
    if (!marginOk)
        lastFailing = m_margin;
    if (!quiet) {
        if (!termsOk)
            AlertLabel(kTermRange);
        if (!stepOk)
            AlertLabel(kStrikeStepRange);
        if (!marginOk)
            AlertLabel(kMarginRange);
    }
    if (lastFailing)
        lastFailing->setFocus();
    return lastFailing == nullptr;
}

// The layout is relied on elsewhere: the date fills columns 0..7 and the amount starts at column
// 10, padded to six, as in "20070315:   1.25". Changing it means changing each left(8) and mid(10)
// too.
QString ZSetStock::dividendLine(const QString& date, double amount)
{
    return QString::asprintf("%s: %6.2f", date.toLatin1().constData(), amount);
}

void ZSetStock::OnAddDividend()
{
    const std::string date = m_dividendDate->text().trimmed().toStdString();
    ZDate parsed;
    parsed.Parse(date.c_str());
    // Formatting the parsed date must give back the typed text, which refuses input such as
    // 2007031 that is not a full eight-digit date.
    if (parsed.IsNull() || parsed.Format() != date) {
        AlertLabel(kInvalidDate);
        return;
    }
    const double amount = ParseNumber(m_dividendAmount->text().toStdString());
    // Written as a negation so that NaN, for which each comparison is false, is refused along with
    // zero and negative amounts.
    if (!(amount > 0)) {
        AlertLabel(kInvalidAmount);
        return;
    }
    const QString key = QString::fromStdString(date);
    // Keeps one line per date: an existing line is removed before the new one goes in. takeItem
    // hands the item over, so it has to be deleted here.
    for (int row = 0; row < m_dividends->count(); ++row) {
        if (m_dividends->item(row)->text().left(8) == key) {
            delete m_dividends->takeItem(row);
            break;
        }
    }
    m_dividends->addItem(dividendLine(key, amount));
}

// Rebuilds the line from both fields and removes an exact match. Typing 0.8 finds 0.80 because
// both pass through dividendLine; if date or amount differs, nothing happens.
void ZSetStock::OnRemoveDividend()
{
    const QString line = dividendLine(m_dividendDate->text().trimmed(),
                                      ParseNumber(m_dividendAmount->text().toStdString()));
    const auto found = m_dividends->findItems(line, Qt::MatchExactly);
    if (!found.isEmpty())
        delete found.first();
}

// Runs all field checks first, then the rename or creation, which can still be refused, and only
// then writes fields. Keep that order, or a refusal would leave a half-changed stock.
int ZSetStock::ValidateAndApply()
{
    const std::string name = m_name->text().trimmed().toStdString();
    if (name.empty()) {
        AlertLabel(kNameRequired);
        return 1;
    }
    // The price file separates names with '|'.
    if (name.find('|') != std::string::npos) {
        AlertLabel(kBarInName);
        return 1;
    }
    if (!MainPageValid())
        return 1;
    // Quiet, so a failure here only moves the focus. Fields of an unopened page are not written
    // and need no check.
    if (m_optionsSeen && !OptionsPageValid(true))
        return 1;

    ZStock* stock = *m_slot;
    const bool isNew = stock == nullptr;
    if (stock && name != stock->name) {
        if (!AskYesNo("%s", LabelText(kRenameQuestion).toStdString().c_str()))
            return 1;
        // The name is changed by the document, not set here, and a result other than 0 means it
        // was refused.
        if (m_document->RenameStock(stock, name) != 0) {
            AlertLabel(kRenameRefused);
            return 1;
        }
    } else if (isNew) {
        // A new stock may not take the name of another one.
        if (m_document->FindStock(name)) {
            AlertLabel(kRenameRefused);
            return 1;
        }
        // Once the slot is filled, a second run takes the editing path and creates no second
        // stock.
        stock = NewStock(name);
        *m_slot = stock;
    }

    stock->importNames = NonEmptyPieces(m_importNames->text());
    stock->abbreviations = NonEmptyPieces(m_abbreviations->text());
    stock->autoImport = m_autoImport->isChecked() ? 1 : 0;
    if (m_optionsSeen)
        stock->hasOptions = m_hasOptions->isChecked() ? 1 : 0;
    else if (isNew)
        stock->hasOptions = 0;
    // Without automatic import the stored page and type stay as they are. For load type 0 the page
    // field may be empty, which toInt turns into 0.
    if (m_autoImport->isChecked()) {
        stock->teletextPage = static_cast<std::int16_t>(m_teletext->text().toInt());
        stock->loadType = static_cast<std::int16_t>(selectedLoadType());
    }
    if (m_optionsSeen) {
        for (int n = 0; n < 6; ++n) {
            const auto term = static_cast<std::int16_t>(m_terms[n]->text().toInt());
            (n < 3 ? stock->firstTerms[n] : stock->secondTerms[n - 3]) = term;
        }
        // A month the list does not offer stays as stored.
        if (m_startMonth->currentIndex() >= 0)
            stock->startMonth = static_cast<std::int16_t>(m_startMonth->currentIndex() + 1);
        stock->strikeStep = static_cast<std::int16_t>(m_strikeStep->text().toInt());
        stock->marginPercent = m_margin->text().toInt();
    } else if (isNew) {
        for (int n = 0; n < 3; ++n)
            stock->firstTerms[n] = stock->secondTerms[n] = 0;
        stock->startMonth = 1;
        stock->strikeStep = 250;
        stock->marginPercent = 50;
    }
    if (m_tariff->currentIndex() >= 0) {
        const QString schema = m_tariff->currentText();
        stock->tariffName = schema == LabelText(kDefaultTariff) ? std::string() : schema.toStdString();
    }
    if (m_dividendsSeen) {
        // The stored dividends are replaced as a whole by the list, whose rows are already in date
        // order.
        stock->dividends->RemoveAll();
        for (int row = 0; row < m_dividends->count(); ++row) {
            const QString line = m_dividends->item(row)->text();
            ZDate date;
            date.Parse(line.left(8).toLatin1().constData());
            const double amount = ParseNumber(line.mid(10).trimmed().toStdString());
            // Adding 0.5 before the cut rounds to the nearest cent: 0.29 * 100 comes out just
            // under 29 and would otherwise be stored as 28.
            stock->dividends->Add(date, static_cast<int>(amount * 100 + 0.5));
        }
    }
    return 0;
}

// Closes the sheet only when everything was stored; after a refusal it stays open with the user's
// input.
void ZSetStock::accept()
{
    if (ValidateAndApply() == 0)
        ZDialog::accept();
}

void ZSetStock::Navigate(int step)
{
    if (!*m_slot || !MainPageValid() || ValidateAndApply() != 0)
        return;
    // Storing must come first: the slot may be the document's own current stock, which this step
    // moves to another one.
    m_document->StepStock(step);
    EndDialog(kNavigated);
}
