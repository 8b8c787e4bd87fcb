#include "advice_dialog.h"

#include "bulk_ui.h"
#include "callbacks.h"
#include "flex_grid.h"
#include "message_box.h"
#include "portfolio.h"
#include "sector_text.h"
#include "text_format.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace res_ids;

ZAdvice::ZAdvice(ZCBAdvice& provider, ZDate working, std::vector<CPfDoc*> openDocuments, QWidget* owner)
    : ZDialog(IDD_ADVICE, owner), m_provider(provider), m_passes(provider, working, std::move(openDocuments))
{
    m_portfolios = Control(new QComboBox, 1828);
    m_shown = Control(new QRadioButton(ControlText(1829)), 1829);
    m_automatic = Control(new QRadioButton(ControlText(1830)), 1830);
    m_execute = Control(new QPushButton(ControlText(1831)), 1831);
    m_advice = Control(new CvsFlexGrid, 1837);
    m_advice->setMinimumSize(480, 200);
    m_shown->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(LabelText(1), m_portfolios);
    auto* modes = new QHBoxLayout;
    modes->addWidget(m_shown);
    modes->addWidget(m_automatic);
    modes->addStretch(1);
    modes->addWidget(m_execute);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(modes);
    layout->addWidget(m_advice, 1);
    layout->addWidget(ButtonRow({kCancelControl}));

    connect(m_portfolios, &QComboBox::currentIndexChanged, this, [this] { OnPortfolioSelected(); });
    connect(m_shown, &QRadioButton::clicked, this, [this] {
        if (m_mode != 0)
            ShowMode(0);
    });
    connect(m_automatic, &QRadioButton::clicked, this, [this] {
        if (m_mode != 1)
            ShowMode(1);
    });
    connect(m_execute, &QPushButton::clicked, this, [this] { OnExecute(); });
    ShowMode(0);
}

void ZAdvice::ShowMode(int mode)
{
    m_mode = mode;
    m_execute->setEnabled(mode == 1);
    const QSignalBlocker block(m_portfolios);
    m_portfolios->clear();
    for (int row : m_passes.RowsOfMode(mode)) {
        m_provider.SetCursor(row);
        m_portfolios->addItem(QString::fromStdString(m_provider.GetPortfolioFile()), row);
    }
    if (m_portfolios->count() > 0) {
        m_portfolios->setCurrentIndex(0);
        OnPortfolioSelected();
        return;
    }
    QRadioButton* self = mode == 0 ? m_shown : m_automatic;
    QRadioButton* other = mode == 0 ? m_automatic : m_shown;
    self->setEnabled(false);
    if (other->isEnabled()) {
        other->setChecked(true);
        ShowMode(1 - mode);
        return;
    }
    Alert("%s", SectorWindowText(IDS_ADV_NO_PORTFOLIOS).c_str());
}

void ZAdvice::OnPortfolioSelected()
{
    if (m_portfolios->currentIndex() < 0)
        return;
    m_provider.SetCursor(m_portfolios->currentData().toInt());
    std::unique_ptr<ZPortfolio> portfolio = m_passes.LoadRowPortfolio();
    if (!portfolio) {
        Alert("%s", SectorWindowText(IDS_ADV_NOT_READ, {m_passes.RowPath()}).c_str());
        return;
    }
    const ZAdvicePasses::Advice advice = m_passes.ComputeRowAdvice(*portfolio);
    std::vector<std::string> titles;
    SplitString(SectorWindowText(IDS_ADV_COLUMNS), &titles, '|');
    const std::vector<ZAdvicePasses::Cells> rows = ZAdvicePasses::AdviceRows(advice);
    m_advice->SetFixedRows(0);
    m_advice->SetRows(1);
    m_advice->SetCols(static_cast<int>(titles.size()));
    m_advice->SetFixedRows(1);
    for (int col = 0; col < static_cast<int>(titles.size()); ++col)
        m_advice->SetTextMatrix(0, col, titles[static_cast<std::size_t>(col)]);
    if (advice.blocked)
        Alert("%s", SectorWindowText(IDS_ADV_BLOCKED).c_str());
    m_advice->SetRows(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t col = 0; col < rows[r].size(); ++col)
            m_advice->SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(col), rows[r][col]);
    m_advice->AutoSize(0, m_advice->GetCols() - 1);
}

void ZAdvice::OnExecute()
{
    if (m_mode != 1 || !AskYesNo("%s", SectorWindowText(IDS_ADV_ASK_EXECUTE).c_str()))
        return;
    std::vector<int> rows;
    for (int i = 0; i < m_portfolios->count(); ++i)
        rows.push_back(m_portfolios->itemData(i).toInt());
    std::vector<std::string> refused;
    const std::vector<ZPortfolioRewrite> results = m_passes.Apply(rows, &refused);
    if (!refused.empty()) {
        std::string names;
        for (const std::string& name : refused)
            names += name + "\n";
        Alert("%s", SectorWindowText(IDS_ADV_REFUSED, {names}).c_str());
    }
    bulk_ui::ReportRewrites(results);
    OnPortfolioSelected();
}
