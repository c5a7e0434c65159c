#include "objects/uStart.h"

// The start marker stays where it is and does nothing when touched.
void TStart::Beruehrt(Welt&, TFigur&) {}
