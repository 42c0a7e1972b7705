// The load side of the hatch kept as a block reference in releases without hatches.
// Internal to database/.
#pragma once

class OdDbBlockReference;

// When the reference's "ACAD" extended data hold a whole hatch record, a hatch made from it
// takes the reference's identity (and the extended data of other applications), the block of
// the stored drawing is erased when nothing else refers to it, and the hatch completes its
// load. Answers whether it did; otherwise the reference stays as it is.
bool odDbRestoreR14Hatch(OdDbBlockReference* reference);
