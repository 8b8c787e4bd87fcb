/*
 * Builds an about dialog from two sources: texts supplied by the host through a callback, and the
 * icon and version strings read from the host's file. The constructor creates all widgets, wires
 * the buttons and lays them out in a wide left column of text and a right column of buttons. Help
 * requests from the buttons, the F1 key and the system report all pass through one method to the
 * host's help callback. Both callbacks are optional.
 */
#include "about_dialog.h"

#include "aux_texts.h"
#include "sysinfo_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace auxserv {
namespace {

// The control number becomes the object name, so 201 gives "ctl_201". The dialog is the parent and
// deletes the label. Vertical centring is added to whatever horizontal alignment is passed.
QLabel* makeText(QWidget* dialog, int controlId, const QString& text, Qt::Alignment alignment = Qt::AlignHCenter)
{
    auto* label = new QLabel(text, dialog);
    label->setObjectName(QStringLiteral("ctl_%1").arg(controlId));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Takes the button from the dialog by number instead of creating one. With auto-default off, a
// focused button does not claim the Enter key, which stays with the single default button.
QPushButton* makeButton(ZDialog* dialog, int controlId)
{
    QPushButton* button = dialog->Button(static_cast<unsigned>(controlId));
    button->setAutoDefault(false);
    return button;
}

} // namespace

ZDlgAbout::ZDlgAbout(const QString& hostPath, ZAboutHost host, const ZMakerAddresses& maker, QWidget* parent)
    : ZDialog(DlgAbout, parent), m_hostInfo(std::make_unique<ZHostInfo>(hostPath)), m_host(std::move(host))
{

    // Reads the member, because the host parameter has already been moved from. Without a text
    // callback the lines stay empty.
    const auto hostText = [this](int id) { return m_host.text ? m_host.text(id) : QString(); };
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ctl_209"));
    // Scales with the font: a text height of 16 gives a 48 by 48 icon. The label keeps this size
    // even when there is no icon, so the title does not shift.
    const int iconSize = fontMetrics().height() * 3;
    icon->setFixedSize(iconSize, iconSize);
    if (!m_hostInfo->icon().isNull())
        icon->setPixmap(m_hostInfo->icon().pixmap(iconSize, iconSize));

    QLabel* title = makeText(this, 201, hostText(53000));
    QFont titleFont = title->font();
    titleFont.setFamily(QStringLiteral("Arial"));
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
    titleFont.setBold(true);
    title->setFont(titleFont);

    // Used twice below, as the path after the web host and as the mailbox name before the mail
    // domain.
    const QString internalName = m_hostInfo->GetVersionString(QStringLiteral("InternalName"));
    auto* left = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(title, 1);
    left->addLayout(top);
    left->addWidget(makeText(this, 202, hostText(53001)));
    left->addWidget(makeText(this, 203, hostText(53002)));
    left->addWidget(makeText(this, 204, auxText(IdsVersion) + QLatin1Char(' ') + m_hostInfo->GetFileVersion()));
    left->addWidget(makeText(this, 205, m_hostInfo->GetVersionString(QStringLiteral("LegalCopyright"))));
    left->addStretch(1);
    left->addWidget(new QLabel(auxText(templateLabel(DlgAbout, 1)), this));
    auto* addresses = new QHBoxLayout;
    addresses->setContentsMargins(fontMetrics().averageCharWidth() * 2, 0, 0, 0);
    for (QLabel* address : {makeText(this, 213, maker.webHost + QLatin1Char('/') + internalName, Qt::AlignLeft),
                            makeText(this, 214, internalName + QLatin1Char('@') + maker.mailDomain, Qt::AlignRight)}) {
        // Undoes the wrapping set by makeText, so that an address is not split over two lines.
        address->setWordWrap(false);
        addresses->addWidget(address);
    }
    left->addLayout(addresses);

    QPushButton* ok = makeButton(this, 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ZDialog::accept);
    QPushButton* software = makeButton(this, 219);
    connect(software, &QPushButton::clicked, this, [this] { askHelp(HelpSoftware); });
    QPushButton* report = makeButton(this, 220);
    connect(report, &QPushButton::clicked, this, &ZDlgAbout::showSystemReport);
    QPushButton* faq = makeButton(this, 222);
    connect(faq, &QPushButton::clicked, this, [this] { askHelp(HelpFaq); });
    QPushButton* help = makeButton(this, 216);
    connect(help, &QPushButton::clicked, this, [this] { askHelp(HelpAbout); });

    const int gap = fontMetrics().height();
    auto* right = new QVBoxLayout;
    right->addWidget(ok);
    right->addSpacing(gap * 3);
    right->addWidget(software);
    right->addWidget(report);
    right->addStretch(1);
    right->addWidget(faq);
    right->addWidget(help);

    // Passing the dialog installs this as its layout. The stretch of 1 gives extra width to the
    // text column, while the buttons keep theirs.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(gap);
    layout->addLayout(right);
    setMinimumWidth(fontMetrics().averageCharWidth() * 75);
    ok->setFocus();
}

// Defined here because the unique_ptr needs the complete ZHostInfo type to delete it.
ZDlgAbout::~ZDlgAbout() = default;

// Does nothing when the host supplied no help callback, so callers need not check.
void ZDlgAbout::askHelp(int contextId) const
{
    if (m_host.showHelp)
        m_host.showHelp(contextId);
}

// The report is a local object that ends with this call, so the dialog captured in its help
// callback outlives it.
void ZDlgAbout::showSystemReport()
{
    ZSysInfo report(*m_hostInfo, [this](int contextId) { askHelp(contextId); }, this);
    report.DoModal();
}

// F1 asks for the same topic as button 216. Other keys must go to the base class, or its own key
// handling would be lost.
void ZDlgAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        askHelp(HelpAbout);
    else
        ZDialog::keyPressEvent(event);
}

} // namespace auxserv
