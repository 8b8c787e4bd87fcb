#pragma once
// ZAsrXStock: which stocks of the price document take part in the sector
// document. OK with a changed choice puts them all in one sector "Niet
// ingedeeld", to be classified by hand or automatically.
#include "dialog.h"

#include <string>
#include <vector>

class QListWidget;
class ZSectorDoc;

class ZAsrXStock : public ZDialog {
    Q_OBJECT
public:
    ZAsrXStock(ZSectorDoc& doc, QWidget* owner);

    // Moves one name into the document's list, or out of it to the others.
    void AddStock(const QString& name);
    void RemoveStock(const QString& name);
    // The stock chooser, then every chosen stock into the document's list.
    void ChooseStocks();
    void RemoveAll();
    void AddSelected();
    void RemoveSelected();

    // The names of the document's list, in list order.
    std::vector<std::string> ChosenStocks() const;

    void accept() override;

private:
    static void Move(QListWidget* from, QListWidget* to, const QString& name);

    ZSectorDoc& m_doc;
    QListWidget* m_inSectors;
    QListWidget* m_others;
};
