// The engine's headers first: Qt's keyword macros would clash with them.
#include "dogs_dow_dialog.h"
#include "quorin_doc.h"

#include "message_box.h"
#include "one_shot_scheduler.h"
#include "profile.h"
#include "strategy_window_host.h"
#include "strings_models.h"
#include "window_place.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace program_strings;

namespace {

constexpr int kHelpBase = 0x20000;  // help contexts of dialogs follow their template id
// The order is a contract with BuildResultGroup and ShowResult, which take entries 0 to 3 as days,
// value, first and last.
constexpr unsigned kBestIds[5] = {ZDogsDow::kBestDays, ZDogsDow::kBestValue, ZDogsDow::kBestFirst,
                                  ZDogsDow::kBestLast, 0};
constexpr unsigned kStableIds[5] = {ZDogsDow::kStableDays, ZDogsDow::kStableValue, ZDogsDow::kStableFirst,
                                    ZDogsDow::kStableLast, 0};

// Minutes and seconds are padded to two digits, the hour is not: 9:05:07.
QString TimeText(const QDateTime& time)
{
    return QStringLiteral("%1:%2:%3")
        .arg(time.time().hour())
        .arg(time.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(time.time().second(), 2, 10, QLatin1Char('0'));
}

}  // namespace

ZDogsDow::ZDogsDow(CQuorinDoc* document, const std::vector<std::string>& names, QWidget* owner)
    : ZDialog(res_ids::IDD_DOGSDOW, owner),
      m_document(document),
      m_model(document, names),
      m_optimiser(m_model),
      m_ownScheduler(std::make_unique<ZQtScheduler>()),
      m_scheduler(m_ownScheduler.get()),
      m_seed(static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()))
{
    // Being modeless, the dialog can still be open when its document closes, which the closing
    // callback below handles.
    setModal(false);
    if (document)
        document->ResetStockCaches();
    // The order matters: SetTexts fills the combo boxes that BuildControls creates, and
    // LoadSettings can select a weekday only once the items exist.
    BuildControls();
    SetTexts();
    LoadSettings();
    // Cancelling the timer and clearing the flag keep a pending step from running against a
    // document that is going away.
    m_document.SetOnClosing([this] {
        m_scheduler->Cancel(kTimerId);
        m_optimising = false;
        hide();
    });
}

ZDogsDow::~ZDogsDow()
{
    // The scheduled callback captures this, so it must not outlive the dialog.
    m_scheduler->Cancel(kTimerId);
}

// Passing null goes back to the dialog's own scheduler; any other scheduler stays the caller's and
// must outlive its use here. The pending step is cancelled on the old one first, because later
// cancels reach just the new one. That step is dropped, not carried over, so switch while no
// optimisation is running.
void ZDogsDow::UseScheduler(ZOneShotScheduler* scheduler)
{
    m_scheduler->Cancel(kTimerId);
    m_scheduler = scheduler ? scheduler : m_ownScheduler.get();
}

// Creates an empty result label under its id, so that it can be found later by the name "ctl_"
// plus id. The minimum width keeps room for the first result.
QLabel* ZDogsDow::Field(unsigned id)
{
    auto* label = Control(new QLabel(this), id);
    label->setMinimumWidth(60);
    return label;
}

// Reads a number from an edit or, failing that, from a label, which is how the placing buttons get
// results back from the screen. Empty, non-numeric or overflowing text gives 0, as does an unknown
// id.
int ZDogsDow::IntOf(unsigned id) const
{
    if (const auto* edit = findChild<QLineEdit*>(QStringLiteral("ctl_%1").arg(id)))
        return edit->text().trimmed().toInt();
    if (const auto* label = findChild<QLabel*>(QStringLiteral("ctl_%1").arg(id)))
        return label->text().trimmed().toInt();
    return 0;
}

// Writes to edits alone; result labels are set by ShowResult and Step.
void ZDogsDow::SetInt(unsigned id, int value)
{
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("ctl_%1").arg(id)))
        edit->setText(QString::number(value));
}

void ZDogsDow::BuildControls()
{
    // Labels are created without text and remembered with their string number, so that SetTexts
    // can fill them again after a change of language.
    auto label = [this](unsigned n) {
        auto* l = new QLabel(this);
        m_labels.emplace_back(l, n);
        return l;
    };
    auto edit = [this](unsigned id) { return Control(new QLineEdit(this), id); };

    m_periodGroup = new QGroupBox(this);
    auto* periodLayout = new QGridLayout(m_periodGroup);
    // The position in this array is the period number that LoadSettings and ReadSettings exchange
    // with the model's settings, and UpdatePeriodControls tests the same positions. SetTexts
    // repeats the order, so all of them have to change together.
    const unsigned periodIds[5] = {kWeek, kMonth, kQuarter, kYear, kDays};
    auto* radios = new QHBoxLayout;
    periodLayout->addLayout(radios, 0, 0, 1, 3);
    for (int i = 0; i < 5; ++i) {
        m_periods[i] = Control(new QRadioButton(this), periodIds[i]);
        radios->addWidget(m_periods[i]);
        // A change of choice toggles two buttons, one off and one on; reacting to the one switched
        // on updates the controls once. No button is checked while the controls are being built,
        // so the handler does not meet controls that do not exist yet.
        connect(m_periods[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                UpdatePeriodControls();
        });
    }
    m_dayLabel = label(kDogsDay);
    m_weekday = Control(new QComboBox(this), kWeekday);
    // As a buddy, the label's shortcut key moves the focus to the combo box.
    m_dayLabel->setBuddy(m_weekday);
    m_valueLabel = Control(new QLabel(this), kValueLabel);
    QLineEdit* value = edit(kValue);
    m_valueLabel->setBuddy(value);
    periodLayout->addWidget(m_dayLabel, 1, 0);
    periodLayout->addWidget(m_weekday, 1, 1, 1, 2);
    periodLayout->addWidget(m_valueLabel, 2, 0);
    periodLayout->addWidget(value, 2, 1, 1, 2);

    m_whichGroup = new QGroupBox(this);
    auto* which = new QGridLayout(m_whichGroup);
    which->addWidget(label(kDogsBestIs), 0, 0);
    // The number of names is the highest rank, so it is shown as the upper end of the scale for
    // the first and last fields.
    auto* count = Control(new QLabel(QString::number(m_model.GetNameCount()), this), kNameCount);
    which->addWidget(count, 0, 1);
    which->addWidget(label(kDogsWorstIs), 0, 2);
    which->addWidget(label(kDogsFirst), 1, 0);
    which->addWidget(edit(kFirst), 1, 1);
    which->addWidget(label(kDogsLast), 1, 2);
    which->addWidget(edit(kLast), 1, 3);

    auto* money = new QFormLayout;
    money->addRow(label(kDogsStart), edit(kStart));
    money->addRow(label(kDogsMin), edit(kMin));

    auto* buttons = new QVBoxLayout;
    QPushButton* ok = Button(kOkControl);
    // Enter in one of the edits presses this button.
    ok->setDefault(true);
    QPushButton* cancel = Button(kCancelControl);
    QPushButton* optimise = Button(kOptimise);
    QPushButton* help = Button(kHelpId);
    for (QPushButton* b : {ok, cancel, optimise, help})
        buttons->addWidget(b);
    buttons->addStretch(1);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(optimise, &QPushButton::clicked, this, [this] { OnOptimise(); });
    connect(help, &QPushButton::clicked, this,
            [this] { GetStrategyWindowHost().ShowHelp(int(kHelpBase + TemplateId())); });

    auto* settings = new QVBoxLayout;
    settings->addWidget(m_periodGroup);
    settings->addWidget(m_whichGroup);
    settings->addLayout(money);
    auto* top = new QHBoxLayout;
    top->addLayout(settings, 1);
    top->addLayout(buttons);

    // The optimiser part.
    m_optimiserPart = new QWidget(this);
    auto* part = new QVBoxLayout(m_optimiserPart);
    part->setContentsMargins(0, 0, 0, 0);
    m_bestGroup = new QGroupBox(this);
    QPushButton* placeBest = Button(kPlaceBest);
    // Disabled until Step has shown a first result; before that the labels are empty and placing
    // them would read zeros.
    placeBest->setEnabled(false);
    // A stability id of 0 leaves out that row, since the best result shows no stability.
    BuildResultGroup(m_bestGroup, kBestIds, kBestFoundAt, 0, placeBest);
    m_stableGroup = new QGroupBox(this);
    QPushButton* placeStable = Button(kPlaceStable);
    placeStable->setEnabled(false);
    BuildResultGroup(m_stableGroup, kStableIds, kStableFoundAt, kStability, placeStable);
    connect(placeBest, &QPushButton::clicked, this, [this] { OnPlaceBest(); });
    connect(placeStable, &QPushButton::clicked, this, [this] { OnPlaceStable(); });
    auto* results = new QHBoxLayout;
    results->addWidget(m_bestGroup);
    results->addWidget(m_stableGroup);
    part->addLayout(results);

    auto* run = new QGridLayout;
    m_criterion = Control(new QComboBox(this), kCriterion);
    QLabel* criterionLabel = label(kDogsCriterion);
    criterionLabel->setBuddy(m_criterion);
    run->addWidget(criterionLabel, 0, 0);
    run->addWidget(m_criterion, 0, 1);
    run->addWidget(label(kDogsMinimumStocks), 1, 0);
    QLineEdit* minimum = edit(kMinimumStocks);
    // Set here because LoadSettings does not cover it: the minimum is not kept in the profile and
    // starts at 0 in each new dialog.
    minimum->setText(QStringLiteral("0"));
    run->addWidget(minimum, 1, 1);
    m_startButton = Control(new QPushButton(this), kStartOptimising);
    connect(m_startButton, &QPushButton::clicked, this, [this] { OnStartOptimisation(); });
    run->addWidget(m_startButton, 0, 2, 2, 1);
    run->addWidget(label(kDogsStartedAt), 2, 0);
    run->addWidget(Field(kStartedAt), 2, 1);
    run->addWidget(label(kDogsSteps), 3, 0);
    run->addWidget(Field(kSteps), 3, 1);
    run->addWidget(label(kDogsSpeed), 4, 0);
    run->addWidget(Field(kSpeed), 4, 1);
    part->addLayout(run);
    // Stays hidden until OnOptimise shows it, though its controls exist from the start and can be
    // found by id.
    m_optimiserPart->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_optimiserPart);
}

// Lays out one result group in the order of ids and puts its placing button last. The labels'
// texts come later from SetTexts.
QWidget* ZDogsDow::BuildResultGroup(QGroupBox* group, const unsigned (&ids)[5], unsigned foundAtId,
                                    unsigned stabilityId, QPushButton* place)
{
    auto* form = new QFormLayout(group);
    auto label = [this](unsigned n) {
        auto* l = new QLabel(this);
        m_labels.emplace_back(l, n);
        return l;
    };
    form->addRow(label(kDogsDays), Field(ids[0]));
    form->addRow(label(kDogsValue), Field(ids[1]));
    form->addRow(label(kDogsFirst), Field(ids[2]));
    form->addRow(label(kDogsLast), Field(ids[3]));
    if (stabilityId)
        form->addRow(label(kDogsStability), Field(stabilityId));
    form->addRow(label(kDogsFoundAt), Field(foundAtId));
    form->addRow(place);
    return group;
}

// Runs once while the dialog is built and again on each change of language, so it has to keep the
// user's choices and the state of a running optimisation.
void ZDogsDow::SetTexts()
{
    setWindowTitle(CaptionText());
    for (const auto& [label, n] : m_labels)
        label->setText(Label(n));
    const unsigned periodIds[5] = {kWeek, kMonth, kQuarter, kYear, kDays};
    for (int i = 0; i < 5; ++i)
        m_periods[i]->setText(ControlText(periodIds[i]));
    for (unsigned id : {kOkControl, kCancelControl, unsigned(kOptimise), kHelpId, unsigned(kPlaceBest),
                        unsigned(kPlaceStable)})
        if (auto* button = findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id)))
            button->setText(ControlText(id));
    m_periodGroup->setTitle(Label(kDogsPeriodGroup));
    m_whichGroup->setTitle(Label(kDogsWhichGroup));
    m_bestGroup->setTitle(Label(kDogsBestGroup));
    m_stableGroup->setTitle(Label(kDogsStableGroup));
    // Follows the running state, so a change of language during an optimisation keeps the text for
    // stopping.
    m_startButton->setText(Label(m_optimising ? kDogsStopOptimising : kDogsStartOptimising));
    // Clearing a combo box loses its selection, so the index is saved first. On the first call the
    // box is empty and gives -1, which becomes 0.
    const int weekday = std::max(0, m_weekday->currentIndex());
    m_weekday->clear();
    for (unsigned n = kDogsMonday; n <= kDogsFriday; ++n)
        m_weekday->addItem(Label(n));
    m_weekday->setCurrentIndex(weekday);
    const int criterion = std::max(0, m_criterion->currentIndex());
    m_criterion->clear();
    // The items must stand in the order of the model's criterion numbers, because Step passes the
    // index of the selected item on as the criterion.
    for (unsigned n = kDogsProfit; n <= kDogsEvenness; ++n)
        m_criterion->addItem(Label(n));
    m_criterion->setCurrentIndex(criterion);
    UpdatePeriodControls();
}

void ZDogsDow::changeEvent(QEvent* event)
{
    ZDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}

void ZDogsDow::LoadSettings()
{
    const int period = GetProfileInt(kSection, "Period", ZDogsDowSettings::kYear);
    // A stored number outside 0 to 4 checks no button; ReadSettings then falls back to weeks.
    for (int i = 0; i < 5; ++i)
        m_periods[i]->setChecked(i == period);
    m_weekday->setCurrentIndex(std::clamp(GetProfileInt(kSection, "Weekday", 0), 0, 4));
    SetInt(kValue, GetProfileInt(kSection, "Value", 1));
    SetInt(kFirst, GetProfileInt(kSection, "First", 1));
    // Limited to the names there are: a stored 5 with a list of 3 names becomes 3.
    SetInt(kLast, std::min(GetProfileInt(kSection, "Last", 5), m_model.GetNameCount()));
    SetInt(kStart, GetProfileInt(kSection, "Start", 5000));
    SetInt(kMin, GetProfileInt(kSection, "Min", 10));
    UpdatePeriodControls();
}

// Writes the same keys that LoadSettings reads. OnOK calls it after the check, so refused input
// does not replace the last accepted settings.
void ZDogsDow::StoreSettings(const ZDogsDowSettings& s) const
{
    WriteProfileInt(kSection, "Period", s.period);
    WriteProfileInt(kSection, "Weekday", s.weekday);
    WriteProfileInt(kSection, "Value", s.value);
    WriteProfileInt(kSection, "First", s.first);
    WriteProfileInt(kSection, "Last", s.last);
    WriteProfileInt(kSection, "Start", s.start);
    WriteProfileInt(kSection, "Min", s.minPercent);
}

// Gathers the controls without checking them; OnOK has CheckSettings do that, while Step hands
// them straight to the optimiser. Fields that are disabled for the chosen period are read too.
ZDogsDowSettings ZDogsDow::ReadSettings() const
{
    ZDogsDowSettings s;
    s.period = ZDogsDowSettings::kWeek;
    for (int i = 0; i < 5; ++i)
        if (m_periods[i]->isChecked())
            s.period = i;
    s.weekday = std::max(0, m_weekday->currentIndex());
    s.value = IntOf(kValue);
    s.first = IntOf(kFirst);
    s.last = IntOf(kLast);
    s.start = IntOf(kStart);
    s.minPercent = IntOf(kMin);
    return s;
}

// The one value field has two meanings: a number of days for the last period, and a day of the
// month for months, quarters and years. Its label changes to match. Weeks use the weekday instead,
// so just one of the two inputs is enabled.
void ZDogsDow::UpdatePeriodControls()
{
    auto* value = findChild<QLineEdit*>(QStringLiteral("ctl_%1").arg(kValue));
    const bool week = m_periods[0]->isChecked();
    const bool monthly = m_periods[1]->isChecked() || m_periods[2]->isChecked() || m_periods[3]->isChecked();
    const bool days = m_periods[4]->isChecked();
    m_weekday->setEnabled(week);
    m_dayLabel->setEnabled(week);
    value->setEnabled(monthly || days);
    m_valueLabel->setEnabled(monthly || days);
    m_valueLabel->setText(days ? Label(kDogsDays) : Label(kDogsDayOfMonth));
}

void ZDogsDow::OnOK()
{
    if (!m_document)
        return;
    const ZDogsDowSettings settings = ReadSettings();
    // Indexed by the refusal's number, so the order must follow ZDogsDowRefusal. The first entry
    // belongs to kNone and is not shown.
    static constexpr unsigned kRefusalTexts[] = {0,
                                                 kDogsErrDayOfMonth,
                                                 kDogsErrDays,
                                                 kDogsErrFirstAfterLast,
                                                 kDogsErrFirstBelowOne,
                                                 kDogsErrStart,
                                                 kDogsErrMin};
    const ZDogsDowRefusal refusal = CheckSettings(settings);
    if (refusal != ZDogsDowRefusal::kNone) {
        // Passed as an argument to "%s", so that a percent sign in the text is not taken for a
        // format.
        Alert("%s", Label(kRefusalTexts[int(refusal)]).toStdString().c_str());
        return;
    }
    StoreSettings(settings);
    // The run fills the engine whose portfolio is shown next. The dialog stays open, so settings
    // can be changed and run again.
    m_model.Run(settings);
    GetStrategyWindowHost().ShowPortfolio(m_document, *m_model.Engine(), Label(kDogsResultTitle).toStdString());
}

void ZDogsDow::OnOptimise()
{
    // The button only opens the optimiser part; a second press changes nothing.
    if (m_optimiserPart->isVisible())
        return;
    m_optimiserPart->show();
    // The window grows to fit the new part first, so that PlaceWindow works with the final size.
    adjustSize();
    PlaceWindow(this, 0, 0);
}

// One button starts and stops: a call during a run stops it, any other call starts one. Results
// already shown stay in both cases.
void ZDogsDow::OnStartOptimisation()
{
    if (m_optimising) {
        m_optimising = false;
        m_scheduler->Cancel(kTimerId);
        m_startButton->setText(Label(kDogsStartOptimising));
        return;
    }
    // Each attempt takes the next seed, so two starts in one dialog do not share one. When the
    // optimiser refuses to start, the button and the times stay as they were.
    if (!m_optimiser.Start(m_seed++, IntOf(kMinimumStocks)))
        return;
    m_optimising = true;
    m_startButton->setText(Label(kDogsStopOptimising));
    m_startedAt = QDateTime::currentDateTime();
    findChild<QLabel*>(QStringLiteral("ctl_%1").arg(kStartedAt))->setText(TimeText(m_startedAt));
    findChild<QLabel*>(QStringLiteral("ctl_%1").arg(kSteps))->setText(QStringLiteral("0"));
    // Schedules a single step; Step schedules the next one itself, so the interface can handle
    // input in between.
    m_scheduler->Schedule(kTimerId, std::chrono::milliseconds(kStepMs), [this] { Step(); });
}

QString ZDogsDow::ValueText(int value, int criterion) const
{
    // Profit is held in cents: 123456 is shown as 1234.56. Values of the other criteria are shown
    // as they are.
    return criterion == ZDogsDowModel::kProfit ? QString::number(value / 100.0, 'f', 2) : QString::number(value);
}

void ZDogsDow::ShowResult(const ZDogsDowOptimiser::Result& r, const unsigned (&ids)[5], int criterion)
{
    auto field = [this](unsigned id) { return findChild<QLabel*>(QStringLiteral("ctl_%1").arg(id)); };
    field(ids[0])->setText(QString::number(r.point.days));
    field(ids[1])->setText(ValueText(r.value, criterion));
    // Points count names from 0, the screen from 1: first 0 and last 4 appear as 1 and 5.
    field(ids[2])->setText(QString::number(r.point.first + 1));
    field(ids[3])->setText(QString::number(r.point.last + 1));
}

void ZDogsDow::Step()
{
    // Returning here also ends the chain, because nothing schedules a further step.
    if (!m_optimising || !m_document)
        return;
    const int criterion = m_criterion->currentIndex();
    // The settings, criterion and minimum are read again for each step, so a change made during a
    // run takes effect with the next step.
    const ZDogsDowOptimiser::StepOutcome outcome =
        m_optimiser.Step(ReadSettings(), criterion, IntOf(kMinimumStocks));
    auto field = [this](unsigned id) { return findChild<QLabel*>(QStringLiteral("ctl_%1").arg(id)); };
    field(kSteps)->setText(QString::number(m_optimiser.StepCount()));
    const qint64 seconds = m_startedAt.secsTo(QDateTime::currentDateTime());
    // Within the first second the elapsed time is 0 and would be a divisor of zero. After that, 30
    // steps in 4 seconds show 7.50.
    if (seconds != 0)
        field(kSpeed)->setText(QString::number(double(m_optimiser.StepCount()) / double(seconds), 'f', 2));
    const QString now = TimeText(QDateTime::currentDateTime());
    // Best is dereferenced only when this step has reported a new one; the same holds for Stable
    // below.
    if (outcome.newBest) {
        ShowResult(*m_optimiser.Best(), kBestIds, criterion);
        field(kBestFoundAt)->setText(now);
        // From now on the labels hold numbers that OnPlaceBest can read back.
        findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(kPlaceBest))->setEnabled(true);
    }
    if (outcome.newStable) {
        ShowResult(*m_optimiser.Stable(), kStableIds, criterion);
        field(kStability)->setText(QString::number(m_optimiser.Stable()->stability, 'f', 2) + QLatin1Char('%'));
        field(kStableFoundAt)->setText(now);
        findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(kPlaceStable))->setEnabled(true);
    }
    // Scheduled last, so one step is finished before the next is due.
    m_scheduler->Schedule(kTimerId, std::chrono::milliseconds(kStepMs), [this] { Step(); });
}

// Copies a point into the input fields and switches to the period in days, the unit in which
// points are expressed. It neither runs nor stores anything; that waits for OnOK.
void ZDogsDow::PlacePoint(const ZDogsDowPoint& point)
{
    m_periods[4]->setChecked(true);
    SetInt(kValue, point.days);
    SetInt(kFirst, point.first + 1);
    SetInt(kLast, point.last + 1);
    UpdatePeriodControls();
}

// The groups' texts stay from one optimisation to the next: they are what is placed.
void ZDogsDow::OnPlaceBest()
{
    // Undoes the shift made for display: a label showing 5 becomes 4 in the point, and PlacePoint
    // writes 5 again.
    PlacePoint(ZDogsDowPoint{IntOf(kBestDays), IntOf(kBestFirst) - 1, IntOf(kBestLast) - 1});
}

void ZDogsDow::OnPlaceStable()
{
    PlacePoint(ZDogsDowPoint{IntOf(kStableDays), IntOf(kStableFirst) - 1, IntOf(kStableLast) - 1});
}

void ZDogsDow::reject()
{
    // OnStartOptimisation is a switch, so the test is needed: called while idle, it would start a
    // run in a closing dialog.
    if (m_optimising)
        OnStartOptimisation();
    ZDialog::reject();
}
