#pragma once

#include <QProcessEnvironment>
#include <QString>

// Whether a window can be opened here, asked before Qt starts its window
// system: when the display Qt picks does not answer, Qt aborts with advice to
// reinstall, which sends the player looking in the wrong place.
namespace DisplayProbe {

struct Result
{
    bool available = true;
    QString reason; // why not, as a phrase for the message; empty when available
};

// Follows Qt's own choice on this system: a platform named in QT_QPA_PLATFORM
// is taken on trust; otherwise a Wayland socket or an X server on DISPLAY
// that accepts a connection (checked with a bounded wait) will do.
Result probe(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

}
