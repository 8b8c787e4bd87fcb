/*
 * Builds a bar of ten label panes, sizes them and shows the texts it is given. The constructor
 * creates the panes before it calls Retranslate, because Retranslate measures with each pane's own
 * font. Retranslate can run again after the resources change and then reloads title, tips and
 * labels and sets the widths anew. SetTexts replaces only the texts, so the widths rest on sample
 * texts and not on the current figures.
 */
#include "stat_bar.h"

#include "profile.h"
#include "resource_module.h"
#include "strings_new_user.h"

#include <QLabel>
#include <QMainWindow>

#include <algorithm>

namespace {

// Pane widths: the first 135 pixels, four of 97, five of 70, or what the
// widest text of the pane needs in the bar's font.
constexpr std::array<int, 10> kWidths{135, 97, 97, 97, 97, 70, 70, 70, 70, 70};
constexpr const char* kWidestDated = "20261231:99999.99";
constexpr const char* kWidestPrice = "99999.99";
constexpr const char* kWidestChange = "-100.0%";

}  // namespace

ZStatBar::ZStatBar(QMainWindow& frame) : QToolBar(&frame)
{
    setObjectName(QStringLiteral("bar_%1").arg(kBarId));
    setMovable(false);
    setFloatable(false);
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane_%1").arg(i));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addWidget(pane);
        m_panes[i] = pane;
    }
    Retranslate();
    const int placement = GetProfileInt("General", "StatBar", -1);
    frame.addToolBar(placement == 1 ? Qt::TopToolBarArea : Qt::BottomToolBarArea, this);
    // The break puts the bar on a row of its own; it needs the bar already in the frame's layout.
    if (placement == 1)
        frame.insertToolBarBreak(this);
    setVisible(placement == -1 || placement == 1);
}

void ZStatBar::Retranslate()
{
    setWindowTitle(QString::fromStdString(LoadResString(res_ids::IDS_STATBAR_TITLE)));
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i] = LoadResString(res_ids::IDS_STAT_YEAR + static_cast<unsigned>(i));
    // Measuring shapes the text: the four dated panes, which share a font and
    // their widest text, are measured once.
    QString measured;
    int textWidth = 0;
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        QLabel* pane = m_panes[i];
        pane->setToolTip(QString::fromStdString(LoadResString(res_ids::IDS_STATBAR_PANE_TIP + static_cast<unsigned>(i))));
        QString widest;
        if (i >= 1 && i <= 4)
            widest = QString::fromUtf8(kWidestDated);
        else if (i == 5)
            widest = QString::fromUtf8(kWidestPrice);
        else if (i >= 6)
            widest = QString::fromStdString(m_labels[i - 6]) + QString::fromUtf8(kWidestChange);
        // Pane 0 has no sample text, which equals the initial measured, so textWidth stays 0 and
        // its 135 pixels apply.
        if (widest != measured) {
            textWidth = pane->fontMetrics().horizontalAdvance(widest);
            measured = widest;
        }
        // The frame counts on both sides, with 8 pixels to spare: a 100 pixel text in a 1 pixel
        // frame gives 110, which beats 97.
        pane->setFixedWidth(std::max(kWidths[i], textWidth + 2 * pane->frameWidth() + 8));
    }
}

void ZStatBar::SetTexts(const StatTexts& texts)
{
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        m_panes[i]->setText(QString::fromStdString(texts[i]));
}

QString ZStatBar::PaneText(int pane) const
{
    // An index outside 0 to 9 throws std::out_of_range; a negative one becomes a huge unsigned
    // value first.
    return m_panes.at(static_cast<std::size_t>(pane))->text();
}
