// SPDX-License-Identifier: MIT
// TDSETUP's entry in this process: the dialog loads the first extension's library as it opens,
// beside the program, never from the current directory.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "resource.h"
#include "store_fixture.h"
#include "win_message.h"

namespace {

std::vector<std::string> theBoxes;
std::vector<std::string> theTypes;
bool theDialogShown = false;

void RecordBox(HWND, LPCSTR text, LPCSTR, UINT) { theBoxes.push_back(text); }

// The setup dialog, once it exists: its type list is read, and it is cancelled.
BOOL CALLBACK EndSetupDialog(HWND hWnd, LPARAM) {
  char name[16];
  GetClassNameA(hWnd, name, sizeof name);
  if (std::string(name) != "#32770") return TRUE;
  theDialogShown = true;
  HWND hList = GetDlgItem(hWnd, IDC_APP_TYPE);
  LRESULT count = SendMessageA(hList, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = "";
    SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    theTypes.push_back(text);
  }
  PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
  return FALSE;
}

void CALLBACK LookForDialog(HWND, UINT, UINT_PTR id, DWORD) {
  if (!EnumThreadWindows(GetCurrentThreadId(), EndSetupDialog, 0)) KillTimer(nullptr, id);
}

class TdsetupLibrarySearch : public StoreFixture {
 protected:
  // TDSETUP started in a folder that holds a copy of the test library as TDCWDLIB, over a library
  // key whose one row names row.
  void RunSetupIn(const std::string &row) {
    std::string cwd = tmp.Mkdir("Downloads");
    std::filesystem::copy_file(tdtest::BuiltLibrary("TDTESTLIB"), cwd + "/TDCWDLIB.DLL");
    SetLibrary("DOC", row);
    std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(cwd);
    TDSetMessageSink(RecordBox);
    SetTimer(nullptr, 0, 50, LookForDialog);
    WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNORMAL);
    TDSetMessageSink(nullptr);
    std::filesystem::current_path(saved);
    EXPECT_TRUE(theDialogShown) << "no dialog was made: the run's display is not this program's";
  }
};

TEST_F(TdsetupLibrarySearch, DoesNotLoadALibraryFromTheCurrentDirectory) {
  RunSetupIn("TDCWDLIB");
  EXPECT_EQ(std::vector<std::string>{"The library is not working properly. Please contact its "
                                     "developer."},
            theBoxes);
  EXPECT_EQ(std::vector<std::string>{}, theTypes);
}

TEST_F(TdsetupLibrarySearch, LoadsTheRowsLibraryBesideTheProgram) {
  RunSetupIn("TDTESTLIB");
  EXPECT_EQ(std::vector<std::string>{}, theBoxes);
  EXPECT_EQ(std::vector<std::string>{"Numbered Test File"}, theTypes);
}

}  // namespace
