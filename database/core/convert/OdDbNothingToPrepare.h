// Whether a save's preparation has nothing to change in an entity, told without opening it: a
// save to the drawing's own release otherwise opens every entity of every block for write,
// records its whole state for the take-back and closes it again, to find nothing to convert.
#pragma once

class OdDbObjectId;

// True when the entity of the id is resident and closed, of a class whose preparation for the
// release consists of the entity part and steps of its own that its data leaves empty (lines,
// circles, arcs, texts, light-weight polylines, block references), above R12, and holds nothing
// that part converts: no extended data, extension dictionary, reactors or other rarely used
// fields, and no lineweight, true colour, material or shadow setting that the release keeps in
// round-trip data; a polyline no vertex identifiers (and a release that keeps the light-weight
// form), a reference no attributes. No object overrule may be installed (its open and close
// hooks would see the preparation). The entity is then marked prepared for this save and the
// conversion's meter moves on, as its preparation would have done; false leaves it untouched.
// saveType 0 DWG, 1 text DXF, 2 binary DXF (the answer does not depend on it).
bool odDbSkipEmptySavePreparation(const OdDbObjectId& id, int saveType, int version);
