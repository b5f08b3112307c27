#pragma once

class QWidget;

namespace TabOrder {

// Puts the controls of a window that take the focus by the Tab key into
// the order in which they are read: row by row from the top, each row from
// the left. Controls whose tops lie within half a control's height of each
// other share a row (buttons placed a pixel or two apart).
void followLayout(QWidget *container);

}
