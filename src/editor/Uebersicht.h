#pragma once
// The level overview: the whole level in one picture at a scale, as the game
// draws it, with the designer's marks.
//
//   zwirk --overview FILE OUT.png [--dir DIR] [--scale F]

#include "editor/Dokument.h"
#include "editor/Marken.h"
#include "platform/Bitmap.h"
#include "shell/Levelbild.h"
#include "shell/Optionen.h"

namespace editor {

// The level's picture scaled by `Massstab` (each pixel the nearest of the
// level's), with the marks of `D` over it. Throws platform::Error when the
// picture would hold more than kMaxLevelbildpunkte.
platform::Bitmap Uebersicht(const Levelbild& Bild, const Leveldokument& D, double Massstab,
                            const Beschriftung& Schreibe);

}  // namespace editor

// Writes the overview of O.PruefDatei to O.UebersichtBild. The level is found
// as --edit finds it. Exit 0 when written; 1 when the level does not load (the
// level check's lines on standard output); 2 when a file cannot be read or
// written.
int UebersichtSchreiben(const Optionen& O, const editor::Beschriftung& Schreibe);
