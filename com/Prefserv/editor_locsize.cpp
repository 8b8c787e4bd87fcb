/*
 * Edits a window's place, size and way of opening as one text. SetText spreads the text over four
 * fields and four radio buttons, and GetText joins them again. The fields can also be filled from
 * live windows: takeCurrent measures them, while startDrawing hides the dialog and puts a
 * ZRubberBandCover over m_ruler, whose drawn signal leads to finishDrawing. Both windows and the
 * cover are held in QPointers, because they can be deleted while the editor lives on.
 */
#include "editor_locsize.h"

#include "editors_simple.h"
#include "item_controls.h"
#include "pref_texts.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace prefserv {

namespace {

// A window's rectangle on the screen, with its frame when it has one.
QRect screenRect(const QWidget* window)
{
    // For a child widget frameGeometry() is relative to its parent, so its corner is mapped to the
    // screen instead.
    return window->isWindow() ? window->frameGeometry() : QRect(window->mapToGlobal(QPoint()), window->size());
}

} // namespace

// ZRubberBandCover

ZRubberBandCover::ZRubberBandCover(QWidget* window) : QWidget(window), m_band(QRubberBand::Rectangle, this)
{
    setObjectName(QStringLiteral("rubberBandCover"));
    // The cover starts at the window's own origin, so mouse positions on it are also positions in
    // the window.
    setGeometry(window->rect());
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    show();
    raise();
    setFocus();
}

void ZRubberBandCover::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    m_origin = event->position().toPoint();
    m_band.setGeometry(QRect(m_origin, QSize()));
    m_band.show();
}

void ZRubberBandCover::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed)
        m_band.setGeometry(QRect(m_origin, event->position().toPoint()).normalized());
}

void ZRubberBandCover::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPoint end = event->position().toPoint();
    // The size is the plain distance between the corners: from (60,40) to (10,10) gives 50 by 30
    // at (10,10), where a QRect built from the two points would count one more each way. A click
    // without movement gives a null rectangle.
    const QRect rect(QPoint(std::min(m_origin.x(), end.x()), std::min(m_origin.y(), end.y())),
                     QSize(std::abs(end.x() - m_origin.x()), std::abs(end.y() - m_origin.y())));
    // Deletion waits for the event loop, because this handler still runs on the cover.
    hide();
    emit drawn(rect);
    deleteLater();
}

void ZRubberBandCover::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return QWidget::keyPressEvent(event);
    hide();
    // A null rectangle means cancelled: finishDrawing then leaves the fields as they were.
    emit drawn(QRect());
    deleteLater();
}

// ZDlgLocsize

ZDlgLocsize::ZDlgLocsize(int itemId, QWidget* ruler, QWidget* rulee, bool relative, QWidget* parent)
    : ZItemEditor(itemId, parent),
      m_group(new QGroupBox(prefText(templateLabel(DlgLocsize, 5)), this)),
      m_current(new QPushButton(prefText(templateText(DlgLocsize, 4021)), this)),
      m_draw(new QPushButton(prefText(templateText(DlgLocsize, 4022)), this)),
      m_ruler(ruler),
      m_rulee(rulee),
      m_relative(relative)
{
    // The frame is a sibling of the controls, not their parent, so it has to lie below them.
    m_group->lower();
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(prefText(templateLabel(DlgLocsize, i + 1)), this);
        m_fields[i] = new QLineEdit(this);
        attachItemControl(m_fields[i], 4013 + i);
        m_labels[i]->setBuddy(m_fields[i]);
    }
    for (int i = 0; i < 4; ++i) {
        m_types[i] = new QRadioButton(prefText(templateText(DlgLocsize, 4017 + i)), this);
        attachItemControl(m_types[i], 4017 + i);
        connect(m_types[i], &QRadioButton::clicked, this, &ZDlgLocsize::updateControls);
    }
    attachItemControl(m_current, 4021);
    attachItemControl(m_draw, 4022);
    m_current->setToolTip(prefText(templateLabel(DlgLocsize, 6)));
    m_draw->setToolTip(prefText(templateLabel(DlgLocsize, 7)));
    connect(m_current, &QPushButton::clicked, this, &ZDlgLocsize::takeCurrent);
    connect(m_draw, &QPushButton::clicked, this, &ZDlgLocsize::startDrawing);
    // No type is checked yet, so the fields and both buttons stay disabled until Manual is
    // checked.
    updateControls();
}

void ZDlgLocsize::SetText(const QString& text)
{
    const QStringList pieces = text.split(u'|');
    for (int i = 0; i < 4 && i < pieces.size(); ++i)
        m_fields[i]->setText(QString::number(leadingInt(pieces[i])));
    // A fifth piece that is missing or outside 0 to 3 counts as Manual: "10|20|300|200" and
    // "10|20|300|200|9" both check it. With fewer than four pieces the checked type stays as it
    // was.
    if (pieces.size() >= 4) {
        const int type = pieces.size() >= 5 ? leadingInt(pieces[4]) : Manual;
        m_types[type >= Minimised && type <= SystemDefault ? type : Manual]->setChecked(true);
    }
    // setChecked does not emit clicked, so the enabled state must be brought up to date here.
    updateControls();
}

QString ZDlgLocsize::GetText()
{
    QString text;
    for (QLineEdit* field : m_fields)
        text += field->text() + u'|';
    int type = Manual;
    for (int i = 0; i < 4; ++i) {
        if (m_types[i]->isChecked())
            type = i;
    }
    return text + QString::number(type);
}

void ZDlgLocsize::updateControls()
{
    const bool manual = m_types[Manual]->isChecked();
    for (QLineEdit* field : m_fields)
        field->setEnabled(manual);
    // An absolute position needs m_ruler alone, a relative one also m_rulee. Drawing is for
    // relative positions, as its rectangle is in m_ruler's coordinates.
    m_current->setEnabled(manual && m_ruler && (!m_relative || m_rulee));
    m_draw->setEnabled(manual && m_ruler && m_relative);
}

void ZDlgLocsize::setFields(const QRect& rect)
{
    const int values[] = {rect.left(), rect.top(), rect.width(), rect.height()};
    for (int i = 0; i < 4; ++i)
        m_fields[i]->setText(QString::number(values[i]));
}

void ZDlgLocsize::takeCurrent()
{
    if (!m_ruler)
        return;
    const QRect ruler = screenRect(m_ruler);
    if (!m_relative) {
        setFields(ruler);
        return;
    }
    if (!m_rulee)
        return;
    const QRect rulee = screenRect(m_rulee);
    // With the ruler at (100,100) and the rulee at (150,130), the fields get 50 and 30 and the
    // rulee's own size.
    setFields(QRect(rulee.topLeft() - ruler.topLeft(), rulee.size()));
}

// The settings dialog steps aside while the user draws over the host's window.
void ZDlgLocsize::startDrawing()
{
    if (!m_ruler || m_cover)
        return;
    window()->hide();
    m_ruler->window()->raise();
    m_ruler->window()->activateWindow();
    m_cover = new ZRubberBandCover(m_ruler);
    connect(m_cover, &ZRubberBandCover::drawn, this, &ZDlgLocsize::finishDrawing);
    // A host window that closes meanwhile takes the cover with it: come back all the same.
    connect(m_cover, &QObject::destroyed, this, [this] {
        // After a normal end finishDrawing has shown the dialog before the cover is deleted, so
        // nothing happens twice.
        if (window()->isHidden())
            finishDrawing(QRect());
    });
}

void ZDlgLocsize::finishDrawing(const QRect& rect)
{
    window()->show();
    window()->raise();
    window()->activateWindow();
    if (!rect.isNull())
        setFields(rect);
}

std::array<QWidget*, 10> ZDlgLocsize::tabOrder() const
{
    return {m_fields[0], m_fields[1], m_fields[2], m_fields[3], m_types[0],
            m_types[1],  m_types[2],  m_types[3],  m_current,   m_draw};
}

void ZDlgLocsize::TabNext(int fromId)
{
    const auto order = tabOrder();
    // The last control has no successor here and falls through to ZItemEditor, as does an unknown
    // id.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        if (itemControlId(order[i]) != fromId)
            continue;
        QWidget* next = order[i + 1];
        if (next == m_current && !m_current->isEnabled())
            next = m_draw;
        return focusControl(next);
    }
    ZItemEditor::TabNext(fromId);
}

void ZDlgLocsize::TabPrev(int fromId)
{
    const auto order = tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (itemControlId(order[i]) == fromId)
            return focusControl(order[i - 1]);
    }
    ZItemEditor::TabPrev(fromId);
}

// Numbers on the left, window types in the middle, the two buttons on the
// right, each as wide as its text in either language.
void ZDlgLocsize::resizeEvent(QResizeEvent*)
{
    const Columns at = columns();
    // Below the minimum width the columns keep their size and run past the right edge instead of
    // shrinking.
    const int cx = std::max(width(), at.minimumWidth);
    m_group->setGeometry(0, 0, cx - 5, 105);
    const int typeWidth = cx - at.typeX - at.buttonWidth - 20;
    for (int i = 0; i < 4; ++i) {
        const int y = 18 + 21 * i;
        m_labels[i]->setGeometry(10, y, at.labelWidth, 20);
        m_fields[i]->setGeometry(at.fieldX, y, 50, 20);
        m_types[i]->setGeometry(at.typeX, y, typeWidth, 20);
    }
    m_current->setGeometry(cx - at.buttonWidth - 10, 18, at.buttonWidth, 23);
    m_draw->setGeometry(cx - at.buttonWidth - 10, 45, at.buttonWidth, 23);
}

ZDlgLocsize::Columns ZDlgLocsize::columns() const
{
    Columns at;
    int typeWidth = 0;
    for (int i = 0; i < 4; ++i) {
        at.labelWidth = std::max(at.labelWidth, m_labels[i]->sizeHint().width());
        typeWidth = std::max(typeWidth, m_types[i]->sizeHint().width());
    }
    at.buttonWidth = std::max({65, m_current->sizeHint().width(), m_draw->sizeHint().width()});
    at.fieldX = 10 + at.labelWidth + 5;
    at.typeX = at.fieldX + 50 + 10;
    // The 20 is a gap of 10 before the buttons and a margin of 10 after them. Labels of 40, types
    // of 90 and buttons of 65 give fieldX 55, typeX 115 and a minimum of 290.
    at.minimumWidth = at.typeX + typeWidth + at.buttonWidth + 20;
    return at;
}

QSize ZDlgLocsize::minimumSizeHint() const
{
    return {columns().minimumWidth, 105};
}

QWidget* ZDlgLocsize::firstControl()
{
    return m_fields[0];
}

QWidget* ZDlgLocsize::lastControl()
{
    return m_draw;
}

} // namespace prefserv
