/*
 * Describes a host program from its path alone. The version block and icon are read once on
 * construction, while the title is worked out when first asked for and then kept in m_title.
 * OpenKey and Alert both build on that title.
 */
#include "host_info.h"

#include "message_box.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>

namespace auxserv {
namespace {

QIcon hostIcon(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    // Programs on this desktop carry no icon in their file; the running
    // program's own window icon is the one its users know.
    if (file.canonicalFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath() &&
        !QGuiApplication::windowIcon().isNull())
        return QGuiApplication::windowIcon();
    return QFileIconProvider().icon(file);
}

} // namespace

// m_version and m_icon are read from m_path, so m_path must stay declared before them.
ZHostInfo::ZHostInfo(QString path)
    : m_path(std::move(path)), m_version(ZVersionInfo::read(m_path)), m_icon(hostIcon(m_path))
{
}

QString ZHostInfo::GetTitle()
{
    if (!m_title.isEmpty())
        return m_title;
    // Read afresh instead of from m_version, so a file that becomes readable later still gets its
    // title.
    const ZVersionInfo info = ZVersionInfo::read(m_path);
    if (info.status() == ZVersionInfo::Status::Unreadable || !QFileInfo(m_path).isReadable())
        return {};
    QString title = info.value(QStringLiteral("Title"));
    // Without a Title value, /opt/x/prog.v2.bin gives prog.v2, as only the last extension goes.
    if (title.isEmpty()) {
        const qsizetype slash = m_path.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return {};
        title = m_path.mid(slash + 1);
        const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            title.truncate(dot);
    }
    m_title = title;
    return m_title;
}

HKEY ZHostInfo::OpenKey(const QString& name)
{
    const QString program = name.isEmpty() ? GetTitle() : name;
    // Without a name the path would end at the parent key, which would then be opened as if it
    // were the host's.
    if (program.isEmpty())
        return nullptr;
    HKEY key = nullptr;
    const QByteArray path = QStringLiteral("software\\Vendrel\\%1").arg(program).toUtf8();
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path.constData(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

void ZHostInfo::Alert(const QString& text)
{
    ShowMessageBox(MessageBoxKind::Alert, GetTitle().toStdString(), text.toStdString());
}

} // namespace auxserv
