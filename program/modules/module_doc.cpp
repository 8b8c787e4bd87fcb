/*
 * Ties a module tree to one price document: it binds and releases the prices, loads and saves the
 * tree, and answers questions about nodes, strategies and parameters. Opening binds the prices
 * first, because the stock check during reading consults them. Strategies are held in the tree by
 * name where the name is known, and turned into descriptors, recognised by a '|', for the time of
 * a write. A property left empty on a node is taken from the nearest ancestor with a value, so a
 * stock module's parameters depend on its place in the tree. Dialog handlers, optimiser factory
 * and editors are shared by all module documents.
 */
#include "module_doc.h"

#include "archive.h"
#include "message_box.h"
#include "message_text.h"
#include "module_file.h"
#include "module_text.h"
#include "pf_doc_host.h"
#include "profile.h"
#include "quorin_doc.h"
#include "strategy_catalog.h"
#include "portfolio.h"
#include "strategy.h"
#include "strategy_host.h"
#include "strategy_pool.h"
#include "sy_binding.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

namespace props = module_props;

ZModuleDoc::OptimiserFactory& Optimisers()
{
    // A function-local static is built on first use, so the factory can be set before the first
    // document exists, whatever the order of static initialisation.
    static ZModuleDoc::OptimiserFactory factory;
    return factory;
}

// Not owned. While it is null, EditProperty changes nothing and checkStock asks the strategy host
// for a stock instead.
ZModuleEditors* g_editors = nullptr;

// The part of a descriptor after its last folder separator.
std::string DescriptorFile(const std::string& descriptor)
{
    const std::size_t bar = descriptor.find('|');
    // Searches backwards from the bar, so a slash behind it does not count: "lib/a.x|p/q" has its
    // bar at 7 and its last slash before that at 3, which gives "a.x|p/q". Without a bar the
    // search covers the whole string.
    const std::size_t slash = descriptor.find_last_of("/\\", bar);
    return slash == std::string::npos ? descriptor : descriptor.substr(slash + 1);
}

bool IsDescriptor(const std::string& value)
{
    return value.find('|') != std::string::npos;
}

}  // namespace

std::map<unsigned, ZModuleDoc::DialogHandler>& ZModuleDoc::dialogHandlers()
{
    static std::map<unsigned, DialogHandler> handlers;
    return handlers;
}

void ZModuleDoc::SetModuleDocDialog(unsigned command, DialogHandler handler)
{
    // An empty handler removes the entry instead of storing it, because the commands are enabled
    // by the mere presence of an entry.
    if (handler)
        dialogHandlers()[command] = std::move(handler);
    else
        dialogHandlers().erase(command);
}

void ZModuleDoc::SetOptimiserFactory(OptimiserFactory factory)
{
    Optimisers() = std::move(factory);
}

const ZModuleDoc::OptimiserFactory& ZModuleDoc::optimiserFactory()
{
    return Optimisers();
}

void ZModuleDoc::SetEditors(ZModuleEditors* editors)
{
    g_editors = editors;
}

// Defined here and not in the header, where ZStrategy and ZPortfolio are only declared: the
// unique_ptr members need the complete types to destroy them.
ZModuleGraph::ZModuleGraph() = default;
ZModuleGraph::~ZModuleGraph() = default;

ZModuleDoc::ZModuleDoc()
    : m_root(std::make_unique<ZMainModule>(kNewRootName)), m_strategyPool(std::make_unique<ZStrategyPool>())
{
    mapCommands();
}

ZModuleDoc::~ZModuleDoc()
{
    // Takes this document off the listener list while it still exists; the price document would
    // otherwise go on notifying a destroyed object.
    releasePriceDocument();
}

// ---- binding ---------------------------------------------------------------------

bool ZModuleDoc::BindPriceDocument()
{
    CQuorinDoc* chosen = ChooseBindingPriceDocument();
    // A cancelled choice leaves an existing binding as it was.
    if (!chosen)
        return false;
    SetPriceDocument(chosen);
    return true;
}

void ZModuleDoc::SetPriceDocument(CQuorinDoc* document)
{
    // The old binding goes first, so that listener and pool are detached from the previous prices,
    // and binding the same document again does not register the listener twice.
    releasePriceDocument();
    m_priceDoc = document;
    if (document) {
        document->ResetStockCaches();
        document->AddClosingListener(this);
        m_listening = true;
    }
}

void ZModuleDoc::releasePriceDocument()
{
    // The graph's strategy and portfolio read the prices.
    m_graph->strategy.reset();
    m_graph->portfolio.reset();
    m_strategyPool->Clear();
    // m_listening records whether there is a registration to undo, so this method can also run
    // without a binding or a second time.
    if (m_listening && m_priceDoc)
        m_priceDoc->RemoveClosingListener(this);
    m_listening = false;
    m_priceDoc = nullptr;
}

void ZModuleDoc::OnDocumentClosing(CDocument&)
{
    // A module cannot outlive its prices: it closes even when the user
    // cancels the question.
    m_listening = false;
    // Cleared before the closing below, so that releasePriceDocument, called by the destructor, no
    // longer reaches for a price document that is itself going away.
    m_priceDoc = nullptr;
    m_strategyPool->Clear();
    SaveModified();
    OnCloseDocument();
}

void ZModuleDoc::PriceDocumentChanged()
{
    m_strategyPool->Clear();
    if (m_root)
        m_root->SetDate(ZDate());
    UpdateAllViews(nullptr, 0);
}

// ---- file ------------------------------------------------------------------------

bool ZModuleDoc::OnNewDocument()
{
    if (!BindPriceDocument())
        return false;
    if (!CDocument::OnNewDocument())
        return false;
    // Made after the base call, since emptying the document through DeleteContents drops the root
    // made by the constructor.
    m_root = std::make_unique<ZMainModule>(kNewRootName);
    return true;
}

bool ZModuleDoc::OnOpenDocument(const std::string& path)
{
    const std::string fullPath =
        std::filesystem::path(path).is_relative() ? GetPfDocHost().DataPath(path) : path;
    m_repaired = false;
    // The binding has to exist before the base class reads the file: checkStock accepts every name
    // when there are no prices to compare with. A document that is already bound keeps its prices.
    if (!m_priceDoc && !BindPriceDocument())
        return false;
    if (!CDocument::OnOpenDocument(fullPath) || !m_root)
        return false;
    SetPathName(fullPath);
    // Comes last so that it has the final word: a tree that was repaired while being read counts
    // as changed and can be saved.
    SetModifiedFlag(m_repaired);
    return true;
}

bool ZModuleDoc::OnSaveDocument(const std::string& path)
{
    // Without a tree nothing is written: an empty file would replace the old one.
    if (!m_root) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_NOTHING_TO_SAVE).c_str());
        return false;
    }
    return CDocument::OnSaveDocument(path);
}

void ZModuleDoc::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        if (!m_root)
            throw ArchiveException(ArchiveException::BadFormat, ModuleText(res_ids::IDS_MDL_NOTHING_TO_SAVE));
        // The live tree itself is converted for the write and converted back afterwards. A name
        // without a known descriptor is written as it is, and the way back leaves it alone because
        // it has no bar.
        NamesToDescriptors(*m_root);
        module_file::Write(ar, *m_root, dataDirectory());
        DescriptorsToNames(*m_root);
        return;
    }
    module_file::ReadOptions options{dataDirectory(), [this](ZModule& node) { return checkStock(node); }};
    bool repaired = false;
    // Read into a local first, so m_root is replaced only after the whole file has been read; an
    // exception from Read passes by the assignment.
    std::unique_ptr<ZMainModule> root = module_file::Read(ar, options, &repaired);
    m_root = std::move(root);
    // These point into the tree that has just been replaced.
    m_selected = m_current = m_pasteSource = m_pasteTarget = nullptr;
    m_repaired = m_repaired || repaired;
    DescriptorsToNames(*m_root);
}

SafeSaveOptions ZModuleDoc::SaveOptions() const
{
    SafeSaveOptions options;
    // Backups are on unless the profile sets the value to 0.
    options.backup = GetProfileInt("Data", "MDLbackup", 1) != 0;
    return options;
}

void ZModuleDoc::DeleteContents()
{
    // The price binding and the table of strategy locations stay, so a later load can use them
    // again.
    m_selected = m_current = m_pasteSource = m_pasteTarget = nullptr;
    m_root.reset();
}

std::string ZModuleDoc::dataDirectory() const
{
    std::string folder = GetStrategyHost().GetDataPath("");
    // Callers add their own '/' after the folder, so one at the end is taken off: "/data/" becomes
    // "/data". The length test keeps a bare "/" from turning into an empty string.
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Returns 1 when the name can stand, -1 when the node was given another name, and 0 when no
// replacement was chosen. A known rename is tried before the user is asked.
int ZModuleDoc::checkStock(ZModule& node)
{
    const std::string name = node.GetProperty(props::kStock);
    CQuorinDoc* prices = m_priceDoc;
    if (name.empty() || !prices || prices->FindStock(name))
        return 1;
    if (std::string current; prices->FindRename(name, &current)) {
        node.SetProperty(props::kStock, current);
        return -1;
    }
    if (!AskYesNo("%s", ModuleText(res_ids::IDS_MDL_ASK_STOCK, {name}).c_str()))
        return 0;
    const std::string chosen =
        g_editors ? g_editors->ChooseStock(prices) : GetStrategyHost().ChooseStock(prices);
    if (chosen.empty())
        return 0;
    // Recorded so that FindRename can answer for the next node with the same old name, without a
    // second question.
    prices->AddRename(name, chosen, false);
    node.SetProperty(props::kStock, chosen);
    return -1;
}

// ---- tree services ---------------------------------------------------------------

void ZModuleDoc::SelectModule(ZModule* node)
{
    // Unlike afterChange, this leaves the modified flag alone: selecting is not a change to the
    // document.
    m_current = node;
    m_selected = node;
    UpdateAllViews(nullptr, 0);
}

// Nodes are searched from the root, so the cost grows with the size of the tree. Null means the
// root itself, a node outside the tree, or no tree at all.
ZModule* ZModuleDoc::FindParent(const ZModule* node) const
{
    if (!m_root || node == m_root.get())
        return nullptr;
    std::vector<ZModule*> pending{m_root.get()};
    while (!pending.empty()) {
        ZModule* parent = pending.back();
        pending.pop_back();
        for (const auto& child : parent->GetChildren()) {
            if (child.get() == node)
                return parent;
        }
        // Pushed in reverse because the last one pushed is taken first; the children are thus
        // visited in tree order.
        for (auto it = parent->GetChildren().rbegin(); it != parent->GetChildren().rend(); ++it)
            pending.push_back(it->get());
    }
    return nullptr;
}

std::string ZModuleDoc::GetEffectiveProperty(const ZModule* node, std::string_view name) const
{
    for (const ZModule* at = node; at; at = FindParent(at)) {
        // An empty value counts as not set and the climb goes on, so a node cannot hide an
        // inherited value by holding an empty one.
        const std::string& value = at->GetProperty(name);
        if (!value.empty())
            return value;
    }
    return {};
}

void ZModuleDoc::SetEffectiveProperty(ZModule* node, std::string_view name, const std::string& value)
{
    for (ZModule* at = node; at; at = FindParent(at)) {
        // Stops at the nearest node that has the property, even when its value is empty, and
        // writes there; nodes below that inherit the value change with it. Only when no ancestor
        // has it is it added to the node, which therefore may not be null.
        if (at->FindProperty(name)) {
            at->SetProperty(name, value);
            return;
        }
    }
    node->SetOrAddProperty(name, value, kReadOnly);
}

int ZModuleDoc::GetDepth(const ZModule* ancestor, const ZModule* node) const
{
    int depth = 0;
    // A grandchild passes itself at 0 and its parent at 1, and meets the ancestor at 2. The node
    // itself also gives 0, the same answer as a node that is not below the ancestor.
    for (const ZModule* at = node; at; at = FindParent(at), ++depth)
        if (at == ancestor)
            return depth;
    return 0;
}

ZModuleMatches ZModuleDoc::FindStockModules(const std::string& stock, const std::string& strategy,
                                            const std::string& schema) const
{
    ZModuleMatches matches;
    if (!m_root)
        return matches;
    // One walk carrying the inherited values, instead of climbing per node.
    const std::function<void(ZModule&, std::string, std::string, std::string)> visit =
        [&](ZModule& node, std::string s, std::string t, std::string c) {
            // The strings are passed by value, so an own value holds for this node and its subtree
            // only. With A on the parent and B on the first child, the second child still starts
            // from A.
            if (const std::string& own = node.GetProperty(props::kStock); !own.empty())
                s = own;
            if (const std::string& own = node.GetProperty(props::kStrategy); !own.empty())
                t = own;
            if (const std::string& own = node.GetProperty(props::kSchema); !own.empty())
                c = own;
            if (node.IsStockModule() && s == stock && t == strategy && c == schema)
                matches.push_back(static_cast<ZStockModule*>(&node));
            for (const auto& child : node.GetChildren())
                visit(*child, s, t, c);
        };
    visit(*m_root, {}, {}, {});
    return matches;
}

ZPfModule* ZModuleDoc::FindPortfolioNode(const std::string& name) const
{
    if (!m_root)
        return nullptr;
    const std::function<ZPfModule*(ZModule&)> search = [&](ZModule& node) -> ZPfModule* {
        for (const auto& child : node.GetChildren()) {
            if (child->Type() == kPfModule && GetEffectiveProperty(child.get(), props::kName) == name)
                return static_cast<ZPfModule*>(child.get());
            // Only portfolio containers are entered; other branches are skipped whole. The first
            // match in tree order wins.
            if (child->Type() == kPfContainerModule)
                if (ZPfModule* found = search(*child))
                    return found;
        }
        return nullptr;
    };
    return search(*m_root);
}

void ZModuleDoc::CollectPortfolioFiles(const ZModule* node, std::vector<std::string>* files) const
{
    if (!node)
        return;
    if (node->Type() == kPfModule)
        files->push_back(node->GetProperty(props::kFile));
    for (const auto& child : node->GetChildren())
        CollectPortfolioFiles(child.get(), files);
}

// ---- strategy names --------------------------------------------------------------

std::string ZModuleDoc::StrategyFolder() const
{
    return StrategyDirectory(dataDirectory()).string();
}

std::string ZModuleDoc::NameToDescriptor(const std::string& key) const
{
    const std::string folder = StrategyFolder();
    if (folder.empty())
        return {};
    // The table is searched by name here and by file in DescriptorToName, so a strategy loaded
    // from a file is saved under that same file name. The folder is always the current one, not
    // the one it was read with.
    for (const auto& [file, name] : m_locations)
        if (name == key)
            return folder + '/' + file;
    // A key the document has not met yet: the application's catalogue knows it.
    const std::string fromCatalogue = GetStrategyHost().FindStrategyDescriptor(key);
    return fromCatalogue.empty() ? std::string() : folder + '/' + DescriptorFile(fromCatalogue);
}

std::string ZModuleDoc::DescriptorToName(const std::string& descriptor)
{
    const std::string file = DescriptorFile(descriptor);
    for (const auto& [known, name] : m_locations)
        if (known == file)
            return name;
    const std::string folder = StrategyFolder();
    if (folder.empty())
        return descriptor;  // kept as it is until a strategy folder is set
    ZSy strategy(nullptr, folder + '/' + file);
    // A plug-in that cannot be bound keeps its descriptor and is not put in the table, so a later
    // call tries again.
    if (!strategy.IsBound())
        return descriptor;
    std::string name = strategy.GetName();
    // Remembered so that other nodes with this strategy need no further binding of the plug-in.
    m_locations.emplace_back(file, name);
    return name;
}

std::string ZModuleDoc::ResolveStrategy(const std::string& value) const
{
    if (value.empty())
        return {};
    if (!IsDescriptor(value))
        return NameToDescriptor(value);
    // A stored descriptor names its plug-in inside the strategy folder only.
    const std::string folder = StrategyFolder();
    return folder.empty() ? std::string() : folder + '/' + DescriptorFile(value);
}

void ZModuleDoc::NamesToDescriptors(ZModule& node) const
{
    ForEachNode(node, [this](ZModule& at) {
        const std::string& value = at.GetProperty(props::kStrategy);
        // Values that are already descriptors are left alone, and an empty result does not
        // overwrite the name, so nothing is lost when the strategy is unknown.
        if (!value.empty() && !IsDescriptor(value))
            if (std::string descriptor = NameToDescriptor(value); !descriptor.empty())
                at.SetProperty(props::kStrategy, std::move(descriptor));
    });
}

void ZModuleDoc::DescriptorsToNames(ZModule& node)
{
    // The flag keeps the message to once per document object, however many files are read into it.
    if (descriptorsNeedFolder(node) && !m_folderNoticeShown) {
        m_folderNoticeShown = true;
        Alert("%s", MessageText(res_ids::IDS_SY_NO_FOLDER_SET).c_str());
    }
    ForEachNode(node, [this](ZModule& at) {
        const std::string& value = at.GetProperty(props::kStrategy);
        if (IsDescriptor(value))
            at.SetProperty(props::kStrategy, DescriptorToName(value));
    });
}

bool ZModuleDoc::descriptorsNeedFolder(const ZModule& node) const
{
    if (!StrategyFolder().empty())
        return false;
    bool found = false;
    // ForEachNode hands out changeable nodes, hence the cast; the lambda only reads them.
    ForEachNode(const_cast<ZModule&>(node), [&](ZModule& at) { found = found || IsDescriptor(at.GetProperty(props::kStrategy)); });
    return found;
}

// ---- parameters and editors ------------------------------------------------------

void ZModuleDoc::ResetParameters(ZStockModule& node)
{
    // Cleared before the strategy is looked up, so a node without a usable strategy ends up with
    // no parameters instead of those of an earlier one.
    node.ClearParameters();
    const std::string descriptor = ResolveStrategy(GetEffectiveProperty(&node, props::kStrategy));
    if (descriptor.empty())
        return;
    ZSy strategy(nullptr, descriptor);
    if (!strategy.IsBound())
        return;
    // Money parameters come before strategy parameters; this sets their order in the node.
    for (int i = 0; i < strategy.MoneyParamCount(); ++i)
        node.AddParameter(strategy.MoneyParams()[i].name, strategy.MoneyParams()[i].value);
    for (int i = 0; i < strategy.StrategyParamCount(); ++i)
        node.AddParameter(strategy.StrategyParams()[i].name, strategy.StrategyParams()[i].value);
}

void ZModuleDoc::CheckParameters(ZStockModule& node)
{
    const std::string descriptor = ResolveStrategy(GetEffectiveProperty(&node, props::kStrategy));
    if (descriptor.empty()) {
        ResetParameters(node);
        return;
    }
    ZSy strategy(nullptr, descriptor);
    int missing = 0;
    for (int i = 0; i < strategy.MoneyParamCount(); ++i)
        missing += node.FindParameter(strategy.MoneyParams()[i].name) == nullptr;
    for (int i = 0; i < strategy.StrategyParamCount(); ++i)
        missing += node.FindParameter(strategy.StrategyParams()[i].name) == nullptr;
    // One missing name resets the whole set: with a, b and c expected and only a and b present,
    // missing is 1 and the values set for a and b are lost too. Surplus parameters in the node do
    // not count.
    if (missing > 0)
        ResetParameters(node);
}

int ZModuleDoc::EditProperty(ZModule* node, const std::string& name)
{
    if (!node || !g_editors)
        return 0;
    const int type = node->Type();
    if (type == kStockModule && name == props::kStock) {
        const std::string chosen = g_editors->ChooseStock(m_priceDoc);
        // The chosen name is looked up again in the bound prices, so a stock they do not hold is
        // never stored.
        const ZStock* stock = chosen.empty() || !m_priceDoc ? nullptr : m_priceDoc->FindStock(chosen);
        if (!stock)
            return 0;
        node->SetProperty(name, stock->name);
        return 1;
    }
    if (type == kStockModule && name == props::kStrategy) {
        const std::string descriptor = g_editors->ChooseStrategy();
        // An empty answer may mean cancelling or clearing, so the user is asked. After clearing,
        // ResetParameters fills in what an inherited strategy asks for.
        if (descriptor.empty() && !AskYesNo("%s", ModuleText(res_ids::IDS_MDL_ASK_CLEAR_STRATEGY).c_str()))
            return 0;
        const std::string key = descriptor.empty() ? std::string() : DescriptorToName(descriptor);
        if (key != node->GetProperty(name)) {
            node->SetProperty(name, key);
            ResetParameters(*static_cast<ZStockModule*>(node));
        }
        return 1;
    }
    if ((type == kPfModule || type == kPfContainerModule) &&
        (name == props::kAdvice || name == props::kCombinedSignal)) {
        std::string text = GetEffectiveProperty(node, name);
        const bool accepted = name == props::kAdvice ? g_editors->EditAdviceMethod(*this, &text)
                                                     : g_editors->EditCombinedSignal(*this, &text);
        // Editing starts from the effective text but is compared with the node's own. Accepting an
        // inherited text unchanged therefore stores it on this node, which from then on no longer
        // follows its ancestor.
        if (!accepted || text == node->GetProperty(name))
            return 0;
        node->SetOrAddProperty(name, text, kChosen);
        return 1;
    }
    if (type == kPfModule && name == props::kFile) {
        std::string path = g_editors->ChoosePortfolioFile(ModuleText(res_ids::IDS_MDL_CHOOSE_PORTFOLIO),
                                                          ModuleText(res_ids::IDS_MDL_PORTFOLIO_FILTER), dataDirectory());
        if (path.empty())
            return 0;
        // Whatever file was chosen, the extension becomes .pfd; replace_extension supplies the
        // dot, so "a/b.txt" is stored as "a/b.pfd".
        node->SetProperty(name, std::filesystem::path(path).replace_extension("pfd").string());
        return 1;
    }
    return 0;
}
