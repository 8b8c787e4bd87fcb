#pragma once
// A list of text lines under the caller's title, with buttons that copy the
// lines to the clipboard or open them in the desktop's text editor.
#include "dialog.h"
#include <QStringList>

class QListWidget;

namespace auxserv {

class ZDlgShowMessages : public ZDialog {
    Q_OBJECT
public:
    ZDlgShowMessages(const QStringList& lines, const QString& title, QWidget* parent = nullptr);

    // "Clipboard": the lines, each ended by a newline, as text.
    void copyToClipboard();
    // "Kladblok": writes the lines to a new private file in the temporary
    // folder and opens it with the desktop's text editor; the file goes when
    // the program ends. Without an editor the lines show in a text view of
    // our own and the file goes at once. Returns the file handed to the
    // editor, empty when none was (the user has been told or shown).
    QString openInEditor();

    // Width and height of the list for lines of that many pixels, that many
    // lines of that height, on a screen of that size: wide enough for the
    // longest line and high enough for all, within 70 % of the screen's width
    // and 40 % of its height.
    static QSize fittedListSize(int longestLineWidth, int lineCount, int lineHeight, QSize screen);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitToLines(int longestLineWidth);
    void showAsText();

    QStringList m_lines;
    QListWidget* m_list;
};

} // namespace auxserv
