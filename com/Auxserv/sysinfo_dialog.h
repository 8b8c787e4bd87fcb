#pragma once
// The system report's window: the report's lines, which the user can save
// as a text file for a support question.
#include "host_info.h"

#include "dialog.h"

#include <functional>

class QListWidget;

namespace auxserv {

class ZSysInfo : public ZDialog {
    Q_OBJECT
public:
    // showHelp: opens the host's help at a context number.
    ZSysInfo(ZHostInfo& host, std::function<void(int contextId)> showHelp, QWidget* parent = nullptr);

    QStringList lines() const;

    // "&Sla op...": asks for a file name and saves the report there.
    void OnSave();
    // Saves the report as text, adding ".TXT" unless the name ends in
    // ".txt" in any case, and tells the user where it went or that it could
    // not be written. Returns the file name used.
    QString saveTo(const QString& fileName);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ZHostInfo& m_host;
    std::function<void(int)> m_showHelp;
    QListWidget* m_list;
};

} // namespace auxserv
