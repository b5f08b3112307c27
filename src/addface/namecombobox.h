#pragma once

#include "forms/formcontrol.h"

#include <QStringList>

class QFrame;
class QLineEdit;
class QListView;
class QModelIndex;
class QStringListModel;
class QToolButton;

// An editable drop-down list. Choosing an entry from the list sets the text
// and the selection and reports clicked() only; typing, and any change of
// the text made by the program, reports changed() at once and leaves no
// entry selected. The list keeps the order in which it was given.
class NameComboBox : public FormControl
{
    Q_OBJECT
public:
    NameComboBox(const QString &name, QWidget *parent);

    QString text() const;
    // Runs the change handling before it returns (when the text differs).
    void setText(const QString &text);
    // The selected entry, or -1 when none is.
    int listIndex() const { return m_listIndex; }
    int listCount() const { return int(m_items.size()); }
    QString List(int index) const;
    // The whole list at once; nothing is selected afterwards.
    void setList(const QStringList &items);
    void setBackColor(const QColor &colour);

    // The player's part: open the list (the arrow, F4, Alt+Down or Down in
    // the box), and choose an entry as a click in the list does.
    void dropDown();
    bool droppedDown() const;
    void choose(int index);

    // Chooses an entry as a click in the open list does: the list closes
    // and the choice is carried out once the caller has returned.
    void chooseFromList(int index);

    QLineEdit *editor() const { return m_edit; }
    // The open list's view; nothing before the list was first opened.
    QListView *listView() const { return m_view; }
    // The list's view, made now if it was never opened: a screen reader
    // reads the names without opening it.
    QListView *makeList();

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void makePopup();
    void chooseLater(const QModelIndex &index);

    QStringList m_items;
    QLineEdit *m_edit = nullptr;
    QToolButton *m_arrow = nullptr;
    QFrame *m_popup = nullptr;
    QListView *m_view = nullptr;
    QStringListModel *m_model = nullptr;
    int m_listIndex = -1;
    bool m_choosing = false;
};
