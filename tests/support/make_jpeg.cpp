// SPDX-License-Identifier: MIT
// Writes one of the tests' JPEG files, for scripts that want the same files as the tests.
// Usage: make_jpeg jfif|exif FRAME-TYPE FILE, the frame type in hexadecimal (C0, C2, ...).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "jpeg_file.h"

int main(int argc, char **argv) {
  bool exif = argc == 4 && std::strcmp(argv[1], "exif") == 0;
  if (argc != 4 || (!exif && std::strcmp(argv[1], "jfif") != 0)) {
    std::fputs("usage: make_jpeg jfif|exif FRAME-TYPE FILE\n", stderr);
    return 2;
  }
  int frameType = static_cast<int>(std::strtol(argv[2], nullptr, 16));
  std::string bytes = exif ? tdtest::Exif(frameType) : tdtest::Jfif(frameType);
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_jpeg: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
