/*
 * Holds the component's built-in Dutch texts in a constant table and gives access to texts by
 * number. The table itself is handed out whole by auxservBuiltinResources. The lookups don't read
 * it directly but go through ResText, so callers get the text of the resources that are current at
 * that moment.
 */
#include "aux_texts.h"

#include "res_text.h"
#include "resource_module.h"

#include <iterator>

namespace auxserv {
namespace {

// Rows pair a number with its text. A dialog's own text is keyed by template and control, so the
// about box's Help button is 201 x 1000 + 216 = 201216. An ampersand marks the shortcut letter,
// which must differ within a dialog: the question uses J, N, A, E and S, which is why "Altijd J&a"
// doesn't take the J. "%1" marks the place of an argument and must survive in a translation. The
// question, selection and message list have no caption here because their caller supplies it.
constexpr StringResource kDutch[] = {
    {IdsVersion, "Versie"},
    {122, "Achtergrond schuifbalk"},
    {123, "Achtergrondkleur"},
    {124, "Actieve venster titelbalk L"},
    {125, "Inactieve venster titelbalk L"},
    {126, "Achtergrond menu"},
    {127, "Achtergrond venster"},
    {128, "Rand venster"},
    {129, "Tekst in menu"},
    {130, "Tekst in venster"},
    {131, "Tekst in balken"},
    {132, "Actieve venster rand"},
    {133, "Inactieve venster rand"},
    {134, "Achtergrondkleur hoofdvenster"},
    {135, "Geselecteerde onderdelen"},
    {136, "Geselecteerde tekst"},
    {137, "3D achtergrond"},
    {138, "3D schaduw"},
    {139, "Uitgeschakelde tekst"},
    {140, "Tekst op knoppen"},
    {141, "Tekst inactieve balk"},
    {142, "3D geselecteerd"},
    {143, "3D donkere schaduw"},
    {144, "3D lichte kleur"},
    {145, "Tekst tooltip"},
    {146, "Achtergrond tooltip"},
    {147, "Hot onderdeel"},
    {148, "Actieve venster titelbalk R"},
    {149, "Inactieve venster titelbalk R"},
    {150, "Geselecteerde menukeuze"},
    {IdsCannotWrite, "Kan %1 niet schrijven"},
    {IdsDateTime, "Huidige datum en tijd"},
    {IdsMemoryLoad, "Geheugenbeslag"},
    {IdsTotalPhysical, "Totaal fysiek geheugen"},
    {IdsFreePhysical, "Vrij fysiek geheugen"},
    {IdsTotalVirtual, "Totaal virtueel geheugen"},
    {IdsFreeVirtual, "Vrij virtueel geheugen"},
    {IdsUnknown, "Onbekend"},
    {IdsResolution, "Resolutie"},
    {IdsVersionUnreadable, "Versie niet leesbaar"},
    {IdsMenuBarColour, "Achtergrond menu"},
    {IdsBrowserUnreadable, "(Default) waarde onleesbaar."},
    {IdsBrowserNotFound, "niet gevonden."},
    {IdsFileMissing, "bestand is niet aanwezig !!"},
    {IdsServerUnreadable, "kan registerwaarde niet opvragen."},
    {IdsClassNotFound, "GUID niet gevonden."},
    {IdsOwnFiles, "Bestanden van Vendrel"},
    {IdsSystemFiles, "Systeembestanden"},
    {IdsTextFiles, "Tekstbestanden (*.txt)"},
    {IdsSaveTitle, "Selecteer bestand om te bewaren"},
    {IdsCannotOpen, "Kan het bestand %1 niet openen."},
    {IdsSaved, "Gegevens zijn opgeslagen in %1."},
    {IdsNotFound, "%1 niet gevonden."},
    {IdsHelpMissing, "Het helpbestand %1 is niet gevonden."},

    {templateCaption(DlgAbout), "Informatie"},
    {templateText(DlgAbout, 1), "&OK"},
    {templateText(DlgAbout, 216), "&Help"},
    {templateText(DlgAbout, 219), "&Software"},
    {templateText(DlgAbout, 220), "Systeem&informatie"},
    {templateText(DlgAbout, 222), "&FAQ"},
    {templateLabel(DlgAbout, 1), "Meer informatie:"},

    {templateCaption(DlgSysInfo), "Systeem informatie"},
    {templateText(DlgSysInfo, 224), "&Sla op..."},
    {templateText(DlgSysInfo, 225), "&Help"},

    {templateCaption(DlgProgress), "Voortgangsrapportage"},
    {templateText(DlgProgressPane, 258), "&Stop"},
    {templateLabel(DlgProgressPane, 1), "Gebruikt:"},
    {templateLabel(DlgProgressPane, 2), "Te doen:"},

    {templateText(DlgSelectString, 1), "OK"},
    {templateText(DlgSelectString, 2), "Annuleren"},
    {templateText(DlgSelectString, 9), "Help"},

    {templateCaption(DlgChooseColor), "Selecteer kleur"},
    {templateText(DlgChooseColor, 1), "&OK"},
    {templateText(DlgChooseColor, 2), "&Annuleren"},
    {templateText(DlgChooseColor, 281), "Eigen kleur"},
    {templateLabel(DlgChooseColor, 1), "Geselecteerde kleur:"},
    {templateLabel(DlgChooseColor, 2), "Systeemkleuren:"},

    {templateText(DlgShowMessages, 284), "Clipboard"},
    {templateText(DlgShowMessages, 285), "Kladblok"},

    {templateText(DlgAsk, 287), "&Ja"},
    {templateText(DlgAsk, 288), "&Nee"},
    {templateText(DlgAsk, 289), "Altijd J&a"},
    {templateText(DlgAsk, 290), "Altijd N&ee"},
    {templateText(DlgAsk, 291), "&Stop"},
};

// Only the text part is filled in; the two other pointer and count pairs are null and zero. Taking
// the count from std::size keeps it right when rows are added.
constexpr ResourceTable kBuiltin{kResourceTableVersion, kDutch, std::size(kDutch), nullptr, 0, nullptr, 0};

} // namespace

// The server passes this function as a template argument when it sets up its application object.
// The table is a constant with static lifetime, so the reference stays valid as long as the
// library is loaded.
const ResourceTable& auxservBuiltinResources()
{
    return kBuiltin;
}

QString auxText(int id)
{
    return ResText(static_cast<unsigned>(id));
}

// Kan %1 niet schrijven with the value a.txt gives Kan a.txt niet schrijven. The value is inserted
// as it is, so a "%1" inside a file name is not filled in again. A text without a marker comes
// back unchanged, with a warning from Qt.
QString auxTextArg(int id, const QString& value)
{
    return auxText(id).arg(value);
}

} // namespace auxserv
