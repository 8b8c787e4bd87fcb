/*
 * Lets the user adapt how the parts of a print job are laid out, and keeps the choices in the
 * job's layout under a key for each part. ZAdapt lists the header, the items and the footer and
 * shows a text or grid page for the chosen one; it saves the old page before it opens the next.
 * The grid page redraws a preview from the job's item and then applies mask, font and widths in
 * that order. Its two helper dialogs pick hidden columns, handed back through a mask, and column
 * widths, written straight to the layout.
 */
#include "adapt_dialog.h"

#include "flex_grid.h"
#include "font_dialog.h"
#include "font_qt.h"
#include "message_box.h"
#include "print_item.h"
#include "print_job.h"
#include "print_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace printserv;

namespace {

constexpr int kEditorHelp = 133079;
constexpr int kHideColumnsHelp = 133090;
constexpr int kGridSizeHelp = 133091;

// Names the widget ctl_ plus its id and returns it with its own type, so a control can be created,
// named and assigned in one expression.
template <typename Widget>
Widget* named(Widget* widget, int id)
{
    widget->setObjectName(QStringLiteral("ctl_%1").arg(id));
    return widget;
}

QPushButton* button(QWidget* parent, int templateId, int id)
{
    auto* b = named(new QPushButton(printText(templateText(templateId, id)), parent), id);
    // Qt makes push buttons in a dialog auto-default, so Enter could press any of them. With that
    // off, only a button that is explicitly set as default answers Enter.
    b->setAutoDefault(false);
    return b;
}

QToolButton* fontButton(QWidget* parent, int id, int tipTemplate)
{
    auto* b = named(new QToolButton(parent), id);
    b->setText(QStringLiteral("A"));
    b->setToolTip(printText(templateLabel(tipTemplate, 2)));
    return b;
}

std::string flag(bool on)
{
    return on ? "1" : "0";
}

// Columns count from 0 in the grid and from 1 for the user, so column 0 is shown as number 1.
QString columnText(int column, const std::string& title)
{
    return QStringLiteral("%1 %2: %3").arg(printText(IdsColumn)).arg(column + 1).arg(QString::fromStdString(title));
}

} // namespace

// The text page.

ZAdaptText::ZAdaptText(ZPrintJob& job, int index, QWidget* parent) : ZAdaptChild(parent), m_job(job), m_index(index)
{
    m_specLabel = named(new QLabel(this), 2013);
    QToolButton* choose = fontButton(this, 2012, DlgAdaptText);
    choose->setToolTip(printText(templateLabel(DlgAdaptText, 2)));
    connect(choose, &QToolButton::clicked, this, &ZAdaptText::chooseFont);
    m_sample = named(new QLabel(this), 2010);
    m_sample->setWordWrap(true);
    m_sample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sample->setFrameShape(QFrame::StyledPanel);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(printText(templateLabel(DlgAdaptText, 1)), this));
    top->addWidget(m_specLabel, 1);
    top->addWidget(choose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_sample, 1);

    // Index -1 stands for the header and -2 for the footer; other values are places in the job. A
    // place without an item gives an empty sample.
    const std::string text = index == -1 ? job.header : index == -2 ? job.footer : (job.Item(index) ? job.Item(index)->GetText().toStdString() : "");
    m_sample->setText(QString::fromStdString(text));
    const std::string key = ItemKey(index);
    // A font is taken over only from an entry stored as Text. For any other entry the page starts
    // with an empty specification.
    SetFontSpec(m_job.layout.ReadItemValue(key, "Type", "") == "Text" ? m_job.layout.ReadItemValue(key, "Font", "") : "");
}

void ZAdaptText::SetFontSpec(const std::string& spec)
{
    m_spec = spec;
    m_specLabel->setText(QString::fromStdString(spec));
    // An empty specification shows the sample in the page's own font, while m_spec stays empty and
    // is saved that way.
    m_sample->setFont(spec.empty() ? font() : FontFromSpec(spec));
}

void ZAdaptText::chooseFont()
{
    // The chooser works on a copy, so any result other than 0 leaves the current font as it was.
    std::string spec = m_spec;
    if (ChooseFontSpec(&spec) == 0)
        SetFontSpec(spec);
}

// With ask set, the user is questioned only when the font differs from the stored one, and a
// refusal leaves the whole entry unwritten, Present included. A negative present keeps the stored
// flag.
void ZAdaptText::Save(int present, bool ask)
{
    const std::string key = ItemKey(m_index);
    if (ask && m_job.layout.ReadItemValue(key, "Font", "") != m_spec
        && !AskYesNo("%s", printText(IdsSaveChanges).toUtf8().constData()))
        return;
    m_job.layout.WriteItemValue(key, "Type", "Text");
    m_job.layout.WriteItemValue(key, "Font", m_spec);
    if (present >= 0)
        m_job.layout.WriteItemValue(key, "Present", flag(present != 0));
}

// The grid page.

ZAdaptGrid::ZAdaptGrid(ZPrintJob& job, int place, QWidget* parent) : ZAdaptChild(parent), m_job(job), m_place(place)
{
    const ZPrintItem* item = job.Item(place);
    if (item && item->Kind() == kPrintGridMatrix)
        m_stride = item->Stride();
    m_specLabel = named(new QLabel(this), 2017);
    QToolButton* choose = fontButton(this, 2018, DlgAdaptText);
    QPushButton* hide = button(this, DlgAdaptGrid, 2020);
    m_autosize = named(new QCheckBox(printText(templateText(DlgAdaptGrid, 2024)), this), 2024);
    m_sizes = button(this, DlgAdaptGrid, 2025);
    m_tables = named(new QComboBox(this), 2029);
    m_preview = named(new CvsFlexGrid(this), 2019);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(printText(templateLabel(DlgAdaptGrid, 1)), this));
    top->addWidget(m_specLabel, 1);
    top->addWidget(choose);
    auto* middle = new QHBoxLayout;
    middle->addWidget(hide);
    middle->addWidget(m_autosize);
    middle->addWidget(m_sizes);
    middle->addStretch(1);
    middle->addWidget(m_tables);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(m_preview, 1);

    // The grids of a matrix lie row by row, m_stride to a row, so with a stride of 3 grid 4
    // belongs to table column 4 % 3 + 1 = 2. Grids with the same column and column count share one
    // entry, whose data is the index of the first of them.
    if (m_stride > 1 && item) {
        // One entry per table column and column count.
        for (int i = 0; i < item->Count(); ++i) {
            const int table = i % m_stride + 1;
            const int columns = item->GridAt(i)->GetCols();
            const QString text = printText(IdsTableColumns).arg(table).arg(columns);
            if (m_tables->findText(text, Qt::MatchFixedString | Qt::MatchStartsWith) < 0)
                m_tables->addItem(text, i);
        }
        m_tables->setCurrentIndex(0);
    } else {
        m_tables->hide();
    }
    // Fills the preview without a mask first, because readSettings returns without filling it when
    // the stored entry is not a Grid.
    fill(false);
    readSettings();
    applyFont();
    applySizes();

    connect(choose, &QToolButton::clicked, this, [this] {
        std::string spec = m_spec;
        if (ChooseFontSpec(&spec) == 0)
            SetFontSpec(spec);
    });
    connect(hide, &QPushButton::clicked, this, &ZAdaptGrid::hideColumns);
    connect(m_autosize, &QCheckBox::toggled, this, &ZAdaptGrid::applySizes);
    connect(m_sizes, &QPushButton::clicked, this, &ZAdaptGrid::adjustSizes);
    // The activated signal comes only from a choice by the user, so the setCurrentIndex in
    // ChooseTable does not call it again.
    connect(m_tables, &QComboBox::activated, this, &ZAdaptGrid::ChooseTable);
}

// A matrix keeps settings for each table column and column count, so grids that agree in both
// share them. A single grid, or a place without a usable grid, falls back on the key of the item
// itself.
std::string ZAdaptGrid::GridKey() const
{
    const std::string key = ItemKey(m_place);
    const ZPrintItem* item = m_job.Item(m_place);
    if (m_stride < 2 || !item || !item->GridAt(m_current))
        return key;
    return MatrixGridKey(key, m_current % m_stride, item->GridAt(m_current)->GetCols());
}

// Builds the preview again from the job's item, which is how columns hidden earlier come back.
// Callers have to apply font and widths afterwards, as the new content does not carry them.
void ZAdaptGrid::fill(bool withMask)
{
    const ZPrintItem* item = m_job.Item(m_place);
    if (!item)
        return;
    if (item->Kind() == kPrintGrid)
        item->CopyGrid(*m_preview);
    else
        item->JoinGrids(*m_preview, m_current, true);
    if (withMask)
        HideMaskedColumns(*m_preview, m_mask);
}

void ZAdaptGrid::readSettings()
{
    const std::string key = GridKey();
    // A missing type counts as Grid, so a grid that was never saved still gets the defaults below.
    // An entry of another type leaves mask, font and check box as they are.
    if (m_job.layout.ReadItemValue(key, "Type", "Grid") != "Grid")
        return;
    m_mask = LeadingNumber(m_job.layout.ReadItemValue(key, "Mask", "0"));
    fill(true);
    m_spec = m_job.layout.ReadItemValue(key, "Font", kDefaultFont);
    m_specLabel->setText(QString::fromStdString(m_spec));
    // Without the blocker setChecked would run applySizes through the toggled signal, before the
    // caller has applied the font. The callers do both themselves, in order.
    const QSignalBlocker blocker(m_autosize);
    m_autosize->setChecked(LeadingNumber(m_job.layout.ReadItemValue(key, "Autosize", "0")) != 0);
}

void ZAdaptGrid::SetMask(long mask)
{
    m_mask = mask;
    fill(true);
    applyFont();
    // applyFont sizes the columns to their content, so the stored widths have to be put back after
    // it.
    applySizes();
}

void ZAdaptGrid::SetFontSpec(const std::string& spec)
{
    m_spec = spec;
    m_specLabel->setText(QString::fromStdString(spec));
    applyFont();
}

void ZAdaptGrid::applyFont()
{
    m_preview->SetRedraw(false);
    // Covers all rows and columns of the preview. Drawing is off meanwhile, so the steps in
    // between do not show.
    ApplyFontSpec(*m_preview, m_spec, m_preview->GetRows(), 0, m_preview->GetCols(), false);
    AutoSizeGrid(*m_preview);
    m_preview->SetRedraw(true);
}

// With automatic sizing the widths follow from the content and the button for setting them is
// hidden. Otherwise each visible column gets its stored width in twips, or 1000, about 0.7 inch,
// when none is stored.
void ZAdaptGrid::applySizes()
{
    if (m_autosize->isChecked()) {
        AutoSizeGrid(*m_preview);
        m_sizes->hide();
        return;
    }
    const std::string key = GridKey();
    for (int c = 0; c < m_preview->GetCols(); ++c)
        if (!m_preview->GetColHidden(c))
            m_preview->SetColWidthTwips(c, static_cast<int>(LeadingNumber(m_job.layout.ReadItemValue(key, "size" + std::to_string(c), "1000"))));
    m_sizes->show();
}

void ZAdaptGrid::hideColumns()
{
    // The dialog lists only columns that are visible in the preview, so the hidden ones must be
    // shown first or the user could not bring them back.
    fill(false);
    long mask = m_mask;
    ZHideColumns dialog(*m_preview, &mask, this);
    dialog.DoModal();
    // Also needed after Cancel: mask then still has its old value, and this hides the columns
    // again that were shown for the dialog.
    SetMask(mask);
}

void ZAdaptGrid::adjustSizes()
{
    ZGridSize dialog(m_job, GridKey(), *m_preview, this);
    dialog.DoModal();
    // The dialog writes the widths to the layout under the same key, and applySizes reads them
    // back from there.
    applySizes();
}

void ZAdaptGrid::ChooseTable(int index)
{
    // Has to come before m_current changes, since GridKey still names the table being left. The -1
    // keeps the item's Present flag as stored, and no question is asked.
    Save(-1, false);
    const int grid = m_tables->itemData(index).toInt();
    const ZPrintItem* item = m_job.Item(m_place);
    if (!item || !item->GridAt(grid))
        return;
    m_current = grid;
    m_tables->setCurrentIndex(index);
    // Back to the defaults first, so that a table whose entry readSettings skips does not inherit
    // the mask and font of the previous one.
    m_mask = 0;
    m_spec = kDefaultFont;
    fill(false);
    readSettings();
    applyFont();
    applySizes();
}

void ZAdaptGrid::Save(int present, bool ask)
{
    // The flag belongs to the item as a whole, so it goes under the item's key while the rest goes
    // under GridKey. It is written before the question and therefore kept even when the user
    // answers no.
    if (present >= 0)
        m_job.layout.WriteItemValue(ItemKey(m_place), "Present", flag(present != 0));
    const std::string key = GridKey();
    if (ask && m_job.layout.ReadItemValue(key, "Font", "") != m_spec
        && !AskYesNo("%s", printText(IdsSaveChanges).toUtf8().constData()))
        return;
    // Column widths are not written here; ZGridSize stores them when it is accepted.
    m_job.layout.WriteItemValue(key, "Type", "Grid");
    m_job.layout.WriteItemValue(key, "Font", m_spec);
    m_job.layout.WriteItemValue(key, "Mask", std::to_string(m_mask));
    m_job.layout.WriteItemValue(key, "Autosize", flag(m_autosize->isChecked()));
}

// The editor.

ZAdapt::ZAdapt(ZPrintJob& job, QWidget* owner) : ZDialog(DlgAdapt, owner), m_job(job)
{
    m_entries = named(new QListWidget(this), 2006);
    m_entries->setMaximumWidth(180);
    m_present = named(new QCheckBox(printText(templateText(DlgAdapt, 2008)), this), 2008);
    QPushButton* save = button(this, DlgAdapt, 2016);
    QPushButton* help = button(this, DlgAdapt, 2022);

    if (!job.header.empty()) {
        auto* entry = new QListWidgetItem(printText(IdsHeader), m_entries);
        // The entry's data is the place that select() later passes on: -1 for the header, -2 for
        // the footer and the index in the job for an item. Rows cannot serve for this, since an
        // empty header is left out and shifts them.
        entry->setData(Qt::UserRole, -1);
    }
    // The list ends at the first place for which the job returns no item.
    for (int place = 0; const ZPrintItem* item = job.Item(place); ++place) {
        auto* entry = new QListWidgetItem(item->GetCaption(), m_entries);
        entry->setData(Qt::UserRole, place);
    }
    if (!job.footer.empty()) {
        auto* entry = new QListWidgetItem(printText(IdsFooter), m_entries);
        entry->setData(Qt::UserRole, -2);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(m_present);
    top->addWidget(save);
    top->addStretch(1);
    top->addWidget(help);
    m_pageArea = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addLayout(m_pageArea, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_entries);
    layout->addLayout(right, 1);
    resize(760, 480);

    connect(m_entries, &QListWidget::currentRowChanged, this, &ZAdapt::select);
    connect(save, &QPushButton::clicked, this, &ZAdapt::SaveCurrent);
    connect(help, &QPushButton::clicked, this, [] { ShowPrintHelp(kEditorHelp); });
}

std::string ZAdapt::currentKey() const
{
    return ItemKey(m_current);
}

// Saves the entry that is being left. An item without a page of its own has only its Present flag
// to save, and with -100, no entry chosen, there is nothing to write.
void ZAdapt::leaveCurrent(bool ask)
{
    const int present = m_present->isChecked() ? 1 : 0;
    if (m_page)
        m_page->Save(present, ask);
    else if (m_current != -100)
        m_job.layout.WriteItemValue(currentKey(), "Present", present ? "1" : "0");
}

void ZAdapt::select()
{
    // Must run first: the check box, the page and m_current still belong to the previous entry
    // here.
    leaveCurrent(true);
    m_page.reset();
    const QListWidgetItem* entry = m_entries->currentItem();
    if (!entry) {
        m_current = -100;
        return;
    }
    m_current = entry->data(Qt::UserRole).toInt();
    // An entry without a stored flag counts as present.
    m_present->setChecked(m_job.layout.ReadItemValue(currentKey(), "Present", "1") == "1");
    const ZPrintItem* item = m_job.Item(m_current);
    // Negative places are the header and footer, which are edited as text. An item that is neither
    // text nor a grid gets no page, only the check box.
    if (m_current < 0 || (item && item->Kind() == kPrintText))
        m_page = std::make_unique<ZAdaptText>(m_job, m_current, this);
    else if (item && (item->Kind() == kPrintGrid || item->Kind() == kPrintGridMatrix))
        m_page = std::make_unique<ZAdaptGrid>(m_job, m_current, this);
    if (m_page)
        m_pageArea->addWidget(m_page.get());
}

// Pressing the save button already says yes, so the page saves without asking and stays open.
void ZAdapt::SaveCurrent()
{
    const int present = m_present->isChecked() ? 1 : 0;
    if (m_page)
        m_page->Save(present, false);
    else if (m_current != -100)
        m_job.layout.WriteItemValue(currentKey(), "Present", present ? "1" : "0");
}

void ZAdapt::reject()
{
    // Closing the dialog does not change the selected row, so select() does not run and the last
    // entry has to be saved here.
    leaveCurrent(true);
    ZDialog::reject();
}

void ZAdapt::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        ShowPrintHelp(kEditorHelp);
    else
        ZDialog::keyPressEvent(event);
}

// Hidden columns.

ZHideColumns::ZHideColumns(const CvsFlexGrid& grid, long* mask, QWidget* owner)
    : ZDialog(DlgHideColumns, owner), m_mask(mask)
{
    m_list = named(new QListWidget(this), 2021);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int c = 0; c < grid.GetCols(); ++c) {
        if (grid.GetColHidden(c))
            continue;
        auto* entry = new QListWidgetItem(columnText(c, grid.GetTextMatrix(0, c)), m_list);
        // Columns already hidden are skipped, so a row number may differ from its column; the data
        // keeps the real column.
        entry->setData(Qt::UserRole, c);
        // Bit c of the mask stands for column c, so a mask of 5 selects columns 0 and 2. Only the
        // first 32 columns have a bit.
        if (c < 32 && ((static_cast<unsigned long>(*mask) >> c) & 1u))
            entry->setSelected(true);
    }
    QPushButton* ok = button(this, DlgHideColumns, 1);
    // button() switched the automatic default off, so OK has to be named as the button for Enter.
    ok->setDefault(true);
    QPushButton* cancel = button(this, DlgHideColumns, 2);
    QPushButton* help = button(this, DlgHideColumns, 2023);
    connect(ok, &QPushButton::clicked, this, &ZHideColumns::accept);
    connect(cancel, &QPushButton::clicked, this, &ZHideColumns::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowPrintHelp(kHideColumnsHelp); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch(1);
    auto* body = new QVBoxLayout;
    auto* label = new QLabel(printText(templateLabel(DlgHideColumns, 1)), this);
    label->setWordWrap(true);
    body->addWidget(label);
    body->addWidget(m_list, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

// Builds the mask anew from the selection: columns 0 and 2 give 1 + 4 = 5, and an empty selection
// gives 0. The caller's mask is written only here, so cancelling leaves it alone. A column from 32
// on is ignored.
void ZHideColumns::accept()
{
    unsigned long mask = 0;
    for (const QListWidgetItem* entry : m_list->selectedItems()) {
        const int column = entry->data(Qt::UserRole).toInt();
        if (column < 32)
            mask |= 1ul << column;
    }
    *m_mask = static_cast<long>(mask);
    ZDialog::accept();
}

// Column sizes.

ZGridSize::ZGridSize(ZPrintJob& job, const std::string& gridKey, const CvsFlexGrid& preview, QWidget* owner)
    : ZDialog(DlgGridSize, owner), m_job(job), m_key(gridKey), m_preview(preview)
{
    m_sizes = named(new CvsFlexGrid(this), 2028);
    m_total = named(new QLabel(this), 2030);
    m_sizes->SetCols(2);
    m_sizes->SetRows(1);
    m_sizes->SetFixedRows(1);
    m_sizes->SetTextMatrix(0, 0, printText(IdsColumn).toStdString());
    m_sizes->SetTextMatrix(0, 1, printText(IdsSize).toStdString());
    for (int c = 0; c < preview.GetCols(); ++c) {
        if (preview.GetColHidden(c))
            continue;
        const int row = m_sizes->GetRows();
        m_sizes->SetRows(row + 1);
        m_sizes->SetTextMatrix(row, 0, columnText(c, preview.GetTextMatrix(0, c)).toStdString());
        m_sizes->SetTextMatrix(row, 1, m_job.layout.ReadItemValue(m_key, "size" + std::to_string(c), "1000"));
        // Row 0 of the grid is the fixed heading, which item() does not count, hence row - 1.
        // Leaving out the editable flag protects the column names while the widths can be edited.
        m_sizes->item(row - 1, 0)->setFlags(Qt::ItemIsEnabled);
    }
    m_sizes->SetEditable(true);
    m_sizes->AutoSize(0, 1);
    connect(m_sizes, &CvsFlexGrid::CellEdited, this, [this](int, int col) {
        // Only the width column counts towards the total.
        if (col == 1)
            updateTotal();
    });
    updateTotal();

    QPushButton* ok = button(this, DlgGridSize, 1);
    ok->setDefault(true);
    QPushButton* cancel = button(this, DlgGridSize, 2);
    QPushButton* help = button(this, DlgGridSize, 57670);
    connect(ok, &QPushButton::clicked, this, &ZGridSize::accept);
    connect(cancel, &QPushButton::clicked, this, &ZGridSize::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowPrintHelp(kGridSizeHelp); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch(1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(printText(templateLabel(DlgGridSize, 1)), this));
    totalRow->addWidget(m_total, 1);
    auto* body = new QVBoxLayout;
    body->addWidget(m_sizes, 1);
    body->addLayout(totalRow);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

QString ZGridSize::Total() const
{
    return m_total->text();
}

void ZGridSize::updateTotal()
{
    long total = 0;
    // Starts at 1 to pass over the heading row.
    for (int r = 1; r < m_sizes->GetRows(); ++r)
        total += LeadingNumber(m_sizes->GetTextMatrix(r, 1));
    m_total->setText(QString::number(total));
}

// Walks the columns just as the constructor did, so that row and column stay in step. With column
// 1 hidden, row 1 is written as size0 and row 2 as size2, and the hidden column keeps its stored
// width. The preview must therefore not change its hidden columns while the dialog is open.
// Nothing is written to an entry of another type than Grid.
void ZGridSize::accept()
{
    if (m_job.layout.ReadItemValue(m_key, "Type", "Grid") == "Grid") {
        int row = 1;
        for (int c = 0; c < m_preview.GetCols(); ++c) {
            if (m_preview.GetColHidden(c))
                continue;
            m_job.layout.WriteItemValue(m_key, "size" + std::to_string(c), m_sizes->GetTextMatrix(row++, 1));
        }
    }
    ZDialog::accept();
}
