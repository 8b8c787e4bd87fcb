/*
 * Shows price statistics of stocks in a grid and lets the user choose columns, export or print.
 * Collect comes first: it picks the stocks, runs a ZStatPass while polling the progress window,
 * and copies the result into m_rows and from there into the grid. The export is built from m_rows,
 * while printing takes the grid itself. The column choice lives in the settings rather than in the
 * dialog: ZStatCol writes the mask, and the grid and the export each read it afresh through
 * StatColumnMask.
 */
#include "stat_dialog.h"

#include "export_format.h"
#include "file_dialogs.h"
#include "file_utils.h"
#include "flex_grid.h"
#include "grid_print.h"
#include "message_box.h"
#include "pf_export.h"
#include "profile.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "safe_save.h"
#include "stat_pass.h"
#include "strings_analysis_studies.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

namespace {

// kWords is the first of eleven consecutive labels, 60 to 70, which words() reads in sequence.
enum Label : unsigned {
    kNoPrices = 50,
    kProgressText,
    kExportTitle,
    kExportFilter,
    kPrintHeader,
    kExportFailed,
    kWords = 60,
};

// The check box of each mask bit, in bit order.
constexpr unsigned kBitBoxes[17] = {1664, 1662, 1661, 1663, 1660, 1649, 1648, 1652, 1653,
                                    1651, 1650, 1654, 1655, 1659, 1656, 1657, 1658};
// A twip is 1/1440 inch, so this is 0.625 inch.
constexpr int kMinimumPriceTwips = 900;

}  // namespace

int StatColumnMask()
{
    // The default of -1 has every bit set, so all columns count as chosen until a choice is
    // stored.
    return GetProfileInt("Settings", "StatCol", -1);
}

ZStat::ZStat(CQuorinDoc* doc, QWidget* owner)
    : ZDialog(res_ids::IDD_STAT, owner), m_doc(doc), m_grid(Control(new CvsFlexGrid, 1292))
{
    setSizeGripEnabled(true);
    setMinimumSize(400, 350);
    m_grid->SetCols(kStatColumns);
    m_grid->SetFixedRows(kStatHeaderRows);
    m_grid->SetRows(kStatHeaderRows);
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionByRow);
    auto* print = Button(1293);
    auto* exportButton = Button(1295);
    auto* columns = Button(1311);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(print, QDialogButtonBox::ActionRole);
    buttons->addButton(exportButton, QDialogButtonBox::ActionRole);
    buttons->addButton(columns, QDialogButtonBox::ActionRole);
    buttons->addButton(Button(kCancelControl), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    // The size used when no placement is stored; setGeometry below overrides it otherwise.
    resize(980, 520);
    if (const auto& stored = m_placement.Geometry()) {
        // Stored relative to the main window's client area.
        QRect placed = *stored;
        // A top-level window is placed in screen coordinates. With the owner's origin at (100,
        // 50), a stored corner of (20, 30) becomes (120, 80); without an owner the stored corner
        // is used as it is.
        if (owner)
            placed.moveTopLeft(owner->mapToGlobal(placed.topLeft()));
        setGeometry(placed);
    }
    connect(print, &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { OnExport(); });
    connect(columns, &QPushButton::clicked, this, [this] { OnColumns(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &ZDialog::reject);
}

ZStat::~ZStat() = default;

void ZStat::showEvent(QShowEvent* event)
{
    ZDialog::showEvent(event);
    // A show event also comes when the window is shown again after hiding; the flag keeps the
    // stored placement to the first time.
    if (!m_placed) {
        m_placed = true;
        m_placement.ShowPlaced(this);
    }
}

ZStatWords ZStat::words() const
{
    ZStatWords w;
    // The order of the fields must match the order of the labels from kWords on: high takes 60,
    // day takes 70. Moving one without the other puts words under the wrong headings.
    std::string* fields[] = {&w.high,   &w.low,   &w.price, &w.date,  &w.yearEnd, &w.stock,
                             &w.change, &w.year,  &w.month, &w.week,  &w.day};
    unsigned label = kWords;
    for (std::string* field : fields)
        *field = LabelText(label++).toStdString();
    return w;
}

bool ZStat::Collect()
{
    QuorinDocHost& host = GetQuorinDocHost();
    // Kept in a member because OnExport later needs the same date for the report.
    m_working = host.GetWorkingDate();
    m_listed.clear();
    // A stock is listed only if it has a price series with a value that is not negative on the
    // working date; 0 still counts as a price.
    if (m_doc->stocks) {
        ZListIter<ZStock> it(m_doc->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            if (stock->prices && stock->prices->GetValueAt(m_working) >= 0)
                m_listed.push_back(stock);
    }
    if (m_listed.empty()) {
        Alert("%s", LabelText(kNoPrices).toStdString().c_str());
        return false;
    }
    const ZStatReferenceDays days = ZStatReferenceDays::From(m_working);
    bool stopped = false;
    {
        const ZProgressLevel progress(host, LabelText(kProgressText).toStdString());
        // The pass works from m_listed while the loop below runs, so the list must not change
        // until Wait has returned.
        ZStatPass pass(m_listed, days);
        // The user's Stop ends the pass and the dialog does not open.
        do {
            // This thread only reports progress and asks for the user's Stop; the short sleep
            // keeps it from spinning while the worker computes.
            stopped = host.StepProgress(static_cast<std::size_t>(pass.Done()), static_cast<std::size_t>(pass.Total()));
            if (!stopped && pass.Done() < pass.Total())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (!stopped && pass.Done() < pass.Total());
        // Both ways out of the loop pass here. The worker has to be finished before its rows are
        // read and before the pass is destroyed at the end of the block.
        pass.Stop();
        pass.Wait();
        if (!stopped) {
            const auto headers = StatHeaderRows(days, words());
            // assign drops the rows of an earlier Collect, so a second call does not append to
            // them.
            m_rows.assign(headers.begin(), headers.end());
            for (int n = 0; n < pass.Total(); ++n)
                m_rows.push_back(pass.Row(n));
        }
    }
    // Returns before the grid is touched; after a stop m_rows has not been replaced either.
    if (stopped)
        return false;

    // Redrawing stays off until the mask is applied, so columns about to be hidden do not flash
    // up.
    m_grid->SetRedraw(false);
    m_grid->SetRows(static_cast<int>(m_rows.size()));
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        for (int col = 0; col < kStatColumns; ++col)
            m_grid->SetTextMatrix(row, col, m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
    for (int row = 0; row < kStatHeaderRows; ++row)
        for (int col = 0; col < kStatColumns; ++col)
            m_grid->SetCellAlignment(row, col, CvsFlexGrid::flexAlignCenterMiddle);
    for (int col = 0; col < kStatColumns; ++col)
        if (col != kStatNameColumn)
            m_grid->SetColAlignment(col, CvsFlexGrid::flexAlignRightCenter);
    // Must come before ApplyColumnMask, which compares the fitted widths with the minimum; fitting
    // afterwards could undo its widening.
    m_grid->AutoSize(0, kStatColumns - 1);
    ApplyColumnMask();
    m_grid->SetRedraw(true);
    return true;
}

// Sets every column to shown or hidden, so it can be repeated after any change of the mask. With
// its date hidden, a price column 600 twips wide is widened to 900, while one of 1000 keeps its
// width.
void ZStat::ApplyColumnMask()
{
    const int mask = StatColumnMask();
    for (int col = 0; col < kStatColumns; ++col)
        m_grid->SetColHidden(col, !IsStatColumnShown(mask, col));
    // A price shown without its date keeps room for its header.
    for (const auto& [price, date] : kStatPriceDatePairs)
        if (IsStatColumnShown(mask, price) && !IsStatColumnShown(mask, date) &&
            m_grid->GetColWidthTwips(price) < kMinimumPriceTwips)
            m_grid->SetColWidthTwips(price, kMinimumPriceTwips);
}

void ZStat::OnColumns()
{
    ZStatCol columns(this);
    // ZStatCol has already stored the new mask when DoModal returns OK, so applying it just means
    // reading the settings again.
    if (columns.DoModal() == IDOK)
        ApplyColumnMask();
}

void ZStat::OnExport()
{
    const ZExportFormat format;
    const std::string extension = format.GetExtension();
    // The file dialog takes each filter as a pair: the text shown, then the pattern.
    const std::vector<std::string> filters{
        LabelText(kExportFilter).arg(QString::fromStdString(extension)).toStdString(), "*." + extension};
    std::string path = ChooseFile(LabelText(kExportTitle).toStdString(), &filters,
                                  GetProfileString("Data", "Directory", ""), false);
    if (path.empty())
        return;
    // Whatever extension was picked or typed, the file gets the one of the export format.
    ReplaceExtension(&path, extension);
    // Built from the collected rows, not the grid's cells, so the mask has to be passed along.
    const std::string text = StatExportText(m_rows, StatColumnMask(), StatReportDate(m_listed, m_working), format);
    const std::string bytes = PfExportFileBytes(text);
    // The save gets a view of the bytes, not a copy, so the string must live until the call
    // returns.
    const SafeSaveResult saved =
        SaveFileSafely(path, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (!saved)
        Alert("%s", LabelText(kExportFailed)
                        .arg(QString::fromStdString(path), QString::fromStdString(saved.error))
                        .toStdString()
                        .c_str());
}

void ZStat::OnPrint()
{
    PrintGrids(this, {m_grid}, "Stat", LabelText(kPrintHeader).toStdString());
}

ZStatCol::ZStatCol(QWidget* owner) : ZDialog(res_ids::IDD_STATCOL, owner)
{
    // Unsigned, so that the shifts below work on plain bits even for the default of -1.
    const unsigned mask = static_cast<unsigned>(StatColumnMask());
    auto* boxes = new QGridLayout;
    for (int bit = 0; bit < 17; ++bit) {
        m_boxes[bit] = Control(new QCheckBox(ControlText(kBitBoxes[bit])), kBitBoxes[bit]);
        // The shift binds tighter than the &: a mask of 5 ticks the boxes of bits 0 and 2.
        m_boxes[bit]->setChecked((mask >> bit & 1U) != 0);
        // Fills downwards, nine boxes to a column: bits 0 to 8 on the left, 9 to 16 on the right,
        // so bit 10 lands in row 1 of column 1.
        boxes->addWidget(m_boxes[bit], bit % 9, bit / 9);
    }
    // Only ticks the boxes; nothing is stored until the dialog is accepted.
    auto* all = Button(1311);
    connect(all, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : m_boxes)
            box->setChecked(true);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(all, 0, Qt::AlignLeft);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
}

// Builds the mask from zero, so bits above 16 are dropped: with every box ticked, 131071 is
// stored, not -1. The mask is written before the base class closes the dialog, because OnColumns
// reads it right afterwards.
void ZStatCol::accept()
{
    int mask = 0;
    for (int bit = 0; bit < 17; ++bit)
        if (m_boxes[bit]->isChecked())
            mask |= 1 << bit;
    WriteProfileInt("Settings", "StatCol", mask);
    ZDialog::accept();
}
