#pragma once

#include "chart_axis.h"
#include "graph_events.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QMenu>
class QWidget;
class ZDraw;
class ZChartScale;
class ZGraphChartWnd;

// Menu insertion flags as the host passes them to InsertMenuItem.
namespace zmenu {
constexpr unsigned kPopup = 0x10;
constexpr unsigned kSeparator = 0x800;
constexpr unsigned kChecked = 0x8;
constexpr unsigned kGrayed = 0x1;
constexpr unsigned kDisabled = 0x2;
} // namespace zmenu

// The chart behind IChartservChart: the outer window with its panes, the
// context menu with the host's registered commands, and the export. The
// component object wraps it; tests and benchmarks drive it directly.
class ZGraphChart : public QObject {
    Q_OBJECT
public:
    explicit ZGraphChart(ZGraphEvents* events = nullptr);
    ~ZGraphChart() override;

    bool Create(QWidget* parent, unsigned id, int language, int paneCount, const char* fontSpec,
                QWidget** window);
    // Where the menu reads its language each time it opens (3 English);
    // without one it keeps the language of Create.
    void SetLanguageSource(std::function<int()> source) { languageSource_ = std::move(source); }
    bool AddPoint(const char* series, double x, double y, int pane);
    void AddBasePoint(double x, double y);
    bool AddBar(double x1, double y1, double x2, double y2, ZColor colour, int pane);
    void Clear();
    void SetOptions(bool horizontalGrid, bool verticalGrid, bool showMouse, bool showTooltip);
    void SetFont(const std::string& fontSpec);
    bool SetAxisTitle(int axis, const char* title, int pane);
    void SetAxisDates(int axis, bool isDate);
    void SetAxisColors(int axis, ZColor fill, ZColor text);
    bool SetSeriesColor(const char* series, ZColor colour, int pane);
    // With kPopup, id is the QMenu* of the submenu; the chart takes it over.
    // A command the menu already holds takes the new text and state in its place.
    void InsertMenuItem(unsigned flags, std::uintptr_t id, const char* text);
    void RemoveMenuItem(int item);
    bool SetPaneCount(int count);
    // 0 written, 1 no pane to take the picture from, 2 the file cannot be created.
    int SaveBitmap(const char* path, int* width, int* height, bool stacked);
    bool SetBackColor(ZColor colour, int pane);

    // For the panes.
    std::string FormatLabel(const ZDraw* pane, int axis, double value) const;
    void OnPaneCommand(int id);
    void ShareXRange(const ZDraw* source);
    void ShowMenu(ZDraw* pane, QPoint globalPosition);
    // Refits the panes that received data since the last paint and shares
    // the x range; every reader of a scale calls it first.
    void FlushPending();

    int paneCount() const { return paneCount_; }
    // The pane at index, or null when it is gone or out of range.
    ZDraw* pane(int index) const;
    QWidget* window() const;
    QMenu* menu() const { return menu_.data(); }
    const std::vector<int>& registeredCommands() const { return commands_; }

private:
    ZDraw* makePane(int index, const std::string& fontSpec, QRect placeholder,
                    const ZDraw* xSource = nullptr);
    void schedulePendingFlush();

    ZGraphEvents* events_;
    QPointer<ZGraphChartWnd> window_;
    std::vector<QPointer<ZDraw>> panes_;
    int paneCount_ = 0;
    QPointer<QMenu> menu_;
    QPointer<ZDraw> menuPane_;
    int language_ = 0;
    std::function<int()> languageSource_;
    std::vector<int> commands_;
    int lastFilledPane_ = -1;
    bool flushScheduled_ = false;
};
