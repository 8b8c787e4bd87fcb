#pragma once
// ZAsrGraphView: the chart pane of the sector window. It shows one of four
// pictures the document chooses: the strategy graph of one entry, a system's
// computed portfolio, a system's own portfolio, or else the index series of
// the ticked sectors and the series of the ticked stocks.
#include "view.h"

#include <memory>

class ZGraphMain;
class ZSectorDoc;

class ZAsrGraphView : public CView {
    Q_OBJECT
public:
    static constexpr unsigned kPrintCommand = 2049;
    static constexpr long kHintSettings = 2;

    explicit ZAsrGraphView(QWidget* parent = nullptr);
    ~ZAsrGraphView() override;

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;
    void OnPrint();

    // Null when the chart component could not be created.
    ZGraphMain* Chart() const { return m_chart.get(); }
    // The portfolio graph kind a system graph kind draws; -1 none.
    static int PortfolioGraphKind(int systemGraphKind);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetChartTexts();
    void Draw(ZSectorDoc& doc);

    std::unique_ptr<ZGraphMain> m_chart;
};
