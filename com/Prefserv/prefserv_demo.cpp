// Registers the settings component beside this program and shows its dialog
// for a main window of its own, as the program does, with a page of every
// item kind, a dependency of each mode and a "Standaard" page:
//   prefserv_demo [--english] [page]
// page: the text of the tree node to open with ("Koersen", "Rasterkleuren"...).
#include "com_advise.h"
#include "com_application.h"
#include "com_runtime.h"
#include "create_component.h"
#include "interfaces/aux_sink.h"
#include "interfaces/language.h"
#include "interfaces/settings.h"
#include "message_box_ui.h"
#include "open_settings_page.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <cstdio>
#include <cstring>

namespace {

// Answers with the language chosen on the command line; main sets it before the component is
// created.
class DemoApplication final : public ZComApplication {
public:
    int language = kLanguageDutch;
    int ComponentLanguage() const override { return language; }
};

// The host's lists for the selection-list items.
class DemoSink final : public IAuxSink {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IAuxSink ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // The sink lives on main's stack, so the counts are fixed and Release deletes nothing.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT ShowHelp(int) override { return S_OK; }
    HRESULT GetInfo(int kind, int id, char* buffer, int size) override
    {
        // Id 1 is the SinkId that declare() gives item 22. A further selection list needs its own
        // SinkId and its own branch here.
        if (kind == ZInfoList && id == 1)
            std::snprintf(buffer, static_cast<std::size_t>(size), "%s", "AEX-index|ASML|KPN|Philips|Shell|Unilever");
        return S_OK;
    }
    HRESULT PostStatus(HWND, const char*) override { return S_OK; }
    HRESULT PostProgress(HWND, const char*) override { return S_OK; }
};

// AddItem comes before the other calls for an id, since the component refuses labels and defaults
// for ids it does not know. Ids also set the order on a page, so a new item's number decides its
// place.
void declare(ISettings* s, QMainWindow* mainWindow)
{
    // A key of the demo's own, apart from the Quorin key that the component test deletes.
    s->SetRoot("HKCU|Software|Vendrel|PrefservDemo");
    s->SetSizes(180, 330, 400);

    const char* general = "Algemeen";
    s->AddItem("General|Autoload", general, 1, 1, "Wat de koerslijst bij het starten doet", 1);
    s->SetLabel(1, "Laad de koerslijst bij het starten");
    s->SetDefaultInt(1, 1);
    s->AddItem("General|Confirm", general, 1, 2, "", 1);
    s->SetLabel(2, "Vraag bevestiging bij verwijderen");
    s->SetDefaultInt(2, 1);
    s->AddItem("General|Sounds", general, 1, 3, "", 1);
    s->SetLabel(3, "Geluid bij meldingen");
    s->AddItem("General|StatusBar", general, 2, 4, "Plaats van de statistiekbalk", 1);
    s->SetLabel(4, "Statistiekbalk");
    // Option values are free numbers, not positions: here 1, -1 and 0. The default 1 therefore
    // selects "Boven", and the dependencies below test for that same 1.
    s->SetItemOption(4, "Boven", 1);
    s->SetItemOption(4, "Onder", -1);
    s->SetItemOption(4, "Toon geen statistiekbalk", 0);
    s->SetDefaultInt(4, 1);
    s->AddItem("General|Lines", general, 4, 5, "", 2);
    // The labels of items 5 and 6 read as one phrase, "Toon laatste 250 regels in dagen", so their
    // ids must stay next to each other.
    s->SetLabel(5, "Toon laatste");
    s->SetDefaultText(5, "250");
    s->AddItem("General|Unit", general, 5, 6, "", 1);
    s->SetLabel(6, "regels in");
    s->SetItemOption(6, "dagen", 0);
    s->SetItemOption(6, "weken", 1);
    s->SetItemOption(6, "maanden", 2);
    s->SetDefaultInt(6, 0);
    // Mode 1: the sound is enabled only while confirmations are asked;
    // mode 0: the line count shows only while the statistics bar shows above.
    s->AddDependency(3, 2, 1, 1);
    // The arguments are the dependent item, the item it watches, the value and the mode. Items 5
    // and 6 both get the same rule, so that the whole phrase comes and goes together.
    s->AddDependency(5, 4, 1, 0);
    s->AddDependency(6, 4, 1, 0);
    s->AddDefaultButtonPage(general);

    const char* files = "Bestanden";
    s->AddItem("Files|Prices", files, 3, 20, "Waar de koersen staan", 1);
    s->SetLabel(20, "Koersbestand");
    s->SetItemString(20, "Extension", "qrd");
    s->SetItemString(20, "Title", "Kies het koersbestand");
    s->AddItem("Files|Import", files, 3, 21, "", 1);
    s->SetLabel(21, "Importmap");
    // The same kind as item 20, but here the "map" option goes with a title asking for a folder,
    // and no Extension is set.
    s->SetItemOption(21, "map", 1);
    s->SetItemString(21, "Title", "Kies de importmap");
    s->AddItem("Files|Funds", files, 8, 22, "", 1);
    s->SetLabel(22, "Fondsen voor het overzicht...");
    s->SetItemOption(22, "SinkId", 1);
    s->SetItemString(22, "Header", "Fondsen");
    s->AddItem("Files|DateFormat", files, 11, 23, "Hoe datums in exportbestanden staan", 1);
    s->SetDefaultText(23, "Standard");

    // The bar in the page text makes a child node, "Hoofdscherm" under "Locatie/grootte"; the
    // slash is just part of the name.
    s->AddItem("Locsize|M", "Locatie/grootte|Hoofdscherm", 6, 30, "Het hoofdscherm", 1);
    // The link carries the window's address as an integer, so the window must live as long as the
    // dialog can use it.
    s->SetItemLink(30, "Ruler", reinterpret_cast<std::intptr_t>(mainWindow));
    s->SetDefaultText(30, "10|10|500|400|3");
    s->AddItem("Locsize|K", "Locatie/grootte|Koersen", 6, 31, "Het koersvenster", 1);
    s->SetItemLink(31, "Ruler", reinterpret_cast<std::intptr_t>(mainWindow));
    s->SetItemOption(31, "relative", 1);
    s->SetDefaultText(31, "10|10|300|200|0");

    s->AddItem("View|Font", "Weergave|Lettertype", 9, 40, "Lettertype en kleur van de lijsten", 1);
    s->SetLabel(40, "Lettertype van de lijsten");
    s->SetDefaultText(40, "Courier New,10,400,1,49,0");
    s->AddItem("View|Colour", "Weergave|Lettertype", 10, 41, "", 1);
    s->SetLabel(41, "Kleur van de stijgers");
    s->SetItemOption(41, "Groen", 0x008000);
    // Colours have blue in the highest of the three bytes: 0xFF0000 is blue 255, green 0, red 0.
    // Written in the web's order, this value would be red.
    s->SetItemOption(41, "Blauw", 0xFF0000);
    s->SetItemOption(41, "Zwart", 0);
    s->SetDefaultInt(41, 0x008000);
    s->AddItem("View|Grid", "Weergave|Rasterkleuren", 12, 42, "De kleuren van de koerslijsten", 1);
    s->SetLabel(42, "Kleuren van de koerslijsten");
    s->AddItem("View|Caption", "Weergave|Rasterkleuren", 7, 43, "", 1);
    s->SetLabel(43, "Kies een onderdeel en wijzig zijn kleur.");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallQtMessageBoxes();
    DemoApplication demo;
    // Index of the next unread argument. With "--english Koersen" it moves from 1 to 2 and the
    // page is argv[2]; without the option the page is argv[1].
    int arg = 1;
    if (arg < argc && !std::strcmp(argv[arg], "--english")) {
        demo.language = kLanguageEnglish;
        ++arg;
    }

    std::string error;
    // applicationDirPath needs the QApplication made above. The library is expected in the
    // program's own folder.
    const std::string server = QCoreApplication::applicationDirPath().toStdString() + "/libPrefserv.so";
    if (FAILED(RegisterServerLibrary(server, &error))) {
        std::fprintf(stderr, "cannot register %s: %s\n", server.c_str(), error.c_str());
        return 1;
    }

    QMainWindow mainWindow;
    mainWindow.setWindowTitle("Quorin");
    mainWindow.setCentralWidget(new QLabel("Hoofdscherm", &mainWindow));
    mainWindow.setGeometry(40, 40, 700, 500);
    mainWindow.show();

    ZComPtr<IUnknown> object;
    ZComPtr<ISettings> settings;
    if (FAILED(CreateComponent(CLSID_Prefserv, IID_ISettings, object.put(), settings.putVoid())))
        return 1;
    // Locals are destroyed in reverse order, so advise goes before the sink it was given, and
    // settings before the main window whose address its items hold. Keep the declarations in this
    // order.
    DemoSink sink;
    ZAdvise advise;
    advise.Advise(object.get(), IID_IAuxSink, &sink);
    declare(settings.get(), &mainWindow);
    // Has to be requested before ShowDialog, which blocks until the user closes the dialog.
    if (arg < argc)
        OpenSettingsPageWhenShown(QString::fromUtf8(argv[arg]));
    settings->ShowDialog();
    return 0;
}
