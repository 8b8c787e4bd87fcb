#pragma once
// A view that shows and prints a list of text lines. A derived view fills
// m_lines in its OnUpdate, or answers LineCount and Line, and then calls this
// class's OnUpdate, which shows them. The lines are shown as a list that asks
// for, lays out and draws only the lines in sight, so that showing thousands
// of them stays instant. Its context menu (copy, print) can be extended by
// position; its commands take the route of the view, its document and frame.
#include "view.h"

#include <string>
#include <vector>

class QListView;
class QPagedPaintDevice;
class QPrinter;

class ZTextView : public CView {
    Q_OBJECT
public:
    // fontHeight as a font's height is given on the platform: negative, the
    // character height in pixels; positive, the cell height; 0, the default.
    explicit ZTextView(long fontHeight, QWidget* parent = nullptr);
    ~ZTextView() override;

    // Shows the lines as they are now.
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;
    // Scrolls so that the last line is in sight.
    void ShowLast();
    // Selects line index (0 the first) and scrolls it into sight; past the end: ShowLast.
    void ShowLine(std::size_t index);
    // The line the cursor stands on.
    int CurrentLine() const;
    // The width that shows a line of text whole beside the scroll bar.
    int WidthForLine(const QString& text) const;

    // Adds an item to the context menu at position (0 is the top); id 0
    // with an empty text adds a separator.
    void InsertContextMenuItem(std::size_t position, unsigned id, const std::string& text);
    // Gives the context menu's item id a new text, as after a language switch.
    void SetContextMenuText(unsigned id, const std::string& text);
    const MenuNode& GetContextMenu() const { return m_contextMenu; }

    // Asks where to print; false cancels.
    virtual bool OnPreparePrinting(QPrinter& printer);
    // Prints the lines on as many pages as they need.
    virtual void OnPrint(QPagedPaintDevice& device);

    // The lines as shown, for tests and callers that read the view.
    QString GetShownText() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The lines drawn and printed, in order: m_lines, unless a view that
    // makes its lines on demand answers these instead.
    virtual std::size_t LineCount() const { return m_lines.size(); }
    virtual std::string Line(std::size_t index) const { return m_lines[index]; }
    std::vector<std::string> m_lines;
    // Non-zero: lines longer than the view wrap onto the next line.
    int m_wordWrap = 1;

private:
    void copyToClipboard() const;
    void print();

    class LinesModel;
    class LineDelegate;
    LinesModel* m_shown;
    LineDelegate* m_delegate;
    QListView* m_list;
    MenuNode m_contextMenu;
};
