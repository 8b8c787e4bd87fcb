/*
 * Collects a print job through COM calls and prints it. The calls on the print interface fill the
 * single ZPrintJob of the owning CoPrint, and Print hands that job to RunPrintDialog, which drives
 * a ZPrintDlg. Nothing here empties the job after printing, so a second Print works on the same
 * items. The current resource handle is shared with the caller: Init switches it until the last
 * print interface reference goes, and Print switches it for its own duration.
 */
#include "co_print.h"

#include "boundary_guard.h"
#include "print_devices.h"
#include "print_dialog.h"

namespace {

// Resources, dialogs and controls are the component's own while Print runs:
// its language's resources are current and the caller's come back after.
class ComponentResources {
public:
    // Saves the handle in the initializer, before SetLanguage can replace it. Setting the language
    // the application already has serves to make its resources current; with no application the
    // handle stays as it was.
    ComponentResources() : m_saved(GetResourceHandle())
    {
        if (ZComponentApp* app = ZComponentApp::Current())
            app->SetLanguage(app->GetLanguage());
    }
    // Runs on every way out of Print, exceptions included. Copies are deleted because a second
    // destructor would restore the handle again at the wrong time.
    ~ComponentResources() { SetResourceHandle(m_saved); }
    ComponentResources(const ComponentResources&) = delete;
    ComponentResources& operator=(const ComponentResources&) = delete;

private:
    HINSTANCE m_saved;
};

} // namespace

HRESULT RunPrintDialog(ZPrintJob& job, int atOnce, QWidget* owner)
{
    ZPrintDlg dialog(job, ZPrintDevices::Current(), owner);
    // Must succeed before either way of printing; a failure ends here with no window shown.
    if (!dialog.Initialise())
        return E_FAIL;
    if (atOnce)
        return dialog.PrintDocument() ? S_OK : E_FAIL;
    dialog.DoModal();
    // S_FALSE means the dialog closed without printing. It passes SUCCEEDED, so a caller that
    // needs to know must compare with S_OK.
    return dialog.HasPrinted() ? S_OK : S_FALSE;
}

// The interface objects are members and share the controlling unknown; each keeps a pointer back
// to reach the job and the window.
CoPrint::CoPrint(IUnknown* outer, ZComModule* module)
    : ZConnectable(outer, module), m_print(this, ControllingUnknown()), m_printOwner(this, ControllingUnknown())
{
}

HRESULT CoPrint::Init()
{
    return AddConnectionPoint(IID_IAuxSink);
}

// Returns the member objects without adding a reference; other ids go to the base class.
IUnknown* CoPrint::FindInterface(REFIID iid)
{
    if (iid == IID_IPrintserv)
        return &m_print;
    if (iid == IID_IPrintOwner)
        return &m_printOwner;
    return ZConnectable::FindInterface(iid);
}

// A count of 1 means this call drops the last print interface reference, though other interfaces
// may keep the object alive. Without an Init there is no saved handle to put back. Clearing the
// flag lets a later Init save afresh, and m_owner is not touched after the base call.
ULONG CoPrint::ZImpIPrint::Release()
{
    // The object may go with this release: settle the handle first.
    if (InterfaceReferences() == 1 && m_owner->m_initialised) {
        SetResourceHandle(m_owner->m_savedResources);
        m_owner->m_initialised = false;
    }
    return ZImpInterface::Release();
}

HRESULT CoPrint::ZImpIPrint::Init(const std::string& application, const std::string& document)
{
    return GuardedCall("IPrintserv::Init", [&]() -> HRESULT {
        m_owner->m_job.layout.SetNames(application, document);
        const HINSTANCE previous = SetResourceHandle(m_owner->Module()->instance);
        // Only the first Init saves. On a repeated call previous can be the module's own handle
        // from the first, and saving that would lose the caller's.
        if (!m_owner->m_initialised)
            m_owner->m_savedResources = previous;
        m_owner->m_initialised = true;
        return S_OK;
    });
}

// Passes ownership to the job; a refusal is reported as E_OUTOFMEMORY, the same code AddPicture
// gives for a full table.
HRESULT CoPrint::ZImpIPrint::add(std::unique_ptr<ZPrintItem> item)
{
    return m_owner->m_job.Add(std::move(item)) ? S_OK : E_OUTOFMEMORY;
}

HRESULT CoPrint::ZImpIPrint::AddText(const std::string& text)
{
    return GuardedCall("IPrintserv::AddText", [&]() -> HRESULT {
        return add(ZPrintItem::Text(text));
    });
}

HRESULT CoPrint::ZImpIPrint::AddPicture(const std::string& bmpPath)
{
    return GuardedCall("IPrintserv::AddPicture", [&]() -> HRESULT {
        // A full table does not read the file.
        return m_owner->m_job.ItemCount() < kItemPlaces ? add(ZPrintItem::Picture(bmpPath)) : E_OUTOFMEMORY;
    });
}

HRESULT CoPrint::ZImpIPrint::AddGrid(CvsFlexGrid* grid)
{
    return GuardedCall("IPrintserv::AddGrid", [&]() -> HRESULT {
        if (!grid)
            return E_POINTER;
        return add(ZPrintItem::Grid(grid));
    });
}

HRESULT CoPrint::ZImpIPrint::AddGridMatrix(CvsFlexGrid** grids, int count, int stride, int perTable)
{
    return GuardedCall("IPrintserv::AddGridMatrix", [&]() -> HRESULT {
        if (!grids || count < 0)
            return E_POINTER;
        // Every entry is checked before the item is made, so one null grid leaves the job
        // unchanged.
        for (int i = 0; i < count; ++i)
            if (!grids[i])
                return E_POINTER;
        return add(ZPrintItem::GridMatrix(grids, count, stride, perTable));
    });
}

HRESULT CoPrint::ZImpIPrint::Print(int atOnce)
{
    return GuardedCall("IPrintserv::Print", [&]() -> HRESULT {
        const ComponentResources resources;
        // m_window is a QPointer: if the owner window has been destroyed since SetOwner, the
        // dialog simply gets a null owner.
        return RunPrintDialog(m_owner->m_job, atOnce, m_owner->m_window);
    });
}

HRESULT CoPrint::ZImpIPrintOwner::SetOwner(QWidget* window)
{
    m_owner->m_window = window;
    return S_OK;
}

HRESULT CoPrint::ZImpIPrint::SetHeader(const std::string& text)
{
    return GuardedCall("IPrintserv::SetHeader", [&]() -> HRESULT {
        m_owner->m_job.header = text;
        return S_OK;
    });
}

HRESULT CoPrint::ZImpIPrint::SetFooter(const std::string& text)
{
    return GuardedCall("IPrintserv::SetFooter", [&]() -> HRESULT {
        m_owner->m_job.footer = text;
        return S_OK;
    });
}

HRESULT CoPrint::ZImpIPrint::SetDevice(const std::string& printer)
{
    return GuardedCall("IPrintserv::SetDevice", [&]() -> HRESULT {
        // An empty name keeps the device set earlier and still returns S_OK, whereas an empty
        // header or footer replaces the old text.
        if (!printer.empty())
            m_owner->m_job.device = printer;
        return S_OK;
    });
}

HRESULT CoPrint::ZImpIPrint::SetOrientation(int orientation)
{
    return GuardedCall("IPrintserv::SetOrientation", [&]() -> HRESULT {
        m_owner->m_job.orientation = orientation;
        return S_OK;
    });
}

HRESULT CoPrint::ZImpIPrint::SetPaperFormat(int format)
{
    return GuardedCall("IPrintserv::SetPaperFormat", [&]() -> HRESULT {
        m_owner->m_job.paperFormat = format;
        return S_OK;
    });
}

HRESULT CoPrint::ZImpIPrint::SetReservedText(const std::string& text)
{
    return GuardedCall("IPrintserv::SetReservedText", [&]() -> HRESULT {
        m_owner->m_job.reservedText = text;
        return S_OK;
    });
}
