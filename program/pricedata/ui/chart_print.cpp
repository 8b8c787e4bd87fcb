#include "chart_print.h"

#include "chartserv_interfaces.h"
#include "component_host.h"
#include "create_component.h"
#include "date.h"
#include "message_box.h"
#include "printserv_interfaces.h"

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

void PrintChart(IChartservChart* chart, const std::string& document, const std::string& header)
{
    ZChartPrintBitmap bitmap;
    if (!bitmap.Save(chart, true)) {
        Alert("Kan grafiek niet afdrukken.");
        return;
    }
    const std::string path = bitmap.Path();
    ZComPtr<IUnknown> object;
    ZComPtr<IPrintserv> print;
    if (FAILED(CreateComponent(CLSID_Printserv, IID_IPrintserv, object.put(), print.putVoid())))
        return;
    ZAdvise sink;
    if (auto* host = dynamic_cast<ZComponentHost*>(ZComApplication::Current()))
        sink = host->AdviseSink(object.get());
    bool failed = FAILED(print->Init("Quorin", document));
    failed |= FAILED(print->SetHeader(header));
    failed |= FAILED(print->AddPicture(path));
    failed |= FAILED(print->SetFooter("|" + ZCalendar::Today().Format() + "|"));
    failed |= FAILED(print->Print(0));
    if (failed)
        Alert("Probleem bij afdrukken");
}
