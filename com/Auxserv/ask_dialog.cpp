/*
 * Builds the question dialog, a wrapped text above a row of five buttons, and records which answer
 * ended it. The buttons share answerWith, which stores the answer before accept ends the dialog,
 * while reject stores Stop first, so the caller finds a settled answer as soon as the dialog
 * returns.
 */
#include "ask_dialog.h"

#include "aux_texts.h"
#include "interfaces/auxserv.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace auxserv {

ZDlgYNAS::ZDlgYNAS(const QString& caption, const QString& question, QWidget* parent)
    : ZDialog(DlgAsk, parent), m_answer(ZAskStop)
{
    setWindowTitle(caption);

    auto* text = Control(new QLabel(question, this), 292);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Sized by the font: room for about 58 average characters by four lines.
    const QFontMetrics metrics = fontMetrics();
    text->setMinimumSize(metrics.averageCharWidth() * 58, metrics.lineSpacing() * 4);

    auto* buttons = new QHBoxLayout;
    const struct {
        int controlId;
        ZAskAnswer answer;
    } kButtons[] = {{287, ZAskYes}, {288, ZAskNo}, {289, ZAskAlwaysYes}, {290, ZAskAlwaysNo}, {291, ZAskStop}};
    for (const auto& [controlId, answer] : kButtons) {
        QPushButton* button = Button(static_cast<unsigned>(controlId));
        // Copies the answer into the lambda, as the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, answer = answer] { answerWith(answer); });
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
}

void ZDlgYNAS::answerWith(int answer)
{
    m_answer = answer;
    accept();
}

void ZDlgYNAS::reject()
{
    m_answer = ZAskStop;
    ZDialog::reject();
}

} // namespace auxserv
