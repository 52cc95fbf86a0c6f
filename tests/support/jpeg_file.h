// SPDX-License-Identifier: MIT
// JPEG files laid out as cameras and scanners write them, for the tests and the demo.
#pragma once

#include <cstddef>
#include <string>

namespace tdtest {

// A JFIF file: SOI, APP0 "JFIF", two quantisation tables of 67 bytes, then the frame header whose
// marker ends at offset 159 with frameType (0xC0 baseline, 0xC2 progressive, ...); cut, or padded
// with zeros, to size bytes.
std::string Jfif(int frameType, std::size_t size = 400);

// The same file with an Exif APP1 segment where the JFIF one stands.
std::string Exif(int frameType);

}  // namespace tdtest
