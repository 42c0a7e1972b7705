// The implementation of the feature control frame. Internal to database/.
#pragma once
#include "database/dimensions/OdDbDimStyleRef.h"
#include "database/dimensions/OdDbFcfLayout.h"
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdDbFcfObjectContextData;

// The feature control frame: a dimension-style user that is not a dimension, with its layout
// cache of one record per annotation scale in use.
class OdDbFcfImpl : public DimStyleRef<OdDbEntityImpl>
{
public:
  OdDbFcfImpl() { makeContextDataMapOnDemand(); }

  OdGePoint3d m_location;                           // DXF 10
  OdString m_text;                                  // DXF 1
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;  // DXF 11
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;     // DXF 210
  double m_legacyValue = 0.0;                       // R13 and R14 DWG records only
  OdArray<FcfLayout> m_layoutCache;
  OdInt32 m_styleChangeCount = 0;

  void clearCache() { m_layoutCache.clear(); }
  // The record of the scale (within 1e-10); a new unbuilt one is appended when none matches.
  FcfLayout& layoutFor(double scale);
  // Empties the records of the scale (all: the whole cache goes).
  void invalidateScale(double scale, bool all);

  // Takes the data's location and direction as the frame's own; the layouts built from the
  // old placement go.
  void setFromContextData(const OdDbFcfObjectContextData* data);

  // The text as files before 2007 hold it: in the code pages of the font of the dimension
  // style's text style.
  OdString textForOlderFormat() const;

  // R12 and older cannot hold a frame: it becomes its drawn geometry.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // A text read from a file before 2007 with font codes of a character set back in wide
  // characters.
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  bool m_textRecoded = false;  // the text read has been recoded
};
ODDB_IMPL_OF(OdDbFcf, OdDbFcfImpl);
