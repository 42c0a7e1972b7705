// Drawing of the subdivision mesh: the control mesh or its smoothed form, as a shell with the
// faces' markers and overrides, or as edge lines.
#include <vector>
#include "database/entities/OdDbSubDMesh.h"
#include "database/entities/OdDbSubDMeshImpl.h"
#include "geometry/subdivision/OdSubDCreases.h"
#include "geometry/subdivision/OdSubDFaceData.h"
#include "geometry/subdivision/OdSubDSmoothing.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{
// Turns a subdivision mesh into graphics calls: worldDraw picks, by regeneration type, either a
// shell with per-face colour, material and transparency or a set of edge polylines. Both use the
// control mesh as it stands at level 0 and otherwise go through smooth, which hands the control
// edges with their creases and ids to the subdivision. Face overrides are gathered for the control
// faces before smoothing and converted to the arrays the graphics take only afterwards.
const OdInt32 kMarkerStep = 8;
// The kind is the remainder by 8 and the index, from 0, the quotient: edge 2 has the marker 8 * 2
// + 2 = 18.
const OdInt32 kFaceMarker = 1, kEdgeMarker = 2, kVertexMarker = 3;

// One selection marker per face of the control mesh.
void markFaces(OdUInt32 faceCount, OdSubDFaceData& data)
{
  data.m_markers.resize(faceCount);
  for (OdUInt32 i = 0; i < faceCount; ++i) data.m_markers[i] = OdInt32(kMarkerStep * i + kFaceMarker);
}

// The per-face attributes of the control mesh. The material array holds indices into
// materials (entry 0: the traits' material), as the attribute arrays carry 32-bit entries.
void buildFaceData(const OdDbSubDMeshImpl& d, OdUInt32 faceCount, const OdGiSubEntityTraits& traits,
                   OdSubDFaceData& data, std::vector<OdDbStub*>& materials)
{
  markFaces(faceCount, data);
  data.m_colorFill = traits.trueColor().color();
  data.m_referenceFill = 0;
  data.m_valueFill = OdInt32(traits.transparency());
  materials.assign(1, traits.material());
  for (const OdDbSubDMeshOverride& over : d.m_overrides) {
    // Marker 17 gives 17 % 8 = 1 and so face (17 - 1) / 8 = 2; marker 18 names an edge and is
    // passed over, as only faces have attributes here.
    if (over.m_marker < 0 || over.m_marker % kMarkerStep != kFaceMarker) continue;
    const OdUInt32 face = OdUInt32((over.m_marker - kFaceMarker) / kMarkerStep);
    // Filing stores markers without checking them, so one may name a face the mesh lacks, which
    // would index past the attribute arrays.
    if (face >= faceCount) continue;
    for (const OdDbSubDMeshProperty& property : over.m_properties) {
      switch (property.m_type) {
        case OdDbSubDMeshProperty::kColor:
          // The array stays empty until a first face overrides its colour; the fill then gives all
          // other faces the traits' colour. Materials and transparency work the same way.
          if (data.m_colors.isEmpty()) data.m_colors.resize(faceCount, data.m_colorFill);
          data.m_colors[face] =
              OdCmColorValue::rgbValue(property.m_color.red(), property.m_color.green(), property.m_color.blue());
          break;
        case OdDbSubDMeshProperty::kMaterial:
          if (data.m_references.isEmpty()) data.m_references.resize(faceCount, data.m_referenceFill);
          // The index is taken before the push, so the first override gets 1 and entry 0 stays the
          // traits' material.
          data.m_references[face] = OdInt32(materials.size());
          materials.push_back(property.m_material);
          break;
        case OdDbSubDMeshProperty::kTransparency:
          if (data.m_values.isEmpty()) data.m_values.resize(faceCount, data.m_valueFill);
          data.m_values[face] = property.m_value;
          break;
        default: break;  // a mapper carries nothing to draw
      }
    }
  }
}

// The control mesh smoothed to the level; OdError eNotImplementedYet when smoothing fails.
void smooth(const OdDbSubDMeshImpl& d, OdSubDFaceData& data, OdGePoint3dArray& points,
            OdArray<OdInt32>& faces, OdSubDCreases& creases)
{
  OdSubDCreases control;
  const OdUInt32 edgeCount = d.m_edges.size() / 2;
  for (OdUInt32 i = 0; i < edgeCount; ++i) {
    // A crease list read from a file can be shorter than the edge list; an edge without a value
    // counts as smooth.
    const double value = i < d.m_creases.size() ? d.m_creases[i] : 0.0;
    // Ids start at 1 because drawWires skips the output edges whose id is 0.
    control.append(d.m_edges[2 * i], d.m_edges[2 * i + 1], value, OdInt32(i + 1));
  }
  if (!OdSubD::subdivideMesh(d.m_vertices, d.m_faces, control, points, faces, data, d.m_level, creases))
    throw OdError(eNotImplementedYet);
}

void drawShell(const OdDbSubDMeshImpl& d, OdGiWorldDraw* worldDraw)
{
  const OdUInt32 faceCount = OdSubD::countFaces(d.m_faces);
  OdSubDFaceData data;
  std::vector<OdDbStub*> materials;
  // Attributes are built per control face even when smoothing follows: smooth takes them in
  // through data, and the shell's arrays are filled from data after that.
  buildFaceData(d, faceCount, worldDraw->subEntityTraits(), data, materials);
  OdGePoint3dArray points;
  OdArray<OdInt32> faces;
  if (d.m_level == 0) {
    // Reading does not check the face list, and at this level no subdivision stands between it and
    // the shell.
    if (!OdDbSubDMeshImpl::facesFit(d.m_faces, d.m_vertices.size())) throw OdError(eNotImplementedYet);
    points = d.m_vertices;
    faces = d.m_faces;
  } else {
    OdSubDCreases creases;
    smooth(d, data, points, faces, creases);
  }
  if (points.isEmpty() || faces.isEmpty()) return;
  OdArray<OdCmEntityColor> colors;
  for (OdUInt32 c : data.m_colors) colors.push_back(OdCmEntityColor(c));
  OdArray<OdDbStub*> faceMaterials;
  // Indices become material ids only now, after smoothing has worked on plain 32-bit entries; an
  // index outside the table gives a null material.
  for (OdInt32 index : data.m_references)
    faceMaterials.push_back(index >= 0 && OdUInt32(index) < materials.size() ? materials[OdUInt32(index)] : nullptr);
  OdArray<OdUInt32> transparency;
  for (OdInt32 value : data.m_values) transparency.push_back(OdUInt32(value));
  // faceData is handed pointers into the local arrays above, so these must stay alive and
  // unchanged until the shell call returns.
  OdGiFaceData faceData;
  faceData.setSelectionMarkers(data.m_markers.getPtr());
  faceData.setTrueColors(colors.getPtr());
  faceData.setMaterials(faceMaterials.getPtr());
  faceData.setTransparency(transparency.getPtr());
  // The face argument is the length of the list, counts included, not the number of faces: a
  // single quad gives 5.
  worldDraw->geometry().shell(OdInt32(points.size()), points.getPtr(), OdInt32(faces.size()), faces.getPtr(), nullptr,
                              &faceData, nullptr);
}

void drawWires(const OdDbSubDMeshImpl& d, OdGiWorldDraw* worldDraw)
{
  OdGiWorldGeometry& geometry = worldDraw->geometry();
  const OdUInt32 vertexCount = d.m_vertices.size();
  if (d.m_level == 0) {
    const OdUInt32 edgeCount = d.m_edges.size() / 2;
    for (OdUInt32 i = 0; i < edgeCount; ++i) {
      const OdInt32 a = d.m_edges[2 * i], b = d.m_edges[2 * i + 1];
      // An edge read from a file may name a vertex the mesh lacks: it is left out.
      if (a < 0 || b < 0 || OdUInt32(a) >= vertexCount || OdUInt32(b) >= vertexCount) continue;
      const OdGePoint3d line[2] = {d.m_vertices[OdUInt32(a)], d.m_vertices[OdUInt32(b)]};
      geometry.polyline(2, line, nullptr, OdGsMarker(kMarkerStep * i + kEdgeMarker));
    }
    OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // Each vertex goes out as a zero-length line with its own marker. The flag covers these dots
    // alone and is cleared after the loop, so that geometry drawn later does not inherit it.
    traits.setSelectionGeom(true);
    for (OdUInt32 i = 0; i < vertexCount; ++i) {
      const OdGePoint3d dot[2] = {d.m_vertices[i], d.m_vertices[i]};
      geometry.polyline(2, dot, nullptr, OdGsMarker(kMarkerStep * i + kVertexMarker));
    }
    traits.setSelectionGeom(false);
    return;
  }
  OdSubDFaceData data;
  // smooth needs face data as input, but the lines use none of it afterwards, so the markers
  // suffice and the overrides are not read.
  markFaces(OdSubD::countFaces(d.m_faces), data);
  OdGePoint3dArray points;
  OdArray<OdInt32> faces;
  OdSubDCreases creases;
  smooth(d, data, points, faces, creases);
  const OdUInt32 count = OdUInt32(creases.count());
  for (OdUInt32 i = 0; i < count; ++i) {
    // smooth numbers the control edges from 1, so an id of 0 names none of them and its line is
    // left out.
    if (creases.m_ids[i] == 0) continue;
    const OdInt32 a = creases.m_edges[2 * i], b = creases.m_edges[2 * i + 1];
    if (a < 0 || b < 0 || OdUInt32(a) >= points.size() || OdUInt32(b) >= points.size()) continue;
    const OdGePoint3d line[2] = {points[OdUInt32(a)], points[OdUInt32(b)]};
    geometry.polyline(2, line, nullptr, OdGsMarker(creases.m_ids[i]));
  }
}
}  // namespace

bool OdDbSubDMeshImpl::worldDraw(OdGiWorldDraw* worldDraw) const
{
  if (isEmpty()) return false;
  switch (worldDraw->regenType()) {
    case kOdGiHideOrShadeCommand:
    case kOdGiRenderCommand:
    case kOdGiForExplode: drawShell(*this, worldDraw); break;
    case kOdGiStandardDisplay:
    case kOdGiSaveWorldDrawForProxy:
    case kOdGiForExtents: drawWires(*this, worldDraw); break;
    // Any other regeneration type draws nothing. An OdError thrown while drawing is not caught
    // here and reaches the caller.
    default: break;
  }
  return false;
}
