#pragma once

struct MainControls;

namespace AccessibleNames {

// Names the main window's pictures by what they show and its name box by
// what it asks for, so that a screen reader has something to say of them.
void describe(MainControls &c);

}
