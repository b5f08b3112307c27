/*
 * Each fake service records what it was asked and replies from values the test sets beforehand, so
 * game code runs without windows, sound or waiting. Queued replies are used up from the front, one
 * for each call; an empty queue falls back to a fixed default, so a test scripts only the calls it
 * cares about. FakePlatform owns one of each and bundles them into the Platform handed to the
 * game, while the test keeps reaching the fakes directly.
 */
#pragma once

// Scriptable stand-ins for everything the game takes from the system, and
// a temporary application folder built from the shipped data files.

#include "media/mediacommands.h"
#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "platform/savefilechooser.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class FakeMessageBox : public MessageBoxService
{
public:
    struct Shown
    {
        QString text;
        MsgButtons buttons;
        MsgIcon icon;
    };
    std::vector<Shown> shown;
    // Taken in the order the boxes appear; an answer is not checked against the buttons of the box
    // that receives it.
    std::deque<MsgResult> answers;
    // What happens elsewhere while a box waits for its answer.
    std::function<void(const QString &text)> whileShown;

    MsgResult show(QWidget *, const QString &text, MsgButtons buttons, MsgIcon icon) override
    {
        // Recorded before the callback runs, so whileShown can already find this box at the end of
        // shown.
        shown.push_back({ text, buttons, icon });
        if (whileShown)
            whileShown(text);
        // Read only after the callback, which may therefore still queue the answer for this very
        // box. A box opened from within the callback takes its answer first.
        if (!answers.empty()) {
            const MsgResult r = answers.front();
            answers.pop_front();
            return r;
        }
        // Unscripted boxes are agreed to: Yes for a yes/no question, Ok for any other set of
        // buttons.
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    }
};

class FakeFileChooser : public FileChooser
{
public:
    // A queued nullopt stands for a cancelled dialog, and so does an empty queue; queue one
    // explicitly to cancel before a later choice.
    std::deque<std::optional<QString>> answers;
    std::vector<QStringList> filtersSeen;

    std::optional<QString> chooseFile(QWidget *, const QStringList &nameFilters) override
    {
        filtersSeen.push_back(nameFilters);
        if (answers.empty())
            return std::nullopt;
        auto r = answers.front();
        answers.pop_front();
        return r;
    }
};

class FakeSaveFileChooser : public SaveFileChooser
{
public:
    struct Asked
    {
        QString suggestedPath;
        QStringList nameFilters;
        QString defaultSuffix;
    };
    std::deque<std::optional<QString>> answers;
    std::vector<Asked> asked;

    std::optional<QString> chooseSaveFile(QWidget *, const QString &suggestedPath, const QStringList &nameFilters,
                                          const QString &defaultSuffix) override
    {
        // The request is stored even when the reply is a cancel, so a test can check what was
        // suggested either way.
        asked.push_back({ suggestedPath, nameFilters, defaultSuffix });
        if (answers.empty())
            return std::nullopt;
        auto r = answers.front();
        answers.pop_front();
        return r;
    }
};

class FakeHelp : public HelpViewer
{
public:
    std::vector<std::pair<QString, int>> shown;
    void showTopic(QWidget *, const QString &helpFile, int context) override { shown.emplace_back(helpFile, context); }
};

// A clock the test moves; with autoStep it moves on by itself at every read,
// so a sleigh flight runs without waiting.
class FakeTicks : public TickSource
{
public:
    uint32_t now = 1000;
    uint32_t autoStep = 0;
    // How often the game has looked at the clock: only the sleigh's flight
    // does, once or twice on each of its turns.
    int reads = 0;
    uint32_t tickCount() override
    {
        ++reads;
        // The reading is the time before the step: with now at 1000 and autoStep at 50, two reads
        // give 1000 and 1050.
        const uint32_t t = now;
        now += autoStep;
        return t;
    }
};

class FakeRandom : public RandomSource
{
public:
    // Once these are used up, every further draw returns fallback.
    std::deque<float> values;
    float fallback = 0.5f;
    int reseeds = 0;
    // Holds fallback values too, so its size is the number of draws made.
    std::vector<float> drawn;
    // Only counted: the scripted values stay in place, so a reseed does not disturb the sequence.
    void reseedFromClock() override { ++reseeds; }
    float next() override
    {
        float v = fallback;
        if (!values.empty()) {
            v = values.front();
            values.pop_front();
        }
        drawn.push_back(v);
        return v;
    }
};

class FakeMedia : public MediaCommands
{
public:
    QStringList commands;
    QStringList sounds;
    double length = 60000;
    double position = 0;

    int mciSendString(const QString &command, QString &reply) override
    {
        commands << command;
        QString text;
        // The leading space makes it match a whole last word. Commands ending in neither word get
        // an empty text.
        if (command.endsWith(QLatin1String(" length")))
            text = QString::number(length, 'f', 0);
        else if (command.endsWith(QLatin1String(" position")))
            text = QString::number(position, 'f', 0);
        // Filled up with null characters to ReplyLength, like a fixed buffer, so callers must cut
        // the text at the first null themselves.
        reply = text + QString(ReplyLength - text.size(), QChar(0));
        return 0;
    }
    bool sndPlaySound(const QString &path, unsigned flags) override
    {
        // Path and flags are joined into one string, for example a.wav|1, so a test can compare
        // both at once.
        sounds << path + QStringLiteral("|") + QString::number(flags);
        return true;
    }
};

// The shipped data files in a folder of the test's own.
class TestAppFolder
{
public:
    TestAppFolder()
    {
        const QDir data(QStringLiteral(VODUZ_DATA_DIR));
        for (const QString &name : data.entryList(QDir::Files))
            QFile::copy(data.filePath(name), m_dir.filePath(name));
    }
    QString path() const { return QDir::toNativeSeparators(m_dir.path()); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    // Deletes the folder when destroyed, so this object must outlive whatever uses its paths.
    QTemporaryDir m_dir;
};

struct FakePlatform
{
    FakeMessageBox messageBox;
    FakeFileChooser fileChooser;
    FakeSaveFileChooser saveFileChooser;
    FakeHelp help;
    FakeTicks ticks;
    FakeRandom random;
    FakeMedia media;
    // Declared last because members are initialised in order of declaration: the fakes must exist
    // before they are passed in.
    Platform platform { messageBox, fileChooser, saveFileChooser, help, ticks, random, media };
};
