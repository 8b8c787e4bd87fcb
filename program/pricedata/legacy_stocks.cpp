/*
 * Fills in the settings of stocks from old price files by looking up the stock's name in a fixed
 * table. SetLegacyDefaults takes the first row whose name matches and stops there; a name that is
 * not in the table leaves the stock unchanged. The import name and abbreviation are added to the
 * stock's lists, while the other settings are overwritten.
 */
#include "stock.h"

namespace {

// Settings of the stocks that price files before version 5 carried
// implicitly; files of that age name no others.
struct LegacyStock {
    // The whole name has to match: "VENDEX" and "VENDEX N.V." select different rows.
    const char* name;
    const char* importName;  // null: none
    const char* abbreviation;
    // Rows without an import name have 0 here and in the two fields below; rows with one have 1
    // here.
    std::int16_t autoImport;
    std::int16_t teletextPage;
    std::int16_t loadType;
};

// The search is linear, so the rows need no sorting, but a second row with the same name would
// never be reached. The import name can differ from the stock's own: "ING-GROEP" is imported as
// "INT.NEDERL.GROEP".
constexpr LegacyStock kLegacyStocks[] = {
    {"ABN AMRO", "ABN AMRO BANK", "AAB", 1, 577, 1},
    {"ACF HOLDING", nullptr, "ACF", 0, 0, 0},
    {"AEGON", "AEGON", "AGN", 1, 576, 1},
    {"AEX", "AEX-index", "AEX", 1, 577, 3},
    {"AHOLD", "AHOLD", "AH", 1, 576, 1},
    {"AKZO NOBEL", "AKZO", "AKZ", 1, 577, 1},
    {"ASM LITHOGRAPHY", "ASM LITHOGRAPHY", "ASML", 1, 576, 1},
    {"ASR VERZ GROEP", "ASR VERZ.GROEP", "ASR", 1, 575, 1},
    {"BAAN COMPANY", "BAAN COMPANY", "BAAN", 1, 576, 1},
    {"BEGEMANN", nullptr, "BGG", 0, 0, 0},
    {"BOLSWESSANEN", "BOLS-WESSANEN", "BSW", 1, 576, 1},
    {"BIJENKORF", "BIJENKORF", "KBB", 1, 575, 1},
    {"BROCACEF", nullptr, "BROC", 0, 0, 0},
    {"CAP GEMINI", "CAP GEMINI", "CAP", 1, 575, 1},
    {"CSM", "CSM", "CSM", 1, 575, 1},
    {"DOLLAR", "DOLLAR/GULDEN", "DEX", 1, 575, 2},
    {"DORDTSCHE PETR", "DORDTSCHE PETR.", "DRT", 1, 576, 1},
    {"DSM", "DSM", "DSM", 1, 576, 1},
    {"ELSEVIER", "ELSEVIER", "ELS", 1, 576, 1},
    {"EUROTOP 100", "EUROTOP 100 INDEX", "E100", 1, 576, 2},
    {"FORTIS AMEV", "FORTIS AMEV", "FOR", 1, 576, 1},
    {"GETRONICS", "GETRONICS", "GTN", 1, 575, 1},
    {"GISTBROCADES", nullptr, "GIS", 0, 0, 0},
    {"GOUD", "GOUD", "GD", 1, 575, 1},
    {"HAGEMEYER", "HAGEMEYER", "HGM", 1, 575, 1},
    {"HEINEKEN", "HEINEKEN", "HEI", 1, 576, 1},
    {"HOOGOVENS", "HOOGOVENS", "HO", 1, 576, 1},
    {"HUNTER DOUGLAS", "HUNTER DOUGLAS", "HDG", 1, 575, 1},
    {"IHC CALAND", "IHC CALAND", "IHC", 1, 575, 1},
    {"ING-GROEP", "INT.NEDERL.GROEP", "ING", 1, 577, 1},
    {"INTERNATIO MULLER", "INTERNATIO MULLER", "IM", 1, 575, 1},
    {"KLM", "KON.LUCHTVAARTMIJ.", "KLM", 1, 577, 1},
    {"KNP BT", "KON. KNP BT", "KKB", 1, 576, 1},
    {"KON OLIE", "KON. OLIE", "RD", 1, 577, 1},
    {"KON. TEN CATE", nullptr, "KTC", 0, 0, 0},
    {"KPN", "KPN", "KPN", 1, 576, 1},
    {"NEDLLOYD", "NEDLLOYD", "NDL", 1, 576, 1},
    {"NUMICO", "NUMICO", "NUM", 1, 575, 1},
    {"OCE-GRINT", "OCE-VD GRINTEN", "OCE", 1, 576, 1},
    {"PAKHOED", "PAKHOED", "PAK", 1, 575, 1},
    {"PHILIPS", "PHILIPS", "PHI", 1, 577, 1},
    {"POLYGRAM", "POLYGRAM", "PLG", 1, 575, 1},
    {"RANDSTAD", "RANDSTAD", "RAND", 1, 576, 1},
    {"STAD ROTTERDAM", nullptr, "SR", 0, 0, 0},
    {"TNT post groep", "TNT post groep", "TPG", 1, 576, 1},
    {"STORK", "STORK", "STO", 1, 575, 1},
    {"TOP 5", "TOP 5 INDEX OPTIE", "TOP5", 1, 576, 2},
    {"UNILEVER", "UNILEVER", "UN", 1, 577, 1},
    {"V OMMEREN", "VAN OMMEREN", "VO", 1, 576, 1},
    {"VENDEX", nullptr, "VI", 0, 0, 0},
    {"VENDEX N.V.", "VENDEX N.V.", "VDX", 1, 576, 1},
    {"VNU", "VNU", "VNU", 1, 575, 1},
    {"WOLTERS KLUWER", "WOLTERS KLUWER", "WKL", 1, 575, 1},
    {"ZILVER", "ZILVER", "SI", 1, 575, 1},
};

} // namespace

// Meant to run once for a stock, since emplace_back does not look for duplicates and a second call
// would add the import name and abbreviation again.
void ZStock::SetLegacyDefaults()
{
    for (const LegacyStock& legacy : kLegacyStocks) {
        if (name != legacy.name)
            continue;
        // A string cannot be built from a null pointer. "ACF HOLDING" therefore gets its
        // abbreviation but no import name.
        if (legacy.importName)
            importNames.emplace_back(legacy.importName);
        abbreviations.emplace_back(legacy.abbreviation);
        // Set for every row that matches, including those whose import settings are all 0.
        hasOptions = 1;
        autoImport = legacy.autoImport;
        teletextPage = legacy.teletextPage;
        loadType = legacy.loadType;
        return;
    }
}
