#pragma once
// ZAdvice: the advice of the working date for the portfolios of a provider's
// rows, one mode at a time ("Advies" shown only, "Automatisch" applied by
// "Voer uit"), with the chosen portfolio's current positions. The work
// itself is ZAdvicePasses'.
#include "advice_passes.h"
#include "dialog.h"

#include <array>

class CvsFlexGrid;
class QComboBox;
class QLabel;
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
    CvsFlexGrid* OverviewGrid() const { return m_overview; }

private:
    void ShowCurrentPositions(const ZPortfolio& portfolio, const ZAdvicePasses::Advice& advice);
    void ClearCurrentPositions();
    // Asks what the check found; false when the user stops.
    bool ConfirmCheck(ZAdvicePasses::Check& check);

    ZCBAdvice& m_provider;
    ZAdvicePasses m_passes;
    int m_mode = 0;
    QComboBox* m_portfolios;
    QRadioButton* m_shown;
    QRadioButton* m_automatic;
    QPushButton* m_execute;
    std::array<QLabel*, 4> m_summary;
    CvsFlexGrid* m_overview;
    CvsFlexGrid* m_advice;
};
