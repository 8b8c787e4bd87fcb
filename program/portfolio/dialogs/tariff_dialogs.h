#pragma once
// The fee schema dialogs of a price document: ZDlgShowTariffs lists the
// schemas, shows the rates of the selected one and lets the user add, edit
// and delete schemas and choose the default; ZDlgTariff2 edits one schema,
// optionally from a broker's preset. Nothing reaches the document before OK
// of the list dialog.
#include "dialog.h"
#include "tariff_schemas.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CQuorinDoc;
class QLabel;
class QLineEdit;
class QListWidget;

// The user's choice among texts (the shared dialogs component's string
// selection); empty when nothing was chosen.
using StringChoice = std::function<std::vector<std::string>(const std::vector<std::string>& items,
                                                            const std::string& title)>;
// Replaces the choice (tests); an empty one restores the component's.
void SetStringChoice(StringChoice choice);

class ZDlgTariff2 : public ZDialog {
    Q_OBJECT
public:
    // Edits schema, or a new one when it is null; existingNames refuse duplicates.
    ZDlgTariff2(std::vector<std::string> existingNames, const ZTariff* schema, QWidget* owner);

    // The edited schema, after OK.
    const ZTariff& Result() const { return m_result; }

    void accept() override;

private:
    void onPresets();

    std::vector<std::string> m_existingNames;
    std::string m_originalName;
    bool m_isNew;
    ZTariff m_result;
    QLineEdit* m_name;
    std::array<QLineEdit*, 15> m_fields{};
};

class ZDlgShowTariffs : public ZDialog {
    Q_OBJECT
public:
    ZDlgShowTariffs(CQuorinDoc* document, QWidget* owner);

    void accept() override;

    // The buttons' actions.
    void OnChangeDefault();
    void OnAddSchema();
    void OnEditSchema();
    void OnDeleteSchema();

    const std::vector<tariff_schemas::WorkingSchema>& Schemas() const { return m_schemas; }
    const std::string& DefaultName() const { return m_defaultName; }

private:
    void fillList();
    void select(const std::string& name);
    void selectAsOpened();
    void showSchema(const std::string& name);
    std::string selectedName() const;
    std::vector<std::string> names() const;
    tariff_schemas::WorkingSchema* find(const std::string& name);

    CQuorinDoc* m_document;
    std::vector<tariff_schemas::WorkingSchema> m_schemas;  // by name
    std::string m_defaultName;
    QListWidget* m_list;
    QLabel* m_default;
    std::array<QLabel*, 15> m_values{};
    QLabel* m_thresholdEcho;
};
