#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "scoped_handle.h"
#include "test_env.h"
#include "win_message.h"

namespace {

// Standard error goes to fd for the life of the object, and then back where it went before.
class StandardErrorTo {
 public:
  explicit StandardErrorTo(int fd) : saved_(dup(STDERR_FILENO)) { dup2(fd, STDERR_FILENO); }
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
    StandardErrorTo redirect(writeEnd.Get());
    // Only standard error holds the write end now, so the read below ends when it is given back.
    writeEnd.Reset();
    f();
  }
  std::string out;
  char buf[256];
  for (ssize_t n; (n = read(readEnd.Get(), buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<size_t>(n));
  return out;
}

using tdtest::ScopedEnv;

struct NoDisplayCase {
  std::optional<std::string> display, wayland;
  const char *text;
  std::string line;
};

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

struct Shown {
  HWND owner;
  std::string text, caption;
  UINT type;
};
std::vector<Shown> shown;

TEST(MessageBoxA, GoesToTheSinkWhenOneIsSet) {
  ScopedEnv display("DISPLAY", ":0");  // the sink wins over a display too
  shown.clear();
  TDSetMessageSink([](HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    shown.push_back({owner, text, caption, type});
  });
  HWND owner = reinterpret_cast<HWND>(&shown);
  int result = 0;
  std::string err =
      StandardErrorOf([&] { result = MessageBoxA(owner, "text", "caption", MB_ICONINFORMATION); });
  TDSetMessageSink(nullptr);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(err, "");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, owner);
  EXPECT_EQ(shown[0].text, "text");
  EXPECT_EQ(shown[0].caption, "caption");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_ICONINFORMATION));

  ScopedEnv noDisplay("DISPLAY", std::nullopt), noWayland("WAYLAND_DISPLAY", std::nullopt);
  EXPECT_EQ(StandardErrorOf([] { MessageBoxA(nullptr, "back", "caption", MB_OK); }),
            "caption: back\n");
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
