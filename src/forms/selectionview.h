#pragma once

// The selection screen as a screen that opens over it sees it: it asks the
// main window's view to leave it and to give it back, and never shows or
// hides the selection screen's controls itself.
class SelectionView
{
public:
    // The face preview, the four buttons and the score go out of sight.
    virtual void leaveSelection() = 0;
    // The face preview and the four buttons come back; the score stays
    // hidden until a round shows it.
    virtual void giveBackSelection() = 0;

protected:
    ~SelectionView() = default;
};
