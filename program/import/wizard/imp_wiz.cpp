/*
 * Holds the wizard together: it builds the pages, passes button presses and page changes to them,
 * and keeps what they share, such as the work list, the import types and the log lines of an
 * unattended run. PageShown notes the active page and calls its OnSetActive; Next, Back and Finish
 * ask that page's handler before anything moves. The constructor has to know whether the run is
 * unattended before it calls LoadTypes, which then either asks a question or logs a line.
 */
#include "imp_wiz.h"

#include "import_dialogs.h"
#include "iw_definition_pages.h"
#include "iw_pages.h"
#include "iw_texts.h"
#include "message_box.h"
#include "profile.h"
#include "strings_import_choices.h"

#include <QPushButton>

void ZiwPage::StartTimer(int id, int milliseconds, std::function<void()> action)
{
    m_sheet.Stepper().Start(this, id, milliseconds, std::move(action));
}

void ZiwPage::KillTimer(int id)
{
    m_sheet.Stepper().Kill(this, id);
}

ZImpWiz::ZImpWiz(CQuorinDoc* document, CvsFlexGrid* grid, const char* script, const char* download,
                 std::string dataFolder, QWidget* owner)
    : ZWizardDialog(res_ids::IDD_IW_START, owner), priceDocument(document), completionGrid(grid), scriptFile(script),
      downloadFile(download ? download : ""), m_dataFolder(std::move(dataFolder)),
      m_cancel(findChild<QPushButton*>(ControlName(kCancelControl)))
{
    SetEndCodes(ID_WIZFINISH, IDCANCEL);
    LoadTypes();

    // The pages last: they set the buttons as they are made.
    m_pages[kStart] = new ZiwStart(*this);
    m_pages[kFile] = new ZiwFile(*this);
    m_pages[kImport] = new ZiwImport(*this);
    m_pages[kFolder] = new ZiwFolder(*this);
    m_pages[kNoload] = new ZiwNoload(*this);
    m_pages[kAnalyse] = new ZiwAnalyse(*this);
    m_pages[kSpreadsheet] = new ZiwSpreadsheet(*this);
    m_pages[kHtml] = new ZiwHTML(*this);
    const unsigned templates[kPageCount] = {res_ids::IDD_IW_START,   res_ids::IDD_IW_FILE,
                                            res_ids::IDD_IW_IMPORT,  res_ids::IDD_IW_FOLDER,
                                            res_ids::IDD_IW_NOLOAD,  res_ids::IDD_IW_ANALYSE,
                                            res_ids::IDD_IW_SPREADSHEET, res_ids::IDD_IW_HTML};
    // The pages are added in the order of PageIndex, because the page numbers that come back in
    // PageShown, NextPage and BackPage index m_pages. A new page needs the same place in the enum,
    // in m_pages and in templates.
    for (int page = 0; page < kPageCount; ++page)
        AddPage(m_pages[page], templates[page]);
    resize(560, 420);
}

ZImpWiz::~ZImpWiz()
{
    // Timers of the pages must not fire into pages that are gone.
    for (ZiwPage* page : m_pages)
        m_stepper.KillAll(page);
}

// The casts of these getters are unchecked and rely on the constructor putting each page type in
// its own slot. While the pages are being made, the slot of a later page is still null.
ZiwStart* ZImpWiz::StartPage() const
{
    return static_cast<ZiwStart*>(m_pages[kStart]);
}
ZiwFile* ZImpWiz::FilePage() const
{
    return static_cast<ZiwFile*>(m_pages[kFile]);
}
ZiwFolder* ZImpWiz::FolderPage() const
{
    return static_cast<ZiwFolder*>(m_pages[kFolder]);
}
ZiwNoload* ZImpWiz::NoloadPage() const
{
    return static_cast<ZiwNoload*>(m_pages[kNoload]);
}
ZiwImport* ZImpWiz::ImportPage() const
{
    return static_cast<ZiwImport*>(m_pages[kImport]);
}
ZiwAnalyse* ZImpWiz::AnalysePage() const
{
    return static_cast<ZiwAnalyse*>(m_pages[kAnalyse]);
}
ZiwSpreadsheet* ZImpWiz::SpreadsheetPage() const
{
    return static_cast<ZiwSpreadsheet*>(m_pages[kSpreadsheet]);
}
ZiwHTML* ZImpWiz::HtmlPage() const
{
    return static_cast<ZiwHTML*>(m_pages[kHtml]);
}

void ZImpWiz::AnalyseFile(const std::string& path)
{
    // The list is replaced before the page change, so the analysis page finds this one file, its
    // type still empty, when it becomes active.
    workList = {{path, std::string()}};
    SetActivePage(kAnalyse);
}

std::string ZImpWiz::DataPath(const std::string& name) const
{
    return WithSlash(m_dataFolder) + name;
}

void ZImpWiz::LoadTypes()
{
    m_ini = ImportIni(DataPath("import.ini"));
    if (m_ini.Exists())
        return;
    // An unattended run creates nothing on its own.
    if (IsUnattended()) {
        m_pendingLog.push_back(MessageText(res_ids::IDS_IW_NO_IMPORT_INI));
        return;
    }
    // After a no the wizard goes on without an import.ini.
    if (AskYesNo("%s", MessageText(res_ids::IDS_IW_ASK_CREATE_IMPORT_INI).c_str()))
        m_ini.CreateBasicFile();
}

std::vector<std::string> ZImpWiz::RecognizeFile(const std::string& path, bool noChoice)
{
    bool readable = true;
    // The :: is needed: without it the name would mean this method. An unreadable file is reported
    // even with noChoice.
    std::vector<std::string> types = ::RecognizeFile(m_ini, path, &readable);
    if (!readable)
        Say(MessageText(res_ids::IDS_IW_CANNOT_READ, {path}));
    if (!noChoice && types.size() > 1) {
        if (IsUnattended()) {
            m_pendingLog.push_back(MessageText(res_ids::IDS_IW_SEVERAL_TYPES, {path}));
        } else {
            ZSelectType choice(path, &types, this);
            // The dialog works on types itself. Exactly one left means a choice was made, and only
            // that is remembered; otherwise the caller still gets several.
            choice.DoModal();
            if (types.size() == 1)
                WriteProfileString("Import", "iwFileType", types.front().c_str());
        }
    }
    return types;
}

void ZImpWiz::Say(const std::string& text)
{
    if (IsUnattended())
        m_pendingLog.push_back(text);
    else
        Alert("%s", text.c_str());
}

void ZImpWiz::SetActivePage(int index)
{
    ShowPage(index);
}

void ZImpWiz::PageShown(int page)
{
    // Set before the handler runs, as OnSetActive may itself press a button or change the page,
    // and that must act on this page.
    m_active = page;
    m_pages[page]->OnSetActive();
}

int ZImpWiz::NextPage(int page)
{
    // Returning the same page means stay: from page 1 a handler's 0 leads to 2, its -1 back to 1.
    return m_pages[page]->OnWizardNext() == 0 ? page + 1 : page;
}

int ZImpWiz::BackPage(int page, int /*previousPage*/)
{
    // Back goes by page number, not by the page the user came from. A page whose predecessor is
    // not the one numbered before it has to change the page itself and return -1.
    return m_pages[page]->OnWizardBack() == 0 ? page - 1 : page;
}

void ZImpWiz::SetWizardButtons(int flags)
{
    // Each call sets all three buttons: PSWIZB_BACK | PSWIZB_FINISH leaves Next off.
    SetButtons(flags & PSWIZB_BACK, flags & PSWIZB_NEXT, flags & PSWIZB_FINISH);
}

void ZImpWiz::EnableCancel(bool enable)
{
    // reject() tests this same state, so a page that disables Cancel also blocks Escape until it
    // enables it again.
    m_cancel->setEnabled(enable);
}

void ZImpWiz::PressButton(int button)
{
    // Before Begin there is no page to act on, so the press is dropped.
    if (m_active < 0)
        return;
    switch (button) {
    case PSBTN_NEXT:
        Next();
        break;
    case PSBTN_BACK:
        Back();
        break;
    case PSBTN_FINISH:
        accept();
        break;
    case PSBTN_CANCEL:
        reject();
        break;
    default:
        break;
    }
}

void ZImpWiz::Begin()
{
    // A window can be shown more than once, and Begin may have been called before the first time;
    // the wizard must not jump back to its start page.
    if (m_begun)
        return;
    m_begun = true;
    SetActivePage(kStart);
}

void ZImpWiz::showEvent(QShowEvent* event)
{
    ZWizardDialog::showEvent(event);
    Begin();
}

void ZImpWiz::accept()
{
    if (m_active >= 0 && !m_pages[m_active]->OnWizardFinish())
        return;
    ZWizardDialog::accept();
    // After the base accept, so that this value is the one that stays as the result.
    setResult(ID_WIZFINISH);
}

void ZImpWiz::reject()
{
    // Escape and the close box are Cancel, which a running import disables.
    if (!m_cancel->isEnabled())
        return;
    for (ZiwPage* page : m_pages)
        m_stepper.KillAll(page);
    if (IsUnattended()) {
        AppendImportLog(DataPath("quorinlog.txt"), m_pendingLog);
        // Emptied once written, so a second cancel does not log the same lines again.
        m_pendingLog.clear();
    }
    ZWizardDialog::reject();
}
