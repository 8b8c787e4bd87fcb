/*
 * Runs the form that steers a comparison chart. The chart holds the state: the handlers look up a
 * stock or read the fields and call m_chart, and refresh copies its Comparison back into the
 * controls each time OnUpdate arrives. m_chart may be null, and then refresh and the handlers
 * leave the comparison alone. m_refreshing marks the time refresh is writing to the controls, so
 * that the percent box does not send the change back. Names in the stock list are turned into
 * stocks with FindStock, and the labels of compared stocks select names in that same list.
 */
#include "compare_form.h"

#include "com_pick_color.h"
#include "compare_save_dialog.h"
#include "compare_store.h"
#include "compare_view.h"
#include "create_component.h"
#include "date_input_dialog.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "resource_module.h"
#include "sel_stock.h"
#include "strings_analysis_studies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// kUnitNames takes four numbers, 4 to 7, since retranslate asks for kUnitNames + n; kChooserTip
// therefore starts at 8. The titles run begin, end, hundred, unlike the captions, so OnDate picks
// them through a table.
enum Label : unsigned {
    kBeginCaption = 1,
    kHundredCaption,
    kEndCaption,
    kUnitNames,  // four, days to years
    kChooserTip = 8,
    kColourTip,
    kLoadTip,
    kSaveTip,
    kDeleteTip,
    kAddLabel,
    kLabelsHint,
    kBeginTitle = 20,
    kEndTitle,
    kHundredTitle,
    kNoConfigurations = 32,
    kSelectTitle,
    kDeleteTitle,
};

// Ordered begin, hundred, end. The connections, refresh and OnDate's titles use the same order,
// which makes m_dates[1] the hundred date.
constexpr unsigned kDateIds[3] = {1222, 1221, 1225};
// Pure colours, the ones that read best on the chart's light background first.
constexpr ZColour kPureColours[8] = {0x0000FF, 0xFF0000, 0x00FF00, 0xFF00FF,
                                     0xFFFF00, 0x000000, 0x00FFFF, 0xFFFFFF};

// Red sits in the low byte and blue in the third: 0xFF0000 becomes QColor(0, 0, 255), blue, and
// 0x0000FF becomes red.
QColor ToQColor(ZColour c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// A compared stock's name in its line colour; tells the form of the mouse.
class StockLabel : public QLabel {
public:
    StockLabel(const QString& name, ZCompareView& form) : QLabel(name), m_form(form)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void enterEvent(QEnterEvent*) override { m_form.OnLabelHovered(this, true); }
    void leaveEvent(QEvent*) override { m_form.OnLabelHovered(this, false); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_form.OnLabelPressed(text());
    }

private:
    ZCompareView& m_form;
};

}  // namespace

// The controls must exist before retranslate gives them their texts; the refresh at its end
// returns at once while m_chart is null.
ZCompareView::ZCompareView(QWidget* parent) : CView(parent)
{
    buildControls();
    retranslate();
}

ZCompareView::~ZCompareView() = default;

QString ZCompareView::formText(unsigned label) const
{
    return QString::fromStdString(LoadResString(DialogLabelId(kTemplateId, label)));
}

void ZCompareView::buildControls()
{
    const auto named = [](auto* widget, unsigned id) {
        widget->setObjectName(QStringLiteral("ctl_%1").arg(id));
        return widget;
    };
    m_stocks = named(new QComboBox, 1220);
    m_stocks->setMinimumContentsLength(10);
    m_chooser = named(new QToolButton, 1605);
    m_colour = named(new QToolButton, 1224);
    m_load = named(new QToolButton, 1606);
    m_save = named(new QToolButton, 1607);
    m_delete = named(new QToolButton, 1608);
    m_load->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    m_save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_delete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    for (int n = 0; n < 3; ++n)
        m_dates[n] = named(new QPushButton, kDateIds[n]);
    m_percent = named(new QCheckBox, 1564);
    m_period = named(new QLineEdit, 1565);
    // Negative counts are allowed. A lone minus sign gets past the validator as unfinished input,
    // which OnPeriodChange has to ignore.
    m_period->setValidator(new QIntValidator(-9999, 9999, m_period));
    m_period->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-00000")));
    m_unit = named(new QComboBox, 1566);
    m_best5 = named(new QPushButton, 1311);
    m_clearAll = named(new QPushButton, 1312);
    m_addLabel = new QLabel;
    m_addLabel->setBuddy(m_stocks);
    m_labelsHint = new QLabel;
    m_labelsHint->setWordWrap(true);

    auto* tools = new QHBoxLayout;
    for (QToolButton* button : {m_chooser, m_colour, m_load, m_save, m_delete})
        tools->addWidget(button);
    tools->addStretch();
    auto* period = new QHBoxLayout;
    period->addWidget(m_period);
    period->addWidget(m_unit, 1);
    auto* twoButtons = new QHBoxLayout;
    twoButtons->addWidget(m_best5);
    twoButtons->addWidget(m_clearAll);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addWidget(m_addLabel);
    column->addWidget(m_stocks);
    column->addLayout(tools);
    for (QPushButton* date : m_dates)
        column->addWidget(date);
    column->addWidget(m_percent);
    column->addLayout(period);
    column->addLayout(twoButtons);
    column->addWidget(m_labelsHint);
    m_labelPlace = new QVBoxLayout;
    m_labelPlace->setSpacing(2);
    column->addLayout(m_labelPlace);
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // With the horizontal bar switched off, content wider than the form would be cut off, so the
    // minimum width covers the content plus the vertical bar.
    setMinimumWidth(content->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());

    // activated fires only for the user's own choice, so selecting a name in code does not add a
    // stock. currentTextChanged fires for both, which keeps the colour swatch in step.
    connect(m_stocks, &QComboBox::activated, this, [this] { OnSelectStock(m_stocks->currentText()); });
    connect(m_stocks, &QComboBox::currentTextChanged, this, [this] { showSelectedColour(); });
    connect(m_chooser, &QToolButton::clicked, this, [this] { OnChooseStock(); });
    connect(m_colour, &QToolButton::clicked, this, [this] { OnColour(); });
    connect(m_load, &QToolButton::clicked, this, [this] { OnLoadConfiguration(); });
    connect(m_save, &QToolButton::clicked, this, [this] { OnSaveConfiguration(); });
    connect(m_delete, &QToolButton::clicked, this, [this] { OnDeleteConfiguration(); });
    const DateKind kinds[3] = {DateKind::kBegin, DateKind::kHundred, DateKind::kEnd};
    for (int n = 0; n < 3; ++n)
        connect(m_dates[n], &QPushButton::clicked, this, [this, kind = kinds[n]] { OnDate(kind); });
    // toggled also fires when refresh sets the box, so without the test the form would answer the
    // chart's own state with a new SetPeriod. textEdited and activated below come from the user
    // only and need no such test.
    connect(m_percent, &QCheckBox::toggled, this, [this] {
        if (!m_refreshing)
            OnPercent();
    });
    connect(m_period, &QLineEdit::textEdited, this, [this] { OnPeriodChange(); });
    connect(m_unit, &QComboBox::activated, this, [this] { OnPeriodChange(); });
    connect(m_best5, &QPushButton::clicked, this, [this] { OnBest5(); });
    connect(m_clearAll, &QPushButton::clicked, this, [this] { OnClearAll(); });
}

void ZCompareView::retranslate()
{
    const auto control = [](unsigned id) {
        return QString::fromStdString(LoadResString(DialogTextId(kTemplateId, id)));
    };
    m_percent->setText(control(1564));
    m_best5->setText(control(1311));
    m_clearAll->setText(control(1312));
    m_chooser->setText(control(1605));
    m_chooser->setToolTip(formText(kChooserTip));
    m_colour->setToolTip(formText(kColourTip));
    m_load->setToolTip(formText(kLoadTip));
    m_save->setToolTip(formText(kSaveTip));
    m_delete->setToolTip(formText(kDeleteTip));
    m_addLabel->setText(formText(kAddLabel));
    m_labelsHint->setText(formText(kLabelsHint));
    // Clearing the list loses its choice, so the index is kept and put back. On the first run it
    // is -1, which max turns into 0, the first unit.
    const int unit = std::max(0, m_unit->currentIndex());
    m_unit->clear();
    for (unsigned n = 0; n < 4; ++n)
        m_unit->addItem(formText(kUnitNames + n));
    m_unit->setCurrentIndex(unit);
    refresh();
}

void ZCompareView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    CView::changeEvent(event);
}

void ZCompareView::OnInitialUpdate()
{
    m_stocks->clear();
    if (auto* doc = dynamic_cast<CQuorinDoc*>(GetDocument()); doc && doc->stocks) {
        ZListIter<ZStock> it(doc->stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            m_stocks->addItem(QString::fromStdString(stock->name));
    }
    // Adding the first item to an empty combo box makes it current; -1 undoes that, so the form
    // starts with no stock chosen.
    m_stocks->setCurrentIndex(-1);
    CView::OnInitialUpdate();
}

void ZCompareView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    refresh();
    CView::OnUpdate(sender, hint, hintObject);
}

void ZCompareView::refresh()
{
    if (!m_chart)
        return;
    // The form hears of a change before the chart does.
    m_chart->ForgetRemovedStocks();
    // From here to the end a toggle of the percent box is the form's own doing. The flag must be
    // cleared on the way out, or the box would stay deaf to the user.
    m_refreshing = true;
    const ZComparison& comparison = m_chart->Comparison();
    const ZDate dates[3] = {comparison.begin, comparison.date100, comparison.end};
    const Label captions[3] = {kBeginCaption, kHundredCaption, kEndCaption};
    for (int n = 0; n < 3; ++n)
        m_dates[n]->setText(formText(captions[n]).arg(QString::fromStdString(dates[n].Format())));
    const bool percent = comparison.periodCount != 0;
    m_percent->setChecked(percent);
    // A period count of 0 means percent is off. The number on show is then kept, greyed, so that
    // ticking the box again brings it back: a 3 stays 3. Only an empty field gets 1.
    if (percent || m_period->text().isEmpty())
        m_period->setText(QString::number(percent ? comparison.periodCount : 1));
    m_unit->setCurrentIndex(std::clamp(comparison.periodUnit, 0, 3));
    m_dates[1]->setEnabled(!percent);
    m_period->setEnabled(percent);
    m_unit->setEnabled(percent);
    m_best5->setEnabled(percent);
    rebuildLabels();
    showSelectedColour();
    m_refreshing = false;
}

void ZCompareView::showSelectedColour()
{
    // The colour button shows the line colour of the stock chosen in the list.
    QPixmap swatch(12, 12);
    swatch.fill(palette().color(QPalette::Button));
    auto* doc = dynamic_cast<CQuorinDoc*>(GetDocument());
    const ZStock* stock = doc && m_chart ? doc->FindStock(m_stocks->currentText().toStdString()) : nullptr;
    // SlotOf gives a negative number for a stock that is not compared; the swatch then keeps the
    // button's background and the button is disabled.
    const int slot = stock ? m_chart->Comparison().SlotOf(stock) : -1;
    if (slot >= 0)
        swatch.fill(ToQColor(m_chart->Comparison().entries[slot].colour));
    m_colour->setIcon(QIcon(swatch));
    m_colour->setEnabled(slot >= 0);
}

void ZCompareView::rebuildLabels()
{
    // A label may be in the middle of its own mouse event: it goes later.
    for (QLabel* label : m_labels) {
        m_labelPlace->removeWidget(label);
        label->hide();
        label->deleteLater();
    }
    m_labels.clear();
    if (!m_chart)
        return;
    for (const ZCompareSlot& slot : m_chart->Comparison().entries) {
        if (!slot.stock)
            continue;
        auto* label = new StockLabel(QString::fromStdString(slot.stock->name), *this);
        label->setObjectName(QStringLiteral("ctl_%1").arg(kFirstLabelId + m_labels.size()));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ToQColor(slot.colour));
        label->setPalette(palette);
        m_labelPlace->addWidget(label);
        m_labels.push_back(label);
    }
}

void ZCompareView::selectName(const QString& name)
{
    const int index = m_stocks->findText(name, Qt::MatchStartsWith);
    if (index >= 0)
        m_stocks->setCurrentIndex(index);
}

// Gives a colour no compared stock has: a free one of the pure colours, or else a computed one.
// With stocks in red and blue it returns 0x00FF00, green.
ZColour ZCompareView::PickColour() const
{
    std::vector<ZColour> used;
    if (m_chart)
        for (const ZCompareSlot& slot : m_chart->Comparison().entries)
            if (slot.stock)
                used.push_back(slot.colour);
    const auto isFree = [&used](ZColour colour) { return std::find(used.begin(), used.end(), colour) == used.end(); };
    for (ZColour colour : kPureColours)
        if (isFree(colour))
            return colour;
    // Then colours spread over the cube, in a fixed order so that a window looks the same each time.
    for (ZColour step = 1; step < 4096; ++step) {
        // The multiplication scatters neighbouring steps and the mask keeps 24 bits: step 1 gives
        // 0x9E3779, step 2 gives 0x3C6EF3.
        const ZColour colour = ((step * 2654435761U) >> 8) & 0xFFFFFF;
        if (isFree(colour))
            return colour;
    }
    // Reached when the 4095 computed colours are taken too; black is then used a second time.
    return 0;
}

void ZCompareView::OnSelectStock(const QString& name)
{
    auto* doc = dynamic_cast<CQuorinDoc*>(GetDocument());
    const ZStock* stock = doc ? doc->FindStock(name.toStdString()) : nullptr;
    // AddOrRemoveStock would take out a stock already compared, so choosing such a stock again
    // must stop here.
    if (!stock || !m_chart || m_chart->Comparison().SlotOf(stock) >= 0)
        return;
    m_chart->AddOrRemoveStock(stock, PickColour());
}

void ZCompareView::OnChooseStock()
{
    std::string name = m_stocks->currentText().toStdString();
    ZSelStock chooser(GetDocument(), &name, this);
    if (chooser.DoModal() != IDOK || name.empty())
        return;
    selectName(QString::fromStdString(name));
    // selectName changes the list without emitting activated, so the stock has to be added by this
    // call.
    OnSelectStock(m_stocks->currentText());
}

void ZCompareView::OnColour()
{
    auto* doc = dynamic_cast<CQuorinDoc*>(GetDocument());
    const ZStock* stock = doc && m_stocks->currentIndex() >= 0 ? doc->FindStock(m_stocks->currentText().toStdString())
                                                               : nullptr;
    const int slot = stock && m_chart ? m_chart->Comparison().SlotOf(stock) : -1;
    if (slot < 0)
        return;
    COLORREF colour = m_chart->Comparison().entries[slot].colour;
    if (PickColor(&colour, FALSE) == 0)
        m_chart->SetColour(stock, colour);
}

// Needs m_chart to be set: it is used here without a test, so the caller tests it first, as OnDate
// does.
ZDate ZCompareView::dateOf(DateKind kind) const
{
    const ZComparison& comparison = m_chart->Comparison();
    return kind == DateKind::kBegin ? comparison.begin : kind == DateKind::kEnd ? comparison.end : comparison.date100;
}

void ZCompareView::OnDate(DateKind kind)
{
    if (!m_chart)
        return;
    // Indexed by the kind, so DateKind must number begin, hundred and end as 0, 1 and 2.
    const Label titles[3] = {kBeginTitle, kHundredTitle, kEndTitle};
    ZDate date = dateOf(kind);
    const std::string title = formText(titles[static_cast<int>(kind)]).toStdString();
    ZDateInput input(title.c_str(), &date, 0, this);
    if (input.DoModal() != 0)  // the date entry ends with 0 on OK
        return;
    const ZDate first = ZDate().Set(1996, 3, 1, false);
    // Dates before 1 March 1996 are raised to that day, so an entry of 15 January 1996 becomes 1
    // March; the late side is not limited here.
    if (date < first)
        date = first;
    const ZComparison& now = m_chart->Comparison();
    // SetDates takes the hundred date first, then begin and end. The two that were not asked for
    // go back unchanged.
    m_chart->SetDates(kind == DateKind::kHundred ? date : now.date100, kind == DateKind::kBegin ? date : now.begin,
                      kind == DateKind::kEnd ? date : now.end);
}

void ZCompareView::OnPercent()
{
    if (!m_chart)
        return;
    const bool percent = m_percent->isChecked();
    // A count of 0 would switch percent off again, so ticking the box over an empty or zero field
    // first puts in 1 year. Setting these by code does not trigger OnPeriodChange, so SetPeriod
    // runs once.
    if (percent && m_period->text().toInt() == 0) {
        m_period->setText(QStringLiteral("1"));
        m_unit->setCurrentIndex(kPeriodYears);
    }
    m_chart->SetPeriod(percent ? m_period->text().toInt() : 0, m_unit->currentIndex());
}

void ZCompareView::OnPeriodChange()
{
    bool ok = false;
    const int count = m_period->text().toInt(&ok);
    // Half-typed entries, such as an empty field or a lone minus, fail to parse, and 0 would mean
    // percent off. The chart keeps its last period until a usable number is there.
    if (!m_chart || !ok || count == 0)
        return;
    m_chart->SetPeriod(m_percent->isChecked() ? count : 0, m_unit->currentIndex());
}

void ZCompareView::OnBest5()
{
    if (m_chart)
        m_chart->SelectBest5(m_chart->Comparison().begin, m_chart->Comparison().end);
}

void ZCompareView::OnClearAll()
{
    if (m_chart)
        m_chart->RemoveAll();
}

void ZCompareView::OnSaveConfiguration()
{
    std::string name;
    ZCVSave dialog(&name, this);
    // The chart is tested after the dialog closes and its configuration is read then, so what is
    // saved is the comparison as it stands at that moment.
    if (dialog.DoModal() == IDOK && m_chart)
        SaveNamedConfiguration(name, m_chart->ConfigurationString());
}

void ZCompareView::OnLoadConfiguration()
{
    const std::vector<std::string> names = ConfigurationNames();
    if (names.empty()) {
        Alert("%s", formText(kNoConfigurations).toStdString().c_str());
        return;
    }
    const auto chosen = SelectStrings(&names, formText(kSelectTitle).toStdString(), 2, std::string(), 0);
    if (chosen && !chosen->empty() && m_chart)
        m_chart->LoadConfiguration(chosen->front());
}

void ZCompareView::OnDeleteConfiguration()
{
    const std::vector<std::string> names = ConfigurationNames();
    if (names.empty()) {
        Alert("%s", formText(kNoConfigurations).toStdString().c_str());
        return;
    }
    const auto chosen = SelectStrings(&names, formText(kDeleteTitle).toStdString(), 2, std::string(), 0);
    // Only the stored configuration is addressed; the comparison on the chart is not touched.
    if (chosen && !chosen->empty())
        DeleteNamedConfiguration(chosen->front());
}

void ZCompareView::OnLabelPressed(const QString& name)
{
    auto* doc = dynamic_cast<CQuorinDoc*>(GetDocument());
    const ZStock* stock = doc ? doc->FindStock(name.toStdString()) : nullptr;
    // Labels are made only for compared stocks, so this call is meant as a removal and the 0
    // merely fills the colour argument.
    if (stock && m_chart)
        m_chart->AddOrRemoveStock(stock, 0);
}

void ZCompareView::OnLabelHovered(QLabel* label, bool inside)
{
    QFont font = label->font();
    font.setItalic(inside);
    label->setFont(font);
    // Hovering selects the stock in the list, so its colour shows on the colour button. Leaving
    // only ends the italics; the choice stays while the mouse moves to that button.
    if (inside)
        selectName(label->text());
}
