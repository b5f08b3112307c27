#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class FormSurface;
class QAction;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

// On a screen wider than the scene (a television, full screen), the black
// bars beside it become a panel at the scene's scale: on the left, big
// buttons for what a party needs (the same commands as the menu, so the
// menu bar can be left alone from the sofa); on the right, through a
// party, whose turn it is and everyone's score so far. Where the bars are
// too narrow, and at the game's own size, there is no panel at all.
class PartyPanel : public QObject
{
    Q_OBJECT
public:
    // The menu's own commands, which the panel's buttons trigger.
    struct Commands
    {
        QAction *party = nullptr;
        QAction *makeFace = nullptr;
        QAction *album = nullptr;
        QAction *card = nullptr;
        QAction *fullScreen = nullptr;
    };
    // A party as the panel shows it: the players in turn order, their
    // scores so far (none yet for those still to play) and whose turn it is.
    struct Standings
    {
        QStringList players;
        std::vector<std::optional<int>> scores;
        int turn = 0;
    };

    // Bars narrower than this, in the scene's pixels, show no panel.
    static constexpr int LeastRoom = 120;
    // The panel's width in the scene's pixels, at most.
    static constexpr int Width = 170;

    PartyPanel(FormSurface *surface, const Commands &commands);

    // Some commands know only when asked whether they can be used now (as
    // the menu asks as it opens): the panel asks through this while shown.
    void setRefresh(std::function<void()> refresh);
    void setStandings(const std::optional<Standings> &standings);
    // 全画面を終える is offered in full screen only.
    void setFullScreen(bool fullScreen);

    QFrame *commandPanel() const { return m_commands; }
    QFrame *partyPanel() const { return m_party; }
    QPushButton *partyButton() const { return m_partyButton; }
    QPushButton *makeFaceButton() const { return m_makeFaceButton; }
    QPushButton *albumButton() const { return m_albumButton; }
    QPushButton *cardButton() const { return m_cardButton; }
    QPushButton *leaveFullScreenButton() const { return m_leaveFullScreenButton; }
    QLabel *turnLabel() const { return m_turn; }
    // What the party side says, a row a player: name and score.
    QStringList rows() const;

private:
    QPushButton *addButton(QAction *action, const QString &name, const QString &caption = QString());
    void layOut();
    void fillRows();
    void refresh();

    FormSurface *m_surface;
    QFrame *m_commands = nullptr;
    QFrame *m_party = nullptr;
    QVBoxLayout *m_commandLayout = nullptr;
    QVBoxLayout *m_partyLayout = nullptr;
    QGridLayout *m_rowLayout = nullptr;
    QPushButton *m_partyButton = nullptr;
    QPushButton *m_makeFaceButton = nullptr;
    QPushButton *m_albumButton = nullptr;
    QPushButton *m_cardButton = nullptr;
    QPushButton *m_leaveFullScreenButton = nullptr;
    std::vector<QPushButton *> m_buttons;
    QLabel *m_heading = nullptr;
    QLabel *m_turn = nullptr;
    std::vector<std::pair<QLabel *, QLabel *>> m_rows;
    std::optional<Standings> m_standings;
    bool m_fullScreen = false;
    double m_scale = 1.0;
    QTimer *m_refreshTimer = nullptr;
    std::function<void()> m_refresh;
};
