/*
 * Fills the history grid from the document's transactions between the period start and the as-of
 * date, and re-sorts it on a click on the first column's header. An update fetches a new model and
 * resets the sort direction; a sort reorders the rows already shown without asking the document
 * again.
 */
#include "pf_history_view.h"

#include "language_texts.h"
#include "flex_grid.h"
#include "pf_doc_host.h"
#include "pf_history_model.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"

#include <algorithm>

namespace {

constexpr int kGridId = 1432;
constexpr int kSelectedColumns = 6;
constexpr int kFirstRightColumn = 3;

}  // namespace

ZPfHistory::ZPfHistory(QWidget* parent) : ZPfGridView(kGridId, kContextMenu, kPrintCommand, kSelectedColumns, parent)
{
    // The newest transactions are the ones to see.
    ShowNewestRows();
    connect(this, &ZPfGridView::SortRequested, this, &ZPfHistory::OnSortRequest);
}

void ZPfHistory::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    CPfDoc* doc = Document();
    if (sender == this || !doc || hint == CPfDoc::kHintGraphKind)
        return;
    const ZDate asOf = HistoryAsOfDate(GetQuorinDocHost().GetWorkingDate(), ZCalendar::Today());
    ZPortfolio* engine = doc->Engine();
    if (!engine || !engine->document)
        return;
    engine->document->ResetStockCaches();
    ZPfHistoryModel model = doc->GetHistory(doc->GetPeriodStart(), asOf, LanguageText);
    m_headers = model.headers;
    // A new model counts as ascending, so the first header click after an update sorts newest
    // first.
    m_descending = false;
    ShowRows(m_headers, std::move(model.rows), kFirstRightColumn, kHistoryActionColumn);
    CView::OnUpdate(sender, hint, hintObject);
    // The errors come last, when the grid already shows its new rows.
    if (!model.errors.empty())
        GetPfDocHost().ShowErrors(model.errors);
}

void ZPfHistory::OnSortRequest(int column)
{
    if (column != 0)
        return;
    sortRows(!m_descending);
}

void ZPfHistory::sortRows(bool descending)
{
    m_descending = descending;
    // The rows are shared with the grid and const, so a copy is sorted. The stable sort keeps rows
    // that compare equal in their present order, in either direction.
    std::vector<ZPfRow> rows = Rows();
    std::stable_sort(rows.begin(), rows.end(), [descending](const ZPfRow& a, const ZPfRow& b) {
        const int order = CompareHistoryRows(a, b);
        return descending ? order > 0 : order < 0;
    });
    ShowRows(m_headers, std::move(rows), kFirstRightColumn, kHistoryActionColumn);
}
