#pragma once
// CDateBar: the bar that shows the working date ("yyyymmdd") on a button
// between the previous-day and next-day buttons. Its buttons run the
// frame's commands 61191, 61195 and 61192.
#include <QToolBar>

class CMDIFrameWnd;
class QPushButton;

class CDateBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr unsigned kBarId = 61193;

    explicit CDateBar(CMDIFrameWnd& frame);

    void SetDateText(const QString& text);
    QString DateText() const;
    void SetDateToolTip(const QString& text);

private:
    QPushButton* m_dateButton;
};
