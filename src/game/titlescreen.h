#pragma once

struct GameContext;

// The title sequence (the parts hop about, then the title waits for a
// click) and the selection screen with its 顔選択 button.
class TitleScreen
{
public:
    explicit TitleScreen(GameContext &context);

    // Start-up's first look: only the title art, the face and the parts,
    // the editor's menu items off until the selection screen.
    void startUp();

    // One tick of the title sequence; nothing once it is over.
    void titleStep();
    void pickRandomSpot();
    // A click anywhere while the title waits.
    void leaveTitle();
    void showSelectionScreen();
    void onPickClicked();
    // The selection screen previews the face in `slot`, as if 顔選択 had
    // been pressed until it came; nothing while a round is under way.
    void previewSlot(int slot);
    // A face was registered in the editor: when the selection screen shows
    // the created face's slot, its preview becomes the new face.
    void createdFaceChanged();

private:
    GameContext &m;
};
