#pragma once
// The two editors of "quotefetch.txt": ZDlgFiles edits its pages,
// ZDlgScripts its scripts. Each reads the list when it opens, keeps changes
// to itself and writes the list back whole on OK.
#include "dialog.h"
#include "url_list.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace quoteserv {

class ZDlgFiles final : public ZDialog {
    Q_OBJECT
public:
    ZDlgFiles(std::string path, QWidget* owner);

    void OnSelChange();
    void OnAdd();
    void OnModify();
    void OnDelete();
    void accept() override;

    const ZUrlListFile& List() const { return m_list; }

private:
    void FillList();
    // The record of the selected line; null without one.
    const ZUrlDef* Selected() const;
    std::string Describe(const ZUrlDef& def) const;
    ZUrlDef FromControls() const;

    std::string m_path;
    ZUrlListFile m_list;
    QListWidget* m_pages = nullptr;
    QPlainTextEdit* m_url = nullptr;
    QLineEdit* m_fileName = nullptr;
    QCheckBox* m_html = nullptr;
    QComboBox* m_method = nullptr;
};

class ZDlgScripts final : public ZDialog {
    Q_OBJECT
public:
    ZDlgScripts(std::string path, QWidget* owner);

    void OnAdd();
    // Adds a chosen script file: only its name is stored; a file from
    // another folder is copied beside the list, where the fetch looks.
    void AddScript(const std::string& chosen);
    void OnDelete();
    void accept() override;

private:
    std::string m_path;
    std::string m_folder;
    ZUrlListFile m_list;
    QListWidget* m_scripts = nullptr;
};

} // namespace quoteserv
