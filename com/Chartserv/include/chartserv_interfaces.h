#pragma once
// The chart component's interfaces, as its hosts (the program's chart host,
// the strategy engine and strategy plug-ins) call them. One object of class
// CLSID_Chartserv ("Vendrel.Chartserv") owns one chart window of stacked
// panes. It offers IChartservChart and IComSpeedbar, and is a connection-point
// container with one connection point, for the host's IGraphSink.
//
// Windows are QWidget pointers: the host's window is the parent, the chart's
// outer window comes back through the last argument of Create. Colours are
// 0x00BBGGRR. Pane arguments are zero-based pane indices.
#include "com_interfaces.h"

#include <cstdint>
#include <string>

class QWidget;

inline constexpr CLSID CLSID_Chartserv = MakeGuid("5a0e7c31-2f64-4d8b-9e1a-7c3b52d4a901");
inline constexpr IID IID_IChartservChart = MakeGuid("5a0e7c32-2f64-4d8b-9e1a-7c3b52d4a901");
inline constexpr IID IID_IComSpeedbar = MakeGuid("5a0e7c33-2f64-4d8b-9e1a-7c3b52d4a901");
inline constexpr IID IID_IGraphSink = MakeGuid("5a0e7c34-2f64-4d8b-9e1a-7c3b52d4a901");

// Flags of IChartservChart::InsertMenuItem, with the values of the Windows
// menu functions.
inline constexpr UINT MF_STRING = 0x0;
inline constexpr UINT MF_GRAYED = 0x1;
inline constexpr UINT MF_DISABLED = 0x2;
inline constexpr UINT MF_CHECKED = 0x8;
inline constexpr UINT MF_POPUP = 0x10;
inline constexpr UINT MF_BYPOSITION = 0x400;
inline constexpr UINT MF_SEPARATOR = 0x800;

// The chart's own context-menu commands.
inline constexpr int ID_CHART_RESET = 2125;
inline constexpr int ID_CHART_LOGARITHMIC = 2126;

struct IChartservChart : IUnknown {
    // paneCount <= 0: *window = null, E_FAIL. Otherwise the outer window
    // (a visible child of parent with control id `id`) holding paneCount
    // panes, and the context menu "&Reset" and, with language 3,
    // "&Logarithmic", else "&Logaritmisch". A null fontSpec keeps the
    // default font. The host sizes *window afterwards.
    virtual HRESULT Create(QWidget* parent, UINT id, int language, int paneCount, const char* fontSpec,
                           QWidget** window) = 0;
    // Appends (x, y) to the named series of the pane (a new series is black).
    virtual HRESULT AddPoint(const char* series, double x, double y, int pane) = 0;
    // Appends (x, y) to the black base line of pane 0.
    virtual HRESULT AddBasePoint(double x, double y) = 0;
    virtual HRESULT AddBar(double x1, double y1, double x2, double y2, COLORREF colour, int pane) = 0;
    virtual HRESULT Clear() = 0;
    virtual HRESULT SetOptions(BOOL horizontalGrid, BOOL verticalGrid, BOOL showMouse, BOOL showTooltip) = 0;
    // A font specification "face,points,weight,quality,pitch and family,italic".
    virtual HRESULT SetFont(const std::string& fontSpec) = 0;
    // Axis 0 is the horizontal axis, any other value the vertical one.
    virtual HRESULT SetAxisTitle(int axis, const char* title, int pane) = 0;
    virtual HRESULT SetAxisDates(int axis, BOOL isDate) = 0;
    // fill 0x030201: no fill.
    virtual HRESULT SetAxisColors(int axis, COLORREF fill, COLORREF text) = 0;
    virtual HRESULT SetSeriesColor(const char* series, COLORREF colour, int pane) = 0;
    // Inserts at the top of the context menu. With MF_POPUP, id is the
    // QMenu* of a submenu (which the chart then owns); the command ids travel
    // as QAction::data(). Registered commands reach IGraphSink::OnCommand.
    virtual HRESULT InsertMenuItem(UINT flags, std::uintptr_t id, const char* text) = 0;
    // 0 removes "&Reset", 1 the logarithmic entry, any other value the item
    // with that command id.
    virtual HRESULT RemoveMenuItem(int item) = 0;
    virtual HRESULT SetPaneCount(int count) = 0;
    // An uncompressed 24-bit BMP of the chart: 0 written, 1 no pane to take
    // the picture from, 2 the file cannot be created. width and height, when
    // given, receive the picture's size.
    virtual HRESULT SaveBitmap(const char* path, int* width, int* height, BOOL stacked) = 0;
    // pane -1: every pane.
    virtual HRESULT SetBackColor(COLORREF colour, int pane) = 0;

protected:
    ~IChartservChart() = default;
};

struct IComSpeedbar : IUnknown {
    virtual HRESULT Create(QWidget* parent, UINT id, QWidget** window) = 0;
    virtual HRESULT SetBackColor(COLORREF colour) = 0;
    virtual HRESULT AddValue(int value) = 0;

protected:
    ~IComSpeedbar() = default;
};

// Implemented by the host and advised on the chart's connection point.
struct IGraphSink : IUnknown {
    // The label of an axis value; an empty text lets the chart format it,
    // a single space hides the label.
    virtual HRESULT FormatLabel(int pane, int axis, double value, std::string* text) = 0;
    // One of the host's own context-menu commands was chosen.
    virtual HRESULT OnCommand(int id) = 0;

protected:
    ~IGraphSink() = default;
};
