/*
 * Supplies the Dutch and English wording for the operations that change many prices, options,
 * stocks or portfolios at once, as one constant table keyed by id. An id comes from a dialog
 * number and, except for captions, a control or label number, so the constants and the table have
 * to be changed together. The simple dialogs keep their texts under one number; the two wizards
 * spread theirs over three pages, with the navigation buttons under the first. Some messages are
 * patterns whose values the caller supplies, in the order and of the types the text asks for.
 */
#pragma once
// The texts of merge, delete prices and options, split and delete-stocks wizards, consolidation, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// The date in this dialog is an exclusive limit: by labels 1 and 4, price information before it
// goes and that of the day itself stays. Label 50 covers the case where neither a stock nor the
// choice of all stocks is given. Label 52 is the last question before the price file changes, so
// its wording must stay a question that can be answered with no.
inline constexpr unsigned IDD_DELOPTIONS = 195;
// Labels 11 to 22 are the months in calendar order, so the label number is the month plus 10:
// January is 11, May 15, December 22. Inserting a label among them would break that. Labels 50 to
// 59 report wrong or incomplete input, from 60 on come questions and progress. Label 62 takes two
// strings, then a character, a string, an integer and a floating-point value; with 'C', "x", 40
// and 3.5 its second line reads "Cx-40  3.50", because %5.2f pads to five places.
inline constexpr unsigned IDD_DELVALUES = 268;
inline constexpr unsigned IDD_MERGE = 286;
// Holds the button texts of the whole wizard next to those of its first page: controls 2, 12323,
// 12324 and 12325 are Cancel, Back, Next and Finish. The two later pages have no entries for
// these, so the texts must be asked for with this number. The split wizard keeps its own copy of
// the same four, so new wording has to be entered twice.
inline constexpr unsigned IDD_DSSTART = 289;  // the delete-stocks wizard and its first page
inline constexpr unsigned IDD_DSCHOICE = 290;
// Has a caption and three labels, one for each possible target: 1 for portfolios alone, 2 for the
// price file with portfolios, 3 for the price file alone. Labels 1 and 2 end in a colon because a
// list of portfolios follows; label 3 ends in a full stop as nothing is listed after it.
inline constexpr unsigned IDD_DSFINISH = 291;
// Label 6 states the rule of the split: prices before the date are divided by the factor and
// quantities are multiplied by it, so their product stays equal. With factor 3, a price of 90
// becomes 30 and 10 shares become 30, which is 900 both before and after. The date itself is not
// included. As in the other wizard, the navigation texts are stored under this first page.
inline constexpr unsigned IDD_SPSTART = 292;  // the split wizard and its first page
// Needs no labels, just a caption and three control texts. Inverting the selection has control id
// 1527 here, whereas the delete wizard uses 1311 for the same text, so the pages cannot share a
// control number in code that handles both.
inline constexpr unsigned IDD_SPCHOICE = 293;
// Labels 1 and 2 are pieces of one sentence and carry a space at both ends; with a stock, date and
// factor put around them they read "X is split on D by factor 2". Trimming the spaces would run
// the words together. Labels 3, 4 and 5 are for portfolios alone, the price file with portfolios,
// and the price file alone. Labels 50 to 53 serve the delete wizard and the consolidation as well,
// so their wording must not mention splitting as the action in progress.
inline constexpr unsigned IDD_SPFINISH = 294;
// Here the date is inclusive, unlike the split and the deletion of options, which work before
// their date: a transaction on the day itself is also turned into a cash booking. Both languages
// give Cancel its first letter as access key where they can, so Dutch has "&Annuleren" with
// "&Consolideer", while English needs "C&onsolidate" beside "&Cancel".
inline constexpr unsigned IDD_CONSOLIDATE = 334;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The patterns here are in printf style and not numbered, so both languages must ask for the same
// types in the same order; a swapped %s and %d would read the wrong argument. In "%1.2f" the 1 is
// a minimum width and not a place number, so these texts must not go through code that replaces
// %1. Long texts are split into neighbouring literals which the compiler joins: a comma between
// the pieces would turn one text into two. "Hiervóór" and "vóór" are outside ASCII, so the file's
// encoding must match what the compiler expects.
inline constexpr std::array kBulkRewriteStrings{
    // Delete options.
    BilingualString{DialogCaptionId(IDD_DELOPTIONS), "Verwijder opties", "Delete options"},
    BilingualString{DialogTextId(IDD_DELOPTIONS, 1), "OK", "OK"},
    BilingualString{DialogTextId(IDD_DELOPTIONS, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_DELOPTIONS, 1225), "Opties van alle &fondsen", "Options of all &stocks"},
    BilingualString{DialogTextId(IDD_DELOPTIONS, 1595), "...", "..."},
    BilingualString{DialogLabelId(IDD_DELOPTIONS, 1), "Koersinformatie voor:", "Price information before:"},
    BilingualString{DialogLabelId(IDD_DELOPTIONS, 2), "Kies een fonds", "Choose a stock"},
    BilingualString{DialogLabelId(IDD_DELOPTIONS, 3), "Fonds:", "Stock:"},
    BilingualString{DialogLabelId(IDD_DELOPTIONS, 4), "Hiervóór wordt verwijderd", "Deleted before this date"},
    BilingualString{DialogLabelId(IDD_DELOPTIONS, 50), "Kies eerst een fonds (of alle fondsen)",
                    "Choose a stock first (or all stocks)"},
    BilingualString{DialogLabelId(IDD_DELOPTIONS, 51), "Kan %s niet vinden", "Cannot find %s"},
    BilingualString{DialogLabelId(IDD_DELOPTIONS, 52),
                    "W A A R S C H U W I N G\n\nLaatste kans voordat het koersbestand gewijzigd wordt.\n\nDoorgaan?",
                    "W A R N I N G\n\nLast chance before the price file is changed.\n\nContinue?"},

    // Delete prices.
    BilingualString{DialogCaptionId(IDD_DELVALUES), "Verwijder koersen", "Delete prices"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1), "OK", "OK"},
    BilingualString{DialogTextId(IDD_DELVALUES, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1447), "&Fondskoers", "&Stock price"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1448), "&Optiekoers", "O&ption price"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1449), "Ca&ll opties", "C&all options"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1450), "&Put opties", "P&ut options"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1311), "Selecteer all&es", "Select a&ll"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1312), "Selecteer optie-fond&sen", "Select option stoc&ks"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1313), "Keer selectie o&m", "&Invert selection"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1314), "Alle &datums", "All &dates"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1315), "Alle op&ties", "All op&tions"},
    BilingualString{DialogTextId(IDD_DELVALUES, 1596), "...", "..."},
    BilingualString{DialogLabelId(IDD_DELVALUES, 1), "Selecteer de fondsen:", "Select the stocks:"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 2), "Startdatum:", "Start date:"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 3), "Einddatum:", "End date:"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 4), "Startjaar expiratie:", "First expiry year:"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 5), "Eindjaar expiratie:", "Last expiry year:"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 6), "Startmaand expiratie:", "First expiry month:"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 7), "Eindmaand expiratie:", "Last expiry month:"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 8), "Start uitoefenprijs:", "First strike:"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 9), "Einde uitoefenprijs:", "Last strike:"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 10), "Kies fondsen", "Choose stocks"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 11), "Januari", "January"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 12), "Februari", "February"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 13), "Maart", "March"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 14), "April", "April"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 15), "Mei", "May"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 16), "Juni", "June"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 17), "Juli", "July"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 18), "Augustus", "August"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 19), "September", "September"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 20), "Oktober", "October"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 21), "November", "November"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 22), "December", "December"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 50), "Geen fonds geselecteerd", "No stock selected"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 51), "Startdatum niet correct", "The start date is not correct"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 52), "Einddatum niet correct", "The end date is not correct"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 53), "Selecteer fondskoers of optiekoers of beiden.",
                    "Select stock price or option price or both."},
    BilingualString{DialogLabelId(IDD_DELVALUES, 54), "Selecteer Call of Put of beiden.",
                    "Select Call or Put or both."},
    BilingualString{DialogLabelId(IDD_DELVALUES, 55), "Fout in start/einde jaar van expiratie.",
                    "Error in the first or last expiry year."},
    BilingualString{DialogLabelId(IDD_DELVALUES, 56), "Geef startmaand expiratie aan.",
                    "Give the first expiry month."},
    BilingualString{DialogLabelId(IDD_DELVALUES, 57), "Geef eindmaand expiratie aan.", "Give the last expiry month."},
    BilingualString{DialogLabelId(IDD_DELVALUES, 58), "Startdatum expiratie moet voor einddatum liggen.",
                    "The first expiry must lie before the last."},
    BilingualString{DialogLabelId(IDD_DELVALUES, 59), "Fout in start/einde uitoefenprijs.",
                    "Error in the first or last strike."},
    BilingualString{DialogLabelId(IDD_DELVALUES, 60), "Koers verwijderen", "Delete price"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 61), "Koers van %s op %s verwijderen?",
                    "Delete the price of %s on %s?"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 62), "Optiekoers van %s op %s verwijderen?\n%c%s-%d %5.2f",
                    "Delete the option price of %s on %s?\n%c%s-%d %5.2f"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 63), "Koersen verwijderen", "Deleting prices"},
    BilingualString{DialogLabelId(IDD_DELVALUES, 64), "%s optiekoersen verwijderen %s", "Deleting %s option prices of %s"},

    // Merge.
    BilingualString{DialogCaptionId(IDD_MERGE), "Koersbestanden samenvoegen", "Merge price files"},
    BilingualString{DialogTextId(IDD_MERGE, 1), "&Samenvoegen", "&Merge"},
    BilingualString{DialogTextId(IDD_MERGE, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_MERGE, 1), "Maximum toegestane af&wijking:", "Maximum &deviation allowed:"},
    BilingualString{DialogLabelId(IDD_MERGE, 2),
                    "Dubbelklik op een fonds in het hoofdbestand om een koppeling te verwijderen.",
                    "Double-click a stock of the main file to remove its link."},
    BilingualString{DialogLabelId(IDD_MERGE, 3),
                    "Dubbelklik op een fonds in het tweede bestand om een koppeling te maken/wijzigen.",
                    "Double-click a stock of the second file to make or change a link."},
    BilingualString{DialogLabelId(IDD_MERGE, 10), "Hoofdbestand", "Main file"},
    BilingualString{DialogLabelId(IDD_MERGE, 11), "Tweede bestand", "Second file"},
    BilingualString{DialogLabelId(IDD_MERGE, 12), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_MERGE, 13), "Naam in bestand", "Name in file"},
    BilingualString{DialogLabelId(IDD_MERGE, 14), "Afkorting", "Abbreviation"},
    BilingualString{DialogLabelId(IDD_MERGE, 50), "Combineren fondsen", "Combining stocks"},
    BilingualString{DialogLabelId(IDD_MERGE, 51), "Wilt u de koppeling tussen\n%s\nen\n%s\nverwijderen?",
                    "Do you want to remove the link between\n%s\nand\n%s?"},
    BilingualString{DialogLabelId(IDD_MERGE, 52), "Samenvoegen koersen", "Merging prices"},
    BilingualString{DialogLabelId(IDD_MERGE, 53),
                    "Datum: %s  Fonds: %s\nKoers hoofdbestand: %1.2f\nKoers tweede bestand: %1.2f\nOverschrijven?",
                    "Date: %s  Stock: %s\nPrice in the main file: %1.2f\nPrice in the second file: %1.2f\nOverwrite?"},
    BilingualString{DialogLabelId(IDD_MERGE, 54), "Samenvoegen dividenden", "Merging dividends"},
    BilingualString{DialogLabelId(IDD_MERGE, 55),
                    "Datum: %s  Fonds: %s\nDividend hoofdbestand: %1.2f\nDividend tweede bestand: "
                    "%1.2f\nOverschrijven?",
                    "Date: %s  Stock: %s\nDividend in the main file: %1.2f\nDividend in the second file: "
                    "%1.2f\nOverwrite?"},
    BilingualString{DialogLabelId(IDD_MERGE, 56), "Samenvoegen %s-opties", "Merging %s options"},
    BilingualString{DialogLabelId(IDD_MERGE, 57),
                    "Datum: %s  Fonds: %s\nExpiratiedatum: %ld-%02d  Uitoefenprijs: %1.2f\nKoers hoofdbestand: "
                    "%1.2f\nKoers tweede bestand: %1.2f\nOverschrijven?",
                    "Date: %s  Stock: %s\nExpiry: %ld-%02d  Strike: %1.2f\nPrice in the main file: %1.2f\nPrice in "
                    "the second file: %1.2f\nOverwrite?"},
    BilingualString{DialogLabelId(IDD_MERGE, 58), "Kan %s niet vinden.", "Cannot find %s."},
    BilingualString{DialogLabelId(IDD_MERGE, 60), "Selecteer tweede koersbestand", "Select the second price file"},
    BilingualString{DialogLabelId(IDD_MERGE, 61), "Koersbestanden (*.qrd)", "Price files (*.qrd)"},
    BilingualString{DialogLabelId(IDD_MERGE, 62), "Kan %s niet openen.", "Cannot open %s."},

    // Split wizard.
    BilingualString{DialogCaptionId(IDD_SPSTART), "Splits fonds", "Split stock"},
    BilingualString{DialogTextId(IDD_SPSTART, 2), "Annuleren", "Cancel"},
    BilingualString{DialogTextId(IDD_SPSTART, 12323), "< &Vorige", "< &Back"},
    BilingualString{DialogTextId(IDD_SPSTART, 12324), "V&olgende >", "&Next >"},
    BilingualString{DialogTextId(IDD_SPSTART, 12325), "Vol&tooien", "&Finish"},
    BilingualString{DialogTextId(IDD_SPSTART, 1604), "...", "..."},
    BilingualString{DialogLabelId(IDD_SPSTART, 1),
                    "Het is verstandig een backup te maken van uw bestanden, voordat u gaat splitsen.",
                    "It is wise to make a backup of your files before you split."},
    BilingualString{DialogLabelId(IDD_SPSTART, 2), "Fon&ds:", "&Stock:"},
    BilingualString{DialogLabelId(IDD_SPSTART, 3), "D&atum:", "D&ate:"},
    BilingualString{DialogLabelId(IDD_SPSTART, 4), "Fa&ctor:", "Fa&ctor:"},
    BilingualString{DialogLabelId(IDD_SPSTART, 5), "Kies een fonds", "Choose a stock"},
    BilingualString{DialogLabelId(IDD_SPSTART, 6),
                    "Koersen vóór de datum worden door de factor gedeeld, aantallen ermee vermenigvuldigd.",
                    "Prices before the date are divided by the factor, quantities multiplied by it."},
    BilingualString{DialogLabelId(IDD_SPSTART, 7), "Een dag eerder", "One day earlier"},
    BilingualString{DialogLabelId(IDD_SPSTART, 8), "Een dag later", "One day later"},
    BilingualString{DialogCaptionId(IDD_SPCHOICE), "Selecteer wat u wilt splitsen", "Select what to split"},
    BilingualString{DialogTextId(IDD_SPCHOICE, 1524), "&Koersbestand", "&Price file"},
    BilingualString{DialogTextId(IDD_SPCHOICE, 1525), "&Portefeuilles", "P&ortfolios"},
    BilingualString{DialogTextId(IDD_SPCHOICE, 1527), "Keer &selectie om", "&Invert selection"},
    BilingualString{DialogCaptionId(IDD_SPFINISH), "Fondsen splitsen", "Splitting stocks"},
    BilingualString{DialogLabelId(IDD_SPFINISH, 1), " wordt gesplitst op ", " is split on "},
    BilingualString{DialogLabelId(IDD_SPFINISH, 2), " met factor ", " by factor "},
    BilingualString{DialogLabelId(IDD_SPFINISH, 3), "De volgende portefeuilles worden gesplitst:",
                    "The following portfolios are split:"},
    BilingualString{DialogLabelId(IDD_SPFINISH, 4), "Het koersbestand en de volgende portefeuilles worden gesplitst:",
                    "The price file and the following portfolios are split:"},
    BilingualString{DialogLabelId(IDD_SPFINISH, 5), "Het koersbestand wordt gesplitst.", "The price file is split."},
    // Shared by the wizards and the consolidation.
    BilingualString{DialogLabelId(IDD_SPFINISH, 50), "Aanpassen portefeuilles", "Adjusting portfolios"},
    BilingualString{DialogLabelId(IDD_SPFINISH, 51), "Kan %s niet openen", "Cannot open %s"},
    BilingualString{DialogLabelId(IDD_SPFINISH, 52),
                    "Er is geen gegevensmap ingesteld: er zijn geen portefeuilles om uit te kiezen.",
                    "No data folder is set: there are no portfolios to choose from."},
    BilingualString{DialogLabelId(IDD_SPFINISH, 53),
                    "De geopende portefeuille %s is in zijn venster gewijzigd.\nSla hem op om de wijziging te "
                    "bewaren.",
                    "The open portfolio %s has been changed in its window.\nSave it to keep the change."},

    // Delete-stocks wizard.
    BilingualString{DialogCaptionId(IDD_DSSTART), "Selecteer de te verwijderen fondsen", "Select the stocks to delete"},
    BilingualString{DialogTextId(IDD_DSSTART, 2), "Annuleren", "Cancel"},
    BilingualString{DialogTextId(IDD_DSSTART, 12323), "< &Vorige", "< &Back"},
    BilingualString{DialogTextId(IDD_DSSTART, 12324), "V&olgende >", "&Next >"},
    BilingualString{DialogTextId(IDD_DSSTART, 12325), "Vol&tooien", "&Finish"},
    BilingualString{DialogTextId(IDD_DSSTART, 1311), "Keer &selectie om", "&Invert selection"},
    BilingualString{DialogTextId(IDD_DSSTART, 1601), "...", "..."},
    BilingualString{DialogLabelId(IDD_DSSTART, 1), "Kies fondsen", "Choose stocks"},
    BilingualString{DialogCaptionId(IDD_DSCHOICE), "Selecteer waaruit u de fondsen wilt verwijderen",
                    "Select where to delete the stocks from"},
    BilingualString{DialogTextId(IDD_DSCHOICE, 1512), "&Koersbestand", "&Price file"},
    BilingualString{DialogTextId(IDD_DSCHOICE, 1513), "&Portefeuilles", "P&ortfolios"},
    BilingualString{DialogTextId(IDD_DSCHOICE, 1518), "&Consolideer", "&Consolidate"},
    BilingualString{DialogTextId(IDD_DSCHOICE, 1311), "Keer &selectie om", "&Invert selection"},
    BilingualString{DialogCaptionId(IDD_DSFINISH), "Fondsen verwijderen", "Deleting stocks"},
    BilingualString{DialogLabelId(IDD_DSFINISH, 1), "Deze fondsen verwijderen uit de volgende portefeuilles:",
                    "Delete these stocks from the following portfolios:"},
    BilingualString{DialogLabelId(IDD_DSFINISH, 2), "Deze fondsen verwijderen uit het koersbestand en deze portefeuilles:",
                    "Delete these stocks from the price file and these portfolios:"},
    BilingualString{DialogLabelId(IDD_DSFINISH, 3), "Deze fondsen verwijderen uit het koersbestand.",
                    "Delete these stocks from the price file."},

    // Consolidation.
    BilingualString{DialogCaptionId(IDD_CONSOLIDATE), "Consolideer", "Consolidate"},
    BilingualString{DialogTextId(IDD_CONSOLIDATE, 1), "&Consolideer", "C&onsolidate"},
    BilingualString{DialogTextId(IDD_CONSOLIDATE, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_CONSOLIDATE, 1710), "Alleen &huidige portefeuille", "Current &portfolio only"},
    BilingualString{DialogTextId(IDD_CONSOLIDATE, 1712), "Keer &selectie om", "&Invert selection"},
    BilingualString{DialogLabelId(IDD_CONSOLIDATE, 1), "&Datum:", "&Date:"},
    BilingualString{DialogLabelId(IDD_CONSOLIDATE, 2),
                    "Transacties tot en met deze datum worden kasboekingen met hetzelfde effect.",
                    "Transactions up to and including this date become cash bookings of the same effect."},
    BilingualString{DialogLabelId(IDD_CONSOLIDATE, 50), "Ongeldige datum", "Invalid date"},
    BilingualString{DialogLabelId(IDD_CONSOLIDATE, 51), "Consolideren portefeuilles", "Consolidating portfolios"},
};

}  // namespace program_strings
