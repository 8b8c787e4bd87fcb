#pragma once
// The texts of the sector document, its engine and its classification
// dialogs, Dutch and English.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

inline constexpr unsigned IDD_ASR_XSTOCK = 361;
inline constexpr unsigned IDD_ASR_MANUAL = 366;
inline constexpr unsigned IDD_ASR_NAME = 368;
inline constexpr unsigned IDD_ASR_PARAMETERS = 371;
inline constexpr unsigned IDD_ASR_STRATS = 379;
inline constexpr unsigned IDD_ASR_AUTO = 400;

inline constexpr unsigned IDS_ASR_CANNOT_FIND_SECTOR = 21007000;
inline constexpr unsigned IDS_ASR_CANNOT_FIND_STRATEGY = 21007001;
inline constexpr unsigned IDS_ASR_BAD_STRATEGY_SPEC = 21007002;
inline constexpr unsigned IDS_ASR_CANNOT_FIND_SCHEMA = 21007003;
inline constexpr unsigned IDS_ASR_CANNOT_LOAD_STRATEGY = 21007004;
inline constexpr unsigned IDS_ASR_ASK_STOCK = 21007005;
inline constexpr unsigned IDS_ASR_SYSTEM_WITHOUT_SCHEMA = 21007006;
inline constexpr unsigned IDS_ASR_PHASE_SIGNALS = 21007007;
inline constexpr unsigned IDS_ASR_PHASE_PREPARE = 21007008;
inline constexpr unsigned IDS_ASR_PHASE_DAYS = 21007009;
inline constexpr unsigned IDS_ASR_CALCULATING = 21007010;
inline constexpr unsigned IDS_ASR_UNCLASSIFIED = 21007011;
inline constexpr unsigned IDS_ASR_UNCLASSIFIED_N = 21007012;
inline constexpr unsigned IDS_ASR_REST = 21007013;
inline constexpr unsigned IDS_ASR_SECTOR_N = 21007014;
inline constexpr unsigned IDS_ASR_CHOOSE_STOCKS_FIRST = 21007015;
inline constexpr unsigned IDS_ASR_AT_LEAST_3 = 21007016;
inline constexpr unsigned IDS_ASR_SELECT_SECTOR_FIRST = 21007017;
inline constexpr unsigned IDS_ASR_SECTOR_EXISTS = 21007018;
inline constexpr unsigned IDS_ASR_SCHEMA_FIRST = 21007019;
inline constexpr unsigned IDS_ASR_SELECT_ONE_SECTOR = 21007020;
inline constexpr unsigned IDS_ASR_FILL_GROUP = 21007021;
inline constexpr unsigned IDS_ASR_FILL_NAME = 21007022;
inline constexpr unsigned IDS_ASR_SELECT_STRATEGY = 21007023;
inline constexpr unsigned IDS_ASR_ONLY_NEW = 21007024;
inline constexpr unsigned IDS_ASR_SELECT_ROWS = 21007025;
inline constexpr unsigned IDS_ASR_DAYS_AT_LEAST_1 = 21007026;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

inline constexpr std::array kSectorStrings{
    // The document and the engine.
    BilingualString{IDS_ASR_CANNOT_FIND_SECTOR, "Kan sector %1 niet vinden.", "Cannot find sector %1."},
    BilingualString{IDS_ASR_CANNOT_FIND_STRATEGY, "Kan strategie %1/%2 niet vinden.", "Cannot find strategy %1/%2."},
    BilingualString{IDS_ASR_BAD_STRATEGY_SPEC, "Incorrecte strategie specificatie.\n%1",
                    "Incorrect strategy specification.\n%1"},
    BilingualString{IDS_ASR_CANNOT_FIND_SCHEMA, "Kan strategieschema niet vinden.", "Cannot find strategy schema."},
    BilingualString{IDS_ASR_CANNOT_LOAD_STRATEGY, "Kan strategie niet laden.", "Cannot load strategy."},
    BilingualString{IDS_ASR_ASK_STOCK, "Kan het fonds %1 niet vinden.\nWilt u hiervoor het juiste fonds aangeven?",
                    "Cannot find the stock %1.\nDo you want to point out the right stock?"},
    BilingualString{IDS_ASR_SYSTEM_WITHOUT_SCHEMA,
                    "Het systeem %1 gebruikt een strategieschema dat niet meer bestaat.\nKies eerst een schema voor dit systeem.",
                    "The system %1 uses a strategy schema that no longer exists.\nChoose a schema for this system first."},
    BilingualString{IDS_ASR_PHASE_SIGNALS, "Sector signalen", "Sector signals"},
    BilingualString{IDS_ASR_PHASE_PREPARE, "Voorbereiding", "Preparation"},
    BilingualString{IDS_ASR_PHASE_DAYS, "Dagberekening", "Daily calculation"},
    BilingualString{IDS_ASR_CALCULATING, "Berekening sectorindeling", "Calculating sector classification"},
    BilingualString{IDS_ASR_UNCLASSIFIED, "Niet ingedeeld", "Not classified"},
    BilingualString{IDS_ASR_UNCLASSIFIED_N, "Niet ingedeeld (%1)", "Not classified (%1)"},
    BilingualString{IDS_ASR_REST, "Rest", "Rest"},
    BilingualString{IDS_ASR_SECTOR_N, "Sector %1", "Sector %1"},
    BilingualString{IDS_ASR_CHOOSE_STOCKS_FIRST, "Geef eerst aan welke fondsen u wilt indelen.",
                    "First choose the stocks you want to classify."},
    BilingualString{IDS_ASR_AT_LEAST_3, "Er moeten minimaal 3 fondsen zijn.", "There must be at least 3 stocks."},
    BilingualString{IDS_ASR_SELECT_SECTOR_FIRST, "Selecteer eerst een sector", "Select a sector first"},
    BilingualString{IDS_ASR_SECTOR_EXISTS, "Deze sector bestaat al.\nKies een andere naam.",
                    "This sector already exists.\nChoose another name."},
    BilingualString{IDS_ASR_SCHEMA_FIRST, "Vul eerst minstens 1 strategieschema in",
                    "Enter at least 1 strategy schema first"},
    BilingualString{IDS_ASR_SELECT_ONE_SECTOR, "Selecteer minstens één sector.", "Select at least one sector."},
    BilingualString{IDS_ASR_FILL_GROUP, "Vul een groepsnaam in.", "Enter a group name."},
    BilingualString{IDS_ASR_FILL_NAME, "Vul een naam in.", "Enter a name."},
    BilingualString{IDS_ASR_SELECT_STRATEGY, "Selecteer één strategie.", "Select one strategy."},
    BilingualString{IDS_ASR_ONLY_NEW, "U kunt alleen de nieuwe indeling aanpassen.",
                    "You can only change the new classification."},
    BilingualString{IDS_ASR_SELECT_ROWS, "Selecteer welke combinaties u wilt verwijderen.",
                    "Select the combinations you want to remove."},
    BilingualString{IDS_ASR_DAYS_AT_LEAST_1, "Het aantal dagen moet minstens 1 zijn.",
                    "The number of days must be at least 1."},
};

}  // namespace program_strings
