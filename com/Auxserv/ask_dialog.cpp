#include "ask_dialog.h"

#include "aux_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace auxserv {

ZDlgYNAS::ZDlgYNAS(const QString& caption, const QString& question, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);

    auto* text = new QLabel(question, this);
    text->setObjectName(QStringLiteral("ctl_292"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QFontMetrics metrics = fontMetrics();
    text->setMinimumSize(metrics.averageCharWidth() * 58, metrics.lineSpacing() * 4);

    auto* buttons = new QHBoxLayout;
    const struct {
        int controlId;
        ZAskAnswer answer;
    } kButtons[] = {{287, AskYes}, {288, AskNo}, {289, AskAlwaysYes}, {290, AskAlwaysNo}, {291, AskStop}};
    for (const auto& [controlId, answer] : kButtons) {
        auto* button = new QPushButton(auxText(templateText(DlgAsk, controlId)), this);
        button->setObjectName(QStringLiteral("ctl_%1").arg(controlId));
        connect(button, &QPushButton::clicked, this, [this, answer = answer] { answerWith(answer); });
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
}

void ZDlgYNAS::answerWith(ZAskAnswer answer)
{
    m_answer = answer;
    accept();
}

void ZDlgYNAS::reject()
{
    m_answer = AskStop;
    QDialog::reject();
}

} // namespace auxserv
