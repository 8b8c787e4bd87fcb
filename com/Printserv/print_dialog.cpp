#include "print_dialog.h"

#include "adapt_dialog.h"
#include "cvs_printer.h"
#include "flex_grid.h"
#include "message_box.h"
#include "print_devices.h"
#include "print_item.h"
#include "print_job.h"
#include "print_texts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace printserv;

namespace {

constexpr const char* kFormats =
    "1 Letter, 8½ x 11 in.|2 Letter Small, 8½ x 11 in.|3 Tabloid, 11 x 17 in.|4 Ledger, 17 x 11 in.|"
    "5 Legal, 8½ x 14 in.|6 Statement, 5½ x 8½ in.|7 Executive, 7½ x 10½ in.|8 A3, 297 x 420 mm|"
    "9 A4, 210 x 297 mm|10 A4 Small, 210 x 297 mm|11 A5, 148 x 210 mm|12 B4, 250 x 354 mm|"
    "13 B5, 182 x 257 mm|14 Folio, 8½ x 13 in.|15 Quarto, 215 x 275 mm|16 10 x 14 in.|17 11 x 17 in.|"
    "18 Note, 8½ x 11 in.";
constexpr int kMinClientWidth = 321;
constexpr int kMinClientHeight = 451;
constexpr int kGridWidth = 240;

int number(const std::string& text)
{
    return static_cast<int>(LeadingNumber(text));
}

QPushButton* addButton(QDialog* dialog, int controlId)
{
    auto* button = new QPushButton(printText(templateText(DlgPrint, controlId)), dialog);
    button->setObjectName(QStringLiteral("ctl_%1").arg(controlId));
    button->setAutoDefault(false);
    return button;
}

// The stored page value of each row that has one.
const char* pageValueName(int row)
{
    return row >= ZPrintDlg::RowMarginTop && row <= ZPrintDlg::RowOrientation ? kPageValues[row - 1].name : nullptr;
}

} // namespace

ZPrintDlg::ZPrintDlg(ZPrintJob& job, ZPrintDevices& devices, QWidget* owner)
    : ZDialog(DlgPrint, owner), m_job(job), m_devices(devices)
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(kMinClientWidth, kMinClientHeight);

    m_preview = new CvsPrinter(this);
    m_preview->setObjectName(QStringLiteral("ctl_2001"));
    m_grid = new CvsFlexGrid(this);
    m_grid->setObjectName(QStringLiteral("ctl_2002"));
    m_grid->setFixedWidth(kGridWidth);

    QPushButton* print = addButton(this, 2003);
    QPushButton* adapt = addButton(this, 2004);
    QPushButton* close = addButton(this, 2);
    QPushButton* help = addButton(this, 57670);
    print->setDefault(true);
    connect(print, &QPushButton::clicked, this, &ZPrintDlg::PrintDocument);
    connect(adapt, &QPushButton::clicked, this, &ZPrintDlg::openLayoutEditor);
    connect(close, &QPushButton::clicked, this, &ZPrintDlg::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowPrintHelp(kHelpContext); });

    auto* side = new QVBoxLayout;
    side->addWidget(m_grid, 1);
    auto* upper = new QHBoxLayout;
    upper->addWidget(print);
    upper->addWidget(adapt);
    side->addLayout(upper);
    side->addStretch(0);
    auto* lower = new QHBoxLayout;
    lower->addWidget(close);
    lower->addWidget(help);
    side->addSpacing(12);
    side->addLayout(lower);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(side);

    connect(m_grid, &CvsFlexGrid::BeforeEdit, this, &ZPrintDlg::setChoiceList);
    connect(m_grid, &CvsFlexGrid::CellEdited, this, [this](int row, int col) {
        if (col == 1)
            applyRow(row);
    });
    connect(m_preview, &CvsPrinter::ZoomChanged, this, [this](int zoom) {
        if (zoom != 0)
            m_grid->SetTextMatrix(RowZoom, 1, std::to_string(zoom));
    });
    ZPrintLayout& layoutStore = m_job.layout;
    m_preview->Document().SetHeaderFontSource(
        [&layoutStore] { return FontFromSpec(layoutStore.ReadItemValue(kHeaderKey, "Font", kDefaultFont)); });
    m_preview->Document().SetFooterFontSource(
        [&layoutStore] { return FontFromSpec(layoutStore.ReadItemValue(kFooterKey, "Font", kDefaultFont)); });
}

ZPrintDlg::~ZPrintDlg() = default;

std::string ZPrintDlg::rowLabel(int row) const
{
    switch (row) {
    case RowMarginTop: return printText(IdsMarginTop).toStdString();
    case RowMarginLeft: return printText(IdsMarginLeft).toStdString();
    case RowMarginBottom: return printText(IdsMarginBottom).toStdString();
    case RowMarginRight: return printText(IdsMarginRight).toStdString();
    case RowWindowX: return "Window x";
    case RowWindowY: return "Window y";
    case RowWindowCX: return "Window cx";
    case RowWindowCY: return "Window cy";
    case RowZoom: return "Zoom";
    case RowZoomStep: return printText(IdsZoomStep).toStdString();
    case RowFormat: return printText(IdsFormat).toStdString();
    case RowOrientation: return printText(IdsOrientation).toStdString();
    case RowPage: return printText(IdsPage).toStdString();
    case RowRange: return printText(IdsRange).toStdString();
    case RowEvenOdd: return printText(IdsEvenOdd).toStdString();
    case RowDevice: return "Device";
    default: return {};
    }
}

void ZPrintDlg::fillGrid()
{
    m_grid->SetCols(2);
    m_grid->SetRows(RowCount);
    m_grid->SetFixedRows(1);
    m_grid->SetTextMatrix(0, 0, printText(IdsProperty).toStdString());
    m_grid->SetTextMatrix(0, 1, printText(IdsValue).toStdString());
    for (int row = RowMarginTop; row <= RowOrientation; ++row)
        m_grid->SetTextMatrix(row, 1, m_job.layout.ReadLayoutValue(kPageValues[row - 1].name, kPageValues[row - 1].defaultText));
    if (m_job.paperFormat >= 0)
        m_grid->SetTextMatrix(RowFormat, 1, std::to_string(m_job.paperFormat));
    if (m_job.orientation >= 0)
        m_grid->SetTextMatrix(RowOrientation, 1, std::to_string(m_job.orientation));
    m_grid->SetTextMatrix(RowPage, 1, "1/1");
    m_grid->SetTextMatrix(RowRange, 1, "1-");
    m_grid->SetTextMatrix(RowEvenOdd, 1, printText(IdsAll).toStdString());
    m_grid->SetTextMatrix(RowDevice, 1, m_job.device.empty() ? m_devices.DefaultName() : m_job.device);
    for (int row = RowMarginTop; row < RowCount; ++row) {
        m_grid->SetTextMatrix(row, 0, rowLabel(row));
        m_grid->item(row - 1, 0)->setFlags(Qt::ItemIsEnabled);
        m_grid->SetCellAlignment(row, 1, CvsFlexGrid::flexAlignLeftMiddle);
    }
    m_grid->SetEditable(true);
    m_grid->UseChoiceLists();
    // The labels fit; the values take the rest, so a long device name does
    // not push the labels out of sight.
    m_grid->AutoSize(0, 0);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->Select(RowMarginTop, 1);
}

bool ZPrintDlg::Initialise()
{
    if (m_devices.Names().empty()) {
        Alert("%s", printText(IdsNoPrinter).toUtf8().constData());
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_preview->SetMaxZoom(400);
    fillGrid();
    m_preview->setUpdatesEnabled(false);
    for (int row = RowMarginTop; row < RowCount; ++row) {
        m_suppressItems = row != RowDevice;
        m_applyingDevice = row == RowDevice;
        applyRow(row);
    }
    m_suppressItems = false;
    m_applyingDevice = false;
    m_preview->setUpdatesEnabled(true);

    const auto place = [this](int index) {
        return number(m_job.layout.ReadLayoutValue(kPageValues[index].name, kPageValues[index].defaultText));
    };
    setGeometry(place(4), place(5), std::max(place(6), kMinClientWidth), std::max(place(7), kMinClientHeight));
    m_initialised = true;
    BuildDocument();
    QGuiApplication::restoreOverrideCursor();
    return true;
}

void ZPrintDlg::BuildDocument()
{
    const auto present = [this](const char* key) { return LeadingNumber(m_job.layout.ReadItemValue(key, "Present", "1")) != 0; };
    m_preview->SetHeader(present(kHeaderKey) ? QString::fromStdString(m_job.header) : QString());
    m_preview->SetFooter(present(kFooterKey) ? QString::fromStdString(m_job.footer) : QString());
    m_preview->StartDoc();
    if (!m_suppressItems) {
        for (int place = 0; ZPrintItem* item = m_job.Item(place); ++place)
            item->Render(m_preview->Document(), m_job.layout, place);
    }
    m_preview->EndDoc();
    m_grid->SetTextMatrix(RowPage, 1, "1/" + std::to_string(m_preview->PageCount()));
}

std::string ZPrintDlg::Value(int row) const
{
    return m_grid->GetTextMatrix(row, 1);
}

void ZPrintDlg::SetValue(int row, const std::string& text)
{
    m_grid->SetTextMatrix(row, 1, text);
    applyRow(row);
}

void ZPrintDlg::applyRow(int row)
{
    const std::string text = Value(row);
    const int value = number(text);
    ZPageSetup& setup = m_preview->Setup();
    switch (row) {
    case RowMarginTop:
    case RowMarginLeft:
    case RowMarginBottom:
    case RowMarginRight: {
        int* margins[] = {&setup.marginTop, &setup.marginLeft, &setup.marginBottom, &setup.marginRight};
        *margins[row - RowMarginTop] = std::max(0, value);
        BuildDocument();
        break;
    }
    case RowWindowX:
    case RowWindowY:
    case RowWindowCX:
    case RowWindowCY:
        if (m_initialised)
            applyWindowRow(row);
        break;
    case RowZoom:
        m_preview->SetZoom(value);
        break;
    case RowZoomStep:
        m_preview->SetZoomStep(value);
        break;
    case RowFormat:
    case RowOrientation: {
        const bool format = row == RowFormat;
        const int previous = format ? setup.paperFormat : setup.orientation;
        const std::string device = Value(RowDevice);
        const bool supported = format ? value >= 1 && value <= 18 && m_devices.SupportsPaper(device, value)
                                      : m_devices.SupportsOrientation(device, value);
        if (supported) {
            (format ? setup.paperFormat : setup.orientation) = value;
            BuildDocument();
        } else if (value != previous) {
            const int message = format ? IdsFormatUnsupported : IdsOrientationUnsupported;
            Alert("%s", printText(message).arg(value).toUtf8().constData());
            m_grid->SetTextMatrix(row, 1, std::to_string(previous));
        }
        break;
    }
    case RowPage: {
        const int count = m_preview->PageCount();
        const int page = value >= 1 && value <= count ? value : 1;
        m_grid->SetTextMatrix(RowPage, 1, std::to_string(page) + "/" + std::to_string(count));
        m_preview->SetPreviewPage(page);
        break;
    }
    case RowRange: {
        const std::size_t dash = text.find('-');
        const int count = m_preview->PageCount();
        if (dash != std::string::npos && number(text.substr(dash + 1)) > count)
            m_grid->SetTextMatrix(RowRange, 1, text.substr(0, dash) + "-" + std::to_string(count));
        break;
    }
    case RowDevice:
        if (!m_applyingDevice) {
            m_preview->setUpdatesEnabled(false);
            for (int again : {RowMarginTop, RowMarginLeft, RowMarginBottom, RowMarginRight, RowFormat, RowOrientation})
                applyRow(again);
            BuildDocument();
            applyRow(RowPage);
            m_preview->setUpdatesEnabled(true);
        }
        break;
    default:
        break;
    }
}

void ZPrintDlg::applyWindowRow(int row)
{
    QRect client = geometry();
    const int value = number(Value(row));
    switch (row) {
    case RowWindowX: client.moveLeft(value); break;
    case RowWindowY: client.moveTop(value); break;
    case RowWindowCX: client.setWidth(std::max(value, kMinClientWidth)); break;
    default: client.setHeight(std::max(value, kMinClientHeight)); break;
    }
    setGeometry(client);
}

void ZPrintDlg::setChoiceList(int row, int col)
{
    if (col != 1)
        return;
    switch (row) {
    case RowFormat:
        m_grid->SetComboList(kFormats);
        break;
    case RowOrientation:
        m_grid->SetComboList("0 Portrait|1 Landscape");
        break;
    case RowPage: {
        std::string pages;
        for (int page = 1; page <= m_preview->PageCount(); ++page)
            pages += "|" + std::to_string(page);
        m_grid->SetComboList(pages);
        break;
    }
    case RowDevice: {
        // Editable, so that another PDF file name can be typed.
        std::string devices;
        for (const std::string& name : m_devices.Names())
            devices += "|" + name;
        m_grid->SetComboList(devices);
        break;
    }
    case RowEvenOdd:
        m_grid->SetComboList(printText(IdsEvenOddChoices).toStdString());
        break;
    default:
        m_grid->SetComboList({});
        break;
    }
}

std::vector<int> ZPrintDlg::ChosenPages() const
{
    const int count = m_preview->PageCount();
    const std::string range = Value(RowRange);
    const int from = std::max(1, number(range));
    int to = from;
    const std::size_t dash = range.find('-');
    if (dash != std::string::npos) {
        to = number(range.substr(dash + 1));
        if (to < from || to > count)
            to = count;
    }
    const QString filter = QString::fromStdString(Value(RowEvenOdd));
    std::vector<int> pages;
    for (int page = from; page <= std::min(to, count); ++page) {
        if (filter == printText(IdsEven) && page % 2 != 0)
            continue;
        if (filter == printText(IdsOdd) && page % 2 == 0)
            continue;
        pages.push_back(page);
    }
    return pages;
}

bool ZPrintDlg::PrintDocument()
{
    std::vector<int> pages = ChosenPages();
    if (pages.empty())
        return false;
    for (int& page : pages)
        --page;
    const std::string device = Value(RowDevice);
    if (!m_devices.Print(m_preview->Document(), pages, device)) {
        Alert("%s", printText(IdsPrintFailed).arg(QString::fromStdString(device)).toUtf8().constData());
        return false;
    }
    for (int row = RowMarginTop; row <= RowOrientation; ++row)
        m_job.layout.WriteLayoutValue(pageValueName(row), Value(row));
    m_printed = true;
    return true;
}

void ZPrintDlg::openLayoutEditor()
{
    ZAdapt editor(m_job, this);
    editor.DoModal();
    BuildDocument();
}

void ZPrintDlg::resizeEvent(QResizeEvent* event)
{
    ZDialog::resizeEvent(event);
    m_grid->SetTextMatrix(RowWindowCX, 1, std::to_string(width()));
    m_grid->SetTextMatrix(RowWindowCY, 1, std::to_string(height()));
}

void ZPrintDlg::moveEvent(QMoveEvent* event)
{
    ZDialog::moveEvent(event);
    m_grid->SetTextMatrix(RowWindowX, 1, std::to_string(geometry().x()));
    m_grid->SetTextMatrix(RowWindowY, 1, std::to_string(geometry().y()));
}

void ZPrintDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        ShowPrintHelp(kHelpContext);
    else
        ZDialog::keyPressEvent(event);
}
