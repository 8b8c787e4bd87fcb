/*
 * Carries the contents of an open portfolio window to files or to the printer. Both ways start
 * from the document's views and give up silently if one is missing. The export asks for a folder,
 * writes the text files and then the chart's bitmap; the print first saves the chart to a bitmap,
 * then hands summary, grids and picture to the print component in page order.
 */
#include "pf_output.h"

#include "chart_print.h"
#include "chartserv_interfaces.h"
#include "date.h"
#include "export_format.h"
#include "file_dialogs.h"
#include "graph_wnd.h"
#include "grid_print.h"
#include "language_texts.h"
#include "message_box.h"
#include "message_text.h"
#include "pf_current_view.h"
#include "pf_doc.h"
#include "pf_export.h"
#include "pf_graph_view.h"
#include "pf_history_view.h"
#include "profile.h"
#include "quorin_doc_host.h"

#include "flex_grid.h"

#include <QLabel>
#include <QPushButton>

namespace {

struct PfViews {
    ZPfCurrent* current = nullptr;
    ZPfHistory* history = nullptr;
    ZPfGraphView* graph = nullptr;
};

// The window's views in the order the frame creates them; null members when
// the document has no such window.
PfViews ViewsOf(CPfDoc& doc)
{
    const auto& views = doc.GetViews();
    // The size check guards the indexing below. A view of another type at one of these places
    // becomes null through the cast, which the callers test for.
    if (views.size() < 3)
        return {};
    return {dynamic_cast<ZPfCurrent*>(views[0]), dynamic_cast<ZPfHistory*>(views[1]),
            dynamic_cast<ZPfGraphView*>(views[2])};
}

// Headers come from the grid as shown, in the user's language, but rows come from the model, so
// stored action words such as "BuyStock" reach the files instead of their translation.
ZPfExportGrid GridOf(const ZPfGridView& view)
{
    ZPfExportGrid grid;
    const CvsFlexGrid* cells = view.Grid();
    for (int col = 0; col < cells->GetCols(); ++col)
        grid.headers.push_back(cells->GetTextMatrix(0, col));
    grid.rows = view.Rows();
    return grid;
}

}  // namespace

void ExportPortfolio(CPfDoc& doc)
{
    const ZExportFormat format;
    const PfViews views = ViewsOf(doc);
    if (!views.current || !views.history || !views.graph)
        return;
    const std::string folder =
        BrowseFolder(MessageText(res_ids::IDS_PF_EXPORT_FOLDER_TITLE), 4, GetProfileString("Depot", "Export", ""));
    if (folder.empty())
        return;
    // The choice is kept before anything is written, so the next export offers this folder even if
    // writing fails. A cancelled dialog has already returned and leaves the old setting.
    WriteProfileString("Depot", "Export", folder.c_str());
    const std::string name = PfExportName(doc.GetPathName(), "pf");
    const ZPfExportContent content{GridOf(*views.current), views.current->Totals(), GridOf(*views.history)};
    // Problems are collected over the files and shown in one message; they do not stop the bitmap
    // below from being tried.
    const std::vector<std::string> problems = WritePfExportFiles(PfExportTextFiles(
        folder, name, GetQuorinDocHost().GetWorkingDate(), content, format, LanguageText));
    if (!problems.empty()) {
        std::string message = LanguageText("ExportNietGeschreven");
        for (const std::string& problem : problems)
            message += "\n" + problem;
        Alert("%s", message.c_str());
    }
    ZGraphMain* chart = views.graph->Chart();
    int width = 0;
    int height = 0;
    const std::string bitmap = PfExportBitmapPath(folder, name);
    if (!chart || chart->Chart()->SaveBitmap(bitmap.c_str(), &width, &height, FALSE) != 0)
        Alert("%s", MessageText(res_ids::IDS_PF_CANNOT_MAKE_BITMAP).c_str());
}

void PrintPortfolio(CPfDoc& doc)
{
    const PfViews views = ViewsOf(doc);
    if (!views.current || !views.history || !views.graph)
        return;
    const std::string name = PfExportName(doc.GetPathName(), LanguageText("Portefeuille"));
    // Must live until Print returns, because AddPicture is given only the path of its file.
    ZChartPrintBitmap bitmap;
    ZGraphMain* chart = views.graph->Chart();
    if (!chart || !bitmap.Save(chart->Chart(), true)) {
        Alert("%s", MessageText(res_ids::IDS_PF_CANNOT_PRINT_CHART).c_str());
        return;
    }
    const ZPfCurrent& current = *views.current;
    const ZPrintComponent print = ZPrintComponent::Open(current.window());
    // No message here: when the component is missing, Open has already told the user.
    if (!print)
        return;
    // The layout is stored under the document's name, the same in every language.
    bool failed = FAILED(print->Init("Quorin", "Portefeuille"));
    // The |= does not short-circuit: each step runs even after an earlier one failed, and a single
    // report follows at the end.
    failed |= FAILED(print->SetHeader("|" + name + "|"));
    for (int line = 0; line < 4; ++line)
        failed |= FAILED(print->AddText(current.SummaryLabel(line)->text().toStdString()));
    failed |= FAILED(print->AddText(current.ProfitSinceLine()));
    failed |= FAILED(print->AddGrid(current.Grid()));
    failed |= FAILED(print->AddGrid(views.history->Grid()));
    failed |= FAILED(print->AddPicture(bitmap.Path()));
    failed |= FAILED(print->SetFooter("|" + ZCalendar::Today().Format() + "|"));
    failed |= FAILED(print->Print(0));
    if (failed)
        ReportPrintFailed();
}
