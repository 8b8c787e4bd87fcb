#pragma once
// ZDogsDow: the Dogs of the Dow window on a group of stocks of a price
// document: the selection period, the rank range, the start capital and the
// minimum difference; OK runs the model into a portfolio window. Its lower
// part, shown by "Optimise", runs the optimiser one step per timer tick and
// shows the best and the best stable point found; either can be placed in
// the settings above.
#include "dialog.h"
#include "document_ref.h"
#include "dogs_dow_optimiser.h"

#include <QDateTime>

#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ZOneShotScheduler;

class ZDogsDow final : public ZDialog {
    Q_OBJECT
public:
    enum ControlId : unsigned {
        kOptimise = 1311,
        kPlaceBest = 1312,
        kPlaceStable = 1313,
        kStartOptimising = 1314,
        kBestFoundAt = 1362,
        kStableFoundAt = 1363,
        kStability = 1364,
        kWeek = 1403,
        kMonth = 1404,
        kQuarter = 1405,
        kYear = 1406,
        kDays = 1407,
        kWeekday = 1408,
        kValue = 1409,
        kNameCount = 1411,
        kFirst = 1412,
        kLast = 1413,
        kStart = 1414,
        kMin = 1415,
        kValueLabel = 1416,
        kBestDays = 1417,
        kBestValue = 1418,
        kBestFirst = 1419,
        kBestLast = 1420,
        kStableDays = 1421,
        kStableValue = 1422,
        kStableFirst = 1423,
        kStableLast = 1424,
        kCriterion = 1425,
        kStartedAt = 1426,
        kSteps = 1427,
        kSpeed = 1428,
        kMinimumStocks = 1429,
    };
    static constexpr int kTimerId = 1;
    static constexpr int kStepMs = 10;
    static constexpr const char* kSection = "Dogs of Dow";

    // names: the chosen stocks, kept by the caller for the document's lifetime.
    ZDogsDow(CQuorinDoc* document, const std::vector<std::string>& names, QWidget* owner);
    ~ZDogsDow() override;

    void UseScheduler(ZOneShotScheduler* scheduler);
    // The optimiser's random numbers start from seed instead of the time (tests).
    void UseSeed(std::uint32_t seed) { m_seed = seed; }

    // OK: checks and stores the settings, runs the model and shows its portfolio.
    void OnOK();
    void OnOptimise();
    void OnStartOptimisation();
    bool IsOptimising() const { return m_optimising; }
    void OnPlaceBest();
    void OnPlaceStable();
    // The settings as the controls hold them.
    ZDogsDowSettings ReadSettings() const;
    ZDogsDowModel& Model() { return m_model; }
    const ZDogsDowOptimiser& Optimiser() const { return m_optimiser; }

    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildResultGroup(QGroupBox* group, const unsigned (&ids)[5], unsigned foundAtId, unsigned stabilityId,
                              QPushButton* place);
    void SetTexts();
    void LoadSettings();
    void StoreSettings(const ZDogsDowSettings& settings) const;
    void UpdatePeriodControls();
    void Step();
    void ShowResult(const ZDogsDowOptimiser::Result& result, const unsigned (&ids)[5], int criterion);
    void PlacePoint(const ZDogsDowPoint& point);
    QString ValueText(int value, int criterion) const;
    QString Label(unsigned n) const { return LabelText(n); }
    QLabel* Field(unsigned id);
    int IntOf(unsigned id) const;
    void SetInt(unsigned id, int value);

    DocumentRef<CQuorinDoc> m_document;
    ZDogsDowModel m_model;
    ZDogsDowOptimiser m_optimiser;
    std::unique_ptr<ZOneShotScheduler> m_ownScheduler;
    ZOneShotScheduler* m_scheduler;
    std::uint32_t m_seed = 0;
    bool m_optimising = false;
    QDateTime m_startedAt;

    QRadioButton* m_periods[5] = {};
    QComboBox* m_weekday = nullptr;
    QLabel* m_dayLabel = nullptr;
    QLabel* m_valueLabel = nullptr;
    QGroupBox* m_periodGroup = nullptr;
    QGroupBox* m_whichGroup = nullptr;
    QGroupBox* m_bestGroup = nullptr;
    QGroupBox* m_stableGroup = nullptr;
    QWidget* m_optimiserPart = nullptr;
    QComboBox* m_criterion = nullptr;
    QPushButton* m_startButton = nullptr;
    std::vector<std::pair<QLabel*, unsigned>> m_labels;  // static labels by label number
};
