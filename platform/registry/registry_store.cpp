/*
 * Keeps registry keys and values in INI files through QSettings. Key paths are folded and escaped
 * into group names, and a value is stored as a list of three strings: type, spelling and payload.
 * Outside a batch a Hive reads through a per-thread Snapshot until its first change, then through
 * a QSettings of its own that commit() syncs. Inside a batch the Hives of a file borrow one
 * QSettings from t_batch, which syncAll writes. Both routes bump g_writes after syncing, so that
 * snapshots on other threads know to read again.
 */
#include "registry_store.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

namespace registry_store {
namespace {

// Constant-initialised: a component library may reach the registry before
// this file's dynamic initialisers have run.
constexpr QLatin1String kKeyMarker("@k");
// The prefix keeps values apart from the marker: a value named "@k" is stored as "v:@k".
constexpr QLatin1String kValuePrefix("v:");

// '/' and '\' would split a level in two inside QSettings; '%' is escaped so
// that the escape stays unambiguous.
const char* escapeOf(char16_t c)
{
    switch (c) {
    case u'%': return "%25";
    case u'/': return "%2F";
    case u'\\': return "%5C";
    default: return nullptr;
    }
}

// Levels of plain ASCII, nearly all of them, fold byte by byte; the result is
// the same as QString::toLower's. False, with out unchanged, for any other.
bool appendAsciiLevel(const std::string& level, std::string& out)
{
    // Only what this call appended may be undone, since out can already hold earlier levels and
    // their separators.
    const std::size_t start = out.size();
    for (const char c : level) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out.resize(start);
            return false;
        }
        if (const char* escape = escapeOf(static_cast<char16_t>(c)))
            out += escape;
        else
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return true;
}

void appendUnicodeLevel(const std::string& level, QString& out)
{
    // Folding comes before escaping, so the capitals in "%2F" and "%5C" survive here just as in
    // appendAsciiLevel.
    const QString folded = QString::fromUtf8(level.data(), static_cast<qsizetype>(level.size())).toLower();
    for (const QChar c : folded) {
        if (const char* escape = escapeOf(c.unicode()))
            out += QLatin1String(escape);
        else
            out += c;
    }
}

QString encodeLevel(const std::string& level)
{
    std::string ascii;
    if (appendAsciiLevel(level, ascii))
        return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
    QString out;
    appendUnicodeLevel(level, out);
    return out;
}

// The levels joined by '/'.
QString encodeLevels(const std::vector<std::string>& levels)
{
    std::string ascii;
    ascii.reserve(64);
    std::size_t i = 0;
    for (; i < levels.size(); ++i) {
        if (i > 0)
            ascii += '/';
        if (!appendAsciiLevel(levels[i], ascii))
            break;
    }
    // After a break the text already ends in the '/' put before level i, because a failed append
    // takes back only its own characters. So {"Software", "Ärger", "X"} leaves "software/" here,
    // and the loop below adds "ärger" without a separator, then "/x".
    QString group = QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
    // From the first level beyond ASCII on, through QString.
    for (std::size_t rest = i; rest < levels.size(); ++rest) {
        if (rest > i)
            group += u'/';
        appendUnicodeLevel(levels[rest], group);
    }
    return group;
}

// True when the bytes survive the "s:" form unchanged: exactly one NUL, at the end, and valid
// UTF-8 before it. The round trip catches malformed sequences, which QString replaces. The bytes
// 'a', 0, 'b', 0 fail on the inner NUL and go to hex.
bool isPlainText(const std::vector<BYTE>& data)
{
    if (data.empty() || data.back() != 0)
        return false;
    if (std::find(data.begin(), data.end() - 1, BYTE{0}) != data.end() - 1)
        return false;
    QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size() - 1));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// Texts stay readable in the file; everything else is stored as hex.
QString encodePayload(const StoredValue& value)
{
    // isPlainText must come first: the conversion below has no length and stops at the final NUL
    // that the check guarantees.
    if ((value.type == 1 || value.type == 2) && isPlainText(value.data))
        return QStringLiteral("s:") + QString::fromUtf8(reinterpret_cast<const char*>(value.data.data()));
    QByteArray bytes(reinterpret_cast<const char*>(value.data.data()), static_cast<qsizetype>(value.data.size()));
    return QStringLiteral("x:") + QString::fromLatin1(bytes.toHex());
}

// Puts back the NUL that the "s:" form leaves out: "s:AEX" gives four bytes. A payload with
// neither prefix gives no bytes.
std::vector<BYTE> decodePayload(const QString& payload)
{
    QByteArray bytes;
    if (payload.startsWith(u"s:")) {
        bytes = payload.mid(2).toUtf8();
        bytes.append('\0');
    } else if (payload.startsWith(u"x:")) {
        bytes = QByteArray::fromHex(payload.mid(2).toLatin1());
    }
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// Turns away entries setValue would not have written, such as one edited by hand: three fields, a
// numeric type and a name led by 'n' are required. That 'n' keeps the field from being empty for
// the default value.
std::optional<StoredValue> decodeValue(const QVariant& stored)
{
    const QStringList fields = stored.toStringList();
    if (fields.size() != 3 || !fields[1].startsWith(u'n'))
        return std::nullopt;
    bool ok = false;
    StoredValue value;
    value.type = fields[0].toUInt(&ok);
    if (!ok)
        return std::nullopt;
    value.name = fields[1].mid(1).toStdString();
    value.data = decodePayload(fields[2]);
    return value;
}

} // namespace

// Null or a path of separators alone gives no levels, which stands for the root of the hive.
// "\\Software\\\\X\\" gives {"Software", "X"}.
KeyPath splitPath(const char* path)
{
    KeyPath levels;
    if (!path)
        return levels;
    std::string current;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\') {
            if (!current.empty())
                levels.push_back(std::move(current));
            // A moved-from string has an unspecified content, so it is emptied before the next
            // level is gathered.
            current.clear();
        } else {
            current += *p;
        }
    }
    if (!current.empty())
        levels.push_back(std::move(current));
    return levels;
}

namespace {

// The hives of the batch open on this thread, by file name; changes to them
// are written back when the outermost batch ends.
struct BatchState {
    int depth = 0;
    // Hives hold plain pointers to these objects, so a Hive made inside a batch must not be used
    // after the outermost endBatch has cleared the map.
    std::map<QString, std::unique_ptr<QSettings>> hives;
};

thread_local BatchState t_batch;

// Counts this process's writes to the hives, from every thread.
constinit std::atomic<unsigned> g_writes{0};

// Called after a sync, not before: the release pairs with the acquire in Snapshot::current, so a
// thread that sees the new count also finds the file already written.
void noteWrite()
{
    g_writes.fetch_add(1, std::memory_order_release);
}

bool syncAll(BatchState& batch)
{
    bool written = true;
    for (auto& [name, settings] : batch.hives) {
        // Synced ahead of the test on written, so one failing hive does not keep the later ones
        // from being written.
        settings->sync();
        written = written && settings->status() == QSettings::NoError;
    }
    noteWrite();
    return written;
}

// The file as it stands on disk. Writing it anew makes another file and
// writing it in place changes its times, so either shows as a new stamp.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;

    bool operator==(const FileStamp&) const = default;
};

std::int64_t nanoseconds(const timespec& time)
{
    // Widened before multiplying, to keep the product in 64 bits: 1 s and 500'000'000 ns give
    // 1'500'000'000.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileStamp stampOf(const QByteArray& path)
{
    struct stat info {};
    // A failed stat gives the default stamp, which equals itself, so a hive that stays missing is
    // not opened anew at each call.
    if (::stat(path.constData(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

// A hive file as last read, for this thread's calls that only read: while the
// file keeps its stamp and this process has written no hive since, a call
// costs a stat instead of a QSettings of its own.
class Snapshot {
public:
    explicit Snapshot(const QString& fileName) : m_fileName(fileName), m_path(QFile::encodeName(fileName)) {}

    QSettings& current()
    {
        // Stamped before the read: a change while it reads shows next time.
        const unsigned writes = g_writes.load(std::memory_order_acquire);
        const FileStamp stamp = stampOf(m_path);
        // The write count backs up the stamp, since file times are only as fine as the file
        // system's clock and two quick writes could look alike.
        if (!m_settings || stamp != m_stamp || writes != m_writes) {
            m_settings.reset();
            m_settings = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
            m_stamp = stamp;
            m_writes = writes;
        }
        return *m_settings;
    }

private:
    QString m_fileName;
    QByteArray m_path;
    FileStamp m_stamp;
    unsigned m_writes = 0;
    std::unique_ptr<QSettings> m_settings;
};

// The reference holds only until the next call on this thread, which may replace the QSettings or
// drop the whole map. A fifth file name clears the four kept before it.
QSettings& snapshotOf(const QString& fileName)
{
    // Two hives; more names only where the registry folder moves, as in tests.
    constexpr std::size_t kKept = 4;
    thread_local std::map<QString, Snapshot> snapshots;
    auto found = snapshots.find(fileName);
    if (found == snapshots.end()) {
        if (snapshots.size() >= kKept)
            snapshots.clear();
        found = snapshots.try_emplace(fileName, fileName).first;
    }
    return found->second.current();
}

} // namespace

void beginBatch()
{
    ++t_batch.depth;
}

bool endBatch()
{
    // An inner end only lowers the depth, from 2 to 1 for example, and reports true without having
    // written anything. An end without a begin leaves the depth at 0.
    if (t_batch.depth == 0 || --t_batch.depth > 0)
        return true;
    // Synced explicitly although destroying a QSettings writes too, because the status could no
    // longer be asked afterwards.
    const bool written = syncAll(t_batch);
    t_batch.hives.clear();
    return written;
}

bool commitBatch()
{
    // Depth and hives stay as they are, so the batch goes on with the same QSettings objects.
    return syncAll(t_batch);
}

// Whether the Hive belongs to a batch is settled here; one made before beginBatch does not join
// later. Outside a batch nothing is opened yet.
Hive::Hive(const QString& fileName) : m_fileName(fileName)
{
    if (t_batch.depth == 0)
        return;
    auto& shared = t_batch.hives[fileName];
    if (!shared)
        shared = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    m_settings = shared.get();
}

QSettings& Hive::reader()
{
    return m_settings ? *m_settings : snapshotOf(m_fileName);
}

// Setting m_settings also turns reader() away from the snapshot, so this Hive reads back its own
// uncommitted changes.
QSettings& Hive::writer()
{
    if (!m_settings) {
        m_own = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
        m_settings = m_own.get();
    }
    return *m_settings;
}

QString Hive::groupOf(const KeyPath& key)
{
    return encodeLevels(key);
}

QString Hive::valueEntry(const std::string& name)
{
    return QString(kValuePrefix) + encodeLevel(name);
}

bool Hive::keyExists(const KeyPath& key)
{
    // The root has no marker and counts as existing even when there is no file.
    return key.empty() || reader().contains(groupOf(key) + u'/' + kKeyMarker);
}

// Walks down from the top and adds a marker only where one is missing, so existing levels keep
// their first spelling. The result speaks for the last level alone; the root, with no levels,
// gives false.
bool Hive::createKey(const KeyPath& key)
{
    QSettings& settings = writer();
    bool created = false;
    KeyPath prefix;
    for (const auto& level : key) {
        prefix.push_back(level);
        const QString marker = groupOf(prefix) + u'/' + kKeyMarker;
        created = !settings.contains(marker);
        if (created)
            settings.setValue(marker, QString::fromStdString(level));
    }
    return created;
}

void Hive::removeKey(const KeyPath& key)
{
    if (key.empty())
        writer().clear();
    else
        writer().remove(groupOf(key));
}

void Hive::clearKey(const KeyPath& key)
{
    QSettings& settings = writer();
    settings.beginGroup(groupOf(key));
    for (const QString& child : settings.childGroups())
        settings.remove(child);
    for (const QString& entry : settings.childKeys()) {
        // Without its marker the key would no longer exist for keyExists.
        if (entry != kKeyMarker)
            settings.remove(entry);
    }
    // The QSettings may be shared with later Hives of the batch, and a group left open would shift
    // their entries. The same holds for the shared readers below.
    settings.endGroup();
}

std::vector<std::string> Hive::subkeyNames(const KeyPath& key)
{
    QSettings& settings = reader();
    std::vector<std::pair<QString, std::string>> named;
    settings.beginGroup(groupOf(key));
    for (const QString& child : settings.childGroups()) {
        const QVariant spelling = settings.value(child + u'/' + kKeyMarker);
        // A group without a marker is no key and is left out.
        if (spelling.isValid())
            named.emplace_back(spelling.toString().toLower(), spelling.toString().toStdString());
    }
    settings.endGroup();
    // Sorted by the folded spelling, so "alpha" comes before "Zeta", which plain byte order would
    // reverse.
    std::sort(named.begin(), named.end());
    std::vector<std::string> names;
    for (auto& entry : named)
        names.push_back(std::move(entry.second));
    return names;
}

std::vector<StoredValue> Hive::values(const KeyPath& key)
{
    QSettings& settings = reader();
    std::vector<StoredValue> result;
    settings.beginGroup(groupOf(key));
    for (const QString& entry : settings.childKeys()) {
        if (!entry.startsWith(kValuePrefix))
            continue;
        if (auto value = decodeValue(settings.value(entry)))
            result.push_back(std::move(*value));
    }
    settings.endGroup();
    return result;
}

std::optional<StoredValue> Hive::value(const KeyPath& key, const std::string& name)
{
    const QString group = groupOf(key);
    // At the root the entry stands alone, without a leading '/'.
    const QString entry = (group.isEmpty() ? QString() : group + u'/') + valueEntry(name);
    const QVariant stored = reader().value(entry);
    if (!stored.isValid())
        return std::nullopt;
    return decodeValue(stored);
}

// The entry name is folded while the list keeps the caller's spelling: type 4, "Count" and the
// bytes 07 00 00 00 become "4", "nCount", "x:07000000" under "v:count". No marker is made here, so
// the key has to be created first.
void Hive::setValue(const KeyPath& key, const StoredValue& value)
{
    const QString group = groupOf(key);
    const QString entry = (group.isEmpty() ? QString() : group + u'/') + valueEntry(value.name);
    writer().setValue(entry, QStringList{QString::number(value.type),
                                           QStringLiteral("n") + QString::fromStdString(value.name),
                                           encodePayload(value)});
}

bool Hive::removeValue(const KeyPath& key, const std::string& name)
{
    const QString group = groupOf(key);
    const QString entry = (group.isEmpty() ? QString() : group + u'/') + valueEntry(name);
    QSettings& settings = writer();
    if (!settings.contains(entry))
        return false;
    settings.remove(entry);
    return true;
}

bool Hive::commit()
{
    // No QSettings of its own means either nothing was changed or a batch holds the changes; true
    // then says nothing about the disk.
    if (!m_own)
        return true;
    m_own->sync();
    noteWrite();
    return m_own->status() == QSettings::NoError;
}

} // namespace registry_store
