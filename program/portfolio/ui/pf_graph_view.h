#pragma once
// ZPfGraphView: the chart pane of the portfolio window: the document's
// portfolio as of the working date in the graph kind the document keeps.
// The chart's context menu offers the kinds and the document's commands.
#include "view.h"

#include <QMenu>
#include <QPointer>

#include <memory>
#include <string>

class ZGraphMain;

class ZPfGraphView : public CView {
    Q_OBJECT
public:
    static constexpr unsigned kPrintCommand = 2049;
    static constexpr long kHintSettings = 2;
    static constexpr long kHintDateOrLanguage = 101;

    explicit ZPfGraphView(QWidget* parent = nullptr);
    ~ZPfGraphView() override;

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    // Null when the chart component could not be created.
    ZGraphMain* Chart() const { return m_chart.get(); }
    QMenu* GraphMenu() const { return m_graphMenu; }

    // "Koers (" and the kind's name and ")"; "Koers (" alone for an unknown kind.
    static std::string VerticalTitle(int kind);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildChart();
    void draw();

    std::unique_ptr<ZGraphMain> m_chart;
    QPointer<QMenu> m_graphMenu;  // owned by the chart
};
