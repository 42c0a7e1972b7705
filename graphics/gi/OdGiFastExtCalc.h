// OdGiFastExtCalc: measures the box a drawable occupies without a conveyor: every geometry
// operation only grows a box (exact arc and ellipse boxes, thickness, text boxes from the fonts),
// one box per pushed model transform; a drawable that states its extents stops being measured.
// Used as a plain (not counted) object.
#pragma once
#include "geometry/OdGeExtents3d.h"
#include "graphics/conveyor/vectorizer/OdGiWorldDrawImpl.h"
#include "graphics/gi/OdGiTransformed.h"

class OdGiFastExtCalc : public OdGiTransformed<OdGiWorldDrawImpl>
{
public:
  OdGiFastExtCalc();
  ~OdGiFastExtCalc() override;

  void addRef() override {}
  void release() override {}

  // The world extents (valid when every minimum is at most its maximum).
  void getExtents(OdGeExtents3d& extents) const { extents = m_worldExt; }
  // Clears the done flag, empties the extents and the box stack.
  void reset();

  OdGiRegenType regenType() const override { return kOdGiForExtents; }
  bool regenAbort() const override { return m_bSetExtentsCalled; }
  double deviation(OdGiDeviationType, const OdGePoint3d&) const override { return 0.0; }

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
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool raw, const OdGiTextStyle* textStyle) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override;
  void xline(const OdGePoint3d&, const OdGePoint3d&) override {}
  void ray(const OdGePoint3d&, const OdGePoint3d&) override {}
  void nurbs(const OdGeNurbCurve3d& nurbsCurve) override;
  void ellipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides, OdGiArcType arcType) override;
  void draw(const OdGiDrawable* drawable) override;
  void pushClipBoundary(OdGiClipBoundary*) override {}
  void popClipBoundary() override {}
  void worldLine(const OdGePoint3d points[2]) override;
  void setExtents(const OdGePoint3d* newExtents) override;
  void startAttributesSegment() override {}

private:
  struct ExtNode
  {
    OdGeExtents3d extents;
    ExtNode* next = nullptr;
  };
  OdGeExtents3d& current() { return m_pExtStack ? m_pExtStack->extents : m_worldExt; }
  // Grows the box by the thickness along the normal when the thickness is not zero.
  void addThick(OdGeExtents3d box, const OdGeVector3d& normal);
  void addThroughPoints(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third, bool fullCircle,
                        OdGiArcType arcType);
  void addTextBox(OdGePoint3d minPoint, OdGePoint3d maxPoint, const OdGePoint3d& position, const OdGeVector3d& normal,
                  const OdGeVector3d& direction);
  void measureText(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                   const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle& textStyle);

  OdGeExtents3d m_worldExt;
  ExtNode* m_pExtStack = nullptr;   // owned, newest first
  bool m_bSetExtentsCalled = false;
};
