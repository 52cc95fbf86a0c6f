// SPDX-License-Identifier: MIT
// tdsetup --machine, the dialog on everyone's defaults, and what a user sees of them: the
// machine's program in grey where the user has none of their own.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "run_program.h"
#include "setup_app.h"
#include "setup_fixture.h"

namespace setuptest {
namespace {

class MachineTest : public SetupTest {
 protected:
  MachineTest() {
    WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}});
    program_ = files_.Script("tools/admin app", "exit 0");
  }
  ~MachineTest() override { theApp.m_choiceStore = USER_CHOICES; }

  static std::string MachineKey() { return TANDREL_MACHINE_KEY_PREFIX "AAA"; }
  // The machine store made read-only, as an ordinary user meets root's.
  void LockMachineStore() {
    CreateKey(HKEY_LOCAL_MACHINE, MachineKey());
    for (const auto &entry : std::filesystem::directory_iterator(machine_.Path()))
      chmod(entry.path().c_str(), 0444);
    chmod(machine_.Path().c_str(), 0555);
  }
  void UnlockMachineStore() { chmod(machine_.Path().c_str(), 0755); }

  // What the administrator does: the same dialog, titled as everyone's defaults, reading and
  // storing under HKEY_LOCAL_MACHINE and leaving their own user store alone.
  void ExpectMachineDialogStoresEveryonesDefaults();

  std::string program_;
};

void MachineTest::ExpectMachineDialogStoresEveryonesDefaults() {
  WriteText(HKEY_LOCAL_MACHINE, MachineKey(), "App2", "/opt/second");
  theApp.m_choiceStore = MACHINE_CHOICES;
  std::string title = StringText(IDS_MACHINE_TITLE);
  EXPECT_NE(title, "");
  RunSetup([&](SetupView &view) {
    EXPECT_EQ(view.Window()->windowTitle().toStdString(), title);
    view.ChooseType(1);
    EXPECT_EQ(view.Path()->text(), "/opt/second");
    EXPECT_EQ(view.Path()->placeholderText(), "");
    view.ChooseType(0);
    view.TypePath(QString::fromStdString(program_));
    view.Click(view.Set());
    view.Click(view.Close());
  });
  EXPECT_TRUE(Messages().empty());
  std::optional<StoredValue> stored = ReadValue(HKEY_LOCAL_MACHINE, MachineKey(), "App1");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->bytes, program_ + '\0');
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, ExtensionKey("AAA")));
}

TEST_F(MachineTest, MachineDialogStoresEveryonesDefaults) {
  ExpectMachineDialogStoresEveryonesDefaults();
}

// As root, over a machine store that root owns (mode 0644) as an installation leaves it.
TEST_F(MachineTest, AsRootMachineDialogStoresEveryonesDefaults) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  CreateKey(HKEY_LOCAL_MACHINE, MachineKey());
  for (const auto &entry : std::filesystem::directory_iterator(machine_.Path()))
    chmod(entry.path().c_str(), 0644);
  chmod(machine_.Path().c_str(), 0755);
  EXPECT_TRUE(MayWriteChoices(MACHINE_CHOICES));
  ExpectMachineDialogStoresEveryonesDefaults();
}

// Anyone else gets one line, before any window, and exit status 1; the store stays as it was.
TEST_F(MachineTest, OrdinaryUserIsToldTheMachineStoreCannotBeWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write every store";
  LockMachineStore();
  EXPECT_FALSE(MayWriteChoices(MACHINE_CHOICES));
  EXPECT_TRUE(MayWriteChoices(USER_CHOICES));
  for (const char *locale : {"en_US.UTF-8", "C.UTF-8"}) {
    tdtest::RunOptions options = tdtest::StoreDirs{machine_.Path(), user_.Path()}.ProgramOptions();
    options.env["LC_ALL"] = locale;
    tdtest::RunResult r = tdtest::Run(tdtest::BuiltProgram("tdsetup"), {"--machine"}, options);
    EXPECT_EQ(r.exitCode, 1) << locale;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("tdsetup --machine: ", 0), 0u) << r.err;
  }
  tdtest::RunOptions english = tdtest::StoreDirs{machine_.Path(), user_.Path()}.ProgramOptions();
  english.env["LC_ALL"] = "en_US.UTF-8";
  EXPECT_EQ(tdtest::Run(tdtest::BuiltProgram("tdsetup"), {"--machine"}, english).err,
            "tdsetup --machine: the machine store cannot be written; everyone's defaults are set "
            "by an administrator (root)\n");
  UnlockMachineStore();
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, ExtensionKey("AAA")));
}

// The grey level of the darkest pixel drawn inside the box's frame.
int DarkestInside(QWidget *box) {
  QImage image = box->grab().toImage();
  QRect inside = box->contentsRect().adjusted(3, 3, -3, -3);
  int darkest = 255;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      darkest = std::min(darkest, qGray(image.pixel(x, y)));
  return darkest;
}

// A user's own value, even an empty one, is what the box shows; the machine's program appears in
// grey only where the user has no value, and m_strAppPath stays empty.
TEST_F(MachineTest, UserSeesEveryonesDefaultInGreyWhereTheyHaveNone) {
  WriteText(HKEY_LOCAL_MACHINE, MachineKey(), "App1", "/opt/everyone");
  WriteText(HKEY_LOCAL_MACHINE, MachineKey(), "App2", "/opt/everyone-two");
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App2", "");
  RunSetup([this](SetupView &view) {
    EXPECT_EQ(view.Path()->text(), "");
    // In words saying whose choice it is, shown and told to a screen reader.
    std::string grey = StringText(IDS_EVERYONES_DEFAULT);
    grey.replace(grey.find("%s"), 2, "/opt/everyone");
    EXPECT_EQ(view.Path()->placeholderText().toStdString(), grey);
    EXPECT_EQ(view.Path()->accessibleDescription().toStdString(), grey);
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "");
    EXPECT_FALSE(view.Set()->isEnabled());
    // Drawn in grey: lighter than the same text typed into the box.
    int placeholder = DarkestInside(view.Path());
    EXPECT_GT(placeholder, 40);
    EXPECT_LT(placeholder, 220);

    view.ChooseType(1);
    EXPECT_EQ(view.Path()->text(), "");
    EXPECT_EQ(view.Path()->placeholderText(), "");
    EXPECT_EQ(view.Path()->accessibleDescription(), "");

    view.ChooseType(0);
    view.TypePath(QString::fromStdString(program_));
    view.Click(view.Set());
    view.ChooseType(1);
    view.ChooseType(0);
    EXPECT_EQ(view.Path()->text().toStdString(), program_);
    EXPECT_EQ(view.Path()->placeholderText(), "");
    EXPECT_LT(DarkestInside(view.Path()), placeholder);
    view.Key(Qt::Key_Escape);
  });
}

}  // namespace
}  // namespace setuptest
