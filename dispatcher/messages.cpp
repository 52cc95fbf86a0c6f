// SPDX-License-Identifier: MIT
// Messages and their hints: which one a stop gets, and how it is shown.
#include "fill_text.h"
#include "tddisp.h"

namespace {

std::string LoadText(HINSTANCE hInstance, UINT uID) {
  char szText[TDDISP_MESSAGE_SIZE];
  LoadStringA(hInstance, uID, szText, sizeof szText);
  return szText;
}

}  // namespace

std::string OutcomeMessage(HINSTANCE hInstance, const OpenOutcome &outcome) {
  return LoadText(hInstance, outcome.uMessage);
}

// The details replace the placeholders in turn, so whoever sets uHint must give them in the order
// of that hint's text.
std::string OutcomeHint(HINSTANCE hInstance, const OpenOutcome &outcome) {
  return TDFillText(LoadText(hInstance, outcome.uHint), outcome.details);
}

void ShowOutcome(HINSTANCE hInstance, const OpenOutcome &outcome) {
  TDMessageBoxForFile(NULL, OutcomeMessage(hInstance, outcome).c_str(), TDDISP_CAPTION,
                      MB_ICONERROR, outcome.file.c_str(), OutcomeHint(hInstance, outcome).c_str());
}

// A nonzero uMessage is what makes LaunchApplication show the outcome instead of starting a
// program. The other fields stay as they are, and the returned reference lets PlanOpen stop and
// return in one statement.
OpenOutcome &StopOutcome(OpenOutcome &outcome, UINT uMessage, UINT uHint,
                         std::vector<std::string> details) {
  outcome.uMessage = uMessage;
  outcome.uHint = uHint;
  outcome.details = std::move(details);
  return outcome;
}

// On FALSE the outcome is untouched, so StartFailure can then put its general message there.
BOOL StopIfCannotStart(LPCSTR lpszProgram, OpenOutcome &outcome) {
  char szReason[TDDISP_MESSAGE_SIZE];
  if (!TDGetStartProblem(lpszProgram, szReason, sizeof szReason)) return FALSE;
  StopOutcome(outcome, IDS_CANNOT_START, IDS_HINT_CANNOT_START, {lpszProgram, szReason});
  return TRUE;
}

UINT StoreMessage(const StoredRead &read) {
  if (read.lResult == ERROR_SUCCESS) return 0;
  return read.bKeyOpened ? IDS_REGISTRY_READ_FAILED : IDS_REGISTRY_OPEN_FAILED;
}

// The count excludes the program's own name. The tests run from the count to the content, so the
// text is examined only when there is exactly one argument: a"b.doc gets the quote hint, and one
// without a quote falls through to the last.
UINT RefusalHint(int nArguments, LPCSTR lpszFirst) {
  if (nArguments < 1 || (nArguments == 1 && *lpszFirst == '\0')) return IDS_HINT_NO_FILE;
  if (nArguments > 1) return IDS_HINT_ONE_FILE;
  // A quote that is the second byte of a double-byte character is part of that character.
  for (LPCSTR p = lpszFirst; *p != '\0'; p++) {
    if (IsDBCSLeadByte((BYTE)*p)) {
      if (p[1] == '\0') break;
      p++;
    } else if (*p == '"') {
      return IDS_HINT_NAME_HOLDS_QUOTE;
    }
  }
  return IDS_HINT_NAME_SPLITS;
}

// Failures of the store itself override the caller's hint; any other code, such as a value that is
// not found, keeps uHint.
UINT StoreHint(LONG lResult, UINT uHint) {
  switch (lResult) {
    case ERROR_UNKNOWN_REVISION:
      return IDS_HINT_SETTINGS_NEWER;
    case ERROR_BADDB:           // damaged, or not a hive
    case ERROR_ACCESS_DENIED:   // not readable
    case ERROR_PATH_NOT_FOUND:  // HOME is not a folder
    case ERROR_BAD_PATHNAME:    // HOME is not an absolute path
      return IDS_HINT_STORE_UNREADABLE;
    default:
      return uHint;
  }
}

// Needs pathBuffer already filled by TakePathFromCommandLine. The file is checked before the
// library, so an unreadable file is reported as such even when the library is unusable too.
UINT UnknownTypeHint(BOOL bLibraryServes, LPCSTR lpszLibrary, std::vector<std::string> &details) {
  char szReason[TDDISP_MESSAGE_SIZE];
  if (TDGetReadProblem(pathBuffer.data(), szReason, sizeof szReason)) {
    details = {szReason};
    return IDS_HINT_UNREADABLE;
  }
  if (!bLibraryServes) {
    details = {lpszLibrary};
    return IDS_HINT_LIBRARY_UNUSABLE;
  }
  // This hint gets no arguments, so whatever the caller's vector held is dropped.
  details.clear();
  return IDS_HINT_NOT_A_KIND;
}
