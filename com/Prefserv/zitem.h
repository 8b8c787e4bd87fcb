#pragma once
// ZItem: one setting that a host declares, a typed value in the registry
// under the current user, shown on one page of the settings dialog by an
// editor of its kind. Values travel as text: numbers in signed decimal,
// groups with '|' between their fields.
#include "registry.h"
#include "registry_key.h"
#include "item_editor.h"

#include <QFont>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTreeWidgetItem;

namespace prefserv {

class CoSettings;

enum ZItemKind : int {
    ZItemKindCheck = 1,
    ZItemKindRadio = 2,
    ZItemKindFilename = 3,
    ZItemKindEdit = 4,
    ZItemKindDrop = 5,
    ZItemKindLocsize = 6,
    ZItemKindText = 7,
    ZItemKindSelList = 8,
    ZItemKindFont = 9,
    ZItemKindColor = 10,
    ZItemKindDateformat = 11,
    ZItemKindGridColor = 12,
};

// Item id is shown only (mode 0) or enabled only (mode 1) while item
// masterId holds value.
struct ZItemDependency {
    int id = -1;
    int masterId = -1;
    int value = -1;
    int mode = 0;
};

class ZItem {
public:
    // The results of GetCurrentValue.
    enum CurrentValue { HasValue = 0, EditorSkipped = 1, NoValue = 2 };

    explicit ZItem(int id);
    virtual ~ZItem();
    ZItem(const ZItem&) = delete;
    ZItem& operator=(const ZItem&) = delete;

    // A new item of kind (1 to 12), or null for any other kind.
    static std::unique_ptr<ZItem> Make(int kind, int id);

    // Opens the editor at (*x, *y) on the page and moves the layout position
    // on; the editor takes width / columns of the page width.
    void CreateEditor(QWidget* parent, int* x, int* y, int left, int width, CoSettings* settings);
    // Reads the value unless the item holds one, and shows it in the editor.
    virtual void Load();
    // Takes the editor's value as the item's and closes the editor.
    virtual void CloseEditor();
    // Closes the editor without taking its value.
    void DiscardEditor();
    // Reads the stored value afresh, as at declaration.
    void Reload();

    void SetDefaultText(const QString& text);
    void SetDefaultInt(int value);
    virtual void SetLink(const std::string& name, std::intptr_t value);
    virtual void SetOption(const std::string& text, int value);
    virtual void SetString(const std::string& name, const QString& value);

    // The field columns of edit and file-name editors (-1 for other kinds).
    virtual int GetLabelWidth() const { return -1; }
    virtual int GetFieldTop() const { return -1; }
    virtual void SetLabelWidth(int) {}

    virtual void Save(DWORD newValueType);
    virtual DWORD NewValueType() const { return REG_SZ; }

    bool IsLess(const ZItem& other) const { return m_id < other.m_id; }

    // The item's key, created when missing; null when the path names none.
    ZRegistryKey OpenKey() const;
    // The item's key when it has a value to save, which text receives; else null.
    ZRegistryKey OpenKeyToSave(QString& text) const;
    // The text after the last '|' of the path.
    std::string ValueName() const;
    int GetCurrentValue(QString& text) const;
    void EvaluateDependencies(CoSettings* settings);
    void ShowDefault();
    ZItemEditor* GetEditor() const { return m_editor; }

    // Declared fields.
    QString path;
    QString pagePath;
    QString label;
    QString tooltip;
    int columns = 1;
    int helpId = -1;
    QTreeWidgetItem* pageNode = nullptr;
    std::vector<ZItemDependency> dependents;
    std::vector<ZItemDependency> conditions;

    int Id() const { return m_id; }
    bool HasCurrent() const { return m_hasCurrent; }
    const QString& CurrentText() const { return m_currentText; }
    const QString& DefaultText() const { return m_defaultText; }

protected:
    virtual std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings* settings) = 0;
    virtual int EditorHeight() const { return 25; }
    virtual int RowHeight() const { return EditorHeight(); }
    // The stored value as text when it has a type this kind accepts.
    virtual std::optional<QString> ReadStored(HKEY key) const;
    // The font the editors draw their controls in.
    static QFont ControlFont();

    // Shows text in the open editor.
    void PushToEditor(const QString& text);
    void TakeValue(const QString& text);

private:
    int m_id;
    QPointer<ZItemEditor> m_editor;
    QString m_defaultText;
    QString m_currentText;
    bool m_hasCurrent = false;
    bool m_hasDefault = false;
};

// Registry access shared by the kinds.
namespace stored {
struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};
// The value when it exists and has at most maxSize bytes (0: any size).
std::optional<Value> Query(HKEY key, const std::string& name, DWORD maxSize = 0);
std::optional<QString> DwordText(const std::optional<Value>& value);
std::optional<QString> StringText(const std::optional<Value>& value);
void WriteString(HKEY key, const std::string& name, const QString& text);
void WriteDword(HKEY key, const std::string& name, std::uint32_t value);
} // namespace stored

} // namespace prefserv
