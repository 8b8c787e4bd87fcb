#pragma once
// The page as the browser saves it: its root element's HTML between
// "<HTML>\n" and "\n</HTML>" (the doctype and the root tag's attributes are
// not kept).
#include <string>
#include <string_view>

// The HTML inside the page's root element; the page without its doctype
// when it has no HTML element.
std::string RootInnerHtml(std::string_view page);
std::string SavedPageText(std::string_view page);
