#pragma once
// The grid-colour item editor: nine colours of a grid at once, shown on a
// small preview grid; a part's colour is changed through the shared dialogs
// component's colour choice, and the changed part blinks.
#include "item_editor.h"

#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>

class CvsFlexGrid;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace prefserv {

class ZDlgGridColor : public ZItemEditor {
    Q_OBJECT
public:
    // The nine parts, in the order of the value text and the registry values.
    enum Part { ForeColor, BackColor, ForeColorFixed, BackColorFixed, AltForeColor, AltBackColor, ForeColorSel,
                BackColorSel, GridColor, PartCount };
    using Colours = std::array<std::uint32_t, PartCount>;
    // Asks the user for a colour starting at *colour: 0 when it changed.
    using ColourPicker = std::function<int(std::uint32_t* colour)>;

    // The colour values (and profile entry names) of the parts, in Part order.
    static const char* partName(Part part);

    ZDlgGridColor(int itemId, const QString& label, QWidget* parent);

    // "%u|" for each of the nine colours.
    QString GetText() override;
    // Reads up to nine numbers; only with all nine does the preview change.
    void SetText(const QString& text) override;
    void TabNext(int fromId) override;
    void TabPrev(int fromId) override;

    const Colours& colours() const { return m_colours; }
    CvsFlexGrid* preview() const { return m_preview; }
    void setColourPicker(ColourPicker picker) { m_picker = std::move(picker); }

    // "Wijzig kleur", "Standaard" and "Toon onderdeel".
    void changeColour();
    void restoreStandard();
    void blink();

protected:
    QWidget* firstControl() override;
    QWidget* lastControl() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColours(bool flagSelectedRow);
    // Shows colour on the part's place in the preview.
    void showPart(Part part, std::uint32_t colour);
    int selectedPart() const;
    void blinkStep();

    QGroupBox* m_group;
    CvsFlexGrid* m_preview;
    QListWidget* m_parts;
    QPushButton* m_change;
    QPushButton* m_standard;
    QPushButton* m_show;
    Colours m_colours{};
    ColourPicker m_picker;
    QTimer m_blinkTimer;
    int m_blinkStep = 0;
};

} // namespace prefserv
