#pragma once

struct AddFaceControls;

// Assistive technologies see the add-face dialog's own kinds of control:
// the tabs as page tabs, the name box as an editable combo box, the
// guidance texts as labels.
namespace AddFaceAccessibility {

// Registers the interfaces of this dialog's controls; once is enough, more
// is harmless.
void installFactory();

// Names the dialog's pictures by the part each shows, and its boxes by what
// they ask for.
void describe(AddFaceControls &c);

}
