/*
 * Builds a dialog that lists correlation coefficients of stock pairs in a grid and plots the pair
 * of the current row below it. Both computations read the shift field first and hand their results
 * to appendRow, so the grid's text is the record of the pairs computed. DrawChart works back from
 * that text: it reads the names and the shift from the row, looks the stocks up in the document
 * and aligns their series again. OnCompute and DrawChart share m_aligned as scratch space and
 * refill it before use. The chart exists only while its check box is on, so drawing and printing
 * test m_chart first.
 */
#include "correlation_dialog.h"

#include "chart_print.h"
#include "com_pick_color.h"
#include "flex_grid.h"
#include "message_box.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "sel_stock.h"
#include "strings_analysis_studies.h"
#include "study_chart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Numbers passed to LabelText. kGridTitles is the first of four consecutive labels, one per grid
// column, so 10 to 13 are taken.
enum Label : unsigned {
    kFirstLabel = 1,
    kSecondLabel,
    kShiftLabel,
    kChooserTip,
    kColourTip,
    kGridTitles = 10,
    kSelectFirst = 50,
    kSelectTwo,
    kNotAll,
    kProgressText,
    kDateTitle,
    kPriceTitle,
    kPrintText,
    kDateAndStocks,
    kPrintHeader,
    kBadShift,
};

// Coefficient, first name, second name, shift: appendRow writes the columns in this order and
// DrawChart reads them back by the same positions.
constexpr int kColumns = 4;
// These four id arrays run in parallel: index 0 belongs to the first stock, index 1 to the second.
constexpr unsigned kListIds[2] = {1190, 1192};
constexpr unsigned kChooserIds[2] = {1594, 1312};
constexpr unsigned kColourIds[2] = {1595, 1596};
constexpr unsigned kSwatchIds[2] = {1858, 1859};

// A COLORREF keeps red in its lowest byte, so 0x0000FF becomes QColor(255, 0, 0).
QColor ToQColor(COLORREF c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

}  // namespace

// Only adds points and clears nothing, so DrawChart empties the chart beforehand. Values are
// divided by 100 for the axis: with k = 2, a first value of 1250 is drawn at 12.5 and a second
// value of 600 at 12.0.
void PlotCorrelationPair(IChartservChart* chart, const ZAlignedSeries& aligned, double k, COLORREF colour1,
                         COLORREF colour2, const std::string& xTitle)
{
    for (int i = 0; i < aligned.Count(); ++i) {
        chart->AddPoint("S1", aligned.days[i], aligned.valuesA[i] / 100.0, 0);
        chart->AddPoint("S2", aligned.days[i], aligned.valuesB[i] * k / 100.0, 0);
    }
    chart->SetSeriesColor("S1", colour1, 0);
    chart->SetSeriesColor("S2", colour2, 0);
    // Axis 0 carried the plain date title from ZStudyChart::Create; this one replaces it.
    chart->SetAxisTitle(0, xTitle.c_str(), 0);
}

// The document is kept as a plain pointer and read by later handlers, so it must outlive the
// dialog.
ZCorrelation::ZCorrelation(CQuorinDoc* doc, QWidget* owner) : ZDialog(res_ids::IDD_CORRELATION, owner), m_doc(doc)
{
    setSizeGripEnabled(true);
    buildControls();
    // Without a stock list both combo boxes stay empty, and OnCompute then asks for a selection.
    if (m_doc->stocks) {
        ZListIter<ZStock> stocks(m_doc->stocks.get());
        for (const ZStock* stock = stocks.First(); stock; stock = stocks.Next())
            for (QComboBox* list : m_lists)
                list->addItem(QString::fromStdString(stock->name));
    }
    // A combo box selects the first item added to it. Setting -1 undoes that, so OnCompute can
    // tell that nothing has been chosen yet.
    for (QComboBox* list : m_lists)
        list->setCurrentIndex(-1);
    showColours();
}

// Defined here because the header only forward-declares ZStudyChart, and the unique_ptr needs the
// complete type to delete it.
ZCorrelation::~ZCorrelation() = default;

void ZCorrelation::buildControls()
{
    m_grid = Control(new CvsFlexGrid, 1189);
    m_grid->SetCols(kColumns);
    m_grid->SetFixedRows(1);
    // Row 0 holds the titles, so a row count of 1 means an empty list throughout this class.
    m_grid->SetRows(1);
    for (int col = 0; col < kColumns; ++col)
        m_grid->SetTextMatrix(0, col, LabelText(kGridTitles + col).toStdString());
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionByRow);
    m_grid->AutoSize(0, kColumns - 1);
    m_grid->setMinimumSize(330, 200);

    auto* pick = new QGridLayout;
    for (int n = 0; n < 2; ++n) {
        m_lists[n] = Control(new QComboBox, kListIds[n]);
        m_lists[n]->setMinimumContentsLength(14);
        auto* label = new QLabel(LabelText(n == 0 ? kFirstLabel : kSecondLabel));
        label->setBuddy(m_lists[n]);
        auto* chooser = Control(new QToolButton, kChooserIds[n]);
        chooser->setText(ControlText(kChooserIds[n]));
        chooser->setToolTip(LabelText(kChooserTip));
        auto* colour = m_colourButtons[n] = Control(new QToolButton, kColourIds[n]);
        colour->setToolTip(LabelText(kColourTip));
        m_swatches[n] = Control(new QLabel, kSwatchIds[n]);
        m_swatches[n]->setFixedWidth(6);
        // A label does not paint its palette's Window colour by itself; without this the colour
        // set in showColours would not appear.
        m_swatches[n]->setAutoFillBackground(true);
        pick->addWidget(label, n, 0);
        pick->addWidget(m_lists[n], n, 1);
        pick->addWidget(chooser, n, 2);
        pick->addWidget(colour, n, 3);
        pick->addWidget(m_swatches[n], n, 4);
        // n is captured by value, since the loop variable is gone by the time a button is clicked.
        connect(chooser, &QToolButton::clicked, this, [this, n] { OnChooseStock(n); });
        connect(colour, &QToolButton::clicked, this, [this, n] { OnColour(n); });
    }

    auto* compute = Button(1191);
    compute->setDefault(true);
    auto* computeAll = Button(1086);
    auto* clear = Button(1087);
    m_shift = Control(new QLineEdit, 1088);
    // Bounds the visible width to a sign and six digits, not the length of what can be typed.
    m_shift->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-000000")));
    auto* shiftLabel = new QLabel(LabelText(kShiftLabel));
    shiftLabel->setBuddy(m_shift);
    m_chartOn = Control(new QCheckBox(ControlText(1857)), 1857);

    auto* shiftRow = new QHBoxLayout;
    shiftRow->addWidget(shiftLabel);
    shiftRow->addWidget(m_shift);
    shiftRow->addStretch();
    auto* side = new QVBoxLayout;
    side->addLayout(pick);
    side->addWidget(compute, 0, Qt::AlignLeft);
    side->addWidget(computeAll, 0, Qt::AlignLeft);
    side->addLayout(shiftRow);
    side->addWidget(clear, 0, Qt::AlignLeft);
    side->addWidget(m_chartOn);
    side->addStretch();
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Button(kCancelControl), QDialogButtonBox::RejectRole);
    side->addWidget(buttons);

    auto* top = new QHBoxLayout;
    top->addWidget(m_grid, 1);
    top->addLayout(side);
    // Stays empty until OnChart puts the chart window in it; its stretch of 1 then gives the chart
    // the spare height.
    m_chartPlace = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_chartPlace, 1);

    connect(compute, &QPushButton::clicked, this, [this] { OnCompute(); });
    connect(computeAll, &QPushButton::clicked, this, [this] { OnComputeAll(); });
    connect(clear, &QPushButton::clicked, this, [this] { OnClear(); });
    connect(m_chartOn, &QCheckBox::toggled, this, [this](bool on) { OnChart(on); });
    connect(buttons, &QDialogButtonBox::rejected, this, &ZDialog::reject);
    // Moving to another column of the same row fires this too, and the same pair is drawn again.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { DrawChart(); });
}

// An empty field counts as 0. Text such as "12a", or a number too large for an int, raises the
// alert and returns false, and callers must then stop without using the shift.
bool ZCorrelation::readShift(int* shift) const
{
    const QString text = m_shift->text().trimmed();
    bool ok = true;
    // Negative shifts are meant: the typed sign counts.
    *shift = text.isEmpty() ? 0 : text.toInt(&ok);
    if (!ok)
        Alert("%s", LabelText(kBadShift).toStdString().c_str());
    return ok;
}

void ZCorrelation::appendRow(const ZCorrelationRow& row)
{
    // The count includes the title row and is therefore the index of the new row: in an empty list
    // it is 1, just below the titles.
    const int r = m_grid->GetRows();
    m_grid->SetRows(r + 1);
    m_grid->SetTextMatrix(r, 0, CorrelationText(row.coefficient));
    m_grid->SetTextMatrix(r, 1, row.first);
    m_grid->SetTextMatrix(r, 2, row.second);
    // DrawChart turns this text back into a number with toInt, which yields 0 for text it cannot
    // read, so the format must stay a plain integer.
    m_grid->SetTextMatrix(r, 3, ShiftText(row.shift));
    m_grid->SetCellAlignment(r, 0, CvsFlexGrid::flexAlignRightMiddle);
}

void ZCorrelation::OnCompute()
{
    int shift = 0;
    if (!readShift(&shift))
        return;
    // Both lists need a choice; the first one without it ends the computation before any lookup.
    for (QComboBox* list : m_lists) {
        if (list->currentIndex() < 0) {
            Alert("%s", LabelText(kSelectFirst).toStdString().c_str());
            return;
        }
    }
    const ZStock* first = m_doc->FindStock(m_lists[0]->currentText().toStdString());
    const ZStock* second = m_doc->FindStock(m_lists[1]->currentText().toStdString());
    if (!first || !second)
        return;
    // One stock paired with itself is refused only at shift 0, where the two series would be
    // identical. With a shift of 5 it is compared with its own shifted closes.
    if (first == second && shift == 0) {
        Alert("%s", LabelText(kSelectTwo).toStdString().c_str());
        return;
    }
    AlignSeries(*first->prices, *second->prices, shift, m_aligned);
    appendRow({CorrelationOf(m_aligned), first->name, second->name, shift});
    // Sizes columns 0 to 2 only; the shift column keeps the width it got in buildControls.
    m_grid->AutoSize(0, kColumns - 2);
}

void ZCorrelation::OnComputeAll()
{
    int shift = 0;
    // Read before the grid is emptied, so a bad shift leaves the earlier results in place.
    if (!readShift(&shift))
        return;
    m_grid->SetRows(1);
    std::vector<const ZStock*> stocks;
    if (m_doc->stocks) {
        ZListIter<ZStock> it(m_doc->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            stocks.push_back(stock);
    }
    bool stopped = false;
    {
        // The block ends the progress object's life before the alert below is shown; stopped is
        // declared outside it to survive.
        ZProgressLevel progress(GetQuorinDocHost(), LabelText(kProgressText).toStdString());
        // Redrawing is off while rows are added one by one, and must be turned on again before the
        // block ends.
        m_grid->SetRedraw(false);
        const ZAllPairsResult result =
            CorrelateAllPairs(stocks, shift, ZCalendar::TodayNumber(), [&progress](int index, int total) {
                return progress.Step(static_cast<std::size_t>(index), static_cast<std::size_t>(total));
            });
        // Rows found before a stop are listed as well; the alert afterwards says that the list is
        // incomplete.
        for (const ZCorrelationRow& row : result.rows)
            appendRow(row);
        m_grid->SetRedraw(true);
        m_grid->AutoSize(0, kColumns - 2);
        stopped = result.stopped;
    }
    if (stopped)
        Alert("%s", LabelText(kNotAll).toStdString().c_str());
}

void ZCorrelation::OnClear()
{
    m_grid->SetRows(1);
}

void ZCorrelation::selectName(QComboBox* list, const std::string& name)
{
    // A result of -1 means no match, and the list then keeps its present choice.
    const int index = list->findText(QString::fromStdString(name), Qt::MatchStartsWith);
    if (index >= 0)
        list->setCurrentIndex(index);
}

// The name string goes to the chooser by pointer and is read again after it closes. Cancelling or
// an empty name leaves the list alone.
void ZCorrelation::OnChooseStock(int which)
{
    std::string name = m_lists[which]->currentText().toStdString();
    ZSelStock chooser(m_doc, &name, this);
    if (chooser.DoModal() == IDOK && !name.empty())
        selectName(m_lists[which], name);
}

void ZCorrelation::showColours()
{
    for (int n = 0; n < 2; ++n) {
        // The palette is a copy, so the changed colour takes effect only once it is set back on
        // the label.
        QPalette palette = m_swatches[n]->palette();
        palette.setColor(QPalette::Window, ToQColor(m_colours[n]));
        m_swatches[n]->setPalette(palette);
        QPixmap square(12, 12);
        square.fill(ToQColor(m_colours[n]));
        m_colourButtons[n]->setIcon(QIcon(square));
    }
}

void ZCorrelation::OnColour(int which)
{
    // PickColor works directly on the stored colour; a nonzero result skips the redraw of swatches
    // and chart.
    if (PickColor(&m_colours[which], FALSE) != 0)
        return;
    showColours();
    DrawChart();
}

void ZCorrelation::OnChart(bool on)
{
    // Switching off destroys the chart, and adjustSize then gives back the room it took.
    if (!on) {
        m_chart.reset();
        adjustSize();
        return;
    }
    if (!m_chart) {
        m_chart = ZStudyChart::Create(this, LabelText(kDateTitle).toStdString(), LabelText(kPriceTitle).toStdString(),
                                      LabelText(kPrintText).toStdString(), [this] { OnPrint(); });
        if (!m_chart) {
            // Unticking would otherwise fire toggled and call OnChart again from within itself.
            const QSignalBlocker quiet(m_chartOn);
            m_chartOn->setChecked(false);  // the user has been told why
            return;
        }
        m_chart->ChartWindow()->setMinimumSize(500, 240);
        m_chartPlace->addWidget(m_chart->ChartWindow());
        // Comes after the chart has joined the layout, so the size hint includes it. The dialog
        // only grows: 700 wide with a hint of 600 stays 700.
        resize(std::max(width(), sizeHint().width()), std::max(height(), sizeHint().height()));
    }
    DrawChart();
}

void ZCorrelation::DrawChart()
{
    const int r = m_grid->GetRow();
    // Row 0 is the title row and a negative row means none is current; neither names a pair.
    if (r <= 0)
        return;
    const std::string first = m_grid->GetTextMatrix(r, 1);
    const std::string second = m_grid->GetTextMatrix(r, 2);
    const int shift = QString::fromStdString(m_grid->GetTextMatrix(r, 3)).toInt();
    // Done before the chart test, so the lists follow the selected row even while the chart is
    // off.
    selectName(m_lists[0], first);
    selectName(m_lists[1], second);
    if (!m_chart)
        return;
    IChartservChart* chart = m_chart->Chart();
    // Cleared before the lookup, so a stock that is no longer found leaves an empty chart instead
    // of the previous pair.
    chart->Clear();
    const ZStock* a = m_doc->FindStock(first);
    const ZStock* b = m_doc->FindStock(second);
    if (a && b) {
        AlignSeries(*a->prices, *b->prices, shift, m_aligned);
        const QString title =
            LabelText(kDateAndStocks).arg(QString::fromStdString(first), QString::fromStdString(second));
        PlotCorrelationPair(chart, m_aligned, ScaleFactor(m_aligned), m_colours[0], m_colours[1],
                            title.toStdString());
    }
    m_chart->ChartWindow()->update();
}

void ZCorrelation::OnPrint()
{
    // Normally reached through the chart's own menu callback, but the method is public and may be
    // called while no chart exists.
    if (m_chart)
        PrintChart(this, m_chart->Chart(), "Correlation", LabelText(kPrintHeader).toStdString());
}
