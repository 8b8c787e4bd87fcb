/*
 * Creates COM objects for the program and runs the shared dialogs on top of that. CreateComponent
 * obtains the object as IUnknown, hands it the language and the message-box function, and only
 * then asks for the wanted interface, so the object is set up before a caller uses it. Each dialog
 * function builds an AuxUi for its one call and falls back to a fixed outcome when that holds no
 * interface. The GUID parser is separate from this and rests on HexToInt.
 */
#include "create_component.h"

#include "boundary_guard.h"
#include "com_application.h"
#include "com_message.h"
#include "com_ptr.h"
#include "com_resources.h"
#include "com_runtime.h"
#include "interfaces/auxserv.h"
#include "interfaces/host_messages.h"
#include "message_box.h"

#include <cstdarg>
#include <vector>

namespace {

std::string creationMessage(HRESULT hr)
{
    switch (hr) {
    case E_NOINTERFACE:
        return "CoCreateInstance: no interface";
    case CLASS_E_NOAGGREGATION:
        return "CoCreateInstance: No aggregration";
    case REGDB_E_CLASSNOTREG:
        return "CoCreateInstance: Class is not registered";
    default:
        return "CoCreateInstance: unknown error";
    }
}

// This deliverable's message-box seam, as its components call it.
int hostMessageBox(int kind, const char* caption, const char* text) noexcept
{
    return GuardedCallOr("host message box", 0, [&] {
        // The kind arrives as a plain int, so a value that matches neither question kind is shown
        // as an Alert.
        const MessageBoxKind boxKind = kind == static_cast<int>(MessageBoxKind::YesNo)        ? MessageBoxKind::YesNo
                                       : kind == static_cast<int>(MessageBoxKind::YesNoCancel) ? MessageBoxKind::YesNoCancel
                                                                                                : MessageBoxKind::Alert;
        return ShowMessageBox(boxKind, caption ? caption : "", text ? text : "");
    });
}

// The shared dialogs object for one client call; released when it goes.
class AuxUi {
public:
    // The HRESULT is not kept: after a failure m_ui stays null, which operator bool reports, and
    // CreateComponent has already told the user.
    AuxUi() { CreateComponent(CLSID_AuxservUi, IID_IAuxUi, m_object.put(), m_ui.putVoid()); }

    IAuxUi* operator->() const { return m_ui.get(); }
    explicit operator bool() const { return static_cast<bool>(m_ui); }

private:
    // CreateComponent hands out two references, so both are held. Members go in reverse order,
    // which lets the interface go before the object.
    ZComPtr<IUnknown> m_object;
    ZComPtr<IAuxUi> m_ui;
};

} // namespace

void PassLanguage(IUnknown* object)
{
    // The language is optional: without a current application, or for an object without ILanguage,
    // nothing happens and nothing is reported. Unlike PassHostMessages, this needs a non-null
    // object.
    ZComApplication* app = ZComApplication::Current();
    ZComPtr<ILanguage> language;
    if (app && SUCCEEDED(object->QueryInterface(IID_ILanguage, language.putVoid())))
        language->SetLanguage(app->ComponentLanguage());
}

void PassHostMessages(IUnknown* object)
{
    ZComPtr<IHostMessages> messages;
    if (object && SUCCEEDED(object->QueryInterface(IID_IHostMessages, messages.putVoid())))
        messages->SetHostMessageBox(&hostMessageBox);
}

HRESULT CreateComponent(const CLSID& clsid, const IID& iid, IUnknown** unknown, void** iface)
{
    ZComPtr<IUnknown> object;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IUnknown, object.putVoid());
    if (FAILED(hr)) {
        ShowComMessage(creationMessage(hr));
        return hr;
    }
    PassLanguage(object.get());
    PassHostMessages(object.get());
    void* wanted = nullptr;
    // The resource handle is put back right after the query, whatever the object's code did to it,
    // and before a message can be shown.
    HINSTANCE resources = GetResourceHandle();
    hr = object->QueryInterface(iid, &wanted);
    SetResourceHandle(resources);
    if (FAILED(hr)) {
        ShowComMessage(hr == E_NOINTERFACE ? "QueryInterface: No interface" : "QueryInterface: Unknown COM error");
        return hr;
    }
    *unknown = object.detach();
    *iface = wanted;
    return hr;
}

std::string GuidToString(const GUID& guid)
{
    return GuidText(guid);
}

int HexToInt(const std::string& text)
{
    // Unsigned, so that extra digits wrap in a defined way: "123456789" loses its leading 1 and
    // gives 0x23456789.
    unsigned value = 0;
    for (char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        // "1A" goes from 1 to 1 * 16 + 10 = 26.
        value = value * 16 + digit;
    }
    // Eight digits with the top bit set come out negative: "ffffffff" gives -1.
    return static_cast<int>(value);
}

GUID StringToGuid(const std::string& text)
{
    // substr throws when it starts beyond the end, hence the test; a group that is cut short is
    // read as far as it goes. The cast back to unsigned restores values that HexToInt returned as
    // negative.
    auto field = [&text](std::size_t first, std::size_t count) {
        return static_cast<unsigned>(HexToInt(first < text.size() ? text.substr(first, count) : std::string()));
    };
    GUID guid{};
    guid.Data1 = field(1, 8);
    guid.Data2 = static_cast<std::uint16_t>(field(10, 4));
    guid.Data3 = static_cast<std::uint16_t>(field(15, 4));
    // Offsets of the last eight bytes, two digits each. The step from 22 to 25 skips the dash at
    // 24.
    const std::size_t positions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<std::uint8_t>(field(positions[i], 2));
    return guid;
}

std::unique_ptr<std::vector<std::string>> SelectStrings(const std::vector<std::string>* items, const std::string& title,
                                                        int listStyle, const std::string& helpFile, int helpId)
{
    AuxUi ui;
    if (!ui)
        return nullptr;
    const std::size_t count = items ? items->size() : 0;
    // One flag for each item, all zero at first, so items the dialog does not mark are left out.
    // The dialog gets no separate count and must go by items.
    std::vector<int> selected(count, 0);
    ui->SelectStrings(items, title, listStyle, helpFile, helpId, selected.data());
    auto chosen = std::make_unique<std::vector<std::string>>();
    for (std::size_t i = 0; i < count; ++i) {
        if (selected[i])
            chosen->push_back((*items)[i]);
    }
    return chosen;
}

int AskYesNoAlways(const std::string& caption, const char* format, ...)
{
    AuxUi ui;
    if (!ui)
        return ZAskStop;
    va_list args;
    va_start(args, format);
    // A va_list can be walked only once, so the measuring pass gets its own copy.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // One more for the NUL. A negative length, meaning a format error, counts as 0 and leaves a
    // one-byte buffer.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    // Preset because the outcome of Ask is not checked: if it writes no answer, the caller gets
    // ZAskStop.
    int answer = ZAskStop;
    ui->Ask(caption, text.data(), &answer);
    return answer;
}

void ShowMessageList(const std::vector<std::string>* lines, const std::string& title, BOOL)
{
    AuxUi ui;
    if (ui)
        ui->ShowMessages(lines, title);
}
