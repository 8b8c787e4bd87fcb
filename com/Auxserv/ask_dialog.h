#pragma once
// The yes / no / always yes / always no / stop question.
#include "dialog.h"

namespace auxserv {

class ZDlgYNAS : public ZDialog {
    Q_OBJECT
public:
    ZDlgYNAS(const QString& caption, const QString& question, QWidget* parent = nullptr);

    // The answer (a ZAskAnswer) of the button that ended the dialog. Esc and
    // the window's close button answer Stop: leaving a question unanswered
    // must never count as a yes.
    int answer() const { return m_answer; }

    void reject() override;

private:
    void answerWith(int answer);

    int m_answer;
};

} // namespace auxserv
