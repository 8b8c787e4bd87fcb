#pragma once
// The print dialog: the preview of the job on the left, the page settings in
// a property grid on the right, and Print, Layout, Close and Help below it.
// The settings come from the stored layout and are stored again only after
// a successful print.
#include "dialog.h"

#include <string>
#include <vector>

class CvsFlexGrid;
class CvsPrinter;
class QPushButton;
class ZPrintDevices;
class ZPrintJob;

class ZPrintDlg : public ZDialog {
    Q_OBJECT
public:
    // The property grid's rows.
    enum Row {
        RowMarginTop = 1, RowMarginLeft, RowMarginBottom, RowMarginRight,
        RowWindowX, RowWindowY, RowWindowCX, RowWindowCY,
        RowZoom, RowZoomStep, RowFormat, RowOrientation, RowPage, RowRange, RowEvenOdd, RowDevice,
        RowCount
    };
    static constexpr int kHelpContext = 133072;

    ZPrintDlg(ZPrintJob& job, ZPrintDevices& devices, QWidget* owner = nullptr);
    ~ZPrintDlg() override;

    // Fills the settings, places the dialog and builds the preview. False
    // (after telling the user) when there is no printer to print on.
    bool Initialise();
    // Prints the pages the range and filter choose on the chosen device and
    // then stores the page settings. False when printing failed (the user
    // has been told) or no page was chosen.
    bool PrintDocument();
    // Builds the preview afresh from the job.
    void BuildDocument();
    // Applies a changed value cell, as an edit by the user does.
    void SetValue(int row, const std::string& text);
    std::string Value(int row) const;

    bool HasPrinted() const { return m_printed; }
    // The pages (from 1) that Print would print, by the range and filter.
    std::vector<int> ChosenPages() const;

    CvsPrinter* Preview() const { return m_preview; }
    CvsFlexGrid* Grid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillGrid();
    void applyRow(int row);
    void applyWindowRow(int row);
    void setChoiceList(int row, int col);
    void openLayoutEditor();
    std::string rowLabel(int row) const;

    ZPrintJob& m_job;
    ZPrintDevices& m_devices;
    CvsPrinter* m_preview;
    CvsFlexGrid* m_grid;
    bool m_suppressItems = false;
    bool m_applyingDevice = false;
    bool m_initialised = false;
    bool m_printed = false;
};
