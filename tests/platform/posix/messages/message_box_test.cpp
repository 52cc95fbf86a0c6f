// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "scoped_fd.h"
#include "test_env.h"
#include "win_message.h"

namespace {

// Standard error goes to fd for the life of the object, and then back where it went before.
class StandardErrorTo {
 public:
  // The member initializer runs before the body, so saved_ already holds a copy of the old
  // standard error when dup2 replaces it.
  explicit StandardErrorTo(int fd) : saved_(dup(STDERR_FILENO)) { dup2(fd, STDERR_FILENO); }
  // The body runs before saved_ is destroyed, so the saved descriptor is still open when dup2
  // copies it back.
  ~StandardErrorTo() { dup2(saved_.Get(), STDERR_FILENO); }
  StandardErrorTo(const StandardErrorTo &) = delete;
  StandardErrorTo &operator=(const StandardErrorTo &) = delete;

 private:
  ScopedFd saved_;
};

// What f writes to standard error.
std::string StandardErrorOf(const std::function<void()> &f) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  ScopedFd readEnd(fds[0]);
  {
    ScopedFd writeEnd(fds[1]);
    // Declared after writeEnd, so it is destroyed first; giving standard error back also drops the
    // last write end of the pipe.
    StandardErrorTo redirect(writeEnd.Get());
    // Only standard error holds the write end now, so the read below ends when it is given back.
    writeEnd.Reset();
    // Nothing reads the pipe until f has returned, so f must write less than the pipe can hold or
    // it blocks for good.
    f();
  }
  std::string out;
  char buf[256];
  // read gives 0 once no write end is left and a negative value on an error; either ends the loop.
  // The buffer is not terminated, hence the append by length.
  for (ssize_t n; (n = read(readEnd.Get(), buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<size_t>(n));
  return out;
}

using tdtest::ScopedEnv;

// An absent variable and an empty one are separate cases, and both are expected to count as having
// no display.
struct NoDisplayCase {
  std::optional<std::string> display, wayland;
  const char *text;
  std::string line;
};

// Each line-break character in the text becomes one blank, so "\r\n" leaves two: "second\r\nthird"
// is expected as "second  third". Bytes that are not valid UTF-8 come through unchanged, and an
// empty text still gives the caption and a line end.
const NoDisplayCase kNoDisplayCases[] = {
    {std::nullopt, std::nullopt, "ファイルの種類が不明です",
     "Rozovud Orerarudur: ファイルの種類が不明です\n"},
    {"", std::nullopt, "first\nsecond\r\nthird", "Rozovud Orerarudur: first second  third\n"},
    {std::nullopt, "", "\x83\x74\x83\x40", "Rozovud Orerarudur: \x83\x74\x83\x40\n"},
    {"", "", "", "Rozovud Orerarudur: \n"},
};

TEST(MessageBoxA, WritesOneLineToStandardErrorWithoutADisplay) {
  for (const NoDisplayCase &c : kNoDisplayCases) {
    ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", c.wayland);
    int result = 0;
    EXPECT_EQ(StandardErrorOf([&] {
                result = MessageBoxA(nullptr, c.text, "Rozovud Orerarudur", MB_ICONERROR);
              }),
              c.line);
    EXPECT_EQ(result, IDOK);
  }
}

// Both pointers may be null, which is expected to give the same result as an empty string.
struct ForFileCase {
  const char *file, *hint;
  std::string lines;
  std::string informative;  // what the box shows below the text
};

// An empty or null file drops its part of the first line together with the ": " after it, and an
// empty or null hint drops the second line. Line breaks within a file name or hint become blanks
// in lines but stay as they are in informative, where a newline joins the two parts only when both
// are there.
const ForFileCase kForFileCases[] = {
    {"/home/me/memo.doc", "Choose a program.",
     "Rozovud Orerarudur: /home/me/memo.doc: ファイルの種類が不明です\nChoose a program.\n",
     "/home/me/memo.doc\nChoose a program."},
    {"/tmp/two\nlines.doc", "first\nsecond",
     "Rozovud Orerarudur: /tmp/two lines.doc: ファイルの種類が不明です\nfirst second\n",
     "/tmp/two\nlines.doc\nfirst\nsecond"},
    {"/tmp/a: b.doc", "", "Rozovud Orerarudur: /tmp/a: b.doc: ファイルの種類が不明です\n",
     "/tmp/a: b.doc"},
    {"", "Open one file.", "Rozovud Orerarudur: ファイルの種類が不明です\nOpen one file.\n",
     "Open one file."},
    {nullptr, nullptr, "Rozovud Orerarudur: ファイルの種類が不明です\n", ""},
    {"\x83\x74\x83\x40.doc", "\x83\x74",
     "Rozovud Orerarudur: \x83\x74\x83\x40.doc: ファイルの種類が不明です\n\x83\x74\n",
     "\x83\x74\x83\x40.doc\n\x83\x74"},
};

TEST(TDMessageBoxForFile, WritesTheFileAndTheHintToStandardErrorWithoutADisplay) {
  ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
  for (const ForFileCase &c : kForFileCases) {
    // Names the row by its expected output, since both checks in the loop look alike for every
    // row.
    SCOPED_TRACE(c.lines);
    int result = 0;
    EXPECT_EQ(StandardErrorOf([&] {
                result = TDMessageBoxForFile(nullptr, "ファイルの種類が不明です",
                                             "Rozovud Orerarudur", MB_ICONERROR, c.file, c.hint);
              }),
              c.lines);
    EXPECT_EQ(result, IDOK);
  }
}

struct Shown {
  HWND owner;
  std::string text, informative, caption;
  UINT type;
};
// The sinks below capture nothing and reach this vector through its namespace scope. It outlives
// each test, so a test that uses it clears it first.
std::vector<Shown> shown;

TEST(MessageBoxA, GoesToTheSinkWhenOneIsSet) {
  ScopedEnv display("DISPLAY", ":0");  // the sink wins over a display too
  shown.clear();
  TDSetMessageSink([](HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    // Shown holds std::string copies, so a record does not depend on the caller's buffers after
    // the sink returns. The empty string stands in for the informative text, which this sink is
    // not given.
    shown.push_back({owner, text, "", caption, type});
  });
  // The handle is only compared, so any distinct address that is not null will do.
  HWND owner = reinterpret_cast<HWND>(&shown);
  int result = 0;
  std::string err = StandardErrorOf([&] {
    result = MessageBoxA(owner, "text", "caption", MB_ICONINFORMATION);
    // The plain sink gets the text of a box about a file, without the file and the hint.
    TDMessageBoxForFile(nullptr, "about", "caption", MB_ICONERROR, "/f", "hint");
  });
  // Taken away before the ASSERT below, which leaves the test at once when it fails and would
  // otherwise leave the sink set for later tests.
  TDSetMessageSink(nullptr);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(err, "");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].owner, owner);
  EXPECT_EQ(shown[0].text, "text");
  EXPECT_EQ(shown[0].caption, "caption");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(shown[1].text, "about");

  // With the sink gone and neither display variable set, the message must go to standard error
  // again, and the count of two must not grow.
  ScopedEnv noDisplay("DISPLAY", std::nullopt), noWayland("WAYLAND_DISPLAY", std::nullopt);
  EXPECT_EQ(StandardErrorOf([] { MessageBoxA(nullptr, "back", "caption", MB_OK); }),
            "caption: back\n");
  EXPECT_EQ(shown.size(), 2u);
}

TEST(TDMessageBoxForFile, GivesTheInformativeSinkTheFileAndTheHint) {
  ScopedEnv display("DISPLAY", ":0");
  shown.clear();
  TDSetInformativeMessageSink(
      [](HWND owner, LPCSTR text, LPCSTR informative, LPCSTR caption, UINT type) {
        // Building a std::string from a null pointer is not allowed, so the row with a null file
        // and hint relies on informative arriving as an empty string.
        shown.push_back({owner, text, informative, caption, type});
      });
  std::string err = StandardErrorOf([&] {
    for (const ForFileCase &c : kForFileCases)
      TDMessageBoxForFile(nullptr, "text", "caption", MB_ICONERROR, c.file, c.hint);
    MessageBoxA(nullptr, "plain", "caption", MB_OK);
  });
  TDSetInformativeMessageSink(nullptr);
  EXPECT_EQ(err, "");
  // One record for each row, in table order, and one more for the plain MessageBoxA, so index i
  // matches row i and back() is the plain box.
  ASSERT_EQ(shown.size(), std::size(kForFileCases) + 1);
  for (size_t i = 0; i < std::size(kForFileCases); ++i) {
    EXPECT_EQ(shown[i].text, "text");
    EXPECT_EQ(shown[i].informative, kForFileCases[i].informative) << i;
    EXPECT_EQ(shown[i].caption, "caption");
    EXPECT_EQ(shown[i].type, static_cast<UINT>(MB_ICONERROR));
  }
  EXPECT_EQ(shown.back().text, "plain");
  EXPECT_EQ(shown.back().informative, "");
  ScopedEnv noDisplay("DISPLAY", std::nullopt);
  EXPECT_EQ(StandardErrorOf([] { MessageBoxA(nullptr, "real", "caption", MB_OK); }),
            "caption: real\n");
}

}  // namespace
