#pragma once
// ZAsrStrats: which strategies each sector of a sector document carries.
// The user builds a new list of (sector, group, name, strategy, schema)
// combinations from the current one; OK brings the sectors in line with it.
#include "asr_strat_rows.h"
#include "dialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTableWidget;
class ZSectorDoc;
class ZStrategyCatalog;

class ZAsrStrats : public ZDialog {
    Q_OBJECT
public:
    ZAsrStrats(ZSectorDoc& doc, const ZStrategyCatalog& catalog, QWidget* owner);

    // The document needs a strategy schema; false (and a message) without one.
    bool Prepare();

    void UpdateKey();
    void OnAdd();
    void OnRemove();
    void ShowClassification();

    const ZAsrStratRows& Rows() const { return m_rows; }
    // The parameters of a new entry's strategy; by default from a strategy
    // bound through the catalogue.
    ZAsrStratRows::ParameterSource parameters;

    void accept() override;

private:
    std::vector<std::string> SelectedSectors() const;

    ZSectorDoc& m_doc;
    const ZStrategyCatalog& m_catalog;
    ZAsrStratRows m_rows;
    QListWidget* m_sectors;
    QComboBox* m_group;
    QLineEdit* m_name;
    QRadioButton* m_shares;
    QRadioButton* m_options;
    QCheckBox* m_writing;
    QCheckBox* m_systemParameters;
    QComboBox* m_schema;
    QLabel* m_key;
    QTableWidget* m_strategies;
    QRadioButton* m_current;
    QRadioButton* m_new;
    QTableWidget* m_classification;
};
