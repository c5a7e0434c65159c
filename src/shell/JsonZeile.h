#pragma once
// One line of JSON written straight into a reused string: the same bytes that
// nlohmann::ordered_json's dump(-1, ' ', false, error_handler_t::replace)
// writes for the same values, without building a tree of them first. Numbers
// and plain text are written here; a double with a fraction and text that
// needs escaping are written by the library itself.
//
// The same calls build a tree (see JsonBaum in Spur.cpp): Feld writes a member,
// Objekt and Liste a member object or list filled by a function, Element an
// object in a list and Wert a plain value in a list.

#include <cstdint>
#include <string>
#include <string_view>

class JsonZeile {
 public:
  // The text of one object filled by `Inhalt`; valid until the next call.
  template <class F>
  const std::string& Zeile(F&& Inhalt) {
    Text_.clear();
    Klammern('{', '}', Inhalt);
    return Text_;
  }

  template <class T>
  void Feld(std::string_view Name, const T& Wert) {
    Schluessel(Name);
    Schreibe(Wert);
  }
  template <class F>
  void Objekt(std::string_view Name, F&& Inhalt) {
    Schluessel(Name);
    Klammern('{', '}', Inhalt);
  }
  template <class F>
  void Liste(std::string_view Name, F&& Inhalt) {
    Schluessel(Name);
    Klammern('[', ']', Inhalt);
  }
  template <class F>
  void Element(F&& Inhalt) {
    Trenne();
    Klammern('{', '}', Inhalt);
  }
  template <class T>
  void Wert(const T& Wert) {
    Trenne();
    Schreibe(Wert);
  }

 private:
  template <class F>
  void Klammern(char Auf, char Zu, F& Inhalt) {
    Text_ += Auf;
    Inhalt();
    Text_ += Zu;
  }
  // A comma before every member or element but the first.
  void Trenne() {
    if (Text_.back() != '{' && Text_.back() != '[') Text_ += ',';
  }
  void Schluessel(std::string_view Name) {
    Trenne();
    Schreibe(Name);
    Text_ += ':';
  }

  void Schreibe(std::nullptr_t) { Text_ += "null"; }
  void Schreibe(bool Wert) { Text_ += Wert ? "true" : "false"; }
  void Schreibe(int Wert) { Schreibe(static_cast<std::int64_t>(Wert)); }
  void Schreibe(std::int64_t Wert);
  void Schreibe(double Wert);
  void Schreibe(std::string_view Wert);
  void Schreibe(const std::string& Wert) { Schreibe(std::string_view(Wert)); }
  void Schreibe(const char* Wert) { Schreibe(std::string_view(Wert)); }

  std::string Text_;
};
