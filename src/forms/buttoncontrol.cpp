#include "forms/buttoncontrol.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

ButtonControl::ButtonControl(const QString &name, QWidget *parent, const QString &caption, const QColor &back)
    : FormControl(name, parent)
    , m_back(back)
{
    setFocusPolicy(Qt::StrongFocus);
    setCaption(caption);
}

void ButtonControl::setCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleText(caption);
    update();
}

void ButtonControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_down = true;
        update();
    }
    FormControl::mousePressEvent(event);
}

void ButtonControl::mouseReleaseEvent(QMouseEvent *event)
{
    m_down = false;
    update();
    FormControl::mouseReleaseEvent(event);
}

void ButtonControl::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && isEnabled()) {
        emit clicked();
        return;
    }
    FormControl::keyPressEvent(event);
}

void ButtonControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    scalePainter(p);
    const QRect r = gameRect();
    p.fillRect(r, m_back);
    const QColor light = m_down ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor dark = m_down ? QColor(255, 255, 255) : QColor(64, 64, 64);
    p.setPen(QColor(0, 0, 0));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(light);
    p.drawLine(1, 1, r.width() - 3, 1);
    p.drawLine(1, 1, 1, r.height() - 3);
    p.setPen(dark);
    p.drawLine(r.width() - 2, 1, r.width() - 2, r.height() - 2);
    p.drawLine(1, r.height() - 2, r.width() - 2, r.height() - 2);
    const QRect textRect = r.adjusted(2, 2, -2, -2).translated(m_down ? 1 : 0, m_down ? 1 : 0);
    if (isEnabled()) {
        p.setPen(Qt::black);
        p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, m_caption);
    } else {
        // Disabled captions are engraved, as on the classic buttons.
        p.setPen(QColor(255, 255, 255));
        p.drawText(textRect.translated(1, 1), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
        p.setPen(QColor(128, 128, 128));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, m_caption);
    }
    if (hasFocus()) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.drawRect(r.adjusted(4, 4, -5, -5));
    }
}

TextBoxControl::TextBoxControl(const QString &name, QWidget *parent)
    : FormControl(name, parent)
{
}

void TextBoxControl::makeEdit()
{
    if (m_edit)
        return;
    m_edit = new QLineEdit(m_text, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    // Made while the box is being shown, the edit would otherwise be shown
    // only by a queued call, and a focus given before that would be lost.
    fitEditFont();
    m_edit->show();
    // Focus lands on the edit field, so a screen reader announces it: by
    // the box's own description, not by the control's internal name.
    m_edit->setAccessibleName(accessibleName());
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_text = text;
        emit changed();
    });
}

void TextBoxControl::showEvent(QShowEvent *event)
{
    makeEdit();
    FormControl::showEvent(event);
}

QString TextBoxControl::text() const
{
    return m_text;
}

void TextBoxControl::setText(const QString &text)
{
    if (m_edit) {
        m_edit->setText(text);
        return;
    }
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
}

void TextBoxControl::takeFocus()
{
    makeEdit();
    m_edit->setFocus();
}

void TextBoxControl::sceneScaleChanged()
{
    fitEditFont();
}

void TextBoxControl::fitEditFont()
{
    // A real edit field cannot be painted scaled: in an enlarged window it
    // takes the box's font at the scene's scale instead, so its text keeps
    // its place in the box.
    if (!m_edit)
        return;
    const double scale = sceneScale();
    if (scale == 1.0) {
        // Back to the box's own font, inherited as it always was.
        if (m_edit->testAttribute(Qt::WA_SetFont))
            m_edit->setFont(QFont());
        return;
    }
    QFont scaled = font();
    if (scaled.pointSizeF() > 0)
        scaled.setPointSizeF(scaled.pointSizeF() * scale);
    else if (scaled.pixelSize() > 0)
        scaled.setPixelSize(int(std::lround(scaled.pixelSize() * scale)));
    m_edit->setFont(scaled);
}
