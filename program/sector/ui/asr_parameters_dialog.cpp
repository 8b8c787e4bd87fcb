/*
 * Edits the day count and correlation method of a sector document. The constructor shows the
 * current values; accept checks the days, stores both settings and then recalculates the document,
 * so a refused entry changes nothing.
 */
#include "asr_parameters_dialog.h"

#include "message_box.h"
#include "sector_doc.h"
#include "sector_text.h"

#include <QDialogButtonBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <limits>

ZAsrParameters::ZAsrParameters(ZSectorDoc& doc, QWidget* owner)
    : ZDialog(res_ids::IDD_ASR_PARAMETERS, owner), m_doc(doc)
{
    m_days = Control(new QLineEdit(QString::number(doc.numberOfDays)), 1761);
    m_method = Control(new QComboBox, 1780);
    // Listed sorted by text, as the user's language sorts them.
    const std::pair<QString, int> methods[] = {{LabelText(3), kStandardChi}, {LabelText(4), kSurfaceChi}};
    // The method travels as item data, because sorting makes the row depend on the language.
    for (const auto& [text, method] : methods)
        m_method->addItem(text, method);
    m_method->model()->sort(0);
    m_method->setCurrentIndex(m_method->findData(doc.correlationMethod == kStandardChi ? kStandardChi : kSurfaceChi));

    auto* form = new QFormLayout;
    form->addRow(LabelText(1), m_days);
    form->addRow(LabelText(2), m_method);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
}

// "12 dagen" gives 12; "-5" gives 0, as a sign is no digit.
int ZAsrParameters::LeadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed[digits].isDigit() && trimmed[digits].unicode() < 128)
        ++digits;
    bool ok = false;
    const qlonglong value = trimmed.left(digits).toLongLong(&ok);
    // Digits that fail to convert are too large for 64 bits and count as the largest int.
    if (!ok)
        return digits > 0 ? std::numeric_limits<int>::max() : 0;
    // 3000000000 becomes 2147483647 instead of wrapping.
    return static_cast<int>(std::min<qlonglong>(value, std::numeric_limits<int>::max()));
}

void ZAsrParameters::accept()
{
    const int days = LeadingNumber(m_days->text());
    // Every index and correlation needs at least one day.
    if (days < 1) {
        Alert("%s", SectorText(res_ids::IDS_ASR_DAYS_AT_LEAST_1).c_str());
        m_days->setFocus();
        m_days->selectAll();
        return;
    }
    // Both settings must be in place before Recalculate uses them.
    m_doc.numberOfDays = days;
    m_doc.correlationMethod = m_method->currentData().toInt();
    m_doc.Recalculate();
    ZDialog::accept();
}
