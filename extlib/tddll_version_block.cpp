// The library's version block as text, for "readelf -p .tandrel.version" and "strings".
// The values come from the build, one set per library.
[[gnu::used, gnu::section(".tandrel.version")]] static const char kVersionBlock[] =
    "FileVersion=" TDDLL_FILE_VERSION "\0"
    "ProductVersion=" TDDLL_PRODUCT_VERSION "\0"
    "FileDescription=" TDDLL_FILE_DESCRIPTION "\0"
    "InternalName=" TDDLL_INTERNAL_NAME "\0"
    "OriginalFilename=" TDDLL_INTERNAL_NAME ".DLL\0"
    "FileType=DLL\0"
    "Language=0411\0"
    "CodePage=932";
