#include "progress_window.h"

#include "aux_texts.h"
#include "busy_input_gate.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace auxserv {
namespace {

constexpr int kPaneGap = 10;
constexpr int kMargin = 5;

QString hoursMinutesSeconds(std::int64_t seconds)
{
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                             static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
}

QLabel* makeLabel(QWidget* parent, int controlId)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("ctl_%1").arg(controlId));
    return label;
}

} // namespace

ZPrDetail::ZPrDetail(ZDlgProgress* window, int level)
    : QWidget(window), m_window(window), m_level(level)
{
    setObjectName(QStringLiteral("ctl_%1").arg(level));
    m_caption = makeLabel(this, 254);
    m_count = makeLabel(this, 253);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ctl_255"));
    m_bar->setTextVisible(false);
    m_bar->setValue(0);
    m_elapsed = makeLabel(this, 256);
    m_remaining = makeLabel(this, 257);
    m_stop = new QPushButton(auxText(templateText(DlgProgressPane, 258)), this);
    m_stop->setObjectName(QStringLiteral("ctl_258"));
    m_stop->setAutoDefault(false);
    // A hidden Stop keeps its room, so every pane has the same height.
    QSizePolicy keepRoom = m_stop->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_stop->setSizePolicy(keepRoom);
    m_stop->hide();
    connect(m_stop, &QPushButton::clicked, m_window, &ZDlgProgress::requestStop);

    const int charWidth = fontMetrics().averageCharWidth();
    m_elapsed->setMinimumWidth(charWidth * 9);
    m_remaining->setMinimumWidth(charWidth * 9);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_caption, 0, 0, 1, 5);
    grid->addWidget(m_count, 1, 0, 1, 5);
    grid->addWidget(m_bar, 2, 0, 1, 5);
    grid->addWidget(new QLabel(auxText(templateLabel(DlgProgressPane, 1)), this), 3, 0);
    grid->addWidget(m_elapsed, 3, 1);
    grid->addWidget(new QLabel(auxText(templateLabel(DlgProgressPane, 2)), this), 3, 2);
    grid->addWidget(m_remaining, 3, 3);
    grid->addWidget(m_stop, 3, 4, Qt::AlignRight);
    grid->setColumnStretch(4, 1);
    setMinimumWidth(charWidth * 46);
}

void ZPrDetail::setCaption(const QString& text)
{
    m_caption->setText(text);
}

void ZPrDetail::step(int done, int total)
{
    if (total <= 0)
        total = 1;
    if (done <= 0)
        done = 1;
    m_count->setText(QString::asprintf("%d/%d (%1.0f%%)", done, total, done * 100.0 / total));
    m_bar->setRange(0, total);
    m_bar->setValue(std::min(done, total));

    const std::int64_t now = m_window->now();
    if (m_startTime == 0)
        m_startTime = now;
    // A clock set back or a count past its total shows zero, not a negative time.
    const double elapsed = static_cast<double>(std::max<std::int64_t>(0, now - m_startTime));
    const QString elapsedText = hoursMinutesSeconds(static_cast<std::int64_t>(elapsed));
    // Within one elapsed second a step only updates the texts: tight loops
    // pay for the formatting, not for running the event loop.
    if (elapsedText == m_elapsed->text())
        return;

    m_elapsed->setText(elapsedText);
    const double remaining = std::max(0.0, total * (elapsed / done) - elapsed);
    m_remaining->setText(hoursMinutesSeconds(static_cast<std::int64_t>(remaining)));
    // The host may close the window from its own commands while the events
    // run; nothing of this pane is touched afterwards but through the guard.
    const QPointer<ZDlgProgress> window(m_window);
    if (!pumpUntilTick() && window)
        window->requestStop();
}

bool ZPrDetail::pumpUntilTick()
{
    // QCoreApplication::exit() ends every running event loop of the thread,
    // this one and the host's main loop alike, and keeps later nested loops
    // from starting until the main loop has returned: the quit is never
    // consumed here. The caller hears of it as a stop request.
    QEventLoop loop;
    bool ticked = false;
    QTimer::singleShot(1, &loop, [&] {
        ticked = true;
        loop.quit();
    });
    loop.exec();
    return ticked;
}

void ZPrDetail::reset()
{
    m_caption->clear();
    m_count->clear();
    m_elapsed->clear();
    m_remaining->clear();
    m_bar->setValue(m_bar->minimum());
    m_startTime = 0;
}

void ZPrDetail::showStopButton()
{
    m_stop->show();
}

QString ZPrDetail::caption() const { return m_caption->text(); }
QString ZPrDetail::countText() const { return m_count->text(); }
QString ZPrDetail::elapsedText() const { return m_elapsed->text(); }
QString ZPrDetail::remainingText() const { return m_remaining->text(); }
int ZPrDetail::barValue() const { return m_bar->value(); }
int ZPrDetail::barMaximum() const { return m_bar->maximum(); }

ZDlgProgress::ZDlgProgress(ZSecondsClock clock)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_clock(clock ? std::move(clock) : [] { return static_cast<std::int64_t>(std::time(nullptr)); })
{
    setObjectName(QStringLiteral("progressWindow"));
    setWindowTitle(auxText(templateCaption(DlgProgress)));
    // The progress window must not keep the program alive once its main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Its Stop button is the one control that works while the work runs.
    setProperty(BusyInputGate::kTakesInputWhileBusy, true);
}

ZPrDetail* ZDlgProgress::findPane(int level) const
{
    auto it = m_panes.find(level);
    return it == m_panes.end() ? nullptr : it->second;
}

ZPrDetail* ZDlgProgress::pane(int level)
{
    if (ZPrDetail* existing = findPane(level))
        return existing;
    auto* created = new ZPrDetail(this, level);
    m_panes.emplace(level, created);
    if (level == 1)
        created->showStopButton();
    arrangePanes();
    created->show();
    if (!isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    return created;
}

void ZDlgProgress::arrangePanes()
{
    // Level n always sits in slot n, so a deeper pane keeps its place even
    // when a shallower one is made later.
    int width = 0;
    int height = 0;
    for (const auto& [level, pane] : m_panes) {
        const QSize hint = pane->sizeHint().expandedTo(pane->minimumSizeHint());
        width = std::max({width, hint.width(), pane->minimumWidth()});
        height = std::max(height, hint.height());
    }
    for (const auto& [level, pane] : m_panes)
        pane->setGeometry(kMargin, (level - 1) * (height + kPaneGap) + kMargin, width, height);
    const int deepest = m_panes.empty() ? 0 : m_panes.rbegin()->first;
    setFixedSize(width + 2 * kMargin, deepest * (height + kPaneGap) + kMargin);
}

void ZDlgProgress::resetPane(int level)
{
    if (ZPrDetail* existing = findPane(level))
        existing->reset();
}

void ZDlgProgress::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace auxserv
