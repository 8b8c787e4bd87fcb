/*
 * Gives the ids and the two-language texts for the pages that define how a text or HTML file is
 * imported, for the screen that manages those definitions and for the import settings of a stock.
 * A text is reached by a number: a command id stands for its own text, while a dialog's texts get
 * a number made by a bilingual.h helper from the dialog id and a second number. The ids come first
 * because the table uses them while it is built at compile time. An entry and the code that asks
 * for it are tied together by that number alone.
 */
#pragma once
// The texts of the import type-definition and analysis pages, import management, per-stock import settings, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {
// The labels of this page are numbered 1 to 26 within the dialog, and the same sentence can have
// another number on the HTML page: "Column %1" is label 12 here and label 14 there. So a label
// number means nothing without its dialog id. The accelerator letters after the ampersands are
// chosen per language, which is why "Na&me in file" marks the m where the Dutch text marks the n.
// On this page no letter is marked twice within one language; keep that when a text changes.
inline constexpr unsigned IDD_IW_SPREADSHEET = 274;
// Here the user has to pick a table before any column, so the prompts begin at label 16 with the
// table and go on through stock name, date, date format, price, call volume, put volume, type name
// and way of recognition, up to label 24. Call and put options have separate volume prompts, where
// the delimited-text page has one. Accelerators are used once per language here as well: "File
// na&me" takes the m, so the name choice is marked "Nam&e in file".
inline constexpr unsigned IDD_IW_HTML = 281;
// The texts of this page are mostly outcomes of looking at one file: not recognised, a price file
// of the program itself, binary, or impossible to open. Two texts send the user on for help, and
// they are not interchangeable: text 1503 needs a name for %1, while label 2 has no placeholder
// and can be shown as it stands.
inline constexpr unsigned IDD_IW_ANALYSE = 285;
// Two saved messages differ in their second placeholder. Label 8 puts %2 after the words about a
// backup, so it fits only when a backup was really made and %2 is its path. Label 9 sets %2 on a
// line of its own without any words, so the caller has to supply a complete sentence there. Label
// 10 is the failed case, with %1 as the explanation below it.
inline constexpr unsigned IDD_MANIMP = 350;
// Labels 11 to 16 spell out the stock types, and each begins with its own type digit, which is the
// label number less 11: label 14 reads "3 option stock h/l c/p". Moving or inserting one of them
// breaks that relation. Save and Cancel use the text numbers 1 and 2 while labels 1 and 2 are the
// words for stock and name in file, so the text and label helpers must not be swapped.
inline constexpr unsigned IDD_AUTOINFO = 186;
// A command id is the string id itself and goes into the table without a helper, unlike the dialog
// ids around it. A second entry under 349 would therefore stand for the same text, even if it were
// meant for something else.
inline constexpr unsigned ID_IMPORT_DEFINITIONS = 349;
// The text under this id has two parts with a newline between them: a full sentence first, then a
// short name. Both languages need the newline, or the two parts run together. The value fits an
// unsigned 16-bit number but not a signed one: 32822 would turn into -32714, so keep it unsigned
// when it is passed on.
inline constexpr unsigned ID_AUTO_INFO = 32822;
}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The compiler deduces the element type and the number of entries, so a text can be added without
// a count to update, as long as each element is a BilingualString. An entry holds id, Dutch,
// English; both texts are plain literals, so the compiler cannot notice when they are swapped.
// Placeholders must be the same in both languages, as in "Kolom %1" and "Column %1". Neighbouring
// literals without a comma, as in the price file text of the analysis page, are joined into one
// text; a comma between them would make the rest a further argument.
inline constexpr std::array kImportPageStrings{
    // Status texts of the commands.
    BilingualString{ID_IMPORT_DEFINITIONS, "Bekijken en wijzigen van de importtypen\nImport beheer",
                    "View and change the import types\nImport management"},
    BilingualString{ID_AUTO_INFO, "Informatie over automatisch gegevens invoer\nAuto invoer informatie",
                    "Information about automatic data entry\nAuto entry information"},

    // The analysis page.
    BilingualString{DialogLabelId(IDD_IW_ANALYSE, 1), "Bestand:", "File:"},
    BilingualString{DialogTextId(IDD_IW_ANALYSE, 1502), "Bestand wordt niet herkend.", "The file is not recognised."},
    BilingualString{DialogTextId(IDD_IW_ANALYSE, 1503), "Neem contact op met %1", "Please contact %1"},
    BilingualString{DialogLabelId(IDD_IW_ANALYSE, 2), "Neem contact op met de leverancier van het programma.",
                    "Please contact the supplier of the program."},
    BilingualString{DialogLabelId(IDD_IW_ANALYSE, 3), "Selecteer eerst een bestand", "Select a file first"},
    BilingualString{DialogLabelId(IDD_IW_ANALYSE, 4),
                    "Dit is een Quorin koersbestand.\nGebruik \"Bestand --> Open\"\nof \"Koersen --> Samenvoegen\"\n"
                    "om dit bestand te verwerken.",
                    "This is a Quorin price file.\nUse \"File --> Open\"\nor \"Prices --> Merge\"\nto process this file."},
    BilingualString{DialogLabelId(IDD_IW_ANALYSE, 5), "Dit is een binair bestand.\nQuorin kan dit niet importeren.",
                    "This is a binary file.\nQuorin cannot import it."},
    BilingualString{DialogLabelId(IDD_IW_ANALYSE, 6), "Kan %1 niet openen.", "Cannot open %1."},
    BilingualString{DialogLabelId(IDD_IW_ANALYSE, 7), "Het bestand wordt onderzocht.", "The file is being examined."},

    // The delimited-text definition page.
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 1), "Fondsnaam", "Stock name"},
    BilingualString{DialogTextId(IDD_IW_SPREADSHEET, 1471), "&Naam in bestand", "Na&me in file"},
    BilingualString{DialogTextId(IDD_IW_SPREADSHEET, 1472), "&Afkorting", "&Abbreviation"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 2), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 3), "Formaat:", "Format:"},
    BilingualString{DialogTextId(IDD_IW_SPREADSHEET, 1475), "Datum alleen in kop&regel", "Date only in header &line"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 4), "Koers", "Price"},
    BilingualString{DialogTextId(IDD_IW_SPREADSHEET, 1488), "&Historische koersen", "&Historic prices"},
    BilingualString{DialogTextId(IDD_IW_SPREADSHEET, 1489), "&Dag koersen", "&Daily prices"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 5), "Opties", "Options"},
    BilingualString{DialogTextId(IDD_IW_SPREADSHEET, 1478), "Aan&wezig", "P&resent"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 6), "Eenheid (ct.):", "Unit (ct.):"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 7), "Volume:", "Volume:"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 8), "Koers:", "Price:"},
    BilingualString{DialogTextId(IDD_IW_SPREADSHEET, 1555), "Vo&lgorde afhankelijk", "&Order dependent"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 9), "Kopregel:", "Header line:"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 10), "T&ypering van het importbestand:",
                    "T&ype name of the import file:"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 11), "Niet aanwezig", "Not present"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 12), "Kolom %1", "Column %1"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 13), "Inlezen bestand", "Reading file"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 14), "Kan bestand %1 niet openen", "Cannot open file %1"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 15), "Selecteer de kolom voor de fondsnaam.",
                    "Select the column of the stock name."},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 16), "Selecteer de kolom voor de datum.",
                    "Select the column of the date."},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 17), "Bepaal eerst het datum formaat.",
                    "Set the date format first."},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 18), "Selecteer de kolom voor de koers.",
                    "Select the column of the price."},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 19), "Bepaal eerst het optie formaat.",
                    "Set the option format first."},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 20), "Selecteer de kolom voor het volume.",
                    "Select the column of the volume."},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 21), "Selecteer de kolom voor de optiekoers.",
                    "Select the column of the option price."},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 22), "Kies een typering van het importbestand.",
                    "Choose a type name for the import file."},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 23), "Het importtype kan niet worden opgeslagen in\n%1",
                    "The import type cannot be saved in\n%1"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 24), "&Fonds:", "&Stock:"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 25), "Da&tum:", "Da&te:"},
    BilingualString{DialogLabelId(IDD_IW_SPREADSHEET, 26), "&Koers:", "&Price:"},

    // The HTML definition page.
    BilingualString{DialogLabelId(IDD_IW_HTML, 1), "Ta&bel:", "Ta&ble:"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 2), "Tabel %1", "Table %1"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 3), "Fondsnaam", "Stock name"},
    BilingualString{DialogTextId(IDD_IW_HTML, 1497), "&Naam in bestand", "Nam&e in file"},
    BilingualString{DialogTextId(IDD_IW_HTML, 1498), "&Afkorting", "&Abbreviation"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 4), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 5), "Formaat:", "Format:"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 6), "Koers", "Price"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 7), "Call Opties", "Call options"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 8), "Volume:", "Volume:"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 9), "Put Opties", "Put options"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 10), "Titel:", "Title:"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 11), "Gebruik voor herkenning:", "Use for recognition:"},
    BilingualString{DialogTextId(IDD_IW_HTML, 1505), "Be&standsnaam", "File na&me"},
    BilingualString{DialogTextId(IDD_IW_HTML, 1506), "T&itel", "T&itle"},
    BilingualString{DialogTextId(IDD_IW_HTML, 1507), "Beid&en", "B&oth"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 12), "T&ypering van het importbestand:",
                    "T&ype name of the import file:"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 13), "Niet aanwezig", "Not present"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 14), "Kolom %1", "Column %1"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 15), "Kan het bestand niet lezen.", "Cannot read the file."},
    BilingualString{DialogLabelId(IDD_IW_HTML, 16), "Selecteer de tabel.", "Select the table."},
    BilingualString{DialogLabelId(IDD_IW_HTML, 17), "Selecteer de kolom voor de fondsnaam.",
                    "Select the column of the stock name."},
    BilingualString{DialogLabelId(IDD_IW_HTML, 18), "Selecteer de kolom voor de datum.",
                    "Select the column of the date."},
    BilingualString{DialogLabelId(IDD_IW_HTML, 19), "Bepaal eerst het datum formaat.", "Set the date format first."},
    BilingualString{DialogLabelId(IDD_IW_HTML, 20), "Selecteer de kolom voor de koers.",
                    "Select the column of the price."},
    BilingualString{DialogLabelId(IDD_IW_HTML, 21), "Selecteer de kolom voor het Call Optie Volume.",
                    "Select the column of the call option volume."},
    BilingualString{DialogLabelId(IDD_IW_HTML, 22), "Selecteer de kolom voor het Put Optie Volume.",
                    "Select the column of the put option volume."},
    BilingualString{DialogLabelId(IDD_IW_HTML, 23), "Kies een typering van het importbestand.",
                    "Choose a type name for the import file."},
    BilingualString{DialogLabelId(IDD_IW_HTML, 24), "Geef de wijze van herkenning aan.",
                    "Choose how the files are to be recognised."},
    BilingualString{DialogLabelId(IDD_IW_HTML, 25), "Het importtype kan niet worden opgeslagen in\n%1",
                    "The import type cannot be saved in\n%1"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 26), "&Fonds:", "&Stock:"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 27), "Da&tum:", "Da&te:"},
    BilingualString{DialogLabelId(IDD_IW_HTML, 28), "&Koers:", "&Price:"},

    // Import management.
    BilingualString{DialogCaptionId(IDD_MANIMP), "Import Beheer", "Import Management"},
    BilingualString{DialogLabelId(IDD_MANIMP, 1), "&Bestandstype:", "&File type:"},
    BilingualString{DialogTextId(IDD_MANIMP, 1737), "Se&lectie", "Se&lection"},
    BilingualString{DialogLabelId(IDD_MANIMP, 2), "Instellingen", "Settings"},
    BilingualString{DialogLabelId(IDD_MANIMP, 3), "&Herkenning aan:", "&Recognise by:"},
    BilingualString{DialogLabelId(IDD_MANIMP, 4), "&Methode:", "&Method:"},
    BilingualString{DialogLabelId(IDD_MANIMP, 5), "Sleutel", "Key"},
    BilingualString{DialogLabelId(IDD_MANIMP, 6), "Waarde", "Value"},
    BilingualString{DialogTextId(IDD_MANIMP, 1311), "&Wijzig", "&Change"},
    BilingualString{DialogTextId(IDD_MANIMP, 1312), "&Verwijder", "&Delete"},
    BilingualString{DialogTextId(IDD_MANIMP, 1313), "&Sla op", "&Save"},
    BilingualString{DialogTextId(IDD_MANIMP, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_MANIMP, 7), "Weet u zeker dat u\n%1\nwilt verwijderen?",
                    "Are you sure you want to delete\n%1?"},
    BilingualString{DialogLabelId(IDD_MANIMP, 8),
                    "Wijzigingen zijn opgeslagen in\n%1\n\nEr is een backup gemaakt in\n%2",
                    "The changes have been saved in\n%1\n\nA backup has been made in\n%2"},
    BilingualString{DialogLabelId(IDD_MANIMP, 9), "Wijzigingen zijn opgeslagen in\n%1\n\n%2",
                    "The changes have been saved in\n%1\n\n%2"},
    BilingualString{DialogLabelId(IDD_MANIMP, 10), "De wijzigingen zijn niet opgeslagen.\n%1",
                    "The changes have not been saved.\n%1"},

    // Per-stock import settings.
    BilingualString{DialogCaptionId(IDD_AUTOINFO), "Informatie over automatisch invoeren van gegevens",
                    "Information about automatic data entry"},
    BilingualString{DialogTextId(IDD_AUTOINFO, 1), "&Bewaar", "&Save"},
    BilingualString{DialogTextId(IDD_AUTOINFO, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 1), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 2), "Naam in bestand", "Name in file"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 3), "Afkorting", "Abbreviation"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 4), "Automatisch", "Automatic"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 5), "Opties", "Options"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 6), "TT-pag.", "TT page"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 7), "type", "type"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 8), "F2 = wijzigen", "F2 = edit"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 9), "Ja", "Yes"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 10), "Nee", "No"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 11), "0 import fonds", "0 import stock"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 12), "1 standaard optiefonds", "1 standard option stock"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 13), "2 optiefonds h/l", "2 option stock h/l"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 14), "3 optiefonds h/l c/p", "3 option stock h/l c/p"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 15), "4 standaard niet-optiefonds", "4 standard non-option stock"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 16), "5 enkelwaardig fonds", "5 single-value stock"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 17), "Fonds is onbekend", "Unknown stock"},
    BilingualString{DialogLabelId(IDD_AUTOINFO, 18), "Ongeldige waarde", "Invalid value"},
};

}  // namespace program_strings
