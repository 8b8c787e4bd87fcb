/*
 * Loads a price file into the document, writes it back and guards the steps around opening, saving
 * and closing. ReadFile takes the version, then the exchange-wide tables through ReadHeader and
 * the stocks through ReadStocks; WriteFile puts out the same fields in the same order, so the two
 * must change together. The partial flag links loading to saving: a load that missed something
 * sets it, MaySaveTo then asks before the source file is replaced, and SavedTo clears it once that
 * has happened.
 */
#include "quorin_doc.h"

#include "archive.h"
#include "counted_string.h"
#include "file_header.h"
#include "log_file.h"
#include "message_box.h"
#include "message_text.h"
#include "profile.h"
#include "progress_level.h"
#include "quorin_doc_host.h"
#include "series_storage.h"
#include "stored_counts.h"

#include <filesystem>
#include <optional>
#include <utility>

namespace {

// Files before version 5 carry no expiration table and no navigation order:
// these are the ones of that time.
constexpr std::int16_t kOldExpirationDays[36] = {
    19, 16, 15, 19, 17, 21, 19, 16, 20, 18, 15, 20,  // 1996
    17, 21, 21, 18, 16, 20, 18, 15, 19, 17, 21, 19,  // 1997
    16, 20, 20, 17, 15, 19, 17, 21, 18, 16, 20, 18,  // 1998
};

constexpr const char* kOldNavigationOrder[] = {
    "ASR VERZ GROEP", "CAP GEMINI", "CSM", "GETRONICS", "HUNTER DOUGLAS", "HAGEMEYER", "IHC CALAND",
    "INTERNATIO MULLER", "BIJENKORF", "NUMICO", "PAKHOED", "POLYGRAM", "STORK", "VNU", "WOLTERS KLUWER",
    "GOUD", "ZILVER", "DOLLAR", "AEGON", "AHOLD", "ASM LITHOGRAPHY", "BAAN COMPANY", "BOLSWESSANEN", "DSM",
    "ELSEVIER", "DORDTSCHE PETR", "FORTIS AMEV", "HEINEKEN", "HOOGOVENS", "KNP BT", "KPN", "NEDLLOYD",
    "OCE-GRINT", "RANDSTAD", "VENDEX N.V.", "V OMMEREN", "TOP 5", "EUROTOP 100", "ABN AMRO", "AKZO NOBEL",
    "ING-GROEP", "KLM", "PHILIPS", "KON OLIE", "UNILEVER", "AEX",
};

constexpr int kFirstExpirationYear = 1996;
constexpr std::size_t kMinTariffSize = stored_counts::kMinStringSize + 15 * 4;

// Compares resolved paths, so two spellings of one existing file, through ".." or a symbolic link,
// match. weakly_canonical also takes a path whose last part does not exist yet, as with a new save
// name.
bool SamePath(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

} // namespace

// The schema list starts empty rather than null because WriteFile asks it for its count without a
// test.
CQuorinDoc::CQuorinDoc()
    : tariffs(new ZList<ZTariff>), categories(kCategoryCount)
{
    ReloadSettings();
}

CQuorinDoc::~CQuorinDoc() = default;

void CQuorinDoc::AddStock(ZStock* stock)
{
    stocks.Add(stock);
}

// The table runs by month from January 1996: February 1997 is (1997 - 1996) * 12 + 2 - 1 = 13,
// which in the old table holds 21. December 1995 gives -1 and, with those 36 entries, January 1999
// gives 36; both fall outside and get the default 15.
int CQuorinDoc::GetExpirationDay(int year, int month) const
{
    const int index = (year - kFirstExpirationYear) * 12 + month - 1;
    if (index >= 0 && static_cast<std::size_t>(index) < expirationDays.size())
        return static_cast<std::uint16_t>(expirationDays[static_cast<std::size_t>(index)]);
    return kDefaultExpirationDay;
}

unsigned CQuorinDoc::GetExpiryDayNumber(const ZDate& expiry) const
{
    const int year = expiry.Year();
    const int month = expiry.Month();
    // Months before the table stop here with 0, since GetExpirationDay would answer 15 for them.
    // Months past the table go on and do use that 15.
    if ((year - kFirstExpirationYear) * 12 + month - 1 < 0)
        return 0;
    return ZDate().Set(year, month, GetExpirationDay(year, month), false).GetDayNumber();
}

void CQuorinDoc::ReloadSettings()
{
    useOptionPrevValue = GetProfileInt("ShowVal", "UseOptionPrevValue", 0);
    marginSettings.Load();
}

// ---- reading ------------------------------------------------------------

void CQuorinDoc::Serialize(Archive& ar)
{
    if (ar.IsStoring())
        WriteFile(ar);
    else
        ReadFile(ar);
}

void CQuorinDoc::ReadFile(Archive& ar)
{
    m_partial = false;
    // The counter lives outside the document, so it is cleared to count this load alone.
    series_storage::SkippedRecords() = 0;
    stocks.Renew();
    // The pointer belongs to the previous stocks; OnOpenDocument chooses a new one after the load.
    currentStock = nullptr;
    QuorinDocHost& host = GetQuorinDocHost();
    // Stays -1 when the header cannot be read, which also counts as below 5 further down and so
    // brings in the old tables.
    int version = -1;
    std::optional<ZProgressLevel<QuorinDocHost>> progress;
    try {
        version = ReadFileHeader(ar);
        if (version > 6)
            stamp = ar.readInt32();
        progress.emplace(host, MessageText(res_ids::IDS_QD_LOADING));
        if (version < 1 || version > kFileVersion) {
            // Two flags for two callers: m_unreadable makes OnOpenDocument drop the document,
            // m_partial makes MergePriceFile refuse it.
            m_unreadable = true;
            m_partial = true;
            Log("price file %s: unknown file version %d", m_loadPath.c_str(), version);
            // With a load path OnOpenDocument gives its own message, so this one is for loads that
            // call Serialize directly, such as a merge.
            if (m_loadPath.empty())
                Alert("%s", MessageText(res_ids::IDS_QD_NOT_A_PRICE_FILE).c_str());
        } else {
            ReadHeader(ar, version);
            ReadStocks(ar, version);
        }
    } catch (const ArchiveException& error) {
        // Outside input: keep the stocks that were read whole and say what happened.
        m_partial = true;
        Log("price file %s: %s", m_loadPath.c_str(), error.what());
        const std::string file = m_loadPath.empty() ? std::string() : " " + m_loadPath;
        Alert("%s", MessageText(res_ids::IDS_QD_DAMAGED, {file, std::to_string(GetStockCount())}).c_str());
    }
    if (const std::size_t skipped = std::exchange(series_storage::SkippedRecords(), 0)) {
        m_partial = true;
        Alert("%s", MessageText(res_ids::IDS_QD_BAD_DATES, {std::to_string(skipped)}).c_str());
    }
    if (version < 5)
        ApplyOldFileDefaults();
    progress.reset();
    // A partial load may have stopped anywhere, so bytes left over mean something only after a
    // complete one.
    if (!m_partial)
        ar.refuseUnexplainedTail(m_loadPath.empty() ? std::string("price file") : m_loadPath);

    // Needed after a partial load too, because the stocks and schemas that were kept are new as
    // well.
    MarkPricesChanged();
    ResetStockCaches();
    RegisterTariffs();
}

// Each block is read only from the version that introduced it: 5, 8 and 9. For an older file the
// members of that block keep their values here.
void CQuorinDoc::ReadHeader(Archive& ar, int version)
{
    if (version >= 5) {
        const std::int32_t days = stored_counts::Check(ar, ar.readInt16(), 2, "expiration days");
        // Filled aside and moved in when complete, so a read that fails halfway leaves
        // expirationDays as it was.
        std::vector<std::int16_t> table(static_cast<std::size_t>(days));
        for (std::int16_t& day : table)
            day = ar.readInt16();
        expirationDays = std::move(table);

        navigationOrder.clear();
        const std::int32_t names =
            stored_counts::Check(ar, ar.readInt16(), stored_counts::kMinStringSize, "navigation order");
        for (std::int32_t i = 0; i < names; ++i)
            navigationOrder.push_back(stored_counts::ReadText(ar, "navigation order"));
    }
    if (version >= 8) {
        const std::int32_t count = stored_counts::Check(ar, ar.readInt32(), kMinTariffSize, "tariff schemas");
        // Points into the list that the next line deletes, so it is cleared first.
        defaultTariff = nullptr;
        tariffs.reset(new ZList<ZTariff>);
        for (std::int32_t i = 0; i < count; ++i) {
            // Held here until it is read whole; if Serialize throws, the unfinished schema is
            // freed and never enters the list.
            auto schema = std::make_unique<ZTariff>();
            schema->Serialize(ar, static_cast<short>(version));
            tariffs->Add(schema.release());
        }
        const std::string defaultName = stored_counts::ReadText(ar, "default schema");
        if (!defaultName.empty()) {
            const ZTariff key(defaultName);
            defaultTariff = tariffs->Find(&key);
        }
    }
    if (version >= 9) {
        std::vector<std::string> names;
        for (int i = 0; i < kCategoryCount; ++i)
            names.push_back(stored_counts::ReadText(ar, "categories"));
        categories = std::move(names);
    }
}

// Reads stocks until a record without a name, or until the progress step asks to stop. A stop
// still lets the record of that round be read and added, then marks the document partial. A stock
// joins the list only after its Serialize returns, so an exception loses just the one under way.
void CQuorinDoc::ReadStocks(Archive& ar, int version)
{
    QuorinDocHost& host = GetQuorinDocHost();
    bool stopped = false;
    while (!stopped) {
        stopped = host.StepProgress(ar.position(), ar.size());
        std::unique_ptr<ZStock> stock(NewStock());
        stock->Serialize(ar, static_cast<short>(version));
        if (stock->name.empty())
            break;
        stocks.Add(stock.release());
    }
    if (stopped) {
        m_partial = true;
        Alert("%s", MessageText(res_ids::IDS_QD_NOT_ALL_LOADED).c_str());
    }
}

void CQuorinDoc::ApplyOldFileDefaults()
{
    expirationDays.assign(std::begin(kOldExpirationDays), std::end(kOldExpirationDays));
    navigationOrder.assign(std::begin(kOldNavigationOrder), std::end(kOldNavigationOrder));
}

void CQuorinDoc::RegisterTariffs()
{
    // Emptied first, or schemas of an earlier load would stay registered.
    feeTable.Clear();
    ZListIter<ZTariff> it(tariffs.get());
    for (ZTariff* schema = it.First(); schema; schema = it.Next())
        feeTable.Register(*schema);
    feeTable.SetDefault(defaultTariff ? defaultTariff->name : std::string());
}

// ---- writing ------------------------------------------------------------

void CQuorinDoc::WriteFile(Archive& ar) const
{
    // The throw comes before the first byte is written, so the caller sees a failed save and not
    // an empty file.
    if (!stocks) {
        Alert("%s", MessageText(res_ids::IDS_QD_NOTHING_TO_SAVE).c_str());
        throw ArchiveException(ArchiveException::WriteFailed, "no stocks to save");
    }
    // Written in the newest version whatever the file was read as, so the built-in tables given to
    // an old file are stored in it from then on.
    WriteFileHeader(ar, kFileVersion);
    ar.writeInt32(stamp);
    ar.writeInt16(static_cast<std::int16_t>(expirationDays.size()));
    for (std::int16_t day : expirationDays)
        ar.writeInt16(day);
    ar.writeInt16(static_cast<std::int16_t>(navigationOrder.size()));
    for (const std::string& stockName : navigationOrder)
        WriteCountedString(ar, stockName);

    ar.writeInt32(tariffs->GetCount());
    ZListIter<ZTariff> schemas(tariffs.get());
    for (ZTariff* schema = schemas.First(); schema; schema = schemas.Next())
        schema->Serialize(ar, kFileVersion);
    WriteCountedString(ar, defaultTariff ? defaultTariff->name : std::string());

    // ReadHeader expects exactly 32 names and no count, so a shorter list is padded with empty
    // ones.
    for (int i = 0; i < kCategoryCount; ++i)
        WriteCountedString(ar, i < static_cast<int>(categories.size()) ? categories[i] : std::string());

    // The stock records are most of the file: collect them in a buffer that
    // is kept for the next save and hand them over at once, so the archive
    // grows in one step instead of through a row of ever larger copies.
    thread_local std::vector<std::uint8_t> records;
    records.clear();
    ZListIter<ZStock> it(stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        Archive record;
        stock->Serialize(record, kFileVersion);
        records.insert(records.end(), record.bytes().begin(), record.bytes().end());
    }
    ar.write(records.data(), records.size());
}

// ---- lifecycle ----------------------------------------------------------

bool CQuorinDoc::OnNewDocument()
{
    ReloadSettings();
    m_partial = false;
    m_partialSource.clear();
    return CDocument::OnNewDocument();
}

bool CQuorinDoc::OnOpenDocument(const std::string& path)
{
    // Set before the base call because ReadFile uses it in its messages, and cleared on success
    // and failure alike.
    m_loadPath = path;
    m_unreadable = false;
    const bool read = CDocument::OnOpenDocument(path);
    m_loadPath.clear();
    if (!read)
        return false;
    // A file of another kind or version shows nothing: no window, no recent entry.
    if (m_unreadable) {
        Alert("%s", MessageText(res_ids::IDS_QD_FILE_NOT_A_PRICE_FILE, {path}).c_str());
        DeleteContents();
        SetModifiedFlag(false);
        ReleaseFile();
        return false;
    }
    SetPathName(path);
    // An opened file shows prices: the stock last used in it, else its first.
    if (!currentStock) {
        ZStock* stock = FindStock(GetProfileString(kLastStockSection, LastStockEntry(path).c_str()));
        // The remembered stock may no longer be in the file; with no stocks at all, none becomes
        // current.
        if (!stock)
            stock = ZListIter<ZStock>(stocks.get()).First();
        if (stock)
            MakeCurrent(stock);
    }
    m_partialSource = m_partial ? path : std::string();
    WriteProfileString("General", "LastUsed", path.c_str());
    ReloadSettings();
    return true;
}

void CQuorinDoc::SetPathName(const std::string& path, bool addToRecentFiles)
{
    CDocument::SetPathName(path, addToRecentFiles);
    // A price window shows the file name without its extension.
    SetTitle(std::filesystem::path(path).stem().string());
    // SetTitle has just replaced the whole title, so the stock name must be put back.
    if (currentStock)
        SetTitleSuffix(currentStock->name);
}

bool CQuorinDoc::MaySaveTo(const std::string& path) const
{
    if (!stocks) {
        Alert("%s", MessageText(res_ids::IDS_QD_NOTHING_TO_SAVE).c_str());
        return false;
    }
    // After a partial load of a.qrd, saving to b.qrd passes without a question, while saving to
    // a.qrd asks first.
    if (m_partial && !m_partialSource.empty() && SamePath(path, m_partialSource))
        return AskYesNo("%s", MessageText(res_ids::IDS_QD_ASK_SAVE_INCOMPLETE, {path}).c_str()) != 0;
    return true;
}

SafeSaveOptions CQuorinDoc::SaveOptions() const
{
    // A backup that cannot be made does not stop the save: the save itself
    // never touches the old file until the new one is complete.
    return {.backup = GetProfileInt("Data", "QDRbackup", 1) != 0};
}

FileTypeCheck CQuorinDoc::OpenFileType() const
{
    return DocumentFileType();
}

bool CQuorinDoc::OnSaveDocument(const std::string& path)
{
    WriteProfileString("General", "LastUsed", path.c_str());
    // Asked before the base class saves, so a refusal leaves the file on disk untouched.
    if (!MaySaveTo(path))
        return false;
    if (!CDocument::OnSaveDocument(path))
        return false;
    SavedTo(path);
    return true;
}

void CQuorinDoc::SavedTo(const std::string& path)
{
    SetModifiedFlag(false);
    // A partial document saved under another name stays partial, so its source file, which holds
    // more, keeps its question.
    if (m_partial && SamePath(path, m_partialSource)) {
        m_partial = false;
        m_partialSource.clear();
    }
}

void CQuorinDoc::OnCloseDocument()
{
    // The host is told first, while the document it gets a pointer to still exists.
    GetQuorinDocHost().PriceDocClosing(this);
    CDocument::OnCloseDocument();
}
