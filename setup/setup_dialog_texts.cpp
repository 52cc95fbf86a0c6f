// SPDX-License-Identifier: MIT
// The English texts of dialog templates 102 and 100, control by control in template order.
#include "resource.h"
#include "setup_resources.h"

namespace {

const char *const kSetupTexts[] = {
    "&Extension:",      "", "API Version :", "",     "",
    "&Program to run:", "", "&Browse...",    "&Set", "&Close",
};

const char *const kAboutTexts[] = {
    "", "Tandrel Version 2.3", "Copyright (C) Obrenti", "OK", "All rights reserved.", "",
};

}  // namespace

const DialogTexts kSetupDialogEnglish = {
    IDD_TDSETUP_DIALOG, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "Zaduved Avoza", kSetupTexts};
const DialogTexts kAboutDialogEnglish = {IDD_ABOUTBOX, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                         "About Zaduved Avoza", kAboutTexts};
