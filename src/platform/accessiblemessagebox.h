#pragma once

#include <QAccessibleWidget>

class GameMessageBox;

// What assistive technologies read of a game's message box: its title as
// the name, the message as written as the value.
class AccessibleMessageBox : public QAccessibleWidget
{
public:
    explicit AccessibleMessageBox(GameMessageBox *box);

    QString text(QAccessible::Text t) const override;

    // Serves every GameMessageBox; installed once, by the first box.
    static void installFactory();
};
