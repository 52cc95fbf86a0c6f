// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "installed_tree.h"
#include "store_names.h"

namespace fs = std::filesystem;

namespace {

// These folders are relative to the prefix: the tests hand them to tree_.Path() or compare them
// with what fs::relative() yields, so an absolute value would match nothing in the file list.
const std::string kBin = TANDREL_INSTALL_BINDIR;
const std::string kLib = TANDREL_INSTALL_LIBDIR;
const std::string kData = TANDREL_INSTALL_DATADIR;
const std::string kMan = TANDREL_INSTALL_MANDIR;

// Both the file list and the test of execute permissions draw on this set. A new program also
// needs its man page in the two page lists below.
std::set<std::string> Programs() {
  return {kBin + "/tddisp",     kBin + "/tdsetup", kBin + "/tdreg",
          kBin + "/tdlibcheck", kBin + "/tdwhich", kBin + "/tandrel-setup-desktop"};
}

// Each name stands for six PNG files and one SVG file in the expected list.
const char *const kIconNames[] = {"tandrel-tddisp", "tandrel-tdsetup"};

// Six sizes times two names give 12 paths. The icon test reads the size back out of the path, so
// the size folder must come right after hicolor and start with the number.
std::set<std::string> Icons() {
  std::set<std::string> icons;
  for (const char *size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"})
    for (const char *name : kIconNames)
      icons.insert(kData + "/icons/hicolor/" + size + "/apps/" + name + ".png");
  return icons;
}

std::set<std::string> ScalableIcons() {
  std::set<std::string> icons;
  for (const char *name : kIconNames)
    icons.insert(kData + "/icons/hicolor/scalable/apps/" + name + ".svg");
  return icons;
}

// The complete list, 41 files in all, compared as a set with what is on disk. A file newly
// installed must be added here, and one no longer installed removed, or the comparison fails.
std::set<std::string> ExpectedFiles() {
  std::set<std::string> files = Programs();
  files.merge(Icons());
  files.merge(ScalableIcons());
  for (const char *library : {"tddlldoc.so", "tddlljpg.so", "tddllpic.so"})
    files.insert(kLib + "/tandrel/" + library);
  files.insert(kLib + "/tandrel/private/tdmsgbox.so");
  for (const char *kit :
       {"TandrelConfig.cmake", "TandrelConfigVersion.cmake", "TandrelExtensionLibrary.cmake",
        "TandrelWindowsResources.cmake", "tddll.def", "tddll.map"})
    files.insert(kLib + "/cmake/Tandrel/" + kit);
  for (const char *page :
       {"tddisp.1", "tdsetup.1", "tdreg.1", "tdlibcheck.1", "tdwhich.1", "tandrel-setup-desktop.1"})
    files.insert(kMan + "/man1/" + page);
  files.insert(std::string(TANDREL_INSTALL_INCLUDEDIR) + "/tandrel/tddll.h");
  files.insert(kData + "/applications/tandrel-tddisp.desktop");
  files.insert(kData + "/applications/tandrel-tdsetup.desktop");
  files.insert(kData + "/mime/packages/tandrel-pic.xml");
  files.insert(kData + "/bash-completion/completions/tdreg");
  return files;
}

// Width and height from a PNG's header, or 0 x 0 when the file is no PNG.
std::pair<unsigned, unsigned> PngSize(const std::string &path) {
  std::string bytes = tdtest::ReadFile(path);
  // The 24 bytes are the 8-byte signature, a 4-byte chunk length, "IHDR", and 4 bytes each for
  // width and height. The length is tested first because compare() throws when its start lies
  // beyond the end of the string.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  // Reads a big-endian number: 00 00 01 00 gives 256. Without the cast, a byte of 0x80 or more
  // would be negative where char is signed and would set all the higher bits.
  auto be32 = [&](size_t at) {
    unsigned v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

class Installation : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tree_.Installed()); }
  InstalledTree tree_;
};

// The MIME database that update-mime-database builds from the packages is not installed but made.
bool IsMadeMimeData(const std::string &relative) {
  // rfind with position 0 can match only at the start, so it serves as a prefix test. Under the
  // mime folder, globs2 counts as made, while packages/tandrel-pic.xml does not and stays subject
  // to the file list.
  const std::string mime = kData + "/mime/";
  return relative.rfind(mime, 0) == 0 && relative.rfind(mime + "packages/", 0) != 0;
}

TEST_F(Installation, PutsEachFileWhereItBelongsAndNothingElse) {
  std::set<std::string> found;
  for (const auto &entry : fs::recursive_directory_iterator(tree_.Prefix())) {
    const std::string relative = fs::relative(entry.path(), tree_.Prefix()).string();
    // Folders are left out, so a stray empty folder does not fail the test.
    if (!entry.is_directory() && !IsMadeMimeData(relative)) found.insert(relative);
  }
  EXPECT_EQ(found, ExpectedFiles());
}

// Installing makes the .pic type known in the prefix's MIME database, above other *.pic globs.
TEST_F(Installation, RegistersThePicType) {
  if (!HaveTool("update-mime-database")) GTEST_SKIP() << "needs shared-mime-info";
  const std::string globs = tdtest::ReadFile(tree_.Path(kData + "/mime/globs2"));
  // The newlines at both ends pin a whole line, so a weight such as 160 can't match. The 60
  // outranks the default weight of 50.
  EXPECT_NE(globs.find("\n60:image/x-tandrel-pic:*.pic\n"), std::string::npos) << globs;
}

TEST_F(Installation, ProgramsAreExecutableAndIconsHaveTheirSizes) {
  for (const std::string &program : Programs()) {
    struct stat st {};
    // This must be an ASSERT, because st holds no file mode when stat() fails.
    ASSERT_EQ(stat(tree_.Path(program).c_str(), &st), 0) << program;
    // Owner, group and others must all have the execute bit: 0755 passes, while 0744 leaves only
    // 0100 and fails.
    EXPECT_EQ(st.st_mode & 0111, 0111u) << program;
  }
  // "/hicolor/" is 9 characters long, so the number starts 9 past its position, and stoul stops at
  // the "x": "128x128/apps" gives 128. A file that is no PNG yields 0 x 0 and fails the comparison
  // too.
  for (const std::string &icon : Icons()) {
    // .../hicolor/<size>x<size>/apps/...
    unsigned size = std::stoul(icon.substr(icon.find("/hicolor/") + 9));
    EXPECT_EQ(PngSize(tree_.Path(icon)), std::make_pair(size, size)) << icon;
  }
  for (const std::string &icon : ScalableIcons())
    EXPECT_NE(tdtest::ReadFile(tree_.Path(icon)).find("<svg "), std::string::npos) << icon;
}

TEST_F(Installation, DesktopEntriesAreValid) {
  if (!HaveTool("desktop-file-validate"))
    GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is missing";
  for (const char *entry : {"tandrel-tddisp.desktop", "tandrel-tdsetup.desktop"}) {
    tdtest::RunResult r =
        RunTool({"desktop-file-validate", tree_.Path(kData + "/applications/" + entry)});
    EXPECT_EQ(r.exitCode, 0) << entry << "\n" << r.out << r.err;
    // The validator can print warnings and still exit with 0, so its output has to be empty as
    // well.
    EXPECT_EQ(r.out + r.err, "") << entry;
  }
}

// Each entry names its program by the absolute path under the prefix installed to (quoted, for the
// blank in it), and the dispatcher's claims no type, so that installing it changes no default.
TEST_F(Installation, DesktopEntriesNameWhatIsInstalled) {
  // The exec field is the rest of the Exec line after the bin folder, including the quote that
  // closes the path; the opening quote is added in the comparison.
  struct Entry {
    const char *file, *exec, *icon;
  };
  const std::string bin = tree_.Path(kBin);
  for (const Entry &e : {Entry{"tandrel-tddisp.desktop", "tddisp\" %f", "tandrel-tddisp"},
                         Entry{"tandrel-tdsetup.desktop", "tdsetup\"", "tandrel-tdsetup"}}) {
    std::string text = tdtest::ReadFile(tree_.Path(kData + "/applications/" + e.file));
    EXPECT_NE(text.find("\nExec=\"" + bin + "/" + e.exec + "\n"), std::string::npos) << text;
    // Cuts at the closing quote, so that tddisp" %f becomes tddisp. TryExec holds the plain path,
    // without quotes or arguments.
    const std::string program = std::string(e.exec).substr(0, std::string(e.exec).find('"'));
    EXPECT_NE(text.find("\nTryExec=" + bin + "/" + program + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=" + std::string(e.icon) + "\n"), std::string::npos) << e.file;
    EXPECT_EQ(text.find("MimeType="), std::string::npos) << e.file;
  }
  std::string dispatcher =
      tdtest::ReadFile(tree_.Path(kData + "/applications/tandrel-tddisp.desktop"));
  EXPECT_NE(dispatcher.find("\nNoDisplay=true\n"), std::string::npos);
  std::string mime = tdtest::ReadFile(tree_.Path(kData + "/mime/packages/tandrel-pic.xml"));
  EXPECT_NE(mime.find("<mime-type type=\"image/x-tandrel-pic\">"), std::string::npos);
  // This weight is where the 60 in the made globs2 line comes from, so the two expectations must
  // change together.
  EXPECT_NE(mime.find("<glob pattern=\"*.pic\" weight=\"60\"/>"), std::string::npos);
}

// A prefix whose path holds characters that an entry's Exec must quote or escape: GIO starts
// tddisp from the entry, with the prefix's bin folder not on PATH, and tddisp the user's program.
TEST(InstalledEntry, StartsTddispByItsPathWhateverThePrefix) {
  if (!HaveTool("gio")) GTEST_SKIP() << "needs gio (libglib2.0-bin)";
  // A plain TEST is used because the fixture's tree takes no prefix name. The $, backquote and
  // double quote are special even inside a quoted Exec argument, and no shell expands them here.
  InstalledTree tree("odd prefix $HOME `x` \"q\"");
  ASSERT_TRUE(tree.Installed());
  const tdtest::TempDir &tmp = tree.Scratch();
  tdtest::RunOptions options;
  // The same environment goes to tdreg and to gio, through which it reaches tddisp, so both work
  // on the same stores.
  options.env = {{"TANDREL_MACHINE_DIR", tmp.Mkdir("machine store")},
                 {"XDG_CONFIG_HOME", tmp.Mkdir("config home")}};
  const std::string program = tmp.Recorder("word processor");
  auto tdreg = [&](const std::vector<std::string> &args) {
    return tdtest::Run(tree.Program("tdreg"), args, options).exitCode;
  };
  ASSERT_EQ(tdreg({"set", tdtest::kTdregLibraryKey, "DOC", "TDDLLDOC"}), 0);
  ASSERT_EQ(tdreg({"set", tdtest::TdregExtensionKey("DOC"), "App2", program}), 0);
  const std::string file = tmp.Write("a memo.doc", "plain text\n");
  tdtest::RunResult r = RunTool(
      {"gio", "launch", tree.Path(kData + "/applications/tandrel-tddisp.desktop"), file}, options);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The launched program can still be running when gio returns, so the test waits for its record
  // before reading it.
  ASSERT_TRUE(tdtest::WaitForFile(program + ".args")) << r.err;
  EXPECT_EQ(tdtest::ReadFile(program + ".args"), file + "\n");
}

TEST_F(Installation, ManPagesFormatWithoutWarnings) {
  if (!HaveTool("man")) GTEST_SKIP() << "man is missing";
  tdtest::RunOptions options;
  // With cat as the pager, man does not wait for a key, and the fixed width keeps line-breaking
  // warnings independent of the terminal.
  options.env = {{"MANPAGER", "cat"}, {"MANWIDTH", "80"}};
  for (const char *page : {"tddisp.1", "tdsetup.1", "tdreg.1", "tdlibcheck.1", "tdwhich.1",
                           "tandrel-setup-desktop.1"}) {
    tdtest::RunResult r =
        RunTool({"man", "--warnings", "-l", tree_.Path(kMan + "/man1/" + page)}, options);
    EXPECT_EQ(r.exitCode, 0) << page << r.err;
    // Formatting warnings go to the error output and need not change the exit code, hence the
    // separate check.
    EXPECT_EQ(r.err, "") << page;
    EXPECT_NE(r.out.find("NAME"), std::string::npos) << page;
  }
}

// The prefix differs from the configured one, so only a library folder found from the program
// works.
TEST_F(Installation, ServesAFileThroughTheInstalledLibrariesByTheirBareNames) {
  ASSERT_NE(tree_.Prefix(), TANDREL_CONFIGURED_PREFIX);
  const tdtest::TempDir &tmp = tree_.Scratch();
  tdtest::RunOptions options;
  options.env = {{"TANDREL_MACHINE_DIR", tmp.Mkdir("machine store")},
                 {"XDG_CONFIG_HOME", tmp.Mkdir("config home")}};
  auto installed = [&](const std::string &program, const std::vector<std::string> &args) {
    return tdtest::Run(tree_.Program(program), args, options);
  };
  const std::string record = tmp.File("handed over");
  // The record is renamed into place once complete, so the wait below ends only when it can be
  // read whole.
  const std::string recorder =
      tmp.Script("word processor", "printf '%s\\n' \"$@\" > '" + record + ".part' && mv '" +
                                       record + ".part' '" + record + "'");
  ASSERT_EQ(installed("tdreg", {"set", tdtest::kTdregLibraryKey, "DOC", "TDDLLDOC"}).exitCode, 0);
  ASSERT_EQ(
      installed("tdreg", {"set", tdtest::TdregExtensionKey("DOC"), "App1", recorder}).exitCode, 0);
  // The 12 bytes are the 8 escaped ones plus "rest"; the "r" is no hex digit and so ends the last
  // escape. This content is expected to reach App1, whereas the plain text in the .doc of the gio
  // test goes to App2.
  const std::string file =
      tmp.Write("report.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest", 12));
  tdtest::RunResult r = installed("tddisp", {file});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(tdtest::WaitForFile(record)) << r.err;
  EXPECT_EQ(tdtest::ReadFile(record), file + "\n");
}

// tdlibcheck passes every file of the library folder, and the message-box module lives apart.
TEST_F(Installation, LibraryFolderHoldsExtensionLibrariesOnly) {
  const std::string folder = tree_.Path(kLib + "/tandrel");
  int files = 0;
  // The iterator does not descend, and the private folder is skipped as no regular file, so
  // tdmsgbox.so is never given to tdlibcheck.
  for (const auto &entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    tdtest::RunResult r = tdtest::Run(tree_.Program("tdlibcheck"), {entry.path().string()});
    EXPECT_EQ(r.exitCode, 0) << entry.path() << "\n" << r.out << r.err;
  }
  // Without the count, an empty folder would pass, as the loop would check nothing. It must equal
  // the number of libraries that ExpectedFiles() lists directly in this folder.
  EXPECT_EQ(files, 3);
  EXPECT_TRUE(fs::is_regular_file(folder + "/private/tdmsgbox.so"));
}

}  // namespace
