// SPDX-License-Identifier: MIT
// The message-box module: a Qt library that MessageBoxA loads only when there is a display (in a
// child process for a program without Qt of its own), so a program that shows no box never maps Qt.
// It lives in the library folder's private/ subfolder, so the folder itself holds extension
// libraries only.
#pragma once

#include "win_message.h"

#define TDMSGBOX_MODULE "private/tdmsgbox.so"
#define TDMSGBOX_EXPORT "TDShowMessageBox"

#ifdef __cplusplus
extern "C" {
#endif

// What a box shows; the texts in UTF-8 (the caller converts, since only it knows the system code
// page).
typedef struct TDMessageBoxContent {
  const char *text;
  const char *informative;  // below the text; "" for none
  const char *caption;
  unsigned type;            // MB_ICON* and MB_OK
  const TDIconGroup *icon;  // the window's icon; NULL for the desktop's default
} TDMessageBoxContent;

// Shows a modal box with an OK button, at least as wide as its caption needs in a title bar; owner
// a QWidget of the calling program or NULL; shownFd, unless -1, gets one byte once the box is on
// screen. IDOK, or 0 when no box could be shown.
typedef int (*TDShowMessageBoxFunction)(void *owner, const TDMessageBoxContent *content,
                                        int shownFd);
int TDShowMessageBox(void *owner, const TDMessageBoxContent *content, int shownFd);

#ifdef __cplusplus
}
#endif
