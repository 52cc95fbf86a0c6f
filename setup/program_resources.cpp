// SPDX-License-Identifier: MIT
// TDSETUP's string tables as the program's resources, from which the Windows build writes its
// STRINGTABLE.
#include "setup_resources.h"

const TDResources TDProgramResources = kSetupStrings;
