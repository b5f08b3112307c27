/*
 * Pairs the main window's controls with spoken names in one table, then sets them in a single
 * pass. The controls must all exist by then, since their pointers are used unchecked. Texts are
 * translated during the call, so a translator installed later has no effect on them until
 * describe() runs again.
 */
#include "app/accessiblenames.h"

#include "forms/buttoncontrol.h"
#include "forms/imagecontrol.h"
#include "forms/maincontrols.h"
#include "forms/picturebox.h"
#include "rules/parts.h"

namespace AccessibleNames {

void describe(MainControls &c)
{
    // Parts are indexed right eye, left eye, nose, mouth, and cutParts below follows the same
    // order.
    const QString &rightEye = Parts::Names[0];
    const QString &leftEye = Parts::Names[1];
    const QString &nose = Parts::Names[2];
    const QString &mouth = Parts::Names[3];
    const QString face = QCoreApplication::translate("AccessibleNames", "顔");

    const std::pair<QWidget *, QString> named[] = {
        { c.faceImage, face },
        { c.rightEyeImage, rightEye },
        { c.leftEyeImage, leftEye },
        { c.noseImage, nose },
        { c.mouthImage, mouth },
        { c.titleImage, QCoreApplication::translate("AccessibleNames", "クリスマス福笑い") },
        { c.sleigh, QCoreApplication::translate("AccessibleNames", "ソリ") },
        { c.splash, QCoreApplication::translate("AccessibleNames", "水しぶき") },
        { c.tree, QCoreApplication::translate("AccessibleNames", "ツリー") },
        // The success card or the splash card, whichever the round earned.
        { c.resultPicture, QCoreApplication::translate("AccessibleNames", "結果") },
        { c.canvas, face },
        { c.logo, QStringLiteral("voduz") },
        { c.backdrop, QCoreApplication::translate("AccessibleNames", "背景") },
        { c.cutParts[0], rightEye },
        { c.cutParts[1], leftEye },
        { c.cutParts[2], nose },
        { c.cutParts[3], mouth },
        { c.nameBox, QCoreApplication::translate("AccessibleNames", "顔の名前") },
    };
    for (const auto &[widget, name] : named)
        widget->setAccessibleName(name);
    // The stars share one name, so they need no rows in the table.
    for (ImageControl *star : c.stars)
        star->setAccessibleName(QCoreApplication::translate("AccessibleNames", "星"));
}

}
