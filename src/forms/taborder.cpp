/*
 * Rebuilds a window's Tab chain from where its controls stand: the stops are sorted by top, cut
 * into rows, sorted by left within each row and then chained pairwise.
 */
#include "forms/taborder.h"

#include <QWidget>
#include <algorithm>

namespace TabOrder {

void followLayout(QWidget *container)
{
    struct Stop
    {
        QWidget *widget;
        QRect place;
    };
    std::vector<Stop> stops;
    const QList<QWidget *> children = container->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops.push_back({ w, QRect(w->mapTo(container, QPoint(0, 0)), w->size()) });
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop &a, const Stop &b) { return a.place.top() < b.place.top(); });
    auto row = stops.begin();
    while (row != stops.end()) {
        // A row opened at top 100 by a control 24 high takes tops 100 to 111. qMax keeps the limit
        // below the opener's top, so even a control of no height ends its row and the loop
        // advances.
        const int limit = row->place.top() + qMax(1, row->place.height() / 2);
        auto end = std::find_if(row, stops.end(), [limit](const Stop &s) { return s.place.top() >= limit; });
        std::stable_sort(row, end, [](const Stop &a, const Stop &b) { return a.place.left() < b.place.left(); });
        row = end;
    }
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
}

}
