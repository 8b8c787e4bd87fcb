#include "chart_print.h"

#include "chartserv_interfaces.h"
#include "date.h"
#include "grid_print.h"
#include "message_box.h"
#include "message_text.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// The folder for the bitmap: the user's runtime folder, which no one else
// can read, else the temporary folder.
QString privateFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() || !QDir(runtime).exists() ? QDir::tempPath() : runtime;
}

} // namespace

bool ZChartPrintBitmap::Save(IChartservChart* chart, bool stacked)
{
    // The chart's safe save keeps the mode of the file it replaces.
    m_file.setFileTemplate(QDir(privateFolder()).filePath(QStringLiteral("qrnprt-XXXXXX.bmp")));
    if (!m_file.open())
        return false;
    m_file.close();
    return chart->SaveBitmap(Path().c_str(), nullptr, nullptr, stacked ? TRUE : FALSE) == S_OK;
}

void PrintChart(QWidget* owner, IChartservChart* chart, const std::string& document, const std::string& header)
{
    ZChartPrintBitmap bitmap;
    if (!bitmap.Save(chart, true)) {
        Alert("%s", MessageText(res_ids::IDS_PF_CANNOT_PRINT_CHART).c_str());
        return;
    }
    const ZPrintComponent print = ZPrintComponent::Open(owner);
    if (!print)
        return;
    bool failed = FAILED(print->Init("Quorin", document));
    failed |= FAILED(print->SetHeader(header));
    failed |= FAILED(print->AddPicture(bitmap.Path()));
    failed |= FAILED(print->SetFooter("|" + ZCalendar::Today().Format() + "|"));
    failed |= FAILED(print->Print(0));
    if (failed)
        ReportPrintFailed();
}
