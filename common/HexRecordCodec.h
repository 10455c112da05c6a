// Text forms of the values in the settings file: binary records as two hexadecimal digits
// per byte plus a checksum digit pair, integers as signed decimal text. These are the only
// decoders of stored values: the platform's own readers are looser (extra digits, "0x"
// prefixes, partial writes into the caller's record) and must not decide what a value means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Upper-case digits of every byte in order, then the digits of the byte sum modulo 256.
std::wstring EncodeHexRecord(const void* data, size_t size);

// True only when `text` has exactly 2 * size + 2 hexadecimal digits (either case) and the
// checksum matches; only then are the `size` bytes at `data` replaced.
bool DecodeHexRecord(const std::wstring& text, void* data, size_t size);

// "%d".
std::wstring FormatDecimalInt(int32_t value);

// Optional leading blanks, an optional sign, then decimal digits up to the first other
// character; no digits read as 0 and values beyond the int32 range saturate. "0x10" is 0.
int32_t ParseDecimalInt(const std::wstring& text);
