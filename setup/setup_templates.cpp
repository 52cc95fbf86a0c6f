// SPDX-License-Identifier: MIT
// Dialog templates 102 (the setup dialog) and 100 (the About box).
#include "resource.h"
#include "setup_resources.h"

namespace {

// Describes the two dialogs as data: each template gives a window's id, styles, place, size, title
// and font, and points to an array of its controls. The captions here are the Japanese ones, with
// a few in English. The English texts are kept elsewhere and matched to the controls by position,
// so adding, removing or moving a control means the same change in that list.
const char kDialogFont[] = "ＭＳ Ｐゴシック";

// Set starts disabled and is enabled by OnChangeAppPath once the path is edited. The combo box
// sorts its entries, so the handler reads the chosen text rather than relying on its index. The
// type list must stay unsorted, because OnSelchangeAppType takes the type number from the row: row
// 0 is type 1.
const DialogControl kSetupControls[] = {
    {ControlClass::kStatic, -1, "拡張子(&E):", 4, 12, 38, 8,
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {ControlClass::kComboBox, IDC_EXTENSION, "", 46, 9, 47, 57,
     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_SORT | CBS_DROPDOWNLIST},
    {ControlClass::kStatic, -1, "API Version :", 107, 12, 47, 8,
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {ControlClass::kStatic, IDC_VERSION, "", 161, 12, 40, 8,
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {ControlClass::kListBox, IDC_APP_TYPE, "", 4, 27, 199, 41,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_DISABLENOSCROLL |
         LBS_NOINTEGRALHEIGHT | LBS_NOTIFY},
    {ControlClass::kStatic, -1, "実行するアプリケーションプログラム(&P) :", 4, 75, 118, 8,
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {ControlClass::kEdit, IDC_APP_PATH, "", 4, 87, 142, 14,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL},
    {ControlClass::kButton, IDC_BROWSE, "参照(&B)...", 156, 87, 47, 13,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {ControlClass::kButton, IDC_SET, "設定(&S)", 45, 110, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP | BS_PUSHBUTTON},
    {ControlClass::kButton, IDOK, "閉じる(&C)", 111, 110, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};

// Only the icon control fills the last member, which names its picture. OK stands fourth, before
// the rights line, and the English texts follow that order.
const DialogControl kAboutControls[] = {
    {ControlClass::kStatic, -1, "", 11, 17, 18, 20, WS_CHILD | WS_VISIBLE | SS_ICON, IDR_MAINFRAME},
    {ControlClass::kStatic, -1, "Tandrel Version 2.3", 40, 10, 116, 8,
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {ControlClass::kStatic, -1, "Copyright (C) Obrenti", 40, 23, 131, 8,
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {ControlClass::kButton, IDOK, "OK", 76, 86, 32, 14,
     WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {ControlClass::kStatic, -1, "All rights reserved.", 40, 36, 126, 8,
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {ControlClass::kStatic, -1, "", 31, 53, 121, 24, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER},
};

}  // namespace

// The size is 207 by 131 dialog units, which scale with the font. The list ends at 4 + 199 = 203
// and Browse at 156 + 47 = 203, leaving a right margin of 4.
const DialogTemplate kSetupDialogTemplate = {IDD_TDSETUP_DIALOG,
                                             WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                                 WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT |
                                                 DS_3DLOOK,
                                             0,
                                             0,
                                             207,
                                             131,
                                             "Zaduved Avoza",
                                             kDialogFont,
                                             9,
                                             kSetupControls};

const DialogTemplate kAboutDialogTemplate = {
    IDD_ABOUTBOX,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    34,
    22,
    185,
    107,
    "バージョン情報",
    kDialogFont,
    9,
    kAboutControls};
