// A count of the changes made to any database of the process: a value measured from the
// database (a block's extents) is kept with the count it was measured at and serves again
// while the count is the same.
#pragma once

#include <cstdint>

// The present count; never 0, so that 0 marks a value not kept.
std::uint64_t odDbChangeStamp();
// Counts a change: an object opened for write, changed or closed after writing, a header
// variable set. Process-wide, so that a value measured through other databases (an external
// reference's block) is not kept past their changes either.
void odDbNoteChange();
