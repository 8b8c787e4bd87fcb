#pragma once
// The layout editor: a list of the job's parts (header, items, footer) and,
// for the selected one, whether it prints and a page for its font, hidden
// columns and column widths. Every change goes straight into the stored
// layout; the print dialog rebuilds its preview afterwards.
#include "dialog.h"
#include <QWidget>

#include <memory>
#include <string>

class CvsFlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class ZPrintJob;

// A page of the editor.
class ZAdaptChild : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // present 1 or 0 is stored as the entry's Present, -1 stores none; with
    // ask a changed font is stored only when the user agrees.
    virtual void Save(int present, bool ask) = 0;
};

// The header, the footer or a text item: its font.
class ZAdaptText : public ZAdaptChild {
    Q_OBJECT
public:
    ZAdaptText(ZPrintJob& job, int index, QWidget* parent = nullptr);
    void Save(int present, bool ask) override;
    void SetFontSpec(const std::string& spec);
    const std::string& FontSpec() const { return m_spec; }

private:
    void chooseFont();

    ZPrintJob& m_job;
    int m_index;
    std::string m_spec;
    QLabel* m_specLabel;
    QLabel* m_sample;
};

// A grid or a matrix of grids: font, hidden columns and widths, per table.
class ZAdaptGrid : public ZAdaptChild {
    Q_OBJECT
public:
    ZAdaptGrid(ZPrintJob& job, int place, QWidget* parent = nullptr);
    void Save(int present, bool ask) override;

    long Mask() const { return m_mask; }
    void SetMask(long mask);
    void SetFontSpec(const std::string& spec);
    const std::string& FontSpec() const { return m_spec; }
    CvsFlexGrid* PreviewGrid() const { return m_preview; }
    // The key of the current grid's settings.
    std::string GridKey() const;
    void ChooseTable(int index);

private:
    void fill(bool withMask);
    void readSettings();
    void applyFont();
    void applySizes();
    void hideColumns();
    void adjustSizes();

    ZPrintJob& m_job;
    int m_place;
    int m_stride = 1;
    int m_current = 0;
    long m_mask = 0;
    std::string m_spec;
    QLabel* m_specLabel;
    CvsFlexGrid* m_preview;
    QComboBox* m_tables;
    QCheckBox* m_autosize;
    QPushButton* m_sizes;
};

class ZAdapt : public ZDialog {
    Q_OBJECT
public:
    explicit ZAdapt(ZPrintJob& job, QWidget* owner = nullptr);

    QListWidget* Entries() const { return m_entries; }
    ZAdaptChild* Page() const { return m_page.get(); }
    // Stores the open entry without asking, as "Sla op" does.
    void SaveCurrent();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void select();
    void leaveCurrent(bool ask);
    std::string currentKey() const;

    ZPrintJob& m_job;
    QListWidget* m_entries;
    QCheckBox* m_present;
    QVBoxLayout* m_pageArea;
    std::unique_ptr<ZAdaptChild> m_page;
    int m_current = -100;
};

// Chooses the columns of grid that are not printed: bit i of *mask for column i.
class ZHideColumns : public ZDialog {
    Q_OBJECT
public:
    ZHideColumns(const CvsFlexGrid& grid, long* mask, QWidget* owner = nullptr);
    QListWidget* List() const { return m_list; }
    void accept() override;

private:
    long* m_mask;
    QListWidget* m_list;
};

// The printed widths of the shown columns of a grid page's preview.
class ZGridSize : public ZDialog {
    Q_OBJECT
public:
    ZGridSize(ZPrintJob& job, const std::string& gridKey, const CvsFlexGrid& preview, QWidget* owner = nullptr);
    CvsFlexGrid* Sizes() const { return m_sizes; }
    QString Total() const;
    void accept() override;

private:
    void updateTotal();

    ZPrintJob& m_job;
    std::string m_key;
    const CvsFlexGrid& m_preview;
    CvsFlexGrid* m_sizes;
    QLabel* m_total;
};
