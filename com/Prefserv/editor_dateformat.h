#pragma once
// The date-format item editor: "Standard" (yyyymmdd), "System" (the locale's
// short date) or a strftime format, with the date 28 October 2005 as example.
#include "item_editor.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace prefserv {

// The example date in format, as strftime writes it into a bounded buffer;
// empty when the result does not fit or the format gives nothing.
QString formatExampleDate(const QString& format);

class ZDlgDateformat : public ZItemEditor {
    Q_OBJECT
public:
    ZDlgDateformat(int itemId, QWidget* parent);
    void SetText(const QString& text) override;
    QString GetText() override;
    void TabNext(int fromId) override;
    void TabPrev(int fromId) override;

    QString example() const;

protected:
    QWidget* firstControl() override;
    QWidget* lastControl() override;

private:
    void updateExample();

    QRadioButton* m_standard;
    QRadioButton* m_system;
    QRadioButton* m_other;
    QLineEdit* m_format;
    QLabel* m_example;
};

} // namespace prefserv
