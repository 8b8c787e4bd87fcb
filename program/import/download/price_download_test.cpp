// The run against a real HTTP server on 127.0.0.1 and the real internet and
// ZIP components, with today fixed and the step timer run by hand.
#include "price_download.h"

#include "connection_aux_text.h"
#include "download_test_support.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "test_calendar.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <fstream>

using namespace download_testing;
using pricedata_testing::MakeDate;

namespace {

class RecordingSite final : public ZPriceDownloadSite {
public:
    void Log(const std::string& line) override { lines.push_back(line); }
    void ShowStatus(const std::string& text) override { status = text; }
    ZAdvise AdviseSink(IUnknown* component) override
    {
        ZAdvise advise;
        EXPECT_EQ(advise.Advise(component, IID_IAuxSink, sink.get()), S_OK);
        return advise;
    }
    void RunImport(const std::string& folder) override { imports.push_back(folder); }
    void RunFinished(bool logWritten) override { finished.push_back(logWritten); }

    ZComPtr<PostingSink> sink = PostingSink::New();
    std::vector<std::string> lines;
    std::string status;
    std::vector<std::string> imports;
    std::vector<bool> finished;
};

// The window the internet component's texts reach.
class NoticeWindow final : public QObject {
public:
    NoticeWindow() { AcceptAuxText(this); }
    ZPriceDownload* run = nullptr;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != ZAuxTextEvent::Type())
            return QObject::event(event);
        if (run)
            run->Notice(static_cast<ZAuxTextEvent*>(event)->text());
        return true;
    }
};

class PriceDownloadRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterComponents(); }

    void SetUp() override
    {
        pricedata_testing::InitTestCalendar();
        ASSERT_TRUE(server.Started());
        ::unsetenv("QUOTEFETCH_STAND_IN_RESULT");
        ::unsetenv("QUOTEFETCH_STAND_IN_RUNS");
    }

    void Document(ZDate latest)
    {
        ZStock* stock = NewStock("Polderbank");
        stock->SetPriceAt(MakeDate(2025, 6, 2), 1000);
        stock->SetPriceAt(latest, 1100);
        doc.AddStock(stock);
    }

    // Offers an archive of the server: closes of Polderbank on these days.
    void Offer(const std::string& name, std::vector<ZDate> days)
    {
        Closes closes{"Polderbank", {}};
        for (const ZDate& day : days)
            closes.prices.emplace_back(day, 1200);
        const fs::path folder = site / "quorin/download" / (name.starts_with("o") ? "daily" : "");
        WritePriceArchive(folder / name, {closes});
    }

    ZPriceDownload& Run(ZDate today, std::string server = {})
    {
        run = std::make_unique<ZPriceDownload>(
            doc, window, scheduler,
            ZPriceDownload::Setup{.dataFolder = data.string(),
                                  .serverSetting = server.empty() ? this->server.Base() : server,
                                  .notify = &notices,
                                  .today = [today] { return today; }});
        notices.run = run.get();
        return *run;
    }

    // Steps the run until it stops: timers by hand, notices as they come.
    void RunToEnd()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            if (scheduler.RunNext())
                continue;
            if (!run->IsTransferring())
                return;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ADD_FAILURE() << "the run did not end";
    }

    std::vector<std::string> Fetched()
    {
        std::vector<std::string> names;
        for (const std::string& path : server.Requests())
            names.push_back(path.substr(path.rfind('/') + 1));
        return names;
    }

    fs::path site = quorin::testing::makeTempDir("site");
    fs::path data = quorin::testing::makeTempDir("data");
    HttpFolderServer server{site};
    CQuorinDoc doc;
    RecordingSite window;
    NoticeWindow notices;
    ZManualScheduler scheduler;
    std::unique_ptr<ZPriceDownload> run;
};

std::string LatestClose(const CQuorinDoc& doc)
{
    return ZPriceDownload::LatestDateInFile(doc, MakeDate(2026, 12, 17)).Format();
}

}  // namespace

TEST_F(PriceDownloadRun, AnEarlierYearFetchesTheYearThenMonthsThenTheDay)
{
    Document(MakeDate(2025, 11, 14));
    Offer("o20260311.zip", {MakeDate(2026, 3, 2), MakeDate(2026, 3, 11)});
    Offer("ko2025.zip", {MakeDate(2025, 11, 17), MakeDate(2025, 12, 31)});
    Offer("ko202601.zip", {MakeDate(2026, 1, 2), MakeDate(2026, 1, 30)});
    Offer("ko202602.zip", {MakeDate(2026, 2, 2), MakeDate(2026, 2, 27)});

    ASSERT_TRUE(Run(MakeDate(2026, 3, 11)).Start());
    RunToEnd();

    const std::string site = "Meest recente koersdatum Quorinsite: 20260311";
    EXPECT_EQ(window.lines, (std::vector<std::string>{
                                "Meest recente datum in koersbestand: 20251114", "20260311", site,
                                "Download koersen van 2025", "Meest recente datum in koersbestand: 20251231", site,
                                "Download koersen van 202601", "Meest recente datum in koersbestand: 20260130", site,
                                "Download koersen van 202602", "Meest recente datum in koersbestand: 20260227", site,
                                "Download dagkoersen t/m 20260311",
                                "Meest recente datum in koersbestand: 20260311", "Koersen zijn bijgewerkt"}));
    EXPECT_EQ(LatestClose(doc), "20260311");
    EXPECT_EQ(doc.FindStock("Polderbank")->prices->GetValueAt(MakeDate(2026, 1, 30)), 1200);
    EXPECT_EQ(Fetched(), (std::vector<std::string>{"o20260311.zip", "ko2025.zip", "ko202601.zip", "ko202602.zip",
                                                   "o20260311.zip"}));
    EXPECT_EQ(window.finished, std::vector<bool>{false});
    EXPECT_TRUE(fs::is_empty(data));
}

// Today is a Saturday: its own archive is probed first, then Friday's.
TEST_F(PriceDownloadRun, ASaturdayProbeFallsBackToFriday)
{
    Document(MakeDate(2026, 3, 12));
    Offer("o20260313.zip", {MakeDate(2026, 3, 13)});

    ASSERT_TRUE(Run(MakeDate(2026, 3, 14)).Start());
    EXPECT_EQ(run->TargetDate(), MakeDate(2026, 3, 13));
    RunToEnd();

    EXPECT_EQ(window.lines, (std::vector<std::string>{
                                "Meest recente datum in koersbestand: 20260312", "20260314", "20260313",
                                "Meest recente koersdatum Quorinsite: 20260313", "Download dagkoersen t/m 20260313",
                                "Meest recente datum in koersbestand: 20260313", "Koersen zijn bijgewerkt"}));
}

TEST_F(PriceDownloadRun, NoArchiveWithinSixtyDaysEndsTheRun)
{
    Document(MakeDate(2025, 11, 14));
    ASSERT_TRUE(Run(MakeDate(2026, 3, 11)).Start());
    RunToEnd();

    ASSERT_GE(window.lines.size(), 3u);
    EXPECT_EQ(window.lines[1], "20260311");
    // 60 days back is Saturday 10 January; the last probe is the Monday after it.
    EXPECT_EQ(window.lines[window.lines.size() - 2], "20260112");
    EXPECT_EQ(window.lines.back(), "Geen recente koersen beschikbaar");
    const std::vector<std::string> fetched = Fetched();
    EXPECT_EQ(fetched.back(), "o20260112.zip");
    EXPECT_EQ(fetched.size(), window.lines.size() - 2);
}

// A missing yearly archive leads to the monthly one of the same month; a
// missing monthly one to the daily archive.
TEST_F(PriceDownloadRun, MissingArchivesFallBackToSmallerOnes)
{
    Document(MakeDate(2025, 12, 5));
    Offer("o20260211.zip", {MakeDate(2026, 2, 11)});
    Offer("ko202512.zip", {MakeDate(2025, 12, 31)});

    ASSERT_TRUE(Run(MakeDate(2026, 2, 11)).Start());
    RunToEnd();

    EXPECT_EQ(Fetched(), (std::vector<std::string>{"o20260211.zip", "ko2025.zip", "ko202512.zip", "ko202601.zip",
                                                   "o20260211.zip"}));
    EXPECT_EQ(std::count(window.lines.begin(), window.lines.end(), "Koersen niet beschikbaar"), 2);
    EXPECT_EQ(window.lines.back(), "Koersen zijn bijgewerkt");
    EXPECT_EQ(LatestClose(doc), "20260211");
}

TEST_F(PriceDownloadRun, ACurrentDocumentGoesStraightToTheQuoteDownload)
{
    Document(MakeDate(2026, 3, 11));
    const fs::path quotes = quorin::testing::makeTempDir("quotes");
    std::ofstream(quotes / "beursdata.csv") << "POLB;20260311;12,50\n";
    ::setenv("QUOTEFETCH_STAND_IN_RESULT", quotes.c_str(), 1);

    ASSERT_TRUE(Run(MakeDate(2026, 3, 11)).Start());
    RunToEnd();

    EXPECT_EQ(window.lines, (std::vector<std::string>{"Meest recente datum in koersbestand: 20260311",
                                                      "Start QuoteFetch", "Koersen gedownload in " + quotes.string(),
                                                      "Koersen zijn bijgewerkt"}));
    EXPECT_EQ(window.imports, std::vector<std::string>{quotes.string()});
    EXPECT_STREQ(std::getenv("QUOTEFETCH_STAND_IN_RUNS"), "1");
    EXPECT_TRUE(Fetched().empty());
}

// An empty result would make the import ask the user for a file.
TEST_F(PriceDownloadRun, AnEmptyQuoteFolderIsNotImported)
{
    Document(MakeDate(2026, 3, 11));
    const fs::path quotes = quorin::testing::makeTempDir("quotes");
    for (const std::string& result : {quotes.string(), std::string()}) {
        ::setenv("QUOTEFETCH_STAND_IN_RESULT", result.c_str(), 1);
        window.lines.clear();
        ASSERT_TRUE(Run(MakeDate(2026, 3, 11)).Start());
        RunToEnd();
        ASSERT_EQ(window.lines.size(), 5u);
        EXPECT_EQ(window.lines[3], "QuoteFetch heeft geen koersen opgehaald; geen import");
        EXPECT_EQ(window.lines[4], "Koersen zijn bijgewerkt");
    }
    EXPECT_TRUE(window.imports.empty());
}

TEST_F(PriceDownloadRun, StopAbortsAndTheLateNoticeChangesNothing)
{
    Document(MakeDate(2026, 3, 10));
    Offer("o20260311.zip", {MakeDate(2026, 3, 11)});
    ZPriceDownload& download = Run(MakeDate(2026, 3, 11));
    ASSERT_TRUE(download.Start());
    while (!download.IsTransferring())
        ASSERT_TRUE(scheduler.RunNext());
    download.Notice("http://127.0.0.1/quorin/download/daily/o20260311.zip (100 / 4000)");
    EXPECT_EQ(window.status, "http://127.0.0.1/quorin/download/daily/o20260311.zip (100 / 4000)");
    EXPECT_EQ(download.GetState(), ZPriceDownload::kProbe) << "a progress text only shows";
    EXPECT_FALSE(scheduler.HasPending());

    download.Stop();
    RunToEnd();
    EXPECT_EQ(window.lines.back(), "Onderbroken");
    EXPECT_EQ(download.GetState(), ZPriceDownload::kIdle);
    EXPECT_FALSE(scheduler.HasPending());
    EXPECT_EQ(LatestClose(doc), "20260310");
}

TEST_F(PriceDownloadRun, TheServerAddressIsRequiredAndChecked)
{
    Document(MakeDate(2026, 3, 10));
    const struct {
        std::string setting;
        const char* line;
    } cases[] = {
        {"", "Geen koersenserver ingesteld"},
        {"http://prices.example.com", "moet met https:// beginnen"},
        {"ftp://127.0.0.1", "moet met https:// beginnen"},
        {"https://user:secret@prices.example.com", "moet met https:// beginnen"},
    };
    for (const auto& c : cases) {
        window.lines.clear();
        ZPriceDownload download(doc, window, scheduler,
                                {.dataFolder = data.string(), .serverSetting = c.setting, .notify = nullptr,
                                 .today = [] { return MakeDate(2026, 3, 11); }});
        EXPECT_FALSE(download.Start()) << c.setting;
        ASSERT_EQ(window.lines.size(), 1u);
        EXPECT_NE(window.lines[0].find(c.line), std::string::npos) << window.lines[0];
        EXPECT_FALSE(scheduler.HasPending());
    }
    EXPECT_TRUE(Fetched().empty());

    EXPECT_EQ(DownloadServerBase("https://prices.example.com/"), "https://prices.example.com");
    EXPECT_EQ(DownloadServerBase("http://127.0.0.1:8080"), "http://127.0.0.1:8080");
    EXPECT_EQ(DownloadServerBase("http://localhost/base"), "http://localhost/base");
}

// Whatever an archive holds, only the expected price file is read, inside
// the run's own folder; the data folder stays as it was.
TEST_F(PriceDownloadRun, HostileArchivesAreRefused)
{
    MessageCapture messages;
    Document(MakeDate(2025, 11, 14));
    Offer("o20260311.zip", {MakeDate(2026, 3, 11)});
    std::ofstream(data / "import.ini") << "[Teletekst]\n";
    WritePriceFile(data / "koersen.qrd", {{"Polderbank", {{MakeDate(2025, 11, 14), 1100}}}});
    const auto before = Snapshot(data);

    const fs::path source = quorin::testing::makeTempDir("source");
    WritePriceFile(source / "ko2025.qrd", {{"Polderbank", {{MakeDate(2025, 12, 31), 1300}}}});
    std::string whole;
    {
        std::ifstream in(source / "ko2025.qrd", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(source / "truncated", std::ios::binary) << whole.substr(0, whole.size() - 5);
    std::ofstream(source / "text") << "[Teletekst]\nAnders=1\n";
    const std::string price = (source / "ko2025.qrd").string();

    const struct {
        std::string entry, source, mode;
        std::string line;
    } cases[] = {
        {"../import.ini", price, "", "bevat niet het koersbestand ko2025.qrd maar ../import.ini"},
        {"import.ini", price, "", "bevat niet het koersbestand ko2025.qrd maar import.ini"},
        {(data / "ko2025.qrd").string(), price, "", "bevat niet het koersbestand ko2025.qrd maar /"},
        {"ko2025.qrd", (data / "import.ini").string(), "--symlink", "Probleem met gedownload koersbestand"},
        {"ko2025.qrd", (source / "text").string(), "", "Probleem met het verwerken van het gedownloade koersbestand"},
        {"ko2025.qrd", (source / "truncated").string(), "",
         "Probleem met het verwerken van het gedownloade koersbestand"},
        {"ko2025.qrd", std::to_string(kMaxPriceArchiveBytes + 1), "--zeros", "is groter dan 64 MB"},
    };
    for (const auto& c : cases) {
        WriteZip(site / "quorin/download/ko2025.zip", c.entry, c.source, c.mode);
        window.lines.clear();
        ASSERT_TRUE(Run(MakeDate(2026, 3, 11)).Start());
        RunToEnd();
        ASSERT_FALSE(window.lines.empty());
        EXPECT_NE(window.lines.back().find(c.line), std::string::npos) << c.entry << ": " << window.lines.back();
        EXPECT_EQ(LatestClose(doc), "20251114") << c.entry;
        EXPECT_EQ(Snapshot(data), before) << c.entry;
    }
}

// Merging it again would choose the same archive again, for ever.
TEST_F(PriceDownloadRun, AnArchiveThatBringsNothingNewerIsFetchedOnce)
{
    Document(MakeDate(2025, 11, 14));
    Offer("o20260311.zip", {MakeDate(2026, 3, 11)});
    Offer("ko2025.zip", {MakeDate(2025, 6, 3)});

    ASSERT_TRUE(Run(MakeDate(2026, 3, 11)).Start());
    RunToEnd();

    EXPECT_EQ(window.lines.back(), "Archief ko2025.zip bevat geen nieuwere koersen; download gestopt");
    EXPECT_EQ(Fetched(), (std::vector<std::string>{"o20260311.zip", "ko2025.zip"}));
    EXPECT_FALSE(scheduler.HasPending());
}

// Closing the window during a transfer aborts it; its late notice finds no one.
TEST_F(PriceDownloadRun, ClosingDuringATransferAbortsIt)
{
    Document(MakeDate(2026, 3, 10));
    Offer("o20260311.zip", {MakeDate(2026, 3, 11)});
    ZPriceDownload& download = Run(MakeDate(2026, 3, 11));
    ASSERT_TRUE(download.Start());
    while (!download.IsTransferring())
        ASSERT_TRUE(scheduler.RunNext());
    run.reset();
    notices.run = nullptr;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(scheduler.HasPending());
}
