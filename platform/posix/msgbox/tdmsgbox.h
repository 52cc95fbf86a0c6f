// The message-box module: a Qt library that MessageBoxA loads only when there is a display (in a
// child process for a program without Qt of its own), so a program that shows no box never maps Qt.
// It lives in the library folder's private/ subfolder, so the folder itself holds extension
// libraries only.
#pragma once

#define TDMSGBOX_MODULE "private/tdmsgbox.so"
#define TDMSGBOX_EXPORT "TDShowMessageBox"

#ifdef __cplusplus
extern "C" {
#endif

// Shows a modal box with the MB_ICON* icon of type and an OK button; text and caption in UTF-8 (the
// caller converts, since only it knows the system code page); owner a QWidget of the calling
// program or NULL; shownFd, unless -1, gets one byte once the box is on screen. IDOK, or 0 when no
// box could be shown.
typedef int (*TDShowMessageBoxFunction)(void *owner, const char *text, const char *caption,
                                        unsigned type, int shownFd);
int TDShowMessageBox(void *owner, const char *text, const char *caption, unsigned type,
                     int shownFd);

#ifdef __cplusplus
}
#endif
