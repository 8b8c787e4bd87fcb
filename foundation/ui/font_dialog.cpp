/*
 * Converts a font specification to a QFont for the Qt font dialog and converts the chosen font
 * back.
 */
#include "font_dialog.h"

#include <QFontDialog>

std::unique_ptr<QFontDialog> MakeFontDialog(const std::string& spec)
{
    ZLogFont font;
    ParseFontSpec(spec, &font, nullptr);
    auto dialog = std::make_unique<QFontDialog>(QFontFromLogFont(font));
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

int ChooseFontSpec(std::string* spec)
{
    if (!spec)
        return 1;
    const auto dialog = MakeFontDialog(*spec);
    if (dialog->exec() != QDialog::Accepted)
        return 1;
    ZLogFont base;
    // The old specification is the base for fields the dialog does not offer, such as the quality.
    ParseFontSpec(*spec, &base, nullptr);
    const ZLogFont chosen = LogFontFromQFont(dialog->selectedFont(), base);
    // A font that cannot be formatted also gives 1, like a cancel.
    return FormatFontSpec(&chosen, spec) == kFontSpecOk ? 0 : 1;
}
