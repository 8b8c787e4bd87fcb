#pragma once
// The settings object (coclass Prefserv): a host declares the registry root,
// the dialog's sizes, its help file and the typed items of the dialog's pages
// through ISettings, then shows the dialog. Items are kept, laid out, saved
// and searched in ascending id order; of two items with one id, the one added
// last is found.
#include "com_application.h"
#include "connection_connectable.h"
#include "interfaces/settings.h"
#include "registry.h"
#include "zitem.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace prefserv {

class CoSettings final : public ZConnectable {
public:
    CoSettings(IUnknown* outer, ZComModule* module);

    HRESULT Init() override;

    ZItem* FindItemById(int id) const;
    ZItem* FindItemByTreeItem(const QTreeWidgetItem* node) const;
    // Every item in ascending id order.
    const std::vector<std::unique_ptr<ZItem>>& Items() const { return m_items; }
    void AppendItem(std::unique_ptr<ZItem> item);
    // Opens the help file at contextId; nothing without a help file.
    void ShowHelp(int contextId) const;

    int TreeWidth() const { return m_treeWidth; }
    int PageWidth() const { return m_pageWidth; }
    int Height() const { return m_height; }
    const QStringList& DefaultButtonPages() const { return m_defaultPages; }

    ISettings* Settings() { return &m_settings; }

private:
    ~CoSettings() override = default;

    IUnknown* FindInterface(REFIID iid) override;

    class ZImpISettings final : public ZImpInterface<ISettings> {
    public:
        ZImpISettings(IUnknown* controlling, CoSettings* owner) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT ShowDialog() override;
        HRESULT SetSizes(int treeWidth, int pageWidth, int height) override;
        HRESULT SetHelpFile(const char* path) override;
        HRESULT SetRoot(const char* root) override;
        HRESULT AddItem(const char* valuePath, const char* pagePath, int kind, int id, const char* tip,
                        int rowShare) override;
        HRESULT SetLabel(int id, const char* text) override;
        HRESULT SetDefaultText(int id, const char* text) override;
        HRESULT SetDefaultInt(int id, int value) override;
        HRESULT AddDependency(int id, int otherId, int value, int mode) override;
        HRESULT SetItemLink(int id, const char* name, std::intptr_t window) override;
        HRESULT SetItemOption(int id, const char* text, int value) override;
        HRESULT SetItemString(int id, const char* name, const char* text) override;
        HRESULT SetHelpId(int id, int contextId) override;
        HRESULT AddDefaultButtonPage(const char* page) override;

    private:
        CoSettings* m_owner;
    };

    ZImpISettings m_settings;
    std::vector<std::unique_ptr<ZItem>> m_items;
    QString m_root;
    int m_treeWidth = 100;
    int m_pageWidth = 100;
    int m_height = 100;
    QStringList m_defaultPages;
    QString m_helpFile;
};

} // namespace prefserv
