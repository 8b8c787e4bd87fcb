/*
 * Lets the user choose a colour and reports 0 or 1, where 0 means chosen or changed. PickColor
 * either hands the caller's variable to the component or runs its own dialog, converting between
 * COLORREF and QColor on the way in and out.
 */
#include "com_pick_color.h"

#include "com_ptr.h"
#include "create_component.h"
#include "interfaces/auxserv.h"

#include <QColorDialog>

namespace {

QColor toQColor(COLORREF colour)
{
    // Red is the lowest byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

COLORREF toColorref(const QColor& colour)
{
    return static_cast<COLORREF>(colour.red()) | static_cast<COLORREF>(colour.green()) << 8 |
           static_cast<COLORREF>(colour.blue()) << 16;
}

int pickWithComponent(COLORREF* colour)
{
    // The component's own result is not used; comparing with this value decides the answer.
    const COLORREF before = *colour;
    ZComPtr<IUnknown> object;
    ZComPtr<IAuxUi> ui;
    if (SUCCEEDED(CreateComponent(CLSID_AuxservUi, IID_IAuxUi, object.put(), ui.putVoid())))
        ui->PickColor(colour);
    return *colour == before ? 1 : 0;
}

} // namespace

std::unique_ptr<QColorDialog> MakeColorDialog(COLORREF colour)
{
    auto dialog = std::make_unique<QColorDialog>(toQColor(colour));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    return dialog;
}

int PickColor(COLORREF* colour, BOOL useComponent)
{
    if (!colour)
        return 1;
    if (useComponent)
        return pickWithComponent(colour);
    auto dialog = MakeColorDialog(*colour);
    if (dialog->exec() != QDialog::Accepted)
        return 1;
    *colour = toColorref(dialog->selectedColor());
    return 0;
}
