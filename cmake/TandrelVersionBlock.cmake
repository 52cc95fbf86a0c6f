# SPDX-License-Identifier: MIT
# tandrel_version_block(<target> <file version> <file description> <internal name> <original file name> <file type>)
#
# Gives a program its version block: the file version, the product version of the whole system
# and the names that identify it, in a section that Linux tools can read. Libraries get theirs from
# tandrel_add_extension_library.
function(tandrel_version_block target version description internal original type)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/extlib/version_block.cpp)
  target_compile_definitions(${target} PRIVATE
    TANDREL_FILE_VERSION="${version}"
    TANDREL_PRODUCT_VERSION="${PROJECT_VERSION}"
    TANDREL_FILE_DESCRIPTION="${description}"
    TANDREL_INTERNAL_NAME="${internal}"
    TANDREL_ORIGINAL_FILENAME="${original}"
    TANDREL_FILE_TYPE="${type}")
endfunction()
