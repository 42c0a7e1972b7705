// The geometry records of a geometry metafile: each holds a copy of the arguments of one
// conveyor operation (arrays included) and makes that call again when played.
#pragma once
#include <vector>
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiPolyline.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "runtime/color/OdCmEntityColor.h"
#include "runtime/raster/OdGiMetafile.h"
#include "runtime/raster/OdGiRasterImage.h"

namespace OdGiMetafileRecords
{
// The arrays of records come from the records allocator, as the records do.
template <class T>
using RecVector = std::vector<T, OdGiChunkStdAllocator<T, 1>>;

// The optional extrusion of a curve or polygon, copied: playback passes a pointer to the copy.
class RecExtruded : public OdGiGeometryMetafile::Record
{
public:
  void setExtrusion(const OdGeVector3d* extrusion)
  {
    m_hasExtrusion = extrusion != nullptr;
    if (extrusion) m_extrusion = *extrusion;
  }
  const OdGeVector3d* extrusion() const { return m_hasExtrusion ? &m_extrusion : nullptr; }

private:
  OdGeVector3d m_extrusion;
  bool m_hasExtrusion = false;
};

class RecCircle : public RecExtruded
{
public:
  OdGePoint3d m_center;
  double m_radius = 0.0;
  OdGeVector3d m_normal;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

class RecCircle3pt : public RecExtruded
{
public:
  OdGePoint3d m_points[3];
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

class RecCircularArc : public RecExtruded
{
public:
  OdGePoint3d m_center;
  double m_radius = 0.0;
  OdGeVector3d m_normal;
  OdGeVector3d m_startVector;
  double m_sweepAngle = 0.0;
  OdGiArcType m_arcType = kOdGiArcSimple;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

class RecCircularArc3pt : public RecExtruded
{
public:
  OdGePoint3d m_points[3];
  OdGiArcType m_arcType = kOdGiArcSimple;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

class RecEllipArc : public RecExtruded
{
public:
  OdGeEllipArc3d m_arc;
  OdGePoint3d m_endPoints[2];
  bool m_hasEndPoints = false;
  OdGiArcType m_arcType = kOdGiArcSimple;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

class RecPolygon : public RecExtruded
{
public:
  RecVector<OdGePoint3d> m_points;
  OdGeVector3d m_normal;
  bool m_hasNormal = false;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

// Consecutive polylines with one normal, extrusion and base marker: one record, one point array.
class RecPolylineArray : public RecExtruded
{
public:
  RecVector<OdGePoint3d> m_points;
  RecVector<OdInt32> m_counts;   // points of each polyline, in order
  OdGeVector3d m_normal;
  bool m_hasNormal = false;
  OdGsMarker m_marker = -1;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

// A copy of a lightweight polyline as the drawing view gave it: vertices, bulges, widths and
// the segments it answered.
class StoredPolyline : public OdGiPolyline
{
public:
  void copy(const OdGiPolyline& from);
  unsigned int numVerts() const override { return unsigned(m_points.size()); }
  bool isClosed() const override { return m_closed; }
  OdGeVector3d normal() const override { return m_normal; }
  double thickness() const override { return m_thickness; }
  double getConstantWidth() const override { return m_constantWidth; }
  bool hasWidth() const override { return m_hasWidth; }
  bool hasPlinegen() const override { return m_plinegen; }
  double elevation() const override { return m_elevation; }
  SegType segType(unsigned int index) const override { return index < m_types.size() ? m_types[index] : kEmpty; }
  void getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const override;
  void getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const override;
  void getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const override;
  void getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const override;
  void getPointAt(unsigned int index, OdGePoint2d& point) const override;
  double getBulgeAt(unsigned int index) const override { return index < m_bulges.size() ? m_bulges[index] : 0.0; }
  void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const override;
  OdRxObjectPtr getDbPolyline() const override { return OdRxObjectPtr(); }

private:
  RecVector<OdGePoint2d> m_points;
  RecVector<double> m_bulges, m_startWidths, m_endWidths;
  RecVector<SegType> m_types;
  RecVector<OdGeLineSeg3d> m_lines3d;
  RecVector<OdGeLineSeg2d> m_lines2d;
  RecVector<OdGeCircArc3d> m_arcs3d;
  RecVector<OdGeCircArc2d> m_arcs2d;
  OdGeVector3d m_normal;
  double m_thickness = 0.0, m_constantWidth = 0.0, m_elevation = 0.0;
  bool m_closed = false, m_hasWidth = false, m_plinegen = false;
};

class RecPline : public OdGiGeometryMetafile::Record
{
public:
  OdSmartPtr<StoredPolyline> m_polyline;
  bool m_hasXfm = false;
  OdGeMatrix3d m_xfm;
  OdUInt32 m_fromIndex = 0, m_endIndex = 0;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

class RecNurbs : public OdGiGeometryMetafile::Record
{
public:
  OdGeNurbCurve3d m_curve;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

// Texts and shapes are kept whole, with copies of the string and the style: stages after the
// recording (a linetyper that leaves texts undashed, a device that writes texts as texts) see
// them as they came.
class RecText : public RecExtruded
{
public:
  OdGePoint3d m_position;
  OdGeVector3d m_direction, m_upVector;
  RecVector<OdChar> m_msg;
  bool m_raw = false;
  bool m_hasStyle = false;
  OdGiTextStyle m_style;
  bool m_hasExtents = false;
  OdGeExtents3d m_extents;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

class RecShape : public RecExtruded
{
public:
  OdGePoint3d m_position;
  OdGeVector3d m_direction, m_upVector;
  OdInt32 m_shapeNumber = 0;
  bool m_hasStyle = false;
  OdGiTextStyle m_style;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

class RecXline : public OdGiGeometryMetafile::Record
{
public:
  OdGePoint3d m_first, m_second;
  bool m_ray = false;   // a ray from the first point through the second
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

// Copies of the per-element arrays of a shell or mesh; a pointer designates a copy or is null.
class ElementData
{
public:
  // Copies what the arrays hold for the counts of edges, faces and vertices; arrays of a
  // count of 0 are dropped.
  void copy(const OdGiEdgeData* edges, OdUInt32 numEdges, const OdGiFaceData* faces, OdUInt32 numFaces,
            const OdGiVertexData* vertices, OdUInt32 numVertices);
  const OdGiEdgeData* edgeData() const { return m_hasEdges ? &m_edges : nullptr; }
  const OdGiFaceData* faceData() const { return m_hasFaces ? &m_faces : nullptr; }
  const OdGiVertexData* vertexData() const { return m_hasVertices ? &m_vertices : nullptr; }

private:
  OdGiEdgeData m_edges;
  OdGiFaceData m_faces;
  OdGiVertexData m_vertices;
  bool m_hasEdges = false, m_hasFaces = false, m_hasVertices = false;
  RecVector<OdUInt16> m_edgeColors, m_faceColors;
  RecVector<OdCmEntityColor> m_edgeTrueColors, m_faceTrueColors, m_vertexTrueColors;
  RecVector<OdDbStub*> m_edgeLayers, m_edgeLinetypes, m_faceLayers, m_faceMaterials;
  RecVector<OdGsMarker> m_edgeMarkers, m_faceMarkers;
  RecVector<OdUInt8> m_edgeVisibility, m_faceVisibility;
  RecVector<OdGeVector3d> m_faceNormals, m_vertexNormals;
  RecVector<OdGiMapperData> m_faceMappers;
  RecVector<OdUInt32> m_faceTransparency;
};

class RecMesh : public OdGiGeometryMetafile::Record
{
public:
  OdInt32 m_rows = 0, m_columns = 0;
  RecVector<OdGePoint3d> m_vertices;
  ElementData m_data;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

class RecShell : public OdGiGeometryMetafile::Record
{
public:
  RecVector<OdGePoint3d> m_vertices;
  RecVector<OdInt32> m_faceList;
  ElementData m_data;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

// Consecutive shells without per-element data other than face normals, one after another: each
// entry's vertex count, face-list size and number of face normals (0: none). Face lists stay
// relative to their own shell's vertices. Played as the shells they were, in order.
class RecShellArray : public OdGiGeometryMetafile::Record
{
public:
  struct Entry
  {
    OdInt32 numVertices = 0, faceListSize = 0, numNormals = 0;
  };
  RecVector<Entry> m_entries;
  RecVector<OdGePoint3d> m_vertices;
  RecVector<OdInt32> m_faceList;
  RecVector<OdGeVector3d> m_normals;
  OdGeExtents3d m_extents;    // empty unless the extents mode asked for them
  OdInt32 m_extentsMode = 0;  // how the vertices relate to the world, see finish()
  // Whether a shell with this data can join the array: no edge or vertex data, and face data
  // (if any) with nothing but normals.
  static bool accepts(const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData);
  // Appends a shell whose face list has been checked; numFaces faces (loops with a positive count).
  void add(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
           OdUInt32 numFaces, const OdGiFaceData* faceData);
  // With a mode other than 0, the box of the vertices, taken to the world: mode 1 through the
  // viewport's model-to-eye and eye-to-world transforms, 3 through eye-to-world, 4 through the
  // inverse of the view's world-to-device matrix, 2 (and any other) as they are. A mode that
  // needs a viewport or view the context lacks leaves the box empty (the array plays in full).
  void finish(const OdGiConveyorContext* ctx, OdInt32 mode);
  // An array whose box covers fewer than 4 device units along x or y of the playing context's
  // view is played as one quadrilateral over the box; otherwise shell by shell.
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext& ctx) const override;
};

// The image is held, not copied: images handed to the conveyor do not change while referenced.
class RecRasterImage : public OdGiGeometryMetafile::Record
{
public:
  OdGePoint3d m_origin;
  OdGeVector3d m_u, m_v;
  OdGiRasterImagePtr m_image;
  RecVector<OdGePoint2d> m_boundary;
  bool m_transparency = false;
  double m_brightness = 50.0, m_contrast = 50.0, m_fade = 0.0;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

class RecMetafile : public OdGiGeometryMetafile::Record
{
public:
  OdGePoint3d m_origin;
  OdGeVector3d m_u, m_v;
  OdSmartPtr<OdGiMetafile> m_metafile;
  bool m_dcAligned = true, m_allowClipping = false;
  void play(OdGiConveyorGeometry& g, OdGiConveyorContext&) const override;
};

// Counts of a shell's face list: faces (entries with a positive count), holes included in the
// edges. OdError eInvalidInput for an entry that runs past the list, eInvalidIndex for an index
// outside the vertices.
void countShell(OdInt32 numVertices, OdInt32 faceListSize, const OdInt32* faceList, OdUInt32& numFaces,
                OdUInt32& numEdges);
}  // namespace OdGiMetafileRecords
