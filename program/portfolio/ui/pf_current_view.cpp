/*
 * Fills the pane with the open positions, the summary lines and the result since the period's
 * start. The constructor builds the labels and the button once; OnUpdate then fetches the
 * portfolio for the working date, has a model built from it and copies the model's rows and texts
 * into the widgets. A change of period goes through OnUpdate as well, so the figures have one
 * route to the screen.
 */
#include "pf_current_view.h"

#include "language_texts.h"
#include "message_box.h"
#include "message_text.h"
#include "portfolio.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "sel_period_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kGridId = 1431;
constexpr int kFirstLabelId = 1531;
constexpr int kPeriodButtonId = 1311;
constexpr int kSelectedColumns = 7;

}  // namespace

ZPfCurrent::ZPfCurrent(QWidget* parent)
    : ZPfGridView(kGridId, kContextMenu, kPrintCommand, kSelectedColumns, parent), m_since(new QLabel),
      m_periodButton(new QPushButton)
{
    auto* summary = new QVBoxLayout;
    summary->setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        m_labels[static_cast<std::size_t>(i)] = new QLabel;
        m_labels[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("ctl_%1").arg(kFirstLabelId + i));
        m_labels[static_cast<std::size_t>(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A narrow pane clips the long lines rather than widening itself.
        m_labels[static_cast<std::size_t>(i)]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    for (int i = 0; i < 4; ++i)
        summary->addWidget(m_labels[static_cast<std::size_t>(i)]);
    auto* period = new QHBoxLayout;
    m_since->setBuddy(m_periodButton);
    m_periodButton->setObjectName(QStringLiteral("ctl_%1").arg(kPeriodButtonId));
    period->addWidget(m_since);
    period->addWidget(m_periodButton);
    period->addWidget(m_labels[4], 1);
    summary->addLayout(period);
    // Place 0 puts the summary above what the base view laid out. The labels and the button were
    // made without a parent and get one through this layout.
    Layout()->insertLayout(0, summary);
    connect(m_periodButton, &QPushButton::clicked, this, &ZPfCurrent::onPeriod);
    showLanguageTexts();
}

void ZPfCurrent::showLanguageTexts()
{
    m_since->setText(QString::fromStdString(MessageText(res_ids::IDS_PFW_PROFIT_SINCE_LABEL)));
    m_periodButton->setToolTip(QString::fromStdString(MessageText(res_ids::IDS_PFW_PROFIT_SINCE_TIP)));
}

// Reads the texts back from the widgets, so the printed line matches what the last update showed.
std::string ZPfCurrent::ProfitSinceLine() const
{
    return MessageText(res_ids::IDS_PFW_PROFIT_SINCE_LINE,
                       {m_periodButton->text().toStdString(), m_labels[4]->text().toStdString()});
}

void ZPfCurrent::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    CPfDoc* doc = Document();
    // Changes sent by this view itself and changes of the graph's kind do not alter the rows.
    if (sender == this || !doc || hint == CPfDoc::kHintGraphKind)
        return;
    const ZDate date = GetQuorinDocHost().GetWorkingDate();
    ZPortfolio* engine = doc->GetPortfolioAt(date);
    if (!engine || !engine->document)
        return;
    // Comes before the model is built, so that its figures do not rest on earlier cached ones.
    engine->document->ResetStockCaches();
    showLanguageTexts();
    ZPfCurrentModel model = BuildCurrentModel(*engine, date, LanguageText);
    ShowRows(model.headers, std::move(model.rows), ZPfCurrentModel::kFirstNumberColumn, ZPfCurrentModel::kActionColumn);
    m_totals = model.totals;
    for (int i = 0; i < 4; ++i)
        m_labels[static_cast<std::size_t>(i)]->setText(QString::fromStdString(model.summary[static_cast<std::size_t>(i)]));
    m_periodButton->setText(QString::fromStdString(model.periodStart));
    m_labels[4]->setText(QString::fromStdString(model.periodText));
    CView::OnUpdate(sender, hint, hintObject);
    // The messages wait until the rows and labels are filled, so the pane is up to date behind the
    // first box.
    for (const std::string& message : model.messages)
        Alert("%s", message.c_str());
}

void ZPfCurrent::onPeriod()
{
    ZSelPeriod dialog("PfPeriod", window());
    // A null sender cannot be taken for this view, so OnUpdate does not skip the refresh.
    if (dialog.DoModal() == IDOK)
        OnUpdate(nullptr, 0, nullptr);
}
