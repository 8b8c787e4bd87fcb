#pragma once
// ZDlgAsrSystem: creates or edits one sector-rotation system of a sector
// document: name, classification, schema, the portfolio it advises (a new
// portfolio file gets the start capital), the weights of the strategies it
// combines, the sectors' minimum correlation and how it picks a stock. The
// caller stores the result; OK may create the portfolio file. The work
// itself is in asr_system_form.h.
#include "date.h"
#include "dialog.h"

#include <memory>
#include <optional>

class CvsFlexGrid;
class QComboBox;
class QLineEdit;
class QRadioButton;
class ZAsrSystem;
class ZSectorDoc;
struct ZAsrSystemFields;

class ZDlgAsrSystem : public ZDialog {
    Q_OBJECT
public:
    // editing: the system to change, null for a new one; working: the date of a new portfolio's deposit.
    ZDlgAsrSystem(ZSectorDoc& doc, const ZAsrSystem* editing, ZDate working, QWidget* owner);
    ~ZDlgAsrSystem() override;

    // The document needs sectors, schemas and strategies; false (and a message) without.
    bool Prepare();
    // The system as OK left it; a new system has its own new id.
    const ZAsrSystem& Result() const { return *m_result; }

    void OnToggleWeight(int row);
    void OnPortfolioFileChanged();
    void OnBrowse();
    void accept() override;

private:
    void Show(const ZAsrSystemFields& fields);
    // The typed number of a field; empty (and a message) when it is none.
    std::optional<double> TypedNumber(QLineEdit* field, double lowest, double highest);

    ZSectorDoc& m_doc;
    ZDate m_working;
    std::unique_ptr<ZAsrSystem> m_result;
    QLineEdit* m_name;
    QComboBox* m_group;
    QComboBox* m_schema;
    QRadioButton* m_automatic;
    QRadioButton* m_manual;
    QLineEdit* m_file;
    QLineEdit* m_capital;
    CvsFlexGrid* m_weights;
    QLineEdit* m_threshold;
    QRadioButton* m_selection[3];
};
