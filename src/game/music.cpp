/*
 * Drives the music device through text commands, with the quoted path naming the song in each one.
 * The reply left in MciReply is read straight after a status command, before another send.
 */
#include "game/music.h"

#include "game/gamestate.h"
#include "game/mainview.h"
#include "media/mediacommands.h"
#include "platform/platform.h"
#include "state/numbers.h"

Music::Music(GameContext &context)
    : m(context)
{
}

void Music::send(const QString &command)
{
    m.platform.media.mciSendString(command, MciReply);
}

QString Music::quoted() const
{
    // Character 34 is the double quote, which keeps a path with spaces as one word.
    const QChar q(34);
    return q + BgmPath + q;
}

void Music::open(const QString &path)
{
    BgmPath = path;
    send(QStringLiteral("open ") + quoted());
    send(QStringLiteral("set ") + quoted() + QStringLiteral(" time format milliseconds"));
    // Asked after the time format is set, so the length is in milliseconds, like the positions
    // loopCheck compares with it.
    send(QStringLiteral("status ") + quoted() + QStringLiteral(" length"));
    BgmLength = QString::number(static_cast<qint64>(leadingNumber(MciReply)));
    send(QStringLiteral("play ") + quoted());
}

void Music::loopCheck()
{
    send(QStringLiteral("status ") + quoted() + QStringLiteral(" position"));
    // With a length of 90000, position 89999 plays on and 90000 rewinds.
    if (leadingNumber(MciReply) >= leadingNumber(BgmLength)) {
        send(QStringLiteral("seek ") + quoted() + QStringLiteral(" to 0"));
        send(QStringLiteral("play ") + quoted());
    }
}

void Music::onMusicOn()
{
    send(QStringLiteral("play ") + quoted());
    m.view.showMusicOn(true);
}

void Music::onMusicOff()
{
    send(QStringLiteral("stop ") + quoted());
    m.view.showMusicOn(false);
}

void Music::close()
{
    send(QStringLiteral("close ") + quoted());
}
