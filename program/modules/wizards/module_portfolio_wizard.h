#pragma once
// ZMPWiz: the module-portfolio wizard. Its pages choose a new or an existing
// portfolio file, a logical name for the advice and the portfolio's type;
// Finish links the portfolio to the target sub-module.
#include "wizard_dialog.h"

#include <functional>
#include <optional>
#include <string>

class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class ZModule;
class ZModuleDoc;

class ZMPWiz : public ZWizardDialog {
    Q_OBJECT
public:
    enum Page { kStartPage, kNewPage, kExistingPage, kLogNamePage, kFinishPage };
    enum ControlId : unsigned {
        kModulePath = 1606,
        kNewRadio = 1607,
        kExistingRadio = 1608,
        kCapital = 1608,
        kExistingFile = 1609,
        kExistingChooser = 1610,
        kNewFile = 1611,
        kNewChooser = 1612,
        kLogicalName = 1613,
        kShownModule = 1614,
        kShownFile = 1615,
        kShownName = 1616,
        kShownType = 1617,
        kAutomaticRadio = 1646,
        kAdviceRadio = 1647,
    };
    // The portfolio file the user picks; empty when cancelled.
    using FileChooser = std::function<std::string()>;

    ZMPWiz(ZModule* target, ZModuleDoc* doc, QWidget* owner);

    // Replaces the file dialog (tests).
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // Links the portfolio (Finish); stays open when that fails.
    void accept() override;

protected:
    void PageShown(int page) override;
    int NextPage(int page) override;

private:
    QWidget* buildStartPage();
    QWidget* buildNewPage();
    QWidget* buildExistingPage();
    QWidget* buildLogNamePage();
    QWidget* buildFinishPage();
    // The field with its label and, with a chooser id, the button whose file chooser fills it.
    void addFieldRow(QGridLayout* layout, int row, unsigned labelId, QLineEdit* field, unsigned chooserId);
    void chooseInto(QLineEdit* field);
    void updateButtons();
    QString typeText() const;

    ZModuleDoc* m_doc;
    ZModule* m_target;
    FileChooser m_chooseFile;
    // Set by the file page that Next left last: the resolved path, and the
    // start capital when the file is new.
    std::string m_file;
    std::optional<std::int32_t> m_newCapital;
    bool m_existingShown = false;

    QRadioButton* m_new = nullptr;
    QRadioButton* m_existing = nullptr;
    QLineEdit* m_capital = nullptr;
    QLineEdit* m_newFile = nullptr;
    QLineEdit* m_existingFile = nullptr;
    QLineEdit* m_logicalName = nullptr;
    QRadioButton* m_advice = nullptr;
    QLabel* m_shown[4] = {};
};

// Runs the wizard on the selected sub-module; true when Finish changed the tree.
bool RunPortfolioWizard(ZModuleDoc& doc, ZModule* target, QWidget* owner);
