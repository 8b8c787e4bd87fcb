#pragma once
// The yes / no / always yes / always no / stop question.
#include <QDialog>

namespace auxserv {

enum ZAskAnswer : int {
    AskStop = -1,
    AskNo = 0,
    AskYes = 1,
    AskAlwaysYes = 2,
    AskAlwaysNo = 3,
};

class ZDlgYNAS : public QDialog {
    Q_OBJECT
public:
    ZDlgYNAS(const QString& caption, const QString& question, QWidget* parent = nullptr);

    // The answer of the button that ended the dialog. Esc and the window's
    // close button answer Stop: leaving a question unanswered must never
    // count as a yes.
    ZAskAnswer answer() const { return m_answer; }

    void reject() override;

private:
    void answerWith(ZAskAnswer answer);

    ZAskAnswer m_answer = AskStop;
};

} // namespace auxserv
