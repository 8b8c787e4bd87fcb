#pragma once
// The pages of the import wizard: the choice of a file or folder, the type
// of a single file, the files of a folder, the stocks to leave alone and the
// import run.
#include "busy_work.h"
#include "imp_wiz.h"
#include "import_run.h"

#include <memory>
#include <optional>

class CvsFlexGrid;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class ZiwStart : public ZiwPage {
    Q_OBJECT
public:
    explicit ZiwStart(ZImpWiz& sheet);
    void OnSetActive() override;
    int OnWizardNext() override;

    const std::string& Path() const { return m_path; }
    bool Historic() const;
    // Expands the tree down to the path and selects it; false when a part is missing.
    bool SelectPath(const std::string& path);

private:
    void AddRoots();
    void ListFolder(QTreeWidgetItem* item);
    void OnSelChanged(QTreeWidgetItem* item);
    void UpdateHistoricOption();
    void SetPath(const std::string& path);

    QTreeWidget* m_tree;
    QLabel* m_explanation;
    QLabel* m_pathLabel;
    QCheckBox* m_historic;
    std::string m_path;
};

class ZiwFile : public ZiwPage {
    Q_OBJECT
public:
    explicit ZiwFile(ZImpWiz& sheet);
    void OnSetActive() override;
    int OnWizardNext() override;
    const std::string& Type() const { return m_type; }

private:
    void TakeSelection();
    // Goes on to the stock page by the two timers.
    void GoOn();

    QLabel* m_fileLabel;
    QLabel* m_typeLabel;
    QListWidget* m_types;
    std::string m_file;
    std::string m_type;
};

class ZiwFolder : public ZiwPage {
    Q_OBJECT
public:
    explicit ZiwFolder(ZImpWiz& sheet);
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    CvsFlexGrid* Grid() const { return m_grid; }
    // The grid's selection follows the files' flags.
    void ShowSelection();

private:
    void ReadSelection();
    void OnGridSelChange();

    QLabel* m_folderLabel;
    CvsFlexGrid* m_grid;
    QPushButton* m_analyse;
    std::string m_folder;
    std::vector<FolderFile> m_files;
    bool m_showing = false;
};

class ZiwNoload : public ZiwPage {
    Q_OBJECT
public:
    explicit ZiwNoload(ZImpWiz& sheet);
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    QListWidget* Stocks() const { return m_stocks; }

private:
    void StoreExcluded();
    void OnSelchangeStocks();
    void OnChooseStocks();

    QListWidget* m_stocks;
    QLabel* m_allText;
};

class ZiwImport : public ZiwPage, private ImportQuestions {
    Q_OBJECT
public:
    explicit ZiwImport(ZImpWiz& sheet);
    ~ZiwImport() override;
    void OnSetActive() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;
    CvsFlexGrid* FileGrid() const { return m_fileGrid; }
    CvsFlexGrid* StockGrid() const { return m_stockGrid; }
    bool IsRunning() const { return m_run && m_run->IsRunning(); }

private:
    void OnTimer();
    void FinishRun();
    void FillCompletionPrice(ZStock* stock, const ZOptionSeries& series, bool call, int cents);

    int AskCurrent(const std::string& name, const ZDate& date, double current, double next) override;
    bool AskImport() override;
    bool AskYesNo(const std::string& text) override;
    void Alert(const std::string& text) override;
    ZStock* AskStock(const std::string& fileName) override;

    CvsFlexGrid* m_fileGrid;
    CvsFlexGrid* m_stockGrid;
    std::unique_ptr<ImportRun> m_run;
    // The run changes the document over many event loop turns: nothing else may meanwhile.
    std::optional<BusyWork> m_busy;
    bool m_initialised = false;
};
