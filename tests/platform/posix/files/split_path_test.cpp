// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "pinned_code_page.h"

namespace {

// Runs _splitpath over a table of paths and compares each part it stores with the expected one.
// Each SplitCase brings its own code page, which PinnedCodePage holds while the case runs, because
// the same bytes can split differently: under 932 a byte equal to a backslash or dot may be the
// second half of a character. Every path is split twice, once with all four outputs and once for
// the extension alone, and both must agree on the extension.
struct SplitCase {
  const char *name;
  UINT codePage;
  std::string path;  // may hold bytes behind its NUL that the walk must not reach
  std::string drive, dir, fname, ext;
};
void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.name; }

std::string Repeat(char c, size_t n) { return std::string(n, c); }

class SplitPath : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPath, SplitsIntoItsParts) {
  const SplitCase &c = GetParam();
  PinnedCodePage pin(c.codePage);
  std::array<char, _MAX_DRIVE> drive;
  std::array<char, _MAX_DIR> dir;
  std::array<char, _MAX_FNAME> fname;
  std::array<char, _MAX_EXT> ext;
  // The arrays start uninitialised, so each comparison also relies on _splitpath storing a
  // terminator for a part the path lacks.
  _splitpath(c.path.c_str(), drive.data(), dir.data(), fname.data(), ext.data());
  EXPECT_EQ(drive.data(), c.drive);
  EXPECT_EQ(dir.data(), c.dir);
  EXPECT_EQ(fname.data(), c.fname);
  EXPECT_EQ(ext.data(), c.ext);

  // The dispatcher asks for the extension alone.
  std::array<char, _MAX_EXT> extOnly;
  _splitpath(c.path.c_str(), nullptr, nullptr, nullptr, extOnly.data());
  EXPECT_EQ(extOnly.data(), c.ext);
}

const std::string kLongExt = "." + Repeat('x', 254);  // 255 bytes: fits with its NUL

// A name splits at its last dot, so memo.tar.gz gives "memo.tar" and ".gz". Quotes are kept as
// ordinary bytes, and a quoted path has no drive because its colon is not the second byte. In
// LoneLeadByteAtEnd the explicit length 12 keeps the NUL and "\z.q" behind it; a walk that paired
// 0x81 with the NUL would run on into those bytes and report other parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPath,
    testing::Values(
        SplitCase{"DriveAndBackslashes", 932, "C:\\My Documents\\memo.doc",
                  "C:", "\\My Documents\\", "memo", ".doc"},
        SplitCase{"Slashes", CP_UTF8, "/home/me/memo.tar.gz", "", "/home/me/", "memo.tar", ".gz"},
        SplitCase{"MixedSeparators", CP_UTF8, "a\\b/c.d", "", "a\\b/", "c", ".d"},
        SplitCase{"DotInDirectoryOnly", 932, "C:\\old.dir\\memo", "C:", "\\old.dir\\", "memo", ""},
        SplitCase{"NoDot", CP_UTF8, "memo", "", "", "memo", ""},
        SplitCase{"LeadingDot", CP_UTF8, "/home/me/.profile", "", "/home/me/", "", ".profile"},
        SplitCase{"DriveOnly", 932, "C:", "C:", "", "", ""},
        SplitCase{"Empty", 932, "", "", "", "", ""},
        SplitCase{"QuotedPathAndSwitch", 932, "\"C:\\a\\memo.doc\" /p", "", "\"C:\\a\\memo.doc\" /",
                  "p", ""},
        SplitCase{"QuotedPathAndWord", 932, "\"C:\\a\\memo.doc\" x", "", "\"C:\\a\\", "memo",
                  ".doc\" x"},
        SplitCase{"ExtensionOf255Bytes", CP_UTF8, "a" + kLongExt, "", "", "a", kLongExt},
        SplitCase{"ExtensionOf256BytesIsCut", CP_UTF8, "a" + kLongExt + "y", "", "", "a", kLongExt},
        SplitCase{"LongDirectoryIsCut", CP_UTF8, "/" + Repeat('d', 300) + "/f.e", "",
                  "/" + Repeat('d', 254), "f", ".e"},
        SplitCase{"LongNameIsCut", CP_UTF8, Repeat('n', 300) + ".e", "", "", Repeat('n', 255),
                  ".e"},
        // 表 is 95 5C in code page 932: its second byte is the backslash's code.
        SplitCase{"TrailByteBackslashUnder932", 932, "\\dir\x95\x5Cname.txt", "", "\\",
                  "dir\x95\x5Cname", ".txt"},
        SplitCase{"SameBytesUnderUtf8", CP_UTF8, "\\dir\x95\x5Cname.txt", "", "\\dir\x95\\", "name",
                  ".txt"},
        SplitCase{"TrailByteDotUnder932", 932, "a\x81.b", "", "", "a\x81.b", ""},
        SplitCase{"LoneLeadByteAtEnd", 932, std::string("C:\\a.b\x81\0\\z.q", 12), "C:", "\\", "a",
                  ".b\x81"}),
    [](const testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

}  // namespace
