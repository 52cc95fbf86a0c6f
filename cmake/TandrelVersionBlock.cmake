# SPDX-License-Identifier: MIT
# tandrel_version_block(<target> <file version> <file description> <internal name> <original file name> <file type>)
#
# Gives a deliverable its version block: the file version, the product version of the whole system
# and the names that identify it, in a section that Linux tools can read.
function(tandrel_version_block target version description internal original type)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version_block.cpp)
  target_compile_definitions(${target} PRIVATE
    TANDREL_FILE_VERSION="${version}"
    TANDREL_PRODUCT_VERSION="${PROJECT_VERSION}"
    TANDREL_FILE_DESCRIPTION="${description}"
    TANDREL_INTERNAL_NAME="${internal}"
    TANDREL_ORIGINAL_FILENAME="${original}"
    TANDREL_FILE_TYPE="${type}")
endfunction()
