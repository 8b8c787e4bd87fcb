/*
 * Turns a module tree into the bytes of an archive and back. Writing goes depth first, and Reader
 * takes the same fields in the same order, so WriteNode and ReadNode have to change together.
 * Reading fills a new root that the caller receives only when the whole tree has been read. Along
 * the way file names change between relative and full, and properties and parameters that a file
 * lacks are filled in. Damage leaves Read as an ArchiveException carrying a text for the user.
 */
#include "module_file.h"

#include "archive.h"
#include "counted_string.h"
#include "log_file.h"
#include "module_text.h"
#include "stored_counts.h"

#include <algorithm>
#include <array>

namespace module_file {

namespace {

namespace props = module_props;

// Smallest possible size of each record, used to refuse counts that the remaining bytes cannot
// hold. They must stay lower bounds, or valid files would be refused.
constexpr std::size_t kMinPropertySize = 2 * stored_counts::kMinStringSize + 4;
constexpr std::size_t kMinParameterSize = stored_counts::kMinStringSize + 4;
// With 120 bytes left, at most 10 children can follow. A stock module needs four bytes more for
// its parameter count, but the bound has to fit the other types too.
constexpr std::size_t kMinChildSize = 4 + 4 + 4;  // type, property count, child count

// The money parameters of older files, replaced by the engine's four.
constexpr std::array kOldMoneyParameters{"C Invest", "C Profit", "C Stop loss", "P Invest", "P Profit", "P Stop loss"};
constexpr std::array kMoneyParameters{"L Profit", "S Profit", "L Stop loss", "S Stop loss"};
constexpr std::int32_t kMoneyParameterDefault = 50;

// Damage that the reader names itself, already in the user's words.
class NamedDamage : public ArchiveException {
public:
    explicit NamedDamage(const std::string& text) : ArchiveException(BadFormat, text) {}
};

std::string WithSlashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

void WriteNode(Archive& ar, const ZModule& node, const std::string& dataDirectory)
{
    ar.writeInt32(static_cast<std::int32_t>(node.Properties().size()));
    for (const ZModuleProperty& property : node.Properties()) {
        WriteCountedString(ar, property.name);
        // Only the written value is shortened; the tree being saved keeps its full path.
        WriteCountedString(ar, property.name == props::kFile ? StoredFileName(property.value, dataDirectory)
                                                             : property.value);
        ar.writeInt32(property.flag);
    }
    // The reader makes the same cast, so both sides agree on which nodes carry a parameter block.
    if (const auto* stock = dynamic_cast<const ZStockModule*>(&node)) {
        ar.writeInt32(static_cast<std::int32_t>(stock->Parameters().size()));
        for (const ZModuleParam& parameter : stock->Parameters()) {
            WriteCountedString(ar, parameter.name);
            ar.writeInt32(parameter.value);
        }
    }
    ar.writeInt32(static_cast<std::int32_t>(node.GetChildren().size()));
    for (const auto& child : node.GetChildren()) {
        // The parent writes the type, since the reader must create the child before filling it.
        // The root therefore has no type in the file.
        ar.writeInt32(child->Type());
        WriteNode(ar, *child, dataDirectory);
    }
}

class Reader {
public:
    Reader(Archive& ar, const ReadOptions& options) : m_ar(ar), m_options(options) {}

    // Returns whether the node or one below it was repaired.
    bool ReadNode(ZModule& node, int depth)
    {
        // The root has depth 0, so depth 64 is still read and 65 is refused. Without a limit a
        // damaged file could nest until the recursion exhausts the stack.
        if (depth > kMaxDepth)
            throw NamedDamage(ModuleText(res_ids::IDS_MDL_TOO_DEEP, {std::to_string(kMaxDepth)}));
        ReadProperties(node);
        // The check sees a node with only its stored properties: no parameters or children have
        // been read, and the node is not yet attached to a parent. Only a negative result counts
        // as a repair.
        bool repaired = m_options.checkStock && m_options.checkStock(node) < 0;
        AddMissingProperties(node);
        if (auto* stock = dynamic_cast<ZStockModule*>(&node))
            ReadParameters(*stock);
        // Children that a newly created node may already have must not mix with those from the
        // file.
        node.ClearChildren();
        const std::int32_t count = stored_counts::Check(m_ar, m_ar.readInt32(), kMinChildSize, "children");
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t type = m_ar.readInt32();
            std::unique_ptr<ZModule> child = ZModule::Create(type);
            if (!child)
                throw NamedDamage(ModuleText(res_ids::IDS_MDL_UNKNOWN_NODE, {std::to_string(type)}));
            // ReadNode has to come first in this expression. The other way round, one repaired
            // child would stop the next ones from being read, and the archive would be out of
            // step.
            repaired = ReadNode(*child, depth + 1) || repaired;
            node.AddChild(std::move(child));
        }
        return repaired;
    }

private:
    void ReadProperties(ZModule& node)
    {
        node.ClearProperties();
        const std::int32_t count = stored_counts::Check(m_ar, m_ar.readInt32(), kMinPropertySize, "properties");
        for (std::int32_t i = 0; i < count; ++i) {
            std::string name = stored_counts::ReadText(m_ar, "property name");
            std::string value = stored_counts::ReadText(m_ar, "property value");
            const std::int32_t flag = m_ar.readInt32();
            if (name == props::kFile)
                value = LoadedFileName(value, m_options.dataDirectory);
            node.SetOrAddProperty(name, std::move(value), flag);
        }
    }

    // Looks for absent properties only; one that is present but empty stays empty. Filling these
    // in does not count as a repair.
    static void AddMissingProperties(ZModule& node)
    {
        if (node.Type() == kPfModule) {
            if (!node.FindProperty(props::kAdvice))
                node.SetOrAddProperty(props::kAdvice, "", kChosen);
            if (!node.FindProperty(props::kCombinedSignal))
                node.SetOrAddProperty(props::kCombinedSignal, "", kChosen);
        } else if (node.Type() == kStratModule && !node.FindProperty(props::kConsistency)) {
            node.SetOrAddProperty(props::kConsistency, "1", kFreeText);
        }
    }

    // For example, P1 = 5 and C Invest = 20 become P1 = 5 plus the four new money parameters at
    // 50. A file without an old name gets none of the four, and a new one already present keeps
    // its value.
    void ReadParameters(ZStockModule& stock)
    {
        stock.ClearParameters();
        const std::int32_t count = stored_counts::Check(m_ar, m_ar.readInt32(), kMinParameterSize, "parameters");
        bool droppedOld = false;
        for (std::int32_t i = 0; i < count; ++i) {
            std::string name = stored_counts::ReadText(m_ar, "parameter name");
            // Read even when the name is dropped, because the next record starts after it.
            const std::int32_t value = m_ar.readInt32();
            if (std::find(kOldMoneyParameters.begin(), kOldMoneyParameters.end(), name) != kOldMoneyParameters.end()) {
                droppedOld = true;
                continue;
            }
            stock.AddParameter(std::move(name), value);
        }
        if (droppedOld)
            for (const char* name : kMoneyParameters)
                if (!stock.FindParameter(name))
                    stock.AddParameter(name, kMoneyParameterDefault);
    }

    Archive& m_ar;
    // Held by reference, so the options must outlive the reader, as they do in Read.
    const ReadOptions& m_options;
};

}  // namespace

// With data directory /data, /data/a.pfd becomes a.pfd. The added slash keeps /database/a.pfd from
// matching, and a path equal to the prefix stays whole instead of becoming empty.
std::string StoredFileName(const std::string& path, const std::string& dataDirectory)
{
    if (dataDirectory.empty() || path.empty())
        return path;
    const std::string prefix = dataDirectory.back() == '/' ? dataDirectory : dataDirectory + '/';
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size())
                                                                                      : path;
}

// With data directory /data, the stored name sub\a.pfd becomes /data/sub/a.pfd. An empty name
// stays empty and does not turn into the directory itself.
std::string LoadedFileName(const std::string& stored, const std::string& dataDirectory)
{
    // Absolute names, a drive letter included, stay as they are.
    if (stored.empty() || stored.front() == '/' || (stored.size() > 1 && stored[1] == ':'))
        return stored;
    const std::string relative = WithSlashes(stored);
    if (dataDirectory.empty())
        return relative;
    return dataDirectory.back() == '/' ? dataDirectory + relative : dataDirectory + '/' + relative;
}

void Write(Archive& ar, const ZMainModule& root, const std::string& dataDirectory)
{
    ar.writeUInt16(kVersion);
    WriteNode(ar, root, dataDirectory);
}

std::unique_ptr<ZMainModule> Read(Archive& ar, const ReadOptions& options, bool* repaired)
{
    try {
        ar.readUInt16();  // any version reads alike
        auto root = std::make_unique<ZMainModule>("Nieuw");
        Reader reader(ar, options);
        const bool anyRepaired = reader.ReadNode(*root, 0);
        // Set only after a complete read; on an exception the caller's variable keeps its old
        // value. The pointer may be null.
        if (repaired)
            *repaired = anyRepaired;
        return root;
    } catch (const NamedDamage& error) {
        Log("Module file unreadable at byte %zu: %s", ar.position(), error.what());
        throw;
    } catch (const ArchiveException& error) {
        Log("Module file unreadable at byte %zu: %s", ar.position(), error.what());
        // The technical reason goes to the log only; the user gets the general text.
        throw ArchiveException(ArchiveException::BadFormat, ModuleText(res_ids::IDS_MDL_DAMAGED));
    }
}

}  // namespace module_file
