// The answer to --version, from the values of the program's own version block.
#pragma once

#include <string>

// "<program> <file version> (Tandrel <product version>)", the program named as it is installed.
std::string TDVersionText();
