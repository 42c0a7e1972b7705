// mc-own-unit: compiled on its own, it takes the DXF writer tests' ezdxf helpers beside the
// DWG loader tests' own.
// The polygon meshes of the sample drawings (every DWG and DXF that holds one): saved in their
// own release and form, as R2000 DWG, R12 DWG, R12 DXF and 2010 DXF, the kit reads back the same
// meshes (flags, surface type, counts, densities, every vertex's position and type bits), and
// ezdxf audits the DXF with no error.
#include <algorithm>
#include <cstdio>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// One mesh as text: flags (with 16, which every form adds), surface type, counts, densities,
// then each vertex's type bits and position.
std::string meshText(const OdDbPolygonMesh* mesh)
{
  char text[160];
  std::snprintf(text, sizeof text, "type %d m %d n %d dm %d dn %d:", mesh->surfaceType(), mesh->mCount(),
                mesh->nCount(), mesh->mDensity(), mesh->nDensity());
  std::string out = std::string(mesh->isClosedInM() ? "closed-m " : "") + (mesh->isClosedInN() ? "closed-n " : "") + text;
  for (OdDbObjectIteratorPtr it = mesh->newVertexIterator(); !it->done(); it->step()) {
    OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::castFrom(it->entity().get());
    if (vertex.isNull()) {
      out += " (not a mesh vertex)";
      continue;
    }
    const OdGePoint3d p = vertex->position();
    std::snprintf(text, sizeof text, " %d(%.9g,%.9g,%.9g)", int(vertex->vertexType()), p.x, p.y, p.z);
    out += text;
  }
  return out;
}

// The meshes of every block of the drawing, sorted (handles differ between forms).
std::vector<std::string> meshesOf(OdDbDatabase* db)
{
  std::vector<std::string> meshes;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step())
      if (OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::castFrom(e->objectId().openObject().get()))
        meshes.push_back(meshText(mesh.get()));
  }
  std::sort(meshes.begin(), meshes.end());
  return meshes;
}

}  // namespace

// A test of one sample drawing (its path below the data folder).
class DwgSamplePolygonMeshes : public DwgWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DwgSamplePolygonMeshes, ComeBackFromEverySave)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string file = GetParam();
  DwgBytes bytes = dwgFileBytes(mc_data_path(file));
  RealDb loaded(false);
  const OdResult read = dwgReadInto(loaded.db(), bytes);
  MC_REQUIRE_LOADED(file, read == eOk, "code " + std::to_string(int(read)));
  const std::vector<std::string> before = meshesOf(loaded.db());
  // The samples that hold polygon meshes in DWG and DXF.
  if (file.find("/TS1.") != std::string::npos) {
    EXPECT_FALSE(before.empty());
  }
  if (before.empty()) return;
  const bool haveEzdxf = mc_ezdxf_available();
  std::printf("%s: %zu polygon meshes\n", file.c_str(), before.size());
  OdInt32 maintenance = 0;
  const OdInt32 own = loaded.db()->originalFileVersion(&maintenance);
  const bool dwg = file.compare(0, 4, "dwg/") == 0;
  const struct
  {
    int type;
    OdInt32 release;
  } saves[] = {{dwg ? int(kDbSaveDwg) : int(kDbSaveDxf), own}, {int(kDbSaveDwg), 23}, {int(kDbSaveDwg), 16},
               {int(kDbSaveDxf), 16}, {int(kDbSaveDxf), 29}};
  for (const auto& s : saves) {
    SCOPED_TRACE("saved as type " + std::to_string(s.type) + " release " + std::to_string(s.release));
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
    ASSERT_EQ(eOk, dwgErrorOf([&] { loaded.db()->writeStream(stream.get(), s.type, s.release, false, 16); }));
    DwgBytes saved = dwgStreamBytes(stream.get());
    RealDb again(false);
    ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
    EXPECT_EQ(before, meshesOf(again.db()));
    if (s.type == int(kDbSaveDxf) && haveEzdxf) {
      const EzdxfReport report = ezdxfRead(std::string(saved.begin(), saved.end()),
                                           mc_sample_test_name(file) + "_" + std::to_string(s.release));
      EXPECT_TRUE(report.ran) << report.text;
      EXPECT_EQ(0, report.errors) << report.text;
    }
  }
  // The drawing itself is as it was read.
  EXPECT_EQ(before, meshesOf(loaded.db()));
  if (!haveEzdxf) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the meshes came back, the DXF written is not audited";
}

INSTANTIATE_TEST_SUITE_P(Samples, DwgSamplePolygonMeshes,
                         ::testing::ValuesIn(mc_sample_params({"dwg/r12", "dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004",
                                                               "dwg/r2007", "dwg/r2010", "dxf/ascii/r12", "dxf/ascii/r2000",
                                                               "dxf/ascii/r2004", "dxf/ascii/r2007", "dxf/ascii/r2010",
                                                               "dxf/binary"},
                                                              {".dwg", ".dxf"})),
                         McSampleName());
