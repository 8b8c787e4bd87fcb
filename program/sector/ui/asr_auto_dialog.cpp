/*
 * Takes the classification from the stock names to the list stored in the document. Prepare loads
 * the names, OnCalculate builds a fresh classifier from them, and ShowStep then settles one step,
 * shows its four measures and has ShowSector list one group and redraw the chart. The step box
 * holds the chosen step: ShowSector and accept read it back from there. Code that writes to the
 * spin boxes goes through showValue, so that the handlers connected to them don't run a second
 * time. The chart may be missing, and the code that uses it tests for that.
 */
#include "asr_auto_dialog.h"

#include "busy_work.h"
#include "graph_wnd.h"
#include "message_box.h"
#include "progress_level.h"
#include "quorin_doc_host.h"
#include "sector_doc.h"
#include "sector_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace {

constexpr unsigned kChartControl = 4700;

// The step and sector boxes start at -1, one below the first index, so that -1 can be shown for no
// particular choice.
QSpinBox* spinBox(int minimum, int maximum)
{
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    return box;
}

// Sets a spin box without calling its handlers.
void showValue(QSpinBox* box, int value)
{
    // setValue would emit valueChanged, and ShowStep, which writes to m_step itself, would be
    // entered again through OnStepChange.
    const QSignalBlocker quiet(box);
    box->setValue(value);
}

} // namespace

// The maximum box has no handler of its own: its value counts from the next press of the calculate
// button.
ZDlgAsrAuto::ZDlgAsrAuto(ZSectorDoc& doc, QWidget* owner) : ZDialog(res_ids::IDD_ASR_AUTO, owner), m_doc(doc)
{
    m_maxStocks = Control(spinBox(0, INT_MAX), 1767);
    auto* calculate = Button(1311);
    m_step = Control(spinBox(-1, INT_MAX), 1772);
    m_sectorNumber = Control(spinBox(-1, INT_MAX), 1779);
    m_showChi = Control(new QCheckBox(ControlText(1768)), 1768);
    m_showSectors = Control(new QCheckBox(ControlText(1769)), 1769);
    m_showUnclassified = Control(new QCheckBox(ControlText(1770)), 1770);
    m_showLargest = Control(new QCheckBox(ControlText(1771)), 1771);
    m_chi = Control(new QLabel, 1774);
    m_sectors = Control(new QLabel(QStringLiteral("0")), 1775);
    m_unclassified = Control(new QLabel(QStringLiteral("0")), 1776);
    m_largest = Control(new QLabel(QStringLiteral("0")), 1777);
    m_stocks = Control(new QListWidget, 1778);
    m_stocks->setSelectionMode(QAbstractItemView::NoSelection);
    m_stocks->setFlow(QListView::TopToBottom);
    m_stocks->setWrapping(true);
    // Ticked before the toggled signals are connected below, so OnChartChoice doesn't run while
    // there is no chart yet.
    m_showChi->setChecked(true);

    auto* settings = new QFormLayout;
    auto* maxRow = new QHBoxLayout;
    maxRow->addWidget(m_maxStocks);
    maxRow->addWidget(calculate);
    auto* maxLabel = new QLabel(LabelText(1));
    maxLabel->setBuddy(m_maxStocks);
    settings->addRow(maxLabel, maxRow);
    settings->addRow(LabelText(2), m_step);
    settings->addRow(LabelText(7), m_sectorNumber);
    auto* values = new QFormLayout;
    values->addRow(LabelText(3), m_chi);
    values->addRow(LabelText(4), m_sectors);
    values->addRow(LabelText(5), m_unclassified);
    values->addRow(LabelText(6), m_largest);
    auto* charts = new QGroupBox(LabelText(8));
    auto* chartChecks = new QVBoxLayout(charts);
    for (QCheckBox* box : {m_showChi, m_showSectors, m_showUnclassified, m_showLargest}) {
        chartChecks->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &ZDlgAsrAuto::OnChartChoice);
    }
    auto* top = new QHBoxLayout;
    top->addLayout(settings);
    top->addWidget(charts);
    top->addLayout(values);
    top->addWidget(m_stocks, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    m_graph = std::make_unique<ZGraphCount>();
    // When the chart can't be created, m_chart stays null and the dialog goes on with the numbers
    // and the stock list alone.
    if (SUCCEEDED(m_graph->Create(this, kChartControl, ZGraphWnd::CurrentLanguage(), 1)) && m_graph->ChartWindow()) {
        m_chart = m_graph->Chart();
        m_graph->ChartWindow()->setMinimumSize(780, 285);
        layout->addWidget(m_graph->ChartWindow(), 1);
        ApplyChartSettings(m_chart);
        SetUpPanes(*m_chart, Choice(), PaneTitles());
    }
    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl});
    m_ok = findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(kOkControl));
    // OK stays disabled until ShowStep reaches a step that has a snapshot to apply.
    m_ok->setEnabled(false);
    layout->addWidget(buttons);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    connect(calculate, &QPushButton::clicked, this, &ZDlgAsrAuto::OnCalculate);
    connect(m_step, &QSpinBox::valueChanged, this, &ZDlgAsrAuto::OnStepChange);
    connect(m_sectorNumber, &QSpinBox::valueChanged, this, &ZDlgAsrAuto::ShowSector);
}

ZDlgAsrAuto::~ZDlgAsrAuto() = default;

// To be called before calculating, since OnCalculate hands m_names to the classifier. With no
// names or with one or two it gives a message and returns false.
bool ZDlgAsrAuto::Prepare()
{
    m_names = m_doc.GetStockNames();
    if (m_names.empty()) {
        Alert("%s", SectorText(res_ids::IDS_ASR_CHOOSE_STOCKS_FIRST).c_str());
        return false;
    }
    if (m_names.size() < 3) {
        Alert("%s", SectorText(res_ids::IDS_ASR_AT_LEAST_3).c_str());
        return false;
    }
    // A tenth of the stocks, rounded down, is the first proposal: 45 stocks give 4 and 9 stocks
    // give 0. OnCalculate raises a value below the classifier's smallest maximum.
    showValue(m_maxStocks, static_cast<int>(m_names.size() / 10));
    return true;
}

void ZDlgAsrAuto::OnCalculate()
{
    // The value really used is written back to the box, so the user sees it when a smaller entry
    // was raised.
    const auto maxStocks = static_cast<unsigned>(std::max<int>(m_maxStocks->value(), ZAsrClassifier::kSmallestMaximum));
    showValue(m_maxStocks, static_cast<int>(maxStocks));
    // A new classifier replaces the earlier one together with its steps and snapshots, so pointers
    // got from Classifier() before this end here.
    m_classifier = std::make_unique<ZAsrClassifier>(m_doc, m_names);
    {
        // The inner block ends the busy state and the progress display before the results are
        // shown.
        const BusyWork busy;
        ZProgressLevel progress(GetQuorinDocHost(), SectorText(res_ids::IDS_ASR_CALCULATING));
        // The callback passes the answer of progress.Step on to the classifier, which is how a
        // stop by the user reaches the calculation.
        m_classifier->Calculate(maxStocks, [&progress](int step, int steps) {
            return progress.Step(static_cast<std::size_t>(step), static_cast<std::size_t>(steps));
        });
    }
    const int n = m_classifier->StockCount();
    if (m_chart)
        SetUpPanes(*m_chart, Choice(), PaneTitles());
    // Starts at three quarters of the stock count, in whole numbers: 40 stocks give step 30, 10
    // stocks give 7. ShowStep settles that to a step the classifier accepts.
    ShowStep(n * 3 / 4);
}

void ZDlgAsrAuto::OnStepChange()
{
    ShowStep(m_step->value());
}

// Shared by OnCalculate and OnStepChange. It does nothing before there are results, so turning the
// step box early has no effect.
void ZDlgAsrAuto::ShowStep(int step)
{
    if (!m_classifier || !m_classifier->HasResults())
        return;
    // The settled step is put back in the box before ShowSector is called, because ShowSector
    // takes the step from the box and not from a parameter.
    step = m_classifier->SettleStep(step);
    showValue(m_step, step);
    const ZAsrClassifier::Step& counts = m_classifier->Steps()[std::size_t(step)];
    m_chi->setText(QString::asprintf("%1.5f", counts.correlation));
    m_sectors->setText(QString::number(counts.sectors));
    m_unclassified->setText(QString::number(counts.unclassified));
    m_largest->setText(QString::number(counts.largest));
    // A sector number belongs to one step, so it goes back to -1 and GroupStocks can fill in a
    // number for the new step.
    showValue(m_sectorNumber, -1);
    ShowSector();
    // Only a computed step has a classification to apply.
    m_ok->setEnabled(m_classifier->Snapshot(step) != nullptr);
}

void ZDlgAsrAuto::ShowSector()
{
    // Cleared before the test, so a step without a snapshot leaves an empty list and not the
    // stocks of the step before.
    m_stocks->clear();
    if (!m_classifier || !m_classifier->Snapshot(m_step->value()))
        return;
    int number = m_sectorNumber->value();
    // The number goes in as the wanted group and may come back changed; the box then shows the
    // group whose stocks are listed.
    const std::vector<std::string> names = m_classifier->GroupStocks(m_step->value(), &number);
    showValue(m_sectorNumber, number);
    for (const std::string& name : names)
        m_stocks->addItem(QString::fromStdString(name));
    DrawChart();
}

// Reads the four boxes and never returns a choice with nothing in it: when the last one is
// unticked, chi is ticked again. That is why it isn't const.
ZDlgAsrAuto::ChartChoice ZDlgAsrAuto::Choice()
{
    if (!m_showChi->isChecked() && !m_showSectors->isChecked() && !m_showUnclassified->isChecked() &&
        !m_showLargest->isChecked()) {
        // Without the blocker, ticking the box would call OnChartChoice, which calls this method
        // again.
        const QSignalBlocker quiet(m_showChi);
        m_showChi->setChecked(true);
    }
    return {m_showChi->isChecked(), m_showSectors->isChecked(), m_showUnclassified->isChecked(),
            m_showLargest->isChecked()};
}

QStringList ZDlgAsrAuto::PaneTitles() const
{
    return {LabelText(9), LabelText(10), LabelText(11), LabelText(12), LabelText(13)};
}

void ZDlgAsrAuto::OnChartChoice()
{
    // Read before the chart test, so the rule that one box stays ticked also holds without a
    // chart.
    const ChartChoice choice = Choice();
    if (m_chart)
        SetUpPanes(*m_chart, choice, PaneTitles());
    DrawChart();
}

// Gives each shown measure a pane, numbered from 0 in the fixed order chi, sectors, unclassified,
// largest. With sectors and largest ticked there are two panes: pane 0 gets title 2 and pane 1
// gets title 4. DrawSteps counts the panes in the same order, so the two must change together.
void ZDlgAsrAuto::SetUpPanes(IChartservChart& chart, const ChartChoice& choice, const QStringList& titles)
{
    // titles: the step axis, then the vertical titles of the four measures.
    const bool shown[] = {choice.chi, choice.sectors, choice.unclassified, choice.largest};
    int panes = 0;
    for (bool on : shown)
        panes += on;
    chart.SetPaneCount(panes);
    int pane = 0;
    for (int i = 0; i < 4; ++i)
        if (shown[i]) {
            chart.SetAxisTitle(0, titles.value(0).toStdString().c_str(), pane);
            chart.SetAxisTitle(1, titles.value(i + 1).toStdString().c_str(), pane);
            ++pane;
        }
}

void ZDlgAsrAuto::DrawSteps(IChartservChart& chart, const ChartChoice& choice,
                            const std::vector<ZAsrClassifier::Step>& steps)
{
    chart.Clear();
    // Each pane number is the count of shown measures before it. With sectors and largest ticked,
    // sectors gets 0 and largest gets 0 + 1 + 0 = 1; the number worked out for a hidden measure
    // isn't used.
    const int chiPane = 0;
    const int sectorsPane = chiPane + choice.chi;
    const int unclassifiedPane = sectorsPane + choice.sectors;
    const int largestPane = unclassifiedPane + choice.unclassified;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ZAsrClassifier::Step& step = steps[i];
        const double x = static_cast<double>(i);
        // A correlation can't lie below -1, so a lower value marks a step without one. Such steps,
        // like zero counts and the kNoneUnclassified mark below, get no point, while x still
        // follows the step index.
        if (choice.chi && step.correlation >= -1)
            chart.AddPoint("Chi", x, step.correlation, chiPane);
        if (choice.sectors && step.sectors != 0)
            chart.AddPoint("SC", x, step.sectors, sectorsPane);
        if (choice.unclassified && step.unclassified < ZAsrClassifier::kNoneUnclassified)
            chart.AddPoint("SS", x, step.unclassified, unclassifiedPane);
        if (choice.largest && step.largest != 0)
            chart.AddPoint("SL", x, step.largest, largestPane);
    }
}

void ZDlgAsrAuto::DrawChart()
{
    if (m_chart && m_classifier && m_classifier->HasResults())
        DrawSteps(*m_chart, Choice(), m_classifier->Steps());
}

void ZDlgAsrAuto::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_graph)
        m_graph->FollowLanguage();
    ZDialog::changeEvent(event);
}

void ZDlgAsrAuto::accept()
{
    if (!m_classifier)
        return;
    // The document's present sectors go in as input, and the document is changed only once the new
    // list is known not to be empty.
    ZSectorList list = m_classifier->Classification(m_step->value(), m_doc.sectors);
    if (list.empty())
        return;  // a step without a classification: OK is disabled for it
    m_doc.SetSectors(list);
    ZDialog::accept();
}
