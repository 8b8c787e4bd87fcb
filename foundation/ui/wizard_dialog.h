#pragma once
// ZWizardDialog: a page stack in one dialog with Back, Next, Finish and
// Cancel. Each page has a template of its own whose caption titles the window
// while it shows; a page enables the buttons it allows whenever its state
// changes. Next and Back go where the current page says: by default Next to
// the following page and Back to the page that Next came from.
#include "dialog.h"

#include <vector>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// A page's explanation, wrapped to the page's width.
QLabel* WrappedLabel(const QString& text);

class ZWizardDialog : public ZDialog {
    Q_OBJECT
public:
    static constexpr unsigned kBackControl = 12323;
    static constexpr unsigned kNextControl = 12324;
    static constexpr unsigned kFinishControl = 12325;

    // Where Finish stands: in Next's place while it is allowed, or always beside Next.
    enum class FinishButton { replacesNext, besideNext };

    int CurrentPage() const;
    void ShowPage(int page);
    void Next();
    void Back();

protected:
    // templateId: the wizard's first page, whose texts name its buttons.
    ZWizardDialog(unsigned templateId, QWidget* owner, FinishButton finish = FinishButton::replacesNext);

    // Adds a page named "page_<template>", titled by its template's caption
    // or, when it has none, by the wizard's.
    void AddPage(QWidget* page, unsigned templateId);
    // A "Help" button (the wizard template's text) left of the others.
    QPushButton* AddHelpButton();
    void SetButtons(bool back, bool next, bool finish);
    // The page became the current one: it fills itself and sets its buttons.
    virtual void PageShown(int page) = 0;
    // Where Next leads from page: by default the following page; page itself
    // stays there (after the page has told the user why).
    virtual int NextPage(int page) { return page + 1; }
    // Where Back leads from page: by default the page that Next came from
    // (previousPage); page itself stays there.
    virtual int BackPage(int /*page*/, int previousPage) { return previousPage; }

private:
    QStackedWidget* m_pages;
    QDialogButtonBox* m_buttonRow;
    std::vector<unsigned> m_templates;
    std::vector<int> m_cameFrom;  // the pages Next left, for Back
    FinishButton m_finishPlace;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_finish;
};
