/*
 * Keeps the component's Dutch texts as compile-time data and answers requests for a text by
 * number. The rows pair numbers with strings, and one resource table wraps them for whoever asks
 * for the built-in set. A lookup does not read that table directly: it goes through ResText, so
 * the resource module in force can supply another language for the same number.
 */
#include "pref_texts.h"

#include "res_text.h"
#include "resource_module.h"

#include <iterator>

namespace prefserv {
namespace {

// Control ids above 999 carry into another template's thousands: "&Toepassen" is 4000 x 1000 +
// 4034 = 4004034, inside the range of DlgFilename. Check a new row's final number against the
// whole table, not just its own group. Keep the %1 in the messages, as it marks where the file or
// place goes.
constexpr StringResource kDutch[] = {
    {IdsHead1, "Kop 1"},
    {IdsHead2, "Kop 2"},
    {IdsOne, "Een"},
    {IdsTwo, "Twee"},
    {IdsThree, "Drie"},
    {IdsFour, "Vier"},
    {IdsBackColorFixed, "Achtergrondkleur kop"},
    {IdsForeColorFixed, "Voorgrondkleur kop"},
    {IdsBackColor, "Achtergrondkleur 1"},
    {IdsForeColor, "Voorgrondkleur 1"},
    {IdsAltBackColor, "Achtergrondkleur 2"},
    {IdsAltForeColor, "Voorgrondkleur 2"},
    {IdsBackColorSel, "Achtergrondkleur selectie"},
    {IdsForeColorSel, "Voorgrondkleur selectie"},
    {IdsGridColor, "Rasterkleur"},
    {IdsHelpMissing, "Het helpbestand %1 is niet gevonden."},
    {IdsCannotSave, "De instellingen konden niet worden bewaard in %1."},

    {templateCaption(DlgSettings), "Instellingen"},
    {templateText(DlgSettings, 1), "&OK"},
    {templateText(DlgSettings, 2), "&Annuleren"},
    {templateText(DlgSettings, 4034), "&Toepassen"},
    {templateText(DlgSettings, 57670), "&Help"},

    {templateText(DlgDefault, 4033), "Standaard"},

    {templateText(DlgFilename, 4004), "Bladeren"},

    {templateText(DlgList, 1), "&OK"},
    {templateText(DlgList, 2), "&Annuleren"},

    {templateText(DlgFont, 4027), "Selecteer"},
    {templateText(DlgFont, 4028), "Standaard"},
    {templateLabel(DlgFont, 1), "Huidig:"},

    {templateText(DlgColor, 4031), "Selecteer"},

    {templateText(DlgGridColor, 4043), "Wijzig kleur"},
    {templateText(DlgGridColor, 4044), "Standaard"},
    {templateText(DlgGridColor, 4045), "Toon onderdeel"},

    {templateText(DlgDateformat, 4035), "Standaard"},
    {templateText(DlgDateformat, 4036), "Systeem"},
    {templateText(DlgDateformat, 4037), "Anders"},
    {templateLabel(DlgDateformat, 1), "Datumformaat"},
    {templateLabel(DlgDateformat, 2), "Voorbeeld voor 28 oktober 2005:"},

    {templateText(DlgLocsize, 4017), "Handmatig"},
    {templateText(DlgLocsize, 4018), "Geminimaliseerd"},
    {templateText(DlgLocsize, 4019), "Gemaximaliseerd"},
    {templateText(DlgLocsize, 4020), "Systeembepaald"},
    {templateText(DlgLocsize, 4021), "Huidig"},
    {templateText(DlgLocsize, 4022), "Teken"},
    {templateLabel(DlgLocsize, 1), "Links:"},
    {templateLabel(DlgLocsize, 2), "Top:"},
    {templateLabel(DlgLocsize, 3), "Breedte:"},
    {templateLabel(DlgLocsize, 4), "Hoogte:"},
    {templateLabel(DlgLocsize, 5), "Locatie en grootte"},
    {templateLabel(DlgLocsize, 6), "Neem de plaats van het venster over"},
    {templateLabel(DlgLocsize, 7), "Teken de plaats met de muis over het venster"},
};

// The row count comes from the array itself, so rows can be added without touching this line. The
// two other pointer and count pairs stay null and zero.
constexpr ResourceTable kBuiltin{kResourceTableVersion, kDutch, std::size(kDutch), nullptr, 0, nullptr, 0};

} // namespace

// The table has static storage, so the reference stays valid and the caller frees nothing.
const ResourceTable& prefservBuiltinResources()
{
    return kBuiltin;
}

QString prefText(int id)
{
    return ResText(static_cast<unsigned>(id));
}

} // namespace prefserv
