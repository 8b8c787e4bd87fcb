/*
 * Stands in for a chart in tests and draws nothing. Points, base points, series colours and axis
 * titles go into public containers that a test reads after the drawing code has run; the other
 * drawing calls drop their arguments and answer S_OK. Clear empties the points, the base line and
 * the colours, adds one to the counter and leaves the titles alone.
 */
#pragma once
// Test helper: a chart that keeps what is drawn into it.
#include "chartserv_interfaces.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorin::testing {

class RecordingChart : public IChartservChart {
public:
    using Points = std::vector<std::pair<double, double>>;

    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The count is fixed, so Release destroys nothing: whoever made the object must keep it alive
    // as long as code under test holds it.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Create(QWidget*, UINT, int, int, const char*, QWidget**) override { return S_OK; }
    HRESULT AddPoint(const char* series, double x, double y, int) override
    {
        // The first point of a series makes its entry. Points stay in the order of the calls,
        // duplicates included.
        points[series].emplace_back(x, y);
        return S_OK;
    }
    HRESULT AddBasePoint(double x, double y) override
    {
        base.emplace_back(x, y);
        return S_OK;
    }
    HRESULT AddBar(double, double, double, double, COLORREF, int) override { return S_OK; }
    HRESULT Clear() override
    {
        ++clears;
        base.clear();
        points.clear();
        colours.clear();
        return S_OK;
    }
    HRESULT SetOptions(BOOL, BOOL, BOOL, BOOL) override { return S_OK; }
    HRESULT SetFont(const std::string&) override { return S_OK; }
    HRESULT SetAxisTitle(int axis, const char* title, int) override
    {
        // A later title for the same axis replaces the earlier one; title must not be null, as a
        // std::string is assigned from it.
        titles[axis] = title;
        return S_OK;
    }
    HRESULT SetAxisDates(int, BOOL) override { return S_OK; }
    HRESULT SetAxisColors(int, COLORREF, COLORREF) override { return S_OK; }
    HRESULT SetSeriesColor(const char* series, COLORREF colour, int) override
    {
        colours[series] = colour;
        return S_OK;
    }
    HRESULT InsertMenuItem(UINT, std::uintptr_t, const char*) override { return S_OK; }
    HRESULT RemoveMenuItem(int) override { return S_OK; }
    HRESULT SetPaneCount(int) override { return S_OK; }
    HRESULT SaveBitmap(const char*, int*, int*, BOOL) override { return S_OK; }
    HRESULT SetBackColor(COLORREF, int) override { return S_OK; }

    int clears = 0;
    Points base;
    std::map<std::string, Points> points;
    std::map<std::string, COLORREF> colours;
    std::map<int, std::string> titles;
};

}  // namespace quorin::testing
