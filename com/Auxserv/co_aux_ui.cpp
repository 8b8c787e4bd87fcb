/*
 * Turns calls on IAuxUi into modal dialogs, one built and run for each call. Arguments are
 * converted to Qt types on the way in, and results are copied to the caller's pointers after the
 * dialog closes. A required result pointer that is null gives E_POINTER before a dialog appears,
 * so the user is not asked in vain.
 */
#include "co_aux_ui.h"

#include "ask_dialog.h"
#include "boundary_guard.h"
#include "choose_color_dialog.h"
#include "select_string_dialog.h"
#include "show_messages_dialog.h"

#include <algorithm>

namespace {

QStringList toStringList(const std::vector<std::string>* texts)
{
    QStringList list;
    // A null list counts as an empty one.
    if (texts) {
        for (const std::string& text : *texts)
            list << QString::fromStdString(text);
    }
    return list;
}

} // namespace

CoAuxUi::CoAuxUi(IUnknown* outer, ZComModule* module)
    : ZComObject(outer, module), m_ui(ControllingUnknown())
{
}

IUnknown* CoAuxUi::FindInterface(REFIID iid)
{
    return iid == IID_IAuxUi ? &m_ui : nullptr;
}

// helpId: desktop help viewers open a help file, not a place in it.
HRESULT CoAuxUi::ZImpIAuxUi::SelectStrings(const std::vector<std::string>* items, const std::string& title,
                                           int listStyle, const std::string& helpFile, int /*helpId*/, int* selected)
{
    return GuardedCall("IAuxUi::SelectStrings", [&]() -> HRESULT {
        // A null result array is accepted when there are no items, as nothing is written then.
        if (!selected && items && !items->empty())
            return E_POINTER;
        auxserv::ZDlgSelectString dialog(toStringList(items), QString::fromStdString(title), listStyle,
                                          QString::fromStdString(helpFile));
        dialog.DoModal();
        // The array needs room for one int per item, in the caller's order: 1 for chosen, 0 for
        // not. After Cancel all are 0, and the call still returns S_OK.
        std::copy(dialog.selected().begin(), dialog.selected().end(), selected);
        return S_OK;
    });
}

HRESULT CoAuxUi::ZImpIAuxUi::PickColor(COLORREF* colour)
{
    return GuardedCall("IAuxUi::PickColor", [&]() -> HRESULT {
        if (!colour)
            return E_POINTER;
        auxserv::ZDlgChooseColor dialog(*colour);
        // Cancel also returns S_OK, so the caller notices it only by the unchanged colour.
        if (dialog.DoModal() == IDOK)
            *colour = dialog.colour();
        return S_OK;
    });
}

HRESULT CoAuxUi::ZImpIAuxUi::ShowMessages(const std::vector<std::string>* lines, const std::string& title)
{
    return GuardedCall("IAuxUi::ShowMessages", [&]() -> HRESULT {
        auxserv::ZDlgShowMessages dialog(toStringList(lines), QString::fromStdString(title));
        dialog.DoModal();
        return S_OK;
    });
}

HRESULT CoAuxUi::ZImpIAuxUi::Ask(const std::string& caption, const char* text, int* answer)
{
    return GuardedCall("IAuxUi::Ask", [&]() -> HRESULT {
        if (!answer)
            return E_POINTER;
        auxserv::ZDlgYNAS dialog(QString::fromStdString(caption), QString::fromUtf8(text ? text : ""));
        // The dialog's result is not needed: closing without a button leaves ZAskStop as the
        // answer.
        dialog.DoModal();
        *answer = dialog.answer();
        return S_OK;
    });
}
