#pragma once

class QString;

// The status line under the scene, as the screens that speak on it see it:
// one owner keeps what it says, so a word for the moment (a registration
// under way) can end by putting back what was said before it, and no screen
// has to remember another's text or read a caption back.
class StatusLine
{
public:
    // What the status line says until something else is said.
    virtual void say(const QString &text) = 0;
    // A word for the moment; endSayingForNow puts back what was said
    // before it. Anything said meanwhile ends the moment too.
    virtual void sayForNow(const QString &text) = 0;
    virtual void endSayingForNow() = 0;
    // What was last said to stay (not a word for the moment).
    virtual const QString &said() const = 0;

protected:
    ~StatusLine() = default;
};
