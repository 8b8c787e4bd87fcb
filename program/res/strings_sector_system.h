/*
 * Pairs numeric text ids with a Dutch and an English wording in one table that is built at compile
 * time. The first namespace names the ids, and the second pulls them in with a using directive and
 * lists one entry per text, so a new plain text needs both a constant and an entry. Dialog texts
 * have no constant of their own: their ids are computed from the dialog's number and a label or
 * control number. The table also uses the advice dialog's number, which strings_sector_window.h
 * defines, so that header has to come first.
 */
#pragma once
// The texts of the sector-rotation system dialog and the advice dialog's
// check and processing passes, Dutch and English.
#include "bilingual.h"
#include "resource_ids.h"
#include "strings_sector_window.h"

namespace res_ids {

// The system dialog.
inline constexpr unsigned IDD_ASR_SYSTEM = 390;
// The ids from here run to 21005609 and the advice passes start again at 21005620, which leaves
// ten numbers between the two groups. They must also differ from those in strings_sector_window.h,
// where the nearest are 21005166 below and 21005701 above.
inline constexpr unsigned IDS_ASRS_NO_SCHEMAS = 21005600;
inline constexpr unsigned IDS_ASRS_NO_STRATEGIES = 21005601;
inline constexpr unsigned IDS_ASRS_NEED_NAME = 21005602;
// The wording asks for a classification, like label 2 of the dialog; a translator should keep
// those two the same.
inline constexpr unsigned IDS_ASRS_NEED_GROUP = 21005603;
inline constexpr unsigned IDS_ASRS_NEED_PORTFOLIO = 21005604;
inline constexpr unsigned IDS_ASRS_CHOOSER_TITLE = 21005605;
inline constexpr unsigned IDS_ASRS_CHOOSER_FILTER = 21005606;
inline constexpr unsigned IDS_ASRS_BROWSE_TIP = 21005607;
// Three column headings in one text, parted by |. Both languages need the same three parts in the
// same order.
inline constexpr unsigned IDS_ASRS_WEIGHT_COLUMNS = 21005608;
inline constexpr unsigned IDS_ASRS_NOT_A_NUMBER = 21005609;

// The advice dialog's passes and overview.
inline constexpr unsigned IDS_ADV_CHECKING = 21005620;
inline constexpr unsigned IDS_ADV_STOPPED = 21005621;
// Yes means stop here, while yes to the next two questions means adding the prices or starting.
// Rewording this one as "continue?" would reverse the meaning of the answer.
inline constexpr unsigned IDS_ADV_ASK_STOP_BLOCKED = 21005622;
inline constexpr unsigned IDS_ADV_ASK_MISSING_PRICES = 21005623;
inline constexpr unsigned IDS_ADV_ASK_START = 21005624;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The number of elements is deduced, so entries can be added without adjusting a size.
// DialogLabelId and DialogTextId must give different ids for equal numbers, since label 1 of the
// system dialog is its name field and text 1 its OK button. An & marks the access key, and the
// keys within the system dialog differ from each other in each language: English has A for
// Classification and C for Cancel. Long texts are adjacent literals, joined without a space, so
// the space before a closing quote must stay.
inline constexpr std::array kSectorSystemStrings{
    BilingualString{DialogCaptionId(IDD_ASR_SYSTEM), "Systeem", "System"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 1), "&Naam:", "&Name:"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 2), "&Klassificatie:", "Cl&assification:"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 3), "&Strategieschema:", "&Strategy schema:"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 4), "Portefeuille", "Portfolio"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 5), "Type:", "Type:"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 6), "&Bestand:", "&File:"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 7), "S&tartkapitaal:", "S&tart capital:"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 8), "Sectorselectie", "Sector selection"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 9), "Strat&egieën:", "Strat&egies:"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 10), "&Minimum Chi:", "&Minimum Chi:"},
    BilingualString{DialogLabelId(IDD_ASR_SYSTEM, 11), "Fondsselectie", "Stock selection"},
    BilingualString{DialogTextId(IDD_ASR_SYSTEM, 1801), "A&utomatisch", "A&utomatic"},
    BilingualString{DialogTextId(IDD_ASR_SYSTEM, 1802), "Handmat&ig", "Manua&l"},
    BilingualString{DialogTextId(IDD_ASR_SYSTEM, 1808), "Beste &Chi", "&Best Chi"},
    BilingualString{DialogTextId(IDD_ASR_SYSTEM, 1809), "&Laagste relatieve waarde", "Lo&west relative value"},
    BilingualString{DialogTextId(IDD_ASR_SYSTEM, 1810), "Hoo&gste relatieve waarde", "Hi&ghest relative value"},
    BilingualString{DialogTextId(IDD_ASR_SYSTEM, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_ASR_SYSTEM, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_ASR_SYSTEM, 57670), "&Help", "&Help"},
    BilingualString{IDS_ASRS_NO_SCHEMAS, "Er zijn geen strategieschema's.", "There are no strategy schemas."},
    BilingualString{IDS_ASRS_NO_STRATEGIES, "Er zijn geen strategieën.", "There are no strategies."},
    BilingualString{IDS_ASRS_NEED_NAME, "Geef het systeem een naam.", "Give the system a name."},
    BilingualString{IDS_ASRS_NEED_GROUP, "Geef het systeem een klassificatie.", "Give the system a classification."},
    BilingualString{IDS_ASRS_NEED_PORTFOLIO, "Geef een portefeuille aan.", "Name a portfolio."},
    BilingualString{IDS_ASRS_CHOOSER_TITLE, "Selecteer portefeuille", "Select portfolio"},
    BilingualString{IDS_ASRS_CHOOSER_FILTER, "Portefeuille Bestanden (*.pfd)", "Portfolio Files (*.pfd)"},
    BilingualString{IDS_ASRS_BROWSE_TIP, "Kies het portefeuillebestand", "Choose the portfolio file"},
    BilingualString{IDS_ASRS_WEIGHT_COLUMNS, "Strategie|Schema|Gewicht", "Strategy|Schema|Weight"},
    BilingualString{IDS_ASRS_NOT_A_NUMBER, "%1 is geen geldig getal.", "%1 is not a valid number."},
    BilingualString{DialogTextId(IDD_ADVICE, 57670), "&Help", "&Help"},
    BilingualString{IDS_ADV_CHECKING, "Nalopen portefeuilles", "Checking portfolios"},
    BilingualString{IDS_ADV_STOPPED, "Onderbroken door gebruiker", "Interrupted by the user"},
    BilingualString{IDS_ADV_ASK_STOP_BLOCKED,
                    "Eén of meerdere portefeuilles bevatten al transacties met de werkdatum.\nAdviezen hiervoor "
                    "worden niet uitgevoerd.\n\nWilt u stoppen?",
                    "One or more portfolios already hold transactions on the working date.\nTheir advice will not "
                    "be carried out.\n\nDo you want to stop?"},
    BilingualString{IDS_ADV_ASK_MISSING_PRICES,
                    "Van sommige opties is de huidige koers onbekend.\nDeze worden niet automatisch verwerkt.\n\nWilt "
                    "u de ontbrekende koersen toevoegen?",
                    "The current price of some options is unknown.\nThey will not be processed automatically.\n\nDo "
                    "you want to add the missing prices?"},
    BilingualString{IDS_ADV_ASK_START, "Controle gereed.\n\nVerwerking starten?",
                    "Check completed.\n\nStart processing?"},
};

}  // namespace program_strings
