// The graphics dump contexts of the information report.
#include "frontend/info/OdGiWorldDrawDumper.h"

#include <cmath>

#include "database/objects/OdDbObjectId.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/NurbsLines.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiPolyline.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/color/OdCmEntityColor.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
// Records what an entity draws as text instead of drawing it. The draw object joins a geometry
// dumper and a traits dumper and points both at one report; the entity then calls them in its own
// order, and each call writes its arguments as key lines at once. No transform, clip boundary or
// trait is applied or kept, so coordinates appear exactly as the entity passed them. Nested
// drawables are named but not followed. Optional arrays and pointers are tested before use, and an
// absent one leaves its lines out.
OdString label(const char16_t* text)
{
  return OdString(text);
}

// Passing an int selects the integer form of infoFormat: "Vertex %d" with 3 gives "Vertex 3".
OdString numbered(const char* format, int i)
{
  return infoFormat(format, i);
}

// Opens the object behind the id to get its name, so an open error leaves through the trait or
// geometry call that asked for it and ends the entity's drawing.
OdString idName(OdDbStub* id)
{
  return infoObjectName(OdDbObjectId(id));
}
}  // namespace

// Answers null for every id, so an entity that looks up another drawable through the context finds
// none.
OdSmartPtr<OdGiDrawable> OdGiContextDumper::drawableById(OdDbStub*) const
{
  return OdSmartPtr<OdGiDrawable>();
}

// A caller may pass its own dumpers, for example of a derived class; null asks for a fresh one of
// the standard class.
OdGiWorldDrawDumper::OdGiWorldDrawDumper(int indent, OdGiWorldGeometryDumper* geometry,
                                         OdGiSubEntityTraitsDumper* traits, FILE* report)
    : m_report(report)
{
  m_geometry = geometry ? OdSmartPtr<OdGiWorldGeometryDumper>(geometry)
                        : OdRxObjectImpl<OdGiWorldGeometryDumper>::createObject();
  m_traits = traits ? OdSmartPtr<OdGiSubEntityTraitsDumper>(traits)
                    : OdRxObjectImpl<OdGiSubEntityTraitsDumper>::createObject();
  // Both dumpers must exist by now. One passed in by the caller is redirected too, and loses the
  // report it had before.
  m_geometry->setReport(indent, report);
  m_traits->setReport(indent, report);
}

OdGiWorldDrawDumper::~OdGiWorldDrawDumper()
{
  // Lets the traits go before the geometry; without these lines the order would follow the
  // declaration of the members.
  m_traits.release();
  m_geometry.release();
}

// ---- geometry ---------------------------------------------------------------------------

void OdGiWorldGeometryDumper::writeLine(const OdString& text, const OdString& value) const
{
  // m_report comes from setReport, which has to run before the first drawing call.
  writeReportKey(text, value, m_report);
}

// Writes four lines, one per matrix row, each with four reals in brackets; the second row of an
// identity matrix is "[0.0 1.0 0.0 0.0]".
void OdGiWorldGeometryDumper::writeMatrix(const OdString& text, const OdGeMatrix3d& matrix) const
{
  for (int row = 0; row < 4; ++row) {
    OdString value(u"[");
    for (int column = 0; column < 4; ++column) {
      if (column) value += OdString(u" ");
      value += infoReal(matrix(row, column));
    }
    value += OdString(u"]");
    writeLine(row == 0 ? OdString() : text, value);
  }
}

// A default matrix is the identity. It is the answer even between a push and a pop, since pushes
// are only written down.
OdGeMatrix3d OdGiWorldGeometryDumper::getModelToWorldTransform() const
{
  return OdGeMatrix3d();
}

OdGeMatrix3d OdGiWorldGeometryDumper::getWorldToModelTransform() const
{
  return OdGeMatrix3d();
}

// Nothing is stacked: the matrix is written and forgotten, and the points that follow stay in the
// coordinates of the caller.
void OdGiWorldGeometryDumper::pushModelTransform(const OdGeMatrix3d& xfm)
{
  writeMatrix(label(u"xfm"), xfm);
}

void OdGiWorldGeometryDumper::pushModelTransform(const OdGeVector3d& normal)
{
  writeLine(label(u"normal"), infoVector(normal));
}

// There is nothing to undo, and the report gets no line where the transform ends.
void OdGiWorldGeometryDumper::popModelTransform() {}

void OdGiWorldGeometryDumper::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
  writeLine(label(u"firstPoint"), infoPoint(first));
  writeLine(label(u"secondPoint"), infoPoint(second));
  writeLine(label(u"thirdPoint"), infoPoint(third));
}

void OdGiWorldGeometryDumper::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
  writeLine(label(u"center"), infoPoint(center));
  writeLine(label(u"radius"), infoReal(radius));
  writeLine(label(u"normal"), infoVector(normal));
}

// Start, middle and end point go out under the labels of the three-point circle; the arc type is
// not reported in this form.
void OdGiWorldGeometryDumper::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                          OdGiArcType)
{
  circle(start, point, end);
}

// Begins with the lines of the full circle and adds what makes it an arc.
void OdGiWorldGeometryDumper::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                          const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType)
{
  circle(center, radius, normal);
  writeLine(label(u"startVector"), infoVector(startVector));
  // Written as a plain real, in radians: a half turn reads 3.1416.
  writeLine(label(u"sweepAngle"), infoReal(sweepAngle));
  writeLine(label(u"arcType"), infoEnum(kInfoArcType, int(arcType)));
}

void OdGiWorldGeometryDumper::polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                                       OdGsMarker baseSubEntMarker)
{
  // The normal is optional, and without one the line is missing.
  if (normal) writeLine(label(u"normal"), infoVector(*normal));
  writeLine(label(u"lBaseSubEntMarker"), infoInt(int(baseSubEntMarker)));
  // A null list or a count of zero or less writes no vertices.
  for (OdInt32 i = 0; i < numVertices && vertexList; ++i)
    writeLine(numbered("vertexList[%d]", i), infoPoint(vertexList[i]));
}

void OdGiWorldGeometryDumper::polygon(OdInt32 numVertices, const OdGePoint3d* vertexList)
{
  for (OdInt32 i = 0; i < numVertices && vertexList; ++i)
    writeLine(numbered("vertexList[%d]", i), infoPoint(vertexList[i]));
}

// Writes the properties of the whole polyline first and then a group of lines for each vertex of
// the requested range.
void OdGiWorldGeometryDumper::pline(const OdGiPolyline& p, OdUInt32 fromIndex, OdUInt32 numSegs)
{
  writeLine(label(u"fromIndex"), infoInt(int(fromIndex)));
  writeLine(label(u"numSegs"), infoInt(int(numSegs)));
  writeLine(label(u"Closed"), infoBool(p.isClosed()));
  writeLine(label(u"Has Width"), infoBool(p.hasWidth()));
  // One constant width stands for the whole polyline only when the vertices have no widths of
  // their own; otherwise the loop writes a start and end width for each.
  if (!p.hasWidth()) writeLine(label(u"ConstantWidth"), infoReal(p.getConstantWidth()));
  writeLine(label(u"Elevation"), infoReal(p.elevation()));
  writeLine(label(u"Normal"), infoVector(p.normal()));
  writeLine(label(u"Thickness"), infoReal(p.thickness()));
  // Zero segments asks for everything from fromIndex on. The count line above has already shown
  // the 0 that was passed.
  if (numSegs == 0) numSegs = p.numVerts();
  // The second test ends the range at the last vertex: with 5 vertices, fromIndex 2 and numSegs 0,
  // the sum is 7 but the loop visits 2, 3 and 4.
  for (OdUInt32 i = fromIndex; i < fromIndex + numSegs && i < p.numVerts(); ++i) {
    const int type = int(p.segType(i));
    writeLine(label(u"Segment Type"), infoEnum(kInfoSegmentType, type));
    OdGePoint2d point;
    p.getPointAt(i, point);
    writeLine(label(u"Point"), infoPoint2d(point));
    if (p.hasWidth()) {
      double startWidth = 0.0, endWidth = 0.0;
      p.getWidthsAt(i, startWidth, endWidth);
      writeLine(label(u"Start Width"), infoReal(startWidth));
      writeLine(label(u"End Width"), infoReal(endWidth));
    }
    const double bulge = p.getBulgeAt(i);
    writeLine(label(u"Bulge"), infoReal(bulge));
    // The bulge is the tangent of a quarter of the arc's angle, so a bulge of 1 gives 4 * 0.7854 =
    // 3.1416, a half circle. Only segments of type 1 get this line.
    if (type == 1) writeLine(label(u"Bulge Angle"), infoAngle(4.0 * std::atan(bulge)));
  }
}

// Each array that is present must hold count entries; an absent one is skipped for every vertex.
// The orientation belongs to the whole set and is written once, even for a count of 0.
void OdGiWorldGeometryDumper::dumpVertexData(const OdGiVertexData* data, OdInt32 count) const
{
  if (!data) return;
  writeLine(label(u"Orientation"), infoEnum(kInfoOrientation, int(data->orientationFlag())));
  for (OdInt32 i = 0; i < count; ++i) {
    if (data->normals()) writeLine(label(u"Normal"), infoVector(data->normals()[i]));
    if (data->trueColors()) writeLine(label(u"TrueColor"), infoColor(data->trueColors()[i].color()));
  }
}

// The lines are grouped by face, not by property, and carry no face number; their order is that of
// the faces written before.
void OdGiWorldGeometryDumper::dumpFaceData(const OdGiFaceData* data, OdInt32 count) const
{
  if (!data) return;
  for (OdInt32 i = 0; i < count; ++i) {
    if (data->colors()) writeLine(label(u"Color"), infoInt(data->colors()[i]));
    // Opens the layer object for each face, with the errors that idName lets through.
    if (data->layerIds()) writeLine(label(u"Layer"), idName(data->layerIds()[i]));
    if (data->normals()) writeLine(label(u"Normal"), infoVector(data->normals()[i]));
    if (data->trueColors()) writeLine(label(u"TrueColor"), infoColor(data->trueColors()[i].color()));
    if (data->visibility()) writeLine(label(u"Visibility"), infoEnum(kInfoGiVisibility, data->visibility()[i]));
  }
}

// Works as the face form does, but edges have no normals.
void OdGiWorldGeometryDumper::dumpEdgeData(const OdGiEdgeData* data, OdInt32 count) const
{
  if (!data) return;
  for (OdInt32 i = 0; i < count; ++i) {
    if (data->colors()) writeLine(label(u"Color"), infoInt(data->colors()[i]));
    if (data->layerIds()) writeLine(label(u"Layer"), idName(data->layerIds()[i]));
    if (data->trueColors()) writeLine(label(u"TrueColor"), infoColor(data->trueColors()[i].color()));
    if (data->visibility()) writeLine(label(u"Visibility"), infoEnum(kInfoGiVisibility, data->visibility()[i]));
  }
}

// The vertices form a grid of rows by columns, and the sizes of the other arrays follow from it.
void OdGiWorldGeometryDumper::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                   const OdGiVertexData* vertexData)
{
  writeLine(label(u"numRows"), infoInt(rows));
  writeLine(label(u"numColumns"), infoInt(columns));
  // The two sizes are written even for an empty grid; the return keeps the products below from
  // being formed out of negative sizes.
  if (rows <= 0 || columns <= 0) return;
  const OdInt32 vertices = rows * columns;
  for (OdInt32 i = 0; i < vertices && vertexList; ++i) writeLine(numbered("Vertex %d", i), infoPoint(vertexList[i]));
  dumpVertexData(vertexData, vertices);
  // A face lies between neighbouring rows and columns, so a grid of 3 by 4 vertices has 2 * 3 = 6
  // faces.
  dumpFaceData(faceData, (rows - 1) * (columns - 1));
  // Edges between rows come first in the sum, then those along rows: 3 by 4 gives 2 * 4 + 3 * 3 =
  // 17. A single row of 4 has no faces but still 3 edges.
  dumpEdgeData(edgeData, (rows - 1) * columns + rows * (columns - 1));
}

// Decodes the face list while writing it, and uses the faces and edges counted on the way as the
// lengths of the face and edge data.
void OdGiWorldGeometryDumper::shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                    const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                    const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
  writeLine(label(u"numVertices"), infoInt(numVertices));
  writeLine(label(u"faceListSize"), infoInt(faceListSize));
  for (OdInt32 i = 0; i < numVertices && vertexList; ++i) writeLine(numbered("Vertex %d", i), infoPoint(vertexList[i]));
  int faces = 0, holes = 0, edges = 0;
  // The list is a run of counts, each followed by that many vertex indices; a negative count marks
  // a hole. For 4 0 1 2 3 -3 4 5 6 the lines are Face 0 "{0 1 2 3}" and Hole 0 "{4 5 6}". Reading
  // the count always moves on by one, so a count of 0 cannot stall the loop; it gives "{}" and is
  // numbered as a face.
  for (OdInt32 at = 0; faceList && at < faceListSize;) {
    const OdInt32 count = faceList[at++];
    const OdInt32 magnitude = count < 0 ? -count : count;
    OdString value(u"{");
    // The second test stops at the end of the list when a count promises more indices than are
    // left.
    for (OdInt32 k = 0; k < magnitude && at < faceListSize; ++k, ++at) {
      if (k) value += OdString(u" ");
      value += infoInt(faceList[at]);
    }
    value += OdString(u"}");
    writeLine(count < 0 ? numbered("Hole %d", holes++) : numbered("Face %d", faces++), value);
    // A loop has as many edges as vertices, and holes count as well: the example above gives 4 + 3
    // = 7.
    edges += magnitude;
  }
  dumpVertexData(vertexData, numVertices);
  // Holes have no face data of their own, so only the faces are counted here.
  dumpFaceData(faceData, faces);
  dumpEdgeData(edgeData, edges);
}

void OdGiWorldGeometryDumper::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                   const OdGeVector3d& direction, const OdChar* msg, OdInt32 length, bool raw,
                                   const OdGiTextStyle* textStyle)
{
  writeLine(label(u"position"), infoPoint(position));
  writeLine(label(u"normal"), infoVector(normal));
  writeLine(label(u"direction"), infoVector(direction));
  OdString message;
  // The text ends at length or at the first zero character, whichever comes first, so it need not
  // be terminated. A null pointer or a length of 0 or less leaves the message empty, shown as two
  // double quotes.
  if (msg && length > 0) {
    OdInt32 end = 0;
    while (end < length && msg[end]) ++end;
    message = OdString(msg, end);
  }
  writeLine(label(u"msg"), infoString(message));
  // The length as passed, which can be greater than the number of characters shown above.
  writeLine(label(u"length"), infoInt(length));
  writeLine(label(u"raw"), infoBool(raw));
  // The font lines need a style; without one the text ends here.
  if (!textStyle) return;
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  textStyle->trueTypeFont(typeface, bold, italic, charset, pitchAndFamily);
  writeLine(label(u"Typeface"), infoString(typeface));
  writeLine(label(u"Character Set"), infoInt(charset));
  writeLine(label(u"Bold"), infoBool(bold));
  writeLine(label(u"Italic"), infoBool(italic));
  // Shown in hexadecimal because it packs two values into one number: 34 reads 0x22.
  writeLine(label(u"Font Pitch and Family"), infoHex(pitchAndFamily));
}

// This form has explicit sizes in place of a style. The oblique angle arrives in radians and is
// shown in degrees.
void OdGiWorldGeometryDumper::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                   const OdGeVector3d& direction, double height, double width, double oblique,
                                   const OdString& msg)
{
  writeLine(label(u"position"), infoPoint(position));
  writeLine(label(u"normal"), infoVector(normal));
  writeLine(label(u"direction"), infoVector(direction));
  writeLine(label(u"height"), infoReal(height));
  writeLine(label(u"width"), infoReal(width));
  writeLine(label(u"oblique"), infoAngle(oblique));
  writeLine(label(u"msg"), infoString(msg));
}

void OdGiWorldGeometryDumper::xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint)
{
  writeLine(label(u"firstPoint"), infoPoint(firstPoint));
  writeLine(label(u"secondPoint"), infoPoint(secondPoint));
}

void OdGiWorldGeometryDumper::ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint)
{
  writeLine(label(u"basePoint"), infoPoint(basePoint));
  writeLine(label(u"throughPoint"), infoPoint(throughPoint));
}

void OdGiWorldGeometryDumper::nurbs(const OdGeNurbCurve3d& curve)
{
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray weights;
  // Fills all six variables in one call; the weights matter only when rational comes back true.
  curve.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
  writeLine(label(u"Degree"), infoInt(degree));
  writeLine(label(u"Rational"), infoBool(rational));
  writeLine(label(u"Periodic"), infoBool(periodic));
  // Shares the list layout with other NURBS dumps; it writes the weights only for a rational
  // curve, so the flag must come from the same call as the lists.
  writeNurbsLines(u"Number of control points", controlPoints, knots, rational, weights,
                  [](const OdGePoint3d& p) { return infoPoint(p); }, m_report);
}

// The arc type is not reported.
void OdGiWorldGeometryDumper::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdGiArcType)
{
  writeLine(label(u"Center"), infoPoint(arc.center()));
  writeLine(label(u"Major Axis"), infoVector(arc.majorAxis()));
  writeLine(label(u"Minor Axis"), infoVector(arc.minorAxis()));
  writeLine(label(u"Major Radius"), infoReal(arc.majorRadius()));
  writeLine(label(u"Minor Radius"), infoReal(arc.minorRadius()));
  writeLine(label(u"Start Angle"), infoAngle(arc.startAng()));
  writeLine(label(u"End Angle"), infoAngle(arc.endAng()));
  writeLine(label(u"Normal"), infoVector(arc.normal()));
  // The overrides are an array of two points, start and end, and they replace the end points
  // computed from the arc rather than adding to them.
  if (endPointOverrides) {
    writeLine(label(u"Start Point Override"), infoPoint(endPointOverrides[0]));
    writeLine(label(u"End Point Override"), infoPoint(endPointOverrides[1]));
    return;
  }
  writeLine(label(u"Start Point"), infoPoint(arc.startPoint()));
  writeLine(label(u"End Point"), infoPoint(arc.endPoint()));
}

// Only the class of the drawable is named. It is not asked to draw itself, so nothing of its
// content appears.
void OdGiWorldGeometryDumper::draw(const OdGiDrawable* drawable)
{
  writeLine(label(u"draw()"), infoClass(drawable ? drawable->isA() : nullptr));
}

// Writes the boundary down and clips nothing; geometry outside it is still reported in full.
void OdGiWorldGeometryDumper::pushClipBoundary(OdGiClipBoundary* boundary)
{
  if (!boundary) return;
  writeLine(label(u"Normal"), infoVector(boundary->m_vNormal));
  writeLine(label(u"Origin"), infoPoint(boundary->m_ptPoint));
  for (unsigned i = 0; i < boundary->m_Points.length(); ++i)
    writeLine(numbered("Point %d", int(i)), infoPoint2d(boundary->m_Points[i]));
  writeMatrix(label(u"Model Space to Clip Space"), boundary->m_xToClipSpace);
  writeMatrix(label(u"Block Space to Clip Space"), boundary->m_xInverseBlockRefXForm);
  // Both distances are written whether or not their clipping is enabled; the flags below tell if
  // they apply.
  writeLine(label(u"Front Clip Distance"), infoReal(boundary->m_dFrontClipZ));
  writeLine(label(u"Back Clip Distance"), infoReal(boundary->m_dBackClipZ));
  writeLine(label(u"Front Clip Enabled"), infoBool(boundary->m_bClippingFront));
  writeLine(label(u"DrawBoundary"), infoBool(boundary->m_bDrawBoundary));
  writeLine(label(u"Back Clip Enabled"), infoBool(boundary->m_bClippingBack));
}

// Writes nothing, since the push kept no state.
void OdGiWorldGeometryDumper::popClipBoundary() {}

// Needs an array of two points, which is read without a test for null.
void OdGiWorldGeometryDumper::worldLine(const OdGePoint3d points[2])
{
  writeLine(label(u"points[0]"), infoPoint(points[0]));
  writeLine(label(u"points[1]"), infoPoint(points[1]));
}

// Expects the minimum at index 0 and the maximum at index 1; null writes nothing.
void OdGiWorldGeometryDumper::setExtents(const OdGePoint3d* newExtents)
{
  if (!newExtents) return;
  writeLine(label(u"Min Extents"), infoPoint(newExtents[0]));
  writeLine(label(u"Max Extents"), infoPoint(newExtents[1]));
}

void OdGiWorldGeometryDumper::startAttributesSegment() {}

// ---- traits -----------------------------------------------------------------------------

void OdGiSubEntityTraitsDumper::writeLine(const OdString& text, const OdString& value) const
{
  // Writes to the report last given to setReport.
  writeReportKey(text, value, m_report);
}

// A fixed packed colour, unrelated to what setTrueColor was given.
OdCmEntityColor OdGiSubEntityTraitsDumper::trueColor() const
{
  return OdCmEntityColor(0xC2000000u);
}

void OdGiSubEntityTraitsDumper::setColor(OdUInt16 color)
{
  writeLine(label(u"Color Index"), infoInt(color));
}

void OdGiSubEntityTraitsDumper::setTrueColor(const OdCmEntityColor& color)
{
  // Passes the packed colour value, so the text may also be a name such as ByLayer.
  writeLine(label(u"TrueColor"), infoColor(color.color()));
}

void OdGiSubEntityTraitsDumper::setLayer(OdDbStub* layerId)
{
  writeLine(label(u"Layer"), idName(layerId));
}

void OdGiSubEntityTraitsDumper::setLineType(OdDbStub* lineTypeId)
{
  writeLine(label(u"Linetype"), idName(lineTypeId));
}

void OdGiSubEntityTraitsDumper::setSelectionMarker(OdGsMarker marker)
{
  writeLine(label(u"markerId"), infoInt(int(marker)));
}

void OdGiSubEntityTraitsDumper::setFillType(OdGiFillType fillType)
{
  writeLine(label(u"fillType"), infoEnum(kInfoFillType, int(fillType)));
}

void OdGiSubEntityTraitsDumper::setLineWeight(OdDb::LineWeight lineWeight)
{
  writeLine(label(u"lineWeight"), infoEnum(kInfoLineWeight, int(lineWeight)));
}

void OdGiSubEntityTraitsDumper::setLineTypeScale(double lineTypeScale)
{
  writeLine(label(u"lineTypeScale"), infoReal(lineTypeScale));
}

void OdGiSubEntityTraitsDumper::setThickness(double thickness)
{
  writeLine(label(u"thickness"), infoReal(thickness));
}

void OdGiSubEntityTraitsDumper::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleNameId)
{
  writeLine(label(u"plotStyleNameType"), infoEnum(kInfoPlotStyleNameType, int(type)));
  // The id is looked up only for type 3; for the other types it is ignored and no object is
  // opened.
  if (int(type) == 3) writeLine(label(u"Plot Style Name"), idName(plotStyleNameId));
}

void OdGiSubEntityTraitsDumper::setMaterial(OdDbStub* materialId)
{
  writeLine(label(u"setMaterial"), idName(materialId));
}

void OdGiSubEntityTraitsDumper::setMapper(const OdGiMapperData* mapper)
{
  writeLine(label(u"mapperEnabled"), infoBool(mapper != nullptr));
  // Starts as the identity and stays so without a mapper, so the four transform rows are written
  // in either case.
  OdGeMatrix3d transform;
  if (mapper) {
    writeLine(label(u"projection"), infoEnum(kInfoMapperProjection, mapper->projection));
    writeLine(label(u"uTiling"), infoEnum(kInfoMapperTiling, mapper->uTiling));
    writeLine(label(u"vTiling"), infoEnum(kInfoMapperTiling, mapper->vTiling));
    writeLine(label(u"autoTransform"), infoEnum(kInfoMapperAutoTransform, mapper->autoTransform));
    transform = mapper->transform;
  }
  // The four lines share one label, and only their order tells the rows apart.
  for (int row = 0; row < 4; ++row) writeLine(label(u"transform"), infoRow(transform[row]));
}

void OdGiSubEntityTraitsDumper::setVisualStyle(OdDbStub* visualStyleId)
{
  writeLine(label(u"setVisualStyle"), idName(visualStyleId));
}

void OdGiSubEntityTraitsDumper::setTransparency(OdUInt32 transparency)
{
  writeLine(label(u"setTransparency"), infoTransparency(transparency));
}

void OdGiSubEntityTraitsDumper::setDrawFlags(OdUInt32 drawFlags)
{
  // The cast selects the integer form of infoFormat and keeps the bits: 26 gives 0x1A. Zero reads
  // 0x0 here, whereas infoHex would give 0.
  writeLine(label(u"setDrawFlags"), infoFormat("0x%X", int(drawFlags)));
}

void OdGiSubEntityTraitsDumper::setSelectionGeom(bool selectionFlag)
{
  writeLine(label(u"setSelectionGeom"), infoBool(selectionFlag));
}

void OdGiSubEntityTraitsDumper::setShadowFlags(ShadowFlags shadowFlags)
{
  writeLine(label(u"setShadowFlags"), infoEnum(kInfoShadowFlags, int(shadowFlags)));
}

void OdGiSubEntityTraitsDumper::setSectionable(bool sectionableFlag)
{
  writeLine(label(u"setSectionable"), infoBool(sectionableFlag));
}
