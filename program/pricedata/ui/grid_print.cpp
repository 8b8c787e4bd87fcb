/*
 * Creates the print component, prepares it for the program and sends it a list of grids as one
 * job. Open reports its own failures and returns an empty component, so PrintGrids can then stop
 * without a second message. Failures of the print calls themselves are gathered into one message
 * at the end.
 */
#include "grid_print.h"

#include "com_runtime.h"
#include "component_host.h"
#include "create_component.h"
#include "date.h"
#include "log_file.h"
#include "message_box.h"
#include "message_text.h"

namespace {

void ReportComponentMissing(const char* call, HRESULT hr)
{
    Log("print component: %s failed, %08X", call, static_cast<unsigned>(hr));
    Alert("%s", MessageText(res_ids::IDS_PRINT_UNAVAILABLE).c_str());
}

}  // namespace

ZPrintComponent ZPrintComponent::Open(QWidget* owner)
{
    ZPrintComponent component;
    HRESULT hr =
        CoCreateInstance(CLSID_Printserv, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, component.object.putVoid());
    if (FAILED(hr)) {
        ReportComponentMissing("CoCreateInstance", hr);
        return {};
    }
    // Language and message handling are passed on before the print interface is asked for, so they
    // are in place before the first print call.
    PassLanguage(component.object.get());
    PassHostMessages(component.object.get());
    hr = component.object.QueryInterface(IID_IPrintserv, component.print);
    if (FAILED(hr)) {
        ReportComponentMissing("QueryInterface", hr);
        return {};
    }
    if (auto* host = dynamic_cast<ZComponentHost*>(ZComApplication::Current()))
        component.sink = host->AdviseSink(component.object.get());
    // The owner interface is optional: a component without it still prints, only without being
    // given an owner.
    ZComPtr<IPrintOwner> printOwner;
    if (owner && SUCCEEDED(component.object.QueryInterface(IID_IPrintOwner, printOwner)))
        printOwner->SetOwner(owner);
    return component;
}

void ReportPrintFailed()
{
    Alert("%s", MessageText(res_ids::IDS_PRINT_FAILED).c_str());
}

void PrintGrids(QWidget* owner, const std::vector<CvsFlexGrid*>& grids, const std::string& document,
                const std::string& header)
{
    const ZPrintComponent print = ZPrintComponent::Open(owner);
    if (!print)
        return;
    // A failed call doesn't stop the ones after it; the results are combined so that the user gets
    // one message however many fail.
    bool failed = FAILED(print->Init("Quorin", document));
    failed |= FAILED(print->SetHeader(header));
    for (CvsFlexGrid* grid : grids)
        failed |= FAILED(print->AddGrid(grid));
    failed |= FAILED(print->SetFooter("|" + ZCalendar::Today().Format() + "|"));
    failed |= FAILED(print->Print(0));
    if (failed)
        ReportPrintFailed();
}
