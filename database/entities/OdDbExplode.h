// Explode through drawing: the collector that draws an entity (regeneration type 5) and makes
// one database entity of each primitive it sends, and the replacement of an entity by its parts
// (or by an anonymous block of them) for a file version that cannot hold it. Internal to
// database/.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbObject;
class OdGiTextStyle;

// What the collector makes of the primitives.
enum OdDbExplodeKind
{
  kOdDbExplodeFull = 0,      // lines (one a segment), circles, arcs, ellipses, texts
  kOdDbExplodeAsR12 = 1,     // only kinds an R12 file holds: ellipses as lines too
  kOdDbExplodeGeometry = 2,  // the curves and texts themselves, as the full kind
};

// Draws the entity into a collector of the kind and appends the entities made, each with the
// drawn traits (layer, colour, linetype, lineweight, linetype scale, transparency) and under
// the model transforms the drawing pushed. R12 curves are cut into chords that stay within
// deviation of the curve (0: sixteen segments a full turn). An entity that the drawing hands
// on as a nested drawable (a block's entity) is taken whole, as a copy under the model
// transform, except by the R12 kind; one that cannot take the transform is drawn into its
// parts. With a by-block source, every copy taken whole gets the source's properties in
// place of its by-block ones. Texts take the text style given, else the one the function
// finds for the drawn style (none when it gives null), else the record named by the drawn
// style. 0 when the set grew, else 153.
typedef OdDbObjectId (*OdDbExplodeTextStyleFn)(const OdGiTextStyle& style, void* user);
OdResult odDbExplodeByDrawing(const OdDbEntity* entity, OdRxObjectPtrArray& entitySet, OdDbExplodeKind kind,
                              double deviation = 0.0, const OdDbEntity* byBlockSource = nullptr,
                              const OdDbObjectId& textStyle = OdDbObjectId(),
                              OdDbExplodeTextStyleFn textStyleFor = nullptr, void* user = nullptr);
// Where the entity is on layer "0" or has the by-block linetype, lineweight or colour, it
// takes the source's layer, linetype, lineweight or colour.
void odDbSubstituteByBlock(OdDbEntity* entity, const OdDbEntity* source);

// Stands in for an entity that the target file version cannot hold. The entity is exploded by
// drawing (as R12 kinds for version 16 and older, with the host's R12SaveDeviation); nothing
// made erases the entity; a single part takes the entity's place (with the replace flag, or
// when the part is database-resident) or is returned; several parts go into a new anonymous
// block "*X" whose new block reference, with the entity's properties, takes the entity's place
// (replace flag) or is returned. Returns null when the entity was replaced or erased.
// Options: the parts, however few (none too), always go into the block, so that the entity is
// never dropped and always stands as one reference; multiline texts among the parts become the
// single-line texts of their explode.
enum OdDbStandInOptions { kOdDbStandInAlwaysBlock = 1, kOdDbStandInSingleLineTexts = 2 };
OdDbObjectPtr odDbExplodeToAnonymousBlock(OdDbEntity* entity, int version, bool replace, int options = 0);
