/*
 * Decides from node types and tree positions whether a drag may start and where it may end.
 */
#include "mdl_tree_rules.h"

#include "module_doc.h"

bool CanDragModule(const ZModule* node)
{
    if (!node)
        return false;
    const int type = node->Type();
    return type == kSubModule || type == kStockModule || type == kPfContainerModule || type == kPfModule;
}

bool CanDropModule(const ZModuleDoc& doc, const ZModule* source, const ZModule* target)
{
    if (!source || !target || !CanDragModule(source))
        return false;
    const int from = source->Type();
    const int to = target->Type();
    const bool intoModules = from == kSubModule || from == kStockModule;
    if (intoModules ? (to != kMainModule && to != kSubModule) : to != kPfContainerModule)
        return false;
    // The nonzero depth is what keeps a node out of its own subtree.
    if (target == source || target == doc.FindParent(source) || doc.GetDepth(source, target) != 0)
        return false;
    // A stock module shares the type test above with sub-modules, so the root is refused to it
    // here.
    return !(from == kStockModule && to == kMainModule);
}
