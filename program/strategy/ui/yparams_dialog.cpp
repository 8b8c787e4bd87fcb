/*
 * Edits a strategy's period and parameters in one dialog. The list runs through the money
 * parameters and then the strategy parameters under one index, read from the strategy at each
 * fill. Selecting a row copies that parameter into the fields; Use writes them back, refills the
 * list and selects the next row. The period is separate: accept stores it only when both texts are
 * dates. The strategy is held by reference and must outlive the dialog.
 */
#include "yparams_dialog.h"

#include "message_box.h"
#include "resource_ids.h"
#include "strategy.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr unsigned kUseControl = 1108;
constexpr unsigned kOkButton = 1107;

std::optional<ZDate> parseDate(const QString& text)
{
    // Dates are eight characters, as in 19960304; any other length is refused before Parse sees
    // it.
    if (text.size() != 8)
        return std::nullopt;
    ZDate date;
    date.Parse(text.toLatin1().constData());
    if (date.IsNull())
        return std::nullopt;
    return date;
}

}  // namespace

ZYParams::ZYParams(ZStrategy& strategy, QWidget* owner)
    : ZDialog(res_ids::IDD_YPARAMS, owner), m_strategy(strategy)
{
    m_start = Control(new QLineEdit(QString::fromStdString(strategy.StartDate().Format())), 1105);
    m_end = Control(new QLineEdit(QString::fromStdString(strategy.EndDate().Format())), 1106);
    QPushButton* ok = Button(kOkButton);
    connect(ok, &QPushButton::clicked, this, &ZYParams::accept);
    QPushButton* use = Button(kUseControl);
    // Enter presses Use rather than OK, so the parameters can be walked through from the keyboard.
    use->setDefault(true);
    connect(use, &QPushButton::clicked, this, &ZYParams::Use);

    m_value = Control(new QLineEdit, 1109);
    m_lower = Control(new QLineEdit, 1110);
    m_upper = Control(new QLineEdit, 1111);
    m_step = Control(new QLineEdit, 1112);
    m_lowestBest = Control(new QCheckBox, 1113);
    m_list = Control(new QListWidget, 1114);
    // FillList pads its columns with spaces, which line up only in a fixed-width font.
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_list->setMinimumWidth(480);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { LoadSelected(); });

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(LabelText(1)));
    period->addWidget(m_start);
    period->addWidget(new QLabel(LabelText(2)));
    period->addWidget(m_end);
    period->addWidget(ok);
    auto* fields = new QGridLayout;
    // Texts 3 to 7 head columns 1 to 5; column 0 is left for the Use button. Use counts on this
    // order to name a refused field.
    for (unsigned n = 3; n <= 7; ++n)
        fields->addWidget(new QLabel(LabelText(n)), 0, int(n) - 2);
    fields->addWidget(use, 1, 0);
    fields->addWidget(m_value, 1, 1);
    fields->addWidget(m_lower, 1, 2);
    fields->addWidget(m_upper, 1, 3);
    fields->addWidget(m_step, 1, 4);
    fields->addWidget(m_lowestBest, 1, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(fields);
    layout->addWidget(m_list);
    FillList();
}

int ZYParams::ParamCount() const
{
    return m_strategy.MoneyParamCount() + m_strategy.StrategyParamCount();
}

ZStratParam& ZYParams::ParamAt(int index)
{
    // With 3 money parameters, index 4 is strategy parameter 1. The index is not checked here:
    // callers keep it below ParamCount().
    return index < m_strategy.MoneyParamCount() ? m_strategy.MoneyParams()[index]
                                                : m_strategy.StrategyParams()[index - m_strategy.MoneyParamCount()];
}

void ZYParams::FillList()
{
    const int current = m_list->currentRow();
    // Clearing and reselecting would otherwise fire currentRowChanged, and LoadSelected would
    // overwrite the fields and take the focus.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (int i = 0; i < ParamCount(); ++i) {
        const ZStratParam& p = ParamAt(i);
        m_list->addItem(QString::asprintf("%-12s  %-7d  %-7d  %-7d  %-7d  %d", p.name ? p.name : "", p.value, p.lower,
                                          p.upper, p.step, p.lowestBest));
    }
    m_list->setCurrentRow(current);
}

void ZYParams::LoadSelected()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= ParamCount())
        return;
    const ZStratParam& p = ParamAt(row);
    m_value->setText(QString::number(p.value));
    m_lower->setText(QString::number(p.lower));
    m_upper->setText(QString::number(p.upper));
    m_step->setText(QString::number(p.step));
    m_lowestBest->setChecked(p.lowestBest != 0);
    m_value->setFocus();
    m_value->selectAll();
}

bool ZYParams::Use()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= ParamCount())
        return false;
    // A text that is no number would become 0, which the optimiser cannot step or divide by.
    int numbers[4] = {};
    QLineEdit* const edits[4] = {m_value, m_lower, m_upper, m_step};
    // All four texts are read before the parameter is touched. A bad upper bound is i = 2 and is
    // named by text 5, its column heading.
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = edits[i]->text().trimmed().toInt(&ok);
        if (!ok) {
            Alert("%s", (LabelText(8).arg(LabelText(unsigned(i) + 3))).toStdString().c_str());
            edits[i]->setFocus();
            edits[i]->selectAll();
            return false;
        }
    }
    ZStratParam& p = ParamAt(row);
    // The check runs on the stored parameter, so the new values go in first and this copy undoes a
    // refusal.
    const ZStratParam before = p;
    p.value = numbers[0];
    p.lower = numbers[1];
    p.upper = numbers[2];
    p.step = numbers[3];
    p.lowestBest = m_lowestBest->isChecked() ? 1 : 0;
    if (const std::string problem = ZStrategy::CheckParameter(p); !problem.empty()) {
        p = before;
        Alert("%s", problem.c_str());
        (p.step == 0 ? m_step : m_lower)->setFocus();
        return false;
    }
    FillList();
    // Signals are live again here, so moving on loads the next parameter into the fields. The last
    // row stays selected.
    if (row + 1 < ParamCount())
        m_list->setCurrentRow(row + 1);
    return true;
}

void ZYParams::accept()
{
    const std::optional<ZDate> start = parseDate(m_start->text().trimmed());
    const std::optional<ZDate> end = parseDate(m_end->text().trimmed());
    // Returning before ZDialog::accept keeps the dialog open and the old period in place.
    if (!start || !end) {
        Alert("%s", (LabelText(9)).toStdString().c_str());
        return;
    }
    m_strategy.SetPeriod(m_strategy.StockName(), *start, *end);
    ZDialog::accept();
}
