// Frame pacing: waits for the next frame boundary of the screen showing a widget.
#pragma once

class QWidget;

// Returns at the next multiple of the screen's frame period (its refresh rate; 60 Hz when the
// screen does not tell), so that successive calls follow the display at its own speed.
void waitForRetrace(const QWidget* window);
