#pragma once
// Small helpers the portfolio dialogs share: filling and selecting drop-down
// lists without firing their handlers, and the window a document's command
// belongs to.
#include <string>
#include <vector>

class CDocument;
class QComboBox;
class QWidget;

namespace dialog_support {

// Replaces the items (sorted when asked) and selects none.
void SetItems(QComboBox* box, std::vector<std::string> items, bool sorted);
// Selects the item equal to text; none when there is no such item.
void SelectText(QComboBox* box, const std::string& text);
void SelectIndex(QComboBox* box, int index);
std::string CurrentText(const QComboBox* box);
void AddOnce(std::vector<std::string>& items, const std::string& item);

// The window of the document's first view, else the main window.
QWidget* OwnerOf(CDocument& document);
// The application's main window (documents without a window of their own).
QWidget* MainWindow();

}  // namespace dialog_support
