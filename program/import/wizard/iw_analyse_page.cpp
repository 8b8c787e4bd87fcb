// The analysis page: what kind of file the wizard did not recognise, and on
// to the page that defines an import type for it.
#include "iw_definition_pages.h"

#include "file_analysis.h"
#include "iw_texts.h"
#include "message_box.h"
#include "profile.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace res_ids;

namespace {

// The support address is the installation's own: a setting, not built in.
std::string ContactText()
{
    // Without an address a different text is used, so the page never shows a sentence with a gap
    // in it.
    const std::string address = GetProfileString("Import", "SupportAddress", "");
    return address.empty() ? LoadResString(DialogLabelId(IDD_IW_ANALYSE, 2))
                           : ResMessage(DialogTextId(IDD_IW_ANALYSE, 1503), {address});
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

ZiwAnalyse::ZiwAnalyse(ZImpWiz& sheet)
    : ZiwPage(sheet), m_fileLabel(NamedControl(new QLabel, 1466)),
      m_working(new QLabel(ResText(DialogLabelId(IDD_IW_ANALYSE, 7)))),
      m_notRecognised(NamedControl(new QLabel(ResText(DialogTextId(IDD_IW_ANALYSE, 1502))), 1502)),
      m_contact(NamedControl(new QLabel, 1503))
{
    m_fileLabel->setWordWrap(true);
    m_contact->setWordWrap(true);
    m_contact->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ResText(DialogLabelId(IDD_IW_ANALYSE, 1))));
    layout->addWidget(m_fileLabel);
    layout->addSpacing(12);
    layout->addWidget(m_working);
    layout->addWidget(m_notRecognised);
    layout->addWidget(m_contact);
    layout->addStretch();
}

bool ZiwAnalyse::ShowsNotRecognised() const
{
    // Asks for the label's own hidden flag; isVisible would also be false whenever the page itself
    // is not on screen.
    return !m_notRecognised->isHidden();
}

// Resets the page on each visit and then lets the first test that fits choose the next page. Only
// when none fits does the page stay, with the text that the file was not recognised.
void ZiwAnalyse::OnSetActive()
{
    ZImpWiz& sheet = Sheet();
    sheet.SetWizardButtons(PSWIZB_BACK);
    m_notRecognised->hide();
    m_contact->hide();
    m_working->show();
    m_nextPage = -1;
    if (sheet.workList.empty()) {
        Alert("%s", LoadResString(DialogLabelId(IDD_IW_ANALYSE, 3)).c_str());
        sheet.SetActivePage(ZImpWiz::kStart);
        return;
    }
    // Only the first file of the work list is analysed.
    m_file = sheet.workList.front().path;
    m_fileLabel->setText(QString::fromStdString(m_file));

    bool unreadable = false;
    // Comes before the text tests. An unreadable file also ends up in this branch, so unreadable
    // is looked at first.
    if (IsBinaryFile(m_file, &unreadable)) {
        if (unreadable)
            Alert("%s", ResMessage(DialogLabelId(IDD_IW_ANALYSE, 6), {m_file}).c_str());
        else if (Upper(m_file).find(".QRD") != std::string::npos)
            Alert("%s", LoadResString(DialogLabelId(IDD_IW_ANALYSE, 4)).c_str());
        else
            Alert("%s\n\n%s", LoadResString(DialogLabelId(IDD_IW_ANALYSE, 5)).c_str(), ContactText().c_str());
        GoTo(ZImpWiz::kStart);
        return;
    }
    // The order decides: a file with a separator goes to the spreadsheet page even if it is also
    // HTML, and columns are counted last.
    if (DetectSeparator(m_file))
        GoTo(ZImpWiz::kSpreadsheet);
    else if (IsHtmlFile(m_file))
        GoTo(ZImpWiz::kHtml);
    else if (CountColumns(m_file))
        GoTo(ZImpWiz::kSpreadsheet);
    else {
        m_working->hide();
        m_notRecognised->show();
        m_contact->setText(QString::fromStdString(ContactText()));
        m_contact->show();
    }
}

// The change waits 100 ms, so OnSetActive can finish first; m_nextPage has the choice at once.
void ZiwAnalyse::GoTo(int page)
{
    m_nextPage = page;
    StartTimer(1, 100, [this, page] { Sheet().SetActivePage(page); });
}

int ZiwAnalyse::OnWizardBack()
{
    // A page change that is still waiting would otherwise pull the user away from the start page.
    KillTimer(1);
    Sheet().SetActivePage(ZImpWiz::kStart);
    return -1;
}
