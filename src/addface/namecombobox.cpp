#include "addface/namecombobox.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScreen>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int ArrowWidth = 17;
constexpr int VisibleRows = 8;
}

NameComboBox::NameComboBox(const QString &name, QWidget *parent)
    : FormControl(name, parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setAccessibleName(name);
    m_edit->installEventFilter(this);
    m_arrow = new QToolButton(this);
    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->setFocusPolicy(Qt::NoFocus);
    m_arrow->setAccessibleName(QStringLiteral("▼"));
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, [this]() {
        if (m_choosing)
            return;
        m_listIndex = -1;
        emit changed();
    });
    connect(m_arrow, &QToolButton::clicked, this, [this]() { dropDown(); });
}

QString NameComboBox::text() const
{
    return m_edit->text();
}

void NameComboBox::setText(const QString &text)
{
    m_listIndex = -1;
    m_edit->setText(text);
}

QString NameComboBox::List(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : QString();
}

void NameComboBox::setList(const QStringList &items)
{
    m_items = items;
    m_listIndex = -1;
    // The view is made when the list is first opened: a long catalogue costs
    // nothing more than its names until then.
    if (m_model)
        m_model->setStringList(m_items);
}

void NameComboBox::setBackColor(const QColor &colour)
{
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base, colour);
    m_edit->setPalette(p);
}

void NameComboBox::resizeEvent(QResizeEvent *event)
{
    FormControl::resizeEvent(event);
    const int arrow = qMin(ArrowWidth, gameSize().width());
    m_edit->setGeometry(0, 0, gameSize().width() - arrow, gameSize().height());
    m_arrow->setGeometry(gameSize().width() - arrow, 0, arrow, gameSize().height());
}

void NameComboBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The box and its arrow cover the control: a click is never the
    // control's own, and choosing is reported only from the list.
    event->accept();
}

void NameComboBox::makePopup()
{
    if (m_popup)
        return;
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameShape(QFrame::Box);
    m_popup->setLineWidth(1);
    m_model = new QStringListModel(m_items, this);
    m_view = new QListView(m_popup);
    m_view->setObjectName(objectName() + QStringLiteral("List"));
    m_view->setUniformItemSizes(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setModel(m_model);
    m_view->installEventFilter(this);
    m_popup->installEventFilter(this);
    connect(m_view, &QListView::clicked, this, &NameComboBox::chooseLater);
}

void NameComboBox::dropDown()
{
    if (m_items.isEmpty())
        return;
    makePopup();
    m_view->setFont(font());
    const int rows = qMin(VisibleRows, int(m_items.size()));
    const int rowHeight = qMax(m_view->sizeHintForRow(0), QFontMetrics(font()).height());
    // Placed by hand: a layout would hold the view to its minimum size, far
    // taller than a list of one or two names.
    const int frame = m_popup->frameWidth();
    m_popup->resize(gameSize().width(), rows * rowHeight + 2 * frame);
    m_view->setGeometry(frame, frame, gameSize().width() - 2 * frame, rows * rowHeight);
    QPoint at = mapToGlobal(QPoint(0, gameSize().height()));
    if (QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        if (at.y() + m_popup->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
    }
    m_popup->move(at);
    if (m_listIndex >= 0) {
        const QModelIndex current = m_model->index(m_listIndex);
        m_view->setCurrentIndex(current);
        m_view->scrollTo(current, QAbstractItemView::PositionAtTop);
    } else {
        m_view->clearSelection();
        m_view->scrollToTop();
    }
    m_popup->show();
    // The view tells a screen reader of its current row as it takes the
    // focus, and of each row the arrow keys move to.
    m_view->setFocus();
}

bool NameComboBox::droppedDown() const
{
    return m_popup && m_popup->isVisible();
}

void NameComboBox::chooseLater(const QModelIndex &index)
{
    if (!droppedDown() || !index.isValid())
        return;
    chooseFromList(index.row());
}

void NameComboBox::chooseFromList(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    if (droppedDown())
        m_popup->hide();
    m_edit->setFocus();
    // The choice is carried out once the list's own click (or a screen
    // reader's request) has ended: it may show a message box.
    QTimer::singleShot(0, this, [this, index]() { choose(index); });
}

QListView *NameComboBox::makeList()
{
    makePopup();
    return m_view;
}

void NameComboBox::choose(int index)
{
    if (index >= m_items.size())
        return;
    if (index >= 0) {
        m_choosing = true;
        m_edit->setText(m_items.at(index));
        m_choosing = false;
    }
    m_listIndex = qMax(-1, index);
    emit clicked();
}

bool NameComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popup && event->type() == QEvent::MouseButtonPress) {
        // A press on the arrow closes the open list; it must not open it again.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_arrow->rect().contains(m_arrow->mapFromGlobal(mouse->globalPosition().toPoint())))
            m_arrow->setAttribute(Qt::WA_NoMouseReplay);
    }
    if (event->type() != QEvent::KeyPress)
        return FormControl::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_edit) {
        const bool open = key->key() == Qt::Key_F4
                          || (key->key() == Qt::Key_Down && !(key->modifiers() & Qt::ControlModifier));
        if (open) {
            dropDown();
            return true;
        }
    } else if (watched == m_view) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            chooseLater(m_view->currentIndex());
            return true;
        }
        if (key->key() == Qt::Key_F4) {
            m_popup->hide();
            return true;
        }
    }
    return FormControl::eventFilter(watched, event);
}
