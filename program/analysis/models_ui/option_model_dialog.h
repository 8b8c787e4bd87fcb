#pragma once
// ZOptionModelDialog: the window of an option-writing model (Money Generator,
// the straddle): the stock, the start capital and the option period, "Show"
// for one run in a portfolio window, and the overview of every option stock
// and period, one run per timer step with the progress window. Collapsed to
// its settings until the first overview.
#include "dialog.h"
#include "document_ref.h"
#include "model_overview.h"
#include "option_model.h"
#include "progress_level.h"
#include "quorin_doc_host.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CQuorinDoc;
class CvsFlexGrid;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class ZOneShotScheduler;

class ZOptionModelDialog : public ZDialog {
    Q_OBJECT
public:
    static constexpr int kTimerId = 1;
    static constexpr int kStepMs = 100;

    struct ControlIds {
        unsigned stockCombo;
        unsigned pickButton;
        unsigned startCapital;
        unsigned stopLoss;  // 0: none
        unsigned overview;
        unsigned period3;
        unsigned period6;
        unsigned period9;
        unsigned grid;
    };

    ~ZOptionModelDialog() override;

    // The overview steps on this scheduler instead of Qt timers (tests).
    void UseScheduler(ZOneShotScheduler* scheduler);

    // "&Toon": one run of the chosen stock and its portfolio window.
    void OnOK();
    void OnPickStock();
    // Starts the overview, or stops it while it runs.
    void OnOverview();
    void StopOverview();
    bool IsOverviewRunning() const { return m_running; }
    // A grid row chosen: its stock and period become the settings.
    void OnPickRow(int row);

    int GetPeriod() const;
    std::int64_t GetStartCents() const;
    ZOptionModel& Model() const { return *m_model; }
    CvsFlexGrid* Grid() const { return m_grid; }

    // The leading whole number of a text, 0 without one.
    static std::int64_t LeadingNumber(const QString& text);

    void reject() override;

protected:
    ZOptionModelDialog(CQuorinDoc* document, unsigned templateId, const ControlIds& ids,
                       std::unique_ptr<ZOptionModel> model, QWidget* owner);
    // Settings of the model beyond stock, period and capital, read before every run.
    virtual void PrepareRun() {}
    // After a run that "Show" asked for.
    virtual void ReportRun() {}
    QLineEdit* StopLossEdit() const { return m_stopLoss; }
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void SetTexts();
    void FillStocks();
    void Expand();
    void Step();
    void AddRow(const ZOverviewRow& row);
    QString Label(unsigned n) const { return LabelText(n); }

    DocumentRef<CQuorinDoc> m_document;
    ControlIds m_ids;
    std::unique_ptr<ZOptionModel> m_model;
    ZModelOverview m_overview;
    std::unique_ptr<ZOneShotScheduler> m_ownScheduler;
    ZOneShotScheduler* m_scheduler;
    bool m_running = false;
    std::optional<ZProgressLevel<QuorinDocHost>> m_progress;

    QLabel* m_stockLabel = nullptr;
    QComboBox* m_stocks = nullptr;
    QToolButton* m_pick = nullptr;
    QLabel* m_startLabel = nullptr;
    QLineEdit* m_start = nullptr;
    QLabel* m_stopLossLabel = nullptr;
    QLineEdit* m_stopLoss = nullptr;
    QLabel* m_periodLabel = nullptr;
    QRadioButton* m_periods[3] = {};
    QPushButton* m_show = nullptr;
    QPushButton* m_overviewButton = nullptr;
    QPushButton* m_help = nullptr;
    CvsFlexGrid* m_grid = nullptr;
};
