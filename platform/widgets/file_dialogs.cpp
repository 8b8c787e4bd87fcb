/*
 * Builds and runs Qt's file and folder choosers. The Make functions return a configured dialog
 * that has not been shown, so a caller can also drive it itself; ChooseFile and BrowseFolder run
 * one modally and reduce the outcome to a path or an empty string. FileDialogFilters supplies the
 * filter text for the file dialog.
 */
#include "file_dialogs.h"

#include <QDir>
#include <QFileDialog>

QString FileDialogFilters(const std::vector<std::string>& filters)
{
    QStringList out;
    for (std::size_t i = 0; i + 1 < filters.size(); i += 2) {
        const QString description = QString::fromStdString(filters[i]).trimmed();
        const QString patterns = QString::fromStdString(filters[i + 1]).split(';', Qt::SkipEmptyParts).join(' ');
        // Qt reads the patterns from the closing brackets, separated by spaces. "Tekst" with
        // "*.txt" becomes "Tekst (*.txt)"; "Data (*.a;*.b)" with "*.a;*.b" already names them and
        // only has its semicolons replaced.
        const bool named = description.endsWith('(' + patterns + ')')
                           || description.endsWith('(' + QString::fromStdString(filters[i + 1]) + ')');
        out << (named ? QString(description).replace(';', ' ') : description + " (" + patterns + ')');
    }
    return out.join(";;");
}

std::unique_ptr<QFileDialog> MakeFileDialog(const std::string& title, const std::vector<std::string>* filters,
                                            const std::string& initialFolder, bool open)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, QString::fromStdString(title));
    // The choice of Qt's own dialog comes before the other properties, so that they are applied to
    // the dialog that will be shown.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Nobody is asked about replacing an existing file here; that question is left to the caller.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile also accepts a name that does not exist, even when opening.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDirectory(initialFolder.empty() ? QDir::homePath() : QString::fromStdString(initialFolder));
    if (filters) {
        const QString list = FileDialogFilters(*filters);
        if (!list.isEmpty()) {
            dialog->setNameFilter(list);
            dialog->selectNameFilter(list.section(";;", 0, 0));
        }
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

std::string ChooseFile(const std::string& title, const std::vector<std::string>* filters,
                       const std::string& initialFolder, bool open)
{
    const auto dialog = MakeFileDialog(title, filters, initialFolder, open);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first().toStdString();
}

std::unique_ptr<QFileDialog> MakeFolderDialog(const std::string& title, const std::string& initialFolder)
{
    // The caller owns the dialog alone: no Qt parent that could delete it too.
    auto dialog = std::make_unique<QFileDialog>(nullptr, QString::fromStdString(title));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setFileMode(QFileDialog::Directory);
    // Unlike in MakeFileDialog, an empty folder leaves the starting place to Qt instead of
    // choosing the home folder.
    if (!initialFolder.empty())
        dialog->setDirectory(QString::fromStdString(initialFolder));
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

std::string BrowseFolder(const std::string& title, int /*flags*/, const std::string& initialFolder)
{
    const auto dialog = MakeFolderDialog(title, initialFolder);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first().toStdString();
}
