// SPDX-License-Identifier: MIT
#include "jpeg_file.h"

#include <initializer_list>

namespace tdtest {

namespace {

// Builds JPEG headers from literal bytes: Jfif puts the segments together in order, and Exif
// overwrites one of them in its result.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

}  // namespace

std::string Jfif(int frameType, std::size_t size) {
  std::string file = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',
                            0x00, 0x01, 0x01, 0x00, 0x00, 0x48, 0x00, 0x48, 0x00, 0x00});
  // Each table takes 5 + 64 = 69 bytes, so the frame header starts at 20 + 2 * 69 = 158.
  for (int table = 0; table < 2; ++table) {
    file += Bytes({0xFF, 0xDB, 0x00, 0x43, table});
    file += std::string(64, '\x10');
  }
  file += Bytes({0xFF, frameType, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x10, 0x03});
  file.resize(size, '\0');
  return file;
}

std::string Exif(int frameType) {
  std::string file = Jfif(frameType);
  // Ten bytes replace ten, so later offsets stay put.
  file.replace(2, 10, Bytes({0xFF, 0xE1, 0x00, 0x10, 'E', 'x', 'i', 'f', 0x00, 0x00}));
  return file;
}

}  // namespace tdtest
