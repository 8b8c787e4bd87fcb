#include "intro_dialog.h"

#include "profile.h"
#include "win_app_host.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Word-wrapped labels make the dialog's height depend on its width, which
// keeps some X servers from ever showing it; the long texts break by hand.
QLabel* wrappedText(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

QPushButton* commandButton(const char* text, unsigned id, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QStringLiteral("ctl_%1").arg(id));
    return button;
}

}  // namespace

ZDlgIntro::ZDlgIntro(QWidget* parent) : QDialog(parent), m_dontShowAgain(new QCheckBox(this))
{
    setWindowTitle(QStringLiteral("Introductie"));

    auto* prices = new QGroupBox(QStringLiteral("Koersen bijwerken"), this);
    auto* pricesLayout = new QVBoxLayout(prices);
    pricesLayout->addWidget(wrappedText(
        "Om de koersen automatisch bij te werken kunt u de menukeuze\nKoersen / Update koersen gebruiken.", prices));
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(wrappedText("In de knoppenbalk is dit het icoon:", prices));
    auto* icon = new QLabel(prices);
    icon->setObjectName(QStringLiteral("ctl_408"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(16, 16));
    iconRow->addWidget(icon);
    iconRow->addStretch();
    pricesLayout->addLayout(iconRow);
    QPushButton* update = commandButton("Update de koersen nu", 1311, prices);
    pricesLayout->addWidget(update, 0, Qt::AlignLeft);

    auto* start = new QGroupBox(QStringLiteral("Aan de slag"), this);
    auto* startLayout = new QVBoxLayout(start);
    startLayout->addWidget(wrappedText("Om met Quorin te leren werken zijn er diverse Leerboeken.", start));
    startLayout->addWidget(wrappedText("Deze kunt u openen via de menukeuze Help / Leerboeken.", start));
    startLayout->addWidget(
        wrappedText("Een goede start voor de basishandelingen met Quorin is het\nLeerboek SnelStart.", start));
    QPushButton* quickStart = commandButton("Open het Leerboek SnelStart nu", 1312, start);
    startLayout->addWidget(quickStart, 0, Qt::AlignLeft);

    m_dontShowAgain->setText(QStringLiteral("Dit bericht niet meer tonen"));
    m_dontShowAgain->setObjectName(QStringLiteral("ctl_1880"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ctl_1"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole)->setObjectName(QStringLiteral("ctl_57670"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ZDlgIntro::accept);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowApplicationHelp(0); });
    connect(update, &QPushButton::clicked, this, [this] { choose(kUpdatePricesCommand); });
    connect(quickStart, &QPushButton::clicked, this, [this] { choose(kQuickStartCommand); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prices);
    layout->addWidget(start);
    layout->addWidget(m_dontShowAgain);
    layout->addWidget(buttons);
}

int ZDlgIntro::DoModal()
{
    return exec();
}

void ZDlgIntro::choose(unsigned command)
{
    m_command = command;
    accept();
}

void ZDlgIntro::accept()
{
    WriteProfileInt("Settings", "SuppressIntro", m_dontShowAgain->isChecked() ? 1 : 0);
    QDialog::accept();
}
