#pragma once

// Assistive technologies (screen readers) see the game's controls by their
// kind: buttons as push buttons, labels as labels, pictures as images, text
// boxes as editable text, instead of anonymous fillers.
#include <QString>

class QWidget;

namespace Accessibility {

// The name a control gives assistive technologies: the one it was given,
// never its bare control name ("imgKao"), which means nothing to a player.
QString givenName(const QWidget *widget);

// Registers the interfaces of the forms' controls; once is enough, more is
// harmless.
void installFormsFactory();

}
