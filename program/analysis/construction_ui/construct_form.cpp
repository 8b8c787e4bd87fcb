/*
 * Builds the left pane of the construction window and turns slider moves into scenario settings on
 * the graph view. One slider serves five roles: m_role says whether it edits a number, held in
 * m_position as cents or hundredths, or a date, held in m_sliderDate. A move goes from
 * onSliderAction through OnScroll to applyNumber or applyDate, which clamp the value, hand it to
 * the graph view and rewrite the current line's label. Value and role must be set before
 * SelectScenario or ResetScenarios, because both end by applying the present slider value to the
 * line they select.
 */
#include "construct_form.h"

#include "cnstr_frame.h"
#include "cnstr_view.h"
#include "construction_text.h"
#include "language_texts.h"
#include "message_box.h"
#include "stock.h"
#include "strings_construction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Same order as m_targets: price, price date, volatility, volatility date. buildControls connects
// the handlers by index, so swapping ids here gives them to other buttons.
constexpr int kTargetButtonIds[4] = {1641, 1642, 1643, 1644};
constexpr int kLineCheckIds[5] = {1631, 1632, 1633, 1634, 1635};
constexpr int kLineLabelIds[5] = {1645, 1646, 1647, 1648, 1649};
// Steps are in the slider's own units: cents for a price, so a page is 2.50, and hundredths for a
// volatility, so a page is 0.10.
constexpr int kPriceLineStep = 1;
constexpr int kPricePageStep = 250;
constexpr int kVolatilityLineStep = 1;
constexpr int kVolatilityPageStep = 10;
constexpr int kDatePageDays = 5;
constexpr int kLowestVolatility = 1;  // hundredths
constexpr int kHighestVolatility = 99;

QString Text(unsigned n)
{
    return QString::fromStdString(ConstructionText(DialogLabelId(res_ids::IDD_CNSTR_CONTROL, n)));
}

// "26.30" of cents; empty for none.
QString Cents(int cents)
{
    // The sign is taken apart because integer division drops it for small amounts: -5 / 100 is 0,
    // yet the text must be "-0.05".
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    cents = std::abs(cents);
    return sign + QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// PickLine reads a valuation date back from a label written with this text, so the format has to
// stay one that IsDateText and Parse accept.
QString DateText(ZDate date)
{
    return QString::fromStdString(date.Format());
}

QString Volatility2(double volatility)
{
    return QString::number(volatility, 'f', 2);
}

ZDate Today()
{
    return ZCalendar::Today();
}

// The colour of a line's label: the line colour (COLORREF is blue-green-red).
QColor LineColour(int line)
{
    const unsigned c = ZCnstrView::kLineColours[line];
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// Gives a control the object name "ctl_<id>", by which findChild reaches it from outside the form,
// as with "ctl_1617" for the axis list.
template <class Widget>
Widget* Named(Widget* widget, int id)
{
    widget->setObjectName(QStringLiteral("ctl_%1").arg(id));
    return widget;
}

}  // namespace

ZConstructView::ZConstructView(QWidget* parent) : CView(parent)
{
    buildControls();
    retranslate();
}

ZConstructView::~ZConstructView() = default;

// Creates the controls without texts; retranslate fills them in, so the constructor calls it
// straight afterwards. It finds the boxes by object name and the caption labels by their place in
// the box, so a label added or moved here has to be matched there.
void ZConstructView::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* stockBox = new QGroupBox;
    stockBox->setObjectName("stockBox");
    auto* stockGrid = new QGridLayout(stockBox);
    m_price = Named(new QLabel, 1623);
    m_volatility = Named(new QLabel, 1624);
    stockGrid->addWidget(new QLabel, 0, 0);
    stockGrid->addWidget(m_price, 0, 1);
    stockGrid->addWidget(new QLabel, 1, 0);
    stockGrid->addWidget(m_volatility, 1, 1);
    layout->addWidget(stockBox);

    auto* graphBox = new QGroupBox;
    graphBox->setObjectName("graphBox");
    auto* graphLayout = new QVBoxLayout(graphBox);
    auto* axisLabel = new QLabel;
    axisLabel->setObjectName("axisLabel");
    m_axis = Named(new QComboBox, 1617);
    axisLabel->setBuddy(m_axis);
    // Two empty entries, because retranslate sets the texts of items 0 and 1 in place and needs
    // them to exist.
    m_axis->addItems({QString(), QString()});
    graphLayout->addWidget(axisLabel);
    graphLayout->addWidget(m_axis);
    layout->addWidget(graphBox);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // OnInitialUpdate can set the axis without running onHorizontalChange.
    connect(m_axis, &QComboBox::activated, this, &ZConstructView::onHorizontalChange);

    auto* sliderRow = new QHBoxLayout;
    m_sliderCaption = Named(new QLabel, 1625);
    m_sliderValue = Named(new QLabel, 1636);
    sliderRow->addWidget(m_sliderCaption);
    sliderRow->addWidget(m_sliderValue, 1);
    layout->addLayout(sliderRow);
    m_slider = Named(new QSlider(Qt::Horizontal), 1637);
    m_slider->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_slider);
    // This signal tells which kind of move was made. It comes when the slider position has moved
    // but the value has not yet followed, so the form can still put its own position in place.
    connect(m_slider, &QSlider::actionTriggered, this, &ZConstructView::onSliderAction);

    auto* scenarioBox = new QGroupBox;
    scenarioBox->setObjectName("scenarioBox");
    auto* scenarioGrid = new QGridLayout(scenarioBox);
    for (int i = 0; i < 4; ++i) {
        m_targets[static_cast<std::size_t>(i)] = Named(new QRadioButton, kTargetButtonIds[i]);
        scenarioGrid->addWidget(new QLabel, i, 0);
        scenarioGrid->addWidget(m_targets[static_cast<std::size_t>(i)], i, 1);
    }
    connect(m_targets[0], &QRadioButton::clicked, this, &ZConstructView::onTargetPrice);
    connect(m_targets[1], &QRadioButton::clicked, this, &ZConstructView::onTargetPriceDate);
    connect(m_targets[2], &QRadioButton::clicked, this, &ZConstructView::onTargetVolatility);
    connect(m_targets[3], &QRadioButton::clicked, this, &ZConstructView::onTargetVolatilityDate);
    layout->addWidget(scenarioBox);

    auto* linesBox = new QGroupBox;
    linesBox->setObjectName("linesBox");
    auto* linesGrid = new QGridLayout(linesBox);
    for (int i = 0; i < 5; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m_lines[at] = Named(new QCheckBox, kLineCheckIds[i]);
        m_labels[at] = Named(new QLabel, kLineLabelIds[i]);
        m_labels[at]->setMinimumWidth(90);
        // A QLabel has no click signal; eventFilter sees the mouse press instead.
        m_labels[at]->installEventFilter(this);
        QPalette palette = m_labels[at]->palette();
        palette.setColor(QPalette::WindowText, LineColour(i));
        m_labels[at]->setPalette(palette);
        linesGrid->addWidget(m_lines[at], i, 0);
        linesGrid->addWidget(m_labels[at], i, 1);
        // The clicked signal stays silent on setChecked, so SelectScenario and ResetScenarios can
        // set the boxes without running onLine.
        connect(m_lines[at], &QCheckBox::clicked, this, [this, i] { onLine(i); });
        // The keyboard's way to a line, beside the mouse on its label.
        auto* pick = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), this);
        // Alt+1 to Alt+5 work while the focus is in this form or one of its children.
        pick->setContext(Qt::WidgetWithChildrenShortcut);
        connect(pick, &QShortcut::activated, this, [this, i] { PickLine(i); });
    }
    layout->addWidget(linesBox);
    layout->addStretch(1);
}

void ZConstructView::retranslate()
{
    auto labelsOf = [](QGroupBox* box) { return box->findChildren<QLabel*>(Qt::FindDirectChildrenOnly); };
    auto* stockBox = findChild<QGroupBox*>("stockBox");
    stockBox->setTitle(Text(1));
    // The direct child labels come in the order they were added to the grid: caption, price,
    // caption, volatility. So 0 and 2 are the captions, and writing to 1 or 3 would overwrite
    // m_price or m_volatility.
    const auto stockLabels = labelsOf(stockBox);
    stockLabels[0]->setText(Text(2));
    stockLabels[2]->setText(Text(3));
    findChild<QGroupBox*>("graphBox")->setTitle(Text(4));
    findChild<QLabel*>("axisLabel")->setText(Text(5));
    m_axis->setItemText(0, Text(6));
    m_axis->setItemText(1, Text(7));
    auto* scenarioBox = findChild<QGroupBox*>("scenarioBox");
    scenarioBox->setTitle(Text(8));
    const auto scenarioLabels = labelsOf(scenarioBox);
    const unsigned scenarioTexts[4] = {2, 9, 3, 9};
    for (int i = 0; i < 4; ++i)
        scenarioLabels[i]->setText(Text(scenarioTexts[i]));
    findChild<QGroupBox*>("linesBox")->setTitle(Text(10));
    for (int i = 0; i < 5; ++i) {
        const QString number = QString::number(i + 1);
        m_lines[static_cast<std::size_t>(i)]->setToolTip(Text(14).replace("%1", number));
        m_labels[static_cast<std::size_t>(i)]->setToolTip(Text(16).replace("%1", number));
    }
    m_slider->setToolTip(Text(15));
    // The caption depends on the slider's role; setRole keeps its text number so that a language
    // change can renew it without touching the role.
    m_sliderCaption->setText(Text(m_captionLabel));
}

void ZConstructView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    CView::changeEvent(event);
}

// Until this has run m_horizontal is -1 and OnUpdate does nothing. The graph view must have been
// handed over before, or ShowStock returns at once and the form stays empty.
void ZConstructView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_horizontal = 0;
    m_axis->setCurrentIndex(0);
    m_role = kValuationDate;
    m_current = 0;
    ShowStock(0);
}

// Starts the form over only when the stock's name differs from the one last shown. With the same
// stock the slider and scenarios are left as the user set them; a deleted stock counts as the
// empty name, so it differs too and ShowStock clears the texts.
void ZConstructView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    CView::OnUpdate(sender, hint, hintObject);
    if (!m_graph || m_graph->IsRebuilding() || m_horizontal < 0)
        return;
    const ZStock* current = m_graph->CheckStock();
    if ((current ? current->name : std::string()) != m_shownStock) {
        m_graph->ResetChoice();
        ShowStock(0);
    }
}

const ZStock* ZConstructView::stock() const
{
    return m_graph ? m_graph->Construction()->Stock() : nullptr;
}

// Fills the form for the construction's stock. With keep 0 the slider goes back to its starting
// value and the scenarios are reset; with another value ApplyHorizontal retains the present slider
// value, clamped to the new range.
void ZConstructView::ShowStock(int keep)
{
    if (!m_graph)
        return;
    ZStock* shown = m_graph->CheckStock();
    m_shownStock = shown ? shown->name : std::string();
    auto* frame = dynamic_cast<ZCnstrFrame*>(GetParentFrame());
    if (!shown) {
        // Its stock deleted, the window shows no stale price.
        if (frame)
            frame->SetTitle(LanguageText("Constructie"));
        m_price->clear();
        m_volatility->clear();
        return;
    }
    if (frame)
        frame->SetTitle(ConstructionText(res_ids::IDS_CN_TITLE, {LanguageText("Constructie"), shown->name}));
    ZDate closeDate = Today();
    const int close = shown->prices->GetValueAtOrBefore(closeDate);
    // A negative close stands for no price: the label stays blank and the calculations go on with
    // 0.
    m_closeCents = std::max(0, close);
    m_price->setText(close < 0 ? QString() : Cents(close));
    const double volatility = shown->GetImpliedVolatility(Today().GetDayNumber());
    m_volatility->setText(QString::number(volatility, 'f', 4).rightJustified(6));
    // The captions come before ApplyHorizontal, which on the date axis may run onTargetPrice, and
    // that starts the slider at m_targetPrice.
    setCaptions(m_closeCents, closeDate, volatility, closeDate);
    ApplyHorizontal(keep);
    if (keep == 0) {
        ResetScenarios();
        for (int i = 0; i < ZConstruction::kScenarioCount; ++i) {
            // SetScenario takes pointers to dates it could change, so each scenario gets a fresh
            // pair.
            ZDate priceDate = Today();
            ZDate volatilityDate = Today();
            m_graph->SetScenario(i, 0, &priceDate, 0, &volatilityDate);
        }
    }
}

void ZConstructView::setCaptions(int price, ZDate priceDate, double volatility, ZDate volatilityDate)
{
    m_targetPrice = price;
    m_targetPriceDate = priceDate;
    m_targetVolatility = volatility;
    m_targetVolatilityDate = volatilityDate;
    m_targets[0]->setText(Cents(price));
    m_targets[1]->setText(DateText(priceDate));
    m_targets[2]->setText(Volatility2(volatility));
    m_targets[3]->setText(DateText(volatilityDate));
}

void ZConstructView::onHorizontalChange(int index)
{
    m_horizontal = index;
    ApplyHorizontal(0);
}

// Sets the slider up for the chosen axis. On the price axis it edits the valuation date and the
// scenario buttons are off; on the date axis they are on and the slider starts as a price. Without
// a stock it only alerts and leaves slider and graph as they are.
void ZConstructView::ApplyHorizontal(int keep)
{
    if (!stock()) {
        Alert("%s", ConstructionText(res_ids::IDS_CN_SELECT_STOCK_FIRST_FORM).c_str());
        return;
    }
    m_graph->SetCurrentPrice(m_closeCents);
    if (m_horizontal == 0) {
        // Both limits must be set before setSliderDates, which clamps the date to them.
        m_firstDate = Today();
        if (keep == 0)
            m_sliderDate = Today();
        m_lastDate = m_graph->GetEndDate();
        setSliderDates(m_sliderDate);
        // The role has to be in place before ResetScenarios, whose closing OnScroll(kApply) picks
        // number or date by m_role.
        setRole(kValuationDate, 11);
        showSliderValue(DateText(m_sliderDate));
        enableScenarioButtons(false);
        if (keep == 0)
            ResetScenarios();
        m_graph->SetAxisMode(ZConstruction::kPriceAxis);
        // With keep nonzero ResetScenarios is skipped, so this call is what brings the clamped
        // date to the current scenario.
        m_graph->SetValuationDate(m_current, m_sliderDate);
    } else {
        const ZPriceRange range = m_graph->GetPriceRange();
        const int position = keep == 0 ? m_closeCents : m_position;
        // Prices become whole cents; adding 0.5 before the cut rounds to the nearest, so 18.41
        // gives 1841 even if the product falls just below it.
        setSliderNumbers(int(range.low * 100 + 0.5), int(range.high * 100 + 0.5), position, kPriceLineStep,
                         kPricePageStep);
        setRole(kTargetPrice, 2);
        showSliderValue(Cents(m_position));
        enableScenarioButtons(true);
        if (keep == 0)
            ResetScenarios();
        m_graph->SetAxisMode(ZConstruction::kDateAxis);
    }
}

void ZConstructView::setRole(int role, unsigned captionLabel)
{
    m_role = role;
    m_captionLabel = captionLabel;
    m_sliderCaption->setText(Text(captionLabel));
}

void ZConstructView::showSliderValue(const QString& text)
{
    m_sliderValue->setText(text);
}

void ZConstructView::setSliderNumbers(int minimum, int maximum, int position, int line, int page)
{
    m_minimum = minimum;
    // std::clamp needs its lower bound not above the upper one, so an inverted range shrinks to
    // the single value minimum.
    m_maximum = std::max(minimum, maximum);
    m_position = std::clamp(position, m_minimum, m_maximum);
    m_updatingSlider = true;
    m_slider->setRange(m_minimum, m_maximum);
    m_slider->setSingleStep(line);
    m_slider->setPageStep(page);
    m_slider->setValue(m_position);
    m_updatingSlider = false;
}

// Day numbers are the slider's units for dates, one per day. The date is held within m_firstDate
// and m_lastDate, and the range's end is raised to its start if the last date lies earlier.
void ZConstructView::setSliderDates(ZDate date)
{
    m_sliderDate = date < m_firstDate ? m_firstDate : m_lastDate < date ? m_lastDate : date;
    m_updatingSlider = true;
    m_slider->setRange(m_firstDate.GetDayNumber(), std::max(m_firstDate.GetDayNumber(), m_lastDate.GetDayNumber()));
    m_slider->setSingleStep(1);
    m_slider->setPageStep(kDatePageDays);
    m_slider->setValue(m_sliderDate.GetDayNumber());
    m_updatingSlider = false;
}

void ZConstructView::enableScenarioButtons(bool enable)
{
    for (QRadioButton* button : m_targets)
        button->setEnabled(enable);
    if (!enable)
        return;
    // A button chosen earlier stays checked while disabled. If there is none, the price is chosen,
    // and its handler must be called by hand because setChecked emits no clicked signal.
    const bool anyChecked = std::any_of(m_targets.begin(), m_targets.end(), [](auto* b) { return b->isChecked(); });
    if (!anyChecked) {
        m_targets[0]->setChecked(true);
        onTargetPrice();
    }
}

// Like the three handlers after it, this only loads the slider from the caption's value and sets
// the role; the scenario itself changes with the next move. A value outside the range is clamped,
// and the slider text shows the clamped one.
void ZConstructView::onTargetPrice()
{
    const ZPriceRange range = m_graph->GetPriceRange();
    setSliderNumbers(int(range.low * 100 + 0.5), int(range.high * 100 + 0.5), m_targetPrice, kPriceLineStep,
                     kPricePageStep);
    setRole(kTargetPrice, 2);
    showSliderValue(Cents(m_position));
}

void ZConstructView::onTargetPriceDate()
{
    m_firstDate = Today();
    m_lastDate = m_graph->GetEndDate();
    setSliderDates(m_targetPriceDate);
    setRole(kPriceDate, 12);
    showSliderValue(DateText(m_sliderDate));
}

void ZConstructView::onTargetVolatility()
{
    // A volatility of 0.30 becomes position 30, within 1 to 99; Cents then prints 30 as "0.30", so
    // it serves for both number roles.
    setSliderNumbers(kLowestVolatility, kHighestVolatility, int(m_targetVolatility * 100 + 0.5),
                     kVolatilityLineStep, kVolatilityPageStep);
    setRole(kTargetVolatility, 3);
    showSliderValue(Cents(m_position));
}

void ZConstructView::onTargetVolatilityDate()
{
    m_firstDate = Today();
    m_lastDate = m_graph->GetEndDate();
    setSliderDates(m_targetVolatilityDate);
    setRole(kVolatilityDate, 13);
    showSliderValue(DateText(m_sliderDate));
}

void ZConstructView::onSliderAction(int action)
{
    // setSliderPosition raises a SliderMove action of its own when the position changes; without
    // this check the form's own correction would come back as a move by the user.
    if (m_updatingSlider)
        return;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: OnScroll(kLineLeft); break;
    case QAbstractSlider::SliderSingleStepAdd: OnScroll(kLineRight); break;
    case QAbstractSlider::SliderPageStepSub: OnScroll(kPageLeft); break;
    case QAbstractSlider::SliderPageStepAdd: OnScroll(kPageRight); break;
    case QAbstractSlider::SliderToMinimum: OnScroll(kToLeft); break;
    case QAbstractSlider::SliderToMaximum: OnScroll(kToRight); break;
    case QAbstractSlider::SliderMove: OnScroll(kThumb, m_slider->sliderPosition()); break;
    default: break;
    }
}

// The single entry for slider moves and for kApply; thumb is read only with kThumb. Roles that are
// not numbers are dates.
void ZConstructView::OnScroll(int code, int thumb)
{
    if (!stock()) {
        Alert("%s", ConstructionText(res_ids::IDS_CN_SELECT_STOCK_FIRST_FORM).c_str());
        return;
    }
    if (m_role == kTargetPrice || m_role == kTargetVolatility)
        applyNumber(code, thumb);
    else
        applyDate(code, thumb);
}

// Moves m_position and writes it to the current scenario. From 2630 a page right in the price role
// gives 2880, shown as "28.80". kApply matches no case, so the present position is clamped and
// written again.
void ZConstructView::applyNumber(int code, int thumb)
{
    const int page = m_role == kTargetPrice ? kPricePageStep : kVolatilityPageStep;
    switch (code) {
    case kLineLeft: m_position -= 1; break;
    case kLineRight: m_position += 1; break;
    case kPageLeft: m_position -= page; break;
    case kPageRight: m_position += page; break;
    case kToLeft: m_position = m_minimum; break;
    case kToRight: m_position = m_maximum; break;
    case kThumb: m_position = thumb; break;
    default: break;
    }
    m_position = std::clamp(m_position, m_minimum, m_maximum);
    showSliderValue(Cents(m_position));
    // A dragged thumb already stands where the user put it; after another move the slider must
    // follow the clamped position.
    if (code != kThumb) {
        m_updatingSlider = true;
        m_slider->setSliderPosition(m_position);
        m_updatingSlider = false;
    }
    // SetScenario replaces all four settings together, so the three not being edited are read
    // first and passed back.
    ZScenario s = m_graph->GetScenario(m_current);
    QLabel* label = m_labels[static_cast<std::size_t>(m_current)];
    if (m_role == kTargetPrice) {
        m_graph->SetScenario(m_current, m_position, &s.priceDate, s.volatility, &s.volatilityDate);
        setCaptions(m_position, s.priceDate, s.volatility, s.volatilityDate);
        label->setText(Cents(m_position) + "/" + DateText(s.priceDate));
    } else {
        const double volatility = m_position / 100.0;
        m_graph->SetScenario(m_current, s.price, &s.priceDate, volatility, &s.volatilityDate);
        setCaptions(s.price, s.priceDate, volatility, s.volatilityDate);
        label->setText(Volatility2(volatility) + "/" + DateText(s.volatilityDate));
    }
}

// The date counterpart of applyNumber. Steps go day by day and may pass a limit, as the clamp
// after the switch brings the date back into the range.
void ZConstructView::applyDate(int code, int thumb)
{
    ZDate date = m_sliderDate;
    switch (code) {
    case kLineLeft: date.PrevDay(); break;
    case kLineRight: date.AddDay(); break;
    case kPageLeft:
        for (int i = 0; i < kDatePageDays; ++i)
            date.PrevDay();
        break;
    case kPageRight:
        for (int i = 0; i < kDatePageDays; ++i)
            date.AddDay();
        break;
    case kToLeft: date = m_firstDate; break;
    case kToRight: date = m_lastDate; break;
    case kThumb:
        // A day number for which the calendar returns no date leaves the date unchanged.
        if (const ZDate* at = ZCalendar::GetDate(thumb))
            date = *at;
        break;
    default: break;
    }
    m_sliderDate = date < m_firstDate ? m_firstDate : m_lastDate < date ? m_lastDate : date;
    if (code != kThumb) {
        m_updatingSlider = true;
        m_slider->setSliderPosition(m_sliderDate.GetDayNumber());
        m_updatingSlider = false;
    }
    QLabel* label = m_labels[static_cast<std::size_t>(m_current)];
    // The valuation date is kept apart from the four scenario settings, so the captions stay
    // untouched and the label holds the date alone.
    if (m_role == kValuationDate) {
        m_graph->SetValuationDate(m_current, m_sliderDate);
        label->setText(DateText(m_sliderDate));
        showSliderValue(DateText(m_sliderDate));
        return;
    }
    ZScenario s = m_graph->GetScenario(m_current);
    if (m_role == kPriceDate) {
        m_graph->SetScenario(m_current, s.price, &m_sliderDate, s.volatility, &s.volatilityDate);
        setCaptions(s.price, m_sliderDate, s.volatility, s.volatilityDate);
        label->setText(Cents(s.price) + "/" + DateText(m_sliderDate));
    } else {
        m_graph->SetScenario(m_current, s.price, &s.priceDate, s.volatility, &m_sliderDate);
        setCaptions(s.price, s.priceDate, s.volatility, m_sliderDate);
        label->setText(Volatility2(s.volatility) + "/" + DateText(m_sliderDate));
    }
    showSliderValue(DateText(m_sliderDate));
}

// Makes a line current, shows it and applies the present slider value to it. A caller that wants
// the line to keep its own setting must load that into m_position or m_sliderDate first, as
// PickLine does; otherwise the line takes over the previous line's value.
void ZConstructView::SelectScenario(int line)
{
    QFont normal = m_labels[0]->font();
    normal.setBold(false);
    // The old line loses its bold font before m_current changes; afterwards its index is gone.
    m_labels[static_cast<std::size_t>(m_current)]->setFont(normal);
    m_current = line;
    QFont bold = normal;
    bold.setWeight(QFont::ExtraBold);
    m_labels[static_cast<std::size_t>(line)]->setFont(bold);
    m_lines[static_cast<std::size_t>(line)]->setChecked(true);
    m_graph->ShowScenario(line, true);
    OnScroll(kApply);
}

// Loads the picked line's setting into the slider's value, then selects the line. Nothing happens
// without a stock or for the line already current.
void ZConstructView::PickLine(int line)
{
    if (!stock() || line == m_current)
        return;
    QLabel* label = m_labels[static_cast<std::size_t>(line)];
    if (m_role == kValuationDate) {
        // An empty label leaves m_sliderDate alone, so a new line starts at the current line's
        // date.
        if (IsDateText(label->text().toStdString()))
            m_sliderDate = ZDate().Parse(label->text().toStdString().c_str());
    } else {
        ZScenario s = m_graph->GetScenario(line);
        if (label->text().isEmpty()) {
            // An empty line starts from the current one.
            label->setText(m_labels[static_cast<std::size_t>(m_current)]->text());
            s = m_graph->GetScenario(m_current);
            m_graph->SetScenario(line, s.price, &s.priceDate, s.volatility, &s.volatilityDate);
        }
        setCaptions(s.price, s.priceDate, s.volatility, s.volatilityDate);
        switch (m_role) {
        case kTargetPrice: m_position = s.price; break;
        case kPriceDate: m_sliderDate = s.priceDate; break;
        // Rounded, since 0.29 * 100 comes out just below 29 and a plain cut would give 28.
        case kTargetVolatility: m_position = int(s.volatility * 100 + 0.5); break;
        case kVolatilityDate: m_sliderDate = s.volatilityDate; break;
        default: break;
        }
    }
    SelectScenario(line);
}

// Hides the lines and empties their labels, then selects the first, which takes the present slider
// value. The empty labels matter: PickLine reads them as lines not yet set.
void ZConstructView::ResetScenarios()
{
    for (int i = 0; i < ZConstruction::kScenarioCount; ++i) {
        m_lines[static_cast<std::size_t>(i)]->setChecked(false);
        m_labels[static_cast<std::size_t>(i)]->clear();
        m_graph->ShowScenario(i, false);
    }
    SelectScenario(0);
}

// Ticking a box shows the line but does not make it current. Unticking clears its label, so
// picking it later starts it from the current line again.
void ZConstructView::onLine(int line)
{
    const bool shown = m_lines[static_cast<std::size_t>(line)]->isChecked();
    m_graph->ShowScenario(line, shown);
    if (!shown)
        m_labels[static_cast<std::size_t>(line)]->clear();
}

// The press is noted and then passed on to the base class, so the label still gets its normal
// handling.
bool ZConstructView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 5; ++i)
            if (watched == m_labels[static_cast<std::size_t>(i)])
                PickLine(i);
    }
    return CView::eventFilter(watched, event);
}
