/*
 * Runs a chart of stacked panes: it builds the outer window, the panes and one context menu shared
 * by them, passes data and settings on, and exports the picture. Adding data only remembers the
 * last filled pane and schedules a flush; FlushPending then refits the waiting panes and gives
 * them one common x range, so steps that depend on settled scales flush first. A menu choice goes
 * to the pane that ShowMenu remembered, and OnPaneCommand reports only registered ids to the host.
 * Windows are held in QPointers, which turn null when a window is deleted.
 */
#include "graph_chart.h"

#include "bmp_file.h"
#include "draw_pane.h"
#include "graph_chart_wnd.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// Pane i is named ctl_ followed by 5100 + i, so pane 1 becomes ctl_5101.
constexpr int kFirstPaneId = 5100;
constexpr int kEnglish = 3;
// Where windows wait until the host sizes them.
const QRect kPlaceholder(10010, 10010, 100, 100);

// An action without data also gives 0, so code that may look for command 0 has to rule out
// separators and submenus first.
int commandOf(const QAction* action)
{
    return action->data().toInt();
}

// Every language other than 3 gets the Dutch text.
QString logarithmicText(int language)
{
    return language == kEnglish ? QStringLiteral("&Logarithmic") : QStringLiteral("&Logaritmisch");
}

} // namespace

// The sink is borrowed and may be null; FormatLabel then returns an empty text and no command is
// reported.
ZGraphChart::ZGraphChart(ZGraphEvents* events) : events_(events) {}

ZGraphChart::~ZGraphChart()
{
    // If the parent widget has already deleted the window, the QPointer is null and this does
    // nothing.
    delete window_.data();  // the menu goes with it
}

ZDraw* ZGraphChart::pane(int index) const
{
    // Both bounds count: Create and SetPaneCount change panes_ and paneCount_ at different
    // moments, and a call arriving in between must not reach a slot that is absent or not counted
    // yet.
    if (index < 0 || index >= paneCount_ || index >= static_cast<int>(panes_.size()))
        return nullptr;
    return panes_[static_cast<std::size_t>(index)].data();
}

QWidget* ZGraphChart::window() const
{
    return window_.data();
}

ZDraw* ZGraphChart::makePane(int index, const std::string& fontSpec, QRect placeholder,
                             const ZDraw* xSource)
{
    // An x range from xSource goes in before the pane is shown, so its first events already find
    // that range.
    auto* pane = new ZDraw(this, fontSpec, window_);
    if (xSource)
        pane->pane().scale().TakeXRange(xSource->pane().scale());
    pane->setWindowTitle(QStringLiteral("Draw %1").arg(index));
    pane->setObjectName(QStringLiteral("ctl_%1").arg(kFirstPaneId + index));
    pane->setGeometry(placeholder);
    pane->show();
    return pane;
}

bool ZGraphChart::Create(QWidget* parent, unsigned id, int language, int paneCount,
                         const char* fontSpec, QWidget** window)
{
    // A refused call leaves an existing chart as it was, but still nulls the caller's window
    // pointer.
    if (paneCount <= 0) {
        if (window)
            *window = nullptr;
        return false;
    }
    // A second Create replaces the chart rather than leaving a stale one behind.
    delete window_.data();
    // The panes and the menu went with the window, but this plain state did not. Without the
    // reset, a flush still queued for the old chart would take a pane of the new one as its
    // source.
    commands_.clear();
    lastFilledPane_ = -1;
    paneCount_ = paneCount;
    window_ = new ZGraphChartWnd(this, parent);
    window_->setObjectName(QStringLiteral("ctl_%1").arg(id));
    window_->setGeometry(kPlaceholder);
    if (window)
        *window = window_;

    // A std::string must not be built from a null pointer.
    const std::string spec = fontSpec ? fontSpec : "";
    panes_.clear();
    for (int i = 0; i < paneCount; ++i) {
        // Both corners belong to a QRect, so two panes get rows 0 to 50 and 51 to 101.
        const QRect placeholder(QPoint(0, i * (100 / paneCount + 1)),
                                QPoint(110, (i + 1) * (100 / paneCount) + i));
        panes_.emplace_back(makePane(i, spec, placeholder));
    }
    window_->show();

    menu_ = new QMenu(window_);
    const auto addOwn = [this](const QString& text, int command) {
        QAction* action = menu_->addAction(text);
        action->setData(command);
        return action;
    };
    language_ = language;
    addOwn(QStringLiteral("&Reset"), kCommandReset);
    addOwn(logarithmicText(language), kCommandLogarithmic)->setCheckable(true);
    // Qt emits this signal on the top menu for entries of its submenus as well, so one connection
    // is enough. A choice is dropped when its pane was deleted in the meantime.
    connect(menu_, &QMenu::triggered, this, [this](QAction* action) {
        if (menuPane_)
            menuPane_->OnCommand(commandOf(action));
    });
    return true;
}

void ZGraphChart::schedulePendingFlush()
{
    // One zero timer serves a whole run of additions: a thousand points added in a row cost one
    // refit at the next event loop turn.
    if (flushScheduled_)
        return;
    flushScheduled_ = true;
    QTimer::singleShot(0, this, &ZGraphChart::FlushPending);
}

void ZGraphChart::FlushPending()
{
    flushScheduled_ = false;
    ZDraw* source = pane(lastFilledPane_);
    // Reset before the work, so a nested call returns at once. A timer that fires after a direct
    // call also ends here, because pane(-1) is null.
    lastFilledPane_ = -1;
    if (!source)
        return;
    // Filled one after the other, the panes end with the x range of them all,
    // as if each addition had been shared on its own.
    ZChartScale& target = source->pane().scale();
    // If pane 0 waits with x from 0 to 49 and pane 1, filled last, holds only 80, the target grows
    // to 0 to 80. Panes without waiting data are skipped here.
    for (int i = 0; i < paneCount_; ++i) {
        ZDraw* p = pane(i);
        if (!p || !p->pane().refitPending())
            continue;
        if (p != source) {
            target.Extend(p->pane().scale().xMin(), ZChartScale::kNoValue);
            target.Extend(p->pane().scale().xMax(), ZChartScale::kNoValue);
        }
    }
    for (int i = 0; i < paneCount_; ++i) {
        ZDraw* p = pane(i);
        if (p && p->pane().refitPending()) {
            p->pane().Refit();
            p->UpdateScrollBars();
            p->Repaint();
        }
    }
    // Comes after the refits, so that panes without new data also follow the range the source
    // ended with.
    ShareXRange(source);
}

bool ZGraphChart::AddPoint(const char* series, double x, double y, int index)
{
    ZDraw* p = pane(index);
    if (!p)
        return false;
    p->pane().AddPoint(series, x, y, index);
    // The pane filled last becomes the source of the next flush; a rejected index never gets this
    // far.
    lastFilledPane_ = index;
    schedulePendingFlush();
    return true;
}

void ZGraphChart::AddBasePoint(double x, double y)
{
    ZDraw* p = pane(0);
    if (!p)
        return;
    p->pane().AddBasePoint(x, y);
    lastFilledPane_ = 0;
    schedulePendingFlush();
}

bool ZGraphChart::AddBar(double x1, double y1, double x2, double y2, ZColor colour, int index)
{
    ZDraw* p = pane(index);
    if (!p)
        return false;
    p->pane().AddBar(x1, y1, x2, y2, colour, index);
    lastFilledPane_ = index;
    schedulePendingFlush();
    return true;
}

void ZGraphChart::Clear()
{
    // A flush that is still queued then finds no source and leaves the emptied panes alone.
    lastFilledPane_ = -1;
    for (int i = 0; i < paneCount_; ++i) {
        if (ZDraw* p = pane(i)) {
            p->pane().Clear();
            ShareXRange(p);
            p->UpdateScrollBars();
            p->Repaint();
        }
    }
}

void ZGraphChart::SetOptions(bool horizontalGrid, bool verticalGrid, bool showMouse,
                             bool showTooltip)
{
    for (int i = 0; i < paneCount_; ++i)
        if (ZDraw* p = pane(i))
            p->pane().SetOptions({horizontalGrid, verticalGrid, showMouse, showTooltip});
}

void ZGraphChart::SetFont(const std::string& fontSpec)
{
    // Waiting data is fitted first, so the font change meets settled scales.
    FlushPending();
    for (int i = 0; i < paneCount_; ++i)
        if (ZDraw* p = pane(i))
            p->SetFont(fontSpec);
}

bool ZGraphChart::SetAxisTitle(int axis, const char* title, int index)
{
    ZDraw* p = pane(index);
    if (!p)
        return false;
    p->pane().axis(axis).SetTitle(title);
    p->Repaint();
    return true;
}

void ZGraphChart::SetAxisDates(int axis, bool isDate)
{
    for (int i = 0; i < paneCount_; ++i) {
        if (ZDraw* p = pane(i)) {
            p->pane().axis(axis).SetDate(isDate);
            p->Repaint();
        }
    }
}

void ZGraphChart::SetAxisColors(int axis, ZColor fill, ZColor text)
{
    for (int i = 0; i < paneCount_; ++i) {
        if (ZDraw* p = pane(i)) {
            p->pane().axis(axis).SetColors(fill, text);
            p->Repaint();
        }
    }
}

bool ZGraphChart::SetSeriesColor(const char* series, ZColor colour, int index)
{
    ZDraw* p = pane(index);
    if (!p)
        return false;
    p->pane().SetSeriesColor(series, colour);
    return true;
}

void ZGraphChart::InsertMenuItem(unsigned flags, std::uintptr_t id, const char* text)
{
    if (!menu_)
        return;
    // Null for an empty menu, in which case Qt appends. Otherwise each new item goes on top, so
    // the last one inserted stands first.
    QAction* before = menu_->actions().value(0);
    const QString label = QString::fromUtf8(text ? text : "");
    if (flags & zmenu::kSeparator) {
        menu_->insertSeparator(before);
        return;
    }
    if (flags & zmenu::kPopup) {
        // Here id carries a pointer. The window flags are handed to setParent again because its
        // one-argument form resets them, and the submenu would stop being a popup window.
        auto* submenu = reinterpret_cast<QMenu*>(id);
        if (!submenu)
            return;
        // Like a popup handed to a menu, the submenu now belongs to the chart.
        submenu->setParent(menu_, submenu->windowFlags());
        submenu->setTitle(label);
        menu_->insertMenu(before, submenu);
        // Only the direct entries are registered; those of menus nested deeper are not added to
        // commands_.
        for (const QAction* item : submenu->actions())
            if (!item->isSeparator() && !item->menu())
                commands_.push_back(commandOf(item));
        return;
    }
    const QList<QAction*> items = menu_->actions();
    const auto held = std::find_if(items.cbegin(), items.cend(), [id](const QAction* item) {
        return !item->isSeparator() && !item->menu() && commandOf(item) == static_cast<int>(id);
    });
    const bool isHeld = held != items.cend();
    // An item already held keeps its place and is not registered again. Inserting id 2125 while
    // Reset is present therefore only changes that entry, and it stays the chart's own.
    QAction* action = isHeld ? *held : new QAction(label, menu_);
    action->setText(label);
    action->setData(static_cast<int>(id));
    action->setCheckable(flags & zmenu::kChecked);
    action->setChecked(flags & zmenu::kChecked);
    action->setEnabled(!(flags & (zmenu::kGrayed | zmenu::kDisabled)));
    if (isHeld)
        return;
    menu_->insertAction(before, action);
    commands_.push_back(static_cast<int>(id));
}

namespace {

// Removes the first item with that command from the menu or its submenus.
bool removeCommand(QMenu* menu, int command)
{
    // actions() returns a copy of the list, so taking an action out during the loop does not
    // disturb it.
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu()) {
            if (removeCommand(submenu, command))
                return true;
        } else if (!action->isSeparator() && commandOf(action) == command) {
            // The action is deleted only if this menu is its parent; one owned by another object
            // is merely taken out.
            menu->removeAction(action);
            if (action->parent() == menu)
                delete action;
            return true;
        }
    }
    return false;
}

} // namespace

// 0 and 1 mean the chart's own two entries wherever they stand by now; other values are command
// ids. The list of registered commands is not changed.
void ZGraphChart::RemoveMenuItem(int item)
{
    if (menu_)
        removeCommand(menu_, item == 0 ? kCommandReset : item == 1 ? kCommandLogarithmic : item);
}

bool ZGraphChart::SetPaneCount(int count)
{
    if (count == paneCount_)
        return true;
    if (count < 1 || !window_)
        return false;
    // Settles pane 0's range before new panes copy it, and clears lastFilledPane_ so that it
    // cannot refer to a pane about to go.
    FlushPending();
    if (count < paneCount_) {
        for (int i = count; i < paneCount_; ++i) {
            if (ZDraw* p = pane(i)) {
                p->hide();
                // Deletion waits for the event loop, so a pane whose own event handler led here
                // still exists when that handler returns.
                p->deleteLater();
            }
        }
        panes_.resize(static_cast<std::size_t>(count));
    } else {
        // The emplace_back below puts pane i in slot i only if there are exactly paneCount_ slots.
        panes_.resize(static_cast<std::size_t>(paneCount_));
        const ZDraw* first = pane(0);
        for (int i = paneCount_; i < count; ++i) {
            // The new pane starts on pane 0's x range rather than handing
            // its own empty one to the others.
            ZDraw* p = makePane(i, "", QRect(0, 0, 10, 10), first);
            if (first) {
                p->pane().SetFont(first->pane().fontSpec());
                p->TakeXRange(first->pane().scale());
                p->CopyOptions(*first);
                for (int axis : {0, 1}) {
                    const ZChartAxis& from = first->pane().axis(axis);
                    p->pane().axis(axis).SetColors(from.fillColor(), from.textColor());
                }
            }
            panes_.emplace_back(p);
        }
    }
    // From here on pane() hands out the added panes; the count has to be right before the layout
    // runs.
    paneCount_ = count;
    window_->LayoutPanes();
    return true;
}

int ZGraphChart::SaveBitmap(const char* path, int* width, int* height, bool stacked)
{
    FlushPending();
    const std::string target = path ? path : "";
    // A single pane writes its own picture unless the caller asks for the stacked form.
    if (paneCount_ == 1 && !stacked) {
        ZDraw* only = pane(0);
        return only ? only->SaveBitmap(target, width, height) : 1;
    }
    if (!window_)
        return 1;

    const int w = window_->width();
    int h = 0;
    for (int i = 0; i < paneCount_; ++i)
        if (ZDraw* p = pane(i))
            h += p->GetHeight();
    // Pane 0 on top; the gaps between panes are left out.
    QImage picture(w, h, QImage::Format_RGB888);
    picture.fill(Qt::white);
    // Without any height to stack the image is null and cannot be painted on. The inner block also
    // ends the painter before the image is written.
    if (!picture.isNull()) {
        QPainter painter(&picture);
        int top = 0;
        for (int i = 0; i < paneCount_; ++i) {
            if (ZDraw* p = pane(i)) {
                painter.drawImage(0, top, p->Picture());
                top += p->GetHeight();
            }
        }
    }
    if (!writeBmp24(target, picture))
        return 2;
    // Both pointers may be null, and this path fills them only once the file has been written.
    if (width)
        *width = w;
    if (height)
        *height = h;
    return 0;
}

bool ZGraphChart::SetBackColor(ZColor colour, int index)
{
    // A negative index colours every pane; a bad one is refused before anything changes.
    if (index >= paneCount_)
        return false;
    if (index >= 0 && !pane(index))
        return false;
    for (int i = 0; i < paneCount_; ++i) {
        ZDraw* p = pane(i);
        if (p && (index < 0 || i == index)) {
            p->pane().SetBackColor(colour);
            p->Repaint();
        }
    }
    return true;
}

std::string ZGraphChart::FormatLabel(const ZDraw* source, int axis, double value) const
{
    if (!events_)
        return {};
    // The host knows panes by index, so the index is found again from the pointer.
    for (int i = 0; i < paneCount_; ++i)
        if (pane(i) == source)
            return events_->FireFormatLabel(i, axis, value);
    return {};
}

void ZGraphChart::OnPaneCommand(int id)
{
    if (events_ && std::find(commands_.begin(), commands_.end(), id) != commands_.end())
        events_->FireCommand(id);
}

void ZGraphChart::ShareXRange(const ZDraw* source)
{
    if (!source)
        return;
    for (int i = 0; i < paneCount_; ++i)
        if (ZDraw* p = pane(i); p && p != source)
            p->TakeXRange(source->pane().scale());
}

void ZGraphChart::ShowMenu(ZDraw* source, QPoint globalPosition)
{
    if (!menu_)
        return;
    // popup() returns before anything is chosen, so the pane must be kept for the triggered
    // handler.
    menuPane_ = source;
    const int language = languageSource_ ? languageSource_() : language_;
    // The menu serves all panes, so tick and text are renewed at each opening. The entry is found
    // by its command because host items shift its position and it may have been removed.
    for (QAction* action : menu_->actions()) {
        if (!action->menu() && commandOf(action) == kCommandLogarithmic) {
            action->setChecked(source->pane().scale().isLogarithmic());
            action->setText(logarithmicText(language));
        }
    }
    menu_->popup(globalPosition);
}
