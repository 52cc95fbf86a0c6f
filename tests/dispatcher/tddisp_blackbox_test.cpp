// The built tddisp, run as the desktop runs it, against stores in temporary directories.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "jpeg_file.h"
#include "tddisp_test.h"

namespace {

// Each way a run can end before the program starts, with the message and exit status the user sees.
struct FailureCase {
  const char *name;
  std::function<void(TddispTest &)> prepare;
  const char *file;  // made below the temporary directory with this content
  std::string content;
  std::string message;
  int exitCode;
};

class TddispFailureTest : public TddispTest, public testing::WithParamInterface<FailureCase> {};

const FailureCase kFailures[] = {
    {"NoLibraryKey", [](TddispTest &) {}, "memo.doc", "1", k128, 255},
    {"NoRowForExtension", [](TddispTest &t) { t.setLibrary("DOC", "TDTESTLIB"); },
     "memo.txt", "1", k130, 255},
    {"NoExtensionAndNoUnnamedValue",
     [](TddispTest &t) { t.setLibrary("DOC", "TDTESTLIB"); }, "memo", "1", k130, 255},
    {"TypeZero", [](TddispTest &t) { t.setLibrary("DOC", "TDTESTLIB"); }, "memo.doc",
     "not a number", k131, 255},
    {"LibraryNotFound", [](TddispTest &t) { t.setLibrary("DOC", "TDNOSUCHLIB"); },
     "memo.doc", "1", k131, 255},
    {"LibraryWithoutGetAppType",
     [](TddispTest &t) { t.setLibrary("DOC", "TDNOTYPE"); }, "memo.doc", "1", k131,
     255},
    {"NoExtensionKey", [](TddispTest &t) { t.setLibrary("DOC", "TDTESTLIB"); },
     "memo.doc", "1", k128, 255},
    {"NoAppValue",
     [](TddispTest &t) {
              t.setLibrary("DOC", "TDTESTLIB");
       t.setApp("DOC", "App2", t.Recorder("editor"));
     },
     "memo.doc", "1", k130, 255},
    {"StoredCommandNotExecutable",
     [](TddispTest &t) {
              t.setLibrary("DOC", "TDTESTLIB");
       t.setApp("DOC", "App1", t.Recorder("editor") + " --flag");
     },
     "memo.doc", "1", k129, 255},
    {"ProcessCannotBeCreated",
     [](TddispTest &t) {
              t.setLibrary("DOC", "TDTESTLIB");
       t.setApp("DOC", "App1", t.tmp.write("broken", "#!/nonexistent/interpreter\n"));
       chmod(t.tmp.file("broken").c_str(), 0755);
     },
     "memo.doc", "1", "", 255},
};

TEST_P(TddispFailureTest, EndsWithItsMessage) {
  const FailureCase &c = GetParam();
  c.prepare(*this);
  tdtest::RunResult r = Tddisp(tmp.write(c.file, c.content));
  EXPECT_EQ(c.message, r.err);
  EXPECT_EQ(c.exitCode, r.exitCode);
  EXPECT_EQ("", r.out);
}

INSTANTIATE_TEST_SUITE_P(Table, TddispFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

TEST_F(TddispTest, TypeNumberChoosesTheProgram) {
  setLibrary("DOC", "TDTESTLIB");
  setApp("DOC", "App2", Recorder("two"));
  setApp("DOC", "App-1", Recorder("minus"));
  setApp("DOC", "App12", Recorder("twelve"));
  for (auto [content, program] : {std::pair{"2", "two"}, {"-1", "minus"}, {"12", "twelve"}}) {
    std::string file = tmp.write(std::string(program) + ".doc", content);
    ExpectOpens(file, program);
  }
}

TEST_F(TddispTest, RowStoredInLowerCaseServesAnyCase) {
  setLibrary("doc", "tdtestlib");
  setApp("doc", "App1", Recorder("editor"));
  for (const char *name : {"upper.DOC", "lower.doc"}) {
    std::filesystem::remove(RecordedPath("editor"));
    std::string file = tmp.write(name, "1");
    ExpectOpens(file, "editor");
  }
}

TEST_F(TddispTest, PathWithBlanksAndJapaneseArrivesWhole) {
  setLibrary("DOC", "TDTESTLIB");
  setApp("DOC", "App1", Recorder("editor"));
  std::string file = tmp.write("私の 文書/メモ 表.doc", "1");
  ExpectOpens(file, "editor");
}

TEST_F(TddispTest, ShellMetacharactersReachTheProgramLiterally) {
  setLibrary("DOC", "TDTESTLIB");
  setApp("DOC", "App1", Recorder("editor"));
  std::string marker = tmp.file("ran");
  std::string file = tmp.write("a;b&c|d$(touch " + marker + ")`touch " + marker + "` 'e' *?<>!#~\\.doc", "1");
  ExpectOpens(file, "editor");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(TddispTest, ReturnsWhileTheProgramStillRuns) {
  setLibrary("DOC", "TDTESTLIB");
  std::string gate = tmp.file("gate");
  ASSERT_EQ(0, mkfifo(gate.c_str(), 0600));
  std::string started = tmp.file("started"), finished = tmp.file("finished");
  setApp("DOC", "App1",
         tmp.script("slow", "touch '" + started + "'; read line < '" + gate + "'; touch '" + finished + "'"));
  tdtest::RunResult r = Tddisp(tmp.write("memo.doc", "1"));
  EXPECT_EQ(0, r.exitCode) << r.err;
  ASSERT_TRUE(tdtest::waitForFile(started));
  EXPECT_FALSE(std::filesystem::exists(finished));
  tmp.write("gate", "go\n");  // lets the program end
  EXPECT_TRUE(tdtest::waitForFile(finished));
}

TEST_F(TddispTest, LibraryInTheCurrentDirectoryIsNotLoaded) {
  std::string cwd = tmp.mkdir("cwd");
  std::filesystem::copy_file(tdtest::builtProgram("tdtestlib.so"), cwd + "/tdcwdlib.so");
  setLibrary("DOC", "TDCWDLIB");
  setApp("DOC", "App1", Recorder("editor"));
  tdtest::RunOptions options = storeOptions();
  options.cwd = cwd;
  tdtest::RunResult r = Tddisp({tmp.write("memo.doc", "1")}, options);
  EXPECT_EQ(k131, r.err);
  EXPECT_EQ(255, r.exitCode);
}

TEST_F(TddispTest, FifoOrDirectoryIsUnknownWithoutHanging) {
  setLibrary("DOC", "TDTESTLIB");
  setApp("DOC", "App1", Recorder("editor"));
  std::string fifo = tmp.file("pipe.doc");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  for (const std::string &file : {fifo, tmp.mkdir("folder.doc")}) {
    tdtest::RunOptions options = storeOptions();
    options.timeoutMs = 10000;
    tdtest::RunResult r = Tddisp({file}, options);
    EXPECT_FALSE(r.timedOut) << file;
    EXPECT_EQ(k131, r.err) << file;
    EXPECT_EQ(255, r.exitCode) << file;
  }
}

TEST_F(TddispTest, FiftyRunsAtOnceAllStartTheirProgram) {
  setLibrary("DOC", "TDTESTLIB");
  std::string rec = tmp.script("editor", "printf '%s\\n' \"$@\" > \"$1.part\" && mv \"$1.part\" \"$1.args\"");
  setApp("DOC", "App1", rec);
  const int kRuns = 50;
  std::vector<std::string> files;
  for (int i = 0; i < kRuns; ++i) files.push_back(tmp.write("file " + std::to_string(i) + ".doc", "1"));
  std::vector<tdtest::RunResult> results(kRuns);
  std::vector<std::thread> threads;
  for (int i = 0; i < kRuns; ++i) threads.emplace_back([&, i] { results[i] = Tddisp(files[i]); });
  for (auto &t : threads) t.join();
  for (int i = 0; i < kRuns; ++i) {
    EXPECT_EQ(0, results[i].exitCode) << i << ": " << results[i].err;
    ASSERT_TRUE(tdtest::waitForFile(files[i] + ".args")) << i;
    EXPECT_EQ(files[i] + "\n", tdtest::readFile(files[i] + ".args"));
  }
}

// The libraries that come with the system, under the default rows.
class DefaultRowsTest : public TddispTest {
 protected:
  void SetUp() override {
    TddispTest::SetUp();
    setLibrary("DOC", "TDDLLDOC");
    setLibrary("PIC", "TDDLLPIC");
    setLibrary("JPG", "TDDLLJPG");
  }
};

TEST_F(DefaultRowsTest, OpensEachFileWithTheProgramForItsContent) {
  setApp("DOC", "App1", Recorder("wordproc"));
  setApp("DOC", "App2", Recorder("texteditor"));
  setApp("JPG", "App2", Recorder("progressive"));
  setApp("PIC", "App1", Recorder("x68k"));
  struct {
    std::string name, bytes, program;
  } cases[] = {
      {"notes.doc", "plain text\n", "texteditor"},
      {"report.DOC", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest", 12), "wordproc"},
      {"photo.jpg", tdtest::Jfif(0xC2), "progressive"},
      {"image.pic", "PIC\x1A", "x68k"},
  };
  for (const auto &c : cases) {
    std::string file = tmp.write(c.name, c.bytes);
    ExpectOpens(file, c.program);
  }
}

TEST_F(DefaultRowsTest, RefusesAnExifJpeg) {
  setApp("JPG", "App1", Recorder("viewer"));
  tdtest::RunResult r = Tddisp(tmp.write("camera.jpg", tdtest::Exif(0xC2)));
  EXPECT_EQ(k131, r.err);
  EXPECT_EQ(255, r.exitCode);
}

}  // namespace
