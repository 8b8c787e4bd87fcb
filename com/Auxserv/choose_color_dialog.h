#pragma once
// The colour choice: one of the desktop's system colours, kept as a
// reference so that it follows the desktop, or a colour of the user's own.
#include "dialog.h"

#include <cstdint>

class QLabel;
class QListWidget;

namespace auxserv {

class ZDlgChooseColor : public ZDialog {
    Q_OBJECT
public:
    // colour: the stored form of sys_colors.h.
    explicit ZDlgChooseColor(std::uint32_t colour, QWidget* parent = nullptr);

    // The colour as chosen so far, in the stored form.
    std::uint32_t colour() const { return m_colour; }
    // The colour the sample shows.
    QColor sampleColour() const;

    // "Eigen kleur": offers the current colour in the desktop's colour
    // dialog; a colour chosen there becomes the current one as plain RGB.
    void chooseOwnColour();

private:
    void setColour(std::uint32_t colour);

    std::uint32_t m_colour;
    QListWidget* m_list;
    QLabel* m_sample;
};

} // namespace auxserv
