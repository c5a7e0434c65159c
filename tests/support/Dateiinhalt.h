#pragma once
// A file's bytes, for tests that compare what was written.

#include <filesystem>
#include <string>

// The whole file; empty when it cannot be read.
std::string Dateiinhalt(const std::filesystem::path& Datei);
