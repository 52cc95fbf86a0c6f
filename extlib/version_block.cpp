// SPDX-License-Identifier: MIT
// A program's or library's version block as text, the one version record of each file: tdlibcheck
// reads it, and so do "readelf -p .tandrel.version" and "strings". The values come from the build,
// one set per deliverable (TandrelVersionBlock.cmake, and for libraries the kit's
// tandrel_add_extension_library).
[[gnu::used, gnu::retain, gnu::section(".tandrel.version")]] static const char kVersionBlock[] =
    "FileVersion=" TANDREL_FILE_VERSION
    "\0"
    "ProductVersion=" TANDREL_PRODUCT_VERSION
    "\0"
    "FileDescription=" TANDREL_FILE_DESCRIPTION
    "\0"
    "InternalName=" TANDREL_INTERNAL_NAME
    "\0"
    "OriginalFilename=" TANDREL_ORIGINAL_FILENAME
    "\0"
    "FileType=" TANDREL_FILE_TYPE
    "\0"
    "Language=0411\0"
    "CodePage=932";
