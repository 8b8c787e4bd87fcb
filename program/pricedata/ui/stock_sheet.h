#pragma once
// ZSetStock: the property sheet of one stock (name, import, options,
// dividends), creating a new stock when its slot holds none. Every check
// runs before anything is written, so a refused sheet leaves the stock as it was.
#include "dialog.h"

class CQuorinDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class ZStock;

class ZSetStock : public ZDialog {
    Q_OBJECT
public:
    // The end code of a navigation button: the stock was stored and the
    // document stepped, so the caller opens the sheet again.
    static constexpr int kNavigated = 0;

    // stockSlot: the stock to edit, or a null stock for a new one, which
    // ValidateAndApply creates there (the caller adds it to the document).
    ZSetStock(ZStock** stockSlot, CQuorinDoc* document, QWidget* owner);

    // 0 when every check passed and the values were written; else 1.
    int ValidateAndApply();
    void accept() override;

    // The navigation buttons: store, step the document by step, end with kNavigated.
    void Navigate(int step);

    // The checks of leaving a page; false (after a message) keeps the user there.
    bool MainPageValid();
    bool OptionsPageValid(bool quiet);

    bool OptionsSeen() const { return m_optionsSeen; }
    bool DividendsSeen() const { return m_dividendsSeen; }

    // Dividend page: add (or replace the line of the same date) and remove.
    void OnAddDividend();
    void OnRemoveDividend();

private:
    QWidget* buildMainPage();
    QWidget* buildOptionsPage();
    QWidget* buildDividendPage();
    void updateImportControls();
    void updateOptionControls();
    void pageChanged(int index);
    static QString dividendLine(const QString& date, double amount);
    int selectedLoadType() const;

    ZStock** m_slot;
    CQuorinDoc* m_document;
    bool m_optionsSeen = false;
    bool m_dividendsSeen = false;
    int m_previousPage = 0;

    QTabWidget* m_tabs;
    // Main page.
    QLineEdit* m_name;
    QLineEdit* m_importNames;
    QLineEdit* m_abbreviations;
    QComboBox* m_tariff;
    QCheckBox* m_autoImport;
    QComboBox* m_loadType;
    QLabel* m_teletextLabel;
    QLineEdit* m_teletext;
    // Options page.
    QLabel* m_optionsName;
    QCheckBox* m_hasOptions;
    QLineEdit* m_terms[6];
    QComboBox* m_startMonth;
    QLineEdit* m_strikeStep;
    QLineEdit* m_margin;
    // Dividend page.
    QLabel* m_dividendName;
    QListWidget* m_dividends;
    QLineEdit* m_dividendDate;
    QLineEdit* m_dividendAmount;
};
