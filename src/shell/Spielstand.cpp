#include "shell/Spielstand.h"

#include <typeinfo>

#include "objects/uTeleporter.h"

namespace {

// Entry by entry: the same object at another moment (the same Kennung, in
// states of one level start) takes over what play changes; another object of
// the same class takes over every value; anything else is copied anew.
void KopiereListe(std::vector<std::unique_ptr<TNichtLebende>>& Ziel,
                  const std::vector<std::unique_ptr<TNichtLebende>>& Quelle, bool EinLevelstart) {
  // Whether a teleporter came, went or was overwritten: only then may a
  // teleporter's partner be another object now.
  bool Umgebaut = false;
  for (std::size_t i = Quelle.size(); i < Ziel.size(); ++i) {
    Umgebaut = Umgebaut || Ziel[i]->AlsTeleporter() != nullptr;
  }
  if (Ziel.size() > Quelle.size()) Ziel.resize(Quelle.size());
  for (std::size_t i = 0; i < Quelle.size(); ++i) {
    const TNichtLebende& Q = *Quelle[i];
    if (i < Ziel.size() && EinLevelstart && Ziel[i]->Kennung != 0 &&
        Ziel[i]->Kennung == Q.Kennung) {
      Ziel[i]->KopiereVeraenderliches(Q);
      continue;
    }
    Umgebaut = Umgebaut || Q.AlsTeleporter() != nullptr ||
               (i < Ziel.size() && Ziel[i]->AlsTeleporter() != nullptr);
    if (i == Ziel.size()) {
      Ziel.push_back(Q.Klon());
    } else if (typeid(*Ziel[i]) == typeid(Q)) {
      Ziel[i]->Kopiere(Q);
    } else {
      Ziel[i] = Q.Klon();
    }
  }
  // A teleporter leads to the copy of its partner.
  if (!Umgebaut) return;
  for (std::size_t i = 0; i < Quelle.size(); ++i) {
    const TTeleporter* Q = Quelle[i]->AlsTeleporter();
    if (Q == nullptr) continue;
    auto& T = static_cast<TTeleporter&>(*Ziel[i]);
    T.Partner = nullptr;
    for (std::size_t k = 0; k < Quelle.size() && Q->Partner != nullptr; ++k) {
      if (Quelle[k].get() == Q->Partner) T.Partner = static_cast<TTeleporter*>(Ziel[k].get());
    }
  }
}

template <class T>
void KopiereGleichartige(std::vector<std::unique_ptr<T>>& Ziel,
                         const std::vector<std::unique_ptr<T>>& Quelle) {
  if (Ziel.size() > Quelle.size()) Ziel.resize(Quelle.size());
  for (std::size_t i = 0; i < Quelle.size(); ++i) {
    if (i == Ziel.size()) {
      Ziel.push_back(std::make_unique<T>(*Quelle[i]));
    } else {
      *Ziel[i] = *Quelle[i];
    }
  }
}

template <class T>
void KopiereEines(std::unique_ptr<T>& Ziel, const std::unique_ptr<T>& Quelle) {
  if (Quelle == nullptr) {
    Ziel.reset();
  } else if (Ziel == nullptr) {
    Ziel = std::make_unique<T>(*Quelle);
  } else {
    *Ziel = *Quelle;
  }
}

}  // namespace

Spielstand& Spielstand::operator=(const Spielstand& Quelle) {
  if (this == &Quelle) return *this;
  static_cast<Spielwerte&>(*this) = Quelle;
  // States of one level start share its background.
  const bool EinLevelstart = Map != nullptr && Map == Quelle.Map;
  Map = Quelle.Map;
  KopiereEines(Figur, Quelle.Figur);
  KopiereListe(Objekte, Quelle.Objekte, EinLevelstart);
  KopiereGleichartige(GegnerListe, Quelle.GegnerListe);
  Timer = Quelle.Timer;
  Lauf = Quelle.Lauf;
  return *this;
}

void Spielstand::SpielZuruecksetzen() {
  Objekte.clear();
  GegnerListe.clear();
  Figur.reset();
  Map.reset();
  static_cast<Spielwerte&>(*this) = Spielwerte{};
}
