// SPDX-License-Identifier: MIT
// The header test of each library on files the test writes.
#include <gtest/gtest.h>

#include <string>

#include "jpeg_file.h"
#include "library.h"
#include "temp_dir.h"

namespace {

struct TypeCase {
  const char *name;
  const char *library;
  std::string bytes;  // the whole file
  int expected;
};
void PrintTo(const TypeCase &c, std::ostream *os) { *os << c.name; }

// Builds a string from byte values. Zero bytes are kept, where a plain C string would end at the
// first one, and values above 127 keep their bit pattern through the cast.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

const std::string kCompound = Bytes({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1});
const std::string kDocHeader = Bytes({0x94, 0xA6, 0x2E, 0x00});

// The same picture with a comment segment in front of the frame header, so that the frame type
// does not stand at offset 159.
std::string JfifWithComment(int frameType) {
  std::string file = tdtest::Jfif(frameType);
  // The segment is 8 bytes long: the marker FF FE, a length of 6 that counts its own two bytes,
  // and four characters. The frame type moves from offset 159 to 167, and offset 159 now holds
  // 0xFE.
  file.insert(158, Bytes({0xFF, 0xFE, 0x00, 0x06, 'n', 'o', 't', 'e'}));
  return file;
}

class TypeOfFile : public testing::TestWithParam<TypeCase> {};

std::string CaseName(const testing::TestParamInfo<TypeCase> &info) { return info.param.name; }

// Writes the case's bytes to a file and expects the given type from the one library named, so a
// case says nothing about the other libraries.
TEST_P(TypeOfFile, ClassifiesByTheFirstBytes) {
  const TypeCase &c = GetParam();
  tdtest::TempDir dir;
  std::string path = dir.Write("file", c.bytes);
  Library library(c.library);
  ASSERT_TRUE(library.Loaded());
  EXPECT_EQ(library.getAppType(path.c_str()), c.expected);
}

// Type 1 needs either the whole 8-byte compound signature or the 4-byte document header, in
// exactly this byte order. A signature cut to 7 bytes is type 2, while the short header counts
// even in a file of 4 or 7 bytes. Other readable content, an empty file included, is type 2 and
// not 0.
INSTANTIATE_TEST_SUITE_P(
    Doc, TypeOfFile,
    testing::Values(
        TypeCase{"CompoundFile", "tddlldoc", kCompound + "workbook or document", 1},
        TypeCase{"CompoundSignatureAlone", "tddlldoc", kCompound, 1},
        TypeCase{"CompoundStartWithOtherBytes", "tddlldoc",
                 kCompound.substr(0, 4) + Bytes({0, 0, 0, 0}), 2},
        TypeCase{"CompoundCutAfter7Bytes", "tddlldoc", kCompound.substr(0, 7), 2},
        TypeCase{"CompoundWordsLittleEndian", "tddlldoc",
                 Bytes({0xE0, 0x11, 0xCF, 0xD0, 0xE1, 0x1A, 0xB1, 0xA1}), 2},
        TypeCase{"DocumentHeaderAlone", "tddlldoc", kDocHeader, 1},
        TypeCase{"DocumentHeaderIn7Bytes", "tddlldoc", kDocHeader + "abc", 1},
        TypeCase{"DocumentHeaderAndText", "tddlldoc", kDocHeader + "more text", 1},
        TypeCase{"DocumentHeaderLastByteOff", "tddlldoc", Bytes({0x94, 0xA6, 0x2E, 0x01}), 2},
        TypeCase{"DocumentHeaderCutAfter3Bytes", "tddlldoc", kDocHeader.substr(0, 3), 2},
        TypeCase{"DocumentHeaderLittleEndian", "tddlldoc", Bytes({0x00, 0x2E, 0xA6, 0x94}), 2},
        TypeCase{"RichText", "tddlldoc", "{\\rtf1\\ansi hello}", 2},
        TypeCase{"PlainText", "tddlldoc", "memo\n", 2}, TypeCase{"EmptyDoc", "tddlldoc", "", 2}),
    CaseName);

// "JFIF" at offsets 6 to 9 decides between 0 and a type, so 10 bytes are the least that can be
// recognised. The byte at offset 159 then gives type 2 for C2, C6, CA and CE, and type 1 for the
// other values tried. A file of 160 bytes still holds that byte; one of 159 bytes does not and
// falls back to type 1.
INSTANTIATE_TEST_SUITE_P(
    Jpg, TypeOfFile,
    testing::Values(
        TypeCase{"Baseline", "tddlljpg", tdtest::Jfif(0xC0), 1},
        TypeCase{"ExtendedSequential", "tddlljpg", tdtest::Jfif(0xC1), 1},
        TypeCase{"Progressive", "tddlljpg", tdtest::Jfif(0xC2), 2},
        TypeCase{"DifferentialProgressive", "tddlljpg", tdtest::Jfif(0xC6), 2},
        TypeCase{"ArithmeticProgressive", "tddlljpg", tdtest::Jfif(0xCA), 2},
        TypeCase{"ArithmeticDifferentialProgressive", "tddlljpg", tdtest::Jfif(0xCE), 2},
        TypeCase{"NoFrameTypeAt159", "tddlljpg", tdtest::Jfif(0x00), 1},
        TypeCase{"ProgressiveLaidOutOtherwise", "tddlljpg", JfifWithComment(0xC2), 1},
        TypeCase{"ExactlyTheBytesRead", "tddlljpg", tdtest::Jfif(0xC2, 255), 2},
        TypeCase{"Of160Bytes", "tddlljpg", tdtest::Jfif(0xC2, 160), 2},
        TypeCase{"Of159BytesLacksTheFrameType", "tddlljpg", tdtest::Jfif(0xC2, 159), 1},
        TypeCase{"Of10Bytes", "tddlljpg", tdtest::Jfif(0xC2, 10), 1},
        TypeCase{"Of9BytesLacksJfif", "tddlljpg", tdtest::Jfif(0xC2, 9), 0},
        TypeCase{"Exif", "tddlljpg", tdtest::Exif(0xC2), 0},
        TypeCase{"LowerCaseJfif", "tddlljpg", tdtest::Jfif(0xC0).replace(6, 4, "jfif"), 0},
        TypeCase{"EmptyJpg", "tddlljpg", "", 0}),
    CaseName);

// Three upper-case letters at the start make type 1, and 3 bytes are enough. The rest is type 2,
// even two bytes or none, so this library does not reject by content. The "Pict" case has its
// first nonzero byte at offset 513, behind 512 zero bytes and one more.
INSTANTIATE_TEST_SUITE_P(
    Pic, TypeOfFile,
    testing::Values(TypeCase{"ExactlyPic", "tddllpic", "PIC", 1},
                    TypeCase{"PicAndMore", "tddllpic", "PIC/MM/XSS:" + Bytes({0x1A, 0x00}), 1},
                    TypeCase{"LowerCase", "tddllpic", "pic and more", 2},
                    TypeCase{"MixedCase", "tddllpic", "Pic and more", 2},
                    TypeCase{"TwoBytes", "tddllpic", "PI", 2},
                    TypeCase{"Reversed", "tddllpic", "CIP", 2},
                    TypeCase{"Pict", "tddllpic",
                             std::string(512, '\0') + Bytes({0x00, 0x0A, 0x00, 0x00}), 2},
                    TypeCase{"EmptyPic", "tddllpic", "", 2}),
    CaseName);

}  // namespace
