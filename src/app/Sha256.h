// SHA-256 (FIPS 180-4), for naming a level file by what it holds rather than where it lies.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

std::array<std::uint8_t, 32> sha256(std::string_view bytes);

// The digest in lower-case hex, 64 digits.
std::string sha256Hex(std::string_view bytes);
