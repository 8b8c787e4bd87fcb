/*
 * Carries a system's values between the document and an editable set of fields, and handles the
 * portfolio file that goes with them. FieldsOf starts from the weight rows the sectors offer and
 * lays the edited system's values over them; Store turns the fields back into a system, parsing
 * the weight texts. In between, the portfolio functions resolve the typed name, read a start
 * capital from an existing file or create a new file with one deposit. No state is kept between
 * calls.
 */
#include "asr_system_form.h"

#include "asr_system.h"
#include "file_utils.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "sector_doc.h"
#include "strategy_files.h"
#include "sector_text.h"
#include "text_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <filesystem>

namespace asr_system_form {

namespace {

// The size test must come first, as std::equal would otherwise read past the end of a shorter
// text. The unsigned char parameters matter because std::tolower is undefined for negative values.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](unsigned char a, unsigned char b) {
               return std::tolower(a) == std::tolower(b);
           });
}

}  // namespace

// Goes from the broadest lack to the narrowest, so the message names the first thing to put right.
// Entries that point to a schema no longer in the document do not count as strategies.
unsigned MissingPrerequisite(const ZSectorDoc& doc)
{
    if (doc.sectors.empty())
        return res_ids::IDS_ASRW_NO_SECTORS;
    if (doc.schemas.empty())
        return res_ids::IDS_ASRS_NO_SCHEMAS;
    if (WeightRows(doc).empty())
        return res_ids::IDS_ASRS_NO_STRATEGIES;
    return 0;
}

std::vector<std::string> Groups(const ZSectorDoc& doc)
{
    std::vector<std::string> groups;
    for (const ZAsrSystem& system : doc.systems)
        if (std::find(groups.begin(), groups.end(), system.group) == groups.end())
            groups.push_back(system.group);
    std::sort(groups.begin(), groups.end());
    return groups;
}

std::vector<ZAsrWeightRow> WeightRows(const ZSectorDoc& doc)
{
    std::vector<ZAsrWeightRow> rows;
    for (const auto& sector : doc.sectors)
        for (const auto& entry : sector->entries) {
            const ZStratSchema* schema = doc.FindSchema(entry->schemaGuid);
            if (!schema)
                continue;
            // Row comparison includes the weight, but here it is "0" in every row, so key and
            // schema alone decide what is a duplicate.
            const ZAsrWeightRow row{entry->key, schema->name};
            if (std::find(rows.begin(), rows.end(), row) == rows.end())
                rows.push_back(row);
        }
    std::stable_sort(rows.begin(), rows.end(), [](const ZAsrWeightRow& a, const ZAsrWeightRow& b) {
        return a.key != b.key ? a.key < b.key : a.schema < b.schema;
    });
    return rows;
}

ZAsrSystemFields FieldsOf(const ZSectorDoc& doc, const ZAsrSystem* editing)
{
    ZAsrSystemFields fields;
    fields.weights = WeightRows(doc);
    if (!editing) {
        // The first group listed, or the group a new system has when there is none yet.
        const std::vector<std::string> groups = Groups(doc);
        fields.group = groups.empty() ? ZAsrSystem().group : groups.front();
        return fields;
    }
    fields.name = editing->name;
    fields.group = editing->group;
    fields.schemaId = editing->schemaId;
    // Weights are laid over the document's rows by key and schema name, not by position. A pair
    // without a row is passed over, and storing these fields afterwards removes it from the
    // system. If a pair occurs twice, the later weight is shown.
    for (std::size_t pair = 0; pair < editing->keys.size() && pair < editing->schemaNames.size(); ++pair) {
        const auto row = std::find_if(fields.weights.begin(), fields.weights.end(), [&](const ZAsrWeightRow& r) {
            return r.key == editing->keys[pair] && r.schema == editing->schemaNames[pair];
        });
        if (row != fields.weights.end() && pair < editing->weights.size())
            row->weight = std::to_string(editing->weights[pair]);
    }
    // The start capital is no setting of the system; it keeps its default of 10000 here.
    fields.selection = editing->selection;
    fields.threshold = editing->threshold;
    fields.automatic = editing->automatic != 0;
    fields.portfolioFile = editing->portfolioFile;
    return fields;
}

bool AcceptsWeight(const std::string& text)
{
    return ParseWholeNumber(text).has_value();
}

std::string ToggledWeight(const std::string& weight)
{
    if (weight == "0")
        return "1";
    if (weight == "1")
        return "0";
    return weight;
}

// Letter case is ignored when matching the folder, while the part that remains keeps the case as
// typed.
std::string ShownPortfolioText(const std::string& typed)
{
    const std::string folder = StrategyDataPath("");
    return StartsWithIgnoringCase(typed, folder) ? typed.substr(folder.size()) : typed;
}

std::string PortfolioFilePath(const std::string& typed)
{
    std::string path = AsrPortfolioPath(typed);
    ReplaceExtension(&path, "pfd");
    return path;
}

// Gives the default result, value 0 and not from a file, for an empty name, a path that is no
// regular file, a file that fails to load, and one whose first transaction is not a deposit.
StartCapital ReadStartCapital(const std::string& typed, CQuorinDoc* prices)
{
    if (typed.empty())
        return {};
    const std::string path = AsrPortfolioPath(typed);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    ZPortfolio engine(prices);
    std::vector<std::string> messages;  // only the first transaction matters here
    engine.errors = &messages;
    try {
        ZPortfolioFile(engine).Load(path, true);
    } catch (const std::exception&) {
        return {};
    }
    ZListIter<ZTransaction> it(engine.transactions.get());
    const ZTransaction* first = it.First();
    if (!first || first->action != kDeposit)
        return {};
    // Deposits are held in cents: a price of 1000000 is 10000 currency units.
    return {first->price / 100.0, true};
}

bool CreatePortfolioFile(const std::string& path, double startCapital, ZDate working, CQuorinDoc* prices)
{
    // An existing file counts as success, and the start capital passed in is then not used.
    std::error_code error;
    if (std::filesystem::exists(path, error))
        return true;
    ZPortfolio engine(prices);
    // Rounds to the nearest cent, because a plain cast would cut off: 0.29 * 100 comes out just
    // under 29 and would become 28. The amount in cents must fit an int.
    const auto cents = static_cast<int>(std::floor(startCapital * 100 + 0.5));
    engine.AddTransaction(new ZTransaction(working, kDeposit, cents));
    return ZPortfolioFile(engine).Save(path, ZPortfolioFile::Backup::None);
}

// Overwrites the settings only, so the system keeps its id and its result portfolios. The path
// comes from portfolioPath; the portfolio text in the fields is not used.
void Store(const ZAsrSystemFields& fields, const std::string& portfolioPath, ZAsrSystem& system)
{
    system.name = fields.name;
    system.group = fields.group;
    system.schemaId = fields.schemaId;
    // The three lists run parallel and are cleared and filled together, so that an index means the
    // same pair in each.
    system.keys.clear();
    system.schemaNames.clear();
    system.weights.clear();
    for (const ZAsrWeightRow& row : fields.weights) {
        // A text that does not parse counts as 0 and its pair is left out. Weights "0", "3" and
        // "-2" store two pairs, with 3 and -2.
        const std::int32_t weight = ParseWholeNumber(row.weight).value_or(0);
        if (weight == 0)
            continue;
        system.keys.push_back(row.key);
        system.schemaNames.push_back(row.schema);
        system.weights.push_back(weight);
    }
    system.selection = fields.selection;
    system.threshold = fields.threshold;
    system.automatic = fields.automatic ? 1 : 0;
    system.portfolioFile = portfolioPath;
}

}  // namespace asr_system_form
