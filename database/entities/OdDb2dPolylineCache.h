// OdDb2dPolylineCache: the vertex data of a loaded 2D polyline kept in arrays while its plain
// vertices are not objects; each such vertex id holds a stand-in that rebuilds the vertex when
// the id is opened. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectReactor.h"
#include "geometry/OdGeArrays.h"

class OdDb2dPolyline;
class OdDb2dPolylineImpl;
class OdDb2dVertex;
class OdDbPolyline;

class OdDb2dPolylineCache : public OdDbObjectReactor
{
public:
  struct Widths
  {
    double start;
    double end;
  };

  // Entry i of every present array belongs to the i-th vertex not erased when the cache was
  // built. An absent array means all entries hold their default: z 0, flags 0, widths (common,
  // common), bulges, tangents and identifiers 0.
  OdArray<OdUInt8> m_flags;
  OdGePoint2dArray m_points;  // always present
  OdGeDoubleArray m_z;
  OdArray<Widths> m_widths;
  double m_commonWidth = 0.0;  // the start width of the first vertex
  OdGeDoubleArray m_bulges;
  OdGeDoubleArray m_tangents;
  OdArray<OdInt32> m_identifiers;
  // Per entry, the neighbours an R13 to 2000 file linked the vertex to (null when it had
  // none): a rebuilt vertex takes them back, so that a save writes the same vertex chain.
  OdArray<OdDbObjectId> m_links;

  // A 2D polyline opened for modification gets its vertices back and loses the cache.
  void openedForModify(const OdDbObject* object) override;
};

// Moves the vertex data into a new cache and lets the plain vertices go (a vertex with an
// extension dictionary or extended data stays an object). When more than half stay, the cache
// is dropped again at once. Nothing happens without vertices.
void odDb2dPolylineBuildCache(OdDb2dPolyline* polyline);
// Rebuilds every unloaded vertex and removes the cache; nothing without one.
void odDb2dPolylineDropCache(const OdDb2dPolyline* polyline);
// Copies a modified vertex's values into its entries; nothing when the vertex is not listed.
void odDb2dPolylineUpdateCacheEntry(OdDb2dPolylineImpl* impl, const OdDb2dVertex* vertex);
// The cache of the polyline (borrowed), null without one.
OdDb2dPolylineCache* odDb2dPolylineCacheOf(const OdDb2dPolylineImpl* impl);
// Fills the lightweight polyline for drawing from the cache; spline control vertices are left
// out. False (nothing changed) without a cache.
bool odDb2dPolylineFillFromCache(OdDbPolyline* lightweight, const OdDb2dPolyline* polyline);
