#include "chart_print.h"

#include "chartserv_interfaces.h"
#include "component_host.h"
#include "create_component.h"
#include "date.h"
#include "message_box.h"
#include "printserv_interfaces.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// The folder for the bitmap: the user's runtime folder, which no one else
// can read, else the temporary folder.
QString privateFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() || !QDir(runtime).exists() ? QDir::tempPath() : runtime;
}

} // namespace

void PrintChart(IChartservChart* chart, const std::string& document, const std::string& header)
{
    // Created exclusively with mode 0600; the chart's safe save keeps the
    // mode, and the file goes with this object on every path.
    QTemporaryFile bitmap(QDir(privateFolder()).filePath(QStringLiteral("qrnprt-XXXXXX.bmp")));
    if (!bitmap.open()) {
        Alert("Kan grafiek niet afdrukken.");
        return;
    }
    bitmap.close();
    const std::string path = bitmap.fileName().toStdString();
    if (chart->SaveBitmap(path.c_str(), nullptr, nullptr, TRUE) != S_OK) {
        Alert("Kan grafiek niet afdrukken.");
        return;
    }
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
