#pragma once
// ZDialog: the base of every dialog of the program and its components.
//
// - Texts: a dialog is numbered by its template id; its caption and control
//   texts come from the one text lookup (LoadResString) under
//   DialogCaptionId / DialogTextId / DialogLabelId, so the current language
//   module replaces them like any other string.
// - Owner: the window the dialog belongs to places it and is blocked while it
//   runs, but it is never the dialog's Qt parent: whoever made the dialog (a
//   local variable or one smart pointer) is its only owner. An owner that
//   dies while the dialog runs ends the dialog with Cancel.
// - Run: DoModal() lasts until the dialog ends; it may hide meanwhile.
// - Result: DoModal() returns the end code, IDOK after accept() and IDCANCEL
//   after reject(), Esc or the close button, or the code given to EndDialog();
//   a dialog whose callers expect other codes sets them with SetEndCodes().
// - Tests: while a ZDialogDriver exists, DoModal() runs no event loop: it
//   shows the dialog, lets the driver act on it and returns its end code
//   (Cancel when the driver left it open).
#include "resource_table.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <string>

class QDialogButtonBox;
class QEventLoop;
class QPushButton;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// The control ids of the common buttons.
inline constexpr unsigned kOkControl = 1;
inline constexpr unsigned kCancelControl = 2;
inline constexpr unsigned kHelpControl = 57670;

class ZDialog : public QDialog {
    Q_OBJECT
public:
    // owner: the window the dialog belongs to, null for none (a component's
    // dialog, task-modal). Never take it from QApplication::activeWindow():
    // pass the window whose command opens the dialog.
    ZDialog(unsigned templateId, QWidget* owner);
    ~ZDialog() override;

    // Runs the dialog application-modal and returns its end code.
    int DoModal();
    // Ends the dialog with code (accepted unless it is the cancel code).
    void EndDialog(int code);
    // The end code of the last run; the cancel code before it has ended.
    int ModalResult() const { return m_endCode; }

    // A batch script's line waits while a modal dialog is open, unless the
    // script itself ends that dialog: its document's busy check closes it.
    void SetScriptEndsIt() { setProperty(kScriptEndsIt, true); }
    static bool ScriptEndsIt(const QWidget* dialog) { return dialog && dialog->property(kScriptEndsIt).toBool(); }

    unsigned TemplateId() const { return m_templateId; }
    QWidget* Owner() const { return m_owner; }

    // This dialog's texts from the one text lookup.
    QString CaptionText() const;
    QString ControlText(unsigned controlId) const;
    QString LabelText(unsigned n) const;

    void accept() override;
    void reject() override;

    // Names a control "ctl_<id>" (tests and screen readers find it by that) and returns it.
    template <class Widget>
    Widget* Control(Widget* widget, unsigned controlId)
    {
        widget->setObjectName(QStringLiteral("ctl_%1").arg(controlId));
        return widget;
    }
    // A push button with its text from the template, named after its id.
    QPushButton* Button(unsigned controlId);
    // A button box with buttons of those ids: kOkControl accepts (default
    // button), kCancelControl rejects, any other id has the help role.
    QDialogButtonBox* ButtonRow(std::initializer_list<unsigned> controlIds);

protected:
    // The codes that accept() and reject() end with (IDOK, IDCANCEL by default).
    void SetEndCodes(int okCode, int cancelCode);

    void showEvent(QShowEvent* event) override;

private:
    static constexpr const char* kScriptEndsIt = "scriptEndsIt";

    unsigned m_templateId;
    QPointer<QWidget> m_owner;
    QMetaObject::Connection m_ownerGone;
    int m_okCode = IDOK;
    int m_cancelCode = IDCANCEL;
    int m_endCode = IDCANCEL;
    QEventLoop* m_loop = nullptr;  // the modal run, while it lasts
};

// Test seam: while one exists, ZDialog::DoModal() hands each dialog to act
// (after showing it) instead of running a modal loop.
class ZDialogDriver {
public:
    explicit ZDialogDriver(std::function<void(ZDialog&)> act);
    ~ZDialogDriver();
    ZDialogDriver(const ZDialogDriver&) = delete;
    ZDialogDriver& operator=(const ZDialogDriver&) = delete;

    // How many dialogs were handed to the driver.
    int Runs() const { return m_runs; }

private:
    friend class ZDialog;
    std::function<void(ZDialog&)> m_act;
    ZDialogDriver* m_previous;
    int m_runs = 0;
};
