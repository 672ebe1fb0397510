#pragma once

#include "store/FileSet.h"

// What the editor reads of each file of a slot, as the store is to check it:
// the four edited files up to their last field, loc.dat and astore.dat
// non-empty (they are never interpreted), the three unlock files up to the
// last byte their command sets, soldier.dat and craft.dat whole.
[[nodiscard]] const FileSet::LeastLengths& LeastLengths();
