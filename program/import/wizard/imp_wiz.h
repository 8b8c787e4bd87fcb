#pragma once
// ZImpWiz: the import wizard. The user points at a file or a folder, the
// wizard recognises each file's import type by import.ini, lets the user
// correct it and keep stocks out, and then runs the import into the price
// document. An unattended run (a script or a download) presses its own
// buttons and asks nothing: the defaults answer and the import log gets the
// text. The pages change with SetActivePage and one-shot timers of the
// wizard's stepper, so tests drive the whole road without a modal loop.
#include "import_files.h"
#include "import_ini.h"
#include "import_stepper.h"
#include "wizard_dialog.h"

#include <array>
#include <string>
#include <vector>

class CQuorinDoc;
class CvsFlexGrid;
class QPushButton;
class ZImpWiz;

// Buttons of SetWizardButtons and PressButton.
enum ZWizardButton : int { PSWIZB_BACK = 1, PSWIZB_NEXT = 2, PSWIZB_FINISH = 4 };
enum ZWizardPress : int { PSBTN_BACK = 0, PSBTN_NEXT = 1, PSBTN_FINISH = 2, PSBTN_CANCEL = 5 };
// The wizard's result after Finish.
inline constexpr int ID_WIZFINISH = 12325;

// A page of the wizard: handlers return -1 when they changed the page themselves.
class ZiwPage : public QWidget {
    Q_OBJECT
public:
    explicit ZiwPage(ZImpWiz& sheet) : m_sheet(sheet) {}
    virtual void OnSetActive() {}
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    virtual bool OnWizardFinish() { return true; }

protected:
    ZImpWiz& Sheet() const { return m_sheet; }
    // A one-shot timer of this page.
    void StartTimer(int id, int milliseconds, std::function<void()> action);
    void KillTimer(int id);

private:
    ZImpWiz& m_sheet;
};

class ZiwStart;
class ZiwFile;
class ZiwFolder;
class ZiwNoload;
class ZiwImport;
class ZiwAnalyse;
class ZiwSpreadsheet;
class ZiwHTML;

class ZImpWiz : public ZWizardDialog {
    Q_OBJECT
public:
    enum PageIndex { kStart = 0, kFile, kImport, kFolder, kNoload, kAnalyse, kSpreadsheet, kHtml, kPageCount };

    // dataFolder holds import.ini and quorinlog.txt. A script file or a
    // download folder makes the run unattended. owner: the window whose
    // command starts the wizard.
    ZImpWiz(CQuorinDoc* document, CvsFlexGrid* completionGrid, const char* scriptFile, const char* downloadFile,
            std::string dataFolder, QWidget* owner = nullptr);
    ~ZImpWiz() override;

    bool IsUnattended() const { return scriptFile != nullptr || !downloadFile.empty(); }

    // import.ini: offered as the basic file when it is missing.
    void LoadTypes();
    const ImportIni& Ini() const { return m_ini; }
    // The types that recognise the file; without noChoice the user picks one
    // of several (an unattended run keeps them all, so the file stays unknown).
    std::vector<std::string> RecognizeFile(const std::string& path, bool noChoice);
    std::string DataPath(const std::string& name) const;

    void SetActivePage(int index);
    int GetActiveIndex() const { return m_active; }
    ZiwPage* GetPage(int index) const { return m_pages[index]; }
    void SetWizardButtons(int flags);
    void PressButton(int button);
    void EnableCancel(bool enable);
    ZStepper& Stepper() { return m_stepper; }
    // Shows the first page; done when the wizard is shown the first time.
    void Begin();

    // A message of the run: shown now when attended, logged when unattended.
    void Say(const std::string& text);
    // What an unattended run has to log besides the import's own messages.
    std::vector<std::string>& PendingLog() { return m_pendingLog; }

    ZiwStart* StartPage() const;
    ZiwFile* FilePage() const;
    ZiwFolder* FolderPage() const;
    ZiwNoload* NoloadPage() const;
    ZiwImport* ImportPage() const;
    ZiwAnalyse* AnalysePage() const;
    ZiwSpreadsheet* SpreadsheetPage() const;
    ZiwHTML* HtmlPage() const;
    // Sends the wizard to the analysis of one file that it does not recognise.
    void AnalyseFile(const std::string& path);

    std::vector<WorkItem> workList;
    std::vector<std::string> excludedStocks;
    CQuorinDoc* priceDocument;
    CvsFlexGrid* completionGrid;
    const char* scriptFile;
    std::string downloadFile;

    // Finish, once the current page agrees; the result is ID_WIZFINISH.
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void PageShown(int page) override;
    // The pages decide: a handler that changed the page itself keeps Next and Back from moving.
    int NextPage(int page) override;
    int BackPage(int page, int previousPage) override;

private:
    std::string m_dataFolder;
    ImportIni m_ini;
    ZStepper m_stepper;
    std::array<ZiwPage*, kPageCount> m_pages{};
    QPushButton* m_cancel;
    int m_active = -1;
    bool m_begun = false;
    std::vector<std::string> m_pendingLog;
};
