/*
 * Finds a page's root element by plain text search, without parsing the HTML, and wraps its
 * content in a fixed root tag. SavedPageText builds on RootInnerHtml, which uses FindTag for both
 * ends of the element.
 */
#include "browser_page.h"

#include <algorithm>
#include <cctype>

namespace {

// The first place of a tag named name ("<html" followed by '>' or a blank),
// ignoring case, at or after from.
std::size_t FindTag(std::string_view page, std::string_view name, std::size_t from)
{
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    for (auto it = page.begin() + static_cast<std::ptrdiff_t>(from);;) {
        it = std::search(it, page.end(), name.begin(), name.end(), same);
        if (it == page.end())
            return std::string_view::npos;
        const std::size_t at = static_cast<std::size_t>(it - page.begin());
        const std::size_t after = at + name.size();
        // Rejects longer names that merely begin the same way, such as htmlx; a name cut off by
        // the end of the page still counts.
        if (after >= page.size() || page[after] == '>' || std::isspace(static_cast<unsigned char>(page[after])))
            return at;
        ++it;
    }
}

} // namespace

std::string RootInnerHtml(std::string_view page)
{
    const std::size_t open = FindTag(page, "<html", 0);
    if (open != std::string_view::npos) {
        const std::size_t start = page.find('>', open);
        if (start != std::string_view::npos) {
            std::size_t end = std::string_view::npos;
            // The last closing tag wins, so an earlier one inside a script does not cut the page
            // short. With the opening tag's '>' at 5 and the last closing tag at 10, characters 6
            // to 9 are kept; without a closing tag, everything to the end.
            for (std::size_t at = FindTag(page, "</html", start); at != std::string_view::npos;
                 at = FindTag(page, "</html", at + 1))
                end = at;
            return std::string(page.substr(start + 1, end == std::string_view::npos ? page.npos : end - start - 1));
        }
    }
    // Without a root tag the browser makes one around everything after the doctype.
    std::string_view body = page;
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && body.substr(first, 2) == "<!") {
        const std::size_t close = body.find('>', first);
        body = close == std::string_view::npos ? std::string_view() : body.substr(close + 1);
    }
    return std::string(body);
}

std::string SavedPageText(std::string_view page) { return "<HTML>\n" + RootInnerHtml(page) + "\n</HTML>"; }
