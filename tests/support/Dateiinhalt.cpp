/*
 * Copies a file's bytes through its stream buffer into a string, unchanged.
 */
#include "support/Dateiinhalt.h"

#include <fstream>
#include <sstream>

std::string Dateiinhalt(const std::filesystem::path& Datei) {
  std::ifstream In(Datei, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}
