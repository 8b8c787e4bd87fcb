#pragma once
// The three pages the split and delete-stocks wizards share: a start page of
// their own, then the choice of what changes (the price file and/or chosen
// portfolio files), then a finish page that says so and lists the files.
#include "portfolio_rewrite.h"
#include "wizard_dialog.h"

class CQuorinDoc;
class QCheckBox;
class QLabel;
class QListWidget;
class QVBoxLayout;
class ZPortfolioFileList;

class ZBulkWizard : public ZWizardDialog {
    Q_OBJECT
public:
    // The start page allows Next.
    virtual bool StartComplete() const = 0;

protected:
    enum Page { kStartPage, kChoicePage, kFinishPage };
    // The choice page's controls, in the wizard's own numbering.
    struct ChoiceControls {
        unsigned priceFile, portfolios, fileList, invert;
    };

    ZBulkWizard(unsigned startTemplate, CQuorinDoc* document, QWidget* owner);

    // The choice page of template choiceTemplate; portfolioOption, when
    // given, stands above the file list and shows only with it.
    QWidget* BuildChoicePage(unsigned choiceTemplate, const ChoiceControls& ids, QWidget* portfolioOption = nullptr);
    // Adds what changes and the files to change to the finish page's layout.
    void AddFinishTargets(QVBoxLayout* layout, unsigned whatId, unsigned filesId);
    // Fills them: label firstWhat of finishTemplate when only portfolio files
    // change, the next when both do, the one after when only the price file does.
    void ShowTargets(unsigned finishTemplate, unsigned firstWhat);
    void UpdateButtons();

    bool ChangesPriceFile() const;
    bool ChangesPortfolios() const;
    // Applies change to the chosen portfolio files and reports what failed.
    void RewritePortfolios(const ZPortfolioChange& change);

    CQuorinDoc* m_document;

private:
    QCheckBox* m_priceFile = nullptr;
    QCheckBox* m_portfolios = nullptr;
    ZPortfolioFileList* m_files = nullptr;
    QLabel* m_what = nullptr;
    QListWidget* m_filesToChange = nullptr;
};
