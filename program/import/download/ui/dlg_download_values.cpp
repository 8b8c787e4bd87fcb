#include "dlg_download_values.h"

#include "component_host.h"
#include "connection_aux_text.h"
#include "mdi_frame.h"
#include "price_doc_commands.h"
#include "message_text.h"
#include "profile.h"
#include "run_import.h"
#include "strings_price_download.h"
#include "win_app.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <ctime>
#include <filesystem>

using namespace res_ids;

namespace {

constexpr int kDialogHelpBase = 0x20000;

ZComponentHost* Host()
{
    return dynamic_cast<ZComponentHost*>(ZComApplication::Current());
}

}  // namespace

ZDlgDownloadValues::ZDlgDownloadValues(CQuorinDoc* document, Options options, QWidget* owner)
    : ZDialog(IDD_DOWNLOADVALUES, owner), m_document(document), m_dataFolder(options.dataFolder)
{
    std::error_code error;
    std::filesystem::remove(LogFilePath(), error);
    AcceptAuxText(this);

    m_log = Control(new QListWidget, IDC_DL_LOG);
    m_status = Control(new QLabel, IDC_DL_STATUS);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setMinimumWidth(420);
    m_start = Button(IDC_DL_START);
    m_start->setDefault(true);
    connect(m_start, &QPushButton::clicked, this, [this] { OnStartStop(); });
    m_quoteFetch = Button(IDC_DL_QUOTEFETCH);
    connect(m_quoteFetch, &QPushButton::clicked, this, [this] { m_run->OpenQuoteSettings(); });
    auto* help = Button(kHelpControl);
    connect(help, &QPushButton::clicked, this, [] {
        if (ZComponentHost* host = Host())
            host->ShowHelp(kDialogHelpBase + int(IDD_DOWNLOADVALUES));
    });
    m_messages = Button(IDC_DL_MESSAGES);
    m_messages->setAutoFillBackground(true);
    m_messages->hide();
    connect(m_messages, &QPushButton::clicked, this, [this] { OpenLog(); });
    m_blink = new QTimer(this);
    m_blink->setInterval(1000);
    connect(m_blink, &QTimer::timeout, this, [this] { Blink(); });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_start, m_quoteFetch, help, m_messages}) {
        if (button != m_start)
            button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_log, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_status);
    resize(560, 320);

    ZOneShotScheduler* scheduler = options.scheduler;
    if (!scheduler) {
        m_ownScheduler = std::make_unique<ZQtScheduler>();
        scheduler = m_ownScheduler.get();
    }
    ZPriceDownload::Setup setup{.dataFolder = m_dataFolder, .serverSetting = options.serverSetting, .notify = this};
    if (options.today)
        setup.today = std::move(options.today);
    m_run = std::make_unique<ZPriceDownload>(*document, static_cast<ZPriceDownloadSite&>(*this), *scheduler,
                                             std::move(setup));
    SetTexts();
}

// The run goes first: it aborts its transfer and cancels its timer.
ZDlgDownloadValues::~ZDlgDownloadValues()
{
    m_run.reset();
}

std::string ZDlgDownloadValues::LogFilePath() const
{
    return (std::filesystem::path(m_dataFolder) / "quorinlog.txt").string();
}

void ZDlgDownloadValues::SetTexts()
{
    setWindowTitle(CaptionText());
    m_start->setText(m_running ? QString::fromStdString(MessageTextFrom(program_strings::kPriceDownloadStrings, IDS_DL_STOP))
                               : ControlText(IDC_DL_START));
    for (unsigned id : {IDC_DL_QUOTEFETCH, IDC_DL_MESSAGES, kHelpControl})
        findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id))->setText(ControlText(id));
    m_messages->setToolTip(
        QString::fromStdString(MessageTextFrom(program_strings::kPriceDownloadStrings, IDS_DL_MESSAGES_TIP)));
}

void ZDlgDownloadValues::changeEvent(QEvent* event)
{
    ZDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
}

bool ZDlgDownloadValues::event(QEvent* event)
{
    if (event->type() == ZAuxTextEvent::Type()) {
        m_run->Notice(static_cast<ZAuxTextEvent*>(event)->text());
        return true;
    }
    return ZDialog::event(event);
}

void ZDlgDownloadValues::OnStartStop()
{
    if (!m_running) {
        if (!m_run->Start())
            return;
        m_running = true;
    } else {
        m_running = false;
        m_run->Stop();
    }
    SetTexts();
}

void ZDlgDownloadValues::OpenLog()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(LogFilePath())));
}

void ZDlgDownloadValues::Blink()
{
    static const Qt::GlobalColor kColours[] = {Qt::red, Qt::green, Qt::blue};
    QPalette palette = m_messages->palette();
    palette.setColor(QPalette::Button, kColours[std::time(nullptr) % 3]);
    m_messages->setPalette(palette);
    m_messages->update();
}

void ZDlgDownloadValues::Log(const std::string& line)
{
    const QString text = QString::fromStdString(line);
    m_log->addItem(text);
    const QList<QListWidgetItem*> same = m_log->findItems(text, Qt::MatchStartsWith);
    if (!same.isEmpty()) {
        m_log->setCurrentItem(same.front());
        m_log->scrollToItem(same.front());
    }
}

void ZDlgDownloadValues::ShowStatus(const std::string& text)
{
    m_status->setText(QString::fromStdString(text));
}

ZAdvise ZDlgDownloadValues::AdviseSink(IUnknown* component)
{
    ZComponentHost* host = Host();
    return host ? host->AdviseSink(component) : ZAdvise();
}

void ZDlgDownloadValues::RunImport(const std::string& folder)
{
    RunDownloadImport(m_document, folder, m_dataFolder, this);
}

void ZDlgDownloadValues::RunFinished(bool logWritten)
{
    if (!logWritten)
        return;
    m_messages->show();
    Blink();
    m_blink->start();
}

void InstallPriceDownloadCommand(std::function<std::string()> dataFolder)
{
    using C = CQuorinDocUi;
    if (!dataFolder) {
        C::SetPriceDocDialog(C::kUpdatePrices, {});
        return;
    }
    C::SetPriceDocDialog(C::kUpdatePrices, [dataFolder](C& document) {
        CWinApp* app = AfxGetApp();
        ZDlgDownloadValues dialog(&document,
                                  {.dataFolder = dataFolder(),
                                   .serverSetting = GetProfileString("Data", "DownloadServer", ""),
                                   .scheduler = nullptr,
                                   .today = {}},
                                  app ? app->GetMainWnd() : nullptr);
        dialog.DoModal();
    });
}
