// The silhouette cache of a modeler body: per viewport, the silhouette wires the modeler drew
// for the last view of that viewport and the view they belong to, so that redrawing an
// unchanged view is a replay. Entries read from a file carry viewport numbers (the viewport's
// place in viewport order) until a draw binds them to viewport ids.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "database/modeler/wrWire.h"
#include "geometry/OdGeMatrix3d.h"

class OdDbDatabase;

struct wrSilhouette
{
  OdGeMatrix3d transform;          // from where the wires were made to the current model
  OdInt64 viewportNumber = 0;      // -1: awaiting removal
  OdDbObjectId viewportId;
  OdGePoint3d cameraLocation, cameraTarget;
  OdGeVector3d upVector;
  bool perspective = false;
  bool wiresPresent = false;       // as read: a file may say so for no wires
  wrWireArray wires;
  bool coloursApplied = false;

  // The entry was made for this view: the direction from its target to its camera, its up
  // vector (both normalised, within 1e-7) and its perspective flag; never when its camera is
  // at its target.
  bool matchesView(const OdGeVector3d& viewDirection, const OdGeVector3d& up, bool isPerspective) const;
};

class wrSilhouetteCache : public OdArray<wrSilhouette>
{
public:
  bool nothingComputed = true;  // no silhouette computed since construction or reset
  bool unbound = true;          // the entries' numbers not yet bound to viewport ids

  void reset();
  void markComputed() { nothingComputed = false; }
  // Null for a null id or when no entry has it.
  wrSilhouette* findByViewport(const OdDbObjectId& id);
  wrSilhouette* findByNumber(OdInt64 number);
  // Every entry's transform multiplied on the left by the matrix: the wires follow the body.
  void transformBy(const OdGeMatrix3d& matrix);
  // The packed colour into every wire; the entries' colours marked applied.
  void setPrimitiveColor(OdUInt32 packedColor);
  // Entries read from a file get the ids of the viewports their numbers name (once, when the
  // database has a current space).
  void bindViewports(OdDbDatabase* db);
  // Before a save, once something was computed: the entries numbered by the current space's
  // viewport order, those of viewports that no longer count dropped.
  void numberByViewportOrder(OdDbDatabase* db);
  void unnumberAll();
  void removeUnnumbered();
};
