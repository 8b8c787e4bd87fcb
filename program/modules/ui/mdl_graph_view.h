#pragma once
// ZMdlGraphView: the graph pane of the module window. It draws what the
// information pane chose for the document: a strategy's buys and sells or
// its own chart, or one graph of a portfolio; its chart menu prints it.
#include "view.h"

#include <memory>

class ZGraphMain;

class ZMdlGraphView : public CView {
    Q_OBJECT
public:
    static constexpr unsigned kPrintCommand = 2049;
    static constexpr long kHintSettings = 2;

    explicit ZMdlGraphView(QWidget* parent = nullptr);
    ~ZMdlGraphView() override;

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    // Null until the first initial update or when the chart component is missing.
    ZGraphMain* Chart() const { return m_chart.get(); }
    // The portfolio graph kind a module graph kind 100-105 draws; -1 for others.
    static int PortfolioGraphKind(int kind);
    void Print();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildChart();

    std::unique_ptr<ZGraphMain> m_chart;
};
