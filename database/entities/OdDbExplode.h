// Explode through drawing by kind of collector, and the replacement of an entity by its parts
// (or by an anonymous block of them) for a file version that cannot hold it. Internal to
// database/.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbObject;

// What the collector makes of the primitives.
enum OdDbExplodeKind
{
  kOdDbExplodeFull = 0,      // OdGiDrawObjectForExplode
  kOdDbExplodeAsR12 = 1,     // OdGiDrawObjectForExplodeAsR12: only kinds an R12 file holds
  kOdDbExplodeGeometry = 2,  // OdGiDrawObjectForExplodeGeometry
};

// Explodes the entity through the collector of the kind: the full collector, the R12 one (curves
// cut into chords within the deviation, at least R12SaveAccuracy a quarter turn) or the
// geometry one. 0 when the set grew, else 153.
OdResult odDbExplodeByDrawing(const OdDbEntity* entity, OdRxObjectPtrArray& entitySet, OdDbExplodeKind kind,
                              double deviation = 0.0);

// Stands in for an entity that the target file version cannot hold. The entity is exploded by
// drawing (as R12 kinds for version 16 and older, with the host's R12SaveDeviation); nothing
// made erases the entity (counted as left out of the save when replacing); a single part takes the entity's place (with the replace flag, or
// when the part is database-resident) or is returned; several parts go into a new anonymous
// block "*X" whose new block reference, with the entity's properties, takes the entity's place
// (replace flag) or is returned. Returns null when the entity was replaced or erased.
// Options: the parts, however few (none too), always go into the block, so that the entity is
// never dropped and always stands as one reference; multiline texts among the parts become the
// single-line texts of their explode.
enum OdDbStandInOptions { kOdDbStandInAlwaysBlock = 1, kOdDbStandInSingleLineTexts = 2 };
OdDbObjectPtr odDbExplodeToAnonymousBlock(OdDbEntity* entity, int version, bool replace, int options = 0);
