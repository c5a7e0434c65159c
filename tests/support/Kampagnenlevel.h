#pragma once
// The shipped campaign, as the tests of the campaign see it.

#include <cstddef>
#include <string>

// The shipped campaign's level at place `Stelle` (0: the first), as levels.txt
// of the built game folder orders them; empty past its end.
std::string Kampagnenlevel(std::size_t Stelle);
