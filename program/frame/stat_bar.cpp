#include "stat_bar.h"

#include "profile.h"

#include <QLabel>
#include <QMainWindow>

#include <algorithm>

namespace {

// Pane widths: the first 135 pixels, four of 97, five of 70, or what the
// widest text of the pane needs in the bar's font.
constexpr std::array<int, 10> kWidths{135, 97, 97, 97, 97, 70, 70, 70, 70, 70};
constexpr std::array<const char*, 10> kWidestTexts{
    "",
    "20261231:99999.99",
    "20261231:99999.99",
    "20261231:99999.99",
    "20261231:99999.99",
    "99999.99",
    "Jaar:-100.0%",
    "Maand:-100.0%",
    "Week:-100.0%",
    "Dag:-100.0%",
};
constexpr std::array<const char*, 10> kToolTips{
    "Fonds",
    "Hoogste koers vorig jaar",
    "Laagste koers vorig jaar",
    "Hoogste koers dit jaar",
    "Laagste koers dit jaar",
    "Huidige koers",
    "% jaarverschil",
    "% maandverschil",
    "% weekverschil",
    "% dagverschil",
};

}  // namespace

ZStatBar::ZStatBar(QMainWindow& frame) : QToolBar(QStringLiteral("Statistiek"), &frame)
{
    setObjectName(QStringLiteral("bar_%1").arg(kBarId));
    setMovable(false);
    setFloatable(false);
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane_%1").arg(i));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const int textWidth = pane->fontMetrics().horizontalAdvance(QString::fromUtf8(kWidestTexts[i]));
        pane->setFixedWidth(std::max(kWidths[i], textWidth + 2 * pane->frameWidth() + 8));
        pane->setToolTip(QString::fromUtf8(kToolTips[i]));
        addWidget(pane);
        m_panes[i] = pane;
    }
    const int placement = GetProfileInt("General", "StatBar", -1);
    frame.addToolBar(placement == 1 ? Qt::TopToolBarArea : Qt::BottomToolBarArea, this);
    if (placement == 1)
        frame.insertToolBarBreak(this);
    setVisible(placement == -1 || placement == 1);
}

void ZStatBar::SetTexts(const StatTexts& texts)
{
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        m_panes[i]->setText(QString::fromStdString(texts[i]));
}

QString ZStatBar::PaneText(int pane) const
{
    return m_panes.at(static_cast<std::size_t>(pane))->text();
}
