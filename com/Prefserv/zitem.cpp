/*
 * Keeps the value of one setting and moves it between the registry, the item and its editor.
 * CreateEditor places the editor and calls Load, which takes the stored value or else the default;
 * CloseEditor takes the edited text back before the editor goes. While an editor is open its text
 * counts as the current value, both for Save and for items that depend on this one. The stored
 * functions do the typed registry reads and writes.
 */
#include "zitem.h"

#include "co_settings.h"
#include "editors_simple.h"

#include <QApplication>

#include <cstring>

namespace prefserv {

namespace stored {

// Asks for the size first and then reads into a buffer of that size. A value that is missing,
// larger than a nonzero maxSize or unreadable gives nullopt.
std::optional<Value> Query(HKEY key, const std::string& name, DWORD maxSize)
{
    Value value;
    DWORD size = 0;
    if (RegQueryValueEx(key, name.c_str(), &value.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (maxSize && size > maxSize)
        return std::nullopt;
    value.data.resize(size);
    if (RegQueryValueEx(key, name.c_str(), &value.type, value.data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.data.resize(size);
    return value;
}

std::optional<QString> DwordText(const std::optional<Value>& value)
{
    if (!value || value->type != REG_DWORD || value->data.size() != 4)
        return std::nullopt;
    // Read as signed, so a stored 0xFFFFFFFF becomes "-1", the reverse of what Save writes.
    std::int32_t number = 0;
    std::memcpy(&number, value->data.data(), 4);
    return QString::number(number);
}

std::optional<QString> StringText(const std::optional<Value>& value)
{
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(value->data.data());
    // Stops at the first zero byte or at the end of the data, because a registry string need not
    // be terminated.
    return QString::fromUtf8(bytes, static_cast<qsizetype>(strnlen(bytes, value->data.size())));
}

void WriteString(HKEY key, const std::string& name, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The extra byte is the terminating zero, which belongs to the size of a REG_SZ value.
    RegSetValueEx(key, name.c_str(), REG_SZ, reinterpret_cast<const BYTE*>(bytes.constData()),
                  static_cast<DWORD>(bytes.size() + 1));
}

void WriteDword(HKEY key, const std::string& name, std::uint32_t value)
{
    RegSetValueEx(key, name.c_str(), REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

} // namespace stored

ZItem::ZItem(int id) : m_id(id) {}

ZItem::~ZItem()
{
    // The page may have deleted the editor already as its parent; the QPointer is null then and
    // the delete does nothing.
    delete m_editor.data();
}

// The desktop's own dialog font stands in for the small sans-serif face of
// the Windows program, so that labels are measured in the font they show in.
QFont ZItem::ControlFont()
{
    return QApplication::font();
}

void ZItem::CreateEditor(QWidget* parent, int* x, int* y, int left, int width, CoSettings* settings)
{
    // A share of 0 (or less) would divide by zero: such an item takes the whole row.
    const int share = columns >= 1 ? columns : 1;
    DiscardEditor();
    m_editor = MakeEditor(parent, settings).release();
    m_editor->setObjectName(QStringLiteral("item_%1").arg(m_id));
    // With left 10 and width 300, an item with columns 2 at x 10 gets 150 and moves x to 160. A
    // following item with columns 1 gets 300 + 10 - 160 = 150, the rest of the row, and starts the
    // next one.
    m_editor->setGeometry(*x, *y, width / share + left - *x, EditorHeight());
    m_editor->show();
    Load();
    // Comes after show(), which would otherwise bring a hidden editor back into view.
    EvaluateDependencies(settings);
    if (share == 1) {
        *x = left;
        *y += RowHeight();
    } else {
        *x += width / share;
    }
}

std::optional<QString> ZItem::ReadStored(HKEY key) const
{
    const auto value = stored::Query(key, ValueName());
    if (auto text = stored::StringText(value))
        return text;
    return stored::DwordText(value);
}

void ZItem::Load()
{
    // Once a value is held the registry is not read again until Reload or a new default clears the
    // flag, so edits survive a change of page.
    if (!m_hasCurrent) {
        QString value = m_defaultText;
        if (const ZRegistryKey key = OpenKey()) {
            if (auto text = ReadStored(key.get()))
                value = *text;
        }
        TakeValue(value);
    }
    PushToEditor(m_currentText);
}

void ZItem::TakeValue(const QString& text)
{
    m_hasCurrent = true;
    m_currentText = text;
}

void ZItem::PushToEditor(const QString& text)
{
    if (m_editor)
        m_editor->SetText(text);
}

void ZItem::CloseEditor()
{
    if (!m_editor)
        return;
    TakeValue(m_editor->GetText());
    DiscardEditor();
}

void ZItem::DiscardEditor()
{
    delete m_editor.data();
    m_editor = nullptr;
}

void ZItem::Reload()
{
    DiscardEditor();
    m_hasCurrent = false;
    Load();
}

void ZItem::SetDefaultText(const QString& text)
{
    m_defaultText = text;
    m_hasDefault = true;
    m_hasCurrent = false;
}

void ZItem::SetDefaultInt(int value)
{
    SetDefaultText(QString::number(value));
}

void ZItem::SetLink(const std::string&, std::intptr_t) {}
void ZItem::SetOption(const std::string&, int) {}
void ZItem::SetString(const std::string&, const QString&) {}

// The first part names the hive and the last the value: HKCU|Software|Vendrel|Lines opens
// Software\Vendrel. Fewer than three parts leave no key to open.
ZRegistryKey ZItem::OpenKey() const
{
    if (!path.startsWith(QStringLiteral("HKCU")))
        return {};
    QStringList parts = path.split(u'|');
    if (parts.size() < 3)
        return {};
    parts.removeFirst();
    parts.removeLast();
    return ZRegistryKey::Create(HKEY_CURRENT_USER, parts.join(u'\\').toStdString());
}

std::string ZItem::ValueName() const
{
    return path.mid(path.lastIndexOf(u'|') + 1).toStdString();
}

// An open editor goes before the held value, and that before the default. For a skipped editor
// text stays untouched, so the item is neither saved nor used as a master.
int ZItem::GetCurrentValue(QString& text) const
{
    if (m_editor) {
        if (m_editor->IsSkipped())
            return EditorSkipped;
        text = m_editor->GetText();
        return HasValue;
    }
    if (m_hasCurrent) {
        text = m_currentText;
        return HasValue;
    }
    if (m_hasDefault) {
        text = m_defaultText;
        return HasValue;
    }
    return NoValue;
}

ZRegistryKey ZItem::OpenKeyToSave(QString& text) const
{
    return GetCurrentValue(text) == HasValue ? OpenKey() : ZRegistryKey();
}

void ZItem::Save(DWORD newValueType)
{
    QString text;
    const ZRegistryKey key = OpenKeyToSave(text);
    if (!key)
        return;
    const std::string name = ValueName();
    DWORD type = REG_NONE;
    DWORD size = 0;
    const bool exists = RegQueryValueEx(key.get(), name.c_str(), &type, nullptr, &size) == ERROR_SUCCESS;
    // An existing value keeps its type, and one that is neither REG_SZ nor REG_DWORD is not
    // overwritten.
    const DWORD writeAs = exists ? type : (newValueType == REG_SZ ? REG_SZ : REG_DWORD);
    if (writeAs == REG_SZ)
        stored::WriteString(key.get(), name, text);
    else if (writeAs == REG_DWORD)
        stored::WriteDword(key.get(), name, static_cast<std::uint32_t>(leadingInt(text)));
}

// Every condition must hold, so one unmet is enough to hide or disable. A master that is missing
// or has no value is passed over, as is a negative one.
void ZItem::EvaluateDependencies(CoSettings* settings)
{
    if (!m_editor)
        return;
    bool visible = true;
    bool disabled = false;
    for (const ZItemDependency& condition : conditions) {
        const ZItem* master = settings ? settings->FindItemById(condition.masterId) : nullptr;
        QString text;
        if (!master || master->GetCurrentValue(text) != HasValue)
            continue;
        const int value = leadingInt(text);
        if (value < 0 || value == condition.value)
            continue;
        if (condition.mode == 0)
            visible = false;
        else
            disabled = true;
    }
    m_editor->setVisible(visible);
    m_editor->setEnabled(!disabled);
    postItemMessage(m_editor, WM_ITEMENABLE, disabled ? 0 : 1);
}

// Changes only the editor's text; the item takes it when the editor closes.
void ZItem::ShowDefault()
{
    if (m_editor && m_hasDefault)
        m_editor->SetText(m_defaultText);
}

} // namespace prefserv
