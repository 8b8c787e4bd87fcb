#pragma once
// Test helpers of the sector library: a price document with stocks that
// have closes over the last years up to the fixed today, a sector document
// bound to it, and a document host that records reported errors.
#include "document.h"
#include "message_box.h"
#include "pf_doc_test_support.h"
#include "portfolio_fixture.h"
#include "quorin_doc.h"
#include "sector_doc.h"
#include "test_calendar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sector_testing {

using pricedata_testing::MakeDate;

class RecordingDocumentHost : public DocumentHost {
public:
    RecordingDocumentHost() : m_previous(GetDocumentHost()) { SetDocumentHost(this); }
    ~RecordingDocumentHost() override { SetDocumentHost(m_previous); }
    void AddToRecentFileList(const std::string&) override {}
    SaveAnswer AskToSave(const std::string&) override { return SaveAnswer::No; }
    std::string PromptSavePath(CDocument&) override { return {}; }
    void ReportError(const std::string& message) override { errors.push_back(message); }

    std::vector<std::string> errors;

private:
    DocumentHost* m_previous;
};

// The close of a stock on a day number.
using CloseOf = std::function<int(unsigned day)>;

class SectorDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        doc.BindPriceDocument(&prices);
        host.priceDocuments = {&prices};
    }

    unsigned Today() const { return ZCalendar::TodayNumber(); }

    // A stock with a close from closeOf on every trading day of the last 1500 days.
    ZStock* AddStock(const std::string& name, const CloseOf& closeOf)
    {
        ZStock* stock = NewStock(name);
        for (unsigned day = Today() - 1500; day <= Today(); ++day)
            if (ZCalendar::IsTradingDayNumber(day))
                stock->SetPrice(day, closeOf(day));
        prices.AddStock(stock);
        return stock;
    }
    ZStock* AddFlatStock(const std::string& name, int close)
    {
        return AddStock(name, [close](unsigned) { return close; });
    }

    // A sector of those members, in the document's list.
    ZSector& AddSector(const std::string& name, const std::vector<std::string>& members)
    {
        auto sector = std::make_unique<ZSector>(name);
        for (const std::string& member : members)
            sector->AddStock(member);
        return InsertSector(doc.sectors, std::move(sector));
    }

    MessageCapture capture{1};
    pf_doc_testing::TestPfHost host;
    CQuorinDoc prices;
    ZSectorDoc doc;
};

} // namespace sector_testing
