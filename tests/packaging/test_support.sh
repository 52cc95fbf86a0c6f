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

# start_display WORK: a display of our own, whose server's process id goes to xvfb; Xvfb names its
# number on the descriptor.
start_display() {
  exec 3>"$1/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$1/display")"
}
