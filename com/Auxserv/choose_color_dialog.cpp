/*
 * Edits one colour value, held in m_colour either as a system colour reference or as plain RGB. A
 * selected list row and a colour picked in the desktop's dialog both end in setColour, which
 * stores the value as given and paints the sample with its resolved form. OK and Cancel only close
 * the dialog, so the caller decides by the result whether to take over colour().
 */
#include "choose_color_dialog.h"

#include "aux_texts.h"
#include "com_pick_color.h"
#include "sys_colors.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace auxserv {
namespace {

// The system colours offered, with the text of each; 25 has none, and the
// menu bar (30) is called like the menu (4).
constexpr struct {
    // Up to index 24 the text id is the index plus 122; after the gap it is the index plus 121, so
    // 26 gives 147.
    int index;
    int textId;
} kOfferedColours[] = {
    {0, 122},  {1, 123},  {2, 124},  {3, 125},  {4, 126},  {5, 127},  {6, 128},  {7, 129},
    {8, 130},  {9, 131},  {10, 132}, {11, 133}, {12, 134}, {13, 135}, {14, 136}, {15, 137},
    {16, 138}, {17, 139}, {18, 140}, {19, 141}, {20, 142}, {21, 143}, {22, 144}, {23, 145},
    {24, 146}, {26, 147}, {27, 148}, {28, 149}, {29, 150}, {30, IdsMenuBarColour},
};

QPushButton* makeButton(ZDialog* dialog, int controlId)
{
    QPushButton* button = dialog->Button(static_cast<unsigned>(controlId));
    return button;
}

} // namespace

ZDlgChooseColor::ZDlgChooseColor(std::uint32_t colour, QWidget* parent) : ZDialog(DlgChooseColor, parent), m_colour(colour)
{

    m_sample = new QLabel(this);
    m_sample->setObjectName(QStringLiteral("ctl_282"));
    m_sample->setFrameShape(QFrame::Box);
    m_sample->setAutoFillBackground(true);
    m_sample->setMinimumSize(fontMetrics().averageCharWidth() * 16, fontMetrics().height() + 6);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ctl_280"));
    for (const auto& [index, textId] : kOfferedColours) {
        auto* row = new QListWidgetItem(auxText(textId), m_list);
        // The row carries its colour index because row numbers differ from it after the gap: row
        // 25 holds colour 26.
        row->setData(Qt::UserRole, index);
    }
    // Selection, not the current row: the list makes its first row current
    // when it gets the focus, which must not change the colour.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> rows = m_list->selectedItems();
        // Clearing the selection also ends up here, without rows, and must leave the colour as it
        // is.
        if (!rows.isEmpty())
            setColour(systemColourRef(rows.first()->data(Qt::UserRole).toInt()));
    });

    QPushButton* ok = makeButton(this, 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ZDialog::accept);
    QPushButton* cancel = makeButton(this, 2);
    connect(cancel, &QPushButton::clicked, this, &ZDialog::reject);
    QPushButton* own = makeButton(this, 281);
    connect(own, &QPushButton::clicked, this, &ZDlgChooseColor::chooseOwnColour);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(auxText(templateLabel(DlgChooseColor, 1)), this), 0, 0);
    grid->addWidget(m_sample, 0, 1);
    grid->addWidget(new QLabel(auxText(templateLabel(DlgChooseColor, 2)), this), 1, 0, 1, 2);
    grid->addWidget(m_list, 2, 0, 1, 2);
    auto* side = new QVBoxLayout;
    side->addWidget(own);
    side->addStretch(1);
    side->addWidget(ok);
    side->addWidget(cancel);
    grid->addLayout(side, 2, 2);
    grid->setRowStretch(2, 1);

    // Needs m_sample to exist. No row is selected for a system colour passed in; only the sample
    // shows it.
    setColour(colour);
    resize(sizeHint().width(), fontMetrics().height() * 24);
}

QColor ZDlgChooseColor::sampleColour() const
{
    return m_sample->palette().color(QPalette::Window);
}

void ZDlgChooseColor::setColour(std::uint32_t colour)
{
    m_colour = colour;
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::Window, resolveColour(colour));
    m_sample->setPalette(palette);
}

void ZDlgChooseColor::chooseOwnColour()
{
    // A reference is resolved to RGB in a local copy, so m_colour keeps the reference unless the
    // call returns 0.
    COLORREF chosen = colourRefFromRgb(resolveColour(m_colour));
    if (PickColor(&chosen, FALSE) == 0) {
        // A row left selected would send no selection change when clicked again, so its colour
        // could not be chosen back directly.
        m_list->clearSelection();
        setColour(chosen);
    }
}

} // namespace auxserv
