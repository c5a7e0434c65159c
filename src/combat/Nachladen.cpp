// The reload timers: each makes its own kind of weapon ready again, in hand or
// not, and then switches itself off.

#include "shell/uMain.h"

namespace {

void MacheBereit(const char* WaffenName, platform::Timer& Timer) {
  if (Figur != nullptr) {
    for (std::size_t i = 0; i < Figur->Waffen.size(); ++i) {
      if (Figur->Waffen[i]->WaffenName == WaffenName) Figur->Waffen[i]->Bereit = true;
    }
  }
  Timer.SetEnabled(false);
}

}  // namespace

void TForm1::tmrMGTimer() { MacheBereit("mg", tmrMG); }
void TForm1::tmrLaserTimer() { MacheBereit("laser", tmrLaser); }
void TForm1::tmrMiniTimer() { MacheBereit("mini", tmrMini); }
