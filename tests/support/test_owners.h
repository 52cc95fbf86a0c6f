// SPDX-License-Identifier: MIT
// Owners of the tests' own resources: a stdio stream and a SQLite connection opened behind the
// registry.
#pragma once

#include <sqlite3.h>
#include <stdio.h>

#include "scoped_handle.h"

using ScopedFile = ScopedHandle<PointerTraits<FILE *, fclose>>;
using ScopedDatabase = ScopedHandle<PointerTraits<sqlite3 *, sqlite3_close>>;
