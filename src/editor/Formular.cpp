/*
 * Holds the texts of a form and turns them into a list of changes. The window types straight into
 * the focused entry's text, so Abgleich finds out what was typed by comparing it with the text at
 * arrival; moving the focus and collecting the changes both run it first. Collecting yields either
 * all changes or one message.
 */
#include "editor/Formular.h"

#include "editor/Feldtitel.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace editor {

namespace {

// Why the text cannot be the field's value, by the field's kind; none when it can.
std::optional<std::string> Erwartet(const Feld& F, const std::string& Text) {
  const std::string Gesehen = Text.empty() ? "nothing" : "'" + Text + "'";
  switch (F.Art) {
    case Feldart::Zahl:
      try {
        (void)platform::StrToInt(Text);
        return std::nullopt;
      } catch (const platform::ConvertError&) {
        return "expected a whole number from -2147483648 to 2147483647, not " + Gesehen;
      }
    case Feldart::Wahrheit:
      // Only these two spellings pass; "True" is refused.
      if (Text == "true" || Text == "false") return std::nullopt;
      return "expected true or false, not " + Gesehen;
    case Feldart::Bild:
      if (!Text.empty() && Text.find(',') == std::string::npos) return std::nullopt;
      return "expected the name of a picture of bilder/ (without .bmp and without a comma), not " +
             Gesehen;
    case Feldart::Text:
      if (!Text.empty() && Text.find(',') == std::string::npos) return std::nullopt;
      return "expected a name without a comma (" + std::string(F.Bedeutung) + "), not " + Gesehen;
  }
  return std::nullopt;
}

}  // namespace

Formular::Formular(std::vector<std::pair<const Feld*, std::string>> Felder, std::size_t Fokus) {
  for (auto& [F, Wert] : Felder) {
    // The copy must be made before the next line moves Wert away.
    std::string Text = Wert == kMehrere ? std::string() : Wert;
    Eintraege_.push_back({F, std::move(Wert), std::move(Text)});
  }
  // An entry without a field keeps Eintraege_[Fokus_] valid and N in Weiter above zero;
  // Aenderungen skips it.
  if (Eintraege_.empty()) Eintraege_.push_back({nullptr, "", ""});
  Fokus_ = Fokus < Eintraege_.size() ? Fokus : 0;
  Ankunft_ = Eintraege_[Fokus_].Text;
}

void Formular::Weiter(bool Zurueck) {
  const std::size_t N = Eintraege_.size();
  // N is added first so that going back from 0 does not wrap below zero: with three fields, (0 + 3
  // - 1) % 3 is 2.
  Fokussiere(Zurueck ? (Fokus_ + N - 1) % N : (Fokus_ + 1) % N);
}

void Formular::Fokussiere(std::size_t Nr) {
  if (Nr >= Eintraege_.size()) return;
  // Settles the field being left, so it must run before Fokus_ changes.
  Abgleich();
  Fokus_ = Nr;
  Frisch_ = true;
  Ankunft_ = Eintraege_[Fokus_].Text;
}

void Formular::Setze(std::size_t Nr, std::string Text) {
  if (Nr >= Eintraege_.size()) return;
  Fokussiere(Nr);
  Eintraege_[Nr].Text = std::move(Text);
  // Were the field still fresh, Abgleich would take the text for typing: 100 put over 10 would
  // shrink to 0.
  Frisch_ = false;
}

// With 120 at arrival, 1205 becomes 5, and 12 becomes empty. It must run between a Backspace and
// the next character, since 127 would match neither case and stay whole.
void Formular::Abgleich() {
  std::string& Text = Eintraege_[Fokus_].Text;
  if (!Frisch_ || Text == Ankunft_) return;
  if (Text.size() > Ankunft_.size() && Text.starts_with(Ankunft_)) {
    Text.erase(0, Ankunft_.size());
  } else if (Text.size() < Ankunft_.size() && Ankunft_.starts_with(Text)) {
    Text.clear();
  }
  Frisch_ = false;
}

std::variant<std::vector<Bearbeitung::Feldwert>, std::string> Formular::Aenderungen() {
  Abgleich();
  std::vector<Bearbeitung::Feldwert> Liste;
  for (std::size_t i = 0; i < Eintraege_.size(); ++i) {
    const Eintrag& E = Eintraege_[i];
    if (E.F == nullptr) continue;
    // Untouched: the value as it was, or left empty where the objects differ.
    if (E.Text == E.Vorher || (E.Vorher == kMehrere && E.Text.empty())) continue;
    // An emptied picture field counts as a change and is refused here, with "not nothing" at the
    // end of the message.
    if (const auto Grund = Erwartet(*E.F, E.Text)) {
      Fokus_ = i;
      return Feldtitel(*E.F) + ": " + *Grund;
    }
    Liste.emplace_back(std::string(E.F->Name), E.Text);
  }
  return Liste;
}

}  // namespace editor
