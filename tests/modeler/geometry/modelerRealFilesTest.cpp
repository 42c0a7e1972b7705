// The 3D solids, regions, bodies and surfaces of the samples through sheetmill to DWG and DXF of their
// own release, 2000, 2004, 2007 and 2010: each comes back as itself (no proxy), its ACIS data
// with the input's topology counts and vertex positions; ezdxf finds them in DXF outputs and
// audits those without error or fix, and GDAL's ogrinfo opens the R2000 DWG. R12 gets each as a
// block of its wire form, counted in the log.
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbEllipse.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "geometry/OdGePlane.h"
#include "database/modeler/OdDbSurfaceProfile.h"
#include "database/entities/OdDbCurve.h"
#include "geometry/OdGeMatrix3d.h"
#include "modeler/geometry/OdAcisBodyTransform.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/proxy/OdDbProxyEntityImpl.h"
#include "database/symtab/OdDbBlockTable.h"
#include "frontend/kit.h"
#include "frontend/sheetmill.h"
#include "frontend/text_utf8.h"
#include "modeler/acis/AcisFile.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"
#include "tests/filers/dwg/sweep/GdalCheck.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {

struct Held
{
  std::string className;
  OdDbAcisBlock data;
};

struct Read
{
  bool loaded = false;
  std::map<OdUInt64, Held> modeler;       // by handle
  std::map<std::string, int> proxyClasses;  // the original classes of proxy entities
};

std::string narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text.getAt(i) & 0x7F);
  return out;
}

Read readDrawing(const std::string& path)
{
  Read read;
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  try {
    db = kit.host().readFile(from_utf8(path));
  } catch (const OdError&) {
    return read;
  }
  read.loaded = true;
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->createEntityIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = e->entity();
      if (entity.isNull()) continue;
      const OdUInt64 handle = OdUInt64(e->objectId().getHandle());
      if (const auto* impl = dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity.get())))
        read.modeler[handle] = Held{narrow(entity->isA()->getClassName()), impl->acisData()};
      OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(entity.get());
      if (!proxy.isNull()) ++read.proxyClasses[narrow(proxy->originalClassName())];
    }
  }
  return read;
}

// Topology counts (faces, edges, vertices) and vertex positions of a data set.
struct Shape
{
  bool read = false;
  std::string error;
  size_t counts[3] = {0, 0, 0};
  std::vector<std::array<double, 3>> vertices;
};

Shape shapeOf(const OdDbAcisBlock& data)
{
  Shape shape;
  ACIS::File file;
  if (!file.read(data.data.data(), data.data.size())) {
    shape.error = file.lastError();
    return shape;
  }
  shape.read = true;
  file.rebuildSubentityLists();
  for (int kind = 1; kind <= 3; ++kind) shape.counts[kind - 1] = file.subentityCount(kind);
  for (size_t i = 1; i <= shape.counts[2]; ++i) {
    std::array<double, 3> xyz{0, 0, 0};
    ACIS::File::vertexPosition(file.entityBySubNumber(3, std::int64_t(i)), xyz.data());
    shape.vertices.push_back(xyz);
  }
  return shape;
}

// The vertex positions of a data set in the drawing: its body's transform applied.
bool placedVertices(const OdDbAcisBlock& data, std::vector<OdGePoint3d>& out, std::string& error)
{
  ACIS::File file;
  if (!file.read(data.data.data(), data.data.size())) {
    error = file.lastError();
    return false;
  }
  const OdGeMatrix3d placement = odAcisBodyPlacement(file);
  file.rebuildSubentityLists();
  for (size_t i = 1; i <= file.subentityCount(3); ++i) {
    double xyz[3] = {0, 0, 0};
    ACIS::File::vertexPosition(file.entityBySubNumber(3, std::int64_t(i)), xyz);
    out.push_back(OdGePoint3d(xyz[0], xyz[1], xyz[2]).transformBy(placement));
  }
  return true;
}

// The sample read by the kit, or null with the reason in detail.
OdDbDatabasePtr readSample(FrontEndKit& kit, const std::string& relative, std::string& detail)
{
  kit.host().meter().setQuiet(true);
  try {
    return kit.host().readFile(from_utf8(mc_data_path(relative)));
  } catch (const OdError& e) {
    detail = to_utf8(e.description());
  }
  return OdDbDatabasePtr();
}

const char* const kSamples[] = {
    "dwg/r13/example_r13.dwg",        "dwg/r14/example_r14.dwg",      "dwg/r2000/TS1.dwg",
    "dwg/r2000/example_2000.dwg",     "dwg/r2000/sample_AC1015.dwg",  "dwg/r2004/example_2004.dwg",
    "dwg/r2007/example_2007.dwg",     "dwg/r2007/ATMOS-DC22S.dwg",    "dwg/r2010/example_2010.dwg",
    "dxf/ascii/r2000/sample_AC1015_ascii.dxf", "dxf/ascii/r2010/3dsolids.dxf",
    "dxf/ascii/r2010/sample_AC1024_ascii.dxf", "dwg/r2004/Surface.dwg", "dxf/ascii/r2004/Surface.dxf"};

// Drawings with data sets whose records the ACIS model keeps only as SAB tokens: DXF, which
// stores SAT text, gets an empty body for them, and the log says so (none in the data folder
// now: Surface.dwg's surfaces read and convert).
const std::vector<std::string> kNoSatForm = {};

// The classes of the modeler's entities, and their DXF names.
const char* const kModelerClasses[] = {"AcDb3dSolid",         "AcDbRegion",          "AcDbBody",
                                       "AcDbSurface",         "AcDbExtrudedSurface", "AcDbRevolvedSurface",
                                       "AcDbSweptSurface",    "AcDbLoftedSurface",   "AcDbPlaneSurface"};
const char* const kModelerDxfNames[] = {"3DSOLID",        "REGION",          "BODY",
                                        "SURFACE",        "EXTRUDEDSURFACE", "REVOLVEDSURFACE",
                                        "SWEPTSURFACE",   "LOFTEDSURFACE",   "PLANESURFACE"};

bool withoutSatForm(const std::string& relative)
{
  for (const std::string& known : kNoSatForm)
    if (relative == known) return true;
  return false;
}

class ModelerRealFile : public testing::TestWithParam<const char*>
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(dir.empty());
    ASSERT_EQ(0, init_sheetmill(0, dir.c_str()));
  }
  void TearDown() override { init_sheetmill(0, nullptr); }
  TempFolder folder{"modelerreal"};
  const std::string& dir = folder.path;
};

TEST_P(ModelerRealFile, SolidsRegionsAndBodiesGoToEveryReleaseAsThemselves)
{
  const std::string relative = GetParam();
  MC_REQUIRE_SAMPLE(relative);
  const Read input = readDrawing(mc_data_path(relative));
  ASSERT_TRUE(input.loaded) << relative << " does not load";
  ASSERT_FALSE(input.modeler.empty()) << relative << " holds no solid, region or body";
  for (const char* kept : kModelerClasses)
    EXPECT_EQ(0u, input.proxyClasses.count(kept)) << relative << ": " << kept << " read as a proxy";
  const bool ezdxf = mc_ezdxf_available();
  if (!ezdxf) std::printf("ezdxf absent: the DXF outputs are read by our reader only\n");
  if (!gdalAvailable()) std::printf("ogrinfo absent: the R2000 outputs are read by our reader only\n");
  for (const char* form : {"dwg /0", "dwg /2000", "dwg /2004", "dwg /2007", "dwg /2010", "dxf /0", "dxf /2000",
                           "dxf /2010", "dwg /12", "dxf /12"}) {
    SCOPED_TRACE(relative + " to " + form);
    const std::string kind(form, 3);
    const std::string output = dir + "out." + kind;
    std::remove(output.c_str());
    testing::internal::CaptureStdout();
    const int result = exec_sheetmill((" \"" + mc_data_path(relative) + "\" \"" + output + "\" " + (form + 4)).c_str(), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // A DXF save of data without a SAT text form writes those bodies empty: written with losses.
    const bool emptied = kind == "dxf" && withoutSatForm(relative) && std::string(form + 4) != "/12";
    // Records or layouts the release has no place for are left out and said: result 2 too.
    const bool saidLoss = printed.find("record(s) left out: ") != std::string::npos ||
                          printed.find("layouts left out with their entities") != std::string::npos;
    ASSERT_EQ(emptied || saidLoss ? 2 : 0, result) << printed;
    for (const char* kept : kModelerDxfNames)
      EXPECT_EQ(std::string::npos, printed.find(std::string(" ") + kept + " kept as proxies")) << printed;
    const Read out = readDrawing(output);
    ASSERT_TRUE(out.loaded);
    if (std::string(form + 4) == "/12") {
      // R12 holds none of them: each went as a block of its wire form, counted in the log.
      EXPECT_TRUE(out.modeler.empty());
      int replaced = 0;
      for (size_t at = printed.find(" saved as blocks of their wire form"); at != std::string::npos;
           at = printed.find(" saved as blocks of their wire form", at + 1)) {
        const size_t line = printed.rfind('\n', at) + 1;
        replaced += std::atoi(printed.c_str() + line);
      }
      // One without a wire form (no edge on a line or an ellipse) is left out, and named.
      for (size_t at = printed.find("left out of the save: the release has no such entity"); at != std::string::npos;
           at = printed.find("left out of the save: the release has no such entity", at + 1))
        ++replaced;
      EXPECT_EQ(int(input.modeler.size()), replaced) << printed;
      // (ezdxf mends what it finds of every R12 file of ours, with or without solids: an orphaned
      // paper-space block record; only its errors count here.)
      if (kind == "dxf" && ezdxf) {
        const McEzdxfAudit audit = mc_ezdxf_audit(output);
        EXPECT_TRUE(audit.read && audit.errors == 0) << audit.messages;
      }
      continue;
    }
    for (const char* kept : kModelerClasses) EXPECT_EQ(0u, out.proxyClasses.count(kept)) << kept;
    if (emptied) {
      EXPECT_NE(std::string::npos, printed.find("its ACIS data left out")) << printed;
      EXPECT_NE(std::string::npos, printed.find("written without their ACIS data")) << printed;
    }
    int emptiedBodies = 0;
    for (const auto& entry : input.modeler) {
      char handle[32];
      std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(entry.first));
      SCOPED_TRACE(std::string("handle ") + handle);
      const auto found = out.modeler.find(entry.first);
      ASSERT_NE(out.modeler.end(), found);
      EXPECT_EQ(entry.second.className, found->second.className);
      ASSERT_EQ(entry.second.data.present, found->second.data.present);
      if (!entry.second.data.present) continue;
      const Shape before = shapeOf(entry.second.data), after = shapeOf(found->second.data);
      // A DXF that cannot hold a data set's records as SAT text holds an empty body for it,
      // counted in the log's line.
      if (emptied && after.read && after.counts[0] + after.counts[1] + after.counts[2] == 0 &&
          (!before.read || before.counts[0] + before.counts[1] + before.counts[2] > 0)) {
        ++emptiedBodies;
        continue;
      }
      if (!before.read) {
        // Data the ACIS model does not read goes as it came.
        EXPECT_EQ(entry.second.data.data, found->second.data.data) << before.error;
        continue;
      }
      ASSERT_TRUE(after.read) << after.error;
      for (int k = 0; k < 3; ++k) EXPECT_EQ(before.counts[k], after.counts[k]) << "kind " << k + 1;
      ASSERT_EQ(before.vertices.size(), after.vertices.size());
      for (size_t i = 0; i < before.vertices.size(); ++i)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(before.vertices[i][c], after.vertices[i][c], 1e-9) << "vertex " << i;
    }
    if (emptied) {
      const size_t line = printed.find(" solids, regions or bodies written without their ACIS data");
      ASSERT_NE(std::string::npos, line) << printed;
      EXPECT_EQ(emptiedBodies, std::atoi(printed.c_str() + printed.rfind('\n', line) + 1)) << printed;
    }
    if (kind == "dwg" && std::string(form) == "dwg /2000" && gdalAvailable()) {
      GdalKindCounts counts;
      std::string failure;
      EXPECT_TRUE(ogrinfoCounts(output, counts, failure)) << failure;
    }
    if (kind == "dxf" && ezdxf) {
      const McEzdxfAudit audit = mc_ezdxf_audit(output);
      EXPECT_TRUE(audit.read) << audit.messages;
      EXPECT_EQ(0, audit.errors) << audit.messages;
      EXPECT_EQ(0, audit.fixes) << audit.messages;
      std::string text;
      const int rc = mc_python_text(
          "-c import ezdxf,sys\n"
          "d=ezdxf.readfile(sys.argv[1])\n"
          "kinds=('3DSOLID','REGION','BODY','SURFACE','EXTRUDEDSURFACE','REVOLVEDSURFACE','SWEPTSURFACE',"
          "'LOFTEDSURFACE','PLANESURFACE')\n"
          "q=[e.dxftype() for e in d.entitydb.values()]\n"
          "print(sum(q.count(k) for k in kinds), q.count('ACAD_PROXY_ENTITY'))\n",
          {output}, text);
      ASSERT_EQ(0, rc) << text;
      int held = -1, proxies = -1;
      ASSERT_EQ(2, std::sscanf(text.c_str(), "%d %d", &held, &proxies)) << text;
      EXPECT_EQ(int(input.modeler.size()), held) << text;
      int inputProxies = 0;
      for (const auto& p : input.proxyClasses) inputProxies += p.second;
      EXPECT_LE(proxies, inputProxies) << text;
    }
  }
}

// Each solid, region, body and surface moved by a turn, a uniform scale and a shift: its data
// (written again in its own version and format) holds the same topology with every vertex where
// the matrix takes it, and a DWG and a DXF of its release hold it so. Data the model does not
// read refuses with 144 and stays as it was.
TEST_P(ModelerRealFile, EachBodyMovesWhereTheMatrixTakesIt)
{
  const std::string relative = GetParam();
  MC_REQUIRE_SAMPLE(relative);
  const OdGeMatrix3d matrix = OdGeMatrix3d::translation(OdGeVector3d(10, -20, 30)) *
                              OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3).normal(), OdGePoint3d(1, 1, 1)) *
                              OdGeMatrix3d::scaling(2.5);
  std::map<OdUInt64, std::vector<OdGePoint3d>> wanted;  // by handle
  int moved = 0, storedCurves = 0;
  try {
    FrontEndKit kit;
    std::string detail;
    OdDbDatabasePtr db = readSample(kit, relative, detail);
    MC_REQUIRE_LOADED(relative, !db.isNull(), detail);
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
      for (OdDbObjectIteratorPtr e = block->createEntityIterator(); !e->done(); e->step()) {
        OdDbEntityPtr entity = e->entity(OdDbObject::kForWrite);
        const auto* impl =
            entity.isNull() ? nullptr : dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity.get()));
        if (!impl) continue;
        const OdUInt64 handle = OdUInt64(e->objectId().getHandle());
        SCOPED_TRACE("handle " + std::to_string(handle));
        // Each curve a surface stores reads as an entity, which is filed again in a record that
        // reads as the same curve and files again in the same bytes. (The files' own records
        // can differ in their bits: Surface.dwg's ellipse holds a normal 1e-16 short of unit
        // length, which the ellipse makes a unit vector.)
        for (OdDbSurfaceProfile* curve : odDbStoredCurves(entity.get())) {
          if (curve->isNull() || OdDbSurfaceProfile::codeCarriesAcis(curve->code)) continue;
          SCOPED_TRACE("stored curve of class " + std::to_string(curve->code));
          OdDbCurvePtr stored = OdDbCurve::castFrom(curve->entity(db).get());
          ASSERT_FALSE(stored.isNull());
          OdDbSurfaceProfile again, third;
          ASSERT_TRUE(again.setEntity(stored.get(), db));
          EXPECT_EQ(curve->code, again.code);
          OdDbCurvePtr back = OdDbCurve::castFrom(again.entity(db).get());
          ASSERT_FALSE(back.isNull());
          EXPECT_EQ(stored->isA(), back->isA());
          OdGePoint3d a, b;
          ASSERT_EQ(eOk, stored->getStartPoint(a));
          ASSERT_EQ(eOk, back->getStartPoint(b));
          EXPECT_TRUE(a.isEqualTo(b, OdGeTolerance{1e-9, 1e-9}));
          ASSERT_EQ(eOk, stored->getEndPoint(a));
          ASSERT_EQ(eOk, back->getEndPoint(b));
          EXPECT_TRUE(a.isEqualTo(b, OdGeTolerance{1e-9, 1e-9}));
          ASSERT_TRUE(third.setEntity(back.get(), db));
          EXPECT_TRUE(third.record == again.record);
          ++storedCurves;
        }
        const OdDbAcisBlock before = impl->acisData();
        std::vector<OdGePoint3d> start, end;
        std::string error;
        const bool reads = placedVertices(before, start, error);
        const OdResult result = entity->transformBy(matrix);
        if (result != eOk) {
          // (The model reads no SAB of a record kind it does not know; SAB without a SAT form
          // moves in its own bytes.)
          EXPECT_EQ(eGeneralModelingFailure, result);
          EXPECT_FALSE(reads) << error;
          EXPECT_EQ(before.data, impl->acisData().data);
          continue;
        }
        ++moved;
        if (!before.present) continue;
        ASSERT_TRUE(reads) << error;
        EXPECT_EQ(before.binary, impl->acisData().binary);
        ASSERT_TRUE(placedVertices(impl->acisData(), end, error)) << error;
        ASSERT_EQ(start.size(), end.size());
        for (size_t i = 0; i < start.size(); ++i) {
          const OdGePoint3d to = OdGePoint3d(start[i]).transformBy(matrix);
          EXPECT_LE(to.distanceTo(end[i]), 1e-9 * (1 + OdGeVector3d(to.x, to.y, to.z).length())) << "vertex " << i;
        }
        wanted[handle] = end;
      }
    }
    for (const char* kind : {"dwg", "dxf"}) {
      OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(dir + "moved." + kind), 0x40000000u, 0x40, 2);
      db->writeStream(stream.get(), std::string(kind) == "dwg" ? kDbSaveDwg : kDbSaveDxf, db->originalFileVersion(), false, 16);
    }
  } catch (const OdError& e) {
    FAIL() << to_utf8(e.description());
  }
  EXPECT_GT(moved, 0);
  // Surface.dwg's extruded, revolved and swept surfaces store their curves as records.
  if (relative.find("Surface.dwg") != std::string::npos) {
    EXPECT_GT(storedCurves, 0);
  }
  for (const char* kind : {"dwg", "dxf"}) {
    SCOPED_TRACE(kind);
    const Read out = readDrawing(dir + "moved." + kind);
    ASSERT_TRUE(out.loaded);
    for (const auto& entry : wanted) {
      const auto found = out.modeler.find(entry.first);
      ASSERT_NE(out.modeler.end(), found);
      std::vector<OdGePoint3d> back;
      std::string error;
      const bool reads = placedVertices(found->second.data, back, error);
      // (A DXF holds a body without a SAT text form as no data, or as a body of nothing.)
      if (std::string(kind) == "dxf" && withoutSatForm(relative) && (!found->second.data.present || back.empty())) continue;
      ASSERT_TRUE(reads) << error;
      ASSERT_EQ(entry.second.size(), back.size());
      for (size_t i = 0; i < back.size(); ++i)
        EXPECT_LE(entry.second[i].distanceTo(back[i]), 1e-9 * (1 + OdGeVector3d(back[i].x, back[i].y, back[i].z).length()));
    }
  }
}

// The regions of samples combined with an oval laid across each in its plane: the union and
// the intersection share out the two areas and outlines, the difference is the region less the
// intersection; an operation the modeler cannot make answers 3 and leaves the region as it was.
TEST(ModelerRealRegions, TheSamplesRegionsCombineWithAnOvalAcrossThem)
{
  int combined = 0;
  for (const char* relative : {"dxf/ascii/r2000/example_2000.dxf", "dxf/ascii/r2000/sample_AC1015_ascii.dxf"}) {
    SCOPED_TRACE(relative);
    MC_REQUIRE_SAMPLE(relative);
    FrontEndKit kit;
    std::string detail;
    OdDbDatabasePtr db = readSample(kit, relative, detail);
    MC_REQUIRE_LOADED(relative, !db.isNull(), detail);
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    ASSERT_FALSE(model.isNull());
    for (OdDbObjectIteratorPtr e = model->createEntityIterator(); !e->done(); e->step()) {
      OdDbRegionPtr region = OdDbRegion::castFrom(e->entity().get());
      if (region.isNull()) continue;
      SCOPED_TRACE("handle " + std::to_string(OdUInt64(e->objectId().getHandle())));
      OdGePlane plane;
      int planarity = 0;
      OdGeExtents3d box;
      ASSERT_EQ(eOk, region->getPlane(plane, planarity));
      ASSERT_EQ(eOk, region->getGeomExtents(box));
      const OdGeVector3d normal = plane.normal(), along = normal.perpVector().normal();
      OdGePoint3d middle = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
      middle -= normal * (middle - plane.pointOnPlane()).dotProduct(normal);
      const double size = box.maxPoint().distanceTo(box.minPoint());
      // An oval about the middle, turned by the angle given in the plane.
      const auto ovalAt = [&](double angle) {
        const OdGeVector3d across = along.crossProduct(normal);
        OdDbEllipsePtr outline = OdDbEllipse::createObject();
        outline->set(middle + across * (0.13 * size), normal, (along * std::cos(angle) + across * std::sin(angle)) * (0.45 * size),
                     0.4, 0.0, 6.283185307179586);
        OdArray<OdDbEntity*> curves;
        curves.append(outline.get());
        OdRxObjectPtrArray made;
        EXPECT_EQ(eOk, OdDbRegion::createFromCurves(curves, made));
        return made.size() == 1 ? OdDbRegion::castFrom(made[0].get()) : OdDbRegionPtr();
      };
      // Each operation on a copy of a; false when one answers 3 (a's copy unchanged).
      const auto shares = [&](const OdDbRegion* a, const OdDbRegion* b) {
        double areas[2], perimeters[2], area[3], perimeter[3];
        EXPECT_EQ(eOk, a->regionArea(areas[0]));
        EXPECT_EQ(eOk, a->regionPerimeter(perimeters[0]));
        EXPECT_EQ(eOk, b->regionArea(areas[1]));
        EXPECT_EQ(eOk, b->regionPerimeter(perimeters[1]));
        for (int operation = 0; operation < 3; ++operation) {
          OdDbRegionPtr copy = OdDbRegion::castFrom(a->clone().get());
          const std::string before = implOf(copy.get())->acisData().data;
          const OdResult result = copy->booleanOperation(operation, b);
          if (result == eNotImplementedYet) {
            EXPECT_EQ(before, implOf(copy.get())->acisData().data);
            return false;
          }
          EXPECT_EQ(eOk, result) << operation;
          EXPECT_EQ(eOk, copy->regionArea(area[operation]));
          EXPECT_EQ(eOk, copy->regionPerimeter(perimeter[operation]));
        }
        const double scale = areas[0] + areas[1], length = perimeters[0] + perimeters[1];
        EXPECT_GT(area[1], 1e-3 * scale) << "the oval lies across the region";
        EXPECT_NEAR(areas[0] + areas[1], area[0] + area[1], 1e-9 * scale);
        EXPECT_NEAR(length, perimeter[0] + perimeter[1], 1e-9 * length);
        EXPECT_NEAR(areas[0] - area[1], area[2], 1e-9 * scale);
        return true;
      };
      OdDbRegionPtr oval = ovalAt(0.0), turned = ovalAt(1.0);
      ASSERT_FALSE(oval.isNull() || turned.isNull());
      if (!shares(region.get(), oval.get())) continue;
      ++combined;
      // The region and the oval united, against the oval turned: its elliptical edge crosses
      // the other's.
      OdDbRegionPtr united = OdDbRegion::castFrom(region->clone().get());
      ASSERT_EQ(eOk, united->booleanOperation(0, oval.get()));
      if (shares(united.get(), turned.get())) ++combined;
    }
  }
  // The three regions of the two samples, each in both steps.
  EXPECT_EQ(6, combined);
}

INSTANTIATE_TEST_SUITE_P(Samples, ModelerRealFile, testing::ValuesIn(kSamples),
                         [](const testing::TestParamInfo<const char*>& info) { return mc_sample_test_name(info.param); });

}  // namespace
