// Dialog templates 102 (the setup dialog) and 100 (the About box).
#include "resource.h"
#include "setup_resources.h"

namespace {

const char kDialogFont[] = "ＭＳ Ｐゴシック";

const DialogControl kSetupControls[] = {
    {ControlClass::Static, -1, "拡張子(&E):", 4, 12, 38, 8, 0x50020000},
    {ControlClass::ComboBox, IDC_EXTENSION, "", 46, 9, 47, 57, 0x50210103},
    {ControlClass::Static, -1, "API Version :", 107, 12, 47, 8, 0x50020000},
    {ControlClass::Static, IDC_VERSION, "", 161, 12, 40, 8, 0x50020000},
    {ControlClass::ListBox, IDC_APP_TYPE, "", 4, 27, 199, 41, 0x50A11101},
    {ControlClass::Static, -1, "実行するアプリケーションプログラム(&P) :", 4, 75, 118, 8, 0x50020000},
    {ControlClass::Edit, IDC_APP_PATH, "", 4, 87, 142, 14, 0x50810080},
    {ControlClass::Button, IDC_BROWSE, "参照(&B)...", 156, 87, 47, 13, 0x50010000},
    {ControlClass::Button, IDC_SET, "設定(&S)", 45, 110, 50, 14, 0x58010000},
    {ControlClass::Button, IDOK, "閉じる(&C)", 111, 110, 50, 14, 0x50010000},
};

const DialogControl kAboutControls[] = {
    {ControlClass::Static, -1, "", 11, 17, 18, 20, 0x50000003, IDR_MAINFRAME},
    {ControlClass::Static, -1, "Tandrel Version 2.3", 40, 10, 116, 8, 0x50020000},
    {ControlClass::Static, -1, "Copyright (C) Obrenti", 40, 23, 131, 8, 0x50020000},
    {ControlClass::Button, IDOK, "OK", 76, 86, 32, 14, 0x50030001},
    {ControlClass::Static, -1, "All rights reserved.", 40, 36, 126, 8, 0x50020000},
    {ControlClass::Static, -1, "", 31, 53, 121, 24, 0x50020001},
};

}  // namespace

const DialogTemplate setupDialogTemplate = {
    IDD_TDSETUP_DIALOG, 0x90CA00C4, 0, 0, 207, 131, "Zaduved Avoza", kDialogFont, 9, kSetupControls};

const DialogTemplate aboutDialogTemplate = {
    IDD_ABOUTBOX, 0x80C800C0, 34, 22, 185, 107, "バージョン情報", kDialogFont, 9, kAboutControls};
