/*
 * Lets the user pick an address from the URL list, fetch it by either of two component interfaces,
 * and look at what arrived. Both ways write to the one file ResultPath names, which ShowResult
 * later reads back as plain text or as a page. The component is created at the first download and
 * kept; its progress texts come back as events and fill the message list.
 */
#include "test_mode_dialog.h"

#include "connection_aux_text.h"
#include "create_component.h"
#include "message_box.h"
#include "netserv_interfaces.h"
#include "quote_settings.h"
#include "quote_texts.h"
#include "sink_dialog.h"
#include "url_list.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <fstream>
#include <iterator>

namespace quoteserv {
namespace {

// A page view that loads nothing the page refers to.
class ZSealedBrowser final : public QTextBrowser {
public:
    // Qt asks here for images and style sheets alike; the empty answer also keeps local files from
    // being read.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

ZDlgTestmode::ZDlgTestmode(ZSinkDialog& host) : ZDialog(DlgTestmode, &host), m_host(host)
{
    auto* grid = new QGridLayout(this);
    m_urls = Control(new QListWidget, 7010);
    // The list shows the addresses in sorted order, not in that of the file.
    m_urls->setSortingEnabled(true);
    m_urls->setMinimumSize(420, 140);
    auto* urlLabel = new QLabel(LabelText(1));
    urlLabel->setBuddy(m_urls);
    grid->addWidget(urlLabel, 0, 0);
    grid->addWidget(m_urls, 1, 0);
    m_messages = Control(new QListWidget, 7016);
    m_messages->setMinimumHeight(120);
    auto* messageLabel = new QLabel(LabelText(2));
    messageLabel->setBuddy(m_messages);
    grid->addWidget(messageLabel, 2, 0);
    grid->addWidget(m_messages, 3, 0);

    auto* buttons = new QVBoxLayout;
    connect(Button(7011), &QPushButton::clicked, this, &ZDlgTestmode::OnLaunchBrowser);
    connect(Button(7012), &QPushButton::clicked, this, [this] { OnDownload(1); });
    connect(Button(7013), &QPushButton::clicked, this, [this] { OnDownload(2); });
    connect(Button(7014), &QPushButton::clicked, this, &ZDlgTestmode::OnShowText);
    connect(Button(7015), &QPushButton::clicked, this, &ZDlgTestmode::OnShowHtml);
    // The buttons are looked up again by object name, such as "ctl_7011", so these numbers must
    // match those given to Button above.
    for (unsigned id : {7011u, 7012u, 7013u, 7014u, 7015u})
        buttons->addWidget(findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id)));
    buttons->addStretch(1);
    QPushButton* close = Button(kCancelControl);
    connect(close, &QPushButton::clicked, this, &ZDialog::reject);
    buttons->addWidget(close);
    grid->addLayout(buttons, 0, 1, 4, 1);

    for (const std::string& url : ReadAllUrls(UrlListPath()))
        m_urls->addItem(QString::fromStdString(url));
    // Done last, when the message list that event fills exists.
    AcceptAuxText(this);
}

std::string ZDlgTestmode::ResultPath()
{
    return UserFolder() + "testmode.txt";
}

bool ZDlgTestmode::IsWebAddress(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

std::string ZDlgTestmode::SelectedAddress()
{
    const QListWidgetItem* item = m_urls->currentItem();
    // Qt can keep a current item that is not selected, so both are checked. An empty result means
    // the user has been told already, and callers just stop.
    if (!item || !item->isSelected()) {
        Alert("%s", QuoteText(IdsSelectUrlFirst).c_str());
        return {};
    }
    const std::string url = item->text().toStdString();
    if (!IsWebAddress(url)) {
        Alert(QuoteText(IdsOnlyWebAddresses).c_str(), url.c_str());
        return {};
    }
    return url;
}

void ZDlgTestmode::OnLaunchBrowser()
{
    const std::string url = SelectedAddress();
    if (!url.empty())
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

// Makes the component once and reports whether it is ready. The members are set only after both
// interfaces were obtained, so a failed attempt leaves them empty and the next click tries again.
bool ZDlgTestmode::CreateDownloader()
{
    if (m_object)
        return true;
    IUnknown* unknown = nullptr;
    IBrowser* browser = nullptr;
    if (FAILED(CreateComponent(CLSID_ComDownload, IID_IBrowser, &unknown, reinterpret_cast<void**>(&browser)))) {
        Alert("%s", QuoteText(IdsNoBrowser).c_str());
        return false;
    }
    auto object = ZComPtr<IUnknown>::Adopt(unknown);
    auto browserPtr = ZComPtr<IBrowser>::Adopt(browser);
    IDownload* download = nullptr;
    // On failure the two local pointers release what was obtained so far.
    if (FAILED(unknown->QueryInterface(IID_IDownload, reinterpret_cast<void**>(&download)))) {
        Alert("%s", QuoteText(IdsNoDownload).c_str());
        return false;
    }
    m_object = std::move(object);
    m_browser = std::move(browserPtr);
    m_download = ZComPtr<IDownload>::Adopt(download);
    // Reached once per dialog, since later calls return at the top, so the sink is not connected
    // twice.
    m_host.AdviseSink(m_object.get());
    return true;
}

void ZDlgTestmode::OnDownload(int method)
{
    const std::string url = SelectedAddress();
    if (url.empty())
        return;
    // Cleared before the component is created, so the list holds only texts of the newest attempt.
    m_messages->clear();
    if (!CreateDownloader())
        return;
    const std::string result = ResultPath();
    // Method 1 goes through IDownload, anything else through IBrowser. Both get this dialog as the
    // window for their texts.
    if (method == 1)
        m_download->Download(this, url.c_str(), result.c_str());
    else
        m_browser->Navigate(this, url.c_str(), result.c_str(), 0);
}

// Takes the posted texts for the list and leaves all other events to the base class.
bool ZDlgTestmode::event(QEvent* event)
{
    if (event->type() == ZAuxTextEvent::Type()) {
        m_messages->addItem(QString::fromStdString(static_cast<ZAuxTextEvent*>(event)->text()));
        m_messages->scrollToBottom();
        return true;
    }
    return ZDialog::event(event);
}

void ZDlgTestmode::OnShowText()
{
    ShowResult(false);
}

void ZDlgTestmode::OnShowHtml()
{
    ShowResult(true);
}

// Shows whatever the result file holds at this moment, which may come from an earlier download or
// an earlier session.
void ZDlgTestmode::ShowResult(bool asHtml)
{
    std::ifstream in(ResultPath(), std::ios::binary);
    if (!in) {
        Alert("%s", QuoteText(IdsResultMissing).c_str());
        return;
    }
    const QString text = QString::fromUtf8(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()).c_str());
    // A plain ZDialog on the same template, so its title is replaced by the file's path. It lives
    // on the stack, which works because DoModal returns only after it is closed.
    ZDialog viewer(DlgTestmode, this);
    viewer.setWindowTitle(QString::fromStdString(ResultPath()));
    auto* layout = new QVBoxLayout(&viewer);
    if (asHtml) {
        // Rendered by Qt's own text engine: no scripts run and nothing is fetched.
        auto* page = viewer.Control(new ZSealedBrowser, 7017);
        // A click on a link would otherwise make the browser replace the page with the link's
        // target.
        page->setOpenLinks(false);
        page->setHtml(text);
        layout->addWidget(page);
    } else {
        auto* plain = viewer.Control(new QPlainTextEdit, 7017);
        plain->setReadOnly(true);
        plain->setPlainText(text);
        layout->addWidget(plain);
    }
    layout->addWidget(viewer.ButtonRow({kCancelControl}));
    viewer.resize(640, 480);
    viewer.DoModal();
}

} // namespace quoteserv
