/*
 * Builds the about box entirely in its constructor: an icon beside the first label text, which
 * takes the spare width, above a button row asked for just the OK button.
 */
#include "about_dialog.h"

#include "quote_text_ids.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace quoteserv {

ZAbout::ZAbout(QWidget* owner) : ZDialog(DlgAbout, owner)
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(QIcon::fromTheme(QStringLiteral("emblem-downloads")).pixmap(32, 32));
    row->addWidget(icon);
    row->addWidget(new QLabel(LabelText(1)), 1);
    layout->addLayout(row);
    layout->addWidget(ButtonRow({kOkControl}));
}

} // namespace quoteserv
