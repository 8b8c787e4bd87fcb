/*
 * Shows the progress of an optimisation over many jobs, which ZMultiOptimizeRun carries out. The
 * constructor builds the labels and bars and then the run, which gets the dialog as its view.
 * Execute starts the run and blocks in DoModal while the run reports back through the private Show
 * methods. Finish sets m_finished and ends the modal loop, after which Execute rings the ready
 * notice. A cancel goes through reject, which stops the run, and then no notice follows.
 */
#include "optimize_multi_dialog.h"

#include "clock.h"
#include "one_shot_scheduler.h"
#include "opt_ready_dialog.h"
#include "resource_ids.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

namespace {

// Hours are not padded and may exceed two digits: 3725 seconds gives 1:02:05. A negative number
// stands for an unknown time and gives an empty text.
QString durationText(long seconds)
{
    if (seconds < 0)
        return {};
    return QString::asprintf("%ld:%02d:%02d", seconds / 3600, int(seconds % 3600 / 60), int(seconds % 60));
}

QString timeOfDay(std::time_t t)
{
    return QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

ZOptimizeMulti::ZOptimizeMulti(ZCBOptimize& jobs, QWidget* owner, ZOneShotScheduler* scheduler, const ZClock* clock,
                               ZMultiOptimizeRun::StrategyFactory bind)
    : ZDialog(res_ids::IDD_OPTIMIZE_MULTI, owner)
{
    // A scheduler from the caller stays the caller's; one made here is owned by the dialog and
    // must outlive m_run, which holds a reference to it.
    if (!scheduler) {
        m_ownScheduler = std::make_unique<ZQtScheduler>();
        scheduler = m_ownScheduler.get();
    }
    auto label = [this](unsigned id) { return Control(new QLabel, id); };
    m_job = label(1803);
    m_jobs = Control(new QProgressBar, 1798);
    m_runStart = label(1799);
    m_runEvaluations = label(1800);
    m_runRate = label(1801);
    m_runRemaining = label(1802);
    m_stock = label(1788);
    m_strategy = label(1789);
    m_schema = label(1790);
    m_jobStart = label(1791);
    m_jobEvaluations = label(1792);
    m_jobRate = label(1793);
    m_jobRemaining = label(1794);
    m_round = label(1795);
    m_rounds = Control(new QProgressBar, 1796);
    auto* busy = Control(new QProgressBar, 1797);
    busy->setRange(0, 0);  // moves while the dialog works
    busy->setTextVisible(false);

    auto* total = new QGroupBox(LabelText(1));
    auto* totalForm = new QFormLayout(total);
    totalForm->addRow(LabelText(3), m_job);
    totalForm->addRow(m_jobs);
    totalForm->addRow(LabelText(4), m_runStart);
    totalForm->addRow(LabelText(5), m_runEvaluations);
    totalForm->addRow(LabelText(6), m_runRate);
    totalForm->addRow(LabelText(7), m_runRemaining);
    auto* current = new QGroupBox(LabelText(2));
    auto* currentForm = new QFormLayout(current);
    currentForm->addRow(LabelText(8), m_stock);
    currentForm->addRow(LabelText(9), m_strategy);
    currentForm->addRow(LabelText(10), m_schema);
    currentForm->addRow(LabelText(4), m_jobStart);
    currentForm->addRow(LabelText(5), m_jobEvaluations);
    currentForm->addRow(LabelText(6), m_jobRate);
    currentForm->addRow(LabelText(7), m_jobRemaining);
    currentForm->addRow(LabelText(3), m_round);
    currentForm->addRow(m_rounds);
    currentForm->addRow(busy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(total);
    layout->addWidget(current);
    setMinimumWidth(420);

    ZMultiOptimizeRun::Options options;
    options.bind = std::move(bind);
    // Timers run by hand (tests) evaluate themselves; the program's own timers watch one worker
    // per core, and a round that ends there goes on at once.
    if (!scheduler) {
        options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        options.roundOver = [this] { QMetaObject::invokeMethod(this, [this] { m_run->StepTick(); }, Qt::QueuedConnection); };
    }
    // The view is a private base, so the conversion has to be made here; make_unique could not do
    // it from outside the class.
    m_run = std::make_unique<ZMultiOptimizeRun>(jobs, static_cast<ZMultiOptimizeView&>(*this), *scheduler,
                                                clock ? *clock : ZSystemClock::Instance(), std::move(options));
}

// The run goes before the scheduler it uses.
ZOptimizeMulti::~ZOptimizeMulti()
{
    m_run.reset();
}

// Start may finish the run at once, for instance without jobs. DoModal is then skipped, since no
// later Finish would come to close the dialog. m_finished is reset for each call but m_readyShown
// is not, so one dialog object rings its notice at most once.
int ZOptimizeMulti::Execute()
{
    m_finished = false;
    m_run->Start();
    const int code = m_finished ? kAllDone : DoModal();
    if (m_finished && !m_readyShown) {
        m_readyShown = true;
        ZOptReady notice(Owner());
        // A script that ends the run also ends its notice: it runs unattended.
        if (ScriptEndsIt(this))
            notice.SetScriptEndsIt();
        // Ring blocks until the notice closes, and meanwhile EndForScript reaches it through this
        // pointer. As a QPointer it becomes null when the local notice is destroyed.
        m_readyNotice = &notice;
        notice.Ring();
    }
    return m_finished ? kAllDone : code;
}

void ZOptimizeMulti::EndForScript()
{
    if (m_readyNotice)
        m_readyNotice->reject();
    else
        reject();
}

// The run is stopped before the dialog closes, so that it does not go on behind a closed window.
void ZOptimizeMulti::reject()
{
    m_run->Stop();
    ZDialog::reject();
}

void ZOptimizeMulti::ShowJob(int number, int count)
{
    m_job->setText(QStringLiteral("%1/%2").arg(number).arg(count));
    m_jobs->setRange(0, count);
    m_jobs->setValue(number);
}

void ZOptimizeMulti::ShowJobNames(const std::string& stock, const std::string& strategy, const std::string& schema)
{
    m_stock->setText(QString::fromStdString(stock));
    m_strategy->setText(QString::fromStdString(strategy));
    m_schema->setText(QString::fromStdString(schema));
}

void ZOptimizeMulti::ShowRunStart(std::time_t start)
{
    m_runStart->setText(timeOfDay(start));
}

void ZOptimizeMulti::ShowJobStart(std::time_t start)
{
    m_jobStart->setText(timeOfDay(start));
}

// A negative remaining time leaves the previous estimate standing, whereas ShowJobStats clears its
// label in that case.
void ZOptimizeMulti::ShowRunStats(long evaluations, double rate, long remaining)
{
    m_runEvaluations->setText(QString::number(evaluations));
    m_runRate->setText(QString::number(rate, 'f', 3));
    if (remaining >= 0)
        m_runRemaining->setText(durationText(remaining));
}

void ZOptimizeMulti::ShowJobStats(long evaluations, double rate, long remaining)
{
    m_jobEvaluations->setText(QString::number(evaluations));
    m_jobRate->setText(QString::number(rate, 'f', 3));
    m_jobRemaining->setText(durationText(remaining));
}

// Round 1 of 10 reads 1/10 and fills a tenth of the bar.
void ZOptimizeMulti::ShowRound(int round, int total)
{
    m_round->setText(QStringLiteral("%1/%2").arg(round).arg(total));
    m_rounds->setRange(0, total);
    m_rounds->setValue(round);
}

// The text replaces the round number, while the bar keeps the position it had reached.
void ZOptimizeMulti::ShowStopped()
{
    m_round->setText(LabelText(11));
}

// The flag is set first because Execute reads it after the modal loop. When the run ends inside
// Start the dialog is not visible yet, so there is no loop to end and the flag alone tells
// Execute.
void ZOptimizeMulti::Finish()
{
    m_finished = true;
    if (isVisible())
        EndDialog(kAllDone);
}
