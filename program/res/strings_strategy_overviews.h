/*
 * Pairs Dutch and English wording with numeric ids for five dialogs, as data fixed at compile
 * time. A dialog's number goes into DialogCaptionId, DialogTextId or DialogLabelId, which give the
 * id of its caption, of a control's text or of a numbered label, and the id then stands beside
 * both wordings in one BilingualString. Nothing here looks a text up or fills its %1 and %2; the
 * array only supplies the entries. Some texts quote the caption or button of another entry, so
 * those have to change together.
 */
#pragma once
// The texts of the strategy's overviews: the totals overview and its stock
// selection, the automatic-optimisation overview, the today and the future
// overview, Dutch and English.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// This number enters the id of all texts of the totals overview, so changing it moves them all,
// and another dialog with the same number would get the same caption id. Label 10 quotes the
// caption "Overzicht alle fondsen" and the command Toevoegen, in English "Overview of all stocks"
// and Add; renaming the caption or control text 1026 without that label sends the user looking for
// words that are not on the screen. Label 23 names all four commands, 1025 to 1028, in their
// order.
inline constexpr unsigned IDD_STRATEGY_TOTAL = 169;
// Label 6 of this dialog has the same wording as label 6 of the today overview, but under an id of
// its own, so a correction has to be made in both. It sends the user to the button "Toon alles" or
// "Show all", which is not in this dialog: its text is entry 1102 of the strategy window, where
// the access key mark stands inside the word.
inline constexpr unsigned IDD_STRATEGY_FUTURE = 171;
// Control numbers 1025 to 1028 occur here and in the totals overview with partly different words:
// 1027 is "&Naar Totaal" here and "&Verwijderen" there. The control number alone therefore does
// not identify a text, and the dialog number has to go into the id with it. Labels are numbered
// per dialog too: label 1 is "Waarde" here and "Fonds" in the totals overview. A label copied
// between the two needs its dialog constant changed as well as its number.
inline constexpr unsigned IDD_STRATEGY_AUTO = 175;
// Labels 10 to 15 word what to do with a position. The Dutch "stop" in 10, 11 and 14 means closing
// a position and is "close" in English, while "&Stop berekening" on control 1285 really stops the
// calculation and stays "Stop". Labels 8 and 9 both start with "Vandaag" but take a different
// number of values: 8 has only %1, 9 has %1 and %2 between bars. Code that fills one cannot use
// the other without a change.
inline constexpr unsigned IDD_STRATEGY_TODAY = 204;
// The two selection buttons of this dialog start with the same words, "Selecteer alle recente", so
// the access key is marked on the word where they differ: O and f in Dutch, o and s in English.
// Label 2 speaks of placing the selection in the overview, which is the totals overview.
inline constexpr unsigned IDD_MULTISEL = 219;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The array's length is deduced from the list, which needs the type name BilingualString written
// out in each entry; bare braces would not compile. The id is spelled out in the entry and does
// not follow from its position, so entries can be added or moved without renumbering others, and
// gaps such as labels 4 to 9 of the totals overview do no harm. Both wordings of an entry carry
// the same placeholders, since one set of values has to fit either language. An ampersand marks
// the access key, and within one dialog and language no two entries share a letter.
inline constexpr std::array kStrategyOverviewStrings{
    // The totals overview.
    BilingualString{DialogCaptionId(IDD_STRATEGY_TOTAL), "Overzicht alle fondsen", "Overview of all stocks"},
    BilingualString{DialogTextId(IDD_STRATEGY_TOTAL, 1025), "&Bewaar", "&Save"},
    BilingualString{DialogTextId(IDD_STRATEGY_TOTAL, 1026), "&Toevoegen", "&Add"},
    BilingualString{DialogTextId(IDD_STRATEGY_TOTAL, 1027), "&Verwijderen", "&Delete"},
    BilingualString{DialogTextId(IDD_STRATEGY_TOTAL, 1028), "&Parameters", "&Parameters"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 1), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 2), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 3), "Waarde", "Value"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 10),
                    "%1 bestaat niet.\nKlik met de rechtermuisknop in het venster \"Overzicht alle fondsen\"\n"
                    "en selecteer Toevoegen om het bestand aan te maken.",
                    "%1 does not exist.\nRight-click in the window \"Overview of all stocks\"\n"
                    "and choose Add to create the file."},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 11), "Fonds is onbekend", "Unknown stock"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 12), "Ongeldige datum", "Invalid date"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 13), "Ongeldige waarde", "Invalid value"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 14), "Maken backup mislukt.\nToch doorgaan?",
                    "Making the backup failed.\nGo on anyway?"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 15), "Kan niet schrijven naar %1", "Cannot write to %1"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 16), "Selecteer eerst de fondsen die verwijderd moeten worden",
                    "First select the stocks to delete"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 17), "Wilt u de geselecteerde fondsen verwijderen?",
                    "Do you want to delete the selected stocks?"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 18),
                    "Selecteer eerst de fondsen waarvan de parameters gewijzigd moeten worden",
                    "First select the stocks whose parameters are to change"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 19), "Wilt u van de geselecteerde fondsen de parameters wijzigen?",
                    "Do you want to change the parameters of the selected stocks?"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 20), "Wilt u de veranderingen bewaren?",
                    "Do you want to save the changes?"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 21),
                    "Regel %1 heeft geen fondsnaam.\nVul die in of verwijder de regel, en bewaar dan opnieuw.",
                    "Row %1 has no stock name.\nFill it in or delete the row, then save again."},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 22),
                    "%1 is niet helemaal ingelezen.\nBewaren zou de niet gelezen fondsen verwijderen en gebeurt niet.",
                    "%1 was not read completely.\nSaving would remove the stocks not read, so it does not happen."},
    BilingualString{DialogLabelId(IDD_STRATEGY_TOTAL, 23), "Rechtermuisknop: bewaren, toevoegen, verwijderen, parameters",
                    "Right mouse button: save, add, delete, parameters"},
    // The stock selection of the totals overview.
    BilingualString{DialogCaptionId(IDD_MULTISEL), "Selecteer fondsen", "Select stocks"},
    BilingualString{DialogTextId(IDD_MULTISEL, 1311), "Selecteer alle recente &Optie-fondsen",
                    "Select all recent &option stocks"},
    BilingualString{DialogTextId(IDD_MULTISEL, 1312), "Selecteer alle recente &fondsen", "Select all recent &stocks"},
    BilingualString{DialogLabelId(IDD_MULTISEL, 1), "Kies fondsen", "Choose stocks"},
    BilingualString{DialogLabelId(IDD_MULTISEL, 2), "Wilt u de geselecteerde fondsen in het overzicht plaatsen?",
                    "Do you want to put the selected stocks in the overview?"},
    // The automatic-optimisation overview.
    BilingualString{DialogCaptionId(IDD_STRATEGY_AUTO), "Overzicht voortgang automatische optimalisatie",
                    "Progress of the automatic optimisation"},
    BilingualString{DialogTextId(IDD_STRATEGY_AUTO, 1025), "&Bewaar", "&Save"},
    BilingualString{DialogTextId(IDD_STRATEGY_AUTO, 1026), "&Van Totaal", "&From totals"},
    BilingualString{DialogTextId(IDD_STRATEGY_AUTO, 1027), "&Naar Totaal", "&To totals"},
    BilingualString{DialogTextId(IDD_STRATEGY_AUTO, 1028), "&Leegmaken", "&Clear"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 1), "Waarde", "Value"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 2), "Minimum", "Minimum"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 3), "Maximum", "Maximum"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 4), "Ronde %1", "Round %1"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 10), "%1 kan niet worden geopend", "%1 cannot be opened"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 11), "Andere strategie: %1", "Another strategy: %1"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 12),
                    "Bestand betreft %1, maar dit is niet de selectie in de dialog box",
                    "The file is about %1, but that is not the selection in the dialog box"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 13), "%1 is beschadigd en wordt niet getoond.",
                    "%1 is damaged and is not shown."},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 14), "Ongeldige waarde", "Invalid value"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 15), "Maken backup mislukt.\nToch doorgaan?",
                    "Making the backup failed.\nGo on anyway?"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 16), "Er zijn geen berekeningen!!", "There are no calculations!!"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 17), "Kan niet schrijven naar %1", "Cannot write to %1"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 18), "Alleen de data-rijen kunnen leeggemaakt worden",
                    "Only the data rows can be cleared"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 19), "Geen gegevens", "No data"},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 20), "Opslaan in Totaalbestand mislukt.",
                    "Storing in the totals file failed."},
    BilingualString{DialogLabelId(IDD_STRATEGY_AUTO, 21), "Wilt u de veranderingen bewaren?",
                    "Do you want to save the changes?"},
    // The today overview.
    BilingualString{DialogCaptionId(IDD_STRATEGY_TODAY), "Vandaag", "Today"},
    BilingualString{DialogTextId(IDD_STRATEGY_TODAY, 1284), "&Druk af", "&Print"},
    BilingualString{DialogTextId(IDD_STRATEGY_TODAY, 1285), "&Stop berekening", "&Stop calculation"},
    BilingualString{DialogTextId(IDD_STRATEGY_TODAY, 57670), "&Help", "&Help"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 1), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 2), "Waarde", "Value"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 3), "Nr", "No"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 4), "Advies", "Advice"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 5), "Portefeuille", "Portfolio"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 6),
                    "Kan fonds %1 niet vinden.\nVerwijder de lege regels via de knop \"Toon alles\"",
                    "Cannot find stock %1.\nRemove the empty rows with the button \"Show all\""},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 7), "Kan %1 niet vinden", "Cannot find %1"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 8), "Vandaag  %1", "Today  %1"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 9), "|Vandaag (%1): %2|", "|Today (%1): %2|"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 10), "stop short positie", "close short position"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 11), "stop long positie", "close long position"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 12), "ga long", "go long"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 13), "ga short", "go short"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 14), "stop alle posities", "close all positions"},
    BilingualString{DialogLabelId(IDD_STRATEGY_TODAY, 15), "Sluit positie", "Close position"},
    // The future overview.
    BilingualString{DialogCaptionId(IDD_STRATEGY_FUTURE), "Toekomst", "Future"},
    BilingualString{DialogTextId(IDD_STRATEGY_FUTURE, 1125), "&Druk af", "&Print"},
    BilingualString{DialogTextId(IDD_STRATEGY_FUTURE, 57670), "&Help", "&Help"},
    BilingualString{DialogLabelId(IDD_STRATEGY_FUTURE, 1), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_STRATEGY_FUTURE, 2), "Informatie", "Information"},
    BilingualString{DialogLabelId(IDD_STRATEGY_FUTURE, 3), "Waarde", "Value"},
    BilingualString{DialogLabelId(IDD_STRATEGY_FUTURE, 4), "Koers", "Price"},
    BilingualString{DialogLabelId(IDD_STRATEGY_FUTURE, 5), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_STRATEGY_FUTURE, 6),
                    "Kan fonds %1 niet vinden.\nVerwijder de lege regels via de knop \"Toon alles\"",
                    "Cannot find stock %1.\nRemove the empty rows with the button \"Show all\""},
    BilingualString{DialogLabelId(IDD_STRATEGY_FUTURE, 7), "Toekomst (%1): %2", "Future (%1): %2"},
};

}  // namespace program_strings
