#pragma once
// ZManImp: looks through the import types of import.ini, filters them by a
// recognition key and its value, edits a type's keys, deletes types and
// saves the whole file back (the previous one kept as import.ini.backup).
// It works on its own copy and touches the file only on "Sla op"; every
// section and key goes back in its order, whatever their number or length.
#include "dialog.h"
#include "import_ini.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

class ZManImp : public ZDialog {
    Q_OBJECT
public:
    ZManImp(const std::string& dataFolder, QWidget* owner);

    const std::vector<ImportIni::Entry>& Entries() const { return m_entries; }

    void UpdateFilter();
    void ShowType();
    void OnChange();
    void OnDelete();
    void OnSave();

private:
    // The entry shown, -1 when none.
    int ShownEntry() const;

    ImportIni m_ini;
    std::vector<ImportIni::Entry> m_entries;
    QComboBox* m_types;
    QCheckBox* m_selection;
    QComboBox* m_filterKey;
    QComboBox* m_filterValue;
    QComboBox* m_recognizeBy;
    QComboBox* m_method;
    QTableWidget* m_keys;
    QPushButton* m_save;
};
