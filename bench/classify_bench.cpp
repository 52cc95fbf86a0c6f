// SPDX-License-Identifier: MIT
// Classifying one file: each library's TDDllGetAppType against a bare open, read and close of the
// same number of bytes of the same file, and against libmagic's magic_file (its database loaded
// once).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <magic.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scoped_fd.h"
#include "tddll.h"

namespace {

// A std::string holds the header because the samples contain NUL bytes; main pads it to kFileSize
// when it writes the file.
struct Sample {
  const char *library;
  const char *file;
  unsigned bytesRead;  // what the library reads from the start of the file
  std::string header;
};

// A JFIF image as cameras write it: APP0, two quantisation tables, then a progressive frame header.
std::string ProgressiveJfif() {
  // The explicit length of 20 keeps the NUL bytes, at the first of which a plain C string would
  // end.
  std::string s("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x48\x00\x48\x00\x00", 20);
  // Each table segment takes 4 + 1 + 64 = 69 bytes, so the frame header starts at offset 20 + 2 *
  // 69 = 158 and ends at 163, inside the 255 bytes that the sample counts as read.
  for (char table : {'\x00', '\x01'})
    s += std::string("\xFF\xDB\x00\x43", 4) + table + std::string(64, '\x10');
  return s + std::string("\xFF\xC2\x00\x11\x08", 5);
}

const std::vector<Sample> &Samples() {
  static const std::vector<Sample> samples = {
      {"tddlldoc", "memo.doc", 8, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)},
      {"tddlljpg", "photo.jpg", 255, ProgressiveJfif()},
      {"tddllpic", "image.pic", 3, "PIC/MM\x1A"},
  };
  return samples;
}

// Larger than every bytesRead, so that BareRead gets its full count from each file.
constexpr size_t kFileSize = 64 * 1024;

void GetAppType(benchmark::State &state, TDDLLGETAPPTYPE getAppType, const std::string &path) {
  for (auto _ : state) benchmark::DoNotOptimize(getAppType(path.c_str()));
}

// The count must fit the 256-byte buffer; the largest sample asks for 255. The descriptor lives
// for one iteration, so its closing is timed too.
void BareRead(benchmark::State &state, const std::string &path, unsigned count) {
  char buffer[256];
  for (auto _ : state) {
    ScopedFd fd(open(path.c_str(), O_RDONLY));
    benchmark::DoNotOptimize(read(fd.Get(), buffer, count));
  }
}

void MagicFile(benchmark::State &state, magic_t cookie, const std::string &path) {
  for (auto _ : state) benchmark::DoNotOptimize(magic_file(cookie, path.c_str()));
}

[[noreturn]] void Fail(const std::string &what) {
  fprintf(stderr, "classify_bench: %s\n", what.c_str());
  exit(1);
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  // mkdtemp writes the final name over the X's in place, so dir can be made from the string only
  // afterwards.
  std::string dirTemplate = (std::filesystem::temp_directory_path() / "tdbench.XXXXXX").string();
  if (!mkdtemp(dirTemplate.data())) Fail("no temporary directory");
  const std::filesystem::path dir(dirTemplate);

  // The benchmarks hold the bare cookie, so this owner must outlive RunSpecifiedBenchmarks.
  ScopedHandle<PointerTraits<magic_t, magic_close>> cookie(magic_open(MAGIC_NONE));
  if (!cookie || magic_load(cookie.Get(), nullptr) != 0) Fail("libmagic cannot load its database");

  // Keeps each library loaded until main ends, since the registered benchmarks call into it
  // through getAppType.
  std::vector<ScopedHandle<PointerTraits<void *, dlclose>>> libraries;
  for (const Sample &sample : Samples()) {
    const std::string path = dir / sample.file;
    std::string content = sample.header;
    content.resize(kFileSize, 'x');
    // The temporary stream is closed at the end of this statement, so the whole file is written
    // before the library opens it below.
    std::ofstream(path, std::ios::binary) << content;

    const std::string library = std::string(TANDREL_BIN_DIR) + "/" + sample.library + ".so";
    void *handle = dlopen(library.c_str(), RTLD_NOW);
    if (!handle) Fail(dlerror());
    libraries.emplace_back(handle);
    auto getAppType = reinterpret_cast<TDDLLGETAPPTYPE>(dlsym(handle, "TDDllGetAppType"));
    // A sample that its library rejects ends the run here, because its timing would not be that of
    // a classification.
    if (!getAppType || getAppType(path.c_str()) == 0)
      Fail(std::string(sample.library) + " does not classify " + path);

    const std::string name = std::string("/") + sample.library;
    benchmark::RegisterBenchmark(("GetAppType" + name).c_str(), GetAppType, getAppType, path);
    benchmark::RegisterBenchmark(("BareRead" + name).c_str(), BareRead, path, sample.bytesRead);
    benchmark::RegisterBenchmark(("magic_file" + name).c_str(), MagicFile, cookie.Get(), path);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::filesystem::remove_all(dir);
  return 0;
}
