#pragma once
// ZConstructView: the left pane of the construction window. It shows the
// stock's price and volatility, chooses the horizontal axis, and sets the
// five scenarios with one slider whose role (what it edits) follows the
// axis and the scenario button chosen. It keeps no construction data: every
// setting goes to the graph view, and the form shows the settings as texts.
#include "cnstr_panes.h"
#include "date.h"
#include "view.h"

#include <array>

class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QRadioButton;
class QSlider;
class ZCnstrView;
class ZStock;

class ZConstructView : public CView, public ZControlPane {
    Q_OBJECT
public:
    enum Role : int { kValuationDate = 0, kTargetPrice = 1, kPriceDate = 2, kTargetVolatility = 3, kVolatilityDate = 4 };
    // The slider's moves, as the form applies them; kApply re-applies the present value.
    enum Scroll : int { kApply, kLineLeft, kLineRight, kPageLeft, kPageRight, kToLeft, kToRight, kThumb };

    explicit ZConstructView(QWidget* parent = nullptr);
    ~ZConstructView() override;

    void SetGraphView(ZCnstrView* graph) { m_graph = graph; }

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;
    void ShowStock(int keep) override;

    // 0 price axis, 1 date axis.
    void ApplyHorizontal(int keep);
    void OnScroll(int code, int thumb = 0);
    void SelectScenario(int line);
    // The mouse on a line's label: that line becomes the current scenario.
    void PickLine(int line);
    void ResetScenarios();

    int SliderRole() const { return m_role; }
    int CurrentScenario() const { return m_current; }
    QSlider* Slider() const { return m_slider; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void retranslate();
    void onHorizontalChange(int index);
    void onSliderAction(int action);
    void onTargetPrice();
    void onTargetPriceDate();
    void onTargetVolatility();
    void onTargetVolatilityDate();
    void onLine(int line);
    void enableScenarioButtons(bool enable);
    // Range, steps and value of the slider in one of the two kinds of unit.
    void setSliderNumbers(int minimum, int maximum, int position, int line, int page);
    void setSliderDates(ZDate date);
    void applyNumber(int code, int thumb);
    void applyDate(int code, int thumb);
    void setCaptions(int price, ZDate priceDate, double volatility, ZDate volatilityDate);
    void showSliderValue(const QString& text);
    void setRole(int role, unsigned captionLabel);

    // The construction's stock: null when none is chosen or it was deleted.
    const ZStock* stock() const;

    ZCnstrView* m_graph = nullptr;
    std::string m_shownStock;  // the stock the texts were made for
    int m_horizontal = -1;
    int m_role = kValuationDate;
    int m_current = 0;
    ZDate m_firstDate;
    ZDate m_lastDate;
    ZDate m_sliderDate;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = 0;
    int m_closeCents = 0;
    // What the four scenario buttons show: the current scenario's settings.
    int m_targetPrice = 0;
    ZDate m_targetPriceDate;
    double m_targetVolatility = 0;
    ZDate m_targetVolatilityDate;
    bool m_updatingSlider = false;

    QLabel* m_price;
    QLabel* m_volatility;
    QComboBox* m_axis;
    QLabel* m_sliderCaption;
    QLabel* m_sliderValue;
    QSlider* m_slider;
    std::array<QRadioButton*, 4> m_targets{};
    std::array<QCheckBox*, 5> m_lines{};
    std::array<QLabel*, 5> m_labels{};
    unsigned m_captionLabel = 11;
};
