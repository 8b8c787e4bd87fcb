#pragma once
// One hive of the registry as an INI file read and written through QSettings.
// A key is a settings group named by its lower-cased levels (so names compare
// case-insensitively) that holds a marker entry with the key's own spelling;
// a value is one entry holding its type, its spelling and its bytes.
#include "win_types.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace registry_store {

struct StoredValue {
    std::string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

// A key path: the levels as the caller spelled them.
using KeyPath = std::vector<std::string>;

// Splits a '\'-separated path into its levels, skipping empty ones.
KeyPath splitPath(const char* path);

// The batch of registry.h: while one is open on this thread every Hive of a
// file shares one QSettings, read once, and commit() leaves the write-back to
// the end of the outermost batch. endBatch and commitBatch return false when a
// hive file could not be written.
void beginBatch();
bool endBatch();
bool commitBatch();

class Hive {
public:
    // The hive file for one operation; changes are written at commit().
    explicit Hive(const QString& fileName);

    bool keyExists(const KeyPath& key);
    // Creates the key and its missing parents; true when the key itself was new.
    bool createKey(const KeyPath& key);
    // Removes the key with its subkeys and values.
    void removeKey(const KeyPath& key);
    // Removes the key's subkeys and values and keeps the key.
    void clearKey(const KeyPath& key);

    std::vector<std::string> subkeyNames(const KeyPath& key);
    std::vector<StoredValue> values(const KeyPath& key);
    std::optional<StoredValue> value(const KeyPath& key, const std::string& name);
    void setValue(const KeyPath& key, const StoredValue& value);
    bool removeValue(const KeyPath& key, const std::string& name);

    // Writes pending changes; false when the file could not be written.
    bool commit();

private:
    static QString groupOf(const KeyPath& key);
    static QString valueEntry(const std::string& name);
    // Reads see the batch's changes and this call's own; without either, the
    // file as last read.
    QSettings& reader();
    QSettings& writer();

    QString m_fileName;
    // Made at this call's first change; borrowed from the thread's batch while one is open.
    std::unique_ptr<QSettings> m_own;
    QSettings* m_settings = nullptr;
};

} // namespace registry_store
