#pragma once
// ZSelStrategy: the choice of a strategy plug-in of the strategy catalogue,
// its classification (shares or options, with or without system parameters,
// option writing) and, when the plug-in offers several, its specification.
// The result is a strategy descriptor; the last choice is kept in the
// SelStrategy settings.
#include "dialog.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class ZStrategyCatalog;

class ZSelStrategy : public ZDialog {
    Q_OBJECT
public:
    // The help on choosing and installing strategies.
    static constexpr int kHelpId = 700006;

    // result is emptied; after OK it holds the descriptor. catalog (null:
    // none) gives the plug-ins that may be chosen.
    ZSelStrategy(std::string* result, const ZStrategyCatalog* catalog, QWidget* owner);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Plugin {
        std::string internalName;
        std::string path;
    };

    void Initialise();
    void OnStrategySelected();
    void UpdateOkButton();
    void ShowWriting(bool shown);
    const Plugin* SelectedPlugin() const;

    std::string* m_result;
    std::string m_notice;  // why the list is empty
    bool m_noticeShown = false;
    std::vector<Plugin> m_plugins;
    QListWidget* m_list;
    QRadioButton* m_shares;
    QRadioButton* m_options;
    QCheckBox* m_writing;
    QCheckBox* m_systemParameters;
    QComboBox* m_specification;
    QPushButton* m_ok = nullptr;
};
