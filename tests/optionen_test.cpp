// The command line's options as a user reads them: every option the parser
// takes is in `zwirk --help` and in the man page, and each option they name is
// one the parser takes.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "shell/Optionen.h"
#include "support/Dateiinhalt.h"

namespace {

// The options `LiesOptionen` compares its arguments with, read from its source.
std::set<std::string> OptionenDesParsers() {
  const std::string Quelle = Dateiinhalt(ZWIRK_SOURCE_DIR "/src/shell/Optionen.cpp");
  const std::regex Vergleich("A == \"(-[-a-z]+)\"");
  std::set<std::string> Namen;
  for (std::sregex_iterator It(Quelle.begin(), Quelle.end(), Vergleich), Ende; It != Ende; ++It) {
    Namen.insert((*It)[1]);
  }
  return Namen;
}

// The options a text names: "--word" (or "\-\-word" in the man page's source)
// and the short "-h", where no letter or dash stands before.
std::set<std::string> GenannteOptionen(std::string Text) {
  Text = std::regex_replace(Text, std::regex(R"(\\-)"), "-");
  const std::regex Option(R"((^|[^-A-Za-z0-9])(--[a-z]+|-h)(?![-a-z]))");
  std::set<std::string> Namen;
  for (std::sregex_iterator It(Text.begin(), Text.end(), Option), Ende; It != Ende; ++It) {
    Namen.insert((*It)[2]);
  }
  return Namen;
}

// Whether the parser knows `Name`: anything but "unknown option" counts (an
// option may miss its value or its file here).
bool KenntDerParser(const std::string& Name) {
  std::vector<std::string> Worte{"zwirk", Name};
  std::vector<char*> Argumente;
  for (std::string& W : Worte) Argumente.push_back(W.data());
  try {
    LiesOptionen(static_cast<int>(Argumente.size()), Argumente.data());
  } catch (const OptionsFehler& e) {
    return std::string(e.what()).find("unknown option") == std::string::npos;
  }
  return true;
}

TEST(Optionen, TheHelpAndTheManPageNameEveryOptionTheParserTakesAndNoOther) {
  const std::set<std::string> Parser = OptionenDesParsers();
  // The source still compares as it did when this test was written.
  ASSERT_GE(Parser.size(), 20u);
  ASSERT_TRUE(Parser.count("--overview")) << "the parser's comparisons were not found";
  const std::string Handbuch = Dateiinhalt(ZWIRK_SOURCE_DIR "/share/man/man6/zwirk.6.in");
  const struct {
    const char* Wo;
    std::set<std::string> Genannt;
  } Texte[] = {{"zwirk --help", GenannteOptionen(kHilfe)},
               {"the man page", GenannteOptionen(Handbuch)}};
  for (const auto& T : Texte) {
    SCOPED_TRACE(T.Wo);
    for (const std::string& Name : Parser) EXPECT_TRUE(T.Genannt.count(Name)) << Name << " is missing";
    for (const std::string& Name : T.Genannt) {
      EXPECT_TRUE(KenntDerParser(Name)) << Name << " is named but the parser does not take it";
    }
  }
  EXPECT_FALSE(KenntDerParser("--overveiw"));
}

}  // namespace
