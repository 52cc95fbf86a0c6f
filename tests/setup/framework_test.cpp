// SPDX-License-Identifier: MIT
// The framework pieces on their own: the string table, CString's buffer, dialog units, file
// filters.
#include <gtest/gtest.h>

#include <QDir>
#include <cstring>
#include <string>

#include "framework/cstring.h"
#include "framework/dialog_units.h"
#include "framework/file_filter.h"
#include "setup_fixture.h"
#include "temp_dir.h"

namespace setuptest {
namespace {

// Checks the framework pieces by direct calls, without opening the dialog. Two tables drive
// parameterised tests: a StringCase pairs a string id with the exact text the table must give, and
// a BufferCase describes one round of GetBuffer, write and ReleaseBuffer on a CString. The
// remaining tests call the dialog-unit conversion and the file-filter functions with fixed input.
// The pattern test works on real files in a temporary directory, since its answer depends on more
// than the file's name.
struct StringCase {
  UINT id;
  const char *text;
  // gtest finds PrintTo through the argument's namespace and prints the id on failure; without it
  // the struct would be dumped as raw bytes.
  friend void PrintTo(const StringCase &value, std::ostream *out) { *out << value.id; }
};

class StringTableTest : public SetupTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(StringTableTest, HoldsTheTextExactly) {
  EXPECT_EQ(StringText(GetParam().id), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, StringTableTest,
    ::testing::Values(
        StringCase{128, "バージョン情報(&A)..."},
        StringCase{160, "実行可能ﾌｧｲﾙ (*.exe)|*.exe|すべてのﾌｧｲﾙ (*.*)|*.*||"},
        StringCase{161, "実行ファイルの選択"}, StringCase{196, "設定の保存に失敗しました."},
        StringCase{197, "レジストリのオープンに失敗しました.\nインストールをやり直してください."},
        StringCase{198,
                   "Tandrel 用 DLL 名の取得に失敗しました.\nインストールをやり直してください."},
        StringCase{199, "DLL の動作が不良です.開発元へ連絡してください."},
        StringCase{200, "アプリケーション情報を保存するレジストリ・キーの作成に失敗しました."},
        StringCase{201, "指定されたファイルは実行可能形式ではありません"}, StringCase{256, "DOC"},
        StringCase{257, "TDDLLDOC"}, StringCase{258, "PIC"}, StringCase{259, "TDDLLPIC"},
        StringCase{260, "JPG"}, StringCase{261, "TDDLLJPG"}));

struct BufferCase {
  const char *name;
  const char *text;
  int minLength;        // asked of GetBuffer
  const char *written;  // copied into the buffer with its NUL; nullptr leaves the buffer alone
  int newLength;        // handed to ReleaseBuffer
  const char *result;
  friend void PrintTo(const BufferCase &c, std::ostream *out) { *out << c.name; }
};

class CStringBufferTest : public ::testing::TestWithParam<BufferCase> {};

TEST_P(CStringBufferTest, HoldsTheTextAndTakesTheLengthOnRelease) {
  const BufferCase &c = GetParam();
  CString text(c.text);
  LPSTR buffer = text.GetBuffer(c.minLength);
  EXPECT_STREQ(buffer, c.text);
  // The whole buffer is writable: asan sees a write past it.
  std::memset(buffer, 'x', static_cast<size_t>(c.minLength));
  // GetBuffer(n) gives room for n characters and the NUL, so index n is the last byte asked for.
  // With n = 0 this empties the text for a moment.
  buffer[c.minLength] = '\0';
  // The fill has destroyed the old text, so a null written copies it back. "abcdef" with 0 asked
  // still fits, because the buffer is no shorter than the text it already held.
  std::strcpy(buffer, c.written ? c.written : c.text);
  // -1 measures the text up to its NUL; another value is the new length itself, so 2 cuts "abcdef"
  // to "ab" and 0 leaves nothing.
  text.ReleaseBuffer(c.newLength);
  EXPECT_EQ(std::string(text), c.result);
  EXPECT_EQ(text.GetLength(), static_cast<int>(std::strlen(c.result)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CStringBufferTest,
    ::testing::Values(BufferCase{"NoRoomAskedKeepsTheText", "abc", 0, nullptr, -1, "abc"},
                      BufferCase{"RoomForALongerText", "abc", 10, "abcdefghij", -1, "abcdefghij"},
                      BufferCase{"RoomInAnEmptyText", "", 5, "hello", -1, "hello"},
                      BufferCase{"ShorterTextEndsAtItsNul", "abcdef", 0, "xy", -1, "xy"},
                      BufferCase{"LengthGivenCutsTheText", "abcdef", 0, nullptr, 2, "ab"},
                      BufferCase{"LengthZeroEmptiesTheText", "abc", 8, "abcdefgh", 0, ""}),
    [](const ::testing::TestParamInfo<BufferCase> &info) { return std::string(info.param.name); });

TEST(DialogUnitsTest, ConvertsAsMulDivRounds) {
  // The base units are 7 by 13 pixels. A horizontal unit is a quarter of the width and a vertical
  // one an eighth of the height: 207 * 7 / 4 = 362.25 and 131 * 13 / 8 = 212.875.
  DialogUnits units{7, 13};
  EXPECT_EQ(units.ToPixelsX(1), 2);      // 1.75
  EXPECT_EQ(units.ToPixelsX(2), 4);      // 3.5 rounds up
  EXPECT_EQ(units.ToPixelsX(207), 362);  // 362.25
  EXPECT_EQ(units.ToPixelsY(1), 2);      // 1.625
  EXPECT_EQ(units.ToPixelsY(3), 5);      // 4.875
  EXPECT_EQ(units.ToPixelsY(131), 213);  // 212.875
}

TEST(FileFilterTest, SplitsDescriptionAndPatternPairs) {
  // The closing double bar ends the list and must not yield a third, empty pair.
  QList<FileFilter> filters = ParseFileFilter("Programs (*.exe)|*.exe|All (*.*)|*.*||");
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0].description, "Programs (*.exe)");
  EXPECT_EQ(filters[0].pattern, "*.exe");
  EXPECT_EQ(filters[1].description, "All (*.*)");
  EXPECT_EQ(filters[1].pattern, "*.*");
}

TEST(FileFilterTest, ExePatternMeansExecutableFiles) {
  tdtest::TempDir dir;
  QFileInfo program(QString::fromStdString(dir.Script("tool", "exit 0")));
  // This file has the .exe name but no execute permission, while the script has the permission and
  // no extension, so the two tell a test of the name from a test of the file.
  QFileInfo text(QString::fromStdString(dir.Write("notes.exe", "plain")));
  QFileInfo folder(QString::fromStdString(dir.Mkdir("folder")));
  EXPECT_TRUE(MatchesFilePattern(program, "*.exe"));
  EXPECT_FALSE(MatchesFilePattern(text, "*.exe"));
  EXPECT_TRUE(MatchesFilePattern(folder, "*.exe"));
  // "*.*" must also take "tool", a name without a dot.
  EXPECT_TRUE(MatchesFilePattern(program, "*.*"));
  EXPECT_TRUE(MatchesFilePattern(text, "*.*"));
  EXPECT_TRUE(MatchesFilePattern(program, "*.EXE"));
  // Letter case is ignored in the name as well as in the pattern's extension.
  EXPECT_TRUE(MatchesFilePattern(text, "NOTES.*"));
  EXPECT_FALSE(MatchesFilePattern(program, "*.txt"));
}

}  // namespace
}  // namespace setuptest
