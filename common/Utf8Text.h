// UTF-8 encoding of single code points, for the places that turn wide texts into bytes.
#pragma once

#include <cstdint>
#include <string>

// Appends one code point as UTF-8 (one to four bytes).
void AppendUtf8(std::string& out, uint32_t codePoint);
