// Where every control of the add-face dialog stands, and how it looks: the
// handlers in addfacedialog.cpp only show, hide, fill and read them.
#include "addface/addfacedialog.h"

#include "addface/addfacetexts.h"
#include "addface/namecombobox.h"
#include "addface/tabcontrol.h"
#include "addface/wraplabel.h"
#include "forms/buttoncontrol.h"
#include "forms/fonts.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picture.h"

#include <QApplication>

namespace {

// Serves both the surface and the name box, so the box has the same colour as the form around it.
const QColor LightYellow(255, 255, 192);
const QColor ButtonBlue(128, 128, 255);
const QColor DarkBlue(0, 0, 192);

// One tab's places: five top-left corners and the size of the preview. The page covers the caption
// strip too, so each y has to clear it. Six captions, three to a row and 20 high, take 40 pixels;
// the topmost entry, the second tab's image, stands at 50.
struct TabPlaces
{
    QPoint label, text, browse, view, image;
    QSize imageSize;
};

// Places inside the tab control, measured from its top-left corner.
constexpr TabPlaces Places[6] = {
    { { 18, 76 }, { 24, 100 }, { 129, 134 }, { 266, 192 }, { 208, 56 }, { 109, 110 } },
    { { 17, 92 }, { 20, 112 }, { 128, 144 }, { 268, 188 }, { 209, 50 }, { 109, 110 } },
    { { 15, 80 }, { 17, 103 }, { 125, 139 }, { 261, 179 }, { 219, 82 }, { 67, 31 } },
    { { 11, 60 }, { 15, 85 }, { 124, 120 }, { 263, 180 }, { 234, 85 }, { 64, 29 } },
    { { 8, 84 }, { 10, 104 }, { 121, 138 }, { 256, 185 }, { 231, 92 }, { 63, 38 } },
    { { 6, 79 }, { 7, 98 }, { 118, 133 }, { 263, 185 }, { 225, 85 }, { 74, 47 } },
};

// Builds the object name of one member of a row of like controls: "Label1" with 2 gives
// "Label1(2)".
QString indexed(const char *name, int i)
{
    return QLatin1String(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

}

// The file and help dialogs must be made before this runs, since its last lines copy their raw
// pointers into c.
void AddFaceDialog::buildLayout()
{
    auto *surface = new FormSurface(QStringLiteral("Form2Surface"), this, QSize(ClientWidth, ClientHeight), LightYellow);
    c.surface = surface;
    // A picture that can't be loaded becomes a null image and is skipped, so the surface keeps its
    // plain colour and the dialog still opens.
    const QImage background = Picture::load(QStringLiteral(":/builtin/addface-bg.png")).value_or(QImage());
    if (!background.isNull())
        surface->bitBlt(background, QRect(0, 0, ClientWidth, ClientHeight), QPoint(0, 0));

    // The position counts from the given parent: a tab's page for the search and view buttons, the
    // surface for the bottom row.
    auto button = [](const QString &name, QWidget *parent, const QString &caption, QPoint at, QSize size,
                     const QColor &back, const QFont &font) {
        auto *control = new ButtonControl(name, parent, caption, back);
        control->setFont(font);
        control->resizeTo(size);
        control->moveTo(at.x(), at.y());
        return control;
    };

    // Labels first: they lie behind every windowed control.
    c.guideLabel = new WrapLabel(QStringLiteral("Label2"), surface, 385);
    c.guideLabel->setGameFont(Fonts::gameFont(12, true));
    c.guideLabel->moveTo(36, 14);
    // From x 208 with a width of 289 the label ends at 497, inside the client width of 505. Only
    // its height follows the text.
    c.searchHintLabel = new WrapLabel(QStringLiteral("Label3"), surface, 289);
    c.searchHintLabel->setTextColor(QColor(255, 0, 0));
    c.searchHintLabel->setGameFont(Fonts::gameFont(9, true));
    c.searchHintLabel->setCaption(AddFaceTexts::SearchHint);
    c.searchHintLabel->moveTo(208, 40);

    c.sizeCheckImage = new ImageControl(QStringLiteral("Image2"), surface);
    c.sizeCheckImage->resizeTo(49, 49);
    c.sizeCheckImage->moveTo(24, 280);
    c.sizeCheckImage->setVisible(false);

    c.nameCombo = new NameComboBox(QStringLiteral("Combo1"), surface);
    c.nameCombo->setFont(Fonts::gameFont(9));
    c.nameCombo->setBackColor(LightYellow);
    // Wide enough for a name of eight kana beside the arrow; the tabs
    // begin two pixels to the right of it.
    c.nameCombo->resizeTo(120, 20);
    c.nameCombo->moveTo(16, 88);

    // Each caption becomes a plain QString here, so the tabs keep the wording that was in force
    // when the dialog was built.
    QStringList captions;
    for (const QString &caption : AddFaceTexts::TabCaptions)
        captions << caption;
    // The order of the captions is the order of Places and of every array filled below. The loop
    // asks for pages 0 to 5, and page() throws for an index without a caption.
    c.tabs = new TabControl(QStringLiteral("SSTab1"), surface, captions, 3, 20);
    c.tabs->setFont(Fonts::gameFont(9));
    c.tabs->setColours(QColor(255, 255, 255), DarkBlue);
    c.tabs->resizeTo(353, 224);
    c.tabs->moveTo(138, 80);

    const QFont labelFont = Fonts::gameFont(12);
    const QFont smallFont = Fonts::gameFont(9);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    // The controls are children of their page, so they appear and vanish with it when the tab
    // changes, with no work for the handlers.
    for (int i = 0; i < 6; ++i) {
        const TabPlaces &at = Places[i];
        QWidget *page = c.tabs->page(i);
        auto *label = new LabelControl(indexed("Label1", i), page, false);
        label->setGameFont(labelFont);
        label->setCaption(AddFaceTexts::CaptionFileName);
        label->resizeTo(85, 22);
        label->moveTo(at.label.x(), at.label.y());
        c.fileNameLabels[size_t(i)] = label;

        // The first two tabs hold whole faces and share a frame of 109 by 110; the other four hold
        // parts, each with a smaller frame of its own.
        const bool stretch = i < 2;
        auto *image = new ImageControl(indexed("Image1", i), page, true, stretch);
        image->resizeTo(at.imageSize);
        image->moveTo(at.image.x(), at.image.y());
        c.previews[size_t(i)] = image;

        auto *box = new TextBoxControl(indexed("Text1", i), page);
        box->setFont(smallFont);
        box->resizeTo(150, 24);
        box->moveTo(at.text.x(), at.text.y());
        c.pathBoxes[size_t(i)] = box;

        c.browseButtons[size_t(i)] = button(indexed("Command1", i), page, AddFaceTexts::CaptionBrowse, at.browse,
                                       QSize(48, 20), buttonFace, smallFont);
        c.viewButtons[size_t(i)] = button(indexed("Command2", i), page, AddFaceTexts::CaptionView, at.view,
                                       QSize(47, 19), buttonFace, smallFont);
    }

    const QFont big = Fonts::gameFont(12, true);
    // The bottom row starts at 340, clear of the tabs, which end at 80 + 224 = 304. Its tallest
    // button ends at 368, inside the client height of 378.
    c.newButton = button(QStringLiteral("Command3"), surface, AddFaceTexts::CaptionNew, { 141, 340 }, { 65, 26 },
                        ButtonBlue, big);
    c.okButton = button(QStringLiteral("cmdOK"), surface, AddFaceTexts::CaptionOk, { 220, 340 }, { 65, 26 }, ButtonBlue,
                     big);
    c.closeButton = button(QStringLiteral("cmdNG"), surface, AddFaceTexts::CaptionClose, { 303, 340 }, { 65, 28 },
                     ButtonBlue, Fonts::gameFont(9, true));
    c.helpButton = button(QStringLiteral("cmdHelp"), surface, AddFaceTexts::CaptionHelp, { 389, 340 }, { 65, 26 },
                       ButtonBlue, big);

    // Borrowed pointers: the dialog's unique_ptr members stay the owners, so nothing may delete
    // these through c.
    c.fileDialog = m_fileDialog.get();
    c.helpDialog = m_helpDialog.get();
}
