// The steps the planar entities share: the normal a setter stores, the bit thickness and
// extrusion, the normal group and the R12 point groups. Internal to database/.
#pragma once
#include "database/filing/OdDbDxfFiler.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbObject;

// The normal a setter stores: the vector divided by its length; raises eInvalidInput for a length of at
// most 1e-10 (or none, for a vector with a NaN).
OdGeVector3d odDbUnitNormal(const OdGeVector3d& normal);

// ---- filing steps the planar entities share -----------------------------------------------

// Thickness: after version 21 one bit for (near) zero, else a double; before, a double.
double odDbReadPlanarThickness(OdDbDwgFiler* filer);
void odDbWritePlanarThickness(OdDbDwgFiler* filer, double thickness);
// Normal: after version 21 one bit for exactly (0, 0, 1), else three doubles; before, three
// doubles. A normal along z keeps only its sign.
OdGeVector3d odDbReadPlanarExtrusion(OdDbDwgFiler* filer);
void odDbWritePlanarExtrusion(OdDbDwgFiler* filer, const OdGeVector3d& normal);

// The filer is a DWG bit stream (its class or a parent is "OdDwgStream").
bool odDbIsDwgBitStream(const OdDbDwgFiler* filer);
// The two points of a line on a bit stream: a bit for both z zero, then x, y (and z) of the
// start as raw doubles, each followed by the end's value with the start's as its default.
void odDbReadLinePoints(OdDbDwgFiler* filer, OdGePoint3d& start, OdGePoint3d& end);
void odDbWriteLinePoints(OdDbDwgFiler* filer, const OdGePoint3d& start, const OdGePoint3d& end);
// A raw double of a bit stream: eight bytes; one whose exponent bits are all zeros or all
// ones reads as 0.0.
double odDbReadRawDouble(OdDbDwgFiler* filer);
void odDbWriteRawDouble(OdDbDwgFiler* filer, double value);
// A double of a bit stream filed relative to a default: two bits, then nothing (the default),
// the low 32 or 48 bits replaced, or a raw double.
double odDbReadDefaultDouble(OdDbDwgFiler* filer, double defaultValue);
void odDbWriteDefaultDouble(OdDbDwgFiler* filer, double value, double defaultValue);

// The normal differs from (0, 0, 1) by more than 1e-10 in some component.
bool odDbIsNonDefaultNormal(const OdGeVector3d& normal);
// Group 210 (precision 16) when the normal is not (0, 0, 1), when the filer writes defaults,
// or, with bagAlways, for the bag filer.
void odDbWriteDxfNormal(OdDbDxfFiler* filer, const OdGeVector3d& normal, bool bagAlways);
// The group the entity's own reader does not take: to the entity's common group reader.
void odDbEntityDxfGroup(OdDbDxfFiler* filer, OdDbObject* entity, int code);
