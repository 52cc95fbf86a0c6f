// Finds the extension library for the extension and asks it for the file's type number.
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

UINT ReadLibraryName(LPCSTR lpszExtension, LPSTR lpszLibrary)
{
    HKEY hKey;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, TDDISP_LIBRARY_KEY, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return IDS_REGISTRY_OPEN_FAILED;
    BOOL bRead = ReadStringValue(hKey, lpszExtension, lpszLibrary, TDDISP_LIBRARY_NAME_SIZE);
    RegCloseKey(hKey);
    return bRead ? 0 : IDS_REGISTRY_READ_FAILED;
}
