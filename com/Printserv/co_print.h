#pragma once
// The print object (coclass Printserv): IPrintserv over one print job, and
// the IAuxSink connection point, which it never fires.
#include "com_application.h"
#include "com_resources.h"
#include "connection_connectable.h"
#include "print_job.h"
#include "printserv_interfaces.h"

#include <QPointer>
#include <QWidget>

class CoPrint final : public ZConnectable {
public:
    CoPrint(IUnknown* outer, ZComModule* module);

    HRESULT Init() override;

    const ZPrintJob& Job() const { return m_job; }

private:
    ~CoPrint() override = default;

    IUnknown* FindInterface(REFIID iid) override;

    class ZImpIPrint : public ZImpInterface<IPrintserv> {
    public:
        ZImpIPrint(CoPrint* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        ULONG Release() override;
        HRESULT Init(const std::string& application, const std::string& document) override;
        HRESULT AddText(const std::string& text) override;
        HRESULT AddPicture(const std::string& bmpPath) override;
        HRESULT AddGrid(CvsFlexGrid* grid) override;
        HRESULT AddGridMatrix(CvsFlexGrid** grids, int count, int stride, int perTable) override;
        HRESULT Print(int atOnce) override;
        HRESULT SetHeader(const std::string& text) override;
        HRESULT SetFooter(const std::string& text) override;
        HRESULT SetDevice(const std::string& printer) override;
        HRESULT SetOrientation(int orientation) override;
        HRESULT SetPaperFormat(int format) override;
        HRESULT SetReservedText(const std::string& text) override;

    private:
        HRESULT add(std::unique_ptr<ZPrintItem> item);
        CoPrint* m_owner;
    };

    class ZImpIPrintOwner : public ZImpInterface<IPrintOwner> {
    public:
        ZImpIPrintOwner(CoPrint* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT SetOwner(QWidget* window) override;

    private:
        CoPrint* m_owner;
    };

    ZPrintJob m_job;
    QPointer<QWidget> m_window;
    // The resource handle current before the last Init; restored when the
    // last reference to IPrintserv goes.
    HINSTANCE m_savedResources = nullptr;
    bool m_initialised = false;
    ZImpIPrint m_print;
    ZImpIPrintOwner m_printOwner;
};

// Runs the print dialog for job over owner (may be null): with atOnce the
// whole document prints with the stored settings and no window shows. The
// result as IPrintserv::Print.
HRESULT RunPrintDialog(ZPrintJob& job, int atOnce, QWidget* owner);
