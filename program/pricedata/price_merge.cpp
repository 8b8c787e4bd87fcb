#include "quorin_doc.h"

#include "archive.h"
#include "file_header.h"

#include <algorithm>
#include <new>

namespace {

void MergeNames(const std::vector<std::string>& from, std::vector<std::string>& into)
{
    for (const std::string& text : from)
        if (!text.empty() && std::find(into.begin(), into.end(), text) == into.end())
            into.push_back(text);
}

// Closes above 0 overwrite; a 0 or an empty day leaves the target as it was.
void MergePrices(const ZDaySeries& from, ZDaySeries& into)
{
    if (from.IsEmpty())
        return;
    for (unsigned day = from.GetFirstDay(); day <= from.GetLastDay(); ++day) {
        const int value = from.GetValue(day);
        if (value > 0)
            into.SetValue(day, value);
    }
}

// By date: the merged file's dividends of a date replace those of the same
// date, and every other dividend of the target stays. An archive of one day
// or one month thus never wipes the dividend history.
void MergeDividends(const ZDatedSeries& from, ZDatedSeries& into)
{
    if (from.GetCount() == 0)
        return;
    const auto inFrom = [&](const ZDate& date) { return from.Find(date) >= 0; };
    ZDatedSeries merged;
    for (int i = 0; i < into.GetCount(); ++i) {
        const ZDate date = into.GetDate(static_cast<unsigned>(i));
        if (!inFrom(date))
            merged.Add(date, into.GetValue(static_cast<unsigned>(i)));
    }
    for (int i = 0; i < from.GetCount(); ++i)
        merged.Add(from.GetDate(static_cast<unsigned>(i)), from.GetValue(static_cast<unsigned>(i)));
    into = std::move(merged);
}

void MergeOptions(const ZList<ZOptionSeries>& from, ZList<ZOptionSeries>& into)
{
    ZListIter<ZOptionSeries> it(&from);
    for (ZOptionSeries* series = it.First(); series; series = it.Next()) {
        ZOptionSeries* target = into.Find(series);
        if (!target) {
            target = new ZOptionSeries(series->expiry, series->strike);
            if (!target)
                throw std::bad_alloc();
            into.Add(target);
        }
        MergePrices(series->prices, target->prices);
    }
}

} // namespace

int CQuorinDoc::MergePriceFile(const std::string& path)
{
    std::unique_ptr<CQuorinDoc> merged;
    try {
        Archive ar = Archive::fromFile(path, DocumentFileType());
        merged = std::make_unique<CQuorinDoc>();
        merged->Serialize(ar);
    } catch (const ArchiveException&) {
        return kMergeUnreadable;
    }
    // A file read only in part, or of a version we do not know, would merge
    // a fragment as if it were the whole day: merge nothing.
    if (merged->IsPartial())
        return kMergeIncomplete;

    ZListIter<ZStock> it(merged->stocks.get());
    for (ZStock* source = it.First(); source; source = it.Next()) {
        ZStock* target = FindStock(source->name);
        if (!target) {
            target = NewStock(source->name);
            AddStock(target);
        }
        MergeNames(source->importNames, target->importNames);
        MergeNames(source->abbreviations, target->abbreviations);
        MergePrices(*source->prices, *target->prices);
        MergeDividends(*source->dividends, *target->dividends);
        MergeOptions(*source->puts, *target->puts);
        MergeOptions(*source->calls, *target->calls);
    }
    merged.reset();
    NotifyChanged(nullptr, false);
    return kMerged;
}
