#pragma once
// ZAsrManual: dividing the stocks of a sector document into sectors by hand.
// The shown sector's stocks carry their correlation with the index of the
// stocks now in the list; OK puts the stocks left over into a sector "Niet
// ingedeeld". ZAsrName asks for a sector name.
#include "dialog.h"
#include "sector.h"

#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class ZSectorDoc;

class ZAsrName : public ZDialog {
    Q_OBJECT
public:
    // result receives the name on OK and stays as it was on Cancel.
    ZAsrName(std::string* result, QWidget* owner);
    void accept() override;

private:
    std::string* m_result;
    QLineEdit* m_name;
};

class ZAsrManual : public ZDialog {
    Q_OBJECT
public:
    ZAsrManual(ZSectorDoc& doc, QWidget* owner);

    void OnSectorChange();
    void OnMoveIn();
    void OnMoveOut();
    void OnNewSector();
    void OnDeleteSector();
    void OnRenameSector();
    void ShowCorrelations();

    // The new and the renamed sector's name; a test sets it instead of asking.
    std::function<bool(std::string*)> askName;

    void accept() override;

private:
    ZSector* WorkingSector(const std::string& name) const;
    // The shown list back into its working sector.
    void StoreShown();
    void SelectSector(const QString& name);
    // The stock names of the shown list, without their correlations.
    QStringList ShownStocks() const;

    ZSectorDoc& m_doc;
    ZSectorList m_working;
    std::string m_shown;
    QComboBox* m_sectors;
    QListWidget* m_inSector;
    QListWidget* m_unclassified;
};
