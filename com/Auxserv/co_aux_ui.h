#pragma once
// The shared dialogs object (coclass AuxservUi): string selection, colour
// choice, message list and the yes/no/always question, each run modally.
#include "com_application.h"
#include "com_object.h"
#include "interfaces/auxserv.h"

class CoAuxUi final : public ZComObject {
public:
    CoAuxUi(IUnknown* outer, ZComModule* module);

private:
    IUnknown* FindInterface(REFIID iid) override;

    class ZImpIAuxUi : public ZImpInterface<IAuxUi> {
    public:
        using ZImpInterface::ZImpInterface;
        HRESULT SelectStrings(const std::vector<std::string>* items, const std::string& title, int listStyle,
                              const std::string& helpFile, int helpId, int* selected) override;
        HRESULT PickColor(COLORREF* colour) override;
        HRESULT ShowMessages(const std::vector<std::string>* lines, const std::string& title) override;
        HRESULT Ask(const std::string& caption, const char* text, int* answer) override;
    };

    ZImpIAuxUi m_ui;
};
