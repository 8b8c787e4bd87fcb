/*
 * Each array is one popup as a flat list of rows, whose depth gives the nesting: 0 is the title
 * row, 1 an entry, 2 an entry of the submenu above it. A row with id 0 is no command: with text
 * below the title it opens a submenu, with null texts it is a separator. Both languages share a
 * row's depth and id, so a command is added or moved for both at once. The same id in several
 * menus stands for the same command.
 */
#pragma once
// The context menus of the module window's panes, Dutch and English.
#include "bilingual.h"

namespace res_ids {

// These ids are not tied to the arrays here, so a new menu needs both an id and an array.
inline constexpr unsigned IDR_MDL_MAIN = 10222;
inline constexpr unsigned IDR_MDL_SUB = 239;
inline constexpr unsigned IDR_MDL_SCHEMAS = 229;
inline constexpr unsigned IDR_MDL_SCHEMA = 230;
inline constexpr unsigned IDR_MDL_STOCK = 231;
inline constexpr unsigned IDR_MDL_INFO_STOCKS = 232;
inline constexpr unsigned IDR_MDL_DRAG = 235;
inline constexpr unsigned IDR_MDL_PF_CONTAINER = 236;
inline constexpr unsigned IDR_MDL_PF = 237;
inline constexpr unsigned IDR_MDL_INFO_PORTFOLIOS = 250;
inline constexpr unsigned IDR_MDL_PROPERTIES = 21005099;

}  // namespace res_ids

namespace module_menus {

using Line = BilingualMenuLine;

// Rows spell out Line so that std::array can deduce its element type and length; a new row needs
// no count to be changed.
inline constexpr std::array kMainNodeMenu{
    Line{0, 0, "Main", "Main"},
    Line{1, 32839, "Voeg &module toe", "Add &Module"},
    Line{1, 32852, "Module --> Totaal", "Module --> Totals"},
    Line{1, 32853, "Totaal --> Module", "Totals --> Module"},
    Line{1, 32854, "&Optimaliseer", "&Optimise"},
    Line{1, 32856, "&Herberekening", "&Recalculate"},
    Line{1, 32863, "&Advies", "&Advice"},
};

// The Wizard row has id 0 and opens a submenu; the two depth 2 rows belong to it, and the next
// depth 1 row returns to the popup.
inline constexpr std::array kSubNodeMenu{
    Line{0, 0, "Sub", "Sub"},
    Line{1, 32931, "Voeg &fonds toe", "Add &Stock"},
    Line{1, 32839, "Voeg &module toe", "Add &Module"},
    Line{1, 32848, "&Verwijder module", "&Delete Module"},
    Line{1, 0, "&Wizard", "&Wizard"},
    Line{2, 32845, "&Modules", "&Modules"},
    Line{2, 32897, "&Portefeuille", "&Portfolio"},
    Line{1, 32854, "&Optimaliseer", "&Optimise"},
    Line{1, 32856, "&Herberekening", "&Recalculate"},
};

inline constexpr std::array kSchemaContainerMenu{
    Line{0, 0, "Strat", "Strat"},
    Line{1, 32842, "Voeg &Strategieschema toe", "Add &Strategy Schema"},
};

inline constexpr std::array kSchemaMenu{
    Line{0, 0, "Stra", "Stra"},
    Line{1, 32846, "&Verwijder Strategieschema", "&Delete Strategy Schema"},
};

inline constexpr std::array kStockNodeMenu{
    Line{0, 0, "Stock", "Stock"},
    Line{1, 32847, "&Verwijder Fonds", "&Delete Stock"},
    Line{1, 32854, "&Optimaliseer", "&Optimise"},
    Line{1, 32856, "&Herberekening", "&Recalculate"},
};

// Add Module is 32860 here but 32839 in the main and sub node menus, so the two are separate
// commands, while Delete Module is 32848 here as in kSubNodeMenu.
inline constexpr std::array kPfContainerMenu{
    Line{0, 0, "PF cont.", "PF cont."},
    Line{1, 32859, "Voeg &Portefeuille toe", "Add &Portfolio"},
    Line{1, 32860, "Voeg &module toe", "Add &Module"},
    Line{1, 32848, "&Verwijder module", "&Delete Module"},
    Line{1, 32861, "Afwezige &waarden", "Missing &Values"},
};

inline constexpr std::array kPfNodeMenu{
    Line{0, 0, "PF", "PF"},
    Line{1, 32862, "&Verwijder Portefeuille", "&Delete Portfolio"},
    Line{1, 32861, "Afwezige &waarden", "Missing &Values"},
};

inline constexpr std::array kDragMenu{
    Line{0, 0, "Drag", "Drag"},
    Line{1, 32858, "&Verplaatsen", "&Move"},
    Line{1, 32857, "&Kopiëren", "&Copy"},
};

inline constexpr std::array kInfoStocksMenu{
    Line{0, 0, "Info", "Info"},
    Line{1, 32849, "Ver&wijder", "&Delete"},
    Line{1, 0, "&Grafiek", "&Chart"},
    Line{2, 32850, "&Aan- en Verkopen", "&Buys and Sells"},
    Line{2, 32851, "&Strategie", "&Strategy"},
    Line{1, 0, nullptr, nullptr},
    Line{1, 32855, "Bereken &Signaal", "Compute &Signal"},
    Line{1, 32889, "&Eigenschappen", "P&roperties"},
    Line{1, 32907, "&Portefeuille", "&Portfolio"},
};

// Chart and Compute repeat words under different ids: Performance is 32869 in the first and 32872
// in the second. In English, Compute is marked at its o, as Chart has the C.
inline constexpr std::array kInfoPortfoliosMenu{
    Line{0, 0, "Info", "Info"},
    Line{1, 0, "&Grafiek", "&Chart"},
    Line{2, 32867, "&Waarde", "&Value"},
    Line{2, 32868, "W&inst", "Pro&fit"},
    Line{2, 32869, "&Performance", "&Performance"},
    Line{2, 32870, "&Rend./Risico", "&Return/Risk"},
    Line{2, 32909, "&Gelijkmatigheid", "&Smoothness"},
    Line{2, 32910, "&Margin", "&Margin"},
    Line{1, 0, "&Bereken", "C&ompute"},
    Line{2, 32871, "&Waarde en Winst", "&Value and Profit"},
    Line{2, 32872, "&Performance", "&Performance"},
    Line{2, 32873, "&Rend./Risico", "&Return/Risk"},
    Line{2, 32913, "&Gelijkmatigheid", "&Smoothness"},
    Line{2, 32883, "&Dagrendement", "&Day Return"},
    Line{2, 32874, "&Alles", "&All"},
    Line{1, 32875, "&Laad portefeuille", "&Load Portfolio"},
    Line{1, 32882, "&Toon transacties", "Show &Transactions"},
    Line{1, 32892, "&Exporteer", "&Export"},
};

// Dutch Copy is marked at the o, since Knippen already holds the K.
inline constexpr std::array kPropertiesMenu{
    Line{0, 0, "Prop", "Prop"},
    Line{1, 1027, "&Knippen", "Cu&t"},
    Line{1, 1028, "K&opiëren", "&Copy"},
    Line{1, 1029, "&Plakken", "&Paste"},
    Line{1, 0, nullptr, nullptr},
    Line{1, 1025, "Eigenschap &toevoegen", "&Add Property"},
    Line{1, 1026, "Eigenschap &verwijderen", "&Delete Property"},
};

}  // namespace module_menus
