#pragma once
// ZPfHistory: the middle pane of the portfolio window: the transactions since
// the period start with the result of every close, sale and expiry.
#include "pf_grid_view.h"

class ZPfHistory : public ZPfGridView {
    Q_OBJECT
public:
    static constexpr unsigned kContextMenu = 264;
    static constexpr unsigned kPrintCommand = 32895;

    explicit ZPfHistory(QWidget* parent = nullptr);

    // The rows follow once the window has shown.
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;
    // A click on the date column's header turns the order around.
    void OnSortRequest(int column);

private:
    void sortRows(bool descending);

    std::vector<std::string> m_headers;
    bool m_descending = false;
};
