#pragma once
// The scene engine's text formatter and log line.

#include <string>

namespace sg {

// printf-style formatting into a 102,400-byte buffer (longer output is cut).
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One line of at most 16380 characters plus a line feed, written to standard output and flushed.
void writeLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace sg
