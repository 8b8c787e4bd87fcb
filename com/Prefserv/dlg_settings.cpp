/*
 * Runs the settings dialog: it turns the items' page paths into a tree, shows the editors of the
 * selected node's page and stores or drops the values at the end. Selecting a node goes through
 * OnSelChanged, which closes the open editors, to BuildPage, which creates the new ones. The items
 * live in the settings object but hold pointers into this dialog's tree, so the settings must
 * outlive the dialog and its destructor clears those pointers. Editors report back with item
 * events, which event() passes to the handlers for dependencies, focus moves and defaults.
 */
#include "dlg_settings.h"

#include "co_settings.h"
#include "editors_simple.h"
#include "item_events.h"
#include "message_box.h"
#include "pref_texts.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace prefserv {
namespace {

// Depth first, in tree order, below node: the first node named text.
QTreeWidgetItem* findBelow(QTreeWidgetItem* node, const QString& text)
{
    // Each child is tested before its own subtree, and its subtree before the next sibling; null
    // means that no node at any depth has the name.
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        if (child->text(0) == text)
            return child;
        if (QTreeWidgetItem* found = findBelow(child, text))
            return found;
    }
    return nullptr;
}

} // namespace

ZDlgSettings::ZDlgSettings(CoSettings* settings, QWidget* owner)
    : ZDialog(DlgSettings, owner),
      m_settings(settings),
      m_tree(new QTreeWidget(this)),
      m_ok(Button(kOkControl)),
      m_cancel(Button(kCancelControl)),
      m_apply(Button(4034)),
      m_help(Button(kHelpControl)),
      m_pageLeft(settings->TreeWidth() + 5),
      m_pageWidth(settings->PageWidth())
{
    // OpenSettingsPageWhenShown finds the tree by this object name; under another name its timer
    // would go on polling without selecting a page.
    m_tree->setObjectName(QStringLiteral("ctl_4001"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setMouseTracking(true);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &ZDlgSettings::accept);
    connect(m_cancel, &QPushButton::clicked, this, &ZDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &ZDlgSettings::OnApply);
    connect(m_help, &QPushButton::clicked, this, &ZDlgSettings::OnHelp);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OnSelChanged(current); });

    // Single shot, and started again by each finished BuildPage, so that quick page changes end in
    // one evaluation, 10 ms after the last of them.
    m_reevaluate.setSingleShot(true);
    m_reevaluate.setInterval(10);
    connect(&m_reevaluate, &QTimer::timeout, this, &ZDlgSettings::EvaluateAllDependencies);

    BuildTree();
    // The tree is as wide as its longest page name, in either language.
    m_tree->resizeColumnToContents(0);
    const int treeWidth = std::max(settings->TreeWidth() - 5, m_tree->columnWidth(0) + 2 * m_tree->frameWidth() +
                                                                  style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Five pixels of margin left of the tree and five between tree and page. With a TreeWidth of
    // 150 and short names the tree is 145 wide and the page starts at 155, the value the
    // initialiser gave; a wider tree pushes the page right.
    m_pageLeft = treeWidth + 10;
    const int height = settings->Height();
    m_tree->setGeometry(5, 5, treeWidth, height - 35);
    setFixedSize(m_pageLeft + m_pageWidth + 10, height + 30);
    // With a height of 300 the tree ends at 270, the buttons run from 290 to 315 and the dialog is
    // 330 high.
    const int buttonTop = height - 25 + 15;
    const int lefts[] = {10, 90, 180, 270};
    QPushButton* buttons[] = {m_ok, m_cancel, m_apply, m_help};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setGeometry(lefts[i], buttonTop, 75, 25);
    // Selecting the first node builds its page at once through currentItemChanged, so this must
    // follow the final m_pageLeft and the fixed size.
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

ZDlgSettings::~ZDlgSettings()
{
    // Runs while the tree and the editors still exist, as Qt deletes child widgets only after this
    // body. A result other than Accepted counts as a cancel.
    EndEditors(result() == QDialog::Accepted);
}

void ZDlgSettings::accept()
{
    // The values are saved before the base class ends the dialog, while the editors are still
    // open.
    OnApply();
    ZDialog::accept();
}

void ZDlgSettings::EndEditors(bool keepValues)
{
    m_reevaluate.stop();
    for (const auto& item : m_settings->Items()) {
        // The node dies with this dialog while the item lives on, so a pointer kept here would
        // dangle in the next dialog.
        item->pageNode = nullptr;
        if (keepValues)
            item->CloseEditor();
        else
            item->Reload();
    }
    // The pane is held by a QPointer, so this is a harmless delete of null when the page had none
    // or it is already gone.
    delete m_defaultPane.data();
}

void ZDlgSettings::BuildTree()
{
    for (const auto& item : m_settings->Items()) {
        item->pageNode = nullptr;
        QTreeWidgetItem* node = m_tree->invisibleRootItem();
        // A part is looked up at any depth below the node reached so far, not just among its
        // children: once "A|B" exists, the path "B" leads to that same node rather than to a new
        // one at the top. An empty part ends the path, so "A||C" stops at A, and an item with an
        // empty path gets no node.
        for (const QString& part : item->pagePath.split(u'|')) {
            if (part.isEmpty())
                break;
            QTreeWidgetItem* found = findBelow(node, part);
            if (!found) {
                found = new QTreeWidgetItem(node, QStringList{part});
            }
            node = found;
        }
        if (node != m_tree->invisibleRootItem())
            item->pageNode = node;
    }
    m_tree->expandAll();
    // The tips read the pageNode of the items, so they are made only after the loop above has
    // placed every item.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        (*it)->setToolTip(0, infoTip(*it));
}

QString ZDlgSettings::infoTip(const QTreeWidgetItem* node) const
{
    QStringList lines;
    for (const auto& item : m_settings->Items()) {
        if (item->pageNode == node && !item->tooltip.isEmpty())
            lines << item->tooltip;
    }
    if (lines.isEmpty()) {
        for (int i = 0; i < node->childCount(); ++i)
            lines << node->child(i)->text(0);
    }
    return lines.join(u'\n');
}

void ZDlgSettings::OnSelChanged(QTreeWidgetItem* node)
{
    // A node that only groups sub-pages has no item of its own; the page shown before then stays
    // open.
    ZItem* first = m_settings->FindItemByTreeItem(node);
    if (!first)
        return;
    CloseAllEditors();
    BuildPage(first);
}

void ZDlgSettings::CloseAllEditors()
{
    for (const auto& item : m_settings->Items())
        item->CloseEditor();
}

void ZDlgSettings::BuildPage(ZItem* first)
{
    delete m_defaultPane.data();
    int x = m_pageLeft;
    int y = 5;
    int needed = m_pageWidth;
    // CreateEditor gets the addresses of x and y, so it can move the position on for the next
    // editor; the default pane later goes where the last one left it. Only items of at most one
    // column can widen the page, and for these CreateEditor must have left an editor.
    for (const auto& item : m_settings->Items()) {
        if (item->pageNode == first->pageNode) {
            item->CreateEditor(this, &x, &y, m_pageLeft, m_pageWidth, m_settings);
            if (item->columns <= 1)
                needed = std::max(needed, item->GetEditor()->minimumSizeHint().width());
        }
    }
    if (needed > m_pageWidth) {
        // An editor whose texts need more room widens the page for good.
        m_pageWidth = needed;
        // If the page is 400 wide and an editor needs 430, the dialog grows by 30 and the page is
        // built anew at 430. The second pass starts with needed at 430 and goes further only if an
        // editor asks for still more. Returning here leaves alignment, pane, focus and timer to
        // that pass.
        setFixedSize(m_pageLeft + m_pageWidth + 10, height());
        CloseAllEditors();
        BuildPage(first);
        return;
    }
    AlignLabels();
    if (m_settings->DefaultButtonPages().contains(first->pagePath)) {
        m_defaultPane = new ZDlgDefault(this);
        m_defaultPane->move(x, y);
        m_defaultPane->show();
    }
    postItemMessage(first->GetEditor(), WM_FOCUSFIRST, 0);
    m_reevaluate.start();
}

void ZDlgSettings::AlignLabels()
{
    // The group holds neighbouring items whose labels share one width, the largest so far, so its
    // front can stand for all of them. Items without an editor or with a negative label width are
    // passed over without ending the group.
    std::vector<ZItem*> group;
    for (const auto& item : m_settings->Items()) {
        const int width = item->GetEditor() ? item->GetLabelWidth() : -1;
        if (width < 0)
            continue;
        if (!group.empty()) {
            ZItem* last = group.back();
            // A field more than 25 pixels below the last one, or a label differing by more than
            // 50, starts a new group. After a label of 100, one of 60 joins and is widened to 100,
            // while one of 40 begins its own group.
            if (last->GetFieldTop() < item->GetFieldTop() - 25 || std::abs(last->GetLabelWidth() - width) > 50)
                group.clear();
        }
        if (!group.empty()) {
            if (group.front()->GetLabelWidth() > width) {
                item->SetLabelWidth(group.front()->GetLabelWidth());
            } else {
                for (ZItem* member : group)
                    member->SetLabelWidth(width);
            }
        }
        group.push_back(item.get());
    }
}

void ZDlgSettings::OnApply()
{
    // Must exist before the first Save, so that the items' writes fall within the batch that
    // Commit finishes.
    RegistryBatch batch;
    for (const auto& item : m_settings->Items())
        item->Save(item->NewValueType());
    // The text goes in as an argument of "%s", so a percent sign in the folder name is not read as
    // a format.
    if (!batch.Commit())
        Alert("%s", prefText(IdsCannotSave).arg(QString::fromStdString(RegistryFolder().string())).toUtf8().constData());
}

void ZDlgSettings::OnHelp()
{
    if (ZItem* item = m_settings->FindItemByTreeItem(m_tree->currentItem()))
        m_settings->ShowHelp(item->helpId);
}

void ZDlgSettings::OnItemChanged(int wParam)
{
    const ZItem* changed = m_settings->FindItemById(wParam - kItemMessageBase);
    if (!changed)
        return;
    // Only the direct dependents are evaluated here, each looking up what it needs in the
    // settings; an id without an item is skipped.
    for (const ZItemDependency& dependency : changed->dependents) {
        if (ZItem* dependent = m_settings->FindItemById(dependency.id))
            dependent->EvaluateDependencies(m_settings);
    }
}

void ZDlgSettings::EvaluateAllDependencies()
{
    for (const auto& item : m_settings->Items())
        OnItemChanged(kItemMessageBase + item->Id());
}

bool ZDlgSettings::FocusCanStay()
{
    // The default pane counts as a place for the focus, so with a pane the editors need not be
    // asked.
    if (m_defaultPane)
        return true;
    for (const auto& item : m_settings->Items()) {
        if (item->GetEditor() && item->GetEditor()->TakesFocus())
            return true;
    }
    // Every editor would pass the focus on, round after round: the tree keeps it.
    m_tree->setFocus();
    return false;
}

void ZDlgSettings::OnItemNext(int id)
{
    if (!FocusCanStay())
        return;
    const auto& items = m_settings->Items();
    ZItem* from = m_settings->FindItemById(id);
    ZItem* target = nullptr;
    // With an id that belongs to no item the search counts as already past its start, so the first
    // open editor becomes the target.
    bool passed = from == nullptr;
    for (const auto& item : items) {
        if (passed && item->GetEditor() && item.get() != from) {
            target = item.get();
            break;
        }
        if (item.get() == from)
            passed = true;
    }
    // After the last open editor comes the pane, if there is one; otherwise the focus goes round
    // to the first. With editors 1, 2 and 3 open, 3 leads to the pane or to 1.
    if (!target && from && m_defaultPane) {
        postItemMessage(m_defaultPane, WM_FOCUSFIRST, 0);
        return;
    }
    if (!target && from) {
        // Round again from the top, but not to the editor the focus left.
        for (const auto& item : items) {
            if (item->GetEditor()) {
                target = item.get() != from ? item.get() : nullptr;
                break;
            }
        }
    }
    if (target)
        postItemMessage(target->GetEditor(), WM_FOCUSFIRST, 0);
}

void ZDlgSettings::OnItemPrev(int id)
{
    std::vector<ZItem*> open;
    for (const auto& item : m_settings->Items()) {
        if (item->GetEditor())
            open.push_back(item.get());
    }
    // With no editor open this returns before FocusCanStay can move the focus to the tree.
    if (open.empty() || !FocusCanStay())
        return;
    ZItem* from = m_settings->FindItemById(id);
    const auto at = std::find(open.begin(), open.end(), from);
    // The sender is no open editor. With a pane on the page, going back from there means the last
    // control of the last editor.
    if (at == open.end()) {
        if (m_defaultPane)
            postItemMessage(open.back()->GetEditor(), WM_FOCUSLAST, 0);
        return;
    }
    if (at != open.begin())
        postItemMessage((*(at - 1))->GetEditor(), WM_FOCUSLAST, 0);
    else if (m_defaultPane)
        postItemMessage(m_defaultPane, WM_FOCUSLAST, 0);
    else
        postItemMessage(open.back()->GetEditor(), WM_FOCUSLAST, 0);
}

void ZDlgSettings::OnPageDefaults()
{
    // The loop does not look at the page, so ShowDefault is called for items without an open
    // editor too and has to cope with that.
    for (const auto& item : m_settings->Items())
        item->ShowDefault();
    // The defaults can free or hide other items, as a change by hand does.
    EvaluateAllDependencies();
}

void ZDlgSettings::OnItemDefault(int wParam)
{
    if (ZItem* item = m_settings->FindItemById(wParam - kItemMessageBase))
        item->ShowDefault();
    EvaluateAllDependencies();
}

bool ZDlgSettings::event(QEvent* event)
{
    // Zero means that this is no item event; the cast to ZItemEvent below relies on that test.
    const int message = ZItemEvent::messageOf(event);
    if (!message) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            OnHelp();
            return true;
        }
        return ZDialog::event(event);
    }
    const int wParam = static_cast<ZItemEvent*>(event)->wParam();
    // The numbers come in two forms: changed and default messages carry kItemMessageBase plus the
    // item id, which their handlers subtract, while next and previous carry the bare id. An
    // unknown item message is swallowed.
    switch (message) {
    case WM_ITEMCHANGED: OnItemChanged(wParam); break;
    case WM_ITEMNEXT: OnItemNext(wParam); break;
    case WM_ITEMPREV: OnItemPrev(wParam); break;
    case WM_PAGEDEFAULTS: OnPageDefaults(); break;
    case WM_ITEMDEFAULT: OnItemDefault(wParam); break;
    default: break;
    }
    return true;
}

} // namespace prefserv
