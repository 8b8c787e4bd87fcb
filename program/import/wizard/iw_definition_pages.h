#pragma once
// The wizard's pages for a file it does not recognise: the analysis that
// tells what kind of file it is, and the two pages that define a new import
// type for it (delimited or space-columned text, and HTML tables). Both
// definition pages write the new section of import.ini, reload the wizard's
// types and go back to the first page, where the file is now recognised.
#include "imp_wiz.h"
#include "type_definition.h"

#include <memory>

class CvsFlexGrid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ZHtmlTableReader;

class ZiwAnalyse : public ZiwPage {
    Q_OBJECT
public:
    explicit ZiwAnalyse(ZImpWiz& sheet);
    void OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override { return -1; }

    const std::string& File() const { return m_file; }
    // The page the analysis sends the wizard to, or -1 while it stays.
    int NextPage() const { return m_nextPage; }
    bool ShowsNotRecognised() const;

private:
    void GoTo(int page);

    QLabel* m_fileLabel;
    QLabel* m_working;
    QLabel* m_notRecognised;
    QLabel* m_contact;
    std::string m_file;
    int m_nextPage = -1;
};

class ZiwSpreadsheet : public ZiwPage {
    Q_OBJECT
public:
    explicit ZiwSpreadsheet(ZImpWiz& sheet);
    void OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

    CvsFlexGrid* Grid() const { return m_grid; }
    char Separator() const { return char(m_separator); }

private:
    void Analyse();
    void FillColumnLists(int columns);
    void OnOptionsCheck();
    void OnHeaderDateCheck();

    QLabel* m_fileLabel;
    CvsFlexGrid* m_grid;
    QComboBox* m_stock;
    QRadioButton* m_names;
    QRadioButton* m_abbreviations;
    QComboBox* m_date;
    QLineEdit* m_datePattern;
    QCheckBox* m_headerDate;
    QComboBox* m_price;
    QRadioButton* m_history;
    QRadioButton* m_daily;
    QCheckBox* m_options;
    QLineEdit* m_optionPattern;
    QComboBox* m_unit;
    QComboBox* m_volume;
    QComboBox* m_optionPrice;
    QCheckBox* m_orderDependent;
    QLabel* m_header;
    QLineEdit* m_typeName;
    std::string m_file;
    unsigned char m_separator = 0;
    bool m_analysed = false;
};

class ZiwHTML : public ZiwPage {
    Q_OBJECT
public:
    explicit ZiwHTML(ZImpWiz& sheet);
    ~ZiwHTML() override;
    void OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

    CvsFlexGrid* Grid() const { return m_grid; }
    bool HoldsReader() const { return m_reader != nullptr; }

private:
    void OnTableChange();
    void FillColumnLists(int columns);

    CvsFlexGrid* m_grid;
    QComboBox* m_table;
    QComboBox* m_stock;
    QRadioButton* m_names;
    QRadioButton* m_abbreviations;
    QComboBox* m_date;
    QLineEdit* m_datePattern;
    QComboBox* m_price;
    QLineEdit* m_callPattern;
    QComboBox* m_callVolume;
    QLineEdit* m_putPattern;
    QComboBox* m_putVolume;
    QLabel* m_title;
    QButtonGroup* m_recognition;
    QLineEdit* m_typeName;
    std::string m_file;
    std::unique_ptr<ZHtmlTableReader> m_reader;
};
