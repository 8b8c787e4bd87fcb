#pragma once
// ZAddData: typing the working date's close and option prices of the current
// stock, and adding option series. Stepping to another stock or date stores
// what was typed and ends the run with kStepped; whoever ran it opens it again
// on the new stock or date. ZNewOption asks for a new series' kind, expiry
// month and strike.
#include "date.h"
#include "dialog.h"

#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class ZOptionSeries;

class ZNewOption : public ZDialog {
    Q_OBJECT
public:
    static constexpr int kCall = 1;
    static constexpr int kPut = -1;

    // DoModal: kCall or kPut with the new series (expiring on day 1 of its
    // month) in *created, owned by the caller; 0 on cancel.
    ZNewOption(std::unique_ptr<ZOptionSeries>* created, QWidget* owner);

    void accept() override;

private:
    std::unique_ptr<ZOptionSeries>* m_created;
    QRadioButton* m_call;
    QComboBox* m_month;
    QComboBox* m_year;
    QLineEdit* m_strike;
};

class ZAddData : public ZDialog {
    Q_OBJECT
public:
    // The end code of a run that stored and stepped to another stock or date.
    static constexpr int kStepped = 61196;

    ZAddData(const ZDate& date, CQuorinDoc* document, QWidget* owner);

    // Stores and closes, unless the option-price check keeps the dialog open.
    void accept() override;

    void FillOptionList();
    void OnOptionValue();
    void OnNewOption();
    // -1000 first, -1 previous, +1 next, +1000 last; 0 stores and closes.
    void FinishAndStep(int step);
    // < 0 the previous trading day, 0 the working-date dialog, > 0 the next.
    void StepDate(int direction);
    // Writes what was typed into the stock; nothing without a change. False,
    // with the field named, when a typed value cannot be taken as it stands.
    bool StoreEntries();

private:
    void buildControls();
    void fillLines();
    std::vector<std::string>& shownLines();
    bool passesExpiryFilter(const std::string& line) const;
    void selectLine(const std::string& label);
    void storeLines(const std::vector<std::string>& lines, bool calls);

    CQuorinDoc* m_document;
    ZDate m_entryDate;
    std::vector<std::string> m_callLines;
    std::vector<std::string> m_putLines;
    bool m_changed = false;

    QLineEdit* m_close;
    QLineEdit* m_optionValue;
    QListWidget* m_options;
    QRadioButton* m_call;
    QRadioButton* m_put;
    QCheckBox* m_showOld;
};
