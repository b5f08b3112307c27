#include "platform/readingscale.h"

#include <QBoxLayout>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const char *const Property = "voduzReadingScale";

int grown(int pixels, double scale)
{
    return int(std::lround(pixels * scale));
}

void growLayout(QLayout *layout, double scale)
{
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(grown(m.left(), scale), grown(m.top(), scale), grown(m.right(), scale),
                               grown(m.bottom(), scale));
    // A gap left to the style reads as -1 here; the style's usual gap is
    // what the window was laid out with.
    const auto gap = [scale](int pixels) { return grown(pixels < 0 ? 6 : pixels, scale); };
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        grid->setHorizontalSpacing(gap(grid->horizontalSpacing()));
        grid->setVerticalSpacing(gap(grid->verticalSpacing()));
    } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        form->setHorizontalSpacing(gap(form->horizontalSpacing()));
        form->setVerticalSpacing(gap(form->verticalSpacing()));
    } else {
        layout->setSpacing(gap(layout->spacing()));
    }
}

}

namespace ReadingScale {

double of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant scale = w->property(Property);
        if (scale.isValid())
            return std::max(1.0, scale.toDouble());
    }
    return 1.0;
}

double fitting(const QWidget *window, const QWidget *room, double scale)
{
    const QScreen *screen = room ? room->screen() : QGuiApplication::primaryScreen();
    const QSize wanted = window ? window->sizeHint() : QSize();
    if (!screen || wanted.isEmpty() || !(scale > 1.0))
        return scale;
    // A little room for the window's frame and title.
    const QSize area = screen->availableGeometry().size() * 0.95;
    return std::max(1.0, std::min({ scale, double(area.width()) / wanted.width(), double(area.height()) / wanted.height() }));
}

void set(QWidget *window, double scale)
{
    if (window)
        window->setProperty(Property, scale);
}

void apply(QWidget *window, double scale)
{
    if (!window)
        return;
    set(window, scale);
    if (!(scale > 1.0))
        return;
    // Every font as it is drawn now, before any is changed: a child's font
    // follows its parent's, and would otherwise grow twice.
    std::vector<QWidget *> widgets { window };
    for (QWidget *child : window->findChildren<QWidget *>())
        widgets.push_back(child);
    std::vector<QFont> fonts;
    fonts.reserve(widgets.size());
    for (QWidget *w : widgets) {
        QFont f = w->font();
        const int pixels = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
        f.setPixelSize(std::max(1, grown(pixels, scale)));
        fonts.push_back(f);
    }
    for (size_t i = 0; i < widgets.size(); ++i) {
        QWidget *w = widgets[i];
        w->setFont(fonts[i]);
        const QSize least = w->minimumSize();
        if (!least.isNull())
            w->setMinimumSize(grown(least.width(), scale), grown(least.height(), scale));
    }
    // The window's own layout and every one inside it, each once.
    for (QLayout *layout : window->findChildren<QLayout *>())
        growLayout(layout, scale);
}

}
