#pragma once
// What one print object has been told: the layout's names, the items in
// their places, header, footer and the caller's choices of printer, paper and
// orientation. The print dialog and the layout editor work on it; the
// component object holds one.
#include "print_item.h"
#include "print_layout.h"

#include <array>
#include <memory>
#include <string>

class ZPrintJob {
public:
    // Puts item into the first free place; false when all 100 are taken.
    bool Add(std::unique_ptr<ZPrintItem> item);
    // The item in place n, or null.
    ZPrintItem* Item(int place) const;
    // Places in use, from 0.
    int ItemCount() const;

    ZPrintLayout layout;
    std::string header;
    std::string footer;
    std::string device;    // empty: not chosen by the caller
    int orientation = -1;  // -1: the stored layout's
    int paperFormat = -1;  // -1: the stored layout's
    std::string reservedText;

private:
    std::array<std::unique_ptr<ZPrintItem>, kItemPlaces> m_items;
};

// Opens the print component's help file (beside the library, "hlp" for its
// last three characters) at a context; tells the user when it is missing.
void ShowPrintHelp(int contextId);
