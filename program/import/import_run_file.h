/*
 * Holds what must survive between the steps of reading one file: the step reached, the place in
 * its lines, the record parsed last and the answers that limit the options. The readers parse a
 * row into these fields and the storing methods take it from there. Setting another step is how
 * either of them ends the reading.
 */
#pragma once
// The import run's state of the file it is reading, shared by its parts.
#include "data_input.h"
#include "import_run.h"
#include "quorin_doc_host.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace import_run {

enum FileStep { kClosed = 0, kHeaderDate, kImportQuestion, kPrepare, kReadLines, kCloseFile, kEndRun };

inline ZDate WorkingDate()
{
    return GetQuorinDocHost().GetWorkingDate();
}

inline void SetWorkingDate(const ZDate& date)
{
    GetQuorinDocHost().SetWorkingDate(date);
}

}  // namespace import_run

struct ImportRun::OpenFile {
    WorkItem item;
    int step = import_run::kClosed;
    std::string text;
    std::vector<std::string_view> lines;
    std::vector<std::size_t> offsets;
    std::size_t nextLine = 0;
    std::string format;
    int history = 0;
    int orderDependent = 0;
    std::unique_ptr<ZDataInput> parser;

    ZStock* currentStock = nullptr;
    // ImportOptionLine takes 0 as a put and other values as a call.
    int optionType = -1;
    std::unique_ptr<ZOptionSeries> option;
    ZDate lineDate;
    int value = 0;
    int volume = 0;

    bool ignoredEarly = false;
    int undatedLines = 0;
    std::string firstUndatedLine;
    ZStock* lastStock = nullptr;
    int lastOptionType = -1;
    ZStock* skipStock = nullptr;
    bool stockShown = false;
    int importedCount = 0;
    int stockOnly = 1;
    int tradedOnly = 1;
    int series = 3;
    double seriesHalf = 2.0;
};

