/*
 * Builds test input with predictable contents and reads printed PDF files back through pdftotext
 * and pdfinfo, so that tests can judge the output itself. Both programs must be on the search
 * path. A program that doesn't start, ends with an error or runs longer than 30 seconds yields an
 * empty text.
 */
#include "printserv_test_support.h"

#include "flex_grid.h"

#include <QImage>
#include <QProcess>

namespace printserv_test {

// The cell texts name their own place: with prefix G the title row reads GH0, GH1 and the first
// data row GR1C0, GR1C1.
std::unique_ptr<CvsFlexGrid> MakeGrid(const std::string& prefix, int dataRows, int cols)
{
    auto grid = std::make_unique<CvsFlexGrid>();
    grid->SetCols(cols);
    grid->SetRows(dataRows + 1);
    grid->SetFixedRows(1);
    for (int c = 0; c < cols; ++c) {
        grid->SetTextMatrix(0, c, prefix + "H" + std::to_string(c));
        for (int r = 1; r <= dataRows; ++r)
            grid->SetTextMatrix(r, c, prefix + "R" + std::to_string(r) + "C" + std::to_string(c));
    }
    return grid;
}

static std::string run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().toStdString();
}

std::string PdfText(const std::filesystem::path& pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
}

int PdfPages(const std::filesystem::path& pdf)
{
    const std::string info = run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    const std::size_t at = info.find("Pages:");
    // Skips the six characters of the label; stoi passes over the blanks before the number. The
    // result is -1 when the label is missing.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

void WriteBitmap(const std::filesystem::path& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::darkBlue);
    image.save(QString::fromStdString(path.string()), "BMP");
}

} // namespace printserv_test
