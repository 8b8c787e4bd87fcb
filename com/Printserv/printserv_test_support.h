#pragma once
// Shared pieces of the print component's tests: small grids and a look into
// the PDF files they print.
#include <filesystem>
#include <memory>
#include <string>

class CvsFlexGrid;

namespace printserv_test {

// A grid with one title row "<prefix>H<c>" and cells "<prefix>R<r>C<c>".
std::unique_ptr<CvsFlexGrid> MakeGrid(const std::string& prefix, int dataRows, int cols);
// The text of a PDF file as pdftotext gives it (in layout order).
std::string PdfText(const std::filesystem::path& pdf);
// The page count that pdfinfo reports; -1 when it cannot read the file.
int PdfPages(const std::filesystem::path& pdf);
// Writes a 24-bit BMP of width x height pixels.
void WriteBitmap(const std::filesystem::path& path, int width, int height);

} // namespace printserv_test
