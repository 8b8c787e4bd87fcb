#pragma once
// ZPfConsolidate: shortens the history of the open portfolio, and optionally
// of other portfolio files, up to a date: the trades up to it (with the later
// trades closing the same positions) become cash bookings, and the early cash
// bookings fold into one.
#include "dialog.h"

class CPfDoc;
class QCheckBox;
class QLineEdit;
class ZPortfolioFileList;

class ZPfConsolidate : public ZDialog {
    Q_OBJECT
public:
    static constexpr unsigned kDate = 1709, kOnlyCurrent = 1710, kFileList = 1711, kInvert = 1712;

    ZPfConsolidate(CPfDoc* document, QWidget* owner);

    void OnOnlyCurrent();
    // Consolidates the open portfolio and the chosen files.
    void accept() override;

private:
    CPfDoc* m_document;
    QLineEdit* m_date;
    QCheckBox* m_onlyCurrent;
    ZPortfolioFileList* m_files;
};

// The portfolio document's command: false (nothing changed) for an empty
// portfolio or when the user cancels.
bool RunConsolidation(CPfDoc& document, QWidget* owner);
