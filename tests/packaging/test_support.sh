# SPDX-License-Identifier: MIT
# Sourced by the shell tests.

# install_tree CMAKE BUILD_DIR PREFIX WORK: installs the build into PREFIX as `cmake --install`
# does, with the list of installed files in WORK rather than in the build tree (one that root left
# there would stop a later install by the tree's owner).
install_tree() {
  sed "s|\"$2/\${CMAKE_INSTALL_MANIFEST}\"|\"$4/\${CMAKE_INSTALL_MANIFEST}\"|" \
    "$2/cmake_install.cmake" >"$4/install.cmake"
  "$1" -DCMAKE_INSTALL_PREFIX="$3" -DCMAKE_INSTALL_COMPONENT=Unspecified -P "$4/install.cmake" >/dev/null
}

# open_display WORK: a display of our own (tests/support/xvfb_display.sh).
. "$(dirname -- "$0")/../support/xvfb_display.sh"
