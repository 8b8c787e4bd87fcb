/*
 * Builds the two fee schema dialogs and keeps their edits in working copies until the list dialog
 * is accepted. ZDlgShowTariffs copies the document's schemas, each with the name it had there, and
 * its button handlers change only those copies. Adding and editing open ZDlgTariff2 modally; its
 * accept checks the name and parses the texts into a result that the handler copies back. After a
 * change to the set the handlers call fillList and then a select function, as refilling leaves
 * nothing shown. The list dialog's accept hands copies and default name to ApplySchemas. Both
 * dialogs lay out their fifteen values with SchemaGroups.
 */
#include "tariff_dialogs.h"

#include "create_component.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "strings_portfolio_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using tariff_schemas::Field;
using tariff_schemas::Fields;
using tariff_schemas::WorkingSchema;

namespace {

// Labels both dialogs share.
enum SchemaLabel : unsigned { kShares = 2, kOptions = 3, kFixed = 10, kMinimum = 11, kRateUpTo = 12, kRateIs = 13,
                              kPremiumBelow = 14, kPremiumFrom = 15, kOpen = 16, kClose = 17 };
// The list dialog's own.
enum ListLabel : unsigned { kSchemasLabel = 1, kDefaultLabel = 4, kChangeDefault = 5, kAddSchema = 6,
                            kEditSchema = 7, kDeleteSchema = 8, kSelectToEdit = 20, kSelectToDelete = 21,
                            kDefaultStays = 22, kConfirmDelete = 23, kDefaultTitle = 24, kTooMany = 25,
                            kLackingSchema = 26 };
// The editor's own.
enum EditLabel : unsigned { kNameLabel = 1, kPresetsLabel = 4, kPresetsTitle = 5, kNameFirst = 20,
                            kNameTaken = 21 };

constexpr unsigned kListControl = 1860;
constexpr unsigned kDefaultControl = 1876;
constexpr unsigned kNameControl = 1578;
constexpr unsigned kChangeDefaultControl = 1311;
constexpr unsigned kAddControl = 1312;
constexpr unsigned kEditControl = 1313;
constexpr unsigned kDeleteControl = 1314;
// Same number as kChangeDefaultControl; the two do not clash because one is used in ZDlgTariff2
// and the other in ZDlgShowTariffs.
constexpr unsigned kPresetsControl = 1311;

// Returns a reference to one function-local static, so what SetStringChoice stores is what the
// next ChooseStrings call finds, in either dialog.
StringChoice& Choice()
{
    static StringChoice choice;
    return choice;
}

std::vector<std::string> ChooseStrings(const std::vector<std::string>& items, const std::string& title)
{
    // An empty std::function tests false, which is how an unset or reset choice falls through to
    // SelectStrings.
    if (Choice())
        return Choice()(items, title);
    // No selection becomes an empty vector, so callers test empty() before they take front().
    const auto chosen = SelectStrings(&items, title, 0, std::string(), 0);
    return chosen ? *chosen : std::vector<std::string>();
}

// The fifteen widgets in two groups: shares (fixed, minimum, three steps of
// "rate up to ... is ...") and options (fixed, minimum, open and close fees
// below and from the premium threshold). widgets[i] shows Fields()[i].
QWidget* SchemaGroups(const ZDialog& dialog, const std::array<QWidget*, 15>& widgets, QWidget* thresholdEcho)
{
    // The captions come from the dialog passed in, so the SchemaLabel numbers must mean the same
    // in the texts of both dialogs.
    auto text = [&dialog](unsigned label) { return new QLabel(dialog.LabelText(label)); };
    auto* shares = new QGroupBox(dialog.LabelText(kShares));
    auto* shareGrid = new QGridLayout(shares);
    shareGrid->addWidget(text(kFixed), 0, 0);
    shareGrid->addWidget(widgets[0], 0, 1);
    shareGrid->addWidget(text(kMinimum), 1, 0);
    shareGrid->addWidget(widgets[1], 1, 1);
    // Limits start at index 2 and rates at index 5: step 1 puts widgets[3] and widgets[6], the
    // second limit and its rate, on grid row 3. Reordering Fields() would put values beside the
    // wrong captions.
    for (int step = 0; step < 3; ++step) {
        shareGrid->addWidget(text(kRateUpTo), 2 + step, 0);
        shareGrid->addWidget(widgets[2 + step], 2 + step, 1);
        shareGrid->addWidget(text(kRateIs), 2 + step, 2);
        shareGrid->addWidget(widgets[5 + step], 2 + step, 3);
    }
    auto* options = new QGroupBox(dialog.LabelText(kOptions));
    auto* optionGrid = new QGridLayout(options);
    optionGrid->addWidget(text(kFixed), 0, 0);
    optionGrid->addWidget(widgets[8], 0, 1);
    optionGrid->addWidget(text(kMinimum), 1, 0);
    optionGrid->addWidget(widgets[9], 1, 1);
    // Column heads for the fee cells in the two rows below; columns 0 and 1 of this row stay
    // empty.
    optionGrid->addWidget(text(kOpen), 2, 2);
    optionGrid->addWidget(text(kClose), 2, 3);
    optionGrid->addWidget(text(kPremiumBelow), 3, 0);
    optionGrid->addWidget(widgets[10], 3, 1);
    optionGrid->addWidget(widgets[11], 3, 2);
    optionGrid->addWidget(widgets[12], 3, 3);
    optionGrid->addWidget(text(kPremiumFrom), 4, 0);
    // The threshold has a single field, widgets[10] in the row above, so this cell takes a
    // separate label that the caller keeps in step with it.
    optionGrid->addWidget(thresholdEcho, 4, 1);
    optionGrid->addWidget(widgets[13], 4, 2);
    optionGrid->addWidget(widgets[14], 4, 3);
    // Created without a parent; it gets one when the caller adds the returned widget to the
    // dialog's layout.
    auto* both = new QWidget;
    auto* row = new QHBoxLayout(both);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(shares);
    row->addWidget(options);
    return both;
}

}  // namespace

void SetStringChoice(StringChoice choice)
{
    Choice() = std::move(choice);
}

// ---- one schema -----------------------------------------------------------

ZDlgTariff2::ZDlgTariff2(std::vector<std::string> existingNames, const ZTariff* schema, QWidget* owner)
    : ZDialog(res_ids::IDD_TARIFF, owner), m_existingNames(std::move(existingNames)), m_isNew(schema == nullptr),
      m_name(Control(new QLineEdit, kNameControl))
{
    // The schema is copied, so the caller's object stays as it was until the caller itself takes
    // Result(). For a new schema the original name stays empty.
    if (schema) {
        m_result = *schema;
        m_originalName = schema->name;
    }
    // Fields(), m_fields and widgets share one index; the presets, the parsing in accept and the
    // grid positions all rely on it.
    std::array<QWidget*, 15> widgets{};
    for (std::size_t i = 0; i < Fields().size(); ++i) {
        const Field& field = Fields()[i];
        m_fields[i] = Control(new QLineEdit, field.editControl);
        m_fields[i]->setMaximumWidth(90);
        // The fields of a new schema stay blank, and ParseField reads a blank as 0.
        if (schema)
            m_fields[i]->setText(QString::fromStdString(tariff_schemas::EditText(field, m_result.*field.member)));
        widgets[i] = m_fields[i];
    }
    m_name->setText(QString::fromStdString(m_originalName));
    // The threshold is typed once; the "from" line repeats it.
    auto* echo = new QLabel(m_fields[10]->text());
    // Connected after the fields were filled, so the label takes its first text from the
    // constructor call above and later ones, typed or from a preset, through this signal.
    connect(m_fields[10], &QLineEdit::textChanged, echo, &QLabel::setText);

    auto* nameLabel = new QLabel(LabelText(kNameLabel));
    nameLabel->setBuddy(m_name);
    auto* presets = Control(new QPushButton(LabelText(kPresetsLabel)), kPresetsControl);
    connect(presets, &QPushButton::clicked, this, [this] { onPresets(); });
    auto* top = new QHBoxLayout;
    top->addWidget(nameLabel);
    top->addWidget(m_name, 1);
    top->addWidget(presets);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SchemaGroups(*this, widgets, echo));
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
}

// Fills the widgets only; m_result is untouched until accept. The name a preset brings is
// therefore still checked against the existing names there.
void ZDlgTariff2::onPresets()
{
    std::vector<std::string> brokers;
    for (const auto& preset : tariff_schemas::Presets())
        brokers.emplace_back(preset.broker);
    const std::vector<std::string> chosen = ChooseStrings(brokers, LabelText(kPresetsTitle).toStdString());
    if (chosen.empty())
        return;
    for (const auto& preset : tariff_schemas::Presets()) {
        // The choice comes back as text, so the preset is found again by comparing its broker
        // name; a text that matches none changes nothing.
        if (chosen.front() != preset.broker)
            continue;
        m_name->setText(QString::fromUtf8(preset.broker));
        // All fifteen texts are written, the blank ones too, so nothing typed earlier survives
        // beside the preset's values.
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            m_fields[i]->setText(QString::fromUtf8(preset.texts[i]));
    }
}

// Both name checks come before any write to m_result; a refusal leaves the dialog open with the
// typed texts in place and the focus on the name.
void ZDlgTariff2::accept()
{
    const std::string name = m_name->text().trimmed().toStdString();
    if (name.empty()) {
        Alert("%s", LabelText(kNameFirst).toStdString().c_str());
        m_name->setFocus();
        return;
    }
    // m_existingNames includes the edited schema's own name, so keeping it has to be allowed. With
    // Cheap and Dear present, Dear may stay Dear but may not become Cheap, and a new schema may
    // take neither.
    if ((m_isNew || name != m_originalName) &&
        std::find(m_existingNames.begin(), m_existingNames.end(), name) != m_existingNames.end()) {
        Alert("%s", LabelText(kNameTaken).toStdString().c_str());
        m_name->setFocus();
        return;
    }
    // An edited schema keeps its copied m_result, so only the name and the fifteen listed members
    // are replaced.
    if (m_isNew)
        m_result = ZTariff();
    m_result.name = name;
    for (std::size_t i = 0; i < Fields().size(); ++i)
        m_result.*Fields()[i].member = tariff_schemas::ParseField(Fields()[i], m_fields[i]->text().toStdString());
    ZDialog::accept();
}

// ---- the list of schemas ----------------------------------------------------

ZDlgShowTariffs::ZDlgShowTariffs(CQuorinDoc* document, QWidget* owner)
    : ZDialog(res_ids::IDD_TARIFFS, owner), m_document(document), m_list(Control(new QListWidget, kListControl)),
      m_default(Control(new QLabel, kDefaultControl))
{
    // Each copy remembers its document name as origin. Later renames alter schema.name only, which
    // lets ApplySchemas map the old name to the last one.
    ZListIter<ZTariff> it(document->tariffs.get());
    for (const ZTariff* schema = it.First(); schema; schema = it.Next())
        m_schemas.push_back({*schema, schema->name});
    std::stable_sort(m_schemas.begin(), m_schemas.end(),
                     [](const WorkingSchema& a, const WorkingSchema& b) { return a.schema.name < b.schema.name; });
    // Without a default the name stays empty, which is also how ApplySchemas is told there is
    // none.
    if (document->defaultTariff)
        m_defaultName = document->defaultTariff->name;

    std::array<QWidget*, 15> widgets{};
    for (std::size_t i = 0; i < Fields().size(); ++i) {
        m_values[i] = Control(new QLabel, Fields()[i].showControl);
        m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_values[i]->setMinimumWidth(70);
        widgets[i] = m_values[i];
    }
    // The threshold line of the options repeats the threshold.
    m_thresholdEcho = new QLabel;
    m_thresholdEcho->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* listLabel = new QLabel(LabelText(kSchemasLabel));
    listLabel->setBuddy(m_list);
    auto* defaultLine = new QHBoxLayout;
    defaultLine->addWidget(new QLabel(LabelText(kDefaultLabel)));
    defaultLine->addWidget(m_default, 1);
    auto* buttons = new QVBoxLayout;
    const std::array<std::pair<unsigned, unsigned>, 4> actions{
        {{kChangeDefaultControl, kChangeDefault}, {kAddControl, kAddSchema}, {kEditControl, kEditSchema},
         {kDeleteControl, kDeleteSchema}}};
    for (const auto& [control, label] : actions) {
        auto* button = Control(new QPushButton(LabelText(label)), control);
        buttons->addWidget(button);
        // The control number is copied into the lambda; a reference would point into the local
        // actions array, which is gone when the button is clicked.
        connect(button, &QPushButton::clicked, this, [this, control = control] {
            switch (control) {
            case kChangeDefaultControl: OnChangeDefault(); break;
            case kAddControl: OnAddSchema(); break;
            case kEditControl: OnEditSchema(); break;
            default: OnDeleteSchema(); break;
            }
        });
    }
    buttons->addStretch(1);
    auto* top = new QGridLayout;
    top->addWidget(listLabel, 0, 0);
    top->addWidget(m_list, 1, 0);
    top->addLayout(buttons, 1, 1);
    top->addLayout(defaultLine, 2, 0, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SchemaGroups(*this, widgets, m_thresholdEcho));
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));

    // Handles selections the user makes. fillList and select block the list's signals, so they do
    // not arrive here.
    connect(m_list, &QListWidget::currentTextChanged, this,
            [this](const QString& name) { showSchema(name.toStdString()); });
    fillList();
    m_default->setText(QString::fromStdString(m_defaultName));
    // Runs last because it ends in showSchema, which writes to the value labels and
    // m_thresholdEcho and so needs them to exist.
    selectAsOpened();
}

std::vector<std::string> ZDlgShowTariffs::names() const
{
    std::vector<std::string> all;
    for (const WorkingSchema& working : m_schemas)
        all.push_back(working.schema.name);
    return all;
}

// The pointer leads into m_schemas and is good only until the vector is sorted, grown or erased
// from; fillList sorts it.
WorkingSchema* ZDlgShowTariffs::find(const std::string& name)
{
    const auto found = std::find_if(m_schemas.begin(), m_schemas.end(),
                                    [&name](const WorkingSchema& w) { return w.schema.name == name; });
    return found == m_schemas.end() ? nullptr : &*found;
}

void ZDlgShowTariffs::fillList()
{
    std::stable_sort(m_schemas.begin(), m_schemas.end(),
                     [](const WorkingSchema& a, const WorkingSchema& b) { return a.schema.name < b.schema.name; });
    // Clearing and adding items can change the current item; the blocker keeps showSchema from
    // running on a half-filled list. Callers select a name afterwards to bring the values up to
    // date.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const WorkingSchema& working : m_schemas)
        m_list->addItem(QString::fromStdString(working.schema.name));
}

// Sets the current item with signals blocked and then calls showSchema itself, so the values are
// redrawn exactly once, even when the name is the same and only its rates changed. An unknown name
// clears the selection.
void ZDlgShowTariffs::select(const std::string& name)
{
    const auto items = m_list->findItems(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentItem(items.isEmpty() ? nullptr : items.front());
    }
    showSchema(items.isEmpty() ? std::string() : name);
}

// Prefers the default schema, then the first by name; with no schemas it passes an empty name,
// which shows zeros.
void ZDlgShowTariffs::selectAsOpened()
{
    if (!m_defaultName.empty())
        select(m_defaultName);
    else
        select(m_schemas.empty() ? std::string() : m_schemas.front().schema.name);
}

void ZDlgShowTariffs::showSchema(const std::string& name)
{
    // No schema found means each field is shown as 0 in its own format: 0.00, 0 or 0.00%.
    const WorkingSchema* working = name.empty() ? nullptr : find(name);
    for (std::size_t i = 0; i < Fields().size(); ++i) {
        const Field& field = Fields()[i];
        m_values[i]->setText(QString::fromStdString(
            tariff_schemas::ShowText(field, working ? working->schema.*field.member : 0)));
    }
    m_thresholdEcho->setText(m_values[10]->text());
}

std::string ZDlgShowTariffs::selectedName() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // Qt keeps the current item apart from the selection, so an item can be current yet
    // deselected. That counts as no selection, and editing or deleting then asks for one.
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}

void ZDlgShowTariffs::OnChangeDefault()
{
    const std::vector<std::string> chosen = ChooseStrings(names(), LabelText(kDefaultTitle).toStdString());
    // The name must be one of the working schemas, since a choice set through SetStringChoice may
    // return any text.
    if (chosen.empty() || !find(chosen.front()))
        return;
    m_defaultName = chosen.front();
    m_default->setText(QString::fromStdString(m_defaultName));
    select(m_defaultName);
}

void ZDlgShowTariffs::OnAddSchema()
{
    // The fee table holds so many schemas; the trades of one more would cost nothing.
    if (m_schemas.size() >= static_cast<std::size_t>(ZFeeTable::kSlots)) {
        Alert("%s", LabelText(kTooMany).arg(ZFeeTable::kSlots).toStdString().c_str());
        return;
    }
    // Gets the working names, so a schema added or renamed earlier in this session already blocks
    // its name.
    ZDlgTariff2 editor(names(), nullptr, this);
    if (editor.DoModal() != IDOK)
        return;
    // The empty origin marks a schema the document did not have, so ApplySchemas records no rename
    // for it.
    m_schemas.push_back({editor.Result(), std::string()});
    fillList();
    select(editor.Result().name);
}

void ZDlgShowTariffs::OnEditSchema()
{
    WorkingSchema* working = find(selectedName());
    if (!working) {
        Alert("%s", LabelText(kSelectToEdit).toStdString().c_str());
        return;
    }
    ZDlgTariff2 editor(names(), &working->schema, this);
    if (editor.DoModal() != IDOK)
        return;
    // Compared before the result overwrites the name; afterwards a renamed default could no longer
    // be recognised and m_defaultName would name a schema that is gone.
    const bool wasDefault = working->schema.name == m_defaultName;
    // Only schema is replaced, origin stays: Dear renamed to Costly and later to Expensive still
    // gives the one rename Dear to Expensive.
    working->schema = editor.Result();
    if (wasDefault) {
        m_defaultName = working->schema.name;
        m_default->setText(QString::fromStdString(m_defaultName));
    }
    // Copied before fillList, whose sort may move another schema to the place working points at.
    const std::string name = working->schema.name;
    fillList();
    select(name);
}

void ZDlgShowTariffs::OnDeleteSchema()
{
    const std::string name = selectedName();
    if (!find(name)) {
        Alert("%s", LabelText(kSelectToDelete).toStdString().c_str());
        return;
    }
    // Refusing the default keeps m_defaultName naming a schema in the list.
    if (name == m_defaultName) {
        Alert("%s", LabelText(kDefaultStays).toStdString().c_str());
        return;
    }
    // The text goes in as an argument of "%s", so a percent sign in a schema name is not read as a
    // format.
    if (!AskYesNo("%s", LabelText(kConfirmDelete).arg(QString::fromStdString(name)).toStdString().c_str()))
        return;
    // The find check above guarantees a match; erasing end() would be undefined.
    m_schemas.erase(std::find_if(m_schemas.begin(), m_schemas.end(),
                                 [&name](const WorkingSchema& w) { return w.schema.name == name; }));
    fillList();
    selectAsOpened();
}

void ZDlgShowTariffs::accept()
{
    // The only place where the document is written. Stocks whose schema was deleted do not stop
    // this: the changes are already applied and announced when the user is told of them, and the
    // dialog then closes.
    const std::vector<std::string> lacking = tariff_schemas::ApplySchemas(*m_document, m_schemas, m_defaultName);
    m_document->NotifyChanged(nullptr, false);
    if (!lacking.empty()) {
        QString list;
        for (const std::string& stock : lacking)
            list += QStringLiteral("\n") + QString::fromStdString(stock);
        Alert("%s", LabelText(kLackingSchema).arg(list).toStdString().c_str());
    }
    ZDialog::accept();
}
