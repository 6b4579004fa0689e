#pragma once
// Reading a file a user hands the demo tool: whole, and only up to a stated size, so that no
// file (a device, a huge log) can take the memory before its first line is checked.
#include <cstddef>
#include <string>

// Reads the whole file into `text`. False with the reason, after the path, in `error` when it
// cannot be opened, is a directory, or holds more than maxBytes.
bool readInputFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);

// The text without a UTF-8 byte-order mark at its start (editors on some systems add one).
std::string withoutByteOrderMark(const std::string& text);
