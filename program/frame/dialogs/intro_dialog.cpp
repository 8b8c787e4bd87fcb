/*
 * Offers two groups, price update and quick start, each with a button for its command. A button
 * stores its command and then accepts, while OK accepts with the command still 0. Both ways end in
 * accept(), which saves the check box, and the caller reads the chosen command afterwards.
 */
#include "intro_dialog.h"

#include "profile.h"
#include "resource_ids.h"
#include "win_app_host.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr unsigned kUpdateButton = 1311;
constexpr unsigned kQuickStartButton = 1312;
constexpr unsigned kDontShowAgainBox = 1880;

}  // namespace

ZDlgIntro::ZDlgIntro(QWidget* parent, const CommandCheck& available)
    : ZDialog(res_ids::IDD_INTRO, parent), m_dontShowAgain(Control(new QCheckBox(this), kDontShowAgainBox))
{
    // An empty check offers everything; calling an empty std::function would throw. The reference
    // is used only inside this constructor.
    const auto offered = [&available](unsigned command) { return !available || available(command); };
    auto* prices = new QGroupBox(LabelText(1), this);
    auto* pricesLayout = new QVBoxLayout(prices);
    // Word-wrapped labels make the dialog's height depend on its width, which
    // keeps some X servers from ever showing it; the long texts break by hand.
    pricesLayout->addWidget(new QLabel(LabelText(2), prices));
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(new QLabel(LabelText(3), prices));
    auto* icon = Control(new QLabel(prices), 408);
    icon->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(16, 16));
    iconRow->addWidget(icon);
    iconRow->addStretch();
    pricesLayout->addLayout(iconRow);
    QPushButton* update = Button(kUpdateButton);
    pricesLayout->addWidget(update, 0, Qt::AlignLeft);

    auto* start = new QGroupBox(LabelText(4), this);
    auto* startLayout = new QVBoxLayout(start);
    for (unsigned label : {5u, 6u, 7u})
        startLayout->addWidget(new QLabel(LabelText(label), start));
    QPushButton* quickStart = Button(kQuickStartButton);
    startLayout->addWidget(quickStart, 0, Qt::AlignLeft);

    m_dontShowAgain->setText(ControlText(kDontShowAgainBox));

    QDialogButtonBox* buttons = ButtonRow({kOkControl, kHelpControl});
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowApplicationHelp(0); });
    connect(update, &QPushButton::clicked, this, [this] { choose(kUpdatePricesCommand); });
    connect(quickStart, &QPushButton::clicked, this, [this] { choose(kQuickStartCommand); });

    auto* layout = new QVBoxLayout(this);
    // A group that is not offered stays a child of the dialog, so it must be hidden: outside the
    // layout it would otherwise appear over the other controls.
    for (const auto& [group, command] : {std::pair{prices, kUpdatePricesCommand}, std::pair{start, kQuickStartCommand}}) {
        if (offered(command))
            layout->addWidget(group);
        else
            group->hide();
    }
    layout->addWidget(m_dontShowAgain);
    layout->addWidget(buttons);
}

void ZDlgIntro::choose(unsigned command)
{
    // Set before accept(), which ends the dialog, so the caller finds the command in place.
    m_command = command;
    accept();
}

void ZDlgIntro::accept()
{
    // Writes 0 as well as 1, so leaving the box unticked clears an earlier suppression. Closing
    // the dialog through reject() leaves the setting as it was.
    WriteProfileInt("Settings", "SuppressIntro", m_dontShowAgain->isChecked() ? 1 : 0);
    ZDialog::accept();
}
