// The engine's headers first: Qt's keyword macros would clash with them.
#include "quorin_doc.h"

#include "model_windows.h"

#include "document_ref.h"
#include "dogs_dow_dialog.h"
#include "mdi_frame.h"
#include "money_gen_dialogs.h"
#include "price_doc_commands.h"
#include "sel_stock.h"
#include "win_app.h"

#include <QTimer>

#include <map>
#include <memory>

namespace {

// Keeps one registry entry per price document, holding its model windows and its last dogs
// selection. The Open functions fetch or create the entry through Windows, destroy the old window
// of their kind, build the new one and let Show store and raise it. Find passes over an entry
// whose document reference has become null, so lookups and openings treat a closed document as
// unknown. Closing a document queues the removal of its entry, and the windows go with it.
// InstallModelCommands ties the Open functions to the price window's commands and empties the
// registry when it unties them.
struct DocumentWindows {
    DocumentRef<CQuorinDoc> document;
    std::unique_ptr<ZMoneyGen> moneyGen;
    std::unique_ptr<ZStraddle> straddle;
    std::unique_ptr<ZDogsDow> dogs;
    std::vector<std::string> dogsSelection;
};

std::map<const CQuorinDoc*, std::unique_ptr<DocumentWindows>>& Registry()
{
    static std::map<const CQuorinDoc*, std::unique_ptr<DocumentWindows>> registry;
    return registry;
}

DocumentWindows* Find(const CQuorinDoc* document)
{
    auto& registry = Registry();
    const auto found = registry.find(document);
    // An entry whose document has closed waits for its removal: a new
    // document at the same address starts afresh.
    return found != registry.end() && found->second->document ? found->second.get() : nullptr;
}

DocumentWindows& Windows(CQuorinDoc* document)
{
    if (DocumentWindows* windows = Find(document))
        return *windows;
    auto entry = std::make_unique<DocumentWindows>();
    DocumentWindows* windows = entry.get();
    windows->document = document;
    // The windows hid themselves; they go once the closing has run its course.
    windows->document.SetOnClosing([document, windows] {
        // Erasing right here would destroy the document reference whose callback is still running,
        // so the removal waits for the next turn of the event loop.
        QTimer::singleShot(0, [document, windows] {
            auto& registry = Registry();
            const auto found = registry.find(document);
            // If a new document took the same address before the timer fired, Windows has already
            // put another entry under this key; the pointer test leaves that one alone.
            if (found != registry.end() && found->second.get() == windows)
                registry.erase(found);
        });
    });
    // This also destroys a closed document's entry still waiting under the same address.
    Registry()[document] = std::move(entry);
    return *windows;
}

template <class Window>
Window* Show(std::unique_ptr<Window>& slot, std::unique_ptr<Window> window)
{
    slot = std::move(window);
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot.get();
}

QWidget* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

}  // namespace

ZMoneyGen* OpenMoneyGenerator(CQuorinDoc* document, QWidget* owner)
{
    DocumentWindows& windows = Windows(document);
    // Show's argument is built before Show runs, so without this reset the old and new windows
    // would briefly exist together.
    windows.moneyGen.reset();
    return Show(windows.moneyGen, std::make_unique<ZMoneyGen>(document, owner));
}

ZStraddle* OpenStraddle(CQuorinDoc* document, QWidget* owner)
{
    DocumentWindows& windows = Windows(document);
    windows.straddle.reset();
    return Show(windows.straddle, std::make_unique<ZStraddle>(document, owner));
}

ZDogsDow* OpenDogsOfDow(CQuorinDoc* document, QWidget* owner)
{
    DocumentWindows& windows = Windows(document);
    windows.dogs.reset();
    // The chooser works on a copy, so Cancel keeps the stored choice, although the previous window
    // is already gone by then.
    std::vector<std::string> chosen = windows.dogsSelection;
    ZSelStock chooser(document, &chosen, owner);
    if (chooser.DoModal() != IDOK)
        return nullptr;
    // The chooser may have outlived its document.
    DocumentWindows* still = Find(document);
    if (!still)
        return nullptr;
    // The choice is stored before the window is built, because the window is handed the stored
    // list and not the local one.
    still->dogsSelection = chosen;
    return Show(still->dogs, std::make_unique<ZDogsDow>(document, still->dogsSelection, owner));
}

ZMoneyGen* FindMoneyGenerator(const CQuorinDoc* document)
{
    const DocumentWindows* windows = Find(document);
    return windows ? windows->moneyGen.get() : nullptr;
}

ZStraddle* FindStraddle(const CQuorinDoc* document)
{
    const DocumentWindows* windows = Find(document);
    return windows ? windows->straddle.get() : nullptr;
}

ZDogsDow* FindDogsOfDow(const CQuorinDoc* document)
{
    const DocumentWindows* windows = Find(document);
    return windows ? windows->dogs.get() : nullptr;
}

std::vector<std::string> DogsOfDowSelection(const CQuorinDoc* document)
{
    const DocumentWindows* windows = Find(document);
    return windows ? windows->dogsSelection : std::vector<std::string>();
}

void InstallModelCommands(bool install)
{
    using C = CQuorinDocUi;
    auto handler = [install](auto open) {
        // The main window is looked up each time a command runs, not once at installation.
        return install ? C::DialogHandler([open](C& document) { open(&document, MainWindow()); }) : C::DialogHandler();
    };
    C::SetPriceDocDialog(C::kMoneyGenerator, handler(OpenMoneyGenerator));
    C::SetPriceDocDialog(C::kStraddle, handler(OpenStraddle));
    C::SetPriceDocDialog(C::kDogsOfDow, handler(OpenDogsOfDow));
    if (!install)
        Registry().clear();
}
