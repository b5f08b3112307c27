#pragma once

// Assistive technologies (screen readers) see the game's controls by their
// kind: buttons as push buttons, labels as labels, pictures as images, text
// boxes as editable text, instead of anonymous fillers.
namespace Accessibility {

// Registers the interfaces of the forms' controls; once is enough, more is
// harmless.
void installFormsFactory();

}
