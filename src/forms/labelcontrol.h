#pragma once

#include "forms/formcontrol.h"

#include <QColor>

// A transparent label. Its lines are joined by a lone CR (character 13).
// A fixed-size label wraps its text within its width; an auto-sized one
// takes the size of its text.
class LabelControl : public FormControl
{
    Q_OBJECT
public:
    LabelControl(const QString &name, QWidget *parent, bool autoSize);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setTextColor(const QColor &c) { m_color = c; update(); }
    QColor textColor() const { return m_color; }
    void setGameFont(const QFont &font);
    void setAlignment(Qt::Alignment a) { m_alignment = a; update(); }
    // Text as shown: each CR starts a new line.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitToText();

    QString m_caption;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoSize;
    bool m_fitPending = false;
};
