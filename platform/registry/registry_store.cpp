#include "registry_store.h"

#include <algorithm>
#include <map>
#include <memory>

namespace registry_store {
namespace {

// Constant-initialised: a component library may reach the registry before
// this file's dynamic initialisers have run.
constexpr QLatin1String kKeyMarker("@k");
constexpr QLatin1String kValuePrefix("v:");

// '/' and '\' would split a level in two inside QSettings; '%' is escaped so
// that the escape stays unambiguous.
QString encodeLevel(const std::string& level)
{
    QString folded = QString::fromUtf8(level.data(), static_cast<qsizetype>(level.size())).toLower();
    QString out;
    out.reserve(folded.size());
    for (QChar c : folded) {
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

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
    if ((value.type == 1 || value.type == 2) && isPlainText(value.data))
        return QStringLiteral("s:") + QString::fromUtf8(reinterpret_cast<const char*>(value.data.data()));
    QByteArray bytes(reinterpret_cast<const char*>(value.data.data()), static_cast<qsizetype>(value.data.size()));
    return QStringLiteral("x:") + QString::fromLatin1(bytes.toHex());
}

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
    std::map<QString, std::unique_ptr<QSettings>> hives;
};

thread_local BatchState t_batch;

bool syncAll(BatchState& batch)
{
    bool written = true;
    for (auto& [name, settings] : batch.hives) {
        settings->sync();
        written = written && settings->status() == QSettings::NoError;
    }
    return written;
}

} // namespace

void beginBatch()
{
    ++t_batch.depth;
}

bool endBatch()
{
    if (t_batch.depth == 0 || --t_batch.depth > 0)
        return true;
    const bool written = syncAll(t_batch);
    t_batch.hives.clear();
    return written;
}

bool commitBatch()
{
    return syncAll(t_batch);
}

Hive::Hive(const QString& fileName)
{
    if (t_batch.depth == 0) {
        m_own = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
        m_settings = m_own.get();
        return;
    }
    auto& shared = t_batch.hives[fileName];
    if (!shared)
        shared = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    m_settings = shared.get();
}

QString Hive::groupOf(const KeyPath& key)
{
    QStringList levels;
    for (const auto& level : key)
        levels << encodeLevel(level);
    return levels.join(u'/');
}

QString Hive::valueEntry(const std::string& name)
{
    return QString(kValuePrefix) + encodeLevel(name);
}

bool Hive::keyExists(const KeyPath& key)
{
    return key.empty() || m_settings->contains(groupOf(key) + u'/' + kKeyMarker);
}

bool Hive::createKey(const KeyPath& key)
{
    bool created = false;
    KeyPath prefix;
    for (const auto& level : key) {
        prefix.push_back(level);
        const QString marker = groupOf(prefix) + u'/' + kKeyMarker;
        created = !m_settings->contains(marker);
        if (created)
            m_settings->setValue(marker, QString::fromStdString(level));
    }
    return created;
}

void Hive::removeKey(const KeyPath& key)
{
    if (key.empty())
        m_settings->clear();
    else
        m_settings->remove(groupOf(key));
}

void Hive::clearKey(const KeyPath& key)
{
    m_settings->beginGroup(groupOf(key));
    for (const QString& child : m_settings->childGroups())
        m_settings->remove(child);
    for (const QString& entry : m_settings->childKeys()) {
        if (entry != kKeyMarker)
            m_settings->remove(entry);
    }
    m_settings->endGroup();
}

std::vector<std::string> Hive::subkeyNames(const KeyPath& key)
{
    std::vector<std::pair<QString, std::string>> named;
    m_settings->beginGroup(groupOf(key));
    for (const QString& child : m_settings->childGroups()) {
        const QVariant spelling = m_settings->value(child + u'/' + kKeyMarker);
        if (spelling.isValid())
            named.emplace_back(spelling.toString().toLower(), spelling.toString().toStdString());
    }
    m_settings->endGroup();
    std::sort(named.begin(), named.end());
    std::vector<std::string> names;
    for (auto& entry : named)
        names.push_back(std::move(entry.second));
    return names;
}

std::vector<StoredValue> Hive::values(const KeyPath& key)
{
    std::vector<StoredValue> result;
    m_settings->beginGroup(groupOf(key));
    for (const QString& entry : m_settings->childKeys()) {
        if (!entry.startsWith(kValuePrefix))
            continue;
        if (auto value = decodeValue(m_settings->value(entry)))
            result.push_back(std::move(*value));
    }
    m_settings->endGroup();
    return result;
}

std::optional<StoredValue> Hive::value(const KeyPath& key, const std::string& name)
{
    const QString group = groupOf(key);
    const QString entry = (group.isEmpty() ? QString() : group + u'/') + valueEntry(name);
    const QVariant stored = m_settings->value(entry);
    if (!stored.isValid())
        return std::nullopt;
    return decodeValue(stored);
}

void Hive::setValue(const KeyPath& key, const StoredValue& value)
{
    const QString group = groupOf(key);
    const QString entry = (group.isEmpty() ? QString() : group + u'/') + valueEntry(value.name);
    m_settings->setValue(entry, QStringList{QString::number(value.type),
                                           QStringLiteral("n") + QString::fromStdString(value.name),
                                           encodePayload(value)});
}

bool Hive::removeValue(const KeyPath& key, const std::string& name)
{
    const QString group = groupOf(key);
    const QString entry = (group.isEmpty() ? QString() : group + u'/') + valueEntry(name);
    if (!m_settings->contains(entry))
        return false;
    m_settings->remove(entry);
    return true;
}

bool Hive::commit()
{
    if (!m_own)
        return true;
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

} // namespace registry_store
