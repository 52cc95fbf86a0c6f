// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "desktop_setup_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs tandrel-setup-desktop from an installed prefix and compares what xdg-mime, gio, tdreg and
// the files say before and after. A test first gives the stores their library rows and chosen
// programs, since the script decides from them, then records defaults or a snapshot, calls Setup
// and checks exit status, reports and remaining state. DesktopSetup supplies the recorders; the
// parameterised classes built on it cover who takes a type, which rows are written, what an
// uninstall restores and how relative paths are treated. The types here are the ones compared; no
// case expects text/plain to be taken, so it shows unwanted changes.
const std::vector<std::string> kTypes = {"application/msword", "image/jpeg", "image/x-tandrel-pic",
                                         "text/plain"};

// The search resumes one character after each match, so overlapping matches count too: "aa" in
// "aaa" gives 2.
size_t Count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class DesktopSetup : public DesktopFixture {
 protected:
  // Asks xdg-mime once for each type in kTypes. A type without a handler is kept as an empty
  // string, so a later at() finds its key.
  std::map<std::string, std::string> Defaults() {
    std::map<std::string, std::string> defaults;
    for (const std::string &type : kTypes) defaults[type] = Default(type);
    return defaults;
  }

  // tddisp is the default of the types taken; the others keep what they had (.pic had nothing).
  void ExpectTaken(const std::vector<std::string> &taken,
                   const std::map<std::string, std::string> &before) {
    for (const std::string &type : kTypes) {
      // A type outside taken must have the default it had before, except image/x-tandrel-pic, for
      // which nothing is checked then. The before map has to hold the other types, as at() throws
      // on a missing key.
      if (std::count(taken.begin(), taken.end(), type) > 0) {
        EXPECT_EQ(Default(type), kEntry) << type;
      } else if (type != "image/x-tandrel-pic") {
        EXPECT_EQ(Default(type), before.at(type)) << type;
      }
    }
  }

  // Every file of the desktop set-up (or of the given folders), with its content and, unless told
  // otherwise, its time, to see that a run changed nothing.
  std::map<std::string, std::string> Snapshot(std::vector<std::string> dirs = {},
                                              bool times = true) const {
    // The folders must exist, because the iterator throws on a missing one. The machine store is
    // not among the default ones, so a run can add rows there and still leave the snapshot equal.
    if (dirs.empty()) dirs = {home_, systemConfig_, tree_.Path(TANDREL_INSTALL_DATADIR)};
    std::map<std::string, std::string> files;
    for (const std::string &dir : dirs)
      for (const auto &entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
          files[entry.path().string()] =
              tdtest::ReadFile(entry.path().string()) +
              (times ? "@" + std::to_string(
                                 fs::last_write_time(entry.path()).time_since_epoch().count())
                     : "");
    return files;
  }
};

// Without options the script fills in the library rows of the machine store and nothing else:
// defaults, the user's files, the system configuration and the installed data stay the same, file
// times included.
TEST_F(DesktopSetup, MachineStepChangesNoDefaultAndWritesOnlyTheRows) {
  tree_.Scratch().Write("etc xdg/mimeapps.list",
                        "[Default Applications]\ntext/plain=viewer.desktop;\n");
  const auto before = Defaults();
  // Shows that the earlier viewer is really found, as two maps of empty strings would also compare
  // equal below.
  ASSERT_EQ(before.at("application/msword"), "viewer.desktop");
  const auto files = Snapshot();
  tdtest::RunResult r = Setup({});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Defaults(), before);
  EXPECT_EQ(Snapshot(), files);
  EXPECT_EQ(Tdreg({"list", kLibraryKey}).out, tdtest::Listed(tdtest::RowExtensions(false)));
  // Neither the install nor the machine step made the .pic type known.
  EXPECT_NE(
      RunTool({"xdg-mime", "query", "filetype", tree_.Scratch().Write("a picture.pic", "\x00\x0A")},
              options_)
          .out,
      "image/x-tandrel-pic\n");
}

// gio's default application for a type, or "" when it has none.
std::string GioDefault(const std::string &type, const tdtest::RunOptions &options) {
  // The first line has the form: Default application for “text/plain”: viewer.desktop. The name
  // runs from the end of the lead to the line's end, so the length taken is the newline's position
  // less the start of the lead and its size. A different opening means that there is no default.
  const std::string out = RunTool({"gio", "mime", type}, options).out;
  const std::string lead = "\xE2\x80\x9D: ";  // after the closing quote of the type
  size_t at = out.find(lead);
  if (out.rfind("Default application", 0) != 0 || at == std::string::npos) return "";
  return out.substr(at + lead.size(), out.find('\n') - at - lead.size());
}

// The defaults that xdg-mime and gio give each type, with the options' data directories.
std::map<std::string, std::string> BothDefaults(const tdtest::RunOptions &options) {
  // The keys carry the tool's name, as in "xdg-mime text/plain", so a difference shows which tool
  // disagrees. Where gio is not installed its keys are missing from both maps compared, and they
  // still match.
  std::map<std::string, std::string> defaults;
  for (const std::string &type : kTypes) {
    defaults["xdg-mime " + type] = RunTool({"xdg-mime", "query", "default", type}, options).out;
    if (HaveTool("gio")) defaults["gio " + type] = GioDefault(type, options);
  }
  return defaults;
}

// Asks for the defaults twice, with and without Tandrel's data directory at the head of the search
// list. Neither set-up run was told to take a type for everyone or found a chosen program, so that
// first place must not give tddisp any type.
TEST_F(DesktopSetup, AHandlerInstalledAfterTandrelBecomesTheDefaultAsItWouldWithout) {
  ASSERT_EQ(Setup({}).exitCode, 0);
  ASSERT_EQ(Setup({"--user"}).exitCode, 0);  // a user who chose nothing
  // An office suite installed later, in a data directory of higher rank than the earlier viewer's.
  const std::string later = tree_.Scratch().Mkdir("later-data");
  tree_.Scratch().Write("later-data/applications/office.desktop",
                        "[Desktop Entry]\nType=Application\nName=Office\nExec=sh %f\n"
                        "MimeType=application/msword;image/jpeg;image/x-tandrel-pic;\n");
  ASSERT_EQ(RunTool({"update-desktop-database", later + "/applications"}, options_).exitCode, 0);
  // The copy gets the list without Tandrel; options_ then takes that same list with Tandrel's
  // directory in front, so the two environments differ in this one entry.
  tdtest::RunOptions without = options_;
  without.env["XDG_DATA_DIRS"] = later + ":" + earlierData_;
  options_.env["XDG_DATA_DIRS"] = DataPath("") + ":" + *without.env["XDG_DATA_DIRS"];
  const auto expected = BothDefaults(without);
  // Proves that the reference itself is right: later-data stands before earlier-data, so
  // office.desktop must win over viewer.desktop.
  EXPECT_EQ(expected.at("xdg-mime application/msword"), "office.desktop\n");
  EXPECT_EQ(BothDefaults(options_), expected);
}

// The programs chosen before a run, the options it gets and the result expected. With an empty
// reports the run must print nothing at all on standard output.
struct ForAllCase {
  const char *name;
  std::vector<std::string> args;
  std::map<std::string, int> machineChosen;  // extension: how many of its types everyone has
  std::map<std::string, int> userChosen;     // the same, of the user's own
  std::vector<std::string> taken;
  std::vector<std::string> reports;  // lines the run must print
};

// GoogleTest finds this function by its name and argument type, and prints the options of a failed
// case instead of the raw bytes of the struct.
void PrintTo(const ForAllCase &c, std::ostream *out) {
  *out << "options:";
  for (const std::string &arg : c.args) *out << " " << arg;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, which DesktopFixture already derives from.
class DesktopSetupForAll : public DesktopSetup, public testing::WithParamInterface<ForAllCase> {};

// Rows for all the extensions are written first, so the result depends on the options and choices
// alone. The user's own programs do not count here: in OneTypeOfTwo the user has both DOC types
// but everyone has only type 1, so application/msword is left.
TEST_P(DesktopSetupForAll, TakesATypeForEveryUserOnlyWhenAskedAndAllItsTypesHaveMachineChoices) {
  AddLibraryRows(tdtest::RowExtensions(true));
  for (const auto &[extension, count] : GetParam().machineChosen) Choose(extension, count, true);
  for (const auto &[extension, count] : GetParam().userChosen) Choose(extension, count);
  const auto before = Defaults();
  tdtest::RunResult r = Setup(GetParam().args);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // Each line is searched for together with its newline, so the report must end where the expected
  // text ends. Further lines in the output are allowed, since a case need not name them all.
  for (const std::string &line : GetParam().reports)
    EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
  if (GetParam().reports.empty()) {
    EXPECT_EQ(r.out, "");
  }
  ExpectTaken(GetParam().taken, before);
}

// The ending shared by the expected reports of a type that --default-for-all leaves because a
// program for everyone is missing.
const char kForEveryone[] = "; choose it with sudo tdsetup --machine";

// NotAskedFor has all the programs for everyone and passes --jpeg, yet takes nothing, because
// --default-for-all is absent. In Jpeg, image/jpeg is taken only since JPG, JPEG and JPE each have
// both their types chosen.
INSTANTIATE_TEST_SUITE_P(
    Packaging, DesktopSetupForAll,
    testing::Values(
        ForAllCase{"NotAskedFor", {"--jpeg"}, {{"DOC", 2}, {"PIC", 2}, {"JPG", 2}}, {}, {}, {}},
        ForAllCase{"NoMachineChoices",
                   {"--default-for-all"},
                   {},
                   {{"DOC", 2}, {"PIC", 2}},
                   {},
                   {std::string("left application/msword: no program is chosen for everyone for "
                                "DOC type 1 \"Microsoft Word Document File\"") +
                        kForEveryone,
                    std::string("left image/x-tandrel-pic: no program is chosen for everyone for "
                                "PIC type 1 \"X68K PIC File\"") +
                        kForEveryone}},
        ForAllCase{"OneTypeOfTwo",
                   {"--default-for-all"},
                   {{"DOC", 1}, {"PIC", 2}},
                   {{"DOC", 2}},
                   {"image/x-tandrel-pic"},
                   {std::string("left application/msword: no program is chosen for everyone for "
                                "DOC type 2 \"Plain Text File\"") +
                        kForEveryone,
                    "took image/x-tandrel-pic: every type of PIC has a program"}},
        ForAllCase{"Jpeg",
                   {"--default-for-all", "--jpeg"},
                   {{"DOC", 2}, {"PIC", 2}, {"JPG", 2}, {"JPEG", 2}, {"JPE", 2}},
                   {},
                   {"application/msword", "image/x-tandrel-pic", "image/jpeg"},
                   {"took application/msword: every type of DOC has a program",
                    "took image/jpeg: every type of JPG, JPEG, JPE has a program"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The script writes its default under XDG_CONFIG_DIRS, while the user's file lies in
// XDG_CONFIG_HOME, which is looked up first.
TEST_F(DesktopSetup, AUsersOwnDefaultWinsOverEveryonesDefault) {
  AddLibraryRows(tdtest::RowExtensions(false));
  Choose("DOC", 2, true);
  tree_.Scratch().Write("home dir/.config/mimeapps.list",
                        "[Default Applications]\napplication/msword=viewer.desktop;\n");
  ASSERT_EQ(Setup({"--default-for-all"}).exitCode, 0);
  // Needed beside the check that follows: viewer.desktop would also be the answer if the run had
  // written no default for everyone.
  EXPECT_NE(tdtest::ReadFile(systemMimeapps_).find("application/msword=" + std::string(kEntry)),
            std::string::npos);
  EXPECT_EQ(Default("application/msword"), "viewer.desktop");
}

// Rows that the store holds before the run, and the options of the run. An empty before means that
// the key itself does not exist yet, because setting the first row is what creates it.
struct RowsCase {
  const char *name;
  std::vector<std::pair<std::string, std::string>> before;  // rows already there, in this order
  std::vector<std::string> args;
};

void PrintTo(const RowsCase &c, std::ostream *out) { *out << c.name; }

class DesktopSetupRows : public DesktopSetup, public testing::WithParamInterface<RowsCase> {};

// The default rows come with the key, as TDSETUP's first run writes them; a key that is there keeps
// the rows it has, so that a row the administrator deleted stays deleted. Rows asked for are added
// where they are missing, in the table's order.
TEST_P(DesktopSetupRows, WritesTheDefaultRowsOnlyWithTheKey) {
  // listed is the order in which tdreg must print the rows, expected the data of each. Both start
  // with the rows already there and grow by those that the run has to add.
  std::vector<std::string> listed;
  std::map<std::string, std::string> expected;
  for (const auto &[name, data] : GetParam().before) {
    ASSERT_EQ(Tdreg({"set", kLibraryKey, name, data}).exitCode, 0);
    listed.push_back(name);
    expected[name] = data;
  }
  const std::vector<std::string> &args = GetParam().args;
  const bool asked = std::find(args.begin(), args.end(), "--jpeg") != args.end();
  const bool fresh = GetParam().before.empty();
  const std::vector<std::string> defaults = tdtest::RowExtensions(false);
  // Works out the additions. A row already there keeps its data, a missing default row is added
  // only with a fresh key, and a JPEG row is added whenever --jpeg is given. With DOC and JPG
  // present and --jpeg passed, JPEG and JPE come after them, and no default row comes back.
  for (const std::string &name : tdtest::RowExtensions(asked)) {
    if (expected.count(name)) continue;
    const bool isDefault = std::find(defaults.begin(), defaults.end(), name) != defaults.end();
    if (isDefault && !fresh) continue;
    listed.push_back(name);
    std::string library = tdtest::LibraryFileOf(name);
    // The script stores the library's name in capitals, as TDDLLJPG for JPE. The cast to unsigned
    // char is needed because toupper is undefined for negative values other than EOF.
    for (char &c : library) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    expected[name] = library;
  }
  // The second run meets the key that the first one may have made. The rows are compared only
  // after both, so a run that repeats or reorders rows fails too.
  for (int run = 0; run < 2; ++run) {
    tdtest::RunResult r = Setup(GetParam().args);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  }
  EXPECT_EQ(Tdreg({"list", kLibraryKey}).out, tdtest::Listed(listed));
  for (const auto &[name, data] : expected)
    EXPECT_EQ(Tdreg({"get", kLibraryKey, name}).out, data + "\n") << name;
}

// Fresh and Jpeg start without the key and get the default rows. The other three start with a key,
// where only rows asked for by --jpeg may be added.
INSTANTIATE_TEST_SUITE_P(
    Packaging, DesktopSetupRows,
    testing::Values(
        RowsCase{"Fresh", {}, {}},
        // The administrator deleted a row between two others.
        RowsCase{"DeletedRowStaysDeleted", {{"DOC", "TDDLLDOC"}, {"JPG", "TDDLLJPG"}}, {}},
        RowsCase{
            "AdministratorsRowsStay", {{"TXT", "/opt/tddlltxt.so"}, {"DOC", "/opt/mydoc.so"}}, {}},
        RowsCase{"Jpeg", {}, {"--jpeg"}},
        RowsCase{"JpegBesideTheAdministratorsRows",
                 {{"DOC", "/opt/mydoc.so"}, {"JPG", "/opt/myjpg.so"}},
                 {"--jpeg"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Choose fills the types from 1 up to the count, so a count of 1 leaves type 2 as the one that the
// report has to name.
struct UserCase {
  const char *name;
  std::map<std::string, int> chosen;  // extension: how many of its types have a program
  bool jpeg;
  std::vector<std::string> taken;
  std::vector<std::string> reports;  // lines the run must print
};

void PrintTo(const UserCase &c, std::ostream *out) { *out << c.name; }

class DesktopSetupUser : public DesktopSetup, public testing::WithParamInterface<UserCase> {};

// All rows are present and nothing is chosen for everyone, so a type is left either for want of a
// program of the user's own or, for image/jpeg, because --jpeg was not passed.
TEST_P(DesktopSetupUser, TakesATypeOnlyWhenAllItsTypesHavePrograms) {
  AddLibraryRows(tdtest::RowExtensions(true));
  for (const auto &[extension, count] : GetParam().chosen) Choose(extension, count);
  const auto before = Defaults();
  std::vector<std::string> args = {"--user"};
  if (GetParam().jpeg) args.push_back("--jpeg");
  tdtest::RunResult r = Setup(args);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  for (const std::string &line : GetParam().reports)
    EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
  ExpectTaken(GetParam().taken, before);
}

// image/jpeg depends on three extensions together: with both types of JPG chosen but none of JPEG,
// the report names JPEG type 1 and the type is left. JpegNotAskedFor has all the programs, but
// without --jpeg the type is not taken.
INSTANTIATE_TEST_SUITE_P(
    Packaging, DesktopSetupUser,
    testing::Values(
        UserCase{
            "NothingChosen",
            {},
            false,
            {},
            {"left application/msword: no program is chosen for DOC type 1 \"Microsoft Word "
             "Document File\"; "
             "choose it in Tandrel Setup (tdsetup)",
             "left image/x-tandrel-pic: no program is chosen for PIC type 1 \"X68K PIC File\"; "
             "choose it in Tandrel Setup (tdsetup)"}},
        UserCase{
            "OneTypeOfTwo",
            {{"DOC", 1}, {"PIC", 2}},
            false,
            {"image/x-tandrel-pic"},
            {"left application/msword: no program is chosen for DOC type 2 \"Plain Text File\"; "
             "choose it in Tandrel Setup (tdsetup)",
             "took image/x-tandrel-pic: every type of PIC has a program"}},
        UserCase{"JpegNotAskedFor",
                 {{"DOC", 2}, {"PIC", 2}, {"JPG", 2}, {"JPEG", 2}, {"JPE", 2}},
                 false,
                 {"application/msword", "image/x-tandrel-pic"},
                 {"took application/msword: every type of DOC has a program"}},
        UserCase{
            "JpegWithoutTheOtherExtensions",
            {{"JPG", 2}},
            true,
            {},
            {"left image/jpeg: no program is chosen for JPEG type 1 \"Standard Encoded File\"; "
             "choose it in Tandrel Setup (tdsetup)"}},
        UserCase{"JpegAskedFor",
                 {{"JPG", 2}, {"JPEG", 2}, {"JPE", 2}},
                 true,
                 {"image/jpeg"},
                 {"took image/jpeg: every type of JPG, JPEG, JPE has a program"}}),
    [](const auto &info) { return std::string(info.param.name); });

// As tddisp does: the machine's choice where the user has no value, the user's own value, even an
// empty one, where it exists.
TEST_F(DesktopSetup, UserStepCountsEveryonesChoiceWhereTheUserHasNoValue) {
  AddLibraryRows(tdtest::RowExtensions(false));
  // DOC is complete only by joining both stores: type 1 has the user's program, and type 2, for
  // which the user has no value, has everyone's.
  Choose("DOC", 1);
  Choose("DOC", 2, true);
  Choose("PIC", 2, true);
  // PIC has both programs for everyone, but this empty value of the user's hides the one for type
  // 2, so the report must name type 2 and the type is left.
  ASSERT_EQ(Tdreg({"set", tdtest::TdregExtensionKey("PIC"), tdtest::AppValueName(2), ""}).exitCode,
            0);
  const auto before = Defaults();
  tdtest::RunResult r = Setup({"--user"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("took application/msword: every type of DOC has a program\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("left image/x-tandrel-pic: no program is chosen for PIC type 2 \"Macintosh "
                       "PICT File\"; choose it in Tandrel Setup (tdsetup)\n"),
            std::string::npos)
      << r.out;
  ExpectTaken({"application/msword"}, before);
}

// The script tells a value that does not exist from a store that cannot be read by tdreg's exit
// status, whatever the language: a damaged user store ends the run, naming it, where a missing
// value would have been passed over.
TEST_F(DesktopSetup, UserStepStopsAtAStoreThatCannotBeRead) {
  AddLibraryRows({"DOC", "PIC", "JPG"});
  Choose("DOC", 1);
  Choose("DOC", 2);
  // Comes after the calls to Choose, which write the user's choices and so need a readable store.
  // From here on the file holds 4096 bytes of x.
  tree_.Scratch().Write("home dir/.config/tandrel/user.hive", std::string(4096, 'x'));
  for (const char *locale : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
    options_.env["LC_ALL"] = locale;
    // Taken after the damage, so equality afterwards means that the failed run wrote nothing and
    // also left the damaged store as it was.
    const auto before = Snapshot();
    tdtest::RunResult r = Setup({"--user"});
    EXPECT_EQ(r.exitCode, 1) << locale << r.out << r.err;
    EXPECT_NE(r.err.find("tandrel-setup-desktop: cannot read the store: "), std::string::npos)
        << locale << r.err;
    EXPECT_EQ(Snapshot(), before) << locale;
  }
}

// A user's own install: the machine store's folder is made where it is missing and the user may
// make it, by the machine step and the user step alike.
TEST_F(DesktopSetup, MakesAMissingMachineStoreThatTheUserMayMake) {
  for (const std::vector<std::string> &args : {std::vector<std::string>{}, {"--user"}}) {
    // The number of arguments gives each step a path of its own, 0 for the machine step and 1 for
    // the user step. Otherwise the second would find the store that the first had made.
    const std::string store = machine_ + "/" + std::to_string(args.size()) + "/etc/tandrel";
    options_.env["TANDREL_MACHINE_DIR"] = store;
    tdtest::RunResult r = Setup(args);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(Tdreg({"list", kLibraryKey}).out, tdtest::Listed(tdtest::RowExtensions(false)))
        << r.out;
    // The user could make the store without help, so the report must not send them to sudo.
    EXPECT_EQ(r.out.find("sudo"), std::string::npos) << r.out;
  }
}

TEST_F(DesktopSetup, UserStepAddsTheJpegRowsWhereTheUserMayWriteTheMachineStore) {
  AddLibraryRows(tdtest::RowExtensions(false));
  // The user running the test owns the machine store's folder, so the user step can add the
  // missing JPEG and JPE rows itself instead of pointing to the administrator.
  tdtest::RunResult r = Setup({"--user", "--jpeg"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Tdreg({"list", kLibraryKey}).out, tdtest::Listed(tdtest::RowExtensions(true)));
  EXPECT_EQ(Tdreg({"get", kLibraryKey, "JPE"}).out, "TDDLLJPG\n");
}

TEST_F(DesktopSetup, UserStepSaysWhereTheMachineStoreLacksARow) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes a read-only store; needs an ordinary user";
  AddLibraryRows(tdtest::RowExtensions(false));
  Choose("JPG", 2);
  // Without write permission on its folder the store cannot be given the missing rows. Root is not
  // held back by permission bits, hence the skip above.
  fs::permissions(machine_, fs::perms::owner_write, fs::perm_options::remove);
  tdtest::RunResult r = Setup({"--user", "--jpeg"});
  // Given back before the first assertion, which may leave the test early, so that the scratch
  // directory can still be emptied.
  fs::permissions(machine_, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("left image/jpeg: " + kLibraryKey +
                       " has no row for JPEG "
                       "(the administrator adds it with sudo tandrel-setup-desktop --jpeg)\n"),
            std::string::npos)
      << r.out;
}

// The earlier file of a user or of the machine, in the forms people and programs write it.
struct RestoreCase {
  const char *name;
  // True for the user's file and the --user step, false for the system's file and
  // --default-for-all.
  bool user;
  // The content before the install. An empty string means that no file exists, and the uninstall
  // must then delete the one that the install made.
  std::string earlier;
};

void PrintTo(const RestoreCase &c, std::ostream *out) { *out << c.name; }

class DesktopSetupRestore : public DesktopSetup, public testing::WithParamInterface<RestoreCase> {
 protected:
  std::string File() const { return GetParam().user ? userMimeapps_ : systemMimeapps_; }
  // Install and uninstall get the same options apart from --uninstall, so the second run works on
  // the same file and types as the first.
  std::vector<std::string> Args(bool uninstall) const {
    std::vector<std::string> args = {GetParam().user ? "--user" : "--default-for-all", "--jpeg"};
    if (uninstall) args.push_back("--uninstall");
    return args;
  }
};

// Installs, checks the edited file, uninstalls and compares the result byte for byte with the
// earlier content. A second uninstall finds nothing to undo and must succeed without output.
TEST_P(DesktopSetupRestore, UninstallGivesBackEveryByte) {
  AddLibraryRows(tdtest::RowExtensions(true));
  // Both types of each extension get a program in the store that the step looks at, so all three
  // types are taken: the user's store for --user, the machine's for --default-for-all.
  for (const std::string &extension : tdtest::RowExtensions(true))
    Choose(extension, 2, !GetParam().user);
  const bool existed = !GetParam().earlier.empty();
  if (existed)
    tree_.Scratch().Write(fs::relative(File(), tree_.Scratch().Path()).string(),
                          GetParam().earlier);
  const auto data = Snapshot({DataPath("")});
  const auto before = Defaults();

  tdtest::RunResult r = Setup(Args(false));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string installed = tdtest::ReadFile(File());
  EXPECT_EQ(Count(installed, "[Default Applications]"), 1u) << installed;
  // The lines that the script adds must end as the earlier file's lines do. A file with a CR LF
  // anywhere counts as CR LF; no file at all counts as LF.
  const std::string eol = GetParam().earlier.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  // tddisp alone, so that every client takes it, File::MimeInfo's last item included.
  for (const char *type : {"application/msword", "image/jpeg", "image/x-tandrel-pic"}) {
    // The search below runs from the newline before the type to the line's end, so a line that
    // still names a second handler after tddisp does not match.
    EXPECT_EQ(Default(type), kEntry) << type;
    EXPECT_NE(installed.find("\n" + std::string(type) + "=" + kEntry + ";" + eol),
              std::string::npos)
        << installed;
  }
  // In a CR LF file each newline must belong to a CR LF pair, so the two counts agree. For an LF
  // file both counts are of the same text and always match.
  EXPECT_EQ(Count(installed, "\n"), Count(installed, eol)) << "a line without its CR";

  r = Setup(Args(true));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(fs::exists(File()), existed);
  EXPECT_EQ(tdtest::ReadFile(File()), GetParam().earlier);
  EXPECT_EQ(Defaults(), before);
  EXPECT_EQ(Snapshot({DataPath("")}), data) << "the data folder changed";
  // The folder did not exist before the install, so the uninstall has to remove the directories
  // that the user step made, not only the files in them.
  EXPECT_FALSE(fs::exists(home_ + "/.local"));
  // The store keeps its rows: they belong to the administrator and the users.
  EXPECT_EQ(Tdreg({"list", kLibraryKey}).out, tdtest::Listed(tdtest::RowExtensions(true)));
  tdtest::RunResult twice = Setup(Args(true));
  EXPECT_EQ(twice.exitCode, 0) << twice.err;
  EXPECT_EQ(twice.out, "");
}

// Gives the edit several forms to keep: groups before and after the defaults, blanks round an
// equals sign, and an application/msword line without its closing semicolon, which the install
// replaces and the uninstall must restore exactly.
const std::string kLf =
    "[Added Associations]\ntext/plain=viewer.desktop;\n\n[Default Applications]\n"
    "application/msword=viewer.desktop\ntext/plain = viewer.desktop;\n\n[Removed "
    "Associations]\nimage/png=x.desktop;\n";

// Inserting the CR moves the LF to at + 1, so the search resumes at at + 2; from at + 1 it would
// find the same LF for ever. The text must hold bare LFs only, as an existing CR LF would become
// CR CR LF.
std::string Crlf(std::string text) {
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
    text.insert(at, "\r");
  return text;
}

// The LF and CR LF forms run for the user and for the system alike. UserWithoutGroup has no
// defaults group, so the install must add one and the uninstall must take it out again.
INSTANTIATE_TEST_SUITE_P(
    Packaging, DesktopSetupRestore,
    testing::Values(RestoreCase{"UserLf", true, kLf}, RestoreCase{"UserCrlf", true, Crlf(kLf)},
                    RestoreCase{"UserWithoutGroup", true,
                                "[Added Associations]\r\ntext/plain=viewer.desktop;\r\n"},
                    RestoreCase{"UserNoFile", true, ""}, RestoreCase{"SystemLf", false, kLf},
                    RestoreCase{"SystemCrlf", false, Crlf(kLf)},
                    RestoreCase{"SystemNoFile", false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The machine step leaves the .pic type unknown to the desktop, so the user step must put
// tandrel-pic.xml among the user's own MIME packages before xdg-mime can name such a file. The
// uninstall removes that copy and leaves the installed one.
TEST_F(DesktopSetup, UserAfterTheMachineStepNeedsNoTypeOfTheirOwn) {
  AddLibraryRows(tdtest::RowExtensions(false));
  Choose("PIC", 2);
  ASSERT_EQ(Setup({}).exitCode, 0);
  tdtest::RunResult r = Setup({"--user"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(home_ + "/.local/share/mime/packages/tandrel-pic.xml")) << r.out;
  EXPECT_EQ(Default("image/x-tandrel-pic"), kEntry);
  EXPECT_EQ(
      RunTool({"xdg-mime", "query", "filetype", tree_.Scratch().Write("a picture.pic", "PIC")},
              options_)
          .out,
      "image/x-tandrel-pic\n");
  r = Setup({"--user", "--uninstall"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(fs::exists(home_ + "/.local")) << "the folders that the user step made stay";
  EXPECT_EQ(Default("image/x-tandrel-pic"), "");
  EXPECT_TRUE(fs::exists(DataPath("tandrel/tandrel-pic.xml")));
}

// As a file manager or a terminal opens a file: the desktop entry hands it to tddisp, which starts
// the user's program with the file as its one argument.
TEST_F(DesktopSetup, OpenersHandTheFileToTheChosenProgram) {
  if (!HaveTool("xdg-open") || !HaveTool("gio"))
    GTEST_SKIP() << "needs xdg-utils and libglib2.0-bin";
  // The shared MIME database, which names the type of a .doc by its name.
  options_.env["XDG_DATA_DIRS"] = *options_.env["XDG_DATA_DIRS"] + ":/usr/share";
  AddLibraryRows(tdtest::RowExtensions(false));
  const std::string program = tree_.Scratch().Recorder("record");
  // Both types of DOC get the recording program, so it starts whichever of the two the file is
  // classified as.
  for (int n = 1; n <= 2; ++n)
    ASSERT_EQ(
        Tdreg({"set", tdtest::TdregExtensionKey("DOC"), tdtest::AppValueName(n), program}).exitCode,
        0);
  ASSERT_EQ(Setup({}).exitCode, 0);
  ASSERT_EQ(Setup({"--user"}).exitCode, 0);
  // xdg-open asks the desktop's handlers only where there is a display; tddisp needs none to start
  // a program.
  options_.env["DISPLAY"] = ":0.none";
  // The openers' Perl and shell read a non-ASCII name only under a UTF-8 locale.
  options_.env["LC_ALL"] = "C.UTF-8";
  // The double blank, the non-ASCII characters and the "-x" in the name would show an opener or
  // tddisp splitting the path, recoding it or reading part of it as an option.
  const std::string file = tree_.Scratch().Write("a memo  会議 -x.doc", "memo\n");
  for (const std::vector<std::string> &opener :
       {std::vector<std::string>{"xdg-open", file}, {"gio", "open", file}}) {
    // Removes what the previous opener left, as the wait below would otherwise end at once on the
    // old record.
    fs::remove(program + ".args");
    tdtest::RunResult r = RunTool(opener, options_);
    EXPECT_EQ(r.exitCode, 0) << opener[0] << ": " << r.err;
    // The opener can return before the program that it started has written its arguments.
    tdtest::WaitForFile(program + ".args");
    EXPECT_EQ(tdtest::ReadFile(program + ".args"), file + "\n") << opener[0];
  }
}

// The user step adds the .pic type beside the user's own types, and the uninstall takes it out and
// leaves the user's database as it was.
TEST_F(DesktopSetup, UserStepAddsThePicTypeBesideTheUsersOwn) {
  const std::string other =
      "<?xml version=\"1.0\"?>\n<mime-info "
      "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"text/x-other\"><comment>Other</comment><glob "
      "pattern=\"*.other\"/></mime-type>\n</mime-info>\n";
  tree_.Scratch().Write("home dir/.local/share/mime/packages/other.xml", other);
  // Builds the database from the user's own package before the snapshot, so that the files this
  // tool generates are part of the state to be restored.
  ASSERT_EQ(RunTool({"update-mime-database", home_ + "/.local/share/mime"}, options_).exitCode, 0);
  AddLibraryRows(tdtest::RowExtensions(false));
  Choose("PIC", 2);
  // Compares contents without times: the database files may be written anew by the two runs and
  // still have to end up the same.
  const auto files = Snapshot({home_ + "/.local"}, false);
  ASSERT_EQ(Setup({"--user"}).exitCode, 0);
  EXPECT_EQ(Default("image/x-tandrel-pic"), kEntry);
  const std::string otherFile = tree_.Scratch().Write("a.other", "x");
  const std::string pic = tree_.Scratch().Write("a.pic", "PIC\x1a");
  auto typeOf = [&](const std::string &file) {
    return RunTool({"xdg-mime", "query", "filetype", file}, options_).out;
  };
  EXPECT_EQ(typeOf(otherFile), "text/x-other\n");
  EXPECT_EQ(typeOf(pic), "image/x-tandrel-pic\n");
  tdtest::RunResult r = Setup({"--user", "--uninstall"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Snapshot({home_ + "/.local"}, false), files);
  EXPECT_EQ(typeOf(otherFile), "text/x-other\n");
  EXPECT_NE(typeOf(pic), "image/x-tandrel-pic\n");
}

TEST_F(DesktopSetup, ASecondRunChangesNothing) {
  AddLibraryRows(tdtest::RowExtensions(false));
  Choose("DOC", 2);
  // The machine step runs first, then the user step on top of it. For each, the state after its
  // first run is what the second must leave alone. Only the machine step is also required to print
  // nothing.
  for (const std::vector<std::string> &args : {std::vector<std::string>{}, {"--user"}}) {
    ASSERT_EQ(Setup(args).exitCode, 0);
    const auto files = Snapshot();
    // Covers the rows and choices through tdreg, since the machine store lies outside the folders
    // that Snapshot reads.
    const std::string key = Tdreg({"export"}).out;
    tdtest::RunResult again = Setup(args);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    if (args.empty()) {
      EXPECT_EQ(again.out, "");
    }
    EXPECT_EQ(Snapshot(), files);
    EXPECT_EQ(Tdreg({"export"}).out, key);
  }
}

TEST_F(DesktopSetup, AFolderItCannotWriteLeavesTheOldFileWhole) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes a read-only folder; needs an ordinary user";
  AddLibraryRows(tdtest::RowExtensions(false));
  Choose("DOC", 2);
  tree_.Scratch().Write("home dir/.config/mimeapps.list", kLf);
  // A new file that takes the old one's place needs write permission on the folder, so the step
  // must fail even though mimeapps.list itself stays writable.
  fs::permissions(home_ + "/.config", fs::perms::owner_write, fs::perm_options::remove);
  tdtest::RunResult r = Setup({"--user"});
  fs::permissions(home_ + "/.config", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("tandrel-setup-desktop: cannot write in " + home_ + "/.config"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(tdtest::ReadFile(userMimeapps_), kLf);
}

// A variable set to a relative path and the answer expected: the two XDG variables are passed over
// as if unset, while HOME and TANDREL_MACHINE_DIR stop the run with one line that names the
// variable and its value.
struct EnvCase {
  const char *name;
  const char *variable;
  const char *value;
  std::string error;  // empty: the variable is ignored and the run succeeds
};

void PrintTo(const EnvCase &c, std::ostream *out) { *out << c.name; }

class DesktopSetupEnv : public DesktopSetup, public testing::WithParamInterface<EnvCase> {};

TEST_P(DesktopSetupEnv, RelativePaths) {
  AddLibraryRows(tdtest::RowExtensions(false));
  Choose("DOC", 2);
  // Set only after the rows and choices, because Tdreg runs with the same options and has to reach
  // the stores by their absolute paths.
  options_.env[GetParam().variable] = GetParam().value;
  // The run starts in an empty folder of its own, where a relative path used by mistake would show
  // up as a new entry.
  options_.cwd = tree_.Scratch().Mkdir("somewhere else");
  tdtest::RunResult r = Setup({"--user"});
  if (GetParam().error.empty()) {
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(fs::exists(options_.cwd + "/" + GetParam().value));
    // With its variable ignored, the configuration directory falls back to .config under HOME,
    // which is where userMimeapps_ points.
    EXPECT_TRUE(fs::exists(userMimeapps_));
  } else {
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tandrel-setup-desktop: " + GetParam().error + "\n");
    EXPECT_EQ(r.out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Packaging, DesktopSetupEnv,
    testing::Values(EnvCase{"ConfigHomeIgnored", "XDG_CONFIG_HOME", "config", ""},
                    EnvCase{"DataHomeIgnored", "XDG_DATA_HOME", "data", ""},
                    EnvCase{"HomeRefused", "HOME", "home",
                            "HOME must be an absolute path, not 'home'"},
                    EnvCase{"MachineDirRefused", "TANDREL_MACHINE_DIR", "store",
                            "TANDREL_MACHINE_DIR must be an absolute path, not 'store'"}),
    [](const auto &info) { return std::string(info.param.name); });

// Wrong usage gives exit status 2, apart from the 1 of a run that fails. The cases are an option
// that does not exist and two that cannot be combined; an installed prefix is enough for them,
// without the desktop fixture or its tools.
TEST(DesktopSetupUsage, RejectsUnknownOptions) {
  InstalledTree tree;
  ASSERT_TRUE(tree.Installed());
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"--system"}, {"--user", "--default-for-all"}}) {
    tdtest::RunResult r = tdtest::Run(tree.Program("tandrel-setup-desktop"), args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_NE(r.err.find("\nTry 'tandrel-setup-desktop --help'.\n"), std::string::npos) << r.err;
  }
}

}  // namespace
