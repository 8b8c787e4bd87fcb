#include "grid_print.h"

#include "com_advise.h"
#include "com_ptr.h"
#include "com_runtime.h"
#include "component_host.h"
#include "create_component.h"
#include "date.h"
#include "message_box.h"
#include "printserv_interfaces.h"

void PrintGrids(const std::string& document, const std::string& header, const std::vector<CvsFlexGrid*>& grids)
{
    ZComPtr<IUnknown> object;
    HRESULT hr = CoCreateInstance(CLSID_Printserv, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid());
    if (FAILED(hr)) {
        Alert("COM CoCreateInstance fout %08lX", static_cast<unsigned long>(hr));
        return;
    }
    PassHostMessages(object.get());
    ZComPtr<IPrintserv> print;
    hr = object.QueryInterface(IID_IPrintserv, print);
    if (FAILED(hr)) {
        Alert("COM QueryInterface fout %08lX", static_cast<unsigned long>(hr));
        return;
    }
    ZAdvise sink;
    if (auto* host = dynamic_cast<ZComponentHost*>(ZComApplication::Current()))
        sink = host->AdviseSink(object.get());
    bool failed = FAILED(print->Init("Quorin", document));
    failed |= FAILED(print->SetHeader(header));
    for (CvsFlexGrid* grid : grids)
        failed |= FAILED(print->AddGrid(grid));
    failed |= FAILED(print->SetFooter("|" + ZCalendar::Today().Format() + "|"));
    failed |= FAILED(print->Print(0));
    if (failed)
        Alert("Probleem bij afdrukken");
}
