/*
 * Holds the print component's Dutch texts in one constant table and offers two ways to reach them.
 * printservBuiltinResources hands out the table itself, for wrapping in a resource module that is
 * then made current. printText doesn't read the table but asks the shared lookup, so its answer
 * depends on the module that is current at that moment.
 */
#include "print_texts.h"

#include "res_text.h"
#include "resource_module.h"

#include <iterator>

namespace printserv {
namespace {

// Numbers must be unique over the whole table. Control ids above 999 run into the range of a later
// template: control 2020 of DlgAdaptGrid becomes 2016 x 1000 + 2020 = 2018020, inside the range of
// DlgHideColumns, so check a new id against those entries too. The %1 and %2 marks are places for
// values and have to survive a change of wording.
constexpr StringResource kDutch[] = {
    {IdsHeader, "Kopregel"},
    {IdsFooter, "Voetregel"},
    {IdsKindText, "Tekst"},
    {IdsKindGrid, "Tabel"},
    {IdsKindMatrix, "Tabellen"},
    {IdsTableColumns, "Tabel %1 - %2 kolommen"},
    {IdsSaveChanges, "De instellingen zijn gewijzigd.\nWilt u deze opslaan?"},
    {IdsColumn, "Kolom"},
    {IdsSize, "Grootte"},
    {IdsKindPicture, "Plaatje"},
    {IdsNoPrinter, "Er zijn geen printer drivers geïnstalleerd."},
    {IdsProperty, "Eigenschap"},
    {IdsValue, "Waarde"},
    {IdsMarginTop, "Rand boven"},
    {IdsMarginLeft, "Rand links"},
    {IdsMarginBottom, "Rand onder"},
    {IdsMarginRight, "Rand rechts"},
    {IdsZoomStep, "Zoom stap"},
    {IdsFormat, "Formaat"},
    {IdsOrientation, "Orientatie"},
    {IdsPage, "Pagina"},
    {IdsRange, "Bereik"},
    {IdsEvenOdd, "Even/Oneven"},
    {IdsAll, "Alles"},
    {IdsFormatUnsupported, "Formaat %1 wordt niet ondersteund door de huidige printer"},
    {IdsOrientationUnsupported, "Orientatie %1 wordt niet ondersteund door de huidige printer"},
    {IdsEvenOddChoices, "Alles|Even|Oneven"},
    {IdsEven, "Even"},
    {IdsOdd, "Oneven"},
    {IdsPrintFailed, "Afdrukken naar %1 is mislukt."},
    {IdsHelpMissing, "Het helpbestand %1 is niet gevonden."},

    {templateCaption(DlgPrint), "Afdrukken"},
    {templateText(DlgPrint, 2003), "&Druk af"},
    {templateText(DlgPrint, 2004), "&Aanpassen"},
    {templateText(DlgPrint, 2), "&Sluiten"},
    {templateText(DlgPrint, 57670), "&Help"},

    {templateCaption(DlgAdapt), "Aanpassen afdruk layout"},
    {templateText(DlgAdapt, 2008), "&Afdrukken"},
    {templateText(DlgAdapt, 2016), "&Sla op"},
    {templateText(DlgAdapt, 2022), "&Help"},

    {templateLabel(DlgAdaptText, 1), "Font:"},
    {templateLabel(DlgAdaptText, 2), "Kies een font"},

    {templateLabel(DlgAdaptGrid, 1), "Font:"},
    {templateText(DlgAdaptGrid, 2020), "&Verberg kolommen"},
    {templateText(DlgAdaptGrid, 2024), "Automatische &grootte"},
    {templateText(DlgAdaptGrid, 2025), "Grootte aan&passen"},

    {templateCaption(DlgHideColumns), "Verberg kolommen"},
    {templateText(DlgHideColumns, 1), "&OK"},
    {templateText(DlgHideColumns, 2), "&Annuleren"},
    {templateText(DlgHideColumns, 2023), "&Help"},
    {templateLabel(DlgHideColumns, 1), "Selecteer de kolommen die niet afgedrukt moeten worden:"},

    {templateCaption(DlgGridSize), "Groottes aanpassen"},
    {templateText(DlgGridSize, 1), "&OK"},
    {templateText(DlgGridSize, 2), "&Annuleren"},
    {templateText(DlgGridSize, 57670), "&Help"},
    {templateLabel(DlgGridSize, 1), "Totale breedte:"},
};

// The count comes from the array itself, so a new text needs no second edit here. The two other
// pairs of pointer and count stay empty.
constexpr ResourceTable kBuiltin{kResourceTableVersion, kDutch, std::size(kDutch), nullptr, 0, nullptr, 0};

} // namespace

// The reference points to a constant with static lifetime, so callers may keep it.
const ResourceTable& printservBuiltinResources()
{
    return kBuiltin;
}

QString printText(int id)
{
    return ResText(static_cast<unsigned>(id));
}

} // namespace printserv
