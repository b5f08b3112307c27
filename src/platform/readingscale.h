#pragma once

class QWidget;

// How much larger than at the game's own size a window's texts are drawn.
// The main window sets it from the scene's scale; a window opened over it
// (a party's dialogs, a question) takes it from there, and passes it on to
// the messages it opens in turn. A television across the room reads the
// same windows a desk does, only larger.
namespace ReadingScale {

// The scale of the window a widget lies in, or of the nearest window it
// was opened over that has one; 1 when none has.
double of(const QWidget *widget);

// Says the scale of a window without changing what it shows.
void set(QWidget *window, double scale);

// The largest scale up to `scale` at which a built window, as large as it
// asks to be now, still fits the work area of `room`'s screen.
double fitting(const QWidget *window, const QWidget *room, double scale);

// Grows a built window by a scale: every widget's font, the gaps and margins
// of its layouts and the minimum sizes it was given, once. Pictures keep
// their size (their owner draws them larger). The window then says this
// scale to what it opens. At 1 (or less) nothing changes at all.
void apply(QWidget *window, double scale);

}
