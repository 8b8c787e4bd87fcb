#pragma once
// The import's small dialogs: the price conflict question, the choice among
// several import types of one file, and the import question.
#include "date.h"
#include "dialog.h"

#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QListWidget;
class QRadioButton;

// "Conflict met huidige waarde": overwrite the stored price or keep it; the
// result is the pressed button's code (100-104), or 2 when closed otherwise.
class ZAskCurrent : public ZDialog {
    Q_OBJECT
public:
    ZAskCurrent(const std::string& name, const ZDate* date, double current, double next, QWidget* owner = nullptr);
};

// "Selecteer type bestand": OK reduces the caller's types to the one chosen.
class ZSelectType : public ZDialog {
    Q_OBJECT
public:
    ZSelectType(const std::string& path, std::vector<std::string>* types, QWidget* owner = nullptr);
    QListWidget* List() const { return m_list; }
    void accept() override;

private:
    std::vector<std::string>* m_types;
    QListWidget* m_list;
};

// "Importeer koersen": stock prices only or with options, only traded
// series, how many series around the underlying's price. OK writes the
// answers to the settings.
class ZImportQ : public ZDialog {
    Q_OBJECT
public:
    explicit ZImportQ(QWidget* owner = nullptr);
    void accept() override;

private:
    void refresh();

    QRadioButton* m_stockOnly;
    QRadioButton* m_withOptions;
    QCheckBox* m_tradedOnly;
    QRadioButton* m_series[3];
};
