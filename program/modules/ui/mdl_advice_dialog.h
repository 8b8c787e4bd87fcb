#pragma once
// ZMdlAdvice: the advice of a module for its portfolios. For the portfolio
// chosen it shows the open positions and the advice on the working date;
// "Voer uit" applies the advice to every automatic portfolio after a check
// pass, through the advice passes.
#include "dialog.h"
#include "date.h"

#include <memory>
#include <string>
#include <vector>

class CvsFlexGrid;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class ZAdvicePasses;
class ZModuleDoc;

class ZMdlAdvice : public ZDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 241;
    enum Mode { kAdviceMode = 0, kAutomaticMode = 1 };

    ZMdlAdvice(ZModuleDoc& doc, QWidget* owner);
    ~ZMdlAdvice() override;

    // What the timer does once the dialog shows (tests call it at once).
    void Start();
    void SetMode(int mode);
    void OnPortfolioSelected();
    void OnExecute();
    // The advice lines shown.
    std::vector<std::string> AdviceLines() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<std::string> portfolioNames() const;

    ZModuleDoc& m_doc;
    ZDate m_date;
    int m_mode = kAdviceMode;
    bool m_started = false;
    std::unique_ptr<ZAdvicePasses> m_passes;
    QComboBox* m_portfolios;
    QRadioButton* m_advice;
    QRadioButton* m_automatic;
    QPushButton* m_execute;
    CvsFlexGrid* m_grid;
    QListWidget* m_lines;
};
