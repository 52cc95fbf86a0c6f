// Asks the extension library for the file's type number.
#include "tddisp.h"
#include "tddll.h"

int QueryAppType(HMODULE hModule, LPCSTR lpszPath)
{
    if (hModule == NULL)
        return 0;
    TDDLLGETAPPTYPE pfnGetAppType = (TDDLLGETAPPTYPE)GetProcAddress(hModule, "TDDllGetAppType");
    if (pfnGetAppType == NULL)
        return 0;
    return pfnGetAppType(lpszPath);
}
