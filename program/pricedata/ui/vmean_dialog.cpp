/*
 * Reads both averages from the settings into m_averages and edits them in two rows built from
 * kSpecs, where index n ties a row, its controls and its profile keys together. A toggled check
 * box or a picked colour changes m_averages and then goes through updateControls, which sets both
 * rows from it. The day counts stay in their fields until accept collects everything and writes
 * it.
 */
#include "vmean_dialog.h"

#include "com_pick_color.h"
#include "profile.h"
#include "resource_ids.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct AverageSpec {
    const char* activeKey;
    const char* daysKey;
    const char* colourKey;
    unsigned checkId;
    unsigned daysId;
    unsigned colourId;
};

// The ids run across the pair: 1275 and 1276 are the two check boxes, 1277 and 1278 the day
// fields, 1279 and 1280 the colour buttons.
constexpr AverageSpec kSpecs[2] = {
    {"VG1active", "VG1Days", "VG1Color", 1275, 1277, 1279},
    {"VG2active", "VG2Days", "VG2Color", 1276, 1278, 1280},
};

QColor ToQColor(ChartColour c)
{
    // Red sits in the lowest byte: 255 gives (255, 0, 0), and 0xff0000 gives (0, 0, 255).
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

}  // namespace

ZVMean::ZVMean(QWidget* parent) : ZDialog(res_ids::IDD_VMEAN, parent)
{
    const PriceChartSettings settings = PriceChartSettings::Read();
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(LabelText(1)), 0, 1);
    for (int n = 0; n < 2; ++n) {
        const AverageSpec& spec = kSpecs[n];
        m_averages[n] = settings.averages[n];
        AverageControls& c = m_controls[n];
        c.active = Control(new QCheckBox(ControlText(spec.checkId)), spec.checkId);
        c.active->setChecked(m_averages[n].active);
        c.days = Control(new QLineEdit(QString::number(m_averages[n].days)), spec.daysId);
        c.days->setValidator(new QIntValidator(c.days));
        c.colour = Button(spec.colourId);
        grid->addWidget(c.active, n + 1, 0);
        grid->addWidget(c.days, n + 1, 1);
        grid->addWidget(c.colour, n + 1, 2);
        // Connected after setChecked, so that filling in the first row can't run updateControls
        // while the second row's pointers are still unset.
        connect(c.active, &QCheckBox::toggled, this, [this, n](bool on) {
            m_averages[n].active = on;
            updateControls();
        });
        connect(c.colour, &QPushButton::clicked, this, [this, n] { chooseColour(n); });
    }
    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    updateControls();
}

void ZVMean::updateControls()
{
    for (int n = 0; n < 2; ++n) {
        const AverageControls& c = m_controls[n];
        c.days->setEnabled(m_averages[n].active);
        c.colour->setEnabled(m_averages[n].active);
        // The check box's caption in the average's colour.
        QPalette palette = c.active->palette();
        palette.setColor(QPalette::WindowText, ToQColor(m_averages[n].colour));
        palette.setColor(QPalette::ButtonText, ToQColor(m_averages[n].colour));
        c.active->setPalette(palette);
    }
}

void ZVMean::chooseColour(int index)
{
    COLORREF colour = m_averages[index].colour;  // the dialog starts at the average's colour
    // Zero means a colour was picked; on another result the average keeps its old one.
    if (PickColor(&colour, FALSE) == 0) {
        m_averages[index].colour = colour;
        updateControls();
    }
}

void ZVMean::accept()
{
    for (int n = 0; n < 2; ++n) {
        const AverageSpec& spec = kSpecs[n];
        WriteProfileInt("Graph", spec.activeKey, m_averages[n].active ? 1 : 0);
        // Taken from the field, as no handler copies an edited day count to m_averages.
        WriteProfileInt("Graph", spec.daysKey, m_controls[n].days->text().toInt());
        WriteProfileInt("Graph", spec.colourKey, static_cast<int>(m_averages[n].colour));
    }
    ZDialog::accept();
}
