#pragma once

#include "forms/formcontrol.h"

#include <QColor>

// A label of fixed width on a background of its own colour, whose height
// follows its text wrapped at that width. Its lines are joined by a lone CR.
class WrapLabel : public FormControl
{
    Q_OBJECT
public:
    WrapLabel(const QString &name, QWidget *parent, int width);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setGameFont(const QFont &font);
    QColor textColor() const { return m_fore; }
    void setTextColor(const QColor &c);
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor &c);
    // Text as shown: each CR starts a new line.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fitHeight();

    QString m_caption;
    QColor m_fore = Qt::black;
    QColor m_back = Qt::white;
};
