// SPDX-License-Identifier: MIT
// Texts with placeholders: a message's "%s" filled with what the program knows only at run time.
#pragma once

#include <string>
#include <vector>

// Each "%s" of the text, in turn, replaced by the next value; a value inserted is not searched
// again, and a "%s" beyond the values stays as it is.
std::string TDFillText(std::string text, const std::vector<std::string> &values);
