#pragma once

#include <QString>

class QWidget;

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Error, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

// Every message of the game has the title "voduz"; its lines are joined by
// a lone CR, which the box shows as a line break.
class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    virtual MsgResult show(QWidget *parent, const QString &text,
                           MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) = 0;

    static QString title() { return QStringLiteral("voduz"); }
    // CR-joined lines as the box shows them.
    static QString displayText(const QString &text);
};

class QtMessageBoxService : public MessageBoxService
{
public:
    MsgResult show(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon) override;
};
