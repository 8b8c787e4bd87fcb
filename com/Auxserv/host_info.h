#pragma once
// Facts about the host program, read from its file: title, version, the
// values of its version block, its icon. The about box and the system report
// describe the host with them without knowing it.
#include "registry.h"
#include "version_info.h"

#include <QIcon>
#include <QString>

namespace auxserv {

class ZHostInfo {
public:
    explicit ZHostInfo(QString path);

    // The host's "Title" value, else its file name without the last
    // extension; empty for a bare name without a folder or a file that cannot
    // be read (asked again next time).
    QString GetTitle();
    // "7.1" or "7.1.0.3"; "-1", "-2" or "-3" when there is no fixed version.
    QString GetFileVersion() const { return m_version.fileVersionText(); }
    // A value of the host's version block, such as "LegalCopyright".
    QString GetVersionString(const QString& name) const { return m_version.value(name); }
    // The host's icon; null when the file does not exist.
    const QIcon& icon() const { return m_icon; }

    // HKEY_CURRENT_USER\software\Vendrel\<name>, or the host's own key for
    // an empty name, opened for reading; null when a level is missing. The
    // caller closes it.
    HKEY OpenKey(const QString& name);

    // Shows the text in a message box captioned with the host's title.
    void Alert(const QString& text);

private:
    QString m_path;
    QString m_title;
    ZVersionInfo m_version;
    QIcon m_icon;
};

} // namespace auxserv
