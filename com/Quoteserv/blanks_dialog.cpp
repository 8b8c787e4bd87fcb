/*
 * Two dialogs that count seconds with timers of the shared clock: each tick does its work and sets
 * the timer again, until a tick ends the dialog or the timer is killed. ZDlgBlanks fills a
 * progress bar while the user looks through the failed pages; ZDlgDisconnect lowers a number in a
 * label and then hangs up. Both destructors kill their timer, because its callback holds a pointer
 * to the dialog.
 */
#include "blanks_dialog.h"

#include "message_box.h"
#include "quote_settings.h"
#include "quote_texts.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <fstream>

namespace quoteserv {
namespace {

// Timer ids of their own: the fetch's timers share the clock.
constexpr int kCountdownTimer = 11;
constexpr int kHangUpTimer = 12;
constexpr int kPreviewLines = 50;

// Characters 1 to 31 count as controls, so tabs and carriage returns go while spaces and the bytes
// of multi-byte UTF-8 characters stay: "\tAB \r" gives "AB ". A line of controls alone ends with
// begin equal to end and gives an empty string.
std::string TrimControls(const std::string& line)
{
    const auto isControl = [](char c) { return c >= 1 && c <= 31; };
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && isControl(line[begin]))
        ++begin;
    while (end > begin && isControl(line[end - 1]))
        --end;
    return line.substr(begin, end - begin);
}

} // namespace

// The failed pages are held by reference, so the caller's vector must outlive the dialog and stay
// unchanged while it is open.
ZDlgBlanks::ZDlgBlanks(const std::vector<ZUrlEntry>& failed, bool limitPassed, ZQuoteClock& clock, QWidget* owner)
    : ZDialog(DlgBlanks, owner), m_failed(failed), m_clock(clock)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(LabelText(1)));
    auto* lists = new QHBoxLayout;
    m_urls = Control(new QListWidget, 7025);
    m_urls->setSortingEnabled(true);
    m_preview = Control(new QListWidget, 7026);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    m_preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_urls->setMinimumWidth(260);
    m_preview->setMinimumWidth(320);
    lists->addWidget(m_urls);
    lists->addWidget(m_preview, 1);
    layout->addLayout(lists, 1);
    m_bar = Control(new QProgressBar, 7028);
    layout->addWidget(m_bar);
    auto* row = new QHBoxLayout;
    QPushButton* stop = Button(7027);
    connect(stop, &QPushButton::clicked, this, &ZDlgBlanks::OnStopTimer);
    row->addWidget(stop);
    row->addStretch(1);
    row->addWidget(ButtonRow({kOkControl, kCancelControl}));
    layout->addLayout(row);

    for (const ZUrlEntry& entry : m_failed)
        m_urls->addItem(QString::fromStdString(entry.url));
    connect(m_urls, &QListWidget::currentRowChanged, this, &ZDlgBlanks::OnSelectUrl);

    // The bar's range is 16 bits wide: a longer countdown could never end.
    m_length = std::clamp(ReadSettingInt("Retry", 20), 0, 0xFFFF);
    m_bar->setRange(0, m_length);
    m_bar->setValue(0);
    // Once the limit is passed no countdown starts, so there is nothing to stop and the dialog
    // waits for the user's answer.
    stop->setEnabled(!limitPassed);
    if (!limitPassed)
        m_clock.SetTimer(kCountdownTimer, 1000, [this] { Tick(); });
}

ZDlgBlanks::~ZDlgBlanks()
{
    m_clock.KillTimer(kCountdownTimer);
}

// The full bar stays visible for one more second: with Retry at 20, twenty ticks move it from 0 to
// 20 and the 21st ends the dialog. With Retry at 0 the first tick ends it.
void ZDlgBlanks::Tick()
{
    const int before = m_bar->value();
    if (before == m_length) {
        EndDialog(IDOK);
        return;
    }
    m_bar->setValue(before + 1);
    m_clock.SetTimer(kCountdownTimer, 1000, [this] { Tick(); });
}

void ZDlgBlanks::OnStopTimer()
{
    m_clock.KillTimer(kCountdownTimer);
}

// The list is sorted, so its rows don't match the order of m_failed and the entry is found by its
// URL text. If a URL occurs twice, both rows show the first entry.
void ZDlgBlanks::OnSelectUrl()
{
    m_preview->clear();
    const QListWidgetItem* item = m_urls->currentItem();
    if (!item)
        return;
    const std::string url = item->text().toStdString();
    for (const ZUrlEntry& entry : m_failed) {
        if (entry.url != url)
            continue;
        if (entry.textPath.empty()) {
            m_preview->addItem(QString::fromStdString(QuoteText(IdsNotDownloaded)));
            return;
        }
        for (const std::string& line : PreviewLines(entry.textPath))
            m_preview->addItem(QString::fromStdString(line));
        return;
    }
}

std::vector<std::string> ZDlgBlanks::PreviewLines(const std::string& textPath)
{
    std::vector<std::string> lines;
    std::ifstream in(textPath, std::ios::binary);
    std::string line;
    // Blank lines don't count towards the limit, so more than 50 lines may be read. A file that
    // can't be opened fails the first getline and gives an empty preview.
    while (lines.size() < kPreviewLines && std::getline(in, line)) {
        std::string trimmed = TrimControls(line);
        if (!trimmed.empty())
            lines.push_back(std::move(trimmed));
    }
    return lines;
}

ZDlgDisconnect::ZDlgDisconnect(ZDialupConnection* connection, ZQuoteClock& clock, QWidget* owner)
    : ZDialog(DlgDisconnect, owner), m_connection(connection), m_clock(clock)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(LabelText(1)));
    auto* name = Control(new QLabel, 7007);
    if (connection)
        name->setText(QString::fromStdString(connection->entryName + QuoteText(IdsVia) + connection->deviceName));
    layout->addWidget(name);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(LabelText(2)));
    m_seconds = Control(new QLabel(QString::number(m_secondsLeft)), 7008);
    row->addWidget(m_seconds);
    row->addWidget(new QLabel(LabelText(3)));
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(ButtonRow({kCancelControl}));
}

ZDlgDisconnect::~ZDlgDisconnect()
{
    m_clock.KillTimer(kHangUpTimer);
}

// The timer has to be set before DoModal, which returns only when the dialog has closed. Ten ticks
// take the label from 10 to 0, and the tenth hangs up.
int ZDlgDisconnect::Run()
{
    if (!m_connection) {
        Alert("%s", QuoteText(IdsNoConnectionKind).c_str());
        return IDCANCEL;
    }
    m_clock.SetTimer(kHangUpTimer, 1000, [this] { Tick(); });
    return DoModal();
}

void ZDlgDisconnect::Tick()
{
    if (!isVisible())
        return; // cancelled: the connection stays up
    --m_secondsLeft;
    m_seconds->setText(QString::number(m_secondsLeft));
    if (m_secondsLeft > 0) {
        m_clock.SetTimer(kHangUpTimer, 1000, [this] { Tick(); });
        return;
    }
    // Calling an empty std::function would throw, so a connection without a hangUp function just
    // ends the dialog.
    if (m_connection->hangUp)
        m_connection->hangUp();
    EndDialog(IDOK);
}

} // namespace quoteserv
