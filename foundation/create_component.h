#pragma once
// Creating component objects and the clients of the shared dialogs component.
// CreateComponent creates the object, hands it the caller's language and asks
// it for the wanted interface, telling the user what went wrong.
#include "com_interfaces.h"

#include <memory>
#include <string>
#include <vector>

// On success *unknown and *iface each hold one reference that the caller
// releases; on failure neither is set and the user has seen one message.
HRESULT CreateComponent(const CLSID& clsid, const IID& iid, IUnknown** unknown, void** iface);
// Makes the component's library show its messages through this deliverable's
// message-box seam; CreateComponent does it for every object it creates.
void PassHostMessages(IUnknown* object);
// Hands the object the program's current language, as CreateComponent does.
void PassLanguage(IUnknown* object);

// "{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", lower case.
std::string GuidToString(const GUID& guid);
// The hexadecimal digits at the start of text; the first other character ends
// it; more than 8 digits wrap.
int HexToInt(const std::string& text);
// Reads the groups at the braced form's fixed positions; nothing is validated
// (a short text reads as zeros).
GUID StringToGuid(const std::string& text);

// The chosen items in the order of items; empty after Cancel; null when the
// shared dialogs component cannot be created.
std::unique_ptr<std::vector<std::string>> SelectStrings(const std::vector<std::string>* items, const std::string& title,
                                                        int listStyle, const std::string& helpFile, int helpId);
// The ZAskAnswer; ZAskStop when the component cannot be created.
int AskYesNoAlways(const std::string& caption, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ShowMessageList(const std::vector<std::string>* lines, const std::string& title, BOOL beep);
