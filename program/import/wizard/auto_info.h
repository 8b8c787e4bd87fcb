#pragma once
// ZAutoInfo: the import settings of every stock of a price document in one
// grid: the names and abbreviations under which import files name it,
// whether it takes part in automatic imports, and its teletext page, options
// flag and load type. The grid is the working copy; "Bewaar" stores all rows.
#include "dialog.h"
#include "document_ref.h"
#include "quorin_doc.h"

class CvsFlexGrid;

class ZAutoInfo : public ZDialog {
    Q_OBJECT
public:
    enum Column { kStock, kImportNames, kAbbreviations, kAutomatic, kOptions, kTeletextPage, kLoadType, kColumnCount };

    ZAutoInfo(CQuorinDoc* document, QWidget* owner);

    CvsFlexGrid* Grid() const { return m_grid; }
    void accept() override;

private:
    void Fill();
    void OnBeforeEdit(int row, int col);
    bool OnValidateEdit(int row, int col, std::string& text);
    void OnAfterEdit(int row, int col);
    // The page and type cells take edits only in an automatic row.
    void UpdateRowEditing(int row);

    DocumentRef<CQuorinDoc> m_document;
    CvsFlexGrid* m_grid;
    QString m_yes;
    QString m_no;
};
