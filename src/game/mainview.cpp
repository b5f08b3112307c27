#include "game/mainview.h"

#include "forms/buttoncontrol.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picturebox.h"

#include <QAction>
#include <QTimer>
#include <cmath>

MainView::MainView(const MainControls &controls)
    : c(controls)
{
}

// ---- the face and its parts ----

std::array<ImageControl *, 4> MainView::partImages() const
{
    return { c.rightEyeImage, c.leftEyeImage, c.noseImage, c.mouthImage };
}

FormControl *MainView::playedFace(bool created) const
{
    return created ? static_cast<FormControl *>(c.canvas) : c.faceImage;
}

std::array<FormControl *, 4> MainView::playedParts(bool created) const
{
    if (created)
        return { c.cutParts[0], c.cutParts[1], c.cutParts[2], c.cutParts[3] };
    return { c.rightEyeImage, c.leftEyeImage, c.noseImage, c.mouthImage };
}

void MainView::showFace(bool shown)
{
    c.faceImage->setVisible(shown);
}

void MainView::showCanvas(bool shown)
{
    c.canvas->setVisible(shown);
}

void MainView::showPartImages(bool shown)
{
    for (ImageControl *part : partImages())
        part->setVisible(shown);
}

void MainView::showCutParts(bool shown)
{
    for (PictureBox *part : c.cutParts)
        part->setVisible(shown);
}

QSizeF MainView::bounds() const
{
    return QSizeF(c.surface->width(), c.surface->height());
}

// ---- the status line ----

void MainView::say(const QString &text)
{
    m_said = text;
    m_sayingForNow = false;
    c.statusLabel->setCaption(text);
}

void MainView::sayForNow(const QString &text)
{
    m_sayingForNow = true;
    c.statusLabel->setCaption(text);
}

void MainView::endSayingForNow()
{
    if (!m_sayingForNow)
        return;
    m_sayingForNow = false;
    c.statusLabel->setCaption(m_said);
}

void MainView::setStatusFont(const QFont &font)
{
    c.statusLabel->setGameFont(font);
}

void MainView::showStatus(bool shown)
{
    c.statusLabel->setVisible(shown);
}

// ---- the title ----

void MainView::showStartUp()
{
    setFaceMenus(false);
    showCutParts(false);
    c.faceImage->setVisible(false);
    c.titleImage->setVisible(false);
    c.statusLabel->setVisible(false);
}

void MainView::hopPart(int part, const QPointF &to)
{
    partImages()[size_t(part)]->moveTo(to.x(), to.y());
}

void MainView::showTitleWaiting(const QString &text, const QFont &font)
{
    c.logo->setVisible(true);
    c.faceImage->setVisible(true);
    c.titleImage->setVisible(true);
    setStatusFont(font);
    say(text);
    showStatus(true);
}

void MainView::leaveTitle()
{
    setFaceMenus(true);
    c.titleImage->setVisible(false);
    c.logo->setVisible(false);
}

// ---- the selection screen ----

void MainView::showSelection(const QString &pick, const QString &start, const QString &practice,
                             const QString &again, const QString &text, const QFont &font)
{
    c.modeButton->setVisible(true);
    c.pickButton->setVisible(true);
    c.startButton->setVisible(true);
    c.againButton->setVisible(true);
    c.againButton->setEnabled(false);
    c.modeButton->setCaption(practice);
    c.pickButton->setCaption(pick);
    c.startButton->setCaption(start);
    c.againButton->setCaption(again);
    setStatusFont(font);
    say(text);
}

void MainView::setChoosing(bool enabled)
{
    c.pickButton->setEnabled(enabled);
}

void MainView::setStarting(bool enabled)
{
    c.startButton->setEnabled(enabled);
}

void MainView::setModeSwitching(bool enabled)
{
    c.modeButton->setEnabled(enabled);
}

void MainView::setPlayingAgain(bool enabled)
{
    c.againButton->setEnabled(enabled);
}

void MainView::setFaceMaking(bool enabled)
{
    c.makeFaceAction->setEnabled(enabled);
}

void MainView::setFaceMenus(bool enabled)
{
    c.makeFaceAction->setEnabled(enabled);
    c.addFaceAction->setEnabled(enabled);
}

void MainView::lockSelection()
{
    c.pickButton->setEnabled(false);
    c.startButton->setEnabled(false);
    c.makeFaceAction->setEnabled(false);
}

void MainView::unlockSelection()
{
    c.pickButton->setEnabled(true);
    c.startButton->setEnabled(true);
    c.makeFaceAction->setEnabled(true);
}

void MainView::showRoundButtons(const QString &start, bool startEnabled, const QString &mode)
{
    c.startButton->setCaption(start);
    c.startButton->setEnabled(startEnabled);
    c.modeButton->setCaption(mode);
}

void MainView::setAgainCaption(const QString &caption)
{
    c.againButton->setCaption(caption);
}

// ---- the score ----

void MainView::showScore(bool shown)
{
    c.scoreLabels[0]->setVisible(shown);
    c.scoreLabels[1]->setVisible(shown);
}

void MainView::setScore(const QString &text)
{
    c.scoreLabels[1]->setCaption(text);
}

// ---- the music ----

void MainView::showMusicOn(bool on)
{
    c.musicOnAction->setChecked(on);
    c.musicOffAction->setChecked(!on);
}

// ---- the sleigh ----

void MainView::moveSleigh(const QPointF &at)
{
    c.sleigh->moveTo(at.x(), at.y());
}

void MainView::showSleigh(bool shown)
{
    c.sleigh->setVisible(shown);
}

// ---- the result scenes ----

void MainView::showSplash(double sleighLeft)
{
    c.sleigh->setVisible(false);
    c.splash->moveTo(sleighLeft, c.splash->gameTop());
    c.splash->setVisible(true);
    c.resultPicture->setVisible(true);
}

void MainView::showSuccess(const std::vector<Flake> &snow)
{
    c.surface->clearDrawing();
    for (const Flake &flake : snow)
        c.surface->filledCircle(flake.x, flake.y, flake.radius, QColor(255, 255, 255));
    c.resultPicture->setVisible(true);
    c.faceImage->setVisible(false);
    c.canvas->setVisible(false);
    showPartImages(false);
    showCutParts(false);
    c.tree->setVisible(true);
    static constexpr std::array<QPoint, 5> starOffsets { QPoint(85, 90), QPoint(80, 150), QPoint(125, 170),
                                                         QPoint(50, 195), QPoint(82, 16) };
    for (size_t i = 0; i < 5; ++i)
        c.stars[i]->moveTo(c.tree->gameLeft() + starOffsets[i].x(), c.tree->gameTop() + starOffsets[i].y());
    c.stars[0]->setVisible(true);
    c.stars[2]->setVisible(true);
    c.starTimer->start();
}

void MainView::lightStars(bool firstPair)
{
    c.stars[1]->setVisible(!firstPair);
    c.stars[0]->setVisible(firstPair);
    c.stars[3]->setVisible(!firstPair);
    c.stars[4]->setVisible(!firstPair);
    c.stars[2]->setVisible(firstPair);
}

void MainView::clearScenes()
{
    c.resultPicture->setVisible(false);
    c.splash->setVisible(false);
    c.tree->setVisible(false);
    c.starTimer->stop();
    for (ImageControl *star : c.stars)
        star->setVisible(false);
}

void MainView::wipeScene()
{
    c.surface->clearDrawing();
}

void MainView::paintBackdrop(int left, int height)
{
    const int width = static_cast<int>(std::lround(c.surface->gameSize().width()));
    c.surface->bitBlt(c.backdrop->image(), QRect(left, 0, width, height), QPoint(0, 0));
}

// ---- the editor over the selection screen ----

void MainView::leaveSelection()
{
    for (FormControl *control : std::initializer_list<FormControl *> { c.scoreLabels[0], c.scoreLabels[1], c.faceImage,
                                                                       c.againButton, c.modeButton, c.pickButton,
                                                                       c.startButton })
        control->setVisible(false);
}

void MainView::giveBackSelection()
{
    for (FormControl *control :
         std::initializer_list<FormControl *> { c.faceImage, c.againButton, c.modeButton, c.pickButton, c.startButton })
        control->setVisible(true);
}
