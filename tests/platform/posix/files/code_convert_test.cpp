// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "pinned_code_page.h"

namespace {

// 表示テスト in UTF-8 and in code page 932.
const std::string kUtf8 = "\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";
const std::string kCp932 = "\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67";

TEST(CodeConvert, JapaneseBetweenUtf8And932) {
  PinnedCodePage pin(932);
  EXPECT_EQ(TDUtf8ToSystem(kUtf8), kCp932);
  EXPECT_EQ(TDSystemToUtf8(kCp932), kUtf8);
  EXPECT_EQ(TDUtf8ToSystem("C:\\" + kUtf8 + ".doc"), "C:\\" + kCp932 + ".doc");
}

TEST(CodeConvert, WhatHasNoCounterpartBecomesAQuestionMark) {
  PinnedCodePage pin(932);
  // An emoji has no code in 932; a lead byte without its second byte is no character.
  EXPECT_EQ(TDUtf8ToSystem("a\xF0\x9F\x98\x80"
                           "b"),
            "a?b");
  EXPECT_EQ(TDUtf8ToSystem("a\xFF"
                           "b"),
            "a?b");
  EXPECT_EQ(TDSystemToUtf8("a\x95"), "a?");
}

TEST(CodeConvert, Utf8CodePageLeavesTextAsItIs) {
  PinnedCodePage pin(CP_UTF8);
  EXPECT_EQ(TDUtf8ToSystem(kUtf8), kUtf8);
  EXPECT_EQ(TDSystemToUtf8(kCp932), kCp932);
}

}  // namespace
