#pragma once
// ZMdlPropView: the property pane of the module window. One row per
// property of the document's current node and, for a stock module, one per
// strategy parameter (green). A property without its own value shows the
// nearest ancestor's in red. Typing, choice lists and the "..." editors
// change the node; a context menu adds, renames and removes the user's own
// properties and cuts, copies and pastes values.
#include "view.h"

#include <string>
#include <vector>

class CvsFlexGrid;
class ZModule;
class ZModuleDoc;

class ZMdlPropView : public CView {
    Q_OBJECT
public:
    enum Command : unsigned { kAddProperty = 1025, kDeleteProperty = 1026, kCut = 1027, kCopy = 1028, kPaste = 1029 };
    static inline const QColor kParameterColour{0x20, 0x80, 0x20};

    explicit ZMdlPropView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    CvsFlexGrid* Grid() const { return m_grid; }
    // The context menu at globalPos, for the cell under it.
    void ShowContextMenu(QPoint globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Row {
        std::string name;
        bool parameter = false;
        std::size_t index = 0;  // into the properties or the parameters
    };
    ZModuleDoc* doc() const;
    ZModule* node() const;
    const Row* rowAt(int gridRow) const;
    void rebuild();
    void setHeaders();
    void fitColumns();
    void showValue(int gridRow);
    void changed(bool rebuildGrid);

    void onBeforeEdit(int row, int col);
    bool onValidateEdit(int row, int col, std::string& text) const;
    void onAfterEdit(int row, int col);
    void onCellButton(int row, int col);
    // Whether a value typed into the row's value cell could stand there.
    bool acceptsTypedValue(const Row& row, const std::string& text) const;

    void onAddProperty();
    void onDeleteProperty();
    bool onCopy();
    void onCut();
    void onPaste();

    CvsFlexGrid* m_grid;
    std::vector<Row> m_rows;
};
