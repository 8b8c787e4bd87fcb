/*
 * Holds the questions, errors and progress texts for work on trading modules, keyed by an unbroken
 * run of numbers from 21006000 to 21006029. Each number has one entry in kModuleStrings, with the
 * Dutch text before the English one. None of these texts belongs to a dialog page, so each entry
 * uses its fixed number and no id is worked out from a dialog. Where a text holds %1, the code
 * that shows it has to supply the value.
 */
#pragma once
// The messages of the trading modules, Dutch and English. Ids from 21006000.
#include "bilingual.h"

#include <array>

namespace res_ids {

// A question that expects yes or no, with the name that was not found as %1. A yes should lead to
// choosing a replacement stock, because that is what the text offers.
inline constexpr unsigned IDS_MDL_ASK_STOCK = 21006000;
inline constexpr unsigned IDS_MDL_ASK_CLEAR_STRATEGY = 21006001;
inline constexpr unsigned IDS_MDL_CHOOSE_PORTFOLIO = 21006002;
inline constexpr unsigned IDS_MDL_PORTFOLIO_FILTER = 21006003;
inline constexpr unsigned IDS_MDL_NOTHING_TO_SAVE = 21006004;
inline constexpr unsigned IDS_MDL_ASK_DELETE = 21006005;
inline constexpr unsigned IDS_MDL_MAY_NOT_DELETE = 21006006;
inline constexpr unsigned IDS_MDL_NO_SCHEMAS = 21006007;
// Concerns the place that holds all strategy schemas. IDS_MDL_NO_SCHEMAS is for the case that
// there are none yet, and IDS_MDL_NO_SCHEMA for a single schema missing by name.
inline constexpr unsigned IDS_MDL_NO_SCHEMA_CONTAINER = 21006008;
inline constexpr unsigned IDS_MDL_NO_SCHEMA = 21006009;
inline constexpr unsigned IDS_MDL_CANNOT_FIND = 21006010;
inline constexpr unsigned IDS_MDL_NO_PARAMETERS = 21006011;
inline constexpr unsigned IDS_MDL_SELECT_MODULE = 21006012;
// Differs from IDS_MDL_SELECT_MODULE only by the full stop at the end, in both languages, so a
// change of wording has to be made in both entries.
inline constexpr unsigned IDS_MDL_SELECT_MODULE_STOP = 21006013;
inline constexpr unsigned IDS_MDL_TOTAL_RECALCULATION = 21006014;
inline constexpr unsigned IDS_MDL_INTERRUPTED = 21006015;
inline constexpr unsigned IDS_MDL_ADV_NO_FILE = 21006016;
// The file name %1 stands on a line of its own, which keeps a long path readable.
inline constexpr unsigned IDS_MDL_ADV_CANNOT_WRITE = 21006017;
inline constexpr unsigned IDS_MDL_MODULE_NOT_FOUND = 21006018;
inline constexpr unsigned IDS_MDL_FILL_IN_METHOD = 21006019;
inline constexpr unsigned IDS_MDL_COMPUTE_SIGNALS = 21006020;
inline constexpr unsigned IDS_MDL_COMPUTE_ADVICE = 21006021;
inline constexpr unsigned IDS_MDL_NO_CHANGES = 21006022;
inline constexpr unsigned IDS_MDL_CLOSE_POSITION = 21006023;
inline constexpr unsigned IDS_MDL_STOPPED_BY_USER = 21006024;
inline constexpr unsigned IDS_MDL_DAMAGED = 21006025;
inline constexpr unsigned IDS_MDL_UNKNOWN_NODE = 21006026;
// Here %1 is the greatest depth allowed, not the depth found: with a limit of 50 the text says
// that the file is nested deeper than 50 levels.
inline constexpr unsigned IDS_MDL_TOO_DEEP = 21006027;
inline constexpr unsigned IDS_MDL_ADV_NO_PORTFOLIO = 21006028;
inline constexpr unsigned IDS_MDL_CANNOT_OPEN_PORTFOLIO = 21006029;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The entries follow the order of the ids, which makes a missing one easy to spot; looking a text
// up should go by id and not by position. A new message takes the next number, 21006030, and one
// entry here, and the array grows by itself. No entry uses more than %1. A second value would need
// %2 in the Dutch and the English text alike, and in each place that shows the message.
inline constexpr std::array kModuleStrings{
    BilingualString{IDS_MDL_ASK_STOCK, "Kan het fonds %1 niet vinden.\nWilt u hiervoor het juiste fonds aangeven?",
                    "Cannot find the stock %1.\nDo you want to name the right stock for it?"},
    BilingualString{IDS_MDL_ASK_CLEAR_STRATEGY, "Wilt u de strategie wissen?", "Do you want to clear the strategy?"},
    BilingualString{IDS_MDL_CHOOSE_PORTFOLIO, "Selecteer portefeuille", "Select portfolio"},
    BilingualString{IDS_MDL_PORTFOLIO_FILTER, "Portefeuille (*.pfd)", "Portfolio (*.pfd)"},
    BilingualString{IDS_MDL_NOTHING_TO_SAVE, "Er zijn geen gegevens om op te slaan", "There is no data to save"},
    BilingualString{IDS_MDL_ASK_DELETE, "Weet u zeker dat u %1 wilt verwijderen?", "Are you sure you want to delete %1?"},
    BilingualString{IDS_MDL_MAY_NOT_DELETE, "Deze module mag niet verwijderd worden.", "This module may not be deleted."},
    BilingualString{IDS_MDL_NO_SCHEMAS, "Er zijn geen strategieschema's.\nKlik op Help voor hulp bij het aanmaken hiervan.",
                    "There are no strategy schemas.\nClick Help for help on making them."},
    BilingualString{IDS_MDL_NO_SCHEMA_CONTAINER, "Kan Strategieschema's niet vinden", "Cannot find the strategy schemas"},
    BilingualString{IDS_MDL_NO_SCHEMA, "Kan Strategieschema %1 niet vinden", "Cannot find the strategy schema %1"},
    BilingualString{IDS_MDL_CANNOT_FIND, "Kan %1 niet vinden", "Cannot find %1"},
    BilingualString{IDS_MDL_NO_PARAMETERS, "Er zijn geen parameters", "There are no parameters"},
    BilingualString{IDS_MDL_SELECT_MODULE, "Selecteer eerst een module", "Select a module first"},
    BilingualString{IDS_MDL_SELECT_MODULE_STOP, "Selecteer eerst een module.", "Select a module first."},
    BilingualString{IDS_MDL_TOTAL_RECALCULATION, "Totale herberekening", "Total recalculation"},
    BilingualString{IDS_MDL_INTERRUPTED, "Onderbroken", "Interrupted"},
    BilingualString{IDS_MDL_ADV_NO_FILE, "Geen bestandsnaam voor het advies opgegeven in scriptcommando /ADV",
                    "No file name for the advice given in script command /ADV"},
    BilingualString{IDS_MDL_ADV_CANNOT_WRITE, "Kan bestand\n%1\nniet openen voor scriptcommando /ADV",
                    "Cannot open the file\n%1\nfor script command /ADV"},
    BilingualString{IDS_MDL_MODULE_NOT_FOUND, "Kan module niet vinden", "Cannot find the module"},
    BilingualString{IDS_MDL_FILL_IN_METHOD, "Vul voor %1 eerst de adviesmethode in.",
                    "Fill in the advice method for %1 first."},
    BilingualString{IDS_MDL_COMPUTE_SIGNALS, "Bereken signalen", "Computing signals"},
    BilingualString{IDS_MDL_COMPUTE_ADVICE, "Berekening advies", "Computing advice"},
    BilingualString{IDS_MDL_NO_CHANGES, "Geen wijzigingen", "No changes"},
    BilingualString{IDS_MDL_CLOSE_POSITION, "Sluit positie: %1", "Close position: %1"},
    BilingualString{IDS_MDL_STOPPED_BY_USER, "Onderbroken door gebruiker", "Interrupted by the user"},
    BilingualString{IDS_MDL_DAMAGED, "Het modulebestand is beschadigd of onvolledig.",
                    "The module file is damaged or incomplete."},
    BilingualString{IDS_MDL_UNKNOWN_NODE, "Het modulebestand bevat een onderdeel van onbekende soort (%1).",
                    "The module file holds a part of an unknown kind (%1)."},
    BilingualString{IDS_MDL_TOO_DEEP, "Het modulebestand is dieper genest dan %1 niveaus.",
                    "The module file is nested deeper than %1 levels."},
    BilingualString{IDS_MDL_ADV_NO_PORTFOLIO, "De module bevat geen portefeuille %1.",
                    "The module holds no portfolio %1."},
    BilingualString{IDS_MDL_CANNOT_OPEN_PORTFOLIO, "Kan %1 niet openen", "Cannot open %1"},
};

}  // namespace program_strings
