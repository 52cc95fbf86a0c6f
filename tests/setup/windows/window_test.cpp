// SPDX-License-Identifier: MIT
// TDSETUP's dialog as the dialog manager makes it, in this process: caption, client size, each
// control's class, style and rectangle in dialog units, tab order, focus and the system menu.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "resource.h"
#include "setup_app.h"
#include "setup_resources.h"

bool operator==(const RECT &a, const RECT &b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::ostream &operator<<(std::ostream &out, const RECT &r) {
  return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

// Template 102 as the dialog is laid out: in template order, which is the tab order.
struct ControlRow {
  const char *className;
  int id;
  DWORD style;
  RECT units;  // left, top, width, height in dialog units
};
const ControlRow kSetupControls[] = {
    {"Static", -1, 0x50020000, {4, 12, 38, 8}},
    {"ComboBox", IDC_EXTENSION, 0x50210103, {46, 9, 47, 57}},
    {"Static", -1, 0x50020000, {107, 12, 47, 8}},
    {"Static", IDC_VERSION, 0x50020000, {161, 12, 40, 8}},
    {"ListBox", IDC_APP_TYPE, 0x50A11101, {4, 27, 199, 41}},
    {"Static", -1, 0x50020000, {4, 75, 118, 8}},
    {"Edit", IDC_APP_PATH, 0x50810080, {4, 87, 142, 14}},
    {"Button", IDC_BROWSE, 0x50010000, {156, 87, 47, 13}},
    {"Button", IDC_SET, 0x58010000, {45, 110, 50, 14}},
    {"Button", IDOK, 0x50010000, {111, 110, 50, 14}},
};

// The style that a control of the row reports: under the dialog's 3-D look the dialog manager
// draws the border of an edit or list box as a sunken edge (WS_EX_CLIENTEDGE), and a combo box
// hands its scroll bar to its dropped list.
DWORD AsCreated(const ControlRow &row) {
  std::string kind = row.className;
  if ((kind == "Edit" || kind == "ListBox") && (row.style & WS_BORDER))
    return row.style & ~WS_BORDER;
  if (kind == "ComboBox") return row.style & ~WS_VSCROLL;
  return row.style;
}

// The dialog's texts in the language the test runs in (LANG).
struct Language {
  const char *face;
  const char *aboutItem;
  const char *aboutCaption;
};
Language TestLanguage() {
  if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE)
    return {"ＭＳ Ｐゴシック", "バージョン情報(&A)...", "バージョン情報"};
  return {"MS Shell Dlg", "&About...", "About Zaduved Avoza"};
}

std::string Utf8(const wchar_t *text) {
  int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
  utf8.resize(length - 1);
  return utf8;
}

std::string WindowTextUtf8(HWND hWnd) {
  wchar_t text[256];
  GetWindowTextW(hWnd, text, 256);
  return Utf8(text);
}

std::string ClassOf(HWND hWnd) {
  char name[64];
  GetClassNameA(hWnd, name, sizeof name);
  return name;
}

// A place and size in dialog units as the dialog manager makes them pixels: each converted on its
// own with this dialog's font.
RECT Pixels(HWND hDialog, RECT units) {
  MapDialogRect(hDialog, &units);
  return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

// A window's rectangle in its dialog's client coordinates.
RECT PlaceIn(HWND hDialog, HWND hControl) {
  RECT rect;
  GetWindowRect(hControl, &rect);
  MapWindowPoints(nullptr, hDialog, reinterpret_cast<POINT *>(&rect), 2);
  return rect;
}

// The visible dialog of this thread whose caption is the one given, else NULL.
struct Search {
  std::string caption;
  HWND found;
};

BOOL CALLBACK MatchDialog(HWND hWnd, LPARAM lParam) {
  auto *search = reinterpret_cast<Search *>(lParam);
  if (IsWindowVisible(hWnd) && ClassOf(hWnd) == "#32770" &&
      WindowTextUtf8(hWnd) == search->caption) {
    search->found = hWnd;
    return FALSE;
  }
  return TRUE;
}

HWND FindDialog(const std::string &caption) {
  Search search{caption, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Runs inspect from the message loop of whatever dialog is modal, once the dialog with the caption
// shows and is active.
std::string theCaption;
std::function<void(HWND)> theInspection;

void CALLBACK LookForDialog(HWND, UINT, UINT_PTR id, DWORD) {
  // Shown and active, so that the dialog manager has given it its focus.
  HWND hDialog = FindDialog(theCaption);
  if (!hDialog || GetActiveWindow() != hDialog) return;
  KillTimer(nullptr, id);
  std::function<void(HWND)> inspect = std::move(theInspection);
  inspect(hDialog);
}

void WhenShown(const std::string &caption, std::function<void(HWND)> inspect) {
  theCaption = caption;
  theInspection = std::move(inspect);
  SetTimer(nullptr, 0, 50, LookForDialog);
}

// TDSETUP's dialog in this process; inspect gets its window once it shows, and ends it.
void RunSetup(std::function<void(HWND)> inspect) {
  AfxWinInit(SetupResources());
  WhenShown("Zaduved Avoza", std::move(inspect));
  theApp.InitInstance();
  AfxWinTerm();
}

void Cancel(HWND hDialog) { PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0); }

TEST(WindowTest, TheDialogHasTheTemplatesCaptionSizeStyleAndFont) {
  RunSetup([](HWND hDialog) {
    EXPECT_EQ(WindowTextUtf8(hDialog), "Zaduved Avoza");
    RECT client;
    GetClientRect(hDialog, &client);
    EXPECT_EQ(client, Pixels(hDialog, {0, 0, 207, 131}));
    LONG style = GetWindowLongA(hDialog, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_SYSMENU);
    LOGFONTW font = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageA(hDialog, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(Utf8(font.lfFaceName), TestLanguage().face);
    HDC hdc = GetDC(hDialog);
    EXPECT_EQ(font.lfHeight, -MulDiv(9, GetDeviceCaps(hdc, LOGPIXELSY), 72));
    ReleaseDC(hDialog, hdc);
    Cancel(hDialog);
  });
}

TEST(WindowTest, EachControlHasItsClassStyleAndRectangleInTemplateOrder) {
  RunSetup([](HWND hDialog) {
    HWND hControl = GetWindow(hDialog, GW_CHILD);
    for (const ControlRow &row : kSetupControls) {
      ASSERT_NE(hControl, nullptr) << "missing control " << row.id;
      SCOPED_TRACE(std::string(row.className) + " " + std::to_string(row.id));
      EXPECT_EQ(ClassOf(hControl), row.className);
      EXPECT_EQ(static_cast<short>(GetDlgCtrlID(hControl)), row.id);
      EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hControl, GWL_STYLE)), AsCreated(row));
      EXPECT_EQ((GetWindowLongA(hControl, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0,
                (row.style & WS_BORDER) != 0);
      RECT expected = Pixels(hDialog, row.units);
      if (row.id == IDC_EXTENSION) {
        // The template's height is the box's with its list dropped down.
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        GetComboBoxInfo(hControl, &info);
        SendMessageA(hControl, CB_SHOWDROPDOWN, TRUE, 0);
        RECT box = PlaceIn(hDialog, hControl), list = PlaceIn(hDialog, info.hwndList);
        SendMessageA(hControl, CB_SHOWDROPDOWN, FALSE, 0);
        // The list opens below the box, as wide, and within the template's height (the system
        // may make it shorter for few rows).
        EXPECT_EQ((RECT{box.left, box.top, box.right, list.top}),
                  (RECT{expected.left, expected.top, expected.right, box.bottom}));
        EXPECT_EQ(list.left, box.left);
        EXPECT_EQ(list.right, box.right);
        EXPECT_LE(list.bottom, expected.bottom);
      } else {
        EXPECT_EQ(PlaceIn(hDialog, hControl), expected);
      }
      hControl = GetWindow(hControl, GW_HWNDNEXT);
    }
    EXPECT_EQ(hControl, nullptr) << "a control beyond the template";
    Cancel(hDialog);
  });
}

TEST(WindowTest, TheFocusStartsOnTheExtensionsAndTabSkipsTheDisabledSet) {
  RunSetup([](HWND hDialog) {
    EXPECT_EQ(GetFocus(), GetDlgItem(hDialog, IDC_EXTENSION));
    std::vector<int> visited;
    HWND hItem = GetDlgItem(hDialog, IDC_EXTENSION);
    for (int i = 0; i < 5; ++i) {
      hItem = GetNextDlgTabItem(hDialog, hItem, FALSE);
      visited.push_back(GetDlgCtrlID(hItem));
    }
    EXPECT_EQ(visited,
              (std::vector<int>{IDC_APP_TYPE, IDC_APP_PATH, IDC_BROWSE, IDOK, IDC_EXTENSION}));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDialog, IDC_SET)));
    // Close is an ordinary push button: the dialog has no default button.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(hDialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    Cancel(hDialog);
  });
}

TEST(WindowTest, TheSystemMenuEndsWithAboutAndGreysSizeAndMaximize) {
  RunSetup([](HWND hDialog) {
    HMENU hMenu = GetSystemMenu(hDialog, FALSE);
    int count = GetMenuItemCount(hMenu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuItemID(hMenu, count - 1), static_cast<UINT>(IDM_ABOUTBOX));
    wchar_t text[64];
    GetMenuStringW(hMenu, count - 1, text, 64, MF_BYPOSITION);
    EXPECT_EQ(Utf8(text), TestLanguage().aboutItem);
    EXPECT_TRUE(GetMenuState(hMenu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(GetMenuState(hMenu, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(hMenu, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(hMenu, SC_MINIMIZE, MF_BYCOMMAND) & MF_GRAYED);
    Cancel(hDialog);
  });
}

TEST(WindowTest, TheAboutCommandOpensTheAboutBoxOwnedByTheDisabledDialog) {
  RunSetup([](HWND hDialog) {
    bool seen = false;
    WhenShown(TestLanguage().aboutCaption, [&seen, hDialog](HWND hAbout) {
      seen = true;
      EXPECT_EQ(GetWindow(hAbout, GW_OWNER), hDialog);
      EXPECT_FALSE(IsWindowEnabled(hDialog));
      RECT client;
      GetClientRect(hAbout, &client);
      EXPECT_EQ(client, Pixels(hAbout, {0, 0, 185, 107}));
      EXPECT_EQ(SendMessageA(hAbout, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
      EXPECT_EQ(GetFocus(), GetDlgItem(hAbout, IDOK));
      PostMessageA(hAbout, WM_COMMAND, IDOK, 0);
    });
    // Commands 16 to 31 are the About entry's: the low four bits are the system's.
    SendMessageA(hDialog, WM_SYSCOMMAND, IDM_ABOUTBOX | 0x7, 0);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(IsWindowEnabled(hDialog));
    Cancel(hDialog);
  });
}

}  // namespace
