// The twelve item kinds: what each reads from and writes to the registry and
// which editor it opens.
#include "co_settings.h"
#include "editor_dateformat.h"
#include "editor_grid_color.h"
#include "editor_locsize.h"
#include "editors_files.h"
#include "editors_simple.h"
#include "editors_visual.h"
#include "zitem.h"

namespace prefserv {
namespace {

class ZItemCheck final : public ZItem {
public:
    using ZItem::ZItem;
    // Goes with ReadStored below, which takes the value as a DWORD: change one and the other has
    // to follow.
    DWORD NewValueType() const override { return REG_DWORD; }

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings*) override
    {
        return std::make_unique<ZDlgCheck>(Id(), label, parent);
    }
    int EditorHeight() const override { return 20; }
    std::optional<QString> ReadStored(HKEY key) const override
    {
        return stored::DwordText(stored::Query(key, ValueName(), 4));
    }
};

// The options of radio, drop-down and colour items.
class ZItemWithOptions : public ZItem {
public:
    using ZItem::ZItem;
    // Options are appended in call order, with no check for duplicates. The order matters: colour
    // buttons are laid out by it and ZItemDrop answers with positions in it.
    void SetOption(const std::string& text, int value) override
    {
        m_options.push_back({QString::fromStdString(text), value});
    }

protected:
    std::vector<ZOption> m_options;
};

// A number chosen among the options on one editor pane that shows them all
// (radio buttons or colour swatches) and grows with their count.
template <class Editor>
class ZItemOptionPane : public ZItemWithOptions {
public:
    using ZItemWithOptions::ZItemWithOptions;
    DWORD NewValueType() const override { return REG_DWORD; }

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings*) override
    {
        // Editor has to offer this constructor and a static heightFor(int); for five colours
        // ZDlgColor answers 150. The options are handed over here, so they must be complete before
        // the editor is made.
        return std::make_unique<Editor>(Id(), label, ControlFont(), m_options, parent);
    }
    int EditorHeight() const override { return Editor::heightFor(static_cast<int>(m_options.size())); }
};

class ZItemRadio final : public ZItemOptionPane<ZDlgRadio> {
public:
    using ZItemOptionPane::ZItemOptionPane;

protected:
    std::optional<QString> ReadStored(HKEY key) const override
    {
        return stored::DwordText(stored::Query(key, ValueName(), 4));
    }
};

class ZItemFilename final : public ZItem {
public:
    using ZItem::ZItem;
    // Takes the two switches "open" and "map" and ignores other names. Like the strings below they
    // land in m_choice, which goes to the editor in MakeEditor, so set them before that.
    void SetOption(const std::string& text, int value) override
    {
        if (text == "open")
            m_choice.open = value;
        else if (text == "map")
            m_choice.folder = value;
    }
    void SetString(const std::string& name, const QString& value) override
    {
        if (name == "Basedir")
            m_choice.baseFolder = value;
        else if (name == "Extension")
            m_choice.extension = value;
        else if (name == "Title")
            m_choice.title = value;
    }
    // The label's measures live in the editor. Without one both getters answer -1, and
    // SetLabelWidth does nothing and remembers no width for a later editor.
    int GetLabelWidth() const override { return editor() ? editor()->GetLabelWidth() : -1; }
    int GetFieldTop() const override { return editor() ? editor()->GetFieldTop() : -1; }
    void SetLabelWidth(int width) override
    {
        if (editor())
            editor()->SetLabelWidth(width);
    }

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings*) override
    {
        return std::make_unique<ZDlgFilename>(Id(), label, ControlFont(), m_choice, parent);
    }
    std::optional<QString> ReadStored(HKEY key) const override
    {
        return stored::StringText(stored::Query(key, ValueName()));
    }

private:
    // The cast relies on MakeEditor creating a ZDlgFilename, so the two must change together. A
    // null editor stays null, which the callers above test for.
    ZDlgFilename* editor() const { return static_cast<ZDlgFilename*>(GetEditor()); }

    ZFileChoice m_choice;
};

class ZItemEdit final : public ZItem {
public:
    using ZItem::ZItem;
    int GetLabelWidth() const override { return editor() ? editor()->GetLabelWidth() : -1; }
    int GetFieldTop() const override { return editor() ? editor()->GetFieldTop() : -1; }
    void SetLabelWidth(int width) override
    {
        if (editor())
            editor()->SetLabelWidth(width);
    }

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings*) override
    {
        return std::make_unique<ZDlgEdit>(Id(), label, ControlFont(), parent);
    }

private:
    ZDlgEdit* editor() const { return static_cast<ZDlgEdit*>(GetEditor()); }
};

class ZItemDrop final : public ZItemWithOptions {
public:
    using ZItemWithOptions::ZItemWithOptions;
    void SetOption(const std::string& text, int value) override
    {
        // "@@FreeText@@" is a flag passed as an option. It is caught here because in m_options it
        // would appear as a choice and shift the positions of the options after it.
        if (text == "@@FreeText@@")
            m_freeText = value != 0;
        else
            ZItemWithOptions::SetOption(text, value);
    }

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings*) override
    {
        return std::make_unique<ZDlgDrop>(Id(), label, ControlFont(), m_options, m_freeText, parent);
    }
    std::optional<QString> ReadStored(HKEY key) const override
    {
        // The stored value may be text or a number, and m_freeText decides the form of the answer.
        // With the options "Waarde" and "Winst", the stored text "Winst" stays as it is with free
        // text and becomes "1" without; the stored number 1 becomes "Winst" with free text and
        // stays "1" without.
        const auto value = stored::Query(key, ValueName(), 100);
        if (auto text = stored::StringText(value))
            return m_freeText ? *text : matchOption(*text);
        if (auto number = stored::DwordText(value)) {
            // A negative number counts as 0 in the lookup and so picks the first option when free
            // text is on. A number past the last option comes back as a number.
            const int n = std::max(0, number->toInt());
            if (m_freeText && n < static_cast<int>(m_options.size()))
                return m_options[static_cast<std::size_t>(n)].text;
            return number;
        }
        return std::nullopt;
    }

private:
    // The position of the option that shares the longest start with text (the
    // first of equals); text itself when none shares its first character.
    QString matchOption(const QString& text) const
    {
        int best = -1;
        qsizetype bestCount = 0;
        for (std::size_t i = 0; i < m_options.size(); ++i) {
            const QString& option = m_options[i].text;
            qsizetype count = 0;
            // The comparison is case-sensitive. The text "Winst" shares 1 character with "Waarde"
            // and 5 with "Winst", so best ends at 1; "Wxyz" shares 1 with both and stays at 0, as
            // an equal count does not replace the earlier one.
            while (count < option.size() && count < text.size() && option[count] == text[count])
                ++count;
            if (count > bestCount) {
                bestCount = count;
                best = static_cast<int>(i);
            }
        }
        // This is the position in m_options and not the option's own value, so reordering the
        // options changes the answer.
        return best < 0 ? text : QString::number(best);
    }

    bool m_freeText = false;
};

// A window's place: five REG_DWORD values named after the path's last part.
class ZItemLocsize final : public ZItem {
public:
    using ZItem::ZItem;
    DWORD NewValueType() const override { return REG_DWORD; }
    void SetOption(const std::string& text, int value) override
    {
        if (text == "relative")
            m_relative = value != 0;
    }
    // The widgets travel as integers and are kept as plain pointers. The item does not own them,
    // so they have to stay alive for as long as the editor uses them.
    void SetLink(const std::string& name, std::intptr_t value) override
    {
        if (name == "Ruler")
            m_ruler = reinterpret_cast<QWidget*>(value);
        else if (name == "Rulee")
            m_rulee = reinterpret_cast<QWidget*>(value);
    }
    void Save(DWORD) override
    {
        QString text;
        const ZRegistryKey key = OpenKeyToSave(text);
        if (!key)
            return;
        const QStringList fields = text.split(u'|');
        // Five values are written whatever the text holds: fields missing from "10|20" become 0,
        // and a sixth field is left out. For a value named Main, "10|10|500|400|3" gives Main_left
        // 10, Main_top 10, Main_width 500, Main_height 400 and Main_type 3.
        for (int i = 0; i < 5; ++i) {
            const int value = i < fields.size() ? leadingInt(fields[i]) : 0;
            stored::WriteDword(key.get(), ValueName() + kSuffixes[i], static_cast<std::uint32_t>(value));
        }
    }

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings*) override
    {
        return std::make_unique<ZDlgLocsize>(Id(), m_ruler, m_rulee, m_relative, parent);
    }
    int EditorHeight() const override { return 110; }
    int RowHeight() const override { return 120; }
    std::optional<QString> ReadStored(HKEY key) const override
    {
        QStringList fields;
        // All five or nothing: one missing part makes the whole place count as not stored, so no
        // half-read rectangle reaches the editor.
        for (const char* suffix : kSuffixes) {
            const auto field = stored::DwordText(stored::Query(key, ValueName() + suffix, 4));
            if (!field)
                return std::nullopt;
            fields << *field;
        }
        return fields.join(u'|');
    }

private:
    // The order is that of the fields in the editor's text. Save and ReadStored both rely on it; a
    // changed order would put the numbers under the wrong names.
    static constexpr const char* kSuffixes[] = {"_left", "_top", "_width", "_height", "_type"};

    QWidget* m_ruler = nullptr;
    QWidget* m_rulee = nullptr;
    bool m_relative = false;
};

// A caption: no value, nothing read or written.
class ZItemText final : public ZItem {
public:
    using ZItem::ZItem;
    void Load() override {}
    // With no value to keep, closing goes straight to discarding the editor.
    void CloseEditor() override { DiscardEditor(); }
    void Save(DWORD) override {}

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings*) override
    {
        return std::make_unique<ZDlgText>(Id(), label, parent);
    }
};

class ZItemSelList final : public ZItem {
public:
    using ZItem::ZItem;
    void SetOption(const std::string& text, int value) override
    {
        if (text == "SinkId")
            m_sinkId = value;
    }
    void SetString(const std::string& name, const QString& value) override
    {
        if (name == "Header")
            m_header = value;
    }

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings* settings) override
    {
        // The one kind that hands the CoSettings on to its editor. The sink id is -1 until
        // "SinkId" has been set.
        return std::make_unique<ZDlgSelList>(Id(), label, settings, m_sinkId, m_header, parent);
    }
    std::optional<QString> ReadStored(HKEY key) const override
    {
        return stored::StringText(stored::Query(key, ValueName()));
    }

private:
    int m_sinkId = -1;
    QString m_header;
};

class ZItemFont final : public ZItem {
public:
    using ZItem::ZItem;

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings*) override
    {
        return std::make_unique<ZDlgFont>(Id(), label, parent);
    }
    // Matches ZDlgFont's layout: its buttons end at 98 + 23 = 121, inside the group box, which is
    // 125 high.
    int EditorHeight() const override { return 130; }
};

class ZItemColor final : public ZItemOptionPane<ZDlgColor> {
public:
    using ZItemOptionPane::ZItemOptionPane;
};

class ZItemDateformat final : public ZItem {
public:
    using ZItem::ZItem;

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings*) override
    {
        return std::make_unique<ZDlgDateformat>(Id(), parent);
    }
    int EditorHeight() const override { return 110; }
    int RowHeight() const override { return 120; }
    std::optional<QString> ReadStored(HKEY key) const override
    {
        return stored::StringText(stored::Query(key, ValueName()));
    }
};

// Nine colours as REG_DWORD values in the subkey that the path's last part names.
class ZItemGridColor final : public ZItem {
public:
    using ZItem::ZItem;
    DWORD NewValueType() const override { return REG_DWORD; }
    void Save(DWORD) override
    {
        QString text;
        if (GetCurrentValue(text) != HasValue)
            return;
        QStringList pieces = text.split(u'|');
        // The editor closes each number with a bar, so splitting nine colours gives a tenth, empty
        // piece. Dropping it makes the count below a count of colours.
        if (!pieces.isEmpty() && pieces.back().isEmpty())
            pieces.removeLast();
        // A short list is not written at all, so the stored colours are not partly overwritten.
        // The test comes before OpenSubkey, which goes through Create.
        if (pieces.size() < ZDlgGridColor::PartCount)
            return;
        const ZRegistryKey key = OpenSubkey();
        if (!key)
            return;
        for (int part = 0; part < ZDlgGridColor::PartCount; ++part) {
            // Read as unsigned, since colours such as 2147483663 do not fit an int. A piece that
            // is no number becomes 0.
            const auto colour = static_cast<std::uint32_t>(strtoul(pieces[part].toUtf8().constData(), nullptr, 10));
            stored::WriteDword(key.get(), ZDlgGridColor::partName(static_cast<ZDlgGridColor::Part>(part)), colour);
        }
    }
    void Load() override
    {
        // A current value is kept and pushed to the editor again, without a look at the registry.
        // Otherwise the default is taken, or in its place the text from ReadColours if there is
        // one.
        if (!HasCurrent()) {
            QString value = DefaultText();
            if (const ZRegistryKey key = OpenSubkey())
                value = ReadColours(key.get()).value_or(value);
            TakeValue(value);
        }
        PushToEditor(CurrentText());
    }

protected:
    std::unique_ptr<ZItemEditor> MakeEditor(QWidget* parent, CoSettings*) override
    {
        return std::make_unique<ZDlgGridColor>(Id(), label, parent);
    }
    int EditorHeight() const override { return 190; }

private:
    ZRegistryKey OpenSubkey() const
    {
        const ZRegistryKey key = OpenKey();
        if (!key)
            return {};
        return ZRegistryKey::Create(key.get(), ValueName());
    }

    // The found colours, "%u|" each, in part order; none without "ForeColor".
    static std::optional<QString> ReadColours(HKEY key)
    {
        std::optional<QString> text;
        for (int part = 0; part < ZDlgGridColor::PartCount; ++part) {
            const auto found = stored::DwordText(
                stored::Query(key, ZDlgGridColor::partName(static_cast<ZDlgGridColor::Part>(part)), 4));
            if (!found)
                continue;
            // Creating text here makes ForeColor the sign that colours are stored: without it the
            // result stays empty and Load keeps the default.
            if (part == ZDlgGridColor::ForeColor)
                text = QString();
            // The cast removes the sign: an int of -2147483633 is written as 2147483663, the
            // unsigned form that Save reads.
            if (text)
                *text += QString::number(static_cast<std::uint32_t>(found->toInt())) + u'|';
        }
        return text;
    }
};

} // namespace

// The item classes are local to this file, so other code gets them through here and a new kind
// needs its own case. An unknown kind gives null, which the caller has to expect.
std::unique_ptr<ZItem> ZItem::Make(int kind, int id)
{
    switch (kind) {
    case ZItemKindCheck: return std::make_unique<ZItemCheck>(id);
    case ZItemKindRadio: return std::make_unique<ZItemRadio>(id);
    case ZItemKindFilename: return std::make_unique<ZItemFilename>(id);
    case ZItemKindEdit: return std::make_unique<ZItemEdit>(id);
    case ZItemKindDrop: return std::make_unique<ZItemDrop>(id);
    case ZItemKindLocsize: return std::make_unique<ZItemLocsize>(id);
    case ZItemKindText: return std::make_unique<ZItemText>(id);
    case ZItemKindSelList: return std::make_unique<ZItemSelList>(id);
    case ZItemKindFont: return std::make_unique<ZItemFont>(id);
    case ZItemKindColor: return std::make_unique<ZItemColor>(id);
    case ZItemKindDateformat: return std::make_unique<ZItemDateformat>(id);
    case ZItemKindGridColor: return std::make_unique<ZItemGridColor>(id);
    default: return nullptr;
    }
}

} // namespace prefserv
