// The tree commands of the module document: adding and deleting nodes,
// copy and move, and the commands whose dialogs the module window installs.
#include "module_doc.h"

#include "message_box.h"
#include "module_text.h"

// ---- commands --------------------------------------------------------------------

void ZModuleDoc::mapCommands()
{
    const auto any = [](const ZModule&) { return true; };
    // Takes a factory rather than a node, because a mapped command can run many times and each run
    // has to hand a fresh node to AddNode. The selected node becomes the parent, so the type test
    // on it decides where a child may go.
    const auto addChild = [this](unsigned command, std::function<std::unique_ptr<ZModule>()> make,
                                 std::function<bool(const ZModule&)> applies) {
        mapNodeCommand(command, std::move(applies), [this, make](ZModule& node) { AddNode(&node, make()); });
    };
    addChild(kAddModule, [] { return std::make_unique<ZSubModule>(); },
             [](const ZModule& n) { return n.Type() == kMainModule || n.Type() == kSubModule; });
    addChild(kAddStock, [] { return std::make_unique<ZStockModule>(); },
             [](const ZModule& n) { return n.Type() == kSubModule; });
    addChild(kAddSchema, [] { return std::make_unique<ZStratModule>(); },
             [](const ZModule& n) { return n.Type() == kStratContainerModule; });
    addChild(kAddPortfolio, [] { return std::make_unique<ZPfModule>(); },
             [](const ZModule& n) { return n.Type() == kPfContainerModule; });
    addChild(kAddPortfolioContainer, [] { return std::make_unique<ZPfContainerModule>(); },
             [](const ZModule& n) { return n.Type() == kPfContainerModule; });
    // The four commands share one action and are enabled for a node of whatever type; DeleteNode
    // itself refuses the root and the schema and portfolio containers directly below it.
    for (unsigned command : {kDeleteSchema, kDeleteStock, kDeleteModule, kDeletePortfolio})
        mapNodeCommand(command, any, [this](ZModule& node) { DeleteNode(&node); });
    mapNodeCommand(kRecalculate, any, [this](ZModule& node) { Recalculate(&node); });
    // Optimising needs the multi-optimisation dialog of the module window.
    mapNodeCommand(kOptimise, [this](const ZModule&) { return optimiserFactory() && !m_optimiser; },
                   [this](ZModule& node) { Optimise(&node); });
    // Works on the pair kept by SetPasteSource, not on the selection; Paste returns quietly while
    // the pair is incomplete.
    MapCommand(kCopy, [this] { Paste(false); });
    MapCommand(kMove, [this] { Paste(true); });
    for (unsigned command : {kModuleWizard, kPortfolioWizard, kTotalsToModule, kMissingValues})
        mapDialogCommand(command, true);
    for (unsigned command : {kModuleToTotals, kAdvice})
        mapDialogCommand(command, false);
}

// Both lambdas look up the selection when they are called, not when they are mapped, so they
// follow the user from node to node. Without a selection the command is disabled and running it
// does nothing.
void ZModuleDoc::mapNodeCommand(unsigned command, std::function<bool(const ZModule&)> applies,
                                std::function<void(ZModule&)> run)
{
    MapCommand(command, [this, run] {
        if (ZModule* node = GetSelectedModule())
            run(*node);
    });
    MapUpdateUI(command, [this, applies](CCmdUI* ui) {
        const ZModule* node = GetSelectedModule();
        ui->Enable(node && applies(*node));
    });
}

void ZModuleDoc::mapDialogCommand(unsigned command, bool needsNode)
{
    MapCommand(command, [this, command] { runDialog(command); });
    // Looked up at each update, so the command follows a handler that is installed or removed
    // after the document was built.
    MapUpdateUI(command, [this, command, needsNode](CCmdUI* ui) {
        ui->Enable(dialogHandlers().contains(command) && (!needsNode || GetSelectedModule()));
    });
}

void ZModuleDoc::runDialog(unsigned command)
{
    const auto handler = dialogHandlers().find(command);
    if (handler == dialogHandlers().end())
        return;
    ZModule* node = GetSelectedModule();
    if (command == kModuleWizard && !hasSchemas()) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_NO_SCHEMAS).c_str());
        return;
    }
    const DialogHandler run = handler->second;  // the handler may replace itself
    // A true result marks the document as modified and reselects the node, so the handler has to
    // leave that node in the tree. For kAdvice the node may be null; a true result then leaves
    // nothing selected.
    if (run(*this, node) && command != kModuleToTotals)
        afterChange(node);
}

bool ZModuleDoc::hasSchemas() const
{
    if (!m_root)
        return false;
    for (const auto& child : m_root->GetChildren())
        if (child->Type() == kStratContainerModule)
            return !child->GetChildren().empty();
    return false;
}

void ZModuleDoc::afterChange(ZModule* select)
{
    SetModifiedFlag(true);
    // Set before the views are updated, so that they find the new selection. With m_current null,
    // GetCurrentModule falls back on it.
    m_selected = select;
    m_current = nullptr;
    UpdateAllViews(nullptr, 0);
}

ZModule* ZModuleDoc::AddNode(ZModule* parent, std::unique_ptr<ZModule> node)
{
    ZModule* added = parent->AddChild(std::move(node));
    // Comes after AddChild because the parameters follow from the effective strategy, which the
    // node can inherit only once it has a parent.
    if (added->IsStockModule())
        ResetParameters(*static_cast<ZStockModule*>(added));
    afterChange(added);
    return added;
}

void ZModuleDoc::DeleteNode(ZModule* node)
{
    if (!node || !AskYesNo("%s", ModuleText(res_ids::IDS_MDL_ASK_DELETE, {node->Name()}).c_str()))
        return;
    ZModule* parent = FindParent(node);
    if (!parent)
        return;
    if (parent == m_root.get() && (node->Type() == kStratContainerModule || node->Type() == kPfContainerModule)) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_MAY_NOT_DELETE).c_str());
        return;
    }
    // Clears pointers into the subtree while it can still be walked. m_selected is not in the list
    // because afterChange replaces it.
    for (ZModule** kept : {&m_pasteSource, &m_pasteTarget, &m_current})
        if (*kept && Contains(*node, *kept))
            *kept = nullptr;
    parent->DetachChild(node);
    afterChange(parent->GetChildren().empty() ? parent : parent->GetChildren().front().get());
}

void ZModuleDoc::SetPasteSource(ZModule* source, ZModule* target)
{
    m_pasteSource = source;
    m_pasteTarget = target;
}

void ZModuleDoc::Paste(bool move)
{
    ZModule* source = m_pasteSource;
    ZModule* target = m_pasteTarget;
    if (!source || !target || !m_root)
        return;
    const bool subModuleToRoot = source->Type() == kSubModule && target == m_root.get();
    ZModule* sourceParent = FindParent(source);
    // FindParent gives null for the root as well as for a node outside the tree. The root is
    // therefore refused as a target unless a sub module goes there: a stock module pasted on the
    // root ends here.
    if (!sourceParent || (!subModuleToRoot && !FindParent(target)))
        return;
    // A node cannot go into its own subtree.
    if (Contains(*source, target))
        return;
    std::unique_ptr<ZModule> copy = source->Clone();
    if (!copy)
        return;
    ZModule* added = target->AddChild(std::move(copy));
    // Done once the copy hangs in its new place: a stock module without a strategy of its own now
    // inherits from other ancestors, and its parameters have to fit that strategy.
    ForEachNode(*added, [this](ZModule& node) {
        if (node.IsStockModule())
            CheckParameters(static_cast<ZStockModule&>(node));
    });
    // A move is a copy followed by removal of the original, so a failed Clone has left the tree
    // untouched. Pointers into the original are cleared before it is detached.
    if (move) {
        for (ZModule** kept : {&m_current, &m_selected})
            if (*kept && Contains(*source, *kept))
                *kept = nullptr;
        sourceParent->DetachChild(source);
        m_pasteSource = nullptr;
    }
    afterChange(target);
}
