#include "print_devices.h"

#include "archive.h"
#include "print_document.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <span>

namespace {

ZPrintDevices* g_installed = nullptr;

constexpr int kPdfResolution = 1200;

QPageLayout pageLayout(const ZPrintDocument& document)
{
    return QPageLayout(PaperPageSize(document.Setup().paperFormat),
                       document.Setup().orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

bool paintPages(QPagedPaintDevice& device, const ZPrintDocument& document, const std::vector<int>& pages, int dpi)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Charts are lines and flat colours: no lossy compression.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    bool first = true;
    for (int page : pages) {
        if (!first && !device.newPage())
            return false;
        first = false;
        document.PaintPage(painter, page, dpi);
    }
    return painter.end();
}

} // namespace

ZPrintDevices& ZPrintDevices::Current()
{
    static ZSystemPrintDevices system;
    return g_installed ? *g_installed : system;
}

ZPrintDevices* ZPrintDevices::Install(ZPrintDevices* devices)
{
    ZPrintDevices* previous = g_installed;
    g_installed = devices;
    return previous;
}

bool ZPrintDevices::Print(const ZPrintDocument& document, const std::vector<int>& pages, const std::string& device) const
{
    if (pages.empty())
        return false;
    if (IsPdfDevice(device))
        return PrintToPdf(document, pages, device);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromStdString(device));
    if (!printer.isValid())
        return false;
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document));
    return paintPages(printer, document, pages, printer.resolution());
}

bool IsPdfDevice(const std::string& device)
{
    return device.size() > 4 && QString::fromStdString(device).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

bool PrintToPdf(const ZPrintDocument& document, const std::vector<int>& pages, const std::string& path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setCreator(QStringLiteral("Quorin"));
        writer.setPageLayout(pageLayout(document));
        if (!paintPages(writer, document, pages, kPdfResolution))
            return false;
    }
    const QByteArray& bytes = buffer.data();
    return writeFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                               static_cast<std::size_t>(bytes.size())));
}

std::vector<std::string> ZSystemPrintDevices::Names() const
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    names.push_back(PdfFileEntry());
    return names;
}

std::string ZSystemPrintDevices::DefaultName() const
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? Names().front() : name.toStdString();
}

bool ZSystemPrintDevices::SupportsPaper(const std::string& device, int format) const
{
    if (IsPdfDevice(device))
        return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
    if (info.isNull() || info.supportsCustomPageSizes())
        return true;
    const QPageSize wanted = PaperPageSize(format);
    for (const QPageSize& size : info.supportedPageSizes())
        if (size.isEquivalentTo(wanted))
            return true;
    return false;
}

bool ZSystemPrintDevices::SupportsOrientation(const std::string&, int orientation) const
{
    return orientation == 0 || orientation == 1;
}

std::string ZSystemPrintDevices::PdfFileEntry()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("quorin.pdf")).toStdString();
}
