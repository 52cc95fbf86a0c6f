// SPDX-License-Identifier: MIT
// The path and the extension, taken from the command line byte by byte.
#include "tddisp.h"

std::vector<char> pathBuffer;

void TakePathFromCommandLine(LPCSTR lpszCmdLine) {
  pathBuffer.assign(lstrlenA(lpszCmdLine) + 1, '\0');
  char *pszOut = pathBuffer.data();
  for (LPCSTR p = lpszCmdLine; *p != '\0'; p++) {
    if (IsDBCSLeadByte((BYTE)*p)) {
      *pszOut++ = *p;
      // A lone lead byte at the end is kept as it is; the walk stops at the NUL.
      if (p[1] == '\0') break;
      *pszOut++ = *++p;
    } else if (*p != '"') {
      *pszOut++ = *p;
    }
  }
  *pszOut = '\0';
}

void GetUpperExtension(LPCSTR lpszText, LPSTR lpszExtension) {
  char szSplitExtension[_MAX_EXT];
  _splitpath(lpszText, NULL, NULL, NULL, szSplitExtension);

  if (lpszText[0] == '"') {
    for (char *p = szSplitExtension; *p != '\0'; p++) {
      if (IsDBCSLeadByte((BYTE)*p)) {
        if (p[1] == '\0') break;
        p++;
      } else if (*p == '"' && p[1] == '\0') {
        *p = '\0';
        break;
      }
    }
  }

  char *pszExtension = szSplitExtension;
  if (*pszExtension == '.') pszExtension++;
  CharUpperA(pszExtension);
  lstrcpyA(lpszExtension, pszExtension);
}
