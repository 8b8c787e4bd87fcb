#pragma once
// ZAdvice: the advice of the working date for the portfolios of a provider's
// rows, one mode at a time ("Advies" shown only, "Automatisch" applied by
// "Voer uit"). The work itself is ZAdvicePasses'.
#include "advice_passes.h"
#include "dialog.h"

class CvsFlexGrid;
class QComboBox;
class QPushButton;
class QRadioButton;

class ZAdvice : public ZDialog {
    Q_OBJECT
public:
    ZAdvice(ZCBAdvice& provider, ZDate working, std::vector<CPfDoc*> openDocuments, QWidget* owner);

    void ShowMode(int mode);
    void OnPortfolioSelected();
    void OnExecute();
    CvsFlexGrid* AdviceGrid() const { return m_advice; }

private:
    ZCBAdvice& m_provider;
    ZAdvicePasses m_passes;
    int m_mode = 0;
    QComboBox* m_portfolios;
    QRadioButton* m_shown;
    QRadioButton* m_automatic;
    QPushButton* m_execute;
    CvsFlexGrid* m_advice;
};
