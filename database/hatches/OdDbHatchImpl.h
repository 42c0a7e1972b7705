// The implementation of the hatch entity: boundary loops, pattern, gradient and the stroke
// caches. Internal to database/.
#pragma once
#include "database/objects/OdCmColor.h"
#include "runtime/color/OdCmEntityColor.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObject.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdHatchPatternLine.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"
#include <vector>

class OdDbBlockReference;
class OdDbHatch;
class OdResBuf;
class OdGeCurve2d;
class OdGeLineSeg2d;
class OdGeMatrix2d;
class OdGeMatrix3d;
class OdGePolyline2d;

class OdDbHatchImpl : public OdDbEntityImpl
{
public:
  // One boundary loop: the objects it was built from, its type word (OdDbHatch::HatchLoopType
  // bits) and its geometry, owned: with the polyline bit one polyline with bulges, else a list
  // of edges (line segments, circular and elliptical arcs, NURBS curves) in order. A copy
  // copies the geometry.
  class Loop
  {
  public:
    Loop() = default;
    Loop(const Loop& other);
    Loop& operator=(const Loop& other);
    virtual ~Loop();

    OdArray<OdDbObjectId> m_boundaryObjectIds;  // soft pointers
    OdInt32 m_loopType = 0;

    bool isPolyline() const { return has(0x2); }
    // Sets or clears the polyline bit only.
    void setPolyline(bool polyline) { m_loopType = polyline ? (m_loopType | 0x2) : (m_loopType & ~0x2); }
    bool isDerived() const { return has(0x4); }
    bool isTextbox() const { return has(0x8); }
    bool isNotClosed() const { return has(0x20); }
    bool isTextIsland() const { return has(0x80); }
    bool isDuplicate() const { return has(0x100); }

    // The polyline of a polyline loop, else null.
    const OdGePolyline2d* polyline() const { return m_polyline; }
    // The edges of an edge loop (empty for a polyline loop or a loop without geometry).
    const OdArray<OdGeCurve2d*>& edges() const { return m_edges; }
    // Deletes the geometry the loop holds.
    void clearGeometry();
    // Takes over the polyline (the loop deletes it); the edges go.
    void setPolyline(OdGePolyline2d* polyline);
    // Takes over the edges (the loop deletes them); the polyline goes.
    void setEdges(const OdArray<OdGeCurve2d*>& edges);

    // The fit data a spline edge was read with, which its curve (defined by its control
    // points) does not keep: index for index with the edges, or empty when no edge has any.
    struct SplineFit
    {
      OdArray<OdGePoint2d> points;
      OdGeVector2d startTangent, endTangent;
    };
    OdArray<SplineFit> m_splineFits;

  private:
    bool has(OdInt32 bit) const { return (m_loopType & bit) != 0; }
    OdGePolyline2d* m_polyline = nullptr;  // owned
    OdArray<OdGeCurve2d*> m_edges;         // owned
  };

  OdGeVector3d m_normal = OdGeVector3d::kZAxis;  // DXF 210
  double m_elevation = 0.0;                       // the z of DXF 10
  OdString m_patternName;                         // DXF 2
  OdArray<Loop> m_loops;                          // DXF 91 counts them
  double m_patternAngle = 0.0;                    // radians, DXF 52 (and 460)
  double m_patternScale = 1.0;                    // DXF 41
  bool m_associative = true;                      // DXF 71
  bool m_solidFill = false;                       // DXF 70
  bool m_gradientFill = false;                    // DXF 450
  bool m_patternDouble = false;                   // DXF 77
  double m_pixelSize = 0.0;                       // DXF 47
  OdArray<OdGePoint2d> m_seedPoints;              // DXF 98 counts them
  OdInt32 m_hatchStyle = 0;                       // DXF 75
  OdInt32 m_patternType = 0;                      // DXF 76
  OdArray<OdGePoint2d> m_strokeStartPoints;       // stroke cache, not filed
  OdArray<OdGePoint2d> m_strokeEndPoints;
  OdArray<OdGePoint3d>* m_pFillCache = nullptr;   // shared fill cache with its use count
  int* m_pFillCacheUses = nullptr;
  double m_evaluationMark = 1e10;                 // 1e10: no strokes cached
  bool m_cacheValid = false;
  // The pattern lines of the cache that count in the drawing's budget; whether the last
  // evaluation found the pattern over its budget (its outline stands for it) and said so.
  OdUInt32 m_dashesCounted = 0;
  bool m_tooDense = false;
  bool m_tooDenseReported = false;
  // While a save writes the pattern as line entities (R12, and the blocks of R13 and R14): at
  // most this many lines of it (0: no such limit); a pattern beyond is saved as its outline.
  OdUInt32 m_saveDashLimit = 0;
  static const OdUInt32 kDashesPerSavedHatch = 100000;
  bool m_gradientOneColorMode = true;             // DXF 452
  double m_gradientShift = 0.0;                   // DXF 461
  double m_gradientTint = 0.0;                    // DXF 462
  OdString m_gradientName;                        // DXF 470
  OdArray<OdCmColor> m_gradientColors;            // DXF 453 counts them; 421 and 63
  OdArray<double> m_gradientValues;               // DXF 463
  OdGeVector2d m_offsetVector;                    // not filed
  OdArray<OdHatchPatternLine> m_patternLines;     // DXF 78 counts them
  OdResult m_dxfReadFailure = eOk;                // a DXF read's loop failure, while it reads
  OdArray<OdInt32> m_fillFaces;                   // the fill cache's face list (3 and three indices each)
  OdArray<OdCmEntityColor> m_fillColors;          // a gradient's colour per fill vertex, else empty
  // The fill block an R12 file held for the hatch (copies of its entities, outside the drawing)
  // and the hatch data its reference carried: an R12 save of the hatch as read writes the
  // block back as it was read (the drawing of a gradient R12 cannot draw is its solids).
  OdArray<OdRxObjectPtr> m_readFill;
  OdResBufPtr m_readFillData;

  OdDbHatchImpl();
  // The cache now holds this many pattern lines: the drawing's count follows.
  void countDashes(OdUInt32 dashes);
  ~OdDbHatchImpl() override;
  OdDbHatchImpl(const OdDbHatchImpl&) = delete;
  OdDbHatchImpl& operator=(const OdDbHatchImpl&) = delete;

  // Empties the stroke caches and drops the shared fill cache.
  void invalidateCache();
  // Moves the caches with the hatch: the strokes and the fill's vertices (relative to the
  // elevation) by the plane matrix, whose scale the sampling deviation takes. A gradient's fill
  // goes: its colours follow the gradient's angle, which the transform does not turn.
  void transformCache(const OdGeMatrix2d& t, double scale);
  // Drops the fill cache (the shared vertices and the faces).
  void dropFill();
  // The loops as line segments in plane coordinates (curves sampled with the evaluation's
  // deviation), each with its loop number, and the type word of each loop taken. A solid fill
  // leaves out the loops it does not fill and closes the others.
  void collectLoopEdges(OdArray<OdGeLineSeg2d>& edges, OdArray<OdInt32>& edgeLoops, OdArray<OdInt32>& loopTypes) const;
  // A loop of a closed curve and two line segments, which a solid fill leaves out.
  bool isDegenerateFillLoop(double deviation, const Loop& loop) const;
  // Fills the caches: the fill's triangles for a solid fill, else the pattern's dashes, at most
  // maximum of them (eHatchIsTooDenseIgnoring beyond, with nothing kept). The caches count as
  // current afterwards whatever the result.
  OdResult evaluateHatch(OdUInt32 maximum);
  // Evaluates when the caches are not current (a hatch never drawn with the finest sampling).
  void evaluateIfStale(const OdDbDatabase* drawn);
  // A gradient's fill: colours every vertex and splits the triangles until the colour at the
  // middle of each edge is near the blend of its ends, or the edge is no longer than the
  // evaluation's deviation. True, with nothing changed, when the fill has more faces than a
  // fifth of the maximum; the splits stop when the vertices reach five times the faces.
  bool refineGradientFill(OdUInt32 maximum);
  // The dash limit: that of a hatch in a database (its own or the one drawn), else the smaller one.
  OdUInt32 dashLimit(const OdDbDatabase* drawn) const;
  // Plane coordinates to world: the elevation along z, then the plane of the normal.
  OdGeMatrix3d placement() const;
  // The loop's points: a polyline or each edge sampled over its whole interval.
  void loopPoints(const Loop& loop, double deviation, OdArray<OdGePoint2d>& points) const;
  // Some loop carries the derived bit: the record holds the pixel size.
  bool hasDerivedLoop() const;
  // A gradient is a solid fill of a predefined pattern: a read that says otherwise is
  // repaired, reported to the filer's audit (one error found and fixed) or, without one, to
  // the host as a warning.
  void fixGradientFlags(const OdDbObject* hatch, OdDbAuditInfo* audit);
  // What every read ends with: an associative hatch without a seed point gets (0, 0), then
  // the gradient repair.
  void completeRead(const OdDbObject* hatch, OdDbAuditInfo* audit);

  // Before a save to 2000 or older: the entity colour takes the first gradient colour and a
  // true colour goes to DWG as its nearest index colour; before 2004 a gradient goes into the
  // round-trip record (with the host's SAVEROUNDTRIP). R12 has no hatch: a save of R12 or older
  // replaces it by its drawing.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // After a load: the gradient of the round-trip record comes back and the record goes; a
  // solid fill read from a file before 2004 then has its repeated loops marked.
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // The gradient as the binary round-trip record of the hatch's extension dictionary.
  void saveGradientRoundTrip(OdDbObject* object) const;
  // Reads and takes out that record (its dictionary too when left empty); false without one.
  bool restoreGradientRoundTrip(OdDbObject* object);

  // The hatch in a file of version 20 or older: the reference to a new anonymous block of its
  // drawing ("*U" for a solid fill, "*X" otherwise) that stands for it, with the whole hatch
  // as "ACAD" extended data when the host's SAVEROUNDTRIP is on (an associative pattern
  // hatch's boundaries get back-links; every boundary stops notifying the hatch). Before 2004
  // a gradient goes into its round-trip record first. Null for version 21 and newer.
  OdDbObjectPtr decomposeForSave(OdDbHatch* hatch, int version);
  // The hatch as the "ACAD" extended data of its stand-in; with link, the boundaries of an
  // associative pattern hatch get their back-links and every boundary stops notifying it.
  OdResBufPtr r14HatchData(OdDbHatch* hatch, bool link);
  // Fills this hatch (not in a database) from the "ACAD" extended data of a reference that
  // stands for a hatch, with the reference's properties and placement; false when the data
  // hold no whole hatch record.
  bool setFromR14HatchData(OdDbHatch* hatch, const OdResBuf* xdata, const OdDbBlockReference* reference);
  // The loops as straight segments, loop by loop (curve edges in even pieces, polylines by
  // their vertices); the number of segments.
  struct Segment2d
  {
    OdGePoint2d start, end;
  };
  OdUInt32 loopsToSegments(std::vector<std::vector<Segment2d>>& segments) const;
  // Marks every loop that repeats an earlier one (the same segments, either way round, from
  // any start) as a duplicate.
  void markDuplicateLoops();

  template <class Io, class Self>
  static void fileDwg(Io& io, Self& d, const OdDbObject* hatch);
  // Parts of the DWG record that the MPolygon's record shares: the gradient block (after
  // 2000) and the pattern of a fill that is not solid. For DwgReader and DwgWriter.
  template <class Io, class Self>
  static void fileGradientDwg(Io& io, Self& d);
  template <class Io, class Self>
  static void filePatternDwg(Io& io, Self& d);
};
ODDB_IMPL_OF(OdDbHatch, OdDbHatchImpl);
