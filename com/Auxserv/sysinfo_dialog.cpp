/*
 * Shows the system report in a list and writes those same rows to a text file. The constructor
 * builds the report once, from the host and the process's folders; after that the list holds the
 * text, and saving reads the rows back from it, so the file matches what the user sees. The save
 * button leads through the file chooser to saveTo, which tells the outcome through the host. Help
 * goes to a callback that may be empty.
 */
#include "sysinfo_dialog.h"

#include "about_dialog.h"
#include "archive.h"
#include "aux_texts.h"
#include "file_dialogs.h"
#include "sysinfo_report.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace auxserv {
namespace {

QPushButton* addButton(ZDialog* dialog, QHBoxLayout* row, int controlId)
{
    QPushButton* button = dialog->Button(static_cast<unsigned>(controlId));
    // Qt would otherwise make a push button in a dialog auto-default, so that Enter could press
    // it.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

ZSysInfo::ZSysInfo(ZHostInfo& host, std::function<void(int)> showHelp, QWidget* parent)
    : ZDialog(DlgSysInfo, parent), m_host(host), m_showHelp(std::move(showHelp))
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ctl_223"));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->addItems(ZSysInfoReport(m_host, ZSysFolders::ofThisProcess()).build());

    auto* buttons = new QHBoxLayout;
    connect(addButton(this, buttons, 224), &QPushButton::clicked, this, &ZSysInfo::OnSave);
    connect(addButton(this, buttons, 225), &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, and a caller may pass none.
        if (m_showHelp)
            m_showHelp(HelpSystemReport);
    });
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 30);
}

QStringList ZSysInfo::lines() const
{
    QStringList rows;
    for (int i = 0; i < m_list->count(); ++i)
        rows << m_list->item(i)->text();
    return rows;
}

void ZSysInfo::OnSave()
{
    const std::vector<std::string> filters{auxText(IdsTextFiles).toStdString(), "*.TXT;*.txt"};
    const std::string chosen = ChooseFile(auxText(IdsSaveTitle).toStdString(), &filters, {}, false);
    if (!chosen.empty())
        saveTo(QString::fromStdString(chosen));
}

QString ZSysInfo::saveTo(const QString& fileName)
{
    // report.txt stays as it is, report becomes report.TXT and report.doc becomes report.doc.TXT.
    QString name = fileName;
    if (!name.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive))
        name += QStringLiteral(".TXT");
    QByteArray text;
    for (const QString& row : lines())
        text += row.toUtf8() + '\n';
    // This view points into text's own buffer, so text must stay alive and unchanged until the
    // write is done.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.constData());
    if (!writeFileAtomically(name.toStdString(), {bytes, static_cast<std::size_t>(text.size())}))
        m_host.Alert(auxTextArg(IdsCannotOpen, name));
    else
        m_host.Alert(auxTextArg(IdsSaved, name));
    return name;
}

void ZSysInfo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && m_showHelp)
        m_showHelp(HelpSystemReport);
    else
        ZDialog::keyPressEvent(event);
}

} // namespace auxserv
