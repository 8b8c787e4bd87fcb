/*
 * Keeps the pages of a wizard in a stack and moves between them while remembering the way taken.
 * Next and Back ask the virtual NextPage and BackPage for a target, refuse one that is out of
 * range or the current page, and go through ShowPage. ShowPage switches the page, sets the title
 * and calls PageShown, where the derived class sets its buttons.
 */
#include "wizard_dialog.h"

#include "resource_module.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

ZWizardDialog::ZWizardDialog(unsigned templateId, QWidget* owner, FinishButton finish)
    : ZDialog(templateId, owner), m_finishPlace(finish)
{
    m_pages = new QStackedWidget;
    m_back = Button(kBackControl);
    m_next = Button(kNextControl);
    m_finish = Button(kFinishControl);
    connect(m_back, &QPushButton::clicked, this, &ZWizardDialog::Back);
    connect(m_next, &QPushButton::clicked, this, &ZWizardDialog::Next);
    connect(m_finish, &QPushButton::clicked, this, &ZWizardDialog::accept);
    m_buttonRow = ButtonRow({kCancelControl});
    m_buttonRow->addButton(m_back, QDialogButtonBox::ActionRole);
    m_buttonRow->addButton(m_next, QDialogButtonBox::ActionRole);
    m_buttonRow->addButton(m_finish, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(m_buttonRow);
}

QPushButton* ZWizardDialog::AddHelpButton()
{
    QPushButton* help = Button(kHelpControl);
    // Enter stays with Next or Finish after the help was read.
    help->setAutoDefault(false);
    m_buttonRow->addButton(help, QDialogButtonBox::HelpRole);
    return help;
}

int ZWizardDialog::CurrentPage() const
{
    return m_pages->currentIndex();
}

// Page and template are appended together, so one index serves both lists; ShowPage relies on that
// for the caption.
void ZWizardDialog::AddPage(QWidget* page, unsigned templateId)
{
    page->setObjectName(QStringLiteral("page_%1").arg(templateId));
    m_pages->addWidget(page);
    m_templates.push_back(templateId);
}

// Leaves the history alone, so a direct jump is not a step that Back retraces. PageShown comes
// last and finds the new page already current and titled.
void ZWizardDialog::ShowPage(int page)
{
    if (page < 0 || page >= m_pages->count())
        return;
    m_pages->setCurrentIndex(page);
    const QString caption = QString::fromStdString(LoadResString(DialogCaptionId(m_templates[std::size_t(page)])));
    setWindowTitle(caption.isEmpty() ? CaptionText() : caption);
    PageShown(page);
}

void ZWizardDialog::Next()
{
    const int from = CurrentPage();
    const int to = NextPage(from);
    if (to == from || to < 0 || to >= m_pages->count())
        return;
    // Recorded only once the target is accepted, so a refused step leaves no entry.
    m_cameFrom.push_back(from);
    ShowPage(to);
}

void ZWizardDialog::Back()
{
    const int from = CurrentPage();
    // Without a history Back proposes the page before; on page 0 that is -1, which is refused
    // below unless BackPage picks another.
    const int previous = m_cameFrom.empty() ? from - 1 : m_cameFrom.back();
    const int to = BackPage(from, previous);
    if (to == from || to < 0 || to >= m_pages->count())
        return;
    // The way back is the way Next came to that page: what lies beyond it is forgotten.
    const auto at = std::find(m_cameFrom.begin(), m_cameFrom.end(), to);
    // With history 0, 2 and page 3 showing, going back to 2 leaves 0, and going back to 0 leaves
    // nothing. A target that is not in the history erases nothing.
    m_cameFrom.erase(at, m_cameFrom.end());
    ShowPage(to);
}

void ZWizardDialog::SetButtons(bool back, bool next, bool finish)
{
    m_back->setEnabled(back);
    m_next->setEnabled(next);
    m_next->setDefault(next);
    m_finish->setEnabled(finish);
    // Set after Next, so Finish becomes the default button when both are allowed.
    m_finish->setDefault(finish);
    // Exactly one of the two is visible in this mode; Next stays visible, though disabled, when
    // neither is allowed.
    if (m_finishPlace == FinishButton::replacesNext) {
        m_finish->setVisible(finish);
        m_next->setVisible(!finish);
    }
}

QLabel* WrappedLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}
