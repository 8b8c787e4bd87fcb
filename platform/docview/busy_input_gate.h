#pragma once
// While long work runs (BusyWork), the windows that were open when it started
// take no keys, clicks, wheel turns or close requests from the user: a second
// click on a finishing button must not start the work again, and no dialog may
// change the data the work holds. Windows the work opens itself (a question, a
// message) and windows marked with the property kTakesInputWhileBusy (the
// progress window with its Stop button) stay usable.
//
// Install() once; after that the gate follows BusyWork on its own.
namespace BusyInputGate {

inline constexpr const char* kTakesInputWhileBusy = "takesInputWhileBusy";

void Install();

}  // namespace BusyInputGate
