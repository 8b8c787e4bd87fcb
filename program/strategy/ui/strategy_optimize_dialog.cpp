/*
 * Builds the widgets of the optimisation dialog and shows on them what a ZOptimizeRun reports. The
 * buttons go straight to the run, and the run answers through the ZOptimizeView methods, which
 * only change labels and the list. The widgets must exist before the run is made, because the run
 * gets this dialog as its view; the header text comes from the run and is set after that.
 * Progress, the already optimised message and the final value share one status label, so each
 * replaces the one before. The run uses the scheduler by reference, so the scheduler has to live
 * longer than the run.
 */
#include "strategy_optimize_dialog.h"

#include "clock.h"
#include "one_shot_scheduler.h"
#include "opt_ready_dialog.h"
#include "resource_ids.h"
#include "strategy.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <random>
#include <thread>

namespace {

// Used for the button and again in ShowRunning to get back its idle text, so both must name the
// same control.
constexpr unsigned kStartStop = 1130;
constexpr unsigned kAutomatic = 1155;

// Hours are neither padded nor wrapped at a day: 3725 seconds gives "1:02:05" and 90000 gives
// "25:00:00".
QString clockText(long seconds)
{
    return QString::asprintf("%ld:%02d:%02d", seconds / 3600, int(seconds % 3600 / 60), int(seconds % 60));
}

// A random source for the run, seeded from its start time.
void seedFromTime(ZStrategy& strategy, std::time_t start)
{
    // The generator lives inside the lambda, which is mutable because each call advances it; the
    // same start time gives the same sequence.
    strategy.SetRandomSource([random = std::minstd_rand(static_cast<std::uint_fast32_t>(start))]() mutable {
        // The remainder keeps the numbers in 0 to 32767.
        return static_cast<int>(random() % 32768);
    });
}

}  // namespace

// A null scheduler or clock is replaced by the program's own; one passed in is not owned and must
// outlive the dialog.
ZStrategyOptimize::ZStrategyOptimize(ZStrategy& strategy, QWidget* owner, ZOneShotScheduler* scheduler,
                                     const ZClock* clock)
    : ZDialog(res_ids::IDD_STRATEGY_OPTIMIZE, owner)
{
    if (!scheduler) {
        // Kept in a member, since the run holds on to the scheduler after the constructor has
        // returned.
        m_ownScheduler = std::make_unique<ZQtScheduler>();
        scheduler = m_ownScheduler.get();
    }
    m_startStop = Button(kStartStop);
    QPushButton* automatic = Button(kAutomatic);
    m_stock = Control(new QLabel, 1156);
    m_stock->setMinimumWidth(120);
    m_status = Control(new QLabel(LabelText(1)), 1131);
    m_totalTime = Control(new QLabel, 1820);
    auto* header = Control(new QLabel, 1132);
    m_list = Control(new QListWidget, 1133);
    // Items are ordered by their text, so a line's place depends on its characters and not on when
    // it arrived.
    m_list->setSortingEnabled(true);
    // Header and list share one fixed-width font, so the header's columns stay above those of the
    // lines.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    header->setFont(fixed);
    m_list->setFont(fixed);
    m_list->setMinimumSize(640, 260);

    auto* top = new QHBoxLayout;
    top->addWidget(m_startStop);
    top->addWidget(automatic);
    top->addWidget(m_stock);
    top->addWidget(m_status, 1);
    top->addWidget(m_totalTime);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(header);
    layout->addWidget(m_list);

    ZOptimizeRun::Options options;
    options.seed = seedFromTime;
    // Timers run by hand (tests) take the steps themselves; the program's own timers watch one
    // worker per core, and a round that ends there brings the next one on at once.
    if (!scheduler) {
        options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        options.roundOver = [this] { QMetaObject::invokeMethod(this, [this] { m_run->RunTick(); }, Qt::QueuedConnection); };
    }
    // The cast is possible only inside the class, as ZOptimizeView is a private base.
    m_run = std::make_unique<ZOptimizeRun>(strategy, static_cast<ZOptimizeView&>(*this), *scheduler,
                                           clock ? *clock : ZSystemClock::Instance(), std::move(options));
    header->setText(QString::fromStdString(m_run->Header()));
    // The handlers look up m_run when clicked, so they need it to exist for as long as the buttons
    // can be pressed.
    connect(m_startStop, &QPushButton::clicked, this, [this] { m_run->StartStop(); });
    connect(automatic, &QPushButton::clicked, this, [this] { m_run->StartAutomatic(); });
}

// The run goes before the scheduler it uses.
ZStrategyOptimize::~ZStrategyOptimize()
{
    // Done in the destructor's body, while the object is still a ZStrategyOptimize: a view call
    // made as the run ends still reaches the overrides here.
    m_run.reset();
}

void ZStrategyOptimize::ShowRunning(bool running)
{
    // The same button starts and stops, so its text has to follow the state the run reports.
    m_startStop->setText(running ? LabelText(2) : ControlText(kStartStop));
}

void ZStrategyOptimize::ShowStock(const std::string& name)
{
    m_stock->setText(QString::fromStdString(name));
}

void ZStrategyOptimize::ClearLines()
{
    m_list->clear();
}

void ZStrategyOptimize::AddLine(const std::string& line)
{
    m_list->addItem(QString::fromStdString(line));
}

void ZStrategyOptimize::AddLines(const std::vector<std::string>& lines)
{
    // Sorted once for the lot, not once per line.
    m_list->setSortingEnabled(false);
    for (const std::string& line : lines)
        m_list->addItem(QString::fromStdString(line));
    m_list->setSortingEnabled(true);
}

void ZStrategyOptimize::SelectLine(const std::string& line)
{
    // The whole text must match; of equal lines the first is selected, and without a match the
    // selection stays as it was.
    const QList<QListWidgetItem*> found = m_list->findItems(QString::fromStdString(line), Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.front());
}

void ZStrategyOptimize::ShowProgress(long seconds, long steps)
{
    // For example 75 seconds and 1200 steps give "0:01:15   1200".
    m_status->setText(QStringLiteral("%1   %2").arg(clockText(seconds)).arg(steps));
}

void ZStrategyOptimize::ShowAlreadyOptimised()
{
    m_status->setText(LabelText(3));
}

void ZStrategyOptimize::ShowFinished(int value, long totalSeconds)
{
    // The total time has a label of its own, so it stays when a later message replaces the status.
    m_totalTime->setText(clockText(totalSeconds));
    m_status->setText(LabelText(4).arg(value));
}

void ZStrategyOptimize::ShowReady()
{
    ZOptReady::Show(this);
}
