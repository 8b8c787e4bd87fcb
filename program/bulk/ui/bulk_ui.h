#pragma once
// What the bulk-rewrite dialogs share: their texts, the question with
// Always/Never/Stop answers, the list of the price file's stocks, the list
// of portfolio files to choose from and the report of a run over such files.
#include "portfolio_rewrite.h"
#include "res_text.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class CQuorinDoc;
class QListWidget;
class QPushButton;

namespace bulk_ui {

std::string StdText(unsigned id);
// printf-style formatting of one of this area's texts.
std::string Format(unsigned id, ...);

// The question with Yes, No, Always yes, Always no and Stop of the shared
// dialogs component; its ZAskAnswer.
int Ask(const std::string& caption, const std::string& text);


// Where the bulk commands look for portfolio files; set by the application.
void SetDataDirectorySource(std::function<std::string()> source);
std::string DataDirectory();

// Tells the user what went wrong with which files of a run: the files that
// could not be read, and the engine's messages per file. A failed write has
// told the user itself.
void ReportRewrites(const std::vector<ZPortfolioRewrite>& results);

// Fills list with the document's stocks, sorted, any number of them selectable.
void FillStockList(QListWidget* list, CQuorinDoc* document);
// The stock chooser, starting from the list's selection; its choice becomes
// the list's selection. False when the user cancelled.
bool ChooseStocks(QListWidget* list, CQuorinDoc* document, QWidget* owner);
void InvertSelection(QListWidget* list);

}  // namespace bulk_ui

// The portfolio files of the data directory to choose from: a sorted list
// with multiple selection and a button that inverts the selection. The list
// is filled the first time it is shown.
class ZPortfolioFileList : public QWidget {
    Q_OBJECT
public:
    ZPortfolioFileList(unsigned listId, unsigned invertId, QWidget* parent = nullptr);

    // Scans the data directory once; with none set it says so and lists nothing.
    void FillOnce();
    std::vector<std::string> SelectedFiles() const;
    void InvertSelection();
    void SetInvertText(const QString& text);
    QListWidget* List() const { return m_list; }

Q_SIGNALS:
    void selectionChanged();

private:
    QListWidget* m_list;
    QPushButton* m_invert;
    bool m_filled = false;
};
