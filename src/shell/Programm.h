#pragma once
// The program's run: the window is created and the first level starts at time 0,
// then the loop runs until the window closes (or a headless run's end).

#include "platform/Application.h"

class TForm1;

void Programmlauf(platform::Application& App, TForm1& Form);
