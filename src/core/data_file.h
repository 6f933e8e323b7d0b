// The game's data files: plain INI values and encoded fields (codes scaled by the code factor).
#pragma once

#include <string>

namespace orv {

// Every stored byte of an encoded field is the plain character's code times this factor.
// With 2, every printable ASCII character (32..126) lands on a byte from 64 to 252, none of
// which can break an INI line (no blanks, quotes, "=", ";", "[" or line ends).
inline constexpr int kCodeFactor = 2;

// Filler written in front of every encoded value and length; the reader ignores it.
inline constexpr const char* kFieldFiller = "ORVA";

// Plain value of key in section of the file at `file`; "" when anything is missing.
std::string ReadIniValue(const std::string& section, const std::string& key, const std::string& file);

// Each character's code divided by the code factor (integer division).
std::string DecodeField(const std::string& text);

// The value of the encoded field key/lengthKey in section "GEN" of the file.
std::string ReadDataField(const std::string& key, const std::string& lengthKey, const std::string& file);

// The value of an encoded field from the raw texts of its key and length key; `where` names the
// length key in the fault log. ReadDataField is this over two ReadIniValue calls.
std::string DecodeDataField(const std::string& rawValue, const std::string& rawLength, const std::string& where);

// --- Writing (tools only; the game never writes data files) ---

// Why a value cannot be stored as an encoded field, or "" when it can.
std::string EncodeProblem(const std::string& value);

// The scaled bytes of plain text (each character must be storable).
std::string EncodeText(const std::string& plain);

// Sets key=value in section of an INI file: creates the file or section when needed, replaces
// the first existing key of that name (letter case ignored), keeps every other line as it was.
// Returns false (and leaves the file alone) when it cannot be written.
bool WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value);

// Stores value as the encoded field key/lengthKey in section "GEN" of the file. Returns "" on
// success, else the reason it refused (the file is then untouched).
std::string WriteDataField(const std::string& file, const std::string& key, const std::string& lengthKey,
                           const std::string& value);

}  // namespace orv
