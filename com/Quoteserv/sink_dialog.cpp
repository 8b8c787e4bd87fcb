/*
 * Lets connected components call back into a dialog through a separately counted sink object.
 * Texts go on to the window the component names, while GetInfo questions pass through the sink to
 * the dialog. The sink may outlive the dialog, so the destructor cuts the connections, then the
 * link back, and last gives up its own reference.
 */
#include "sink_dialog.h"

#include "connection_aux_text.h"
#include "interfaces/aux_sink.h"
#include "resource_module.h"
#include "text_format.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace quoteserv {

class ZSinkDialog::ZImpIAuxSink final : public IAuxSink {
public:
    explicit ZImpIAuxSink(ZSinkDialog* owner) : m_owner(owner) {}

    // The dialog is going: later calls are answered without it.
    void Detach()
    {
        // GetInfo holds the same mutex while it uses the owner, so Detach waits for an answer in
        // progress.
        std::lock_guard lock(m_mutex);
        m_owner = nullptr;
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IAuxSink) {
            *object = static_cast<IAuxSink*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }
    HRESULT ShowHelp(int) override { return S_OK; } // the component has no help file here
    HRESULT GetInfo(int kind, int id, char* buffer, int size) override
    {
        std::lock_guard lock(m_mutex);
        if (m_owner && buffer)
            m_owner->GetInfo(kind, id, buffer, size);
        return S_OK;
    }
    HRESULT PostStatus(HWND window, const char* text) override
    {
        PostAuxText(window, text ? text : "");
        return S_OK;
    }
    HRESULT PostProgress(HWND window, const char* text) override
    {
        PostAuxText(window, text ? text : "");
        return S_OK;
    }

private:
    ~ZImpIAuxSink() = default;
    // Starts at 0; the dialog's constructor takes the first reference, and the last Release
    // deletes the object.
    std::atomic<ULONG> m_refs{0};
    std::mutex m_mutex;
    ZSinkDialog* m_owner;
};

namespace {

void CopyText(const std::string& text, char* buffer, int size)
{
    if (size <= 0)
        return;
    // One byte is kept for the closing zero: "Quote" with size 4 is cut to "Quo".
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

} // namespace

ZSinkDialog::ZSinkDialog(unsigned templateId, QWidget* owner)
    : ZDialog(templateId, owner), m_sink(new ZImpIAuxSink(this))
{
    m_sink->AddRef();
    AcceptAuxText(this);
}

ZSinkDialog::~ZSinkDialog()
{
    {
        // Connections go first, while the sink still has its owner and the dialog's reference.
        std::lock_guard lock(m_adviseMutex);
        m_connections.clear();
    }
    m_sink->Detach();
    m_sink->Release();
}

IAuxSink* ZSinkDialog::Sink() const
{
    return m_sink;
}

void ZSinkDialog::AdviseSink(IUnknown* component)
{
    ZAdvise advise;
    // Runs before the lock is taken, which guards only the list.
    if (FAILED(advise.Advise(component, IID_IAuxSink, m_sink)))
        return;
    std::lock_guard lock(m_adviseMutex);
    m_connections.push_back(std::move(advise));
}

void ZSinkDialog::GetInfo(int kind, int id, char* buffer, int size)
{
    switch (kind) {
    case 0: {
        std::string text = LoadResString(static_cast<unsigned>(id));
        // An id without a text, say 42, is answered with "Text 42 unknown".
        if (text.empty())
            text = FormatString("Text %ld unknown", static_cast<long>(id));
        CopyText(text, buffer, size);
        break;
    }
    case 1:
        // The number is copied as four raw bytes, so a smaller buffer is left untouched.
        if (size >= 4) {
            const std::int32_t version = GetVersion();
            std::memcpy(buffer, &version, sizeof version);
        }
        break;
    case 2:
        CopyText(GetDirectory(id), buffer, size);
        break;
    case 3:
        if (size >= 4) {
            const std::int32_t date = GetVersionDate();
            std::memcpy(buffer, &date, sizeof date);
        }
        break;
    case 4:
        GetInfoList(id, buffer);
        break;
    default:
        break;
    }
}

void ZSinkDialog::GetInfoList(int, char*) {}

} // namespace quoteserv
