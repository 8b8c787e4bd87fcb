/*
 * Turns the flat token list of a parsed page into tables of cell texts. ExtractTables drives one
 * TableWalk over the tokens, and each Step returns the index to go on at, so that a SELECT can be
 * consumed whole. The walk keeps the open table, a stack of the tables around it and whether it is
 * inside a cell.
 */
#include "html_tables.h"

#include <optional>

namespace {

class TableWalk {
public:
    explicit TableWalk(std::vector<ZTable>* tables) : m_tables(tables) {}

    // Handles tokens[i]; returns the index of the next token to handle.
    std::size_t Step(const std::vector<ZHtmlToken>& tokens, std::size_t i)
    {
        const ZHtmlToken& token = tokens[i];
        switch (token.code) {
        case HtmlTable:
            m_inCell = false;
            if (m_current)
                m_stack.push_back(*m_current);
            // May move the tables in memory, which is why the walk remembers them by index and not
            // by pointer.
            m_tables->emplace_back();
            m_current = m_tables->size() - 1;
            break;
        case HtmlTable + 1:
            m_inCell = false;
            if (m_stack.empty()) {
                m_current.reset();
            } else {
                m_current = m_stack.back();
                m_stack.pop_back();
            }
            break;
        case HtmlSelect:
            return Select(tokens, i);
        default:
            if (m_current)
                InTable(token);
            break;
        }
        return i + 1;
    }

private:
    // Consumes the whole list, so the texts of options not chosen never reach InTable as cells.
    std::size_t Select(const std::vector<ZHtmlToken>& tokens, std::size_t i)
    {
        std::size_t j = i + 1;
        for (; j < tokens.size() && tokens[j].code != HtmlSelect + 1; ++j) {
            const bool chosen = tokens[j].code == HtmlOption && tokens[j].text == " SELECTED";
            if (chosen && m_current && m_inCell && j + 1 < tokens.size() && tokens[j + 1].code == HtmlText)
                AddCell(tokens[j + 1].text);
        }
        // Skips the closing token too. Without one this is tokens.size() + 1, which still ends the
        // loop in ExtractTables.
        return j + 1;
    }

    void InTable(const ZHtmlToken& token)
    {
        switch (token.code) {
        case HtmlTr:
            Table().rows.emplace_back();
            m_inCell = false;
            break;
        case HtmlTd:
            m_inCell = true;
            break;
        case HtmlTd + 1:
            m_inCell = false;
            break;
        case HtmlText:
        case HtmlA:
            if (m_inCell)
                AddCell(token.text);
            break;
        default:
            break;
        }
    }

    void AddCell(std::string_view text)
    {
        ZTable& table = Table();
        // A cell before the table's first TR has no row to go to and is dropped.
        if (!table.rows.empty())
            table.rows.back().push_back(ZHtml::CleanText(text));
    }

    ZTable& Table() { return (*m_tables)[*m_current]; }

    std::vector<ZTable>* m_tables;
    // Empty outside of any table.
    std::optional<std::size_t> m_current;
    std::vector<std::size_t> m_stack;
    bool m_inCell = false;
};

} // namespace

void ExtractTables(const ZHtml& html, std::vector<ZTable>* tables)
{
    TableWalk walk(tables);
    const std::vector<ZHtmlToken>& tokens = html.Tokens();
    for (std::size_t i = 0; i < tokens.size();)
        i = walk.Step(tokens, i);
}
