#pragma once

#include <QString>

struct GameContext;

// The carol: opened at start-up, looped by the window's timer, switched by
// the ＢＧＭ menu and closed at the end. It speaks to the music device
// only in command texts.
class Music
{
public:
    explicit Music(GameContext &context);

    void open(const QString &path);
    // musicTimer's first duty: back to the start once the song has ended.
    void loopCheck();
    void onMusicOn();
    void onMusicOff();
    void close();

    QString BgmPath;
    QString BgmLength;
    QString MciReply;

private:
    void send(const QString &command);
    QString quoted() const;

    GameContext &m;
};
