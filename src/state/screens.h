#pragma once

// Which screen of the main window is showing. Its controllers set it as
// they take the window over and read it back from here, never from a
// control's visibility or caption.
enum class Screen {
    Title,     // the parts hop about, then the title waits for a click
    Selection, // a face to choose, スタート, and the menu's editor
    Round,     // from スタート to もう一度: play, unveiling and result
    Editor,    // the face editor has the canvas and the part boxes
    HandOver,  // a party between two players: who is next, and their start
};

class Screens
{
public:
    Screen current() const { return m_current; }
    bool showing(Screen screen) const { return m_current == screen; }
    void show(Screen screen) { m_current = screen; }

private:
    Screen m_current = Screen::Title;
};
