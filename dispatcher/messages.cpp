// SPDX-License-Identifier: MIT
// Messages and their hints: which one a stop gets, and how it is shown.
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

std::string OutcomeHint(HINSTANCE hInstance, const OpenOutcome &outcome) {
  std::string hint = LoadText(hInstance, outcome.uHint);
  size_t at = hint.find("%s");
  if (at != std::string::npos) hint.replace(at, 2, outcome.detail);
  return hint;
}

void ShowOutcome(HINSTANCE hInstance, const OpenOutcome &outcome) {
  TDMessageBoxForFile(NULL, OutcomeMessage(hInstance, outcome).c_str(), TDDISP_CAPTION,
                      MB_ICONERROR, outcome.file.c_str(), OutcomeHint(hInstance, outcome).c_str());
}

OpenOutcome &StopOutcome(OpenOutcome &outcome, UINT uMessage, UINT uHint,
                         const std::string &detail) {
  outcome.uMessage = uMessage;
  outcome.uHint = uHint;
  outcome.detail = detail;
  return outcome;
}

UINT StoreMessage(const StoredRead &read) {
  if (read.lResult == ERROR_SUCCESS) return 0;
  return read.bKeyOpened ? IDS_REGISTRY_READ_FAILED : IDS_REGISTRY_OPEN_FAILED;
}

UINT RefusalHint(int nArguments, LPCSTR lpszFirst) {
  if (nArguments < 1) return IDS_HINT_NO_FILE;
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

UINT UnknownTypeHint(BOOL bLibraryServes, LPCSTR lpszLibrary, std::string &detail) {
  char szReason[TDDISP_MESSAGE_SIZE];
  if (TDGetReadProblem(pathBuffer.data(), szReason, sizeof szReason)) {
    detail = szReason;
    return IDS_HINT_UNREADABLE;
  }
  if (!bLibraryServes) {
    detail = lpszLibrary;
    return IDS_HINT_LIBRARY_UNUSABLE;
  }
  detail.clear();
  return IDS_HINT_NOT_A_KIND;
}
