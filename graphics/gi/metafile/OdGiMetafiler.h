// OdGiMetafiler: the conveyor stage that records what reaches it into a geometry metafile, with
// the traits in force before each primitive, instead of passing it on. Consecutive polylines
// that share their normal, extrusion and base marker are packed into one record; every other
// primitive is kept as it came (a lightweight polyline as a copy of what its drawing view
// answered), so that the stages after playback break it down as they would have. The stage
// never calls its destination.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"

class OdGiSubEntityTraitsValues;

class OdGiMetafiler : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiMetafiler);
  // Ends recording into the current metafile (what is buffered is flushed into it) and starts
  // recording into this one (null: none). The metafile is given empty: records are appended
  // behind what it holds. The first traits recorded into it are the full set.
  virtual void setMetafile(OdGiGeometryMetafile* metafile) = 0;
  virtual OdGiGeometryMetafile* metafile() const = 0;
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
  // The context whose traits are recorded and that breaks texts down (null unbinds).
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  // Copies the context's effective traits; they are recorded before the next primitive, and only
  // what differs from the traits recorded last. Stops the recording of by-block traits.
  virtual void saveEffectiveTraits() = 0;
  // As saveEffectiveTraits with these traits (copied). False, with nothing kept, when no metafile
  // is current.
  virtual bool saveTraits(const OdGiSubEntityTraitsValues& traits) = 0;
  // The same with the by-block traits in force (copied; null: the defaults). The by-block traits
  // are recorded only while a shell or mesh whose per-element data overrides traits tells the
  // context that the traits were modified and the context saves its traits through this call:
  // on playback, by-block properties of what follows resolve to them.
  virtual void saveEffectiveTraits(const OdGiSubEntityTraitsValues* byBlock) = 0;
  virtual bool saveTraits(const OdGiSubEntityTraitsValues& traits, const OdGiSubEntityTraitsValues* byBlock) = 0;
  // Writes the buffered polylines (and the traits saved before them) into the metafile. Without
  // force nothing happens while no polyline is buffered.
  virtual void flush(bool force = false) = 0;
  // Appends a record of the caller's own kind (ownership passes to the metafile). OdError
  // eNotApplicable when no metafile is current (the record is destroyed).
  virtual void appendRecord(OdGiGeometryMetafile::Record* record) = 0;
  // How the vertices of the shell arrays made from now on relate to the world (0, the default:
  // no box is kept and the arrays always play shell by shell; see RecShellArray::finish).
  virtual void setExtentsMode(OdInt32 mode) = 0;
  virtual OdInt32 extentsMode() const = 0;
  // The geometry the sources feed.
  virtual OdGiConveyorGeometry& geometry() = 0;
  // A box around what was recorded since the metafile was set; false when something recorded
  // has no box of its own kept here (texts, infinite lines, splines, images and the like) or
  // nothing was recorded.
  virtual bool recordedExtents(OdGeExtents3d& extents) const = 0;
};
typedef OdSmartPtr<OdGiMetafiler> OdGiMetafilerPtr;
