#pragma once
// ZSelectDoc: the choice among several open price documents, by title.
#include "dialog.h"
#include "zarray.h"

class CDocument;
class QListWidget;
class QPushButton;

class ZSelectDoc : public ZDialog {
    Q_OBJECT
public:
    // On OK *chosen is the first document whose title is the selected line.
    ZSelectDoc(ZArray<CDocument*>* documents, CDocument** chosen, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    void accept() override;

private:
    ZArray<CDocument*>* m_documents;
    CDocument** m_chosen;
    QListWidget* m_list;
    QPushButton* m_ok;
};
