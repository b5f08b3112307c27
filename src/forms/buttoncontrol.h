#pragma once

#include "forms/formcontrol.h"

#include <QColor>

// A command button in the graphical style: it shows its background colour.
class ButtonControl : public FormControl
{
    Q_OBJECT
public:
    ButtonControl(const QString &name, QWidget *parent, const QString &caption, const QColor &back);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor &c) { m_back = c; update(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_caption;
    QColor m_back;
    bool m_down = false;
};

// A one-line text box whose change of text is reported at once. Its edit
// field is made when the box is first shown: the window opens without it.
class TextBoxControl : public FormControl
{
    Q_OBJECT
public:
    TextBoxControl(const QString &name, QWidget *parent);
    QString text() const;
    void setText(const QString &text);
    void takeFocus();

signals:
    void changed();

protected:
    void showEvent(QShowEvent *event) override;
    void sceneScaleChanged() override;

private:
    void makeEdit();
    void fitEditFont();

    class QLineEdit *m_edit = nullptr;
    QString m_text;
};
