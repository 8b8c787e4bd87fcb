#pragma once
// The HTML tables of a page as rows of cell texts, read from its tokens.
#include "zhtml.h"

#include <string>
#include <vector>

struct ZTable {
    std::vector<std::vector<std::string>> rows;
};

// Appends the tables of html to tables in the order of their start tags. A
// cell's texts and link texts become one cell each (cleaned with
// ZHtml::CleanText); a nested table's rows go to it, and the cells after its
// end to the enclosing table's last row; the chosen OPTION of a SELECT (its
// attributes exactly " SELECTED") inside a cell is a cell too.
void ExtractTables(const ZHtml& html, std::vector<ZTable>* tables);
