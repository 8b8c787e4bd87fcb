/*
 * Supplies the captions, button texts, labels and messages of eight portfolio dialogs. There are
 * no IDS_ numbers here: each id is worked out from the dialog's IDD_ number by DialogCaptionId, by
 * DialogTextId with a control id, or by DialogLabelId with a running number. Messages share the
 * label series of their dialog and start at 20, which keeps them clear of the labels on the dialog
 * itself. Changing an IDD_ number therefore moves all texts of that dialog to other ids, and the
 * dialog template has to follow.
 */
#pragma once
// The texts of the portfolio dialogs: transactions, delete, split, missing prices, tariffs, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// Labels 9 and 10, "Close a position" and "Change a transaction", let the dialog serve those two
// tasks besides adding, which is what its caption names. The access keys are nearly used up: in
// English Cancel has C and Costs has s, so Action falls back on t and Stock on k. A new field
// needs a letter that is still free in both languages. Messages 22 and 23 put the reason, %1, on a
// second line.
inline constexpr unsigned IDD_PFADD = 144;
// Labels 1 to 6 name the columns of a transaction: date, stock, action, quantity, price and costs.
// Label 7 is a command and not a column, which is why it alone among the labels has an access key.
inline constexpr unsigned IDD_PFDELETE = 146;
// Label 20 takes three values: the stock as %1, the factor as %2 and the date as %3. Label 21
// belongs before the split, because it advises a backup and asks whether to go on. Label 22
// belongs after it, since it speaks of rounding that may already have left a wrong number of
// securities. Control 1 carries Split in the place where other dialogs have OK.
inline constexpr unsigned IDD_SPLIT = 181;
// Labels 1 to 3 name the columns stock, option and price, and control 1 applies the prices. Label
// 5 is a progress text for loading the portfolios. Messages 20 and 21 keep "cannot find" apart
// from "cannot open", 22 is about a single option, and 23 covers the case in which no price is
// missing.
inline constexpr unsigned IDD_COMPLETE = 238;
// Only for looking: it has control 2 with the text Close and no text for control 1. Label 1 ends
// in "on", so the date has to be placed right behind it. Label 2 adds a portfolio column, since
// the list can cover more than one portfolio.
inline constexpr unsigned IDD_SHOWTRANS = 265;
// Labels 10 to 17 repeat those of IDD_TARIFF word for word, so a change of wording belongs in both
// dialogs. Message 25 takes the greatest number of schemas as %1, so the limit itself is not fixed
// in the text. In message 26, %1 follows the colon without a space: the list of stocks must begin
// with its own line break or space, or the first name sticks to the colon.
inline constexpr unsigned IDD_TARIFFS = 404;
// Edits a single schema, while IDD_TARIFFS lists them all. Two conditions have to hold before a
// schema is accepted, each with its own message: the name may not be empty (20) and no other
// schema may have it already (21). When a schema is edited under its old name, that name should
// not count as a duplicate of itself.
inline constexpr unsigned IDD_TARIFF = 405;
// Offers two ways to give the period. Option 1728 goes with the date field 1733, whose form label
// 4 gives as year, month and day in eight digits without separators. Option 1729 goes with 1734,
// "Last", followed by a number and one of the units in labels 1 to 3, for instance last 3 months.
inline constexpr unsigned IDD_SELPERIOD = 367;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// DialogTextId and DialogLabelId are separate series: for IDD_PFADD, text 1 is OK and label 1 is
// the date, so exchanging the two functions would put a text in the wrong place. Controls 1 and 2
// are the standard Windows OK and Cancel, whatever their wording, so Split and Apply prices
// confirm and Close on IDD_SHOWTRANS dismisses. Each & letter should stay unique within one dialog
// and language; English "S&tock" on IDD_SPLIT uses t because Split has S. The words Open and Close
// in labels 16 and 17 are the same in Dutch on purpose, and need no translation.
inline constexpr std::array kPortfolioDialogStrings{
    // The transaction dialog.
    // The period of the portfolio window. Labels 1-3 show the stored units "dagen", "maanden", "jaren".
    BilingualString{DialogCaptionId(IDD_SELPERIOD), "Selecteer periode", "Select period"},
    BilingualString{DialogTextId(IDD_SELPERIOD, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_SELPERIOD, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_SELPERIOD, 1728), "&Vaste datum", "&Fixed date"},
    BilingualString{DialogTextId(IDD_SELPERIOD, 1729), "&Relatieve datum", "&Relative date"},
    BilingualString{DialogTextId(IDD_SELPERIOD, 1733), "&Datum:", "&Date:"},
    BilingualString{DialogTextId(IDD_SELPERIOD, 1734), "&Laatste", "&Last"},
    BilingualString{DialogLabelId(IDD_SELPERIOD, 1), "dagen", "days"},
    BilingualString{DialogLabelId(IDD_SELPERIOD, 2), "maanden", "months"},
    BilingualString{DialogLabelId(IDD_SELPERIOD, 3), "jaren", "years"},
    BilingualString{DialogLabelId(IDD_SELPERIOD, 4), "jjjjmmdd", "yyyymmdd"},
    BilingualString{DialogCaptionId(IDD_PFADD), "Voeg transactie toe aan portefeuille", "Add a transaction to the portfolio"},
    BilingualString{DialogTextId(IDD_PFADD, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_PFADD, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_PFADD, 1), "&Datum:", "&Date:"},
    BilingualString{DialogLabelId(IDD_PFADD, 2), "A&ctie:", "Ac&tion:"},
    BilingualString{DialogLabelId(IDD_PFADD, 3), "Aa&ntal:", "&Quantity:"},
    BilingualString{DialogLabelId(IDD_PFADD, 4), "&Fondsnaam:", "Stoc&k:"},
    BilingualString{DialogLabelId(IDD_PFADD, 5), "Optie&serie:", "O&ption series:"},
    BilingualString{DialogLabelId(IDD_PFADD, 6), "&Transactiekoers:", "P&rice:"},
    BilingualString{DialogLabelId(IDD_PFADD, 7), "&Bedrag:", "A&mount:"},
    BilingualString{DialogLabelId(IDD_PFADD, 8), "&Kosten:", "Co&sts:"},
    BilingualString{DialogLabelId(IDD_PFADD, 9), "Transactie sluiten", "Close a position"},
    BilingualString{DialogLabelId(IDD_PFADD, 10), "Transactie wijzigen", "Change a transaction"},
    BilingualString{DialogLabelId(IDD_PFADD, 11), "Kies een fonds", "Choose a stock"},
    BilingualString{DialogLabelId(IDD_PFADD, 12), "Uitoefenprijs", "Strike"},
    BilingualString{DialogLabelId(IDD_PFADD, 20), "Kan %1 niet vinden.", "Cannot find %1."},
    BilingualString{DialogLabelId(IDD_PFADD, 21), "Toevoegen niet uitgevoerd", "The transaction was not added"},
    BilingualString{DialogLabelId(IDD_PFADD, 22), "Fout in toevoegen transactie\n%1", "Error adding the transaction\n%1"},
    BilingualString{DialogLabelId(IDD_PFADD, 23), "Fout in wijzigen transactie\n%1", "Error changing the transaction\n%1"},

    // Deleting transactions.
    BilingualString{DialogCaptionId(IDD_PFDELETE), "Verwijder transacties", "Delete transactions"},
    BilingualString{DialogTextId(IDD_PFDELETE, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_PFDELETE, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_PFDELETE, 1), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_PFDELETE, 2), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_PFDELETE, 3), "Actie", "Action"},
    BilingualString{DialogLabelId(IDD_PFDELETE, 4), "Aantal", "Quantity"},
    BilingualString{DialogLabelId(IDD_PFDELETE, 5), "Koers", "Price"},
    BilingualString{DialogLabelId(IDD_PFDELETE, 6), "Kosten", "Costs"},
    BilingualString{DialogLabelId(IDD_PFDELETE, 7), "&Consolideer transacties", "Con&solidate transactions"},

    // The split.
    BilingualString{DialogCaptionId(IDD_SPLIT), "Splits fonds", "Split a stock"},
    BilingualString{DialogTextId(IDD_SPLIT, 1), "&Splits", "&Split"},
    BilingualString{DialogTextId(IDD_SPLIT, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_SPLIT, 1), "&Fonds:", "S&tock:"},
    BilingualString{DialogLabelId(IDD_SPLIT, 2), "&Datum:", "&Date:"},
    BilingualString{DialogLabelId(IDD_SPLIT, 3), "Fa&ctor:", "&Factor:"},
    BilingualString{DialogLabelId(IDD_SPLIT, 4), "Kies een fonds", "Choose a stock"},
    BilingualString{DialogLabelId(IDD_SPLIT, 5), "Een dag later", "One day later"},
    BilingualString{DialogLabelId(IDD_SPLIT, 6), "Een dag eerder", "One day earlier"},
    BilingualString{DialogLabelId(IDD_SPLIT, 20), "Splits %1 met factor %2 op datum %3", "Split %1 by factor %2 on %3?"},
    BilingualString{DialogLabelId(IDD_SPLIT, 21),
                    "W A A R S C H U W I N G\n\nDeze aktie wijzigt historische gegevens.\nHet is verstandig eerst een "
                    "backup te maken\n\nDoorgaan?",
                    "W A R N I N G\n\nThis action changes historical data.\nIt is wise to make a backup "
                    "first.\n\nContinue?"},
    BilingualString{DialogLabelId(IDD_SPLIT, 22),
                    "Waarschuwing\n\nDoor afrondfouten kan het aantal effecten verkeerd zijn.\nControleer het huidige "
                    "portefeuille-overzicht hierop.",
                    "Warning\n\nRounding may have left a wrong number of securities.\nCheck the current positions of "
                    "the portfolio."},

    // Missing option prices.
    BilingualString{DialogCaptionId(IDD_COMPLETE), "Completeer ontbrekende koersen", "Complete missing prices"},
    BilingualString{DialogTextId(IDD_COMPLETE, 1), "&Pas koersen aan", "&Apply prices"},
    BilingualString{DialogTextId(IDD_COMPLETE, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_COMPLETE, 1), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_COMPLETE, 2), "Optie", "Option"},
    BilingualString{DialogLabelId(IDD_COMPLETE, 3), "Koers", "Price"},
    BilingualString{DialogLabelId(IDD_COMPLETE, 4), "&Importeer", "&Import"},
    BilingualString{DialogLabelId(IDD_COMPLETE, 5), "Portefeuilles laden", "Loading portfolios"},
    BilingualString{DialogLabelId(IDD_COMPLETE, 20), "Kan %1 niet vinden", "Cannot find %1"},
    BilingualString{DialogLabelId(IDD_COMPLETE, 21), "Kan %1 niet openen", "Cannot open %1"},
    BilingualString{DialogLabelId(IDD_COMPLETE, 22), "Kan optie niet vinden %1", "Cannot find the option %1"},
    BilingualString{DialogLabelId(IDD_COMPLETE, 23), "Alle waarden zijn bekend.", "All prices are known."},

    // Transactions on a date.
    BilingualString{DialogCaptionId(IDD_SHOWTRANS), "Transacties", "Transactions"},
    BilingualString{DialogTextId(IDD_SHOWTRANS, 2), "&Sluiten", "&Close"},
    BilingualString{DialogLabelId(IDD_SHOWTRANS, 1), "Overzicht van portefeuille transacties op", "Portfolio transactions on"},
    BilingualString{DialogLabelId(IDD_SHOWTRANS, 2), "Portefeuille", "Portfolio"},
    BilingualString{DialogLabelId(IDD_SHOWTRANS, 3), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_SHOWTRANS, 4), "Actie", "Action"},
    BilingualString{DialogLabelId(IDD_SHOWTRANS, 5), "Aantal", "Quantity"},
    BilingualString{DialogLabelId(IDD_SHOWTRANS, 6), "Koers", "Price"},
    BilingualString{DialogLabelId(IDD_SHOWTRANS, 7), "Kosten", "Costs"},

    // The list of fee schemas.
    BilingualString{DialogCaptionId(IDD_TARIFFS), "Tariefschema's", "Fee schemas"},
    BilingualString{DialogTextId(IDD_TARIFFS, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_TARIFFS, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 1), "Aanwezige schema's:", "Schemas:"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 2), "Aandelen", "Shares"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 3), "Opties", "Options"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 4), "Standaard tariefschema:", "Default schema:"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 5), "Wijzig &standaard tariefschema", "C&hange the default schema"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 6), "&Voeg tariefschema toe", "A&dd a schema"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 7), "&Wijzig tariefschema", "&Edit the schema"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 8), "Verwij&der tariefschema", "De&lete the schema"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 10), "Notabedrag:", "Fixed fee per order:"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 11), "Minimum bedrag:", "Minimum fee:"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 12), "Percentage tot", "Rate up to"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 13), "is", "is"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 14), "Premie kleiner dan", "Premium below"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 15), "Premie vanaf", "Premium from"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 16), "Open", "Open"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 17), "Close", "Close"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 20), "Selecteer eerst het te wijzigen tariefschema",
                    "First select the schema to edit"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 21), "Selecteer eerst het te verwijderen tariefschema",
                    "First select the schema to delete"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 22), "Het standaard tariefschema kan niet verwijderd worden",
                    "The default schema cannot be deleted"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 23), "Weet u zeker dat u\n\n%1\n\nwilt verwijderen?",
                    "Are you sure you want to delete\n\n%1\n\n?"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 24), "Selecteer standaard tariefschema", "Select the default schema"},
    BilingualString{DialogLabelId(IDD_TARIFFS, 25), "Er kunnen niet meer dan %1 tariefschema's zijn.",
                    "There can be no more than %1 fee schemas."},
    BilingualString{DialogLabelId(IDD_TARIFFS, 26),
                    "Deze fondsen noemen een tariefschema dat niet meer bestaat; hun transacties kosten niets:%1",
                    "These stocks name a fee schema that no longer exists; their trades cost nothing:%1"},

    // One fee schema.
    BilingualString{DialogCaptionId(IDD_TARIFF), "Tariefschema", "Fee schema"},
    BilingualString{DialogTextId(IDD_TARIFF, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_TARIFF, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogLabelId(IDD_TARIFF, 1), "&Naam:", "&Name:"},
    BilingualString{DialogLabelId(IDD_TARIFF, 2), "Aandelen", "Shares"},
    BilingualString{DialogLabelId(IDD_TARIFF, 3), "Opties", "Options"},
    BilingualString{DialogLabelId(IDD_TARIFF, 4), "&Keuzelijst", "&Presets"},
    BilingualString{DialogLabelId(IDD_TARIFF, 5), "Selecteer een broker", "Select a broker"},
    BilingualString{DialogLabelId(IDD_TARIFF, 10), "Notabedrag:", "Fixed fee per order:"},
    BilingualString{DialogLabelId(IDD_TARIFF, 11), "Minimum bedrag:", "Minimum fee:"},
    BilingualString{DialogLabelId(IDD_TARIFF, 12), "Percentage tot", "Rate up to"},
    BilingualString{DialogLabelId(IDD_TARIFF, 13), "is", "is"},
    BilingualString{DialogLabelId(IDD_TARIFF, 14), "Premie kleiner dan", "Premium below"},
    BilingualString{DialogLabelId(IDD_TARIFF, 15), "Premie vanaf", "Premium from"},
    BilingualString{DialogLabelId(IDD_TARIFF, 16), "Open", "Open"},
    BilingualString{DialogLabelId(IDD_TARIFF, 17), "Close", "Close"},
    BilingualString{DialogLabelId(IDD_TARIFF, 20), "Vul eerst de naam in.", "Enter the name first."},
    BilingualString{DialogLabelId(IDD_TARIFF, 21), "Er bestaat al een tariefschema met deze naam.",
                    "A fee schema with this name already exists."},
};

}  // namespace program_strings
