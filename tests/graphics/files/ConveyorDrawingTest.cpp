// Model space of every DWG and DXF sample drawn through the whole conveyor (vectorizer,
// model-to-view processor in a top view, linetyper, simplifier) into a recording device: the box
// of what arrives is the drawing's extents as ezdxf measures the same file (a DWG through the
// kit's DXF copy of it, a binary file through ezdxf's plain reader), within 1% of the diagonal:
// texts, which draw nothing without fonts, are left out of ezdxf's box; a drawing holding a kind
// the conveyor does not draw whole is not compared (and fails once the boxes agree); and the
// dashes of lines drawn with a linetype are the pattern's.
#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector2d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiLinetypeTraits.h"
#include "graphics/gi/linetyper/OdGiLinetyper.h"
#include "graphics/gi/OdPsPlotStyleValues.h"
#include "graphics/gi/plotgen/OdGiPlotGenerator.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiDrawable.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace
{
// A database object seen as a drawable: entities draw, layer and linetype records set their
// traits. The object stays open while the drawable lives.
class ObjectDrawable : public OdGiDrawable
{
public:
  OdDbObjectPtr m_object;
  bool isPersistent() const override { return true; }
  OdDbStub* id() const override { return m_object->objectId().stub(); }
  void setGsNode(OdGsCache*) override {}
  OdGsCache* gsNode() const override { return nullptr; }
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    if (const OdDbEntity* e = dynamic_cast<const OdDbEntity*>(m_object.get())) return e->setAttributes(traits);
    if (const OdDbLayerTableRecord* l = dynamic_cast<const OdDbLayerTableRecord*>(m_object.get()))
      return l->setAttributes(traits);
    if (const OdDbLinetypeTableRecord* t = dynamic_cast<const OdDbLinetypeTableRecord*>(m_object.get()))
      return t->setAttributes(traits);
    return 0;
  }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    const OdDbEntity* e = dynamic_cast<const OdDbEntity*>(m_object.get());
    return e ? e->worldDraw(wd) : true;
  }
  void viewportDraw(OdGiViewportDraw* vd) const override
  {
    if (const OdDbEntity* e = dynamic_cast<const OdDbEntity*>(m_object.get())) e->viewportDraw(vd);
  }
};

class DbContext : public OdGiContext
{
public:
  OdDbDatabase* m_db = nullptr;
  void addRef() override {}
  void release() override {}
  OdRxObject* database() const override { return m_db; }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    OdDbObjectPtr object = OdDbObjectId(id).openObject();
    if (object.isNull()) return OdSmartPtr<OdGiDrawable>();
    OdSmartPtr<OdRxObjectImpl<ObjectDrawable>> drawable = OdRxObjectImpl<ObjectDrawable>::createObject();
    drawable->m_object = object;
    return OdSmartPtr<OdGiDrawable>(drawable.get());
  }
};

// The end of the conveyor: the box of every point that arrives, and the pieces while asked to
// keep them.
class RecordingTerminal : public OdGiGeometrySimplifier
{
public:
  OdGeExtents3d m_box;
  size_t m_primitives = 0;
  size_t m_segments = 0;
  // The boundaries in force, innermost last, as outlines in XY of the output; what arrives
  // while one is in force must lie inside each (within a relative 1e-6 of its size).
  std::vector<std::vector<OdGePoint2d>> m_clips;
  size_t m_clippedPoints = 0;
  size_t m_outsideClip = 0;
  std::vector<std::vector<OdGePoint3d>>* m_pieces = nullptr;
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override
  {
    add(n, points);
    if (m_pieces) m_pieces->emplace_back(points, points + n);
  }
  void polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*) override { add(n, points); }
  // Texts are not drawn without fonts; infinite lines have no box.
  void emitText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                const OdGiTextStyle*, const OdGeVector3d*) override
  {
  }
  void emitXline(const OdGePoint3d&, const OdGePoint3d&) override {}
  void emitRay(const OdGePoint3d&, const OdGePoint3d&) override {}

private:
  void add(OdInt32 n, const OdGePoint3d* points)
  {
    ++m_primitives;
    m_segments += n > 1 ? size_t(n - 1) : 0;
    for (OdInt32 i = 0; i < n; ++i)
      if (std::isfinite(points[i].x) && std::isfinite(points[i].y) && std::isfinite(points[i].z)) {
        m_box.addPoint(points[i]);
        for (const auto& clip : m_clips) {
          if (clip.empty()) continue;
          ++m_clippedPoints;
          if (!inside(clip, points[i])) ++m_outsideClip;
        }
      }
  }
  static bool inside(const std::vector<OdGePoint2d>& ring, const OdGePoint3d& p)
  {
    OdGeExtents2d box;
    for (const OdGePoint2d& q : ring) box.addPoint(q);
    const double slack = 1e-6 * std::max(1.0, box.minPoint().distanceTo(box.maxPoint()));
    if (p.x < box.minPoint().x - slack || p.x > box.maxPoint().x + slack || p.y < box.minPoint().y - slack ||
        p.y > box.maxPoint().y + slack)
      return false;
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      const OdGePoint2d& a = ring[i];
      const OdGePoint2d& b = ring[j];
      // On an edge counts as inside.
      const OdGeVector2d e = b - a;
      const double t = e.lengthSqrd() > 0 ? ((p.x - a.x) * e.x + (p.y - a.y) * e.y) / e.lengthSqrd() : 0.0;
      const OdGePoint2d foot = a + e * std::min(1.0, std::max(0.0, t));
      if (std::hypot(p.x - foot.x, p.y - foot.y) <= slack) return true;
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  }
};

// A top view of model space: the vectorizer's output through a linetyper into the terminal.
class RecordingDevice : public OdGiBaseVectorizer
{
public:
  RecordingDevice(OdGiContext* context, double ltscale, double deviation) : m_ltscale(ltscale)
  {
    setContext(context);
    m_linetyper = OdGiLinetyper::createObject();
    m_linetyper->input().addSource(output());
    m_linetyper->output().setDestination(m_terminal);
    OdGeDoubleArray deviations;
    deviations.resize(5, deviation);
    modelToViewProc().setDeviation(deviations);
    m_linetyper->setDeviation(deviations);
    m_terminal.setDeviation(deviations);
    m_linetyper->enableCache();
  }
  ~RecordingDevice() override
  {
    if (!m_plot.isNull()) m_plot->input().removeSource(m_linetyper->output());
    m_linetyper->input().removeSource(output());
  }
  // A plot generator between the linetyper and the terminal, drawing every line solid at the
  // lineweight (in output units, a top view's output being the world).
  void plotAt(double lineweight, double deviation)
  {
    m_plot = OdGiPlotGenerator::createObject();
    OdPsPlotStyleValues style;
    style.lineweight = 1.0;   // millimetres
    m_plot->setResolution(lineweight * 25.4);
    m_plot->setPlotStyle(style);
    OdGeDoubleArray deviations;
    deviations.resize(5, deviation);
    m_plot->setDeviation(deviations);
    m_plot->input().addSource(m_linetyper->output());
    m_plot->output().setDestination(m_terminal);
  }
  void start()
  {
    startVectorization();
    m_linetyper->setDrawContext(this);
    if (!m_plot.isNull()) m_plot->setDrawContext(this);
    m_terminal.setDrawContext(this);
  }
  void finish()
  {
    m_linetyper->setDrawContext(nullptr);
    if (!m_plot.isNull()) m_plot->setDrawContext(nullptr);
    m_terminal.setDrawContext(nullptr);
    finishVectorization();
  }
  // The linetype of the primitive, by layer and by block resolved, at the drawing's LTSCALE.
  void onTraitsModified() override
  {
    const OdGiSubEntityTraitsValues& t = effectiveTraits();
    const double scale = t.m_lineTypeScale * m_ltscale;
    m_flags = m_linetyper->setupLinetype(t.m_lineType, scale, 0.0);
    if (m_flags & OdGiLinetyper::kByLayer) {
      m_flags = m_linetyper->setupLinetype(layerTraits().m_linetype, scale, 0.0);
    } else if (m_flags & OdGiLinetyper::kByBlock) {
      m_flags = m_linetyper->setupLinetype(m_pByBlock ? m_pByBlock->m_lineType : nullptr, scale, 0.0);
    }
    if (m_flags & (OdGiLinetyper::kByLayer | OdGiLinetyper::kByBlock))
      m_flags = m_linetyper->setupLinetype(nullptr, scale, 0.0);
  }

  // The boundary's outline in world space: clip space back through the inverse block transform
  // into the current model space, then to the world (a top view: world is output).
  void pushClipBoundary(OdGiClipBoundary* boundary) override
  {
    OdGiBaseVectorizer::pushClipBoundary(boundary);
    m_terminal.m_clips.emplace_back();   // empty: nothing to test against
    if (!boundary || boundary->m_Points.size() < 2) return;
    const OdGeMatrix3d toWorld =
        getModelToWorldTransform() * boundary->m_xInverseBlockRefXForm * boundary->m_xToClipSpace.inverse();
    std::vector<OdGePoint2d> ring;
    const OdGePoint2dArray& p = boundary->m_Points;
    std::vector<OdGePoint2d> corners(p.begin(), p.end());
    if (p.size() == 2) corners = {p[0], OdGePoint2d(p[0].x, p[1].y), p[1], OdGePoint2d(p[1].x, p[0].y)};
    for (const OdGePoint2d& c : corners) {
      const OdGePoint3d w = toWorld * OdGePoint3d(c.x, c.y, 0.0);
      ring.push_back(OdGePoint2d(w.x, w.y));
    }
    m_terminal.m_clips.back() = ring;
  }
  void popClipBoundary() override
  {
    OdGiBaseVectorizer::popClipBoundary();
    if (!m_terminal.m_clips.empty()) m_terminal.m_clips.pop_back();
  }

  OdGiLinetyperPtr m_linetyper;
  OdGiPlotGeneratorPtr m_plot;
  RecordingTerminal m_terminal;
  OdUInt32 m_flags = OdGiLinetyper::kContinuous;

private:
  double m_ltscale;
};

// What ezdxf reports of a DXF file: its box and the kinds in model space and its inserts.
struct EzdxfView
{
  bool ok = false;
  bool hasBox = false;
  double box[6] = {0, 0, 0, 0, 0, 0};
  // The box of everything but texts, compound entities taken apart (when ezdxf takes them apart).
  bool untextedRead = false, hasUntexted = false;
  double untexted[6] = {0, 0, 0, 0, 0, 0};
  std::set<std::string> kinds;
  std::string error;
};

EzdxfView askEzdxf(const std::string& path)
{
  EzdxfView view;
  std::string out;
  const int status = mc_python_text(mc_source_dir() + "/tests/graphics/files/ezdxf_extents.py", {path}, out);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string head;
    words >> head;
    if (head == "bbox") {
      std::string first;
      words >> first;
      if (first != "none") {
        view.hasBox = true;
        view.box[0] = std::stod(first);
        for (int i = 1; i < 6; ++i) words >> view.box[i];
      }
    } else if (head == "untexted") {
      std::string first;
      words >> first;
      view.untextedRead = first != "error";
      if (first != "none" && first != "error") {
        view.hasUntexted = true;
        view.untexted[0] = std::stod(first);
        for (int i = 1; i < 6; ++i) words >> view.untexted[i];
      }
    } else if (head == "kinds") {
      for (std::string k; words >> k;) view.kinds.insert(k);
    }
  }
  view.ok = status == 0;
  if (!view.ok) view.error = out;
  return view;
}

// Kinds whose whole geometry the conveyor draws without fonts.
const std::set<std::string> kDrawnKinds = {
    "LINE",      "ARC",        "CIRCLE", "ELLIPSE",   "LWPOLYLINE", "POLYLINE",   "SPLINE",   "POINT",
    "3DFACE",    "INSERT",     "SOLID",  "TRACE",     "HATCH",      "MLINE",      "DIMENSION", "ARC_DIMENSION",
    "LEADER",    "MULTILEADER", "TOLERANCE", "ACAD_TABLE", "3DSOLID", "REGION",    "MESH",     "WIPEOUT",
    "IMAGE",     "SHAPE",      "RAY",    "XLINE",     "LIGHT",      "PDFUNDERLAY", "OLE2FRAME",
    "ACAD_PROXY_ENTITY", "SURFACE", "EXTRUDEDSURFACE", "LOFTEDSURFACE", "PLANESURFACE", "REVOLVEDSURFACE",
    "SWEPTSURFACE"};
// Texts draw nothing without fonts: ezdxf's box of the drawing without them (compound entities
// taken apart) is the one compared.
const std::set<std::string> kTextKinds = {"TEXT", "MTEXT", "ATTRIB", "ATTDEF"};

// Samples whose drawing and ezdxf's box differ for a reason outside the conveyor: the box must
// keep differing (a row that stops happening fails).
struct KnownDifference
{
  const char* file;
  const char* reason;
};
const KnownDifference kKnownDifferences[] = {
    {"dwg/r12/PL1.DWG",
     "a spline-fit 2D polyline: ezdxf counts its frame's control points (vertex flag 16) into the box, the "
     "drawing shows the fitted vertices only (its top at y 1.65, the frame's at 2)"},
    {"dwg/r2007/ATMOS-DC22S.dwg",
     "model space holds a proxy entity, its texts and a polyline ezdxf takes apart into nothing: ezdxf measures "
     "no proxy graphics and finds no box, the conveyor draws the proxy's graphics"},
    {"dwg/r2000/TS1.dwg",
     "3D solids and regions: the conveyor draws their wire form (their edges), ezdxf measures nothing of ACIS data, "
     "and the solids lie beyond the rest of the drawing"},
    {"dxf/ascii/r2000/TS1.dxf",
     "3D solids and regions: the conveyor draws their wire form (their edges), ezdxf measures nothing of ACIS data, "
     "and the solids lie beyond the rest of the drawing"},
    {"dwg/r2004/Surface.dwg",
     "surfaces: the conveyor draws their wire form (their edges), ezdxf measures nothing of ACIS data, and the "
     "surfaces reach beyond the rest of the drawing"},
    {"dxf/ascii/r2004/Surface.dxf",
     "surfaces: the conveyor draws their wire form (their edges), ezdxf measures nothing of ACIS data, and the "
     "surfaces reach beyond the rest of the drawing"},
    {"dxf/ascii/r2010/3dsolids.dxf",
     "3D solids and regions: the conveyor draws their wire form (their edges), ezdxf measures nothing of ACIS data, "
     "and the solids lie beyond the rest of the drawing"},
    {"dxf/ascii/pre-r12/r10-entities.dxf",
     "a 3DLINE (a kind of releases before R11) from (5,9,0) to (6,10,1): the kit reads it as a line, ezdxf drops it"},
    {"dxf/ascii/pre-r12/r2.6-entities.dxf",
     "a 3DLINE (a kind of releases before R11) from (5,9,0) to (6,10,1): the kit reads it as a line, ezdxf drops it"},
    {"dxf/ascii/r12/POLI-ALL210_12.DXF",
     "wide 2D polylines with thickness in a tilted OCS: ezdxf's box leaves out the thickness and places the "
     "widened outline beyond the vertices (x 20.4, where the furthest vertex lies at x 17.65 in WCS)"},
};

const char* knownDifference(const std::string& file)
{
  for (const KnownDifference& k : kKnownDifferences)
    if (file == k.file) return k.reason;
  return nullptr;
}

bool hasEzdxf()
{
  return mc_ezdxf_available();
}

class ConveyorDrawing : public ::testing::TestWithParam<std::string>
{
};

TEST_P(ConveyorDrawing, ModelSpaceFillsTheExtentsAndDashesFollowTheLinetype)
{
  MC_REQUIRE_SAMPLE(GetParam());
  if (!hasEzdxf()) GTEST_SKIP() << "python3 with ezdxf is not installed";
  const std::string path = mc_data_path(GetParam());
  const bool dwg = path.size() > 4 && (path.substr(path.size() - 4) == ".dwg" || path.substr(path.size() - 4) == ".DWG");
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  std::string error;
  try {
    db = kit.host().readFile(from_utf8(path));
  } catch (const OdError& e) {
    error = "error " + std::to_string(int(e.code()));
  }
  MC_REQUIRE_LOADED(GetParam(), !db.isNull(), error);
  std::string dxfPath = path;
  std::filesystem::path copy;
  if (dwg) {
    // The process id keeps runs side by side (another build's suite) apart.
    copy = std::filesystem::temp_directory_path() /
           ("conveyor_" + std::to_string(getpid()) + "_" + mc_sample_test_name(GetParam()) + ".dxf");
    odDbWriteFile(db.get(), from_utf8(copy.string()), {kDbSaveDxf, 23, false, 16}, &kit.system());
    dxfPath = copy.string();
  }
  const EzdxfView ez = askEzdxf(dxfPath);
  if (!copy.empty()) std::filesystem::remove(copy);
  if (!ez.ok) GTEST_SKIP() << "ezdxf does not read it: " << ez.error.substr(0, 200);
  std::string undrawn;
  for (const std::string& k : ez.kinds)
    if (!kDrawnKinds.count(k) && !kTextKinds.count(k)) undrawn += " " + k;

  const double diagonal = ez.hasBox ? std::hypot(ez.box[3] - ez.box[0], ez.box[4] - ez.box[1], ez.box[5] - ez.box[2])
                                    : 1.0;
  DbContext context;
  context.m_db = db.get();
  RecordingDevice device(&context, db->getLTSCALE(), std::max(diagonal, 1e-6) * 1e-5);
  device.start();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  ASSERT_FALSE(space.isNull());
  int dashedLines = 0;
  const auto started = std::chrono::steady_clock::now();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdRxObjectImpl<ObjectDrawable>> drawable = OdRxObjectImpl<ObjectDrawable>::createObject();
    drawable->m_object = it->objectId().openObject();
    if (drawable->m_object.isNull()) continue;
    const bool line = OdDbLine::castFrom(drawable->m_object.get()).get() != nullptr;
    std::vector<std::vector<OdGePoint3d>> pieces;
    device.m_terminal.m_pieces = line ? &pieces : nullptr;
    device.draw(drawable.get());
    device.m_terminal.m_pieces = nullptr;
    if (!line || device.m_flags != 0 || pieces.size() < 3) continue;
    // Between the partial pieces at both ends every dash is one of the pattern's at its scale.
    ++dashedLines;
    OdGiLinetypeTraits& traits = device.m_linetyper->linetypeTraits();
    std::vector<double> allowed;
    for (const OdGiLinetyperDash& d : traits.dashes()) allowed.push_back(d.length > 0 ? d.length * traits.scale() : 0.0);
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
      double length = 0.0;
      for (size_t k = 1; k < pieces[i].size(); ++k) length += pieces[i][k].distanceTo(pieces[i][k - 1]);
      bool matches = false;
      for (double a : allowed) matches = matches || std::fabs(a - length) <= 1e-6 * std::max(1.0, a);
      EXPECT_TRUE(matches) << "dash " << i << " of " << pieces.size() << ": " << length;
    }
  }
  device.finish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // Again through a plot generator at a lineweight of a thousandth of the diagonal: the strokes
  // cover what the lines did and reach at most the lineweight beyond it.
  const double lineweight = std::max(diagonal, 1e-6) * 1e-3;
  RecordingDevice plotted(&context, db->getLTSCALE(), std::max(diagonal, 1e-6) * 1e-5);
  plotted.plotAt(lineweight, std::max(diagonal, 1e-6) * 1e-5);
  plotted.start();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdRxObjectImpl<ObjectDrawable>> drawable = OdRxObjectImpl<ObjectDrawable>::createObject();
    drawable->m_object = it->objectId().openObject();
    if (!drawable->m_object.isNull()) plotted.draw(drawable.get());
  }
  plotted.finish();
  const OdGeExtents3d& lines = device.m_terminal.m_box;
  const OdGeExtents3d& strokes = plotted.m_terminal.m_box;
  EXPECT_EQ(lines.isValidExtents(), strokes.isValidExtents());
  if (lines.isValidExtents() && strokes.isValidExtents()) {
    const double slack = lineweight * 1e-6 + std::max(diagonal, 1e-6) * 1e-9;
    for (int k = 0; k < 2; ++k) {
      EXPECT_LE(strokes.minPoint()[k], lines.minPoint()[k] + slack) << "axis " << k;
      EXPECT_GE(strokes.maxPoint()[k], lines.maxPoint()[k] - slack) << "axis " << k;
      EXPECT_GE(strokes.minPoint()[k], lines.minPoint()[k] - lineweight - slack) << "axis " << k;
      EXPECT_LE(strokes.maxPoint()[k], lines.maxPoint()[k] + lineweight + slack) << "axis " << k;
    }
  }
  RecordProperty("dashedLines", dashedLines);
  RecordProperty("segments", int(device.m_terminal.m_segments));
  RecordProperty("drawMicroseconds", int(seconds * 1e6));
  RecordProperty("clippedPoints", int(device.m_terminal.m_clippedPoints));
  EXPECT_EQ(0u, device.m_terminal.m_outsideClip) << "points drawn outside a clipped reference's boundary";
  ASSERT_TRUE(ez.untextedRead) << "ezdxf takes the drawing apart: " << ez.error;
  const OdGeExtents3d& box = device.m_terminal.m_box;
  const double tolerance = diagonal > 0.0 ? diagonal * 0.01 : 1e-9;
  const double ours[6] = {box.minPoint().x, box.minPoint().y, box.minPoint().z,
                          box.maxPoint().x, box.maxPoint().y, box.maxPoint().z};
  const char* names[6] = {"min x", "min y", "min z", "max x", "max y", "max z"};
  bool boxesDiffer = ez.hasUntexted != box.isValidExtents();
  for (int i = 0; i < 6 && ez.hasUntexted && box.isValidExtents(); ++i)
    boxesDiffer = boxesDiffer || std::fabs(ez.untexted[i] - ours[i]) > tolerance;
  // The box is compared where everything in the drawing is drawn; where it is not, the boxes
  // must differ: once they agree the kinds named are drawn whole and belong to kDrawnKinds.
  if (!undrawn.empty()) {
    if (!boxesDiffer)
      FAIL() << "the boxes agree though the drawing holds kinds the conveyor does not draw whole:" << undrawn
             << ": the reason is gone";
    GTEST_SKIP() << "kinds the conveyor does not draw whole:" << undrawn;
  }
  if (const char* reason = knownDifference(GetParam())) {
    EXPECT_TRUE(boxesDiffer) << "the known difference no longer happens: " << reason;
    return;
  }
  ASSERT_EQ(ez.hasUntexted, box.isValidExtents()) << device.m_terminal.m_primitives << " primitives";
  for (int i = 0; i < 6 && ez.hasUntexted; ++i) EXPECT_NEAR(ez.untexted[i], ours[i], tolerance) << names[i];
}

INSTANTIATE_TEST_SUITE_P(Samples, ConveyorDrawing,
                         ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})), McSampleName());
}  // namespace
