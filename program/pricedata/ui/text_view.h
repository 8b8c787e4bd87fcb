#pragma once
// ZTextView: a view that shows an array of text lines, read-only, in a fixed
// font, with a context menu that derived views extend by position. It sits
// on a QPlainTextEdit, which scrolls, selects and copies.
#include "view.h"

#include <string>
#include <vector>

class QPlainTextEdit;

class ZTextView : public CView {
    Q_OBJECT
public:
    static constexpr unsigned kCopyCommand = 57634;       // "&Kopiëren"
    static constexpr unsigned kSelectAllCommand = 57642;  // "Alles &selecteren"

    explicit ZTextView(QWidget* parent = nullptr);
    ~ZTextView() override;

    // Puts the line array on the screen and scrolls to its last line.
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;
    void ShowLast();

    // The width that shows sample whole beside the vertical scroll bar.
    int WidthFor(const QString& sample) const;
    // The text on the screen, one line per element of lines.
    QString DisplayedText() const;
    QPlainTextEdit* Editor() const { return m_editor; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    std::vector<std::string> lines;
    MenuNode contextMenu;  // popup; derived views insert their items

private:
    QPlainTextEdit* m_editor;
};
