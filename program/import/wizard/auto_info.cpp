/*
 * Shows the import settings of the document's stocks as text in a grid and writes them back only
 * on OK. Fill turns each stock into a row and marks which cells may be edited; the grid then calls
 * OnBeforeEdit, OnValidateEdit and OnAfterEdit around an edit, and these change only the grid.
 * accept() reads the texts back, finds each row's stock by its name and tells the document once
 * that it changed. Name lists pass through Joined on the way in and Pieces on the way out, so the
 * two must keep the same separator.
 */
#include "auto_info.h"

#include "flex_grid.h"
#include "iw_texts.h"
#include "message_box.h"
#include "stock.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>
#include <cstdlib>

using namespace res_ids;

namespace {

constexpr unsigned kHeaderLabel = 1;     // the seven headers: labels 1-7
constexpr unsigned kLoadTypeLabel = 11;  // the six load types: labels 11-16
constexpr int kLoadTypes = 6;

std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ",") + part;
    return text;
}

// The non-empty pieces between commas, spaces kept.
std::vector<std::string> Pieces(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The end of the text counts as a last comma; start then lands one past the end, which stops
    // the loop. In "AB,,C" the commas are at 2, 3 and 5, so the pieces are AB and C.
    for (std::size_t comma; start <= text.size(); start = comma + 1) {
        comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        if (comma > start)
            pieces.push_back(text.substr(start, comma - start));
    }
    return pieces;
}

std::string LoadTypeText(int type)
{
    // A stored type outside 0 to 5 must not ask for a label that is no load type: 9 is shown as
    // type 5, label 16.
    return LoadResString(DialogLabelId(IDD_AUTOINFO, kLoadTypeLabel + unsigned(std::clamp(type, 0, kLoadTypes - 1))));
}

// A page is a whole number that reads back as typed and fits the stock's field.
bool IsPageNumber(const std::string& text)
{
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // Writing the number out again refuses what strtol lets through: "12a" and "007" give 12 and
    // 7, which read differently. An empty text fails too, so a page is removed by typing 0, which
    // Fill shows as an empty cell. 32767 still fits, 32768 does not.
    return !text.empty() && std::to_string(number) == text && number >= SHRT_MIN && number <= SHRT_MAX;
}

}  // namespace

ZAutoInfo::ZAutoInfo(CQuorinDoc* document, QWidget* owner)
    : ZDialog(IDD_AUTOINFO, owner), m_document(document), m_grid(Control(new CvsFlexGrid, 1176)),
      m_yes(LabelText(9)), m_no(LabelText(10))
{
    // When the document closes under the open dialog, the dialog is cancelled and its edits are
    // dropped.
    m_document.SetOnClosing([this] { reject(); });
    setSizeGripEnabled(true);
    m_grid->SetEditable(true);
    m_grid->UseChoiceLists();
    m_grid->SetEditValidator([this](int row, int col, std::string& text) { return OnValidateEdit(row, col, text); });
    connect(m_grid, &CvsFlexGrid::BeforeEdit, this, &ZAutoInfo::OnBeforeEdit);
    connect(m_grid, &CvsFlexGrid::CellEdited, this, &ZAutoInfo::OnAfterEdit);

    auto* buttons = ButtonRow({kOkControl, kCancelControl});
    auto* row = new QHBoxLayout;
    row->addWidget(buttons);
    row->addStretch();
    row->addWidget(new QLabel(LabelText(8)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(row);
    Fill();
    resize(760, 420);
}

void ZAutoInfo::Fill()
{
    // Without a document the grid gets its header row and nothing else.
    const int stocks = m_document ? m_document->GetStockCount() : 0;
    m_grid->SetRows(stocks + 1);
    m_grid->SetCols(kColumnCount);
    m_grid->SetFixedRows(1);
    for (int col = 0; col < kColumnCount; ++col)
        m_grid->SetTextMatrix(0, col, LoadResString(DialogLabelId(IDD_AUTOINFO, kHeaderLabel + unsigned(col))));
    int row = 1;
    if (m_document && stocks) {
        ZListIter<ZStock> it(m_document->stocks.get());
        for (ZStock* stock = it.First(); stock; stock = it.Next(), ++row) {
            const std::string texts[kColumnCount] = {
                stock->GetName(),
                Joined(stock->importNames),
                Joined(stock->abbreviations),
                (stock->autoImport ? m_yes : m_no).toStdString(),
                (stock->hasOptions ? m_yes : m_no).toStdString(),
                stock->teletextPage ? std::to_string(stock->teletextPage) : std::string(),
                LoadTypeText(stock->loadType)};
            for (int col = 0; col < kColumnCount; ++col)
                m_grid->SetTextMatrix(row, col, texts[col]);
            // After the texts, because it reads the row's automatic cell.
            UpdateRowEditing(row);
        }
    }
    m_grid->AutoSize(0, kColumnCount - 1);
    m_grid->SetColAlignment(kTeletextPage, CvsFlexGrid::flexAlignRightCenter);
}

void ZAutoInfo::UpdateRowEditing(int row)
{
    const bool automatic = m_grid->GetTextMatrix(row, kAutomatic) != m_no.toStdString();
    for (int col : {kTeletextPage, kLoadType}) {
        // item() counts without the header row, unlike GetTextMatrix: grid row 1 is item row 0.
        QTableWidgetItem* cell = m_grid->item(row - m_grid->GetFixedRows(), col);
        if (!cell) {
            cell = new QTableWidgetItem;
            m_grid->setItem(row - m_grid->GetFixedRows(), col, cell);
        }
        cell->setFlags(automatic ? cell->flags() | Qt::ItemIsEditable : cell->flags() & ~Qt::ItemIsEditable);
    }
}

void ZAutoInfo::OnBeforeEdit(int, int col)
{
    // The choices are the very texts Fill writes, since OnAfterEdit and accept() compare the cells
    // with them.
    if (col == kAutomatic || col == kOptions) {
        m_grid->SetComboList((m_yes + '|' + m_no).toStdString());
    } else if (col == kLoadType) {
        std::string list;
        for (int type = 0; type < kLoadTypes; ++type)
            list += (type ? "|" : "") + LoadTypeText(type);
        m_grid->SetComboList(list);
    }
}

bool ZAutoInfo::OnValidateEdit(int, int col, std::string& text)
{
    // accept() finds the stock by this name, so a text that names none is refused here.
    if (col == kStock && !(m_document && m_document->FindStock(text))) {
        Alert("%s", LoadResString(DialogLabelId(IDD_AUTOINFO, 17)).c_str());
        return false;
    }
    if (col == kTeletextPage && !IsPageNumber(text)) {
        Alert("%s", LoadResString(DialogLabelId(IDD_AUTOINFO, 18)).c_str());
        return false;
    }
    return true;
}

void ZAutoInfo::OnAfterEdit(int row, int col)
{
    if (col != kAutomatic)
        return;
    if (m_grid->GetTextMatrix(row, kAutomatic) == m_no.toStdString()) {
        // The old page and type are gone at once: setting the row back to automatic reopens the
        // two cells but does not restore them.
        m_grid->SetTextMatrix(row, kTeletextPage, "");
        m_grid->SetTextMatrix(row, kLoadType, LoadTypeText(0));
    }
    UpdateRowEditing(row);
}

void ZAutoInfo::accept()
{
    if (!m_document) {
        ZDialog::reject();
        return;
    }
    const std::string yes = m_yes.toStdString();
    for (int row = 1; row < m_grid->GetRows(); ++row) {
        // By name and not by position, so the rows need not follow the document's order. A row
        // whose stock is not found is skipped and the others are still stored.
        ZStock* stock = m_document->FindStock(m_grid->GetTextMatrix(row, kStock));
        if (!stock)
            continue;
        stock->importNames = Pieces(m_grid->GetTextMatrix(row, kImportNames));
        stock->abbreviations = Pieces(m_grid->GetTextMatrix(row, kAbbreviations));
        stock->autoImport = m_grid->GetTextMatrix(row, kAutomatic) == yes ? 1 : 0;
        stock->hasOptions = m_grid->GetTextMatrix(row, kOptions) == yes ? 1 : 0;
        // An empty cell reads as 0, which stands for no page.
        stock->teletextPage = static_cast<std::int16_t>(std::atoi(m_grid->GetTextMatrix(row, kTeletextPage).c_str()));
        stock->loadType =
            static_cast<std::int16_t>(std::clamp(std::atoi(m_grid->GetTextMatrix(row, kLoadType).c_str()), 0, 5));
    }
    // Once, after the loop, so that whoever is told finds all rows stored.
    m_document->NotifyChanged(nullptr, false);
    ZDialog::accept();
}
