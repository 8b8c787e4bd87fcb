/*
 * Implements registry calls in the Windows shape on top of the INI files of registry_store. A
 * handle keeps no file open: it holds a hive, a path and access rights. Each call on a key
 * resolves its handle and optional subkey to a full path, builds a Hive on the right file and
 * reads from it, or changes it and commits. The file names follow the environment, which is looked
 * at again on each such call. RegistryBatch only brackets such calls with the store's begin and
 * end.
 */
#include "registry.h"

#include "registry_store.h"

#include <QStandardPaths>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

using registry_store::Hive;
using registry_store::KeyPath;
using registry_store::StoredValue;

// What an HKEY from openKey points to; newHandle allocates it and RegCloseKey frees it. The
// predefined HKEYs are bare constants with no such object behind them, so isPredefined has to be
// asked before a key is dereferenced or deleted.
struct RegistryKeyHandle {
    HKEY hive;
    KeyPath path;
    REGSAM access;
};

namespace {

bool isPredefined(HKEY key)
{
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER;
}

// An empty path means the root of the hive.
struct ResolvedKey {
    HKEY hive = nullptr;
    KeyPath path;
    REGSAM access = 0;
};

// The hive and full path that a handle and an optional subkey name.
bool resolve(HKEY key, const char* subKey, ResolvedKey& out)
{
    if (!key)
        return false;
    // A predefined key was not opened with any rights, so it counts as having all of them.
    if (isPredefined(key)) {
        out.hive = key;
        out.access = KEY_ALL_ACCESS;
    } else {
        out.hive = key->hive;
        out.path = key->path;
        out.access = key->access;
    }
    // The subkey's levels follow the handle's own: a handle on Software\Vendrel with "Quorin\Data"
    // gives a path of four levels.
    for (auto& level : registry_store::splitPath(subKey))
        out.path.push_back(std::move(level));
    return true;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What places the registry folder: XDG_CONFIG_HOME, else the home folder, and
// Qt's test mode.
struct FolderPlacement {
    std::string configHome = environment("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME set, the home folder and test mode have no say, so they stay at fixed
    // values and a change in them does not count as a new placement.
    std::string home = configHome.empty() ? environment("HOME") : std::string();
    bool testMode = configHome.empty() && QStandardPaths::isTestModeEnabled();

    bool operator==(const FolderPlacement&) const = default;
};

// The hive's file name, made again only when the folder's placement changes.
const QString& hiveFile(HKEY hive)
{
    struct Files {
        FolderPlacement placement;
        QString classesRoot;
        QString currentUser;
    };
    // One copy per thread, so the returned reference needs no lock; a later call on the same
    // thread may change the string behind it.
    thread_local std::optional<Files> files;
    if (FolderPlacement placement; !files || !(files->placement == placement)) {
        const std::filesystem::path folder = RegistryFolder();
        files = Files{std::move(placement), QString::fromStdString((folder / "HKEY_CLASSES_ROOT.ini").string()),
                      QString::fromStdString((folder / "HKEY_CURRENT_USER.ini").string())};
    }
    return hive == HKEY_CLASSES_ROOT ? files->classesRoot : files->currentUser;
}

bool canWrite(REGSAM access)
{
    return (access & KEY_SET_VALUE) != 0;
}

std::string valueName(const char* name)
{
    return name ? std::string(name) : std::string();
}

// The access stored is what the caller asked for, not the rights of the key it was opened through.
// The caller owns the handle and gives it to RegCloseKey.
HKEY newHandle(const ResolvedKey& key, REGSAM access)
{
    return new RegistryKeyHandle{key.hive, key.path, access};
}

LONG copyName(const std::string& name, char* buffer, DWORD* size)
{
    if (!buffer || !size)
        return ERROR_INVALID_PARAMETER;
    // *size counts the NUL on the way in but not on the way out: "Count" needs at least 6 and
    // leaves 5. When the buffer is too small, *size stays as it was.
    if (name.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

LONG copyData(const StoredValue& value, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (type)
        *type = value.type;
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    if (!dataSize)
        return ERROR_SUCCESS;
    const DWORD needed = static_cast<DWORD>(value.data.size());
    // A 4-byte value and a 2-byte buffer give ERROR_MORE_DATA with *dataSize 4 and no byte copied,
    // so the caller can enlarge the buffer and ask again.
    if (data && *dataSize < needed) {
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    if (data && needed)
        std::memcpy(data, value.data.data(), needed);
    *dataSize = needed;
    return ERROR_SUCCESS;
}

enum class MissingKey { Fail, Create };

// Opening and creating differ only in what a missing key does; creating needs
// the parent's right to add subkeys.
LONG openKey(HKEY key, const char* subKey, REGSAM access, HKEY* result, DWORD* disposition, MissingKey missing)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    ResolvedKey target;
    if (!resolve(key, subKey, target))
        return ERROR_INVALID_HANDLE;
    Hive hive(hiveFile(target.hive));
    // Taken before anything is created, since the disposition further down reports the state the
    // call found.
    const bool exists = hive.keyExists(target.path);
    if (!exists) {
        if (missing == MissingKey::Fail)
            return ERROR_FILE_NOT_FOUND;
        // These are the rights of the handle passed in, not the access requested for the new one.
        // KEY_READ (0x20019) lacks the bit 0x0004, KEY_WRITE (0x20006) has it.
        if (!(target.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        hive.createKey(target.path);
        // The handle is made only after the write succeeded, so on failure *result stays null and
        // there is nothing to close.
        if (!hive.commit())
            return ERROR_CANTWRITE;
    }
    if (disposition)
        *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = newHandle(target, access);
    return ERROR_SUCCESS;
}

} // namespace

std::filesystem::path RegistryFolder()
{
    // FolderPlacement must cover whatever this function depends on. If another input is added here
    // but not there, hiveFile goes on using the old file names.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base = config && *config
        ? std::filesystem::path(config)
        : std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString());
    return base / "Vendrel";
}

RegistryBatch::RegistryBatch()
{
    registry_store::beginBatch();
}

RegistryBatch::~RegistryBatch()
{
    // A destructor cannot return a result, so a caller that must know whether the write succeeded
    // calls Commit first.
    registry_store::endBatch();
}

bool RegistryBatch::Commit()
{
    return registry_store::commitBatch();
}

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD, REGSAM access, HKEY* result)
{
    return openKey(key, subKey, access, result, nullptr, MissingKey::Fail);
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD, REGSAM access, HKEY* result, DWORD* disposition)
{
    return openKey(key, subKey, access, result, disposition, MissingKey::Create);
}

LONG RegCloseKey(HKEY key)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    // Closing a predefined key succeeds and does nothing; deleting one would free an address that
    // was never allocated.
    if (!isPredefined(key))
        delete key;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* dataSize)
{
    ResolvedKey target;
    if (!resolve(key, nullptr, target))
        return ERROR_INVALID_HANDLE;
    Hive hive(hiveFile(target.hive));
    // A handle can outlive its key, because another handle or process may delete the key
    // meanwhile.
    if (!hive.keyExists(target.path))
        return ERROR_FILE_NOT_FOUND;
    const auto value = hive.value(target.path, valueName(name));
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    return copyData(*value, type, data, dataSize);
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD dataSize)
{
    ResolvedKey target;
    if (!resolve(key, nullptr, target))
        return ERROR_INVALID_HANDLE;
    if (!canWrite(target.access))
        return ERROR_ACCESS_DENIED;
    if (!data && dataSize)
        return ERROR_INVALID_PARAMETER;
    Hive hive(hiveFile(target.hive));
    if (!hive.keyExists(target.path))
        return ERROR_FILE_NOT_FOUND;
    // The comparison below includes the name's exact case, so a name that differs from the stored
    // one only in case still goes on to setValue.
    StoredValue value{valueName(name), type, {}};
    if (data)
        value.data.assign(data, data + dataSize);
    // Writing back what is stored already would only rewrite the file, which
    // costs a sync to disk on every start for settings that rarely change.
    if (const auto stored = hive.value(target.path, value.name);
        stored && stored->name == value.name && stored->type == value.type && stored->data == value.data)
        return ERROR_SUCCESS;
    hive.setValue(target.path, value);
    return hive.commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegDeleteValue(HKEY key, const char* name)
{
    ResolvedKey target;
    if (!resolve(key, nullptr, target))
        return ERROR_INVALID_HANDLE;
    if (!canWrite(target.access))
        return ERROR_ACCESS_DENIED;
    Hive hive(hiveFile(target.hive));
    // When there was nothing to remove, the call ends here without a commit.
    if (!hive.removeValue(target.path, valueName(name)))
        return ERROR_FILE_NOT_FOUND;
    return hive.commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize)
{
    ResolvedKey target;
    if (!resolve(key, nullptr, target))
        return ERROR_INVALID_HANDLE;
    Hive hive(hiveFile(target.hive));
    // The index counts in the list as it is now. Deleting the first of A, B and C moves B to index
    // 0, so a loop that deletes while counting up would skip it.
    const auto names = hive.subkeyNames(target.path);
    if (index >= names.size())
        return ERROR_NO_MORE_ITEMS;
    return copyName(names[index], name, nameSize);
}

LONG RegEnumKeyNames(HKEY key, std::vector<std::string>& names)
{
    ResolvedKey target;
    if (!resolve(key, nullptr, target))
        return ERROR_INVALID_HANDLE;
    Hive hive(hiveFile(target.hive));
    // Replaces what the caller had in names rather than adding to it.
    names = hive.subkeyNames(target.path);
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* type, BYTE* data, DWORD* dataSize)
{
    ResolvedKey target;
    if (!resolve(key, nullptr, target))
        return ERROR_INVALID_HANDLE;
    Hive hive(hiveFile(target.hive));
    const auto values = hive.values(target.path);
    if (index >= values.size())
        return ERROR_NO_MORE_ITEMS;
    // The name is copied first. If the data then does not fit, *nameSize already holds the name's
    // length without its NUL, so it has to be set to the buffer size again before a retry.
    const LONG named = copyName(values[index].name, name, nameSize);
    if (named != ERROR_SUCCESS)
        return named;
    return copyData(values[index], type, data, dataSize);
}

LONG RegDeleteKey(HKEY key, const char* subKey)
{
    ResolvedKey target;
    if (!resolve(key, subKey, target))
        return ERROR_INVALID_HANDLE;
    // The root of a hive cannot be deleted; a predefined key without a subkey leads here.
    if (target.path.empty())
        return ERROR_ACCESS_DENIED;
    Hive hive(hiveFile(target.hive));
    if (!hive.keyExists(target.path))
        return ERROR_FILE_NOT_FOUND;
    if (!hive.subkeyNames(target.path).empty())
        return ERROR_ACCESS_DENIED;
    hive.removeKey(target.path);
    return hive.commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegDeleteTree(HKEY key, const char* subKey)
{
    ResolvedKey target;
    if (!resolve(key, subKey, target))
        return ERROR_INVALID_HANDLE;
    Hive hive(hiveFile(target.hive));
    if (!hive.keyExists(target.path))
        return ERROR_FILE_NOT_FOUND;
    // Without a subkey the key itself stays and only its content goes; on a predefined key that
    // empties the whole hive.
    if (!subKey || !*subKey)
        hive.clearKey(target.path);
    else
        hive.removeKey(target.path);
    return hive.commit() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}
