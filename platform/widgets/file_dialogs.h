#pragma once
// The file and folder choosers: Qt's own file dialog (the same on every
// desktop, and drivable by tests), without an owner unless said otherwise.
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QFileDialog;

// The Qt name filter list of alternating entries: description, pattern ("*.qrd"
// or several as "*.qrd;*.txt"), description, pattern... A description that
// already ends with its patterns in brackets is kept as it is; a description
// without a pattern is dropped.
QString FileDialogFilters(const std::vector<std::string>& filters);

// The configured open (open true) or save dialog: the first filter selected,
// an empty file name, no overwrite prompt, no check that the file exists, no
// default extension. An empty initial folder starts in the home folder.
std::unique_ptr<QFileDialog> MakeFileDialog(const std::string& title, const std::vector<std::string>* filters,
                                            const std::string& initialFolder, bool open);

// Runs the file dialog; the chosen path, or "" when the user cancels.
std::string ChooseFile(const std::string& title, const std::vector<std::string>* filters,
                       const std::string& initialFolder, bool open);

// The folder chooser, owned by the application's active window, starting in
// initialFolder when given.
std::unique_ptr<QFileDialog> MakeFolderDialog(const std::string& title, const std::string& initialFolder);

// Runs the folder chooser; the chosen folder, or "" when the user cancels.
// flags are the caller's browse options of the Windows folder browser; the Qt
// chooser has no use for them.
std::string BrowseFolder(const std::string& title, int flags, const std::string& initialFolder);
