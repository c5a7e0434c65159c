#pragma once
// The program's run: the window is created and the first level starts at time 0,
// then the loop runs until the window closes (or a headless run's end).

#include <functional>
#include <ostream>
#include <string>

#include "platform/Application.h"

class TForm1;

void Programmlauf(platform::Application& App, TForm1& Form);

// The whole game on `App`: fresh globals, the level `Level` (empty: the
// default), the trace to `Spurstrom` when given, `Vorher` with the form before
// the first level start (to hook onto it) and `Danach` with the form at the
// end of the run.
void Spielen(platform::Application& App, const std::string& Level, std::ostream* Spurstrom,
             const std::function<void(TForm1&)>& Danach = {},
             const std::function<void(TForm1&)>& Vorher = {});
