/*
 * Merges the stocks of a second price document into the main one. LinkStocks first proposes which
 * stocks belong together, and the table shows those pairs, main document on the left and second on
 * the right. The user corrects the links by activating cells; each correction changes m_rows, from
 * which the table is drawn again. On OK the rows and a tolerance go to MergeStocks, which calls
 * back into askAbout with its questions. RunMergeCommand opens the second document and keeps it
 * alive for as long as the dialog needs it.
 */
#include "merge_dialog.h"

#include "bulk_ui.h"
#include "busy_work.h"
#include "file_dialogs.h"
#include "file_utils.h"
#include "message_box.h"
#include "message_text.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "sel_stock.h"
#include "strings_bulk_rewrites.h"
#include "text_format.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

using res_ids::IDD_MERGE;

namespace {

constexpr unsigned kMainTitle = 10, kSecondTitle = 11, kStockTitle = 12, kImportTitle = 13, kAbbreviationTitle = 14;

}  // namespace

ZMerge::ZMerge(CQuorinDoc* main, const CQuorinDoc* second, QWidget* owner)
    : ZDialog(IDD_MERGE, owner), m_main(main), m_second(second)
{
    m_deviation = Control(new QLineEdit(QStringLiteral("0.05")), kDeviation);
    m_grid = Control(new QTableWidget(0, 7), kGrid);
    QStringList headers;
    // Gives seven headers: three for the main document, a blank one for the separator and three
    // for the second document. The cells in showRows follow the same order, so the two must be
    // changed together.
    for (unsigned side : {kMainTitle, kSecondTitle}) {
        for (unsigned title : {kStockTitle, kImportTitle, kAbbreviationTitle})
            headers << LabelText(side) + QLatin1Char('\n') + LabelText(title);
        if (side == kMainTitle)
            headers << QStringLiteral(" ");
    }
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(kSeparatorColumn, QHeaderView::Fixed);
    m_grid->setColumnWidth(kSeparatorColumn, 8);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &ZMerge::OnCellActivated);
    connect(m_grid, &QTableWidget::cellActivated, this, &ZMerge::OnCellActivated);

    {
        // The inner block ends the busy state and the progress before the dialog goes on. The
        // callback returns what Step returns, so LinkStocks gets its answer after each step.
        const BusyWork busy;
        ZProgressLevel progress(GetQuorinDocHost(), LabelText(50).toStdString());
        m_rows = LinkStocks(*main, *second,
                            [&progress](std::size_t done, std::size_t total) { return progress.Step(done, total); });
    }
    showRows();

    auto* deviationLabel = new QLabel(LabelText(1));
    deviationLabel->setBuddy(m_deviation);
    auto* deviationRow = new QHBoxLayout;
    deviationRow->addWidget(deviationLabel);
    deviationRow->addWidget(m_deviation);
    deviationRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(new QLabel(LabelText(2)));
    layout->addWidget(new QLabel(LabelText(3)));
    layout->addLayout(deviationRow);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    m_grid->setMinimumSize(720, 260);
}

void ZMerge::showRows()
{
    // Draws the whole table from m_rows, as a correction may alter more than the row that was
    // clicked. The table owns its items, and setItem deletes the one it replaces.
    m_grid->setRowCount(static_cast<int>(m_rows.size()));
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const ZMergeRow& row = m_rows[r];
        const QString cells[7] = {QString::fromStdString(row.main.name),
                                  QString::fromStdString(row.main.importNames),
                                  QString::fromStdString(row.main.abbreviations),
                                  QString(),
                                  QString::fromStdString(row.second.name),
                                  QString::fromStdString(row.second.importNames),
                                  QString::fromStdString(row.second.abbreviations)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == kSeparatorColumn)
                item->setFlags(Qt::NoItemFlags);
            m_grid->setItem(static_cast<int>(r), c, item);
        }
    }
    m_grid->resizeColumnsToContents();
    // Fitting the columns to their contents includes the separator, so its narrow width is set
    // again afterwards.
    m_grid->setColumnWidth(kSeparatorColumn, 8);
}

// The side of the separator decides the action: a cell on the left offers to break the link of its
// row, one on the right to link the second document's stock to another main stock. Each early
// return leaves rows and table untouched.
void ZMerge::OnCellActivated(int row, int column)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size() || column == kSeparatorColumn)
        return;
    const std::size_t r = static_cast<std::size_t>(row);
    if (column < kSeparatorColumn) {
        // There is a link to remove only if both sides of the row are filled.
        if (m_rows[r].main.IsEmpty() || m_rows[r].second.IsEmpty())
            return;
        if (!AskYesNo("%s", bulk_ui::Format(DialogLabelId(IDD_MERGE, 51), m_rows[r].main.name.c_str(),
                                            m_rows[r].second.name.c_str())
                                .c_str()))
            return;
        RemoveLink(m_rows, r);
    } else {
        if (m_rows[r].second.IsEmpty())
            return;
        // The chooser starts from the main stock now linked, which is an empty name for an
        // unlinked row. Cancelling, or a move that MoveLink refuses, skips the redraw.
        std::string chosen = m_rows[r].main.name;
        ZSelStock chooser(m_main, &chosen, this);
        if (chooser.DoModal() != IDOK || !MoveLink(m_rows, r, chosen))
            return;
    }
    showRows();
}

int ZMerge::askAbout(const ZMergeQuestion& q) const
{
    const std::string day = q.date.Format();
    // Values and strikes arrive in hundredths and are shown in units: 1234 becomes 12.34.
    const double main = q.mainValue / 100.0;
    const double second = q.secondValue / 100.0;
    switch (q.kind) {
    case ZMergeKind::Price:
        return bulk_ui::Ask(LabelText(52).toStdString(), bulk_ui::Format(DialogLabelId(IDD_MERGE, 53), day.c_str(),
                                                                         q.stock.c_str(), main, second));
    case ZMergeKind::Dividend:
        return bulk_ui::Ask(LabelText(54).toStdString(), bulk_ui::Format(DialogLabelId(IDD_MERGE, 55), day.c_str(),
                                                                         q.stock.c_str(), main, second));
    // Puts and calls leave the switch to share the question below, which adds expiry and strike;
    // only the caption tells the two kinds apart.
    case ZMergeKind::Put:
    case ZMergeKind::Call:
        break;
    }
    const std::string caption =
        bulk_ui::Format(DialogLabelId(IDD_MERGE, 56), q.kind == ZMergeKind::Put ? "Put" : "Call");
    return bulk_ui::Ask(caption, bulk_ui::Format(DialogLabelId(IDD_MERGE, 57), day.c_str(), q.stock.c_str(),
                                                 long(q.expiry.Year()), q.expiry.Month(), q.strike / 100.0, main,
                                                 second));
}

void ZMerge::accept()
{
    // The tolerance is passed in hundredths, rounded to the nearest: the default 0.05 gives 5.
    const int tolerance = static_cast<int>(ParseNumber(m_deviation->text().toStdString()) * 100 + 0.5);
    BusyWork busy;
    const ZMergeResult result = MergeStocks(*m_main, *m_second, m_rows, tolerance,
                                            [this](const ZMergeQuestion& question) { return askAbout(question); });
    if (result == ZMergeResult::NameTaken)
        Alert("%s", MessageText(res_ids::IDS_MERGE_NAME_TAKEN, {TakenStockName(*m_main, m_rows)}).c_str());
    // These two results keep the dialog open without a change notice, so the user can correct the
    // links and try again.
    if (result == ZMergeResult::MissingStock || result == ZMergeResult::NameTaken)
        return;
    // Runs for every remaining result, not just a completed merge, so views are also told when the
    // merge ended early. Only a completed merge closes the dialog.
    m_main->NotifyChanged(nullptr, false);
    if (result == ZMergeResult::Merged)
        ZDialog::accept();
}

void RunMergeCommand(CQuorinDoc& document, QWidget* owner)
{
    const std::vector<std::string> filters{bulk_ui::StdText(DialogLabelId(IDD_MERGE, 61)), "*.qrd"};
    std::string path = ChooseFile(bulk_ui::StdText(DialogLabelId(IDD_MERGE, 60)), &filters, bulk_ui::DataDirectory(),
                                  true);
    if (path.empty())
        return;
    // Applied before the file is looked for, so the test and the opening below use the same final
    // path.
    ReplaceExtension(&path, "qrd");
    std::error_code error;
    // With the error code argument a failing lookup gives false instead of throwing, and so ends
    // in the same message as a missing file.
    if (!std::filesystem::is_regular_file(path, error)) {
        Alert("%s", bulk_ui::Format(DialogLabelId(IDD_MERGE, 62), path.c_str()).c_str());
        return;
    }
    // Declared before the dialog, which keeps a pointer to it, so that it is destroyed after the
    // dialog.
    CQuorinDoc second;
    if (!second.OnOpenDocument(path))
        return;
    ZMerge dialog(&document, &second, owner);
    dialog.DoModal();
}
