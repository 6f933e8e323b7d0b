// The game's texts are Latin-1 bytes: turning them into UTF-8, or into a line safe to print.
#pragma once

#include <string>

namespace orv {

// Each byte as the Latin-1 character it is, written in UTF-8.
std::string Latin1ToUtf8(const std::string& bytes);

// The text with every byte outside printable ASCII written as \xNN, so a bad value from a data
// file can neither cut a line short (a 0 byte) nor send control bytes to a terminal.
std::string Printable(const std::string& bytes);

}  // namespace orv
