// A world draw context for the B-rep tests that keeps what it is given: each curve primitive
// with its kind, the points it passes through (sampled, in world coordinates: the model
// transforms pushed applied), the selection marker, true colour, material and mapper in force, a
// shell's vertex normals.
#pragma once
#include <cmath>
#include <string>
#include <vector>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/conveyor/vectorizer/OdGiWorldDrawImpl.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiVertexData.h"

class BrepRecordingDraw : public OdGiWorldDrawImpl
{
public:
  struct Call
  {
    std::string kind;                 // "polyline", "circle", "arc", "arc3", "ellipse", "shell"
    std::vector<OdGePoint3d> points;  // world points along it (a shell's vertices)
    std::vector<OdInt32> faces;       // a shell's face list
    OdGsMarker marker = -1;
    OdUInt32 color = 0;
    OdDbStub* material = nullptr;     // in force when it was drawn
    bool hasMapper = false;
    OdGiMapperData mapper;
    std::vector<OdGeVector3d> vertexNormals;  // a shell's, as given (model coordinates)
  };
  std::vector<Call> calls;
  std::vector<OdGeMatrix3d> transforms{OdGeMatrix3d()};
  OdGsMarker marker = -1;
  OdUInt32 isolines = 4;
  double facetDeviation = 0.0;      // the deviation the context asks for facets (0: any)
  double curveDeviation = 0.0;      // and for curves, isolines, boundaries and circles

  void addRef() override {}
  void release() override {}
  OdUInt32 numberOfIsolines() const override { return isolines; }
  double deviation(OdGiDeviationType type, const OdGePoint3d&) const override
  {
    // A view answers every kind from its pixel size alike; the facets' own value lets the tests
    // of the meshes set it apart.
    return type == kOdGiMaxDevForFacet ? facetDeviation : curveDeviation;
  }
  void setSelectionMarker(OdGsMarker value) override { marker = value; }
  int count(const std::string& kind) const
  {
    int n = 0;
    for (const Call& call : calls) n += call.kind == kind;
    return n;
  }

  OdGeMatrix3d getModelToWorldTransform() const override { return transforms.back(); }
  OdGeMatrix3d getWorldToModelTransform() const override { return transforms.back().inverse(); }
  void pushModelTransform(const OdGeMatrix3d& xfm) override { transforms.push_back(transforms.back() * xfm); }
  void pushModelTransform(const OdGeVector3d&) override { transforms.push_back(transforms.back()); }
  void popModelTransform() override { transforms.pop_back(); }
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override { add("circle3", {a, b, c}); }
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
  {
    const OdGeVector3d x = normal.perpVector().normal(), y = normal.normal().crossProduct(x);
    add("circle", sweep(center, x * radius, y * radius, 0.0, 6.283185307179586));
  }
  void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end, OdGiArcType) override
  {
    add("arc3", {start, point, end});
  }
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& startVector,
                   double sweepAngle, OdGiArcType) override
  {
    const OdGeVector3d x = startVector.normal() * radius, y = normal.normal().crossProduct(startVector.normal()) * radius;
    add("arc", sweep(center, x, y, 0.0, sweepAngle));
  }
  void polyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*, OdGsMarker) override
  {
    add("polyline", std::vector<OdGePoint3d>(points, points + n));
  }
  void polygon(OdInt32, const OdGePoint3d*) override { add("polygon", {}); }
  void pline(const OdGiPolyline&, OdUInt32, OdUInt32) override { add("pline", {}); }
  void mesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*, const OdGiVertexData*) override
  {
    add("mesh", {});
  }
  void shell(OdInt32 n, const OdGePoint3d* points, OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData*,
             const OdGiFaceData*, const OdGiVertexData* vertexData) override
  {
    add("shell", std::vector<OdGePoint3d>(points, points + n));
    calls.back().faces.assign(faceList, faceList + faceListSize);
    if (vertexData && vertexData->normals()) calls.back().vertexNormals.assign(vertexData->normals(), vertexData->normals() + n);
  }
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
            const OdGiTextStyle*) override
  {
  }
  void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double, const OdString&) override {}
  void xline(const OdGePoint3d&, const OdGePoint3d&) override {}
  void ray(const OdGePoint3d&, const OdGePoint3d&) override {}
  void nurbs(const OdGeNurbCurve3d&) override { add("nurbs", {}); }
  void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* ends, OdGiArcType) override
  {
    std::vector<OdGePoint3d> points =
        sweep(arc.center(), arc.majorAxis() * arc.majorRadius(), arc.minorAxis() * arc.minorRadius(), arc.startAng(),
              arc.endAng() - arc.startAng());
    if (ends) {
      points.front() = ends[0];
      points.back() = ends[1];
    }
    add("ellipse", points);
  }
  void draw(const OdGiDrawable*) override {}
  void pushClipBoundary(OdGiClipBoundary*) override {}
  void popClipBoundary() override {}
  void worldLine(const OdGePoint3d points[2]) override { add("polyline", {points[0], points[1]}); }
  void setExtents(const OdGePoint3d*) override {}

private:
  static std::vector<OdGePoint3d> sweep(const OdGePoint3d& c, const OdGeVector3d& x, const OdGeVector3d& y, double from,
                                        double angle)
  {
    std::vector<OdGePoint3d> points;
    const int n = 64;
    for (int i = 0; i <= n; ++i) {
      const double a = from + angle * i / n;
      points.push_back(c + x * std::cos(a) + y * std::sin(a));
    }
    return points;
  }
  void add(const char* kind, std::vector<OdGePoint3d> points)
  {
    for (OdGePoint3d& p : points) p = transforms.back() * p;
    calls.push_back(Call{kind, points, {}, marker, trueColor().color(), material(), mapper() != nullptr,
                         mapper() ? *mapper() : OdGiMapperData(), {}});
  }
};
