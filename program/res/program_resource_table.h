/*
 * Cuts the bilingual menus, strings and language texts down to the language given as template
 * argument and ties them together in one ResourceTable. Each piece is first stored in a
 * function-local static, then listed by id or name in an array, and the last static points to
 * those arrays. The table holds only pointers and counts, so what it points to must have static
 * storage and be declared before the entry that refers to it. A caller gets a reference to the
 * same table on every call for a language.
 */
#pragma once
// The program's resource table in one language. The built-in resources use
// the Dutch one; the English module exports the English one.
#include "module_menus.h"
#include "program_menus.h"
#include "program_strings.h"

// Each language instantiates its own set of statics, so the Dutch and the English table share no
// storage. A new menu needs two additions here: a static that holds its nodes in the chosen
// language, and a MenuResource that ties that static to an id. With only the first, the table has
// no entry for it.
template <ResourceLanguage Language>
const ResourceTable& programResourceTable()
{
    using namespace res_ids;
    // These arrays are static because the table keeps their addresses after the function returns;
    // as ordinary locals they would leave every MenuResource pointing at dead stack memory. Being
    // constexpr, they are worked out while compiling, so a menu definition that cannot be
    // evaluated then stops the build.
    static constexpr auto mainMenu = menuIn(Language, program_menus::kMainMenu);
    static constexpr auto priceMenu = menuIn(Language, program_menus::kPriceWindowMenu);
    static constexpr auto portfolioMenu = menuIn(Language, program_menus::kPortfolioWindowMenu);
    static constexpr auto moduleMenu = menuIn(Language, program_menus::kModuleWindowMenu);
    static constexpr auto sectorMenu = menuIn(Language, program_menus::kSectorWindowMenu);
    static constexpr auto pfCurrentMenu = menuIn(Language, program_menus::kPfCurrentMenu);
    static constexpr auto pfHistoryMenu = menuIn(Language, program_menus::kPfHistoryMenu);
    static constexpr auto constructionMenu = menuIn(Language, program_strings::kConstructionMenu);
    static constexpr auto mdlMainMenu = menuIn(Language, module_menus::kMainNodeMenu);
    static constexpr auto mdlSubMenu = menuIn(Language, module_menus::kSubNodeMenu);
    static constexpr auto mdlSchemasMenu = menuIn(Language, module_menus::kSchemaContainerMenu);
    static constexpr auto mdlSchemaMenu = menuIn(Language, module_menus::kSchemaMenu);
    static constexpr auto mdlStockMenu = menuIn(Language, module_menus::kStockNodeMenu);
    static constexpr auto mdlPfContainerMenu = menuIn(Language, module_menus::kPfContainerMenu);
    static constexpr auto mdlPfMenu = menuIn(Language, module_menus::kPfNodeMenu);
    static constexpr auto mdlDragMenu = menuIn(Language, module_menus::kDragMenu);
    static constexpr auto mdlInfoStocksMenu = menuIn(Language, module_menus::kInfoStocksMenu);
    static constexpr auto mdlInfoPortfoliosMenu = menuIn(Language, module_menus::kInfoPortfoliosMenu);
    static constexpr auto mdlPropertiesMenu = menuIn(Language, module_menus::kPropertiesMenu);
    // Pointer plus count gives menus of different lengths one entry type, which the arrays
    // themselves do not have. The size of the list is deduced, so menus.size() below follows by
    // itself when an entry is added or removed. Take data() and size() from the same array in each
    // entry: nothing checks that they belong together.
    static const std::array menus{
        MenuResource{IDR_MAINFRAME, mainMenu.data(), mainMenu.size()},
        MenuResource{IDR_QUORINTYPE, priceMenu.data(), priceMenu.size()},
        MenuResource{IDR_PORTFOLIOTYPE, portfolioMenu.data(), portfolioMenu.size()},
        MenuResource{IDR_MODULETYPE, moduleMenu.data(), moduleMenu.size()},
        MenuResource{IDR_SECTORTYPE, sectorMenu.data(), sectorMenu.size()},
        MenuResource{IDR_PFCURRENT, pfCurrentMenu.data(), pfCurrentMenu.size()},
        MenuResource{IDR_PFHISTORY, pfHistoryMenu.data(), pfHistoryMenu.size()},
        MenuResource{IDR_CNSTRPF, constructionMenu.data(), constructionMenu.size()},
        MenuResource{IDR_MDL_MAIN, mdlMainMenu.data(), mdlMainMenu.size()},
        MenuResource{IDR_MDL_SUB, mdlSubMenu.data(), mdlSubMenu.size()},
        MenuResource{IDR_MDL_SCHEMAS, mdlSchemasMenu.data(), mdlSchemasMenu.size()},
        MenuResource{IDR_MDL_SCHEMA, mdlSchemaMenu.data(), mdlSchemaMenu.size()},
        MenuResource{IDR_MDL_STOCK, mdlStockMenu.data(), mdlStockMenu.size()},
        MenuResource{IDR_MDL_PF_CONTAINER, mdlPfContainerMenu.data(), mdlPfContainerMenu.size()},
        MenuResource{IDR_MDL_PF, mdlPfMenu.data(), mdlPfMenu.size()},
        MenuResource{IDR_MDL_DRAG, mdlDragMenu.data(), mdlDragMenu.size()},
        MenuResource{IDR_MDL_INFO_STOCKS, mdlInfoStocksMenu.data(), mdlInfoStocksMenu.size()},
        MenuResource{IDR_MDL_INFO_PORTFOLIOS, mdlInfoPortfoliosMenu.data(), mdlInfoPortfoliosMenu.size()},
        MenuResource{IDR_MDL_PROPERTIES, mdlPropertiesMenu.data(), mdlPropertiesMenu.size()},
    };
    static constexpr auto strings = stringsIn(Language, program_strings::kStrings);
    // Unlike the menus and strings this is built at run time, on the first call. It has to be
    // complete before customs takes its address and length, and has to stay unchanged afterwards,
    // because a string that reallocates would leave customs with a stale pointer.
    static const std::string languageTexts = languageTextsIn(Language, program_strings::kLanguageTexts);
    // Type and name together identify a custom resource. The quotation marks inside
    // kLanguageTextsName belong to the name, and the tests ask for it with them.
    static const std::array customs{
        CustomResource{kLanguageTextsType, kLanguageTextsName, languageTexts.data(), languageTexts.size()},
    };
    // After the version come three pairs of pointer and count: strings, menus, customs. The counts
    // are all plain sizes, so keep each one next to its own pointer. A table without a certain
    // kind passes nullptr and 0, as the component table in the tests does for menus and customs.
    static const ResourceTable table{kResourceTableVersion, strings.data(), strings.size(), menus.data(),
                                     menus.size(),          customs.data(), customs.size()};
    return table;
}
