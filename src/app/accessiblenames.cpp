#include "app/accessiblenames.h"

#include "forms/buttoncontrol.h"
#include "forms/imagecontrol.h"
#include "forms/maincontrols.h"
#include "forms/picturebox.h"
#include "rules/parts.h"

namespace AccessibleNames {

void describe(MainControls &c)
{
    const QString &rightEye = Parts::Names[0];
    const QString &leftEye = Parts::Names[1];
    const QString &nose = Parts::Names[2];
    const QString &mouth = Parts::Names[3];
    const QString face = QCoreApplication::translate("AccessibleNames", "顔");

    const std::pair<QWidget *, QString> named[] = {
        { c.imgKao, face },
        { c.imgRMe, rightEye },
        { c.imgLMe, leftEye },
        { c.imgHana, nose },
        { c.imgKuti, mouth },
        { c.imgTitle, QCoreApplication::translate("AccessibleNames", "クリスマス福笑い") },
        { c.ImgSori, QCoreApplication::translate("AccessibleNames", "ソリ") },
        { c.ImgSuiteki, QCoreApplication::translate("AccessibleNames", "水しぶき") },
        { c.ImgTree, QCoreApplication::translate("AccessibleNames", "ツリー") },
        // The success card or the splash card, whichever the round earned.
        { c.ImgXmas, QCoreApplication::translate("AccessibleNames", "結果") },
        { c.PicFace, face },
        { c.PicRogo, QStringLiteral("voduz") },
        { c.PicHaikei, QCoreApplication::translate("AccessibleNames", "背景") },
        { c.PicParts[0], rightEye },
        { c.PicParts[1], leftEye },
        { c.PicParts[2], nose },
        { c.PicParts[3], mouth },
        { c.Text1, QCoreApplication::translate("AccessibleNames", "顔の名前") },
    };
    for (const auto &[widget, name] : named)
        widget->setAccessibleName(name);
    for (ImageControl *star : c.ImgStar)
        star->setAccessibleName(QCoreApplication::translate("AccessibleNames", "星"));
}

}
