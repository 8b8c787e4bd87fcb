#include "imp_wiz.h"

#include "import_dialogs.h"
#include "iw_definition_pages.h"
#include "iw_pages.h"
#include "iw_texts.h"
#include "message_box.h"
#include "profile.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

void ZiwPage::StartTimer(int id, int milliseconds, std::function<void()> action)
{
    m_sheet.Stepper().Start(this, id, milliseconds, std::move(action));
}

void ZiwPage::KillTimer(int id)
{
    m_sheet.Stepper().Kill(this, id);
}

ZImpWiz::ZImpWiz(CQuorinDoc* document, CvsFlexGrid* grid, const char* script, const char* download,
                 std::string dataFolder, QWidget* parent)
    : QDialog(parent), priceDocument(document), completionGrid(grid), scriptFile(script),
      downloadFile(download ? download : ""), m_dataFolder(std::move(dataFolder)), m_stack(new QStackedWidget)
{
    setWindowTitle(MessageQText(res_ids::IDS_IW_TITLE));
    LoadTypes();

    m_back = new QPushButton(MessageQText(res_ids::IDS_IW_BACK));
    m_next = new QPushButton(MessageQText(res_ids::IDS_IW_NEXT));
    m_finish = new QPushButton(MessageQText(res_ids::IDS_IW_FINISH));
    m_cancel = new QPushButton(MessageQText(res_ids::IDS_IW_CANCEL));
    const std::pair<QPushButton*, int> buttons[] = {
        {m_back, PSBTN_BACK}, {m_next, PSBTN_NEXT}, {m_finish, PSBTN_FINISH}, {m_cancel, PSBTN_CANCEL}};
    const char* names[] = {"ctl_12323", "ctl_12324", "ctl_12325", "ctl_2"};
    auto* row = new QHBoxLayout;
    row->addStretch();
    int n = 0;
    for (const auto& [button, press] : buttons) {
        button->setObjectName(QString::fromLatin1(names[n++]));
        button->setAutoDefault(false);
        const int code = press;
        connect(button, &QPushButton::clicked, this, [this, code] { PressButton(code); });
        row->addWidget(button);
    }
    m_finish->hide();

    // The pages last: they set the buttons as they are made.
    m_pages[kStart] = new ZiwStart(*this);
    m_pages[kFile] = new ZiwFile(*this);
    m_pages[kImport] = new ZiwImport(*this);
    m_pages[kFolder] = new ZiwFolder(*this);
    m_pages[kNoload] = new ZiwNoload(*this);
    m_pages[kAnalyse] = new ZiwAnalyse(*this);
    m_pages[kSpreadsheet] = new ZiwSpreadsheet(*this);
    m_pages[kHtml] = new ZiwHTML(*this);
    for (ZiwPage* page : m_pages)
        m_stack->addWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stack, 1);
    layout->addLayout(row);
    resize(560, 420);
}

ZImpWiz::~ZImpWiz()
{
    // Timers of the pages must not fire into pages that are gone.
    for (ZiwPage* page : m_pages)
        m_stepper.KillAll(page);
}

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
    if (AskYesNo("%s", MessageText(res_ids::IDS_IW_ASK_CREATE_IMPORT_INI).c_str()))
        m_ini.CreateBasicFile();
}

std::vector<std::string> ZImpWiz::RecognizeFile(const std::string& path, bool noChoice)
{
    bool readable = true;
    std::vector<std::string> types = ::RecognizeFile(m_ini, path, &readable);
    if (!readable)
        Say(MessageText(res_ids::IDS_IW_CANNOT_READ, {path}));
    if (!noChoice && types.size() > 1) {
        if (IsUnattended()) {
            m_pendingLog.push_back(MessageText(res_ids::IDS_IW_SEVERAL_TYPES, {path}));
        } else {
            ZSelectType choice(path, &types, this);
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
    if (index < 0 || index >= kPageCount)
        return;
    m_active = index;
    m_stack->setCurrentIndex(index);
    m_pages[index]->OnSetActive();
}

void ZImpWiz::SetWizardButtons(int flags)
{
    m_back->setEnabled(flags & PSWIZB_BACK);
    m_next->setEnabled(flags & PSWIZB_NEXT);
    m_finish->setVisible(flags & PSWIZB_FINISH);
    m_finish->setEnabled(flags & PSWIZB_FINISH);
    m_next->setVisible(!(flags & PSWIZB_FINISH));
}

void ZImpWiz::EnableCancel(bool enable)
{
    m_cancel->setEnabled(enable);
}

void ZImpWiz::PressButton(int button)
{
    if (m_active < 0)
        return;
    ZiwPage* page = m_pages[m_active];
    switch (button) {
    case PSBTN_NEXT:
        if (page->OnWizardNext() == 0)
            SetActivePage(m_active + 1);
        break;
    case PSBTN_BACK:
        if (page->OnWizardBack() == 0)
            SetActivePage(m_active - 1);
        break;
    case PSBTN_FINISH:
        if (page->OnWizardFinish())
            done(ID_WIZFINISH);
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
    if (m_begun)
        return;
    m_begun = true;
    SetActivePage(kStart);
}

void ZImpWiz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Begin();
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
        m_pendingLog.clear();
    }
    QDialog::reject();
}
