// Deterministic newsrc files shaped like a real Usenet server's group list.
//
// The names grow as a tree in which wide folders attract more groups (a
// Pitman-Yor process per folder), so fan-outs follow the heavy tail of real
// lists: a third of all groups under "alt" with thousands of children there,
// a few thousand hierarchies at the top, most folders with one to a few
// children, depths mostly 2 to 5 and up to about 20, components of 1 to 20
// characters. Lines mix ":" and "!", bare marks and read ranges. The same
// count and seed always give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string GenerateNewsrc(size_t nLines, uint64_t nSeed = 1);
// The lines of a text in an order shuffled by a fixed seed; each line keeps
// its line feed.
std::string ShuffleNewsrcLines(const std::string& text, uint64_t nSeed = 1);
