// SPDX-License-Identifier: MIT
// Everything the platform layer offers, for programs that use most of it.
#pragma once

#include "win_file.h"
#include "win_loader.h"
#include "win_message.h"
#include "win_process.h"
#include "win_registry.h"
#include "win_text.h"
#include "win_types.h"
