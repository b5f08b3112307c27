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
    return { c.imgRMe, c.imgLMe, c.imgHana, c.imgKuti };
}

FormControl *MainView::playedFace(bool created) const
{
    return created ? static_cast<FormControl *>(c.PicFace) : c.imgKao;
}

std::array<FormControl *, 4> MainView::playedParts(bool created) const
{
    if (created)
        return { c.PicParts[0], c.PicParts[1], c.PicParts[2], c.PicParts[3] };
    return { c.imgRMe, c.imgLMe, c.imgHana, c.imgKuti };
}

void MainView::showFace(bool shown)
{
    c.imgKao->setVisible(shown);
}

void MainView::showCanvas(bool shown)
{
    c.PicFace->setVisible(shown);
}

void MainView::showPartImages(bool shown)
{
    for (ImageControl *part : partImages())
        part->setVisible(shown);
}

void MainView::showCutParts(bool shown)
{
    for (PictureBox *part : c.PicParts)
        part->setVisible(shown);
}

QSizeF MainView::bounds() const
{
    return QSizeF(c.surface->QWidget::width(), c.surface->QWidget::height());
}

// ---- the status line ----

void MainView::say(const QString &text)
{
    m_said = text;
    m_sayingForNow = false;
    c.Label1->setCaption(text);
}

void MainView::sayForNow(const QString &text)
{
    m_sayingForNow = true;
    c.Label1->setCaption(text);
}

void MainView::endSayingForNow()
{
    if (!m_sayingForNow)
        return;
    m_sayingForNow = false;
    c.Label1->setCaption(m_said);
}

void MainView::setStatusFont(const QFont &font)
{
    c.Label1->setGameFont(font);
}

void MainView::showStatus(bool shown)
{
    c.Label1->setVisible(shown);
}

// ---- the title ----

void MainView::showStartUp()
{
    setFaceMenus(false);
    showCutParts(false);
    c.imgKao->setVisible(false);
    c.imgTitle->setVisible(false);
    c.Label1->setVisible(false);
}

void MainView::hopPart(int part, const QPointF &to)
{
    partImages()[size_t(part)]->Move(to.x(), to.y());
}

void MainView::showTitleWaiting(const QString &text, const QFont &font)
{
    c.PicRogo->setVisible(true);
    c.imgKao->setVisible(true);
    c.imgTitle->setVisible(true);
    setStatusFont(font);
    say(text);
    showStatus(true);
}

void MainView::leaveTitle()
{
    setFaceMenus(true);
    c.imgTitle->setVisible(false);
    c.PicRogo->setVisible(false);
}

// ---- the selection screen ----

void MainView::showSelection(const QString &sentaku, const QString &start, const QString &practice,
                             const QString &again, const QString &text, const QFont &font)
{
    c.cmdRenshu->setVisible(true);
    c.cmdSentaku->setVisible(true);
    c.cmdStart->setVisible(true);
    c.cmdMoitido->setVisible(true);
    c.cmdMoitido->setEnabled(false);
    c.cmdRenshu->setCaption(practice);
    c.cmdSentaku->setCaption(sentaku);
    c.cmdStart->setCaption(start);
    c.cmdMoitido->setCaption(again);
    setStatusFont(font);
    say(text);
}

void MainView::setChoosing(bool enabled)
{
    c.cmdSentaku->setEnabled(enabled);
}

void MainView::setStarting(bool enabled)
{
    c.cmdStart->setEnabled(enabled);
}

void MainView::setModeSwitching(bool enabled)
{
    c.cmdRenshu->setEnabled(enabled);
}

void MainView::setPlayingAgain(bool enabled)
{
    c.cmdMoitido->setEnabled(enabled);
}

void MainView::setFaceMaking(bool enabled)
{
    c.MnuSakusei->setEnabled(enabled);
}

void MainView::setFaceMenus(bool enabled)
{
    c.MnuSakusei->setEnabled(enabled);
    c.IDMAdd->setEnabled(enabled);
}

void MainView::lockSelection()
{
    c.cmdSentaku->setEnabled(false);
    c.cmdStart->setEnabled(false);
    c.MnuSakusei->setEnabled(false);
}

void MainView::unlockSelection()
{
    c.cmdSentaku->setEnabled(true);
    c.cmdStart->setEnabled(true);
    c.MnuSakusei->setEnabled(true);
}

void MainView::showRoundButtons(const QString &start, bool startEnabled, const QString &mode)
{
    c.cmdStart->setCaption(start);
    c.cmdStart->setEnabled(startEnabled);
    c.cmdRenshu->setCaption(mode);
}

void MainView::setAgainCaption(const QString &caption)
{
    c.cmdMoitido->setCaption(caption);
}

// ---- the score ----

void MainView::showScore(bool shown)
{
    c.LblScore[0]->setVisible(shown);
    c.LblScore[1]->setVisible(shown);
}

void MainView::setScore(const QString &text)
{
    c.LblScore[1]->setCaption(text);
}

// ---- the music ----

void MainView::showMusicOn(bool on)
{
    c.MnuOn->setChecked(on);
    c.MnuOff->setChecked(!on);
}

// ---- the sleigh ----

void MainView::moveSleigh(const QPointF &at)
{
    c.ImgSori->Move(at.x(), at.y());
}

void MainView::showSleigh(bool shown)
{
    c.ImgSori->setVisible(shown);
}

// ---- the result scenes ----

void MainView::showSplash(double sleighLeft)
{
    c.ImgSori->setVisible(false);
    c.ImgSuiteki->Move(sleighLeft, c.ImgSuiteki->Top());
    c.ImgSuiteki->setVisible(true);
    c.ImgXmas->setVisible(true);
}

void MainView::showSuccess(const std::vector<Flake> &snow)
{
    c.surface->Cls();
    for (const Flake &flake : snow)
        c.surface->filledCircle(flake.x, flake.y, flake.radius, QColor(255, 255, 255));
    c.ImgXmas->setVisible(true);
    c.imgKao->setVisible(false);
    c.PicFace->setVisible(false);
    showPartImages(false);
    showCutParts(false);
    c.ImgTree->setVisible(true);
    static constexpr std::array<QPoint, 5> starOffsets { QPoint(85, 90), QPoint(80, 150), QPoint(125, 170),
                                                         QPoint(50, 195), QPoint(82, 16) };
    for (size_t i = 0; i < 5; ++i)
        c.ImgStar[i]->Move(c.ImgTree->Left() + starOffsets[i].x(), c.ImgTree->Top() + starOffsets[i].y());
    c.ImgStar[0]->setVisible(true);
    c.ImgStar[2]->setVisible(true);
    c.Timer2->start();
}

void MainView::lightStars(bool firstPair)
{
    c.ImgStar[1]->setVisible(!firstPair);
    c.ImgStar[0]->setVisible(firstPair);
    c.ImgStar[3]->setVisible(!firstPair);
    c.ImgStar[4]->setVisible(!firstPair);
    c.ImgStar[2]->setVisible(firstPair);
}

void MainView::clearScenes()
{
    c.ImgXmas->setVisible(false);
    c.ImgSuiteki->setVisible(false);
    c.ImgTree->setVisible(false);
    c.Timer2->stop();
    for (ImageControl *star : c.ImgStar)
        star->setVisible(false);
}

void MainView::wipeScene()
{
    c.surface->Cls();
}

void MainView::paintBackdrop(int left, int height)
{
    const int width = static_cast<int>(std::lround(c.surface->width()));
    c.surface->bitBlt(c.PicHaikei->image(), QRect(left, 0, width, height), QPoint(0, 0));
}

// ---- the editor over the selection screen ----

void MainView::leaveSelection()
{
    for (FormControl *control : std::initializer_list<FormControl *> { c.LblScore[0], c.LblScore[1], c.imgKao,
                                                                       c.cmdMoitido, c.cmdRenshu, c.cmdSentaku,
                                                                       c.cmdStart })
        control->setVisible(false);
}

void MainView::giveBackSelection()
{
    for (FormControl *control :
         std::initializer_list<FormControl *> { c.imgKao, c.cmdMoitido, c.cmdRenshu, c.cmdSentaku, c.cmdStart })
        control->setVisible(true);
}
