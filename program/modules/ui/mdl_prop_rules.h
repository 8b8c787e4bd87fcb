#pragma once
// The rules of the property pane, free of widgets: which value a property
// shows (its own, else the nearest ancestor's), which texts a cell takes,
// unique portfolio names, the name choices of a user property, and what an
// edited value changes in the node.
#include <string>
#include <vector>

class ZModule;
class ZModuleDoc;

struct ZShownValue {
    std::string text;
    bool inherited = false;  // shown in red: an ancestor's value
};
ZShownValue ShownPropertyValue(const ZModuleDoc& doc, const ZModule& node, const std::string& name);

// Whether the property at index may be removed here.
bool IsRemovableProperty(const ZModule& node, std::size_t index);

// A "Datum" of a stock module: an existing date written as eight digits.
bool IsModuleDateText(const std::string& text);
// A parameter value: exactly the decimal text of a 32-bit whole number.
bool IsParameterText(const std::string& text);
// Whether the value cell of row name (a parameter row when isParameter) takes text.
bool AcceptsValue(const ZModule& node, const std::string& name, bool isParameter, const std::string& text);

bool IsPortfolioNameUsed(const ZModule& node, const std::string& name);
// name, else "name(1)" ... "name(9999)": the first no portfolio node or container of root uses.
std::string MakeUniqueName(const ZModule& root, const std::string& name);

// The names a user property may be renamed to ("|Fonds|Strategie..."), those no row shows yet.
std::string NameChoices(const ZModule& node, const std::vector<std::string>& shownNames);

// Stores an edited value cell of row name; the text actually stored
// (a portfolio name made unique), or nothing changed when *changed is false.
std::string ApplyValue(const ZModule& root, ZModule& node, const std::string& name, std::string text, bool* changed);

// Renames the user property at index, keeping value as its value.
void RenameProperty(ZModule& node, std::size_t index, const std::string& newName, const std::string& value);
