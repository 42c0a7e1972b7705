// The recorder of entity graphics: a world draw whose geometry and traits calls become records
// of the stored-graphics stream for one DWG version. OdGrDataTransformer moves every recorded
// coordinate by a fixed matrix first; OdGrDataSaverR14 also folds pushed model transforms into
// its coordinates, since R14 and older streams carry no transform records.
#pragma once
#include <vector>
#include "database/filing/OdBinaryData.h"
#include "graphics/conveyor/vectorizer/OdGiWorldDrawImpl.h"
#include "runtime/OdResult.h"

class OdDbDatabase;
class OdDbEntity;
class OdDbObjectId;
class OdGeMatrix3d;

class OdGrDataSaver : public OdGiWorldDrawImpl
{
public:
  OdGrDataSaver();
  ~OdGrDataSaver() override;
  // Lives on the stack or inside its owner: references are not counted.
  void addRef() override {}
  void release() override {}

  // Binds the recorder to the database (may be null) and the DWG version ordinal of the stream
  // (21 R14, 23 2000, 25 2004, 27 2007, 29 2010), starts a new stream with the two header
  // placeholders and takes the current traits as the written ones. The record count is kept.
  void init(OdDbDatabase* database, OdInt32 version);
  // With PROXYGRAPHICS on, the entity's graphics (saveGraphics); off, its class name in its
  // extents box.
  void saveEntity(const OdDbEntity* entity);
  // The entity's traits become the written ones, then the entity draws itself.
  void saveGraphics(const OdDbEntity* entity);
  // Patches the header (total size, record count) and copies the stream out.
  void finish(OdBinaryData& out);
  OdInt32 recordCount() const { return m_records; }
  OdInt32 version() const { return m_version; }

  // OdGiCommonDraw.
  OdGiRegenType regenType() const override;
  OdGiContext* context() const override;

  // OdGiGeometry: each call becomes its record.
  OdGeMatrix3d getModelToWorldTransform() const override;
  OdGeMatrix3d getWorldToModelTransform() const override;
  void pushModelTransform(const OdGeMatrix3d& xfm) override;
  void pushModelTransform(const OdGeVector3d& normal) override;
  void popModelTransform() override;
  void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override;
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
  void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                   OdGiArcType arcType) override;
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType) override;
  void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                OdGsMarker baseSubEntMarker) override;
  void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) override;
  void pline(const OdGiPolyline& polylineView, OdUInt32 fromIndex, OdUInt32 numSegs) override;
  void mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
            const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  void shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override;
  void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override;
  void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override;
  void nurbs(const OdGeNurbCurve3d& nurbsCurve) override;
  void ellipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType) override;
  void draw(const OdGiDrawable* drawable) override;
  void pushClipBoundary(OdGiClipBoundary* boundary) override;
  void popClipBoundary() override;
  void worldLine(const OdGePoint3d points[2]) override;
  void setExtents(const OdGePoint3d* newExtents) override;
  // Passed on, and recorded at once.
  void setSelectionMarker(OdGsMarker marker) override;

protected:
  // The matrix applied to every recorded coordinate (identity for the plain recorder).
  OdGeMatrix3d& transform();
  // Whether pushed model transforms fold into the matrix instead of being recorded.
  void setFoldTransforms(bool fold) { m_fold = fold; }

private:
  struct State;
  State* m_state;
  OdInt32 m_records = 0;
  OdInt32 m_version = 29;
  bool m_fold = false;

  OdUInt32 beginRecord(OdInt32 type);
  void endRecord(OdUInt32 start);
  void flushTraits();
  void writePolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal);
  void writePrimitiveData(OdUInt32 edges, OdUInt32 faces, OdUInt32 vertices, const OdGiEdgeData* edgeData,
                          const OdGiFaceData* faceData, const OdGiVertexData* vertexData);
  void writeText(const OdString& text, bool wide);
};

// Records with a fixed matrix applied to every coordinate.
class OdGrDataTransformer : public OdGrDataSaver
{
public:
  explicit OdGrDataTransformer(const OdGeMatrix3d& xform);
};

// The recorder of streams for R14 and older: pushed model transforms become part of the matrix.
class OdGrDataSaverR14 : public OdGrDataTransformer
{
public:
  explicit OdGrDataSaverR14(const OdGeMatrix3d& xform);
};

// The entity's graphics recorded for the version (through the R14 recorder below 22).
void odDbRecordGrData(const OdDbEntity* entity, OdBinaryData& out, OdInt32 version);
// The graphics a file of the version carries for the entity: recorded for an entity of an
// application's class (listed in its drawing's classes, neither one of the kit's nor a
// proxy, whose files write the stream they keep), so that a reader without the class can show
// it; empty for every other entity.
void odDbApplicationGrData(const OdDbEntity* entity, OdBinaryData& out, OdInt32 version);

// Draws the entity's class name (for a proxy its original class's) at the minimum corner of
// its geometric extents, and the box of those extents. The extents' error is returned and
// nothing drawn when they fail.
OdResult odGrDrawClassNameBox(const OdDbEntity* entity, OdGiWorldDraw* draw, OdDbDatabase* database);

// The position of a plot style in the database's plot style name dictionary (0 when missing),
// and the id at a position (the dictionary's default entry when the position is not there;
// null without the dictionary).
OdInt32 odGrDataPlotStylePosition(OdDbDatabase* database, OdDbStub* plotStyleId);
OdDbStub* odGrDataPlotStyleAt(OdDbDatabase* database, OdInt32 position);
