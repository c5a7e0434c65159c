#pragma once
// index.html?bench=1: the game tick measured in the page, as bench/ measures it
// on the desktop (Tick/Map101 ...), and as a ratio to one plain copy of a
// 500 x 500 frame timed in the same page (x_floor), so that the two figures can
// be set side by side whatever the machine's speed.

// Prints one line per measurement; 0 when every recorded run won.
int TaktMessen();
