// The body of a portfolio file (.pfd): a header and the transaction records.
#include "portfolio.h"

#include "archive.h"
#include "portfolio_storage.h"
#include "message_box.h"
#include "message_text.h"
#include "progress_level.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "replay.h"

#include <optional>

namespace {

constexpr std::int32_t kMagic = 0x00314159;
constexpr short kCurrentVersion = 3;

// The smallest record of the oldest format, which starts with the record count.
constexpr std::uint64_t kMinOldRecordSize = 26;

} // namespace

FileTypeCheck PortfolioFileType()
{
    return {4, [](std::span<const std::uint8_t> header, std::uint64_t size) {
                if (header.size() < 4)
                    return size == 0;
                const std::int32_t first = static_cast<std::int32_t>(
                    std::uint32_t(header[0]) | std::uint32_t(header[1]) << 8 | std::uint32_t(header[2]) << 16
                    | std::uint32_t(header[3]) << 24);
                // The magic number, or the record count of the oldest files, which must fit in the file.
                return first == kMagic
                    || (first >= 0 && static_cast<std::uint64_t>(first) * kMinOldRecordSize <= size - 4);
            }};
}

int ZPortfolio::Serialize(Archive& archive, bool silent)
{
    if (archive.IsStoring()) {
        archive.writeInt32(kMagic);
        archive.writeInt16(kCurrentVersion);
        archive.writeInt32(stamp);
        archive.writeInt32(TransactionList::CountOf(transactions.get()));
        ZListIter<ZTransaction> it(transactions.get());
        for (ZTransaction* t = it.First(); t; t = it.Next())
            t->Serialize(archive, kCurrentVersion);
        return 0;
    }

    ClearContents();
    m_notLoaded = 0;
    int version = 0;
    std::int32_t count = archive.readInt32();
    stamp = 0;
    if (count == kMagic) {
        version = archive.readUInt16();
        if (version > kCurrentVersion) {
            throw ArchiveException(ArchiveException::BadFormat,
                                   MessageText(res_ids::IDS_PF_NEWER_VERSION,
                                               {std::to_string(version), std::to_string(kCurrentVersion)}));
        }
        if (version > 1)
            stamp = archive.readInt32();
        count = archive.readInt32();
    }
    // A count larger than the file is damage: the records that are there
    // load, and the read of the first missing one throws.
    ZMarginBlockHold hold(document);
    QuorinDocHost& host = GetQuorinDocHost();
    std::optional<ZProgressLevel<QuorinDocHost>> progress;
    if (!silent)
        progress.emplace(host, MessageText(res_ids::IDS_PF_LOADING));
    int result = 0;
    ZReplay replay(*this);
    const std::size_t total = count > 0 ? static_cast<std::size_t>(count) : 0;
    std::size_t read = 0;
    bool stopped = false;
    while (read < total && !stopped) {
        ++read;
        if (progress)
            stopped = progress->Step(read, total);
        ZTransaction record;
        record.Serialize(archive, static_cast<short>(version));
        if (record.RepairStockName(document) < 0)
            result = 1;
        replay.Feed(record, res_ids::IDS_EN_PF_ADD_FAILED);
    }
    replay.Finish();
    if (read < total) {
        m_notLoaded = static_cast<int>(total - read);
        Alert("%s", MessageText(res_ids::IDS_PF_NOT_ALL_LOADED, {std::to_string(m_notLoaded)}).c_str());
    }
    return result;
}
