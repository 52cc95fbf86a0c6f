// SPDX-License-Identifier: MIT
// The layout of the configuration store, shared by TDDISP, TDSETUP, tdwhich and the tests: the
// library key under HKEY_LOCAL_MACHINE, the extension keys under HKEY_CURRENT_USER, the
// administrator's choices under HKEY_LOCAL_MACHINE, and the value name of an application. The build
// reads these lines to give the scripts the same texts.
#pragma once

#define TANDREL_LIBRARY_KEY "SOFTWARE\\Obrenti\\Tandrel\\Library"
// Followed by the extension.
#define TANDREL_EXTENSION_KEY_PREFIX "Software\\Obrenti\\Tandrel\\"
// Followed by the extension: everyone's defaults, with the values of an extension key. A user's own
// key or value, where it exists, hides them.
#define TANDREL_MACHINE_KEY_PREFIX "SOFTWARE\\Obrenti\\Tandrel\\"
// Of the type number, in decimal.
#define TANDREL_APP_VALUE_FORMAT "App%d"
// The buffer of a stored command, its NUL included: what TDDISP reads of it.
#define TANDREL_COMMAND_SIZE 1024
