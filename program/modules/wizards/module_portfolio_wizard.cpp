/*
 * Builds and runs the wizard that links a portfolio file to a sub-module. All pages are made in
 * the constructor; after that, changes in the text fields and on the start page run updateButtons,
 * which opens or closes the buttons of the current page. NextPage checks the file page being left
 * and keeps the resolved path and start capital. Both file pages lead to the page for the logical
 * name, PageShown then copies the choices to the last page, and accept() links exactly what is
 * shown there.
 */
#include "module_portfolio_wizard.h"

#include "file_dialogs.h"
#include "file_utils.h"
#include "message_box.h"
#include "module_doc.h"
#include "module_portfolio_link.h"
#include "wizard_texts.h"
#include "strategy_files.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>

using namespace res_ids;

namespace {

// Uses the form with an error code, so a path that cannot be examined counts as absent instead of
// throwing.
bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

// Keeps bare pointers to the document and the target; both must outlive the dialog.
ZMPWiz::ZMPWiz(ZModule* target, ZModuleDoc* doc, QWidget* owner)
    : ZWizardDialog(IDD_MPWIZ_START, owner), m_doc(doc), m_target(target)
{
    // The default file chooser, starting in the data directory. The filter list pairs a
    // description with its pattern.
    m_chooseFile = [] {
        const std::vector<std::string> filters{ModuleText(IDS_MPW_FILTER), "*.pfd"};
        return ChooseFile(ModuleText(IDS_MPW_CHOOSER_TITLE), &filters, StrategyDataPath(""), true);
    };
    // Pages are added in the order of the Page enum, because ShowPage and NextPage work with those
    // numbers. All of them must exist before the first page is shown, as updateButtons reads their
    // fields.
    AddPage(buildStartPage(), IDD_MPWIZ_START);
    AddPage(buildNewPage(), IDD_MPWIZ_NEW);
    AddPage(buildExistingPage(), IDD_MPWIZ_EXISTING);
    AddPage(buildLogNamePage(), IDD_MPWIZ_LOGNAME);
    AddPage(buildFinishPage(), IDD_MPWIZ_FINISH);
    resize(560, 340);
    ShowPage(kStartPage);
}

// Neither choice is preselected, so Next stays closed until the user picks one.
QWidget* ZMPWiz::buildStartPage()
{
    auto* page = new QWidget;
    auto* path = Control(WrappedLabel(QString::fromStdString(ModulePath(*m_doc, *m_target))), kModulePath);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_new = Control(new QRadioButton(ControlText(kNewRadio)), kNewRadio);
    m_existing = Control(new QRadioButton(ControlText(kExistingRadio)), kExistingRadio);
    auto* group = new QButtonGroup(page);
    for (QRadioButton* radio : {m_new, m_existing}) {
        group->addButton(radio);
        connect(radio, &QRadioButton::toggled, this, &ZMPWiz::updateButtons);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(WrappedLabel(LabelText(1)));
    layout->addSpacing(8);
    layout->addWidget(new QLabel(LabelText(2)));
    layout->addWidget(path);
    layout->addSpacing(8);
    layout->addWidget(m_new);
    layout->addWidget(m_existing);
    layout->addStretch();
    return page;
}

// Adds one line to a file page's grid. A chooserId of 0 means that the field gets no button, as
// for the start capital.
void ZMPWiz::addFieldRow(QGridLayout* layout, int row, unsigned labelId, QLineEdit* field, unsigned chooserId)
{
    auto* label = new QLabel(ModuleQText(labelId));
    // Lets the shortcut key in the label move the focus to the field.
    label->setBuddy(field);
    layout->addWidget(label, row, 0);
    layout->addWidget(field, row, 1);
    connect(field, &QLineEdit::textChanged, this, &ZMPWiz::updateButtons);
    if (chooserId == 0)
        return;
    auto* chooser = Control(new QToolButton, chooserId);
    chooser->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    chooser->setToolTip(ModuleQText(IDS_MPW_CHOOSE_FILE));
    connect(chooser, &QToolButton::clicked, this, [this, field] { chooseInto(field); });
    layout->addWidget(chooser, row, 2);
}

QWidget* ZMPWiz::buildNewPage()
{
    auto* page = new QWidget;
    // With a capital filled in beforehand, only the file name is missing before Next can open.
    m_capital = Control(new QLineEdit(QStringLiteral("10000")), kCapital);
    m_newFile = Control(new QLineEdit, kNewFile);
    auto* layout = new QGridLayout(page);
    layout->addWidget(WrappedLabel(ModuleQText(DialogLabelId(IDD_MPWIZ_NEW, 1))), 0, 0, 1, 3);
    addFieldRow(layout, 1, DialogTextId(IDD_MPWIZ_NEW, kCapital), m_capital, 0);
    addFieldRow(layout, 2, DialogTextId(IDD_MPWIZ_NEW, kNewFile), m_newFile, kNewChooser);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* ZMPWiz::buildExistingPage()
{
    auto* page = new QWidget;
    m_existingFile = Control(new QLineEdit, kExistingFile);
    auto* layout = new QGridLayout(page);
    layout->addWidget(WrappedLabel(ModuleQText(DialogLabelId(IDD_MPWIZ_EXISTING, 1))), 0, 0, 1, 3);
    addFieldRow(layout, 1, DialogTextId(IDD_MPWIZ_EXISTING, kExistingFile), m_existingFile, kExistingChooser);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* ZMPWiz::buildLogNamePage()
{
    auto* page = new QWidget;
    m_logicalName = Control(new QLineEdit(QString::fromStdString(InitialLogicalName(*m_target))), kLogicalName);
    // Connected after the initial name is in place, so filling it in does not run updateButtons
    // while the pages are still being built.
    connect(m_logicalName, &QLineEdit::textChanged, this, &ZMPWiz::updateButtons);
    m_advice = Control(new QRadioButton(ModuleQText(DialogTextId(IDD_MPWIZ_LOGNAME, kAdviceRadio))), kAdviceRadio);
    auto* automatic =
        Control(new QRadioButton(ModuleQText(DialogTextId(IDD_MPWIZ_LOGNAME, kAutomaticRadio))), kAutomaticRadio);
    auto* group = new QButtonGroup(page);
    group->addButton(m_advice);
    group->addButton(automatic);
    // One of the two types is thus checked from the start, and typeText() and accept() need to
    // look at this button only.
    m_advice->setChecked(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(WrappedLabel(ModuleQText(DialogLabelId(IDD_MPWIZ_LOGNAME, 1))));
    layout->addWidget(m_logicalName);
    layout->addSpacing(8);
    layout->addWidget(m_advice);
    layout->addWidget(automatic);
    layout->addStretch();
    return page;
}

QWidget* ZMPWiz::buildFinishPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    // This order fixes the meaning of m_shown: 0 is the module, 1 the file, 2 the logical name and
    // 3 the type. PageShown and accept() use the same indexes.
    const unsigned ids[] = {kShownModule, kShownFile, kShownName, kShownType};
    for (int i = 0; i < 4; ++i) {
        m_shown[i] = Control(WrappedLabel(QString()), ids[i]);
        m_shown[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(ModuleQText(DialogTextId(IDD_MPWIZ_FINISH, ids[i])), m_shown[i]);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(WrappedLabel(ModuleQText(DialogLabelId(IDD_MPWIZ_FINISH, 1))));
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

void ZMPWiz::chooseInto(QLineEdit* field)
{
    std::string path = m_chooseFile ? m_chooseFile() : std::string();
    // A cancelled chooser leaves the text that was in the field.
    if (path.empty())
        return;
    // A picked "fonds.txt" enters the field as "fonds.pfd".
    ReplaceExtension(&path, "pfd");
    field->setText(QString::fromStdString(path));
}

QString ZMPWiz::typeText() const
{
    return ModuleQText(m_advice->isChecked() ? IDS_MPW_ADVICE : IDS_MPW_AUTOMATIC);
}

void ZMPWiz::PageShown(int page)
{
    if (page == kExistingPage && !m_existingShown) {
        // Marked before the chooser opens, so it comes up by itself only on the first visit, also
        // when it was cancelled. The buttons are set first because the page stays visible behind
        // the chooser.
        m_existingShown = true;
        updateButtons();
        chooseInto(m_existingFile);
    }
    // What Finish uses is what this page shows, so it shows the current choice every time.
    if (page == kFinishPage) {
        m_shown[0]->setText(QString::fromStdString(ModulePath(*m_doc, *m_target)));
        m_shown[1]->setText(QString::fromStdString(m_file));
        m_shown[2]->setText(m_logicalName->text());
        m_shown[3]->setText(typeText());
    }
    updateButtons();
}

// SetButtons takes Back, Next and Finish in that order. Every field change ends up here, so the
// conditions are tested again at each keystroke.
void ZMPWiz::updateButtons()
{
    switch (CurrentPage()) {
    case kStartPage:
        SetButtons(false, m_new->isChecked() || m_existing->isChecked(), false);
        break;
    case kNewPage:
        // Next needs both a file name and a capital that StartCapitalCents can read.
        SetButtons(true, !m_newFile->text().isEmpty() && StartCapitalCents(m_capital->text().toStdString()), false);
        break;
    case kExistingPage:
        SetButtons(true, HasPortfolioExtension(m_existingFile->text().toStdString()), false);
        break;
    case kLogNamePage:
        SetButtons(true, IsLogicalNameValid(*m_doc, *m_target, m_logicalName->text().toStdString()), false);
        break;
    case kFinishPage:
        SetButtons(true, false, !m_file.empty());
        break;
    default:
        break;
    }
}

// Gives the page that follows, or the same page to stay where a check failed. Only the two file
// pages have something to check and store.
int ZMPWiz::NextPage(int page)
{
    switch (page) {
    case kStartPage:
        return m_new->isChecked() ? kNewPage : kExistingPage;
    case kNewPage: {
        std::string name = m_newFile->text().toStdString();
        ReplaceExtension(&name, "pfd");
        // Written back so the user sees the name with its final extension.
        m_newFile->setText(QString::fromStdString(name));
        // The file is made where this test looks: in the data directory unless absolute.
        const std::string path = NewPortfolioPath(name);
        // A new portfolio never takes the name of an existing file; the user has to choose another
        // name or go back.
        if (FileExists(path)) {
            Alert("%s", ModuleText(IDS_MPW_EXISTS).c_str());
            return page;
        }
        // Stored only after the check. A user who goes back and takes the other route overwrites
        // both values here or in the next case.
        m_file = path;
        m_newCapital = StartCapitalCents(m_capital->text().toStdString());
        return kLogNamePage;
    }
    case kExistingPage: {
        const std::string path = PortfolioPath(m_existingFile->text().toStdString());
        if (!FileExists(path)) {
            Alert("%s", ModuleText(IDS_MPW_CANNOT_OPEN).c_str());
            return page;
        }
        m_file = path;
        // Needed after a detour: someone who first entered a new file and then went back would
        // otherwise link an existing file with a start capital.
        m_newCapital.reset();
        return kLogNamePage;
    }
    default:
        return page + 1;
    }
}

// Takes the file, name and type from the last page, so what gets linked is what the user has just
// read. When linking fails the base accept() is not called and the wizard stays open.
void ZMPWiz::accept()
{
    const ZPortfolioLink link{m_shown[1]->text().toStdString(), m_newCapital, m_shown[2]->text().toStdString(),
                              m_advice->isChecked()};
    if (LinkPortfolio(*m_doc, *m_target, link))
        ZWizardDialog::accept();
}

// Only a sub-module can get a portfolio this way; for a null target or another type no dialog
// appears and the tree is unchanged.
bool RunPortfolioWizard(ZModuleDoc& doc, ZModule* target, QWidget* owner)
{
    if (!target || target->Type() != kSubModule)
        return false;
    ZMPWiz wizard(target, &doc, owner);
    return wizard.DoModal() != IDCANCEL;
}
