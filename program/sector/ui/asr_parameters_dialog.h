#pragma once
// ZAsrParameters: the two settings every correlation of a sector document
// rests on, the number of days and the correlation method.
#include "dialog.h"

class QComboBox;
class QLineEdit;
class ZSectorDoc;

class ZAsrParameters : public ZDialog {
    Q_OBJECT
public:
    ZAsrParameters(ZSectorDoc& doc, QWidget* owner);

    // The whole number the text begins with; 0 when it begins with none.
    static int LeadingNumber(const QString& text);

    void accept() override;

private:
    ZSectorDoc& m_doc;
    QLineEdit* m_days;
    QComboBox* m_method;
};
