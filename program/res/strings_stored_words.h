#pragma once
// Words that files keep as they are (the keys and choices of import.ini), as
// the user reads them, and what a window says of data deleted under it,
// Dutch and English.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {
// The import.ini words, in the order of kImportIniWords below.
inline constexpr unsigned IDS_INI_WORD_FIRST = 21008700;
// The transaction kinds, in the order of their codes (kActionWords below).
inline constexpr unsigned IDS_ACTION_WORD_FIRST = 21008720;
// A window's stock deleted from the price file while the window showed it.
inline constexpr unsigned IDS_STRATEGY_STOCK_DELETED = 21008760;
}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The stored word and its text: text i has id IDS_INI_WORD_FIRST + i.
struct StoredWord {
    const char* stored;
    const char* dutch;
    const char* english;
};

inline constexpr StoredWord kImportIniWords[] = {
    {"Content", "Inhoud", "Content"},
    {"Extension", "Extensie", "Extension"},
    {"Filename", "Bestandsnaam", "File name"},
    {"FilenameTitle", "Bestandsnaam en titel", "File name and title"},
    {"Title", "Titel", "Title"},
    {"HTML", "HTML", "HTML"},
    {"Spreadsheet", "Spreadsheet", "Spreadsheet"},
    {"Teletekst", "Teletekst", "Teletext"},
    {"History", "Historie", "History"},
    {"Format", "Formaat", "Format"},
    {"OrderDependent", "Volgorde vast", "Fixed order"},
    {"Scol", "Kolom fonds", "Stock column"},
    {"Slong", "Fondsnaam (1) of afkorting (0)", "Stock name (1) or abbreviation (0)"},
    {"Dcol", "Kolom datum", "Date column"},
    {"DFormat", "Datumformaat", "Date format"},
    {"Vcol", "Kolom koers", "Price column"},
    {"OCFormat", "Patroon calls", "Call pattern"},
    {"OCcol", "Kolom volume calls", "Call volume column"},
    {"OPFormat", "Patroon puts", "Put pattern"},
    {"OPcol", "Kolom volume puts", "Put volume column"},
};

// The transaction kinds by code: portfolio files and advice lines keep the
// stored word, windows show the text.
inline constexpr StoredWord kActionWords[] = {
    {"BuyStock", "Aankoop aandelen", "Buy shares"},
    {"SellStock", "Verkoop aandelen", "Sell shares"},
    {"OpenBuy", "Openen koop", "Open buy"},
    {"OpenSell", "Openen verkoop", "Open sell"},
    {"CloseBuy", "Sluiten koop", "Close buy"},
    {"CloseSell", "Sluiten verkoop", "Close sell"},
    {"Expiration", "Expiratie", "Expiration"},
    {"Dividend", "Dividend", "Dividend"},
    {"Deposit", "Storting", "Deposit"},
    {"Withdrawal", "Opname", "Withdrawal"},
    {"Interest", "Rente", "Interest"},
    {"Costs", "Kosten", "Costs"},
};

template <std::size_t N>
constexpr std::array<BilingualString, N> storedWordStrings(const StoredWord (&words)[N], unsigned first)
{
    std::array<BilingualString, N> strings{};
    for (std::size_t i = 0; i < N; ++i)
        strings[i] = BilingualString{first + unsigned(i), words[i].dutch, words[i].english};
    return strings;
}

inline constexpr auto kStoredWordStrings = joinStrings(
    storedWordStrings(kImportIniWords, IDS_INI_WORD_FIRST), storedWordStrings(kActionWords, IDS_ACTION_WORD_FIRST),
    std::array{BilingualString{IDS_STRATEGY_STOCK_DELETED, "Het fonds %1 is uit het koersbestand verwijderd. Kies een ander fonds.",
                               "The stock %1 has been removed from the price file. Choose another stock."}});

}  // namespace program_strings
