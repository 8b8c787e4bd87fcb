#pragma once
// ZCnsChoice: the choice pane of the construction window. The user picks a
// named construction, and for the two-way ones long or short; each choice
// rebuilds the construction through the graph view.
#include "cnstr_panes.h"
#include "view.h"

class QComboBox;
class QLabel;
class QRadioButton;
class ZCnstrView;
class ZControlPane;

class ZCnsChoice : public CView, public ZChoicePane {
    Q_OBJECT
public:
    explicit ZCnsChoice(QWidget* parent = nullptr);

    void SetPanes(ZCnstrView* graph, ZControlPane* control);

    void OnInitialUpdate() override;
    void Reset() override;
    void ShowPortfolio() override;
    void DisableDirection();

    // Chooses the list entry whose key is listName ("Call-spread"), as the user would.
    bool Choose(const char* listName);
    QComboBox* List() const { return m_list; }
    QRadioButton* LongButton() const { return m_long; }
    QRadioButton* ShortButton() const { return m_short; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillList();
    void retranslate();
    void onChoice();

    ZCnstrView* m_graph = nullptr;
    ZControlPane* m_control = nullptr;
    QLabel* m_label;
    QComboBox* m_list;
    QRadioButton* m_long;
    QRadioButton* m_short;
};
