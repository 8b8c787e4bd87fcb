#include "aux_texts.h"

#include <unordered_map>

namespace auxserv {
namespace {

constexpr TextEntry kDutch[] = {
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
    {IdsClipboardBusy, "Kan clipboard niet openen."},
    {IdsNoMemory, "Kan geen geheugen alloceren."},
    {IdsCannotWrite, "Kan %s niet schrijven"},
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
    {IdsCannotOpen, "Kan het bestand %s niet openen."},
    {IdsSaved, "Gegevens zijn opgeslagen in %s."},
    {IdsNotFound, "%s niet gevonden."},
    {IdsHelpMissing, "Het helpbestand %s is niet gevonden."},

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
    {0, nullptr},
};

using TextMap = std::unordered_map<int, const char*>;

TextMap toMap(const TextEntry* table)
{
    TextMap map;
    for (const TextEntry* e = table; e && e->text; ++e)
        map.emplace(e->id, e->text);
    return map;
}

const TextMap& dutch()
{
    static const TextMap map = toMap(kDutch);
    return map;
}

TextMap g_replacement;

} // namespace

void setAuxTextTable(const TextEntry* table)
{
    g_replacement = toMap(table);
}

QString auxText(int id)
{
    if (auto it = g_replacement.find(id); it != g_replacement.end())
        return QString::fromUtf8(it->second);
    if (auto it = dutch().find(id); it != dutch().end())
        return QString::fromUtf8(it->second);
    return {};
}

QString auxTextArg(int id, const QString& value)
{
    QString text = auxText(id);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

} // namespace auxserv
