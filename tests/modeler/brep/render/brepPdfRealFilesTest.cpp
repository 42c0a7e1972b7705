// The isolines of every model-space solid lie on the surfaces of their faces. Every sample
// drawing whose model space holds visible 3D solids, regions or bodies, with all
// its other entities erased and ISOLINES 0 (edges only), exported to PDF: the page that pdftoppm renders shows each solid's
// edges. The reference is drawn here from the ACIS model's own edge curves (lines and ellipses
// sampled from their records, the body's transform applied), projected along the model view's
// direction and fitted onto the page's ink; at least 95 % of the ink of each picture lies within
// 2 pixels of ink of the other (a shaded model view drawn as wires for this). A shaded model
// view, exported as it is, covers those edges, inks more than the wires and stays within their
// box.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "export/pdf/PdfExport.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/OdIBrBrep.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrFile.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "modeler/geometry/OdModelerGeometryModule.h"
#include "tests/modeler/brep/brepRecordingDraw.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/test_data.h"

namespace {

bool isEllipticalKind(const ACIS::SurfaceGeometry& s)
{
  return s.kind == ACIS::SurfaceGeometry::kEllipticalCylinder || s.kind == ACIS::SurfaceGeometry::kEllipticalCone;
}

// How far the point lies off an elliptical cylinder or cone along the ray from its axis: the
// section at height h is the ellipse of half axes rho (along the major axis) and ratio * rho,
// rho the major radius grown by h times the tangent of the half angle.
double offEllipticalSurface(const ACIS::SurfaceGeometry& s, const OdGePoint3d& p)
{
  const OdGeVector3d axis = OdGeVector3d(s.normal[0], s.normal[1], s.normal[2]).normal();
  const OdGeVector3d major(s.uAxis[0], s.uAxis[1], s.uAxis[2]);
  const OdGeVector3d x = major.normal(), y = axis.crossProduct(x);
  const OdGeVector3d q = p - OdGePoint3d(s.origin[0], s.origin[1], s.origin[2]);
  const double h = q.dotProduct(axis);
  const double slope = s.kind == ACIS::SurfaceGeometry::kEllipticalCone && s.cosine != 0 ? std::fabs(s.sine / s.cosine) : 0.0;
  const double ratio = std::fabs(s.ratio);
  const double a = q.dotProduct(x), b = q.dotProduct(y) / ratio;
  double best = 1e300;
  for (double sign : {1.0, -1.0}) best = std::min(best, std::fabs(std::hypot(a, b) - (major.length() + sign * slope * h)));
  return best * std::max(1.0, ratio);
}

const double kPi = 3.141592653589793;

std::string toolPath(const char* name)
{
  for (const char* folder : {"/usr/bin/", "/usr/local/bin/"}) {
    const std::string path = std::string(folder) + name;
    if (std::ifstream(path).good()) return path;
  }
  return std::string();
}

// What the model's edges give the reference: sampled world polylines, and the edges on curves
// the model does not evaluate (not drawn by either side).
struct Reference
{
  std::vector<std::vector<OdGePoint3d>> polylines;
  int unevaluated = 0;
};

void addEdges(const ACIS::File& file, Reference& out)
{
  const OdIBrFile& model = file;
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  OdIBrBrep* body = nullptr;
  model.nextBrep(nullptr, body);
  if (body && !body->transformation(m)) {
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(identity, identity + 16, m);
  }
  auto place = [&](const double p[3]) {
    return OdGePoint3d(m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3], m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7],
                       m[8] * p[0] + m[9] * p[1] + m[10] * p[2] + m[11]);
  };
  OdIBrEdge* first = nullptr;
  model.nextEdge(nullptr, first);
  OdIBrEdge* edge = first;
  for (OdIBrEdge* cursor = nullptr; edge;) {
    ACIS::CurveGeometry curve;
    if (!edge->curveGeometry(curve) || !curve.evaluable()) {
      ACIS::CurveGeometry none;
      if (edge->curveKind() != ACIS::CurveGeometry::kExternal || edge->curveGeometry(none)) ++out.unevaluated;
    } else {
      const int n = curve.kind == ACIS::CurveGeometry::kLineSegment ? 1 : 256;
      std::vector<OdGePoint3d> points;
      for (int i = 0; i <= n; ++i) {
        double p[3];
        curve.pointAt(curve.start + (curve.end - curve.start) * i / n, p);
        points.push_back(place(p));
      }
      out.polylines.push_back(points);
    }
    model.nextEdge(first, cursor);
    if (cursor == first) break;
    edge = cursor;
  }
}

// The two screen axes of a view direction (the arbitrary axis rule), turned by the twist.
void screenAxes(const OdGeVector3d& direction, double twist, OdGeVector3d& x, OdGeVector3d& y)
{
  const OdGeVector3d n = direction.normal();
  x = (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64 ? OdGeVector3d::kYAxis : OdGeVector3d::kZAxis)
          .crossProduct(n)
          .normal();
  y = n.crossProduct(x);
  const OdGeVector3d tx = x * std::cos(twist) - y * std::sin(twist), ty = x * std::sin(twist) + y * std::cos(twist);
  x = tx;
  y = ty;
}

void plot(std::vector<std::uint8_t>& rgb, int width, int height, int x, int y)
{
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
  p[0] = p[1] = p[2] = 0;
}

void line(std::vector<std::uint8_t>& rgb, int width, int height, double x0, double y0, double x1, double y1)
{
  const int steps = std::max(1, int(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))));
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    plot(rgb, width, height, int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)));
  }
}

// The box of the ink of a picture; false without ink.
bool inkBox(const std::vector<std::uint8_t>& rgb, int width, int height, int box[4])
{
  box[0] = width;
  box[1] = height;
  box[2] = box[3] = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      box[0] = std::min(box[0], x);
      box[1] = std::min(box[1], y);
      box[2] = std::max(box[2], x);
      box[3] = std::max(box[3], y);
    }
  return box[2] >= 0;
}

// The isolines the renderer draws for the model-space solids (ISOLINES 4): every point lies on
// the surface of the face whose marker it carries. Prints the counts.
void checkIsolines(OdDbDatabase* db, const std::string& relative)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  ASSERT_FALSE(space.isNull());
  int solids = 0, lines = 0, points = 0;
  for (OdDbObjectIteratorPtr it = space->createEntityIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    const auto* impl = entity.isNull() ? nullptr : dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity.get()));
    const auto* body = impl ? dynamic_cast<const OdAcisModelerGeometry*>(impl->modeler()) : nullptr;
    if (!body) continue;
    ++solids;
    OdBrBrep brep;
    brep.attachModel(const_cast<ACIS::File*>(&body->file()));
    std::vector<ACIS::SurfaceGeometry> surfaces;
    std::vector<std::unique_ptr<OdGeSurface>> splines;  // the NURBS surfaces of spline faces
    OdBrBrepFaceTraverser faces;
    if (faces.setBrep(brep) == odbrOK)
      for (; !faces.done(); faces.next()) {
        surfaces.emplace_back();
        faces.getFace().getSurface(surfaces.back());
        splines.emplace_back(surfaces.back().kind == ACIS::SurfaceGeometry::kNurbs ? faces.getFace().createSurface() : nullptr);
      }
    OdGeMatrix3d placement;
    brep.getTransformation(placement);
    const OdGeMatrix3d toModel = placement.inverse();
    OdBrepRendererImpl renderer;
    renderer.setBrep(&brep);
    BrepRecordingDraw draw;
    ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderIsolines));
    for (const BrepRecordingDraw::Call& call : draw.calls) {
      ++lines;
      ASSERT_EQ(1, call.marker % 4);
      const size_t k = size_t((call.marker - 5) / 4);
      ASSERT_LT(k, surfaces.size());
      for (const OdGePoint3d& world : call.points) {
        const OdGePoint3d p = toModel * world;
        const double xyz[3] = {p.x, p.y, p.z};
        double on[3];
        const double size = std::max(1.0, p.asVector().length());
        if (splines[k]) {
          const OdGePoint2d uv = splines[k]->paramOf(p);
          EXPECT_LT(splines[k]->evalPoint(uv).distanceTo(p), 1e-6 * size) << relative << " spline " << call.kind;
          ++points;
          continue;
        }
        if (isEllipticalKind(surfaces[k])) {
          EXPECT_LT(offEllipticalSurface(surfaces[k], p), 1e-6 * size) << relative << " " << call.kind;
          ++points;
          continue;
        }
        ASSERT_TRUE(surfaces[k].project(xyz, on));
        EXPECT_LT(OdGePoint3d(on[0], on[1], on[2]).distanceTo(p), 1e-6 * size) << relative << " " << call.kind;
        ++points;
      }
    }
  }
  if (solids) std::printf("%s: %d solids, %d isolines, %d points on their surfaces\n", relative.c_str(), solids, lines, points);
}

// The model page of the drawing exported to PDF, as pdftoppm renders it at 100 ppi (written to
// the folder under the name given).
void renderModelPage(OdDbDatabase* db, const std::string& pdftoppm, const std::string& dir, const std::string& name,
                     int& width, int& height, std::vector<std::uint8_t>& rgb)
{
  PdfExportOptions options;
  options.database = db;
  OdMemoryStreamPtr out = OdMemoryStream::createNew(4096);
  options.output = out;
  options.pages.append(PdfPage{OdString(u"Model"), PdfPageSetup()});
  ASSERT_EQ(OdUInt32(kPdfOk), exportPdf(options)) << name;
  std::string bytes(size_t(out->length()), '\0');
  out->rewind();
  out->getBytes(&bytes[0], OdUInt32(bytes.size()));
  std::ofstream(dir + name + ".pdf", std::ios::binary) << bytes;
  std::string printed;
  ASSERT_EQ(0, runProgram(pdftoppm + " -r 100 -aa no -aaVector no -f 1 -l 1 -singlefile '" + dir + name + ".pdf' '" + dir +
                              name + "'",
                          printed))
      << printed;
  ASSERT_TRUE(readPpm(dir + name + ".ppm", width, height, rgb));
}

class BrepPdfRealFile : public testing::TestWithParam<std::string>
{
};

TEST_P(BrepPdfRealFile, TheSolidsEdgesAreOnThePageAndTheirIsolinesOnTheirFaces)
{
  MC_REQUIRE_DATA();
  const std::string relative = GetParam();
  MC_REQUIRE_SAMPLE(relative);
  const std::string pdftoppm = toolPath("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  std::string error;
  try {
    db = kit.host().readFile(from_utf8(mc_data_path(relative)));
  } catch (const OdError& e) {
    error = "load error";
  }
  MC_REQUIRE_LOADED(relative, !db.isNull(), error);
  checkIsolines(db.get(), relative);

  // Model space keeps its visible solids, regions and bodies that the modeler reads; the rest
  // goes.
  Reference reference;
  int solids = 0, unread = 0;
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    for (OdDbObjectIteratorPtr it = space->createEntityIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
      if (entity.isNull()) continue;
      const auto* impl = dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity.get()));
      const auto* body = impl ? dynamic_cast<const OdAcisModelerGeometry*>(impl->modeler()) : nullptr;
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(entity->layerId().openObject().get());
      const bool shown = entity->visibility() == 0 && !layer.isNull() && !layer->isOff() && !layer->isFrozen();
      if (impl && !body) ++unread;
      if (!body || !shown) {
        entity->erase();
        continue;
      }
      ++solids;
      addEdges(body->file(), reference);
      // The page is drawn without isolines (ISOLINES 0 below): a surface shows its own counts.
      if (OdDbSurfacePtr surface = OdDbSurface::castFrom(entity.get())) {
        surface->setUIsolines(0);
        surface->setVIsolines(0);
      }
    }
  }
  if (solids == 0) GTEST_SKIP() << "no visible solid, region or body in model space (" << unread << " the modeler does not read)";
  if (reference.polylines.empty()) GTEST_SKIP() << "no edge the model evaluates (" << reference.unevaluated << " others)";
  OdDbViewportTableRecordPtr view = OdDbViewportTableRecord::castFrom(db->activeViewportId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(view.isNull());
  if (view->perspectiveEnabled()) GTEST_SKIP() << "the model view is in perspective";

  db->setISOLINES(OdInt16(0));
  TempFolder folder("breppdf");
  const std::string dir = folder.path;
  auto renderPage = [&](const std::string& name, int& width, int& height, std::vector<std::uint8_t>& rgb) {
    renderModelPage(db.get(), pdftoppm, dir, name, width, height, rgb);
  };
  // A shaded model view fills the solids' faces (checked below); the edges are checked in the
  // same view drawn as wires.
  const int storedMode = view->renderMode();
  if (storedMode > 2) view->setRenderMode(1);
  int width = 0, height = 0;
  std::vector<std::uint8_t> page;
  renderPage("page", width, height, page);
  if (HasFatalFailure()) return;
  int pageBox[4];
  ASSERT_TRUE(inkBox(page, width, height, pageBox)) << relative << ": no ink on the page";

  // The reference projected to the screen axes, then scaled and moved so that its box meets the
  // page's ink box (the page fits the drawing's extents; only the solids are left).
  OdGeVector3d sx, sy;
  screenAxes(view->viewDirection(), view->viewTwist(), sx, sy);
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  for (const auto& polyline : reference.polylines)
    for (const OdGePoint3d& p : polyline) {
      const double u = p.asVector().dotProduct(sx), v = p.asVector().dotProduct(sy);
      lo[0] = std::min(lo[0], u);
      lo[1] = std::min(lo[1], v);
      hi[0] = std::max(hi[0], u);
      hi[1] = std::max(hi[1], v);
    }
  const double spanU = hi[0] - lo[0], spanV = hi[1] - lo[1];
  const double inkU = pageBox[2] - pageBox[0], inkV = pageBox[3] - pageBox[1];
  const double scale = spanU >= spanV ? inkU / std::max(spanU, 1e-300) : inkV / std::max(spanV, 1e-300);
  const double midU = 0.5 * (lo[0] + hi[0]), midV = 0.5 * (lo[1] + hi[1]);
  const double midX = 0.5 * (pageBox[0] + pageBox[2]), midY = 0.5 * (pageBox[1] + pageBox[3]);
  std::vector<std::uint8_t> drawn(page.size(), 255);
  for (const auto& polyline : reference.polylines)
    for (size_t i = 1; i < polyline.size(); ++i) {
      const OdGeVector3d a = polyline[i - 1].asVector(), b = polyline[i].asVector();
      line(drawn, width, height, midX + (a.dotProduct(sx) - midU) * scale, midY - (a.dotProduct(sy) - midV) * scale,
           midX + (b.dotProduct(sx) - midU) * scale, midY - (b.dotProduct(sy) - midV) * scale);
    }
  const double pageMatched = bitmapInkMatch(page, drawn, width, height, 2);
  const double drawnMatched = bitmapInkMatch(drawn, page, width, height, 2);
  std::printf("%s: %d solids (%d the modeler does not read), %zu edges drawn, %d on curves not evaluated; page ink near the edges %.3f, edges near "
              "the ink %.3f\n",
              relative.c_str(), solids, unread, reference.polylines.size(), reference.unevaluated, pageMatched, drawnMatched);
  EXPECT_GE(drawnMatched, 0.95) << relative << ": the solids' edges near the page's ink";
  EXPECT_GE(pageMatched, 0.95) << relative << ": the page's ink near the solids' edges";
  if (storedMode <= 2) return;
  // The shaded view: its picture covers the edges (within 2 pixels) and fills the faces they
  // bound, so that it inks more than the wires.
  view->setRenderMode(storedMode);
  int shadedWidth = 0, shadedHeight = 0;
  std::vector<std::uint8_t> shaded;
  renderPage("shaded", shadedWidth, shadedHeight, shaded);
  if (HasFatalFailure()) return;
  ASSERT_EQ(width, shadedWidth);
  ASSERT_EQ(height, shadedHeight);
  const double edgesCovered = bitmapInkMatch(drawn, shaded, width, height, 2);
  const size_t wireInk = bitmapInkPixels(page, 0xFFFFFF), shadedInk = bitmapInkPixels(shaded, 0xFFFFFF);
  // ... and stays within the box of the wires' ink (3 pixels round it).
  size_t outside = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &shaded[(size_t(y) * size_t(width) + size_t(x)) * 3];
      const bool ink = !(p[0] == 255 && p[1] == 255 && p[2] == 255);
      if (ink && (x < pageBox[0] - 3 || x > pageBox[2] + 3 || y < pageBox[1] - 3 || y > pageBox[3] + 3)) ++outside;
    }
  std::printf("%s: shaded view (mode %d): edges near its ink %.3f, ink %zu against %zu of the wires, %zu outside their box\n",
              relative.c_str(), storedMode, edgesCovered, shadedInk, wireInk, outside);
  EXPECT_LE(outside, shadedInk / 100) << relative << ": the shaded picture stays where the solids are";
  EXPECT_GE(edgesCovered, 0.95) << relative << ": the solids' edges within the shaded picture";
  EXPECT_GT(shadedInk, 2 * wireInk) << relative << ": the shaded view fills the faces";
}

TEST(BrepPdfSilhouettes, WithDispsilhOnASphereAndATorusSeenFromAboveShowTheirOutlines)
{
  // Solids without edges, ISOLINES 0: with DISPSILH off the page is blank; with it on, the
  // page shows the outline seen along the view: one circle for the sphere, two for the torus
  // (radii 2 +- 1). The reference circles are fitted to the ink's box; 95 % of each picture's
  // ink lies within 2 pixels of the other's. The outline follows meshes of the drawing's facet
  // resolution, here the finest (3.5 degrees: a sag of 0.2 pixels on the page).
  const std::string pdftoppm = toolPath("pdftoppm");
  if (pdftoppm.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  struct Restore
  {
    ModelerRenderSettings saved = odModelerRenderSettings();
    ~Restore() { odModelerRenderSettings() = saved; }
  } restore;
  odModelerRenderSettings() = ModelerRenderSettings();
  odModelerRenderSettings().useFacetRes = true;
  struct Case
  {
    const char* name;
    bool torus;
    std::vector<double> radii;  // of the outline's circles about the z axis
  };
  const Case cases[] = {{"sphere", false, {1.0}}, {"torus", true, {3.0, 1.0}}};
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  TempFolder folder("brepsilh");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr db = kit.host().createDatabase(true);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(eOk, c.torus ? solid->makeTorus(2.0, 1.0) : solid->makeSphere(1.0));
    OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(solid.get());
    solid.release();
    db->setISOLINES(OdInt16(0));
    db->setFACETRES(10.0);
    int width = 0, height = 0;
    std::vector<std::uint8_t> page;
    renderModelPage(db.get(), pdftoppm, folder.path, std::string(c.name) + "-off", width, height, page);
    if (HasFatalFailure()) return;
    EXPECT_EQ(0u, bitmapInkPixels(page, 0xFFFFFF)) << "no silhouettes without DISPSILH";
    db->setDISPSILH(true);
    renderModelPage(db.get(), pdftoppm, folder.path, c.name, width, height, page);
    if (HasFatalFailure()) return;
    int box[4];
    ASSERT_TRUE(inkBox(page, width, height, box)) << "no ink on the page";
    const double outer = c.radii.front(), scale = 0.5 * (box[2] - box[0]) / outer;
    const double midX = 0.5 * (box[0] + box[2]), midY = 0.5 * (box[1] + box[3]);
    EXPECT_NEAR(box[2] - box[0], box[3] - box[1], 2) << "a round outline";
    std::vector<std::uint8_t> drawn(page.size(), 255);
    for (double r : c.radii)
      for (int i = 0; i < 720; ++i) {
        const double a = kPi * i / 360, b = kPi * (i + 1) / 360;
        line(drawn, width, height, midX + r * scale * std::cos(a), midY + r * scale * std::sin(a), midX + r * scale * std::cos(b),
             midY + r * scale * std::sin(b));
      }
    const double pageMatched = bitmapInkMatch(page, drawn, width, height, 2);
    const double drawnMatched = bitmapInkMatch(drawn, page, width, height, 2);
    EXPECT_GE(pageMatched, 0.95) << "the page's ink near the outline";
    EXPECT_GE(drawnMatched, 0.95) << "the outline near the page's ink";
  }
}

// The samples whose model space holds a visible solid, region or body (read by the modeler or
// not: one it does not read skips naming the count); a sample that does not load stays a case.
std::vector<std::string> visibleSolidSamples()
{
  return mc_sample_params_holding("visible-solid", {"dwg", "dxf"}, {".dwg", ".dxf"}, [](const std::string& relative) {
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db;
    try {
      db = kit.host().readFile(from_utf8(mc_data_path(relative)));
    } catch (const OdError&) {
      return McHolds::kUnknown;
    }
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    if (space.isNull()) return McHolds::kUnknown;
    for (OdDbObjectIteratorPtr it = space->createEntityIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      if (entity.isNull() || !dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity.get()))) continue;
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(entity->layerId().openObject().get());
      if (entity->visibility() == 0 && !layer.isNull() && !layer->isOff() && !layer->isFrozen()) return McHolds::kYes;
    }
    return McHolds::kNo;
  });
}

INSTANTIATE_TEST_SUITE_P(Samples, BrepPdfRealFile, testing::ValuesIn(visibleSolidSamples()),
                         McSampleName());

}  // namespace
