#pragma once
// A list of texts to choose from, under the caller's title. The caller's
// list-box style bits choose sorting and the selection mode; the answer is
// indexed by the caller's order of the items whatever the list shows.
#include "dialog.h"
#include <QStringList>

#include <vector>

class QListWidget;

namespace auxserv {

// List-box style bits that callers pass.
enum ZListStyle : int {
    ListSort = 0x0002,
    ListMultipleSelection = 0x0008,
    ListExtendedSelection = 0x0800,
    ListNoSelection = 0x4000,
};

class ZDlgSelectString : public ZDialog {
    Q_OBJECT
public:
    // helpFile: opened by Help and F1; empty for none.
    ZDlgSelectString(const QStringList& items, const QString& title, int listStyle, const QString& helpFile,
                     QWidget* parent = nullptr);

    // One entry per item: 1 for the items chosen when the dialog ended with
    // OK, else 0.
    const std::vector<int>& selected() const { return m_selected; }

    void accept() override;

    // The dialog's width for a longest item of that many pixels on a screen
    // that wide: room for the item, at least 160 pixels, at most 70 % of the
    // screen when it would not fit, plus the frame.
    static int fittedWidth(int longestItemWidth, int screenWidth);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showHelp();

    QString m_helpFile;
    QListWidget* m_list;
    std::vector<int> m_selected;
};

} // namespace auxserv
