#pragma once
// The font and colour item editors.
#include "editors_simple.h"

#include <QFont>

#include <cstdint>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace prefserv {

// A font spec ("face,points,weight,quality,pitch and family,italic"), chosen
// in the font dialog and shown on a sample.
class ZDlgFont : public ZItemEditor {
    Q_OBJECT
public:
    ZDlgFont(int itemId, const QString& label, QWidget* parent);
    void SetText(const QString& text) override;
    QString GetText() override;
    void TabNext(int fromId) override;
    void TabPrev(int fromId) override;

    // The font the sample shows.
    QFont sampleFont() const;
    // "Selecteer": the font dialog from the current spec.
    void chooseFont();

protected:
    QWidget* firstControl() override;
    QWidget* lastControl() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showSpec();

    QGroupBox* m_group;
    QLabel* m_caption;
    QLabel* m_value;
    QLabel* m_sample;
    QPushButton* m_select;
    QPushButton* m_default;
    QString m_spec;
};

// A colour (COLORREF in decimal), picked from the item's named colours or in
// the colour dialog.
class ZDlgColor : public ZItemEditor {
    Q_OBJECT
public:
    static constexpr int kFirstButton = 6100;

    ZDlgColor(int itemId, const QString& label, const QFont& font, std::vector<ZOption> colours, QWidget* parent);
    void SetText(const QString& text) override;
    QString GetText() override;
    void TabNext(int fromId) override;
    void TabPrev(int fromId) override;

    std::uint32_t colour() const { return m_colour; }
    // The height of an editor with that many named colours.
    static int heightFor(int colours) { return 25 * colours + 25; }
    // "Selecteer": the colour dialog from the current colour.
    void chooseColour();

protected:
    QWidget* firstControl() override;
    QWidget* lastControl() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setColour(std::uint32_t colour);

    QGroupBox* m_group;
    QLabel* m_sample;
    QPushButton* m_select;
    std::vector<QPushButton*> m_buttons;
    std::vector<ZOption> m_colours;
    std::uint32_t m_colour = 0;
};

} // namespace prefserv
