/*
 * Builds a tool bar of two arrows around a date button and routes all three to commands of the
 * frame, which in turn pushes the date text and tool tip back in.
 */
#include "date_bar.h"

#include "main_frame.h"
#include "style_icon_engine.h"

#include <QAction>
#include <QPushButton>
#include <QStyle>

CDateBar::CDateBar(CMDIFrameWnd& frame) : QToolBar(&frame), m_dateButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("bar_%1").arg(kBarId));
    setIconSize(CMainFrame::kBarIconSize);
    QAction* previous = addAction(LazyStandardIcon(QStyle::SP_ArrowLeft), QString());
    frame.BindCommandAction(previous, CMainFrame::ID_PREVIOUS_DAY);

    m_dateButton->setObjectName(QStringLiteral("ctl_%1").arg(CMainFrame::ID_WORKING_DATE));
    // The width is fixed for eight digits plus 16 pixels, so a new date never shifts the next-day
    // arrow.
    m_dateButton->setFixedSize(m_dateButton->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16, 22);
    m_dateButton->setFocusPolicy(Qt::NoFocus);
    addWidget(m_dateButton);
    connect(m_dateButton, &QPushButton::clicked, &frame, [&frame] { frame.ExecuteCommand(CMainFrame::ID_WORKING_DATE); });

    QAction* next = addAction(LazyStandardIcon(QStyle::SP_ArrowRight), QString());
    frame.BindCommandAction(next, CMainFrame::ID_NEXT_DAY);
}

void CDateBar::SetDateText(const QString& text)
{
    m_dateButton->setText(text);
    // Paints at once instead of waiting for the event loop, so the date is seen during long work.
    m_dateButton->repaint();
}

QString CDateBar::DateText() const
{
    return m_dateButton->text();
}

void CDateBar::SetDateToolTip(const QString& text)
{
    m_dateButton->setToolTip(text);
}
