/*
 * Turns a downloaded HTML page into a text file and judges whether the text looks complete.
 * ConvertPage drives the steps: it reads the page, extracts the text with PageText, tidies it with
 * CleanPageText, saves it, removes the page and lets IsPageIncomplete read the saved file back.
 */
#include "page_text.h"

#include "output_folder.h"
#include "safe_save.h"
#include "url_list.h"
#include "zhtml.h"

#include <filesystem>
#include <fstream>

namespace quoteserv {

// A break is only noted and is written when another character follows. So two line feeds, "Pagina
// 3&nbsp;x" and a final CR LF become one CR LF and "Pagina: 3 x".
std::string CleanPageText(std::string_view text)
{
    static constexpr std::string_view kNbsp = "&nbsp;";
    static constexpr std::string_view kPage = "Pagina ";
    std::string out;
    out.reserve(text.size());
    bool breakPending = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            breakPending = true;
            ++i;
            continue;
        }
        if (breakPending) {
            out += "\r\n";
            breakPending = false;
        }
        if (text.substr(i, kNbsp.size()) == kNbsp) {
            out += ' ';
            i += kNbsp.size();
        } else if (text.substr(i, kPage.size()) == kPage) {
            out += "Pagina: ";
            i += kPage.size();
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string PageText(std::string html)
{
    ZHtml parser;
    // The line structure has to survive, because IsPageIncomplete judges the saved text line by
    // line.
    parser.SetKeepLineBreaks(1);
    parser.SetUnknownTagHandler([](std::string_view) {});
    parser.Parse(std::move(html));
    std::string text;
    for (const ZHtmlToken& token : parser.Tokens())
        if (token.code == HtmlA || token.code == HtmlText || token.code == HtmlTitle)
            text += token.text;
    return text;
}

bool IsPageIncomplete(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return true;
    // True when count characters starting at index from are all c. The size test is needed because
    // find_first_not_of returns npos, the largest value, for a line that is too short as well.
    const auto at = [](const std::string& line, std::size_t from, std::size_t count, char c) {
        return line.size() >= from + count && line.find_first_not_of(c, from) >= from + count;
    };
    std::string line;
    const auto next = [&] {
        if (!std::getline(in, line))
            return false;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        return true;
    };
    // The three star lines need not follow each other. Index 0 is not tested, so a line of exactly
    // ten stars is too short to count.
    for (int stars = 0; stars < 3;) {
        if (!next())
            return true;
        if (at(line, 1, 10, '*'))
            ++stars;
    }
    // Each kind of line resets the other's counter, so three of one kind in a row decide. Two
    // blank lines, a filled one and three blank ones make the page incomplete. A line under 17
    // characters counts as filled.
    int empty = 0;
    int filled = 0;
    while (next()) {
        if (at(line, 1, 16, ' ')) {
            filled = 0;
            if (++empty == 3)
                return true;
        } else {
            empty = 0;
            if (++filled == 3)
                return false;
        }
    }
    // The text ended before either run reached three, which counts as complete.
    return false;
}

std::string TextPathOf(const std::string& targetPath)
{
    const std::size_t dot = ExtensionDot(targetPath);
    return (dot == std::string::npos ? targetPath : targetPath.substr(0, dot)) + ".txt";
}

ZConvertResult ConvertPage(ZUrlEntry& entry, std::string* error)
{
    // Set before the page is opened, so the entry has its text path even when the page is missing.
    entry.textPath = TextPathOf(entry.targetPath);
    std::ifstream in(entry.targetPath, std::ios::binary);
    if (!in)
        return ZConvertResult::PageMissing;
    std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before saving, because the text path can be the very same file.
    in.close();
    const std::string text = CleanPageText(PageText(std::move(html)));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const SafeSaveResult saved = SaveFileSafely(entry.textPath, {bytes, text.size()});
    if (!saved) {
        if (error)
            *error = saved.error;
        return ZConvertResult::NotWritten;
    }
    std::error_code ec;
    // A page already named .txt has just been replaced by its text, and removing it would delete
    // the result.
    if (entry.textPath != entry.targetPath)
        std::filesystem::remove(entry.targetPath, ec);
    return IsPageIncomplete(entry.textPath) ? ZConvertResult::Incomplete : ZConvertResult::Done;
}

} // namespace quoteserv
