/*
 * Holds a table of results per stock and converts it from and to the records of a totals file.
 * Read takes records until an empty name, passes each name through CheckStockName, and marks the
 * table incomplete when it has to stop early; Write then refuses it. Encode puts out the fields in
 * the order in which Read takes them, so a file must be read with the same two parameter counts it
 * was written with.
 */
#include "totals.h"

#include "archive.h"
#include "codepage.h"
#include "counted_string.h"
#include "message_box.h"
#include "message_text.h"
#include "quorin_doc.h"
#include "strategy_files.h"
#include "strategy_host.h"

#include <cstring>
#include <optional>

namespace {

// One record's name: nullopt when the length or the text runs past the end
// or is negative; "" at the end of the file, at length 0 and at the empty end record.
std::optional<std::string> readName(Archive& file)
{
    // No bytes left is a normal end, but a single leftover byte cannot be a length and counts as
    // damage.
    if (file.remaining() < 2)
        return file.atEnd() ? std::optional<std::string>("") : std::nullopt;
    const std::int16_t length = file.readInt16();
    if (length == 0)
        return "";
    // A length of -16, or one beyond the bytes left, is refused before the buffer is made.
    if (length < 0 || static_cast<std::size_t>(length) > file.remaining())
        return std::nullopt;
    std::string stored(static_cast<std::size_t>(length), '\0');
    file.readExact(stored.data(), stored.size());
    // The stored length counts the closing NUL, so the text is cut there. The end record has
    // length 1 and one NUL, which becomes "".
    stored.resize(std::strlen(stored.c_str()));
    return cp1252ToUtf8(stored);
}

} // namespace

ZTotals::ZTotals(std::int16_t moneyParamCount, std::int16_t strategyParamCount)
    : m_moneyParamCount(moneyParamCount), m_strategyParamCount(strategyParamCount)
{
}

ZTotals::ZTotals(const std::string& path, std::int16_t moneyParamCount, std::int16_t strategyParamCount,
                 CQuorinDoc* doc)
    : ZTotals(moneyParamCount, strategyParamCount)
{
    Read(path, doc);
}

void ZTotals::Read(const std::string& path, CQuorinDoc* doc)
{
    std::optional<Archive> file;
    try {
        file.emplace(Archive::fromFile(path));
    } catch (const ArchiveException&) {
        m_failed = true;
        return;
    }
    // The bytes of a record after its name: with 4 money and 3 strategy parameters 2 + 4 + 4 * 7 =
    // 34. Checking them together keeps a half-read row out of the table.
    const std::size_t valuesSize = 2 + 4 + 4 * (std::size_t(m_moneyParamCount) + std::size_t(m_strategyParamCount));
    for (;;) {
        std::optional<std::string> name = readName(*file);
        if (name && name->empty())
            return;
        if (!name || file->remaining() < valuesSize) {
            Alert("%s", MessageText(res_ids::IDS_EN_TOTALS_DAMAGED, {path, std::to_string(GetCount())}).c_str());
            m_incomplete = true;
            return;
        }
        // Comes before AddRow so that a refused name leaves no row behind; the call may also
        // replace the name by the current one.
        if (CheckStockName(doc, *name) == 0) {
            Alert("%s", MessageText(res_ids::IDS_EN_TOTALS_READ_STOPPED).c_str());
            m_incomplete = true;
            return;
        }
        // The reference is good for this pass only, as the next AddRow may move the rows in
        // memory.
        ZTotalsRow& row = Row(AddRow());
        row.stockName = std::move(*name);
        row.date = ZDate::FromBits(file->readUInt16());
        row.result = file->readInt32();
        for (std::int32_t& value : row.moneyValues)
            value = file->readInt32();
        for (std::int32_t& value : row.strategyValues)
            value = file->readInt32();
    }
}

int ZTotals::FindRow(const std::string& stockName) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (Row(i).stockName == stockName)
            return i;
    return -1;
}

int ZTotals::AddRow()
{
    ZTotalsRow& row = m_rows.emplace_back();
    row.moneyValues.resize(static_cast<std::size_t>(m_moneyParamCount));
    row.strategyValues.resize(static_cast<std::size_t>(m_strategyParamCount));
    return GetCount() - 1;
}

std::vector<std::uint8_t> ZTotals::Encode() const
{
    Archive out;
    for (const ZTotalsRow& row : m_rows) {
        WriteCountedString(out, row.stockName);
        out.writeUInt16(row.date.Bits());
        out.writeInt32(row.result);
        for (const std::int32_t value : row.moneyValues)
            out.writeInt32(value);
        for (const std::int32_t value : row.strategyValues)
            out.writeInt32(value);
    }
    WriteCountedString(out, "");
    return out.bytes();
}

int ZTotals::Write(const std::string& path) const
{
    // Refusing before anything is saved leaves the existing file untouched.
    if (m_incomplete)
        return kRefused;
    return SaveStrategyFile(path, Encode()) ? kWritten : kNotCreated;
}

int ZTotals::CheckStockName(CQuorinDoc* doc, std::string& name)
{
    // Without a document there is nothing to check against, so the name is accepted as it is.
    if (name.empty() || !doc || doc->FindStock(name))
        return 1;
    if (std::string current; doc->FindRename(name, &current)) {
        name = current;
        return 1;
    }
    if (!AskYesNo("%s", MessageText(res_ids::IDS_EN_ASK_POINT_OUT_STOCK, {name}).c_str()))
        return 0;
    const std::string chosen = GetStrategyHost().ChooseStock(doc);
    if (chosen.empty())
        return 0;
    // Recorded while name still holds the old name. The next record with that name is then settled
    // by FindRename without asking the user again.
    doc->AddRename(name, chosen, false);
    name = chosen;
    return 1;
}
