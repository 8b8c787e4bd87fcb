/*
 * Helpers for the overview windows: they read numbers from cells, measure and fit grids, place a
 * window and guard a file before it is overwritten.
 */
#include "overview_support.h"

#include "flex_grid.h"
#include "frame_placement.h"
#include "message_box.h"
#include "strategy_files.h"

#include <QHeaderView>
#include <QString>
#include <QWidget>


std::int32_t WholeNumberOrZero(const std::string& text)
{
    return ParseWholeNumber(text).value_or(0);
}

int GridContentWidth(const CvsFlexGrid& grid)
{
    // The frame counts on both sides: frame 1, row header 40 and columns of 60 and 80 give 2 + 40
    // + 140 = 182.
    int width = 2 * grid.frameWidth() + (grid.verticalHeader()->isVisible() ? grid.verticalHeader()->width() : 0);
    for (int col = 0; col < grid.GetCols(); ++col)
        width += grid.GetColWidth(col);
    return width;
}

void FitGridColumns(CvsFlexGrid& grid)
{
    if (grid.GetCols() > 0)
        grid.AutoSize(0, grid.GetCols() - 1);
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void PlaceOverview(QWidget* window, QWidget* owner, const std::string& prefix, int maxWidth)
{
    const ZFramePlacement placement(prefix);
    if (const std::optional<QRect>& stored = placement.Geometry()) {
        QRect rect = *stored;
        // Only the corner is converted to screen coordinates; the size stays as stored.
        if (owner)
            rect.moveTopLeft(owner->mapToGlobal(rect.topLeft()));
        if (maxWidth > 0 && rect.width() > maxWidth)
            rect.setWidth(maxWidth);
        window->setGeometry(rect);
    }
    placement.ShowPlaced(window);
}

bool BackupOrAsk(const std::string& path, const QString& question)
{
    // The question appears only when the backup fails. It passes through "%s", so a percent sign
    // in it is not read as a format.
    return BackupStrategyFile(path) || AskYesNo("%s", question.toStdString().c_str()) != 0;
}
