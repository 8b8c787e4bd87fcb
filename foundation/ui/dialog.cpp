/*
 * Runs dialogs modally and turns the ways they can end into one end code. accept, reject and the
 * owner's death all lead to EndDialog, which stores the code and lets QDialog::done emit finished;
 * that signal quits the loop in DoModal. A live ZDialogDriver, found through g_driver, replaces
 * that loop.
 */
#include "dialog.h"

#include "resource_module.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {
// The innermost live driver, or null for real modal runs.
ZDialogDriver* g_driver = nullptr;
}

ZDialog::ZDialog(unsigned templateId, QWidget* owner) : QDialog(nullptr), m_templateId(templateId), m_owner(owner)
{
    setWindowTitle(CaptionText());
    if (owner) {
        // Only ends the dialog: the owner's death never deletes it.
        m_ownerGone = connect(owner, &QObject::destroyed, this, [this] {
            // A run can go on while the dialog is hidden, so m_loop is checked as well as
            // visibility.
            if (isVisible() || m_loop)
                reject();
        });
    }
}

ZDialog::~ZDialog()
{
    // QObject would drop the connection only after ZDialog's members are gone, too late for a
    // handler that uses them.
    disconnect(m_ownerGone);
}

int ZDialog::DoModal()
{
    // Clears the code of an earlier run.
    m_endCode = m_cancelCode;
    if (g_driver) {
        ++g_driver->m_runs;
        show();
        g_driver->m_act(*this);
        if (isVisible())
            reject();
        return m_endCode;
    }
    // The run lasts until the dialog ends, not until it hides: a dialog may
    // step aside for a moment (to let the user point at another window).
    const int cancelCode = m_cancelCode;
    const QPointer<ZDialog> alive(this);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    // Without this a dialog deleted in mid-run would leave the loop waiting for a finished signal
    // that never comes.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    m_loop = &loop;
    show();
    loop.exec(QEventLoop::DialogExec);
    if (!alive)
        return cancelCode;
    m_loop = nullptr;
    return m_endCode;
}

void ZDialog::EndDialog(int code)
{
    // Stored before done, whose finished signal may already lead to a reader of the code.
    m_endCode = code;
    QDialog::done(code == m_cancelCode ? QDialog::Rejected : QDialog::Accepted);
}

QString ZDialog::CaptionText() const
{
    return QString::fromStdString(LoadResString(DialogCaptionId(m_templateId)));
}

QString ZDialog::ControlText(unsigned controlId) const
{
    return QString::fromStdString(LoadResString(DialogTextId(m_templateId, controlId)));
}

QString ZDialog::LabelText(unsigned n) const
{
    return QString::fromStdString(LoadResString(DialogLabelId(m_templateId, n)));
}

void ZDialog::accept()
{
    EndDialog(m_okCode);
}

void ZDialog::reject()
{
    EndDialog(m_cancelCode);
}

void ZDialog::SetEndCodes(int okCode, int cancelCode)
{
    m_okCode = okCode;
    m_cancelCode = cancelCode;
    // Keeps ModalResult at the cancel code before the first run, also when that code is not
    // IDCANCEL.
    m_endCode = cancelCode;
}

QPushButton* ZDialog::Button(unsigned controlId)
{
    return Control(new QPushButton(ControlText(controlId), this), controlId);
}

QDialogButtonBox* ZDialog::ButtonRow(std::initializer_list<unsigned> controlIds)
{
    auto* box = new QDialogButtonBox(this);
    for (unsigned id : controlIds) {
        QPushButton* button = Button(id);
        if (id == kOkControl) {
            box->addButton(button, QDialogButtonBox::AcceptRole);
            button->setDefault(true);
        } else if (id == kCancelControl) {
            box->addButton(button, QDialogButtonBox::RejectRole);
        } else {
            // Enter stays OK after the help was read: the focused Help button must not take it.
            button->setAutoDefault(false);
            box->addButton(button, QDialogButtonBox::HelpRole);
        }
    }
    connect(box, &QDialogButtonBox::accepted, this, &ZDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &ZDialog::reject);
    return box;
}

void ZDialog::showEvent(QShowEvent* event)
{
    // Above the owner's window and centred on it, as a child dialog would be.
    if (m_owner) {
        QWidget* ownerWindow = m_owner->window();
        if (QWindow* handle = windowHandle(); handle && ownerWindow->windowHandle())
            handle->setTransientParent(ownerWindow->windowHandle());
        // Owner centre minus half the dialog: a centre of (500, 400) and a 200 by 100 dialog,
        // whose rect centre is (99, 49), give (401, 351).
        move(ownerWindow->frameGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

// Drivers nest: m_previous takes the outer one before the body replaces it. They must be destroyed
// in reverse order, or g_driver would point to a dead driver.
ZDialogDriver::ZDialogDriver(std::function<void(ZDialog&)> act) : m_act(std::move(act)), m_previous(g_driver)
{
    g_driver = this;
}

ZDialogDriver::~ZDialogDriver()
{
    g_driver = m_previous;
}
