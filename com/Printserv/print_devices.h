#pragma once
// The printers the print dialog offers and prints on: the system's printers
// and, always, a PDF file. A device name that ends in ".pdf" is a PDF file of
// that name. Tests put a stand-in in place of the system's list.
#include <memory>
#include <string>
#include <vector>

class ZPrintDocument;

class ZPrintDevices {
public:
    virtual ~ZPrintDevices() = default;
    // Every device in the order the dialog lists them; empty when none.
    virtual std::vector<std::string> Names() const = 0;
    // The device a dialog starts with when the caller named none.
    virtual std::string DefaultName() const = 0;
    virtual bool SupportsPaper(const std::string& device, int format) const = 0;
    virtual bool SupportsOrientation(const std::string& device, int orientation) const = 0;
    // Prints the pages (from 0) of document on device; false when the device
    // cannot be opened or written.
    virtual bool Print(const ZPrintDocument& document, const std::vector<int>& pages, const std::string& device) const;

    // The devices dialogs use; the system's unless replaced.
    static ZPrintDevices& Current();
    // Installs devices (null: the system's again); returns the one replaced.
    static ZPrintDevices* Install(ZPrintDevices* devices);
};

// The system's printers (QPrinterInfo) followed by a PDF file named after
// the document in the user's documents folder.
class ZSystemPrintDevices : public ZPrintDevices {
public:
    std::vector<std::string> Names() const override;
    std::string DefaultName() const override;
    bool SupportsPaper(const std::string& device, int format) const override;
    bool SupportsOrientation(const std::string& device, int orientation) const override;

    // The PDF entry of the list.
    static std::string PdfFileEntry();
};

bool IsPdfDevice(const std::string& device);
// Writes the pages as a PDF file through a temporary file that replaces the
// old one only when complete.
bool PrintToPdf(const ZPrintDocument& document, const std::vector<int>& pages, const std::string& path);
