/*
 * Builds strategy entries for sectors as rows in a working set, which accept applies to the
 * document. The selected strategy and the kind buttons give a key through UpdateKey, and OnAdd
 * joins that key with the selected sectors, group, name and schema into new rows.
 * ShowClassification redraws the lower table, from either the current or the new rows, whenever
 * the sector selection, the choice between the two or the rows change. Prepare refuses with a
 * message when the document has no schema to attach.
 */
#include "asr_strats_dialog.h"

#include "message_box.h"
#include "quorin_doc.h"
#include "sector_doc.h"
#include "sector_text.h"
#include "strategy_catalog.h"
#include "sy_binding.h"

#include <QDialogButtonBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Whole-row selection matters to both tables: UpdateKey expects a selected strategy to be one full
// row, and OnRemove asks for rows in which every column is selected.
QTableWidget* rowTable(int columns)
{
    auto* table = new QTableWidget(0, columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    return table;
}

QTableWidgetItem* cell(const std::string& text)
{
    return new QTableWidgetItem(QString::fromStdString(text));
}

} // namespace

ZAsrStrats::ZAsrStrats(ZSectorDoc& doc, const ZStrategyCatalog& catalog, QWidget* owner)
    : ZDialog(res_ids::IDD_ASR_STRATS, owner), m_doc(doc), m_catalog(catalog), m_rows(doc)
{
    m_sectors = Control(new QListWidget, 1786);
    m_sectors->setSortingEnabled(true);
    m_sectors->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_group = Control(new QComboBox, 1815);
    m_group->setEditable(true);
    m_group->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_name = Control(new QLineEdit, 1782);
    m_shares = Control(new QRadioButton(ControlText(1816)), 1816);
    m_options = Control(new QRadioButton(ControlText(1817)), 1817);
    m_writing = Control(new QCheckBox(ControlText(1818)), 1818);
    m_systemParameters = Control(new QCheckBox(ControlText(1819)), 1819);
    m_schema = Control(new QComboBox, 1783);
    m_key = Control(new QLabel, 1785);
    m_strategies = Control(rowTable(2), 1812);
    m_strategies->horizontalHeader()->hide();
    m_current = Control(new QRadioButton(ControlText(1822)), 1822);
    m_new = Control(new QRadioButton(ControlText(1820)), 1820);
    m_classification = Control(rowTable(5), 1821);
    m_classification->setHorizontalHeaderLabels(
        {LabelText(7), LabelText(8), LabelText(9), LabelText(10), LabelText(11)});
    auto* add = Button(1312);
    auto* remove = Button(1313);

    // Radio buttons exclude each other per parent widget. The group box becomes the parent of
    // shares and options, so that pair switches independently of the current and new pair, which
    // belongs to the dialog itself.
    auto* classification = new QGroupBox(LabelText(4));
    auto* kinds = new QVBoxLayout(classification);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_shares, m_options, m_writing, m_systemParameters})
        kinds->addWidget(widget);
    auto* form = new QFormLayout;
    form->addRow(LabelText(2), m_group);
    form->addRow(LabelText(3), m_name);
    form->addRow(LabelText(5), m_schema);
    form->addRow(LabelText(6), m_key);
    auto* sectorLabel = new QLabel(LabelText(1));
    sectorLabel->setBuddy(m_sectors);
    auto* sectorColumn = new QVBoxLayout;
    sectorColumn->addWidget(sectorLabel);
    sectorColumn->addWidget(m_sectors);
    auto* settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(classification);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch();
    rowButtons->addWidget(m_current);
    rowButtons->addWidget(m_new);
    auto* top = new QHBoxLayout;
    top->addLayout(sectorColumn);
    top->addLayout(settings);
    top->addWidget(m_strategies, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(rowButtons);
    layout->addWidget(m_classification, 1);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));

    m_strategies->setRowCount(static_cast<int>(catalog.Count()));
    for (std::size_t i = 0; i < catalog.Count(); ++i) {
        const std::string& specification = catalog.Specifications()[i];
        // A strategy "abc" with specification "d" shows as "abc, d", and one without a
        // specification as plain "abc". This column is for the reader only; UpdateKey builds the
        // key from column 0.
        const std::string internal =
            catalog.InternalNames()[i] + (specification.empty() ? std::string() : ", " + specification);
        m_strategies->setItem(int(i), 0, cell(catalog.DisplayNames()[i]));
        m_strategies->setItem(int(i), 1, cell(internal));
    }
    m_strategies->resizeColumnsToContents();

    for (const auto& sector : doc.sectors) {
        m_sectors->addItem(QString::fromStdString(sector->name));
        // Offers each group name once. findText matches case here, so "Groep" and "groep" are two
        // choices.
        for (const auto& entry : sector->entries)
            if (const QString group = QString::fromStdString(entry->secondName); m_group->findText(group) < 0)
                m_group->addItem(group);
    }
    for (std::size_t i = 0; i < doc.schemas.size(); ++i)
        m_schema->addItem(QString::fromStdString(doc.schemas[i].name), int(i));
    // Sorted before the index is set, so the preselected schema is the first by name and not the
    // first in the document.
    m_schema->model()->sort(0);
    m_schema->setCurrentIndex(0);
    // These initial states are set before the signals are connected, so no handler runs yet. That
    // is why the writing box is hidden by hand here and why UpdateKey and ShowClassification are
    // called at the end.
    m_current->setChecked(true);
    m_shares->setChecked(true);
    m_writing->hide();

    // Looks up a strategy's parameters by key for Apply. It returns false, with both vectors
    // untouched, when the key has no descriptor, there is no price document or the strategy does
    // not bind.
    parameters = [this](const std::string& key, std::vector<std::string>* names, std::vector<int>* values) {
        const std::string descriptor = m_catalog.FindDescriptor(key);
        if (descriptor.empty() || !m_doc.PriceDocument())
            return false;
        ZSy strategy(m_doc.PriceDocument(), descriptor);
        if (!strategy.IsBound())
            return false;
        // Strategy parameters go first and money parameters after them, with one name and one
        // value pushed per parameter so that the two vectors stay in step. With two strategy
        // parameters and one money parameter appended to empty vectors, the money parameter is at
        // index 2. A null name becomes an empty string, as std::string may not be built from null.
        for (int i = 0; i < strategy.StrategyParamCount(); ++i) {
            names->push_back(strategy.StrategyParams()[i].name ? strategy.StrategyParams()[i].name : "");
            values->push_back(strategy.StrategyParams()[i].value);
        }
        for (int i = 0; i < strategy.MoneyParamCount(); ++i) {
            names->push_back(strategy.MoneyParams()[i].name ? strategy.MoneyParams()[i].name : "");
            values->push_back(strategy.MoneyParams()[i].value);
        }
        return true;
    };

    // One connection serves both buttons, because choosing options switches shares off and so
    // toggles it too. The writing box is visible only with options.
    connect(m_shares, &QRadioButton::toggled, this, [this](bool on) {
        m_writing->setVisible(!on);
        UpdateKey();
    });
    connect(m_writing, &QCheckBox::toggled, this, &ZAsrStrats::UpdateKey);
    connect(m_systemParameters, &QCheckBox::toggled, this, &ZAsrStrats::UpdateKey);
    connect(m_strategies, &QTableWidget::itemSelectionChanged, this, &ZAsrStrats::UpdateKey);
    connect(m_sectors, &QListWidget::itemSelectionChanged, this, &ZAsrStrats::ShowClassification);
    // Fires on switching either way, so m_new needs no connection of its own.
    connect(m_current, &QRadioButton::toggled, this, &ZAsrStrats::ShowClassification);
    connect(add, &QPushButton::clicked, this, &ZAsrStrats::OnAdd);
    connect(remove, &QPushButton::clicked, this, &ZAsrStrats::OnRemove);
    UpdateKey();
    ShowClassification();
}

bool ZAsrStrats::Prepare()
{
    // The stock caches are reset even when the schema check below then returns false.
    if (CQuorinDoc* prices = m_doc.PriceDocument())
        prices->ResetStockCaches();
    if (m_doc.schemas.empty()) {
        Alert("%s", SectorText(res_ids::IDS_ASR_SCHEMA_FIRST).c_str());
        return false;
    }
    return true;
}

void ZAsrStrats::UpdateKey()
{
    const QList<QTableWidgetSelectionRange> ranges = m_strategies->selectedRanges();
    // Exactly one row must be selected. Rows 2 and 5 give two ranges, and rows 2 and 3 can be a
    // single range with a rowCount of 2; both clear the key but leave the name as it is.
    if (ranges.size() != 1 || ranges.front().rowCount() != 1) {
        m_key->clear();
        return;
    }
    const int row = ranges.front().topRow();
    const std::string key = SectorStrategyKey(m_strategies->item(row, 0)->text().toStdString(), m_options->isChecked(),
                                              m_writing->isChecked(), m_systemParameters->isChecked());
    m_key->setText(QString::fromStdString(key));
    // The name follows the key, so a name typed by hand is overwritten at the next change of
    // strategy or kind. Type it last.
    m_name->setText(m_key->text());
}

std::vector<std::string> ZAsrStrats::SelectedSectors() const
{
    std::vector<std::string> names;
    for (int row = 0; row < m_sectors->count(); ++row)
        if (m_sectors->item(row)->isSelected())
            names.push_back(m_sectors->item(row)->text().toStdString());
    return names;
}

void ZAsrStrats::OnAdd()
{
    const std::vector<std::string> sectors = SelectedSectors();
    if (sectors.empty()) {
        Alert("%s", SectorText(res_ids::IDS_ASR_SELECT_ONE_SECTOR).c_str());
        m_sectors->setFocus();
        return;
    }
    const std::string group = m_group->currentText().trimmed().toStdString();
    if (group.empty()) {
        Alert("%s", SectorText(res_ids::IDS_ASR_FILL_GROUP).c_str());
        m_group->setFocus();
        return;
    }
    const std::string name = m_name->text().trimmed().toStdString();
    if (name.empty()) {
        Alert("%s", SectorText(res_ids::IDS_ASR_FILL_NAME).c_str());
        m_name->setFocus();
        return;
    }
    // UpdateKey empties this label unless a single strategy row is selected, so it doubles as the
    // test for a chosen strategy.
    if (m_key->text().isEmpty()) {
        Alert("%s", SectorText(res_ids::IDS_ASR_SELECT_STRATEGY).c_str());
        return;
    }
    m_rows.Add(sectors, group, name, m_key->text().toStdString(), m_schema->currentText().toStdString());
    if (m_group->findText(QString::fromStdString(group)) < 0)
        m_group->addItem(QString::fromStdString(group));
    // Switching to the new rows turns m_current off, and its toggled signal would redraw the
    // table. It is blocked so that the call below draws once; that call is needed anyway, as
    // nothing toggles when the new rows were already showing.
    const QSignalBlocker quiet(m_current);
    m_new->setChecked(true);
    ShowClassification();
}

void ZAsrStrats::OnRemove()
{
    if (m_current->isChecked()) {
        Alert("%s", SectorText(res_ids::IDS_ASR_ONLY_NEW).c_str());
        return;
    }
    std::vector<ZAsrStratRow> rows;
    for (const QModelIndex& index : m_classification->selectionModel()->selectedRows()) {
        // Rows are identified by their five texts, not by table position, because the table shows
        // only the selected sectors. The column order must match the one ShowClassification
        // writes: sector, group, name, strategy, schema.
        auto text = [&](int column) { return m_classification->item(index.row(), column)->text().toStdString(); };
        rows.push_back({text(0), text(1), text(2), text(3), text(4)});
    }
    if (rows.empty()) {
        Alert("%s", SectorText(res_ids::IDS_ASR_SELECT_ROWS).c_str());
        return;
    }
    m_rows.Remove(rows);
    ShowClassification();
}

void ZAsrStrats::ShowClassification()
{
    m_classification->setUpdatesEnabled(false);
    m_classification->setRowCount(0);
    const std::vector<ZAsrStratRow>& rows = m_current->isChecked() ? m_rows.Current() : m_rows.New();
    // The sector loop is the outer one, so rows appear grouped in the order of the sector list,
    // keeping their own order within a sector. With no sector selected the table stays empty.
    for (const std::string& sector : SelectedSectors())
        for (const ZAsrStratRow& row : rows) {
            if (row.sector != sector)
                continue;
            const int at = m_classification->rowCount();
            m_classification->insertRow(at);
            int column = 0;
            for (const std::string* text : {&row.sector, &row.group, &row.name, &row.strategy, &row.schema})
                m_classification->setItem(at, column++, cell(*text));
        }
    m_classification->setUpdatesEnabled(true);
    m_classification->resizeColumnsToContents();
}

void ZAsrStrats::accept()
{
    // Apply runs before the dialog closes and receives the parameter lookup, which reads the price
    // document through this dialog and so needs it alive.
    m_rows.Apply(m_doc, parameters);
    ZDialog::accept();
}
