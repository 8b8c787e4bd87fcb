/*
 * Keeps the settings items that a host declares and shows a dialog over them. The host's calls
 * come in through ZImpISettings, which changes the owner's fields, or finds an item by id and
 * changes that; ShowDialog builds a new dialog on the same owner each time. m_items must stay
 * sorted, as the search by id depends on it. The order of calls counts: SetRoot before AddItem,
 * and AddItem before a call that names the item's id.
 */
#include "co_settings.h"

#include "boundary_guard.h"
#include "com_ptr.h"
#include "dlg_settings.h"
#include "message_box.h"
#include "pref_texts.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace prefserv {
namespace {

QString text(const char* value)
{
    // A null text from the host counts as empty.
    return QString::fromUtf8(value ? value : "");
}

} // namespace

CoSettings::CoSettings(IUnknown* outer, ZComModule* module)
    : ZConnectable(outer, module), m_settings(ControllingUnknown(), this)
{
}

HRESULT CoSettings::Init()
{
    return AddConnectionPoint(IID_IAuxSink);
}

IUnknown* CoSettings::FindInterface(REFIID iid)
{
    if (iid == IID_ISettings)
        return &m_settings;
    return ZConnectable::FindInterface(iid);
}

ZItem* CoSettings::FindItemById(int id) const
{
    // Stops at the first item whose id is not below the one asked for, so the id is compared once
    // more: with items 3 and 7, asking for 5 stops at 7 and gives null.
    const auto found = std::lower_bound(m_items.begin(), m_items.end(), id,
                                        [](const std::unique_ptr<ZItem>& item, int key) { return item->Id() < key; });
    return found != m_items.end() && (*found)->Id() == id ? found->get() : nullptr;
}

ZItem* CoSettings::FindItemByTreeItem(const QTreeWidgetItem* node) const
{
    // A plain search, as the list is ordered by id and not by node. The test of node below keeps a
    // null from matching an item whose pageNode is null.
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [node](const std::unique_ptr<ZItem>& item) { return item->pageNode == node; });
    return node && found != m_items.end() ? found->get() : nullptr;
}

void CoSettings::AppendItem(std::unique_ptr<ZItem> item)
{
    // Puts the new item before its equals, which is why the last added of two with one id is
    // found: 3, 5 and a new 5 become 3, new 5, old 5. IsLess must agree with the order of Id(), or
    // FindItemById misses items.
    const auto place = std::lower_bound(m_items.begin(), m_items.end(), item,
                                        [](const std::unique_ptr<ZItem>& a, const std::unique_ptr<ZItem>& b) {
                                            return a->IsLess(*b);
                                        });
    m_items.insert(place, std::move(item));
}

void CoSettings::ShowHelp(int) const
{
    // A missing file and one that cannot be opened give the same message below, passed as an
    // argument to "%s" so that a '%' in the path stays plain text.
    if (m_helpFile.isEmpty())
        return;
    // Desktop help viewers open a help file, not a place in it.
    if (!QFileInfo::exists(m_helpFile) || !QDesktopServices::openUrl(QUrl::fromLocalFile(m_helpFile)))
        Alert("%s", prefText(IdsHelpMissing).arg(m_helpFile).toUtf8().constData());
}

HRESULT CoSettings::ZImpISettings::ShowDialog()
{
    return GuardedCall("ISettings::ShowDialog", [&]() -> HRESULT {
        // The host may let its last reference go while the dialog runs.
        const ZComPtr<CoSettings> keepAlive(m_owner);
        // Declared after keepAlive, so it is destroyed first, while its owner still exists.
        ZDlgSettings dialog(m_owner, nullptr);
        dialog.DoModal();
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::SetSizes(int treeWidth, int pageWidth, int height)
{
    return GuardedCall("ISettings::SetSizes", [&]() -> HRESULT {
        m_owner->m_treeWidth = treeWidth;
        m_owner->m_pageWidth = pageWidth;
        m_owner->m_height = height;
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::SetHelpFile(const char* path)
{
    return GuardedCall("ISettings::SetHelpFile", [&]() -> HRESULT {
        m_owner->m_helpFile = text(path);
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::SetRoot(const char* root)
{
    return GuardedCall("ISettings::SetRoot", [&]() -> HRESULT {
        // Read when an item is added: items already in the list keep the path made from the old
        // root.
        m_owner->m_root = text(root);
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::AddItem(const char* valuePath, const char* pagePath, int kind, int id,
                                           const char* tip, int rowShare)
{
    return GuardedCall("ISettings::AddItem", [&]() -> HRESULT {
        auto item = ZItem::Make(kind, id);
        if (!item)
            return E_FAIL;
        // Root A and value B|C give A|B|C. The item joins the list after Load, so a Load that
        // throws leaves the list as it was.
        item->path = m_owner->m_root + u'|' + text(valuePath);
        item->pagePath = text(pagePath);
        item->tooltip = text(tip);
        item->columns = rowShare;
        RegistryBatch batch;
        item->Load();
        m_owner->AppendItem(std::move(item));
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::SetLabel(int id, const char* label)
{
    return GuardedCall("ISettings::SetLabel", [&]() -> HRESULT {
        ZItem* item = m_owner->FindItemById(id);
        if (!item)
            return E_FAIL;
        item->label = text(label);
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::SetDefaultText(int id, const char* value)
{
    return GuardedCall("ISettings::SetDefaultText", [&]() -> HRESULT {
        ZItem* item = m_owner->FindItemById(id);
        if (!item)
            return E_FAIL;
        RegistryBatch batch;
        item->SetDefaultText(text(value));
        // AddItem has already run Load without this default, so it runs again.
        item->Load();
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::SetDefaultInt(int id, int value)
{
    return GuardedCall("ISettings::SetDefaultInt", [&]() -> HRESULT {
        ZItem* item = m_owner->FindItemById(id);
        if (!item)
            return E_FAIL;
        RegistryBatch batch;
        item->SetDefaultInt(value);
        item->Load();
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::AddDependency(int id, int otherId, int value, int mode)
{
    return GuardedCall("ISettings::AddDependency", [&]() -> HRESULT {
        ZItem* item = m_owner->FindItemById(id);
        ZItem* master = m_owner->FindItemById(otherId);
        if (!item || !master)
            return E_FAIL;
        // Made once both items are known to exist, so a failed call changes neither.
        // AddDependency(7, 3, 1, mode) puts the same record into the conditions of 7 and the
        // dependents of 3.
        const ZItemDependency dependency{id, otherId, value, mode};
        item->conditions.push_back(dependency);
        master->dependents.push_back(dependency);
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::SetItemLink(int id, const char* name, std::intptr_t window)
{
    return GuardedCall("ISettings::SetItemLink", [&]() -> HRESULT {
        ZItem* item = m_owner->FindItemById(id);
        if (!item)
            return E_FAIL;
        item->SetLink(name ? name : "", window);
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::SetItemOption(int id, const char* option, int value)
{
    return GuardedCall("ISettings::SetItemOption", [&]() -> HRESULT {
        ZItem* item = m_owner->FindItemById(id);
        if (!item)
            return E_FAIL;
        // S_OK says that the item was found, not that the option had an effect.
        item->SetOption(option ? option : "", value);
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::SetItemString(int id, const char* name, const char* value)
{
    return GuardedCall("ISettings::SetItemString", [&]() -> HRESULT {
        ZItem* item = m_owner->FindItemById(id);
        if (!item)
            return E_FAIL;
        item->SetString(name ? name : "", text(value));
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::SetHelpId(int id, int contextId)
{
    return GuardedCall("ISettings::SetHelpId", [&]() -> HRESULT {
        ZItem* item = m_owner->FindItemById(id);
        if (!item)
            return E_FAIL;
        item->helpId = contextId;
        return S_OK;
    });
}

HRESULT CoSettings::ZImpISettings::AddDefaultButtonPage(const char* page)
{
    return GuardedCall("ISettings::AddDefaultButtonPage", [&]() -> HRESULT {
        m_owner->m_defaultPages << text(page);
        return S_OK;
    });
}

} // namespace prefserv
