// Records saved in the release they were read from: the 3D solids and regions of a sample go
// out as the records they came in. And the viewports: every sample that holds them keeps them
// through saves in their own release, as R2000, as DXF and R12 DXF, and ezdxf audits the DXF
// with no error.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/layouts/OdDbLayout.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbRegion.h"
#include "database/objects/render/OdDbLight.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "tests/filers/dwg/sweep/GdalCheck.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace
{
DwgBytes save(OdDbDatabase* db, int type, OdInt32 release)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  EXPECT_EQ(eOk, dwgErrorOf([&] { db->writeStream(stream.get(), type, release, false, 16); }))
      << "save as " << type << " " << release;
  return dwgStreamBytes(stream.get());
}

// ezdxf's audit errors of the DXF bytes (-1 when it could not read them).
int ezdxfAuditErrors(const DwgBytes& dxf, const std::string& name)
{
  // The process id keeps runs at the same time apart.
  const std::string path = testing::TempDir() + "kept_" + std::to_string(getpid()) + "_" + name + ".dxf";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(dxf.data()), std::streamsize(dxf.size()));
  }
  const std::string report = path + ".txt";
  const int status = mc_python("-c import ezdxf,sys\ntry:\n d=ezdxf.readfile(sys.argv[1])\n "
                               "print(len(d.audit().errors))\nexcept Exception as e:\n print(-1, e)",
                               {path}, report);
  int errors = -1;
  std::ifstream in(report);
  if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) in >> errors;
  std::remove(path.c_str());
  std::remove(report.c_str());
  return errors;
}

}  // namespace

// The bits of an R2000 object record: its type number (BS) and the size in bits of its data
// part (RL) that follows it, the handle references after that.
struct RecordBits
{
  const DwgBytes& bytes;
  size_t at = 0;
  OdUInt32 bits(int count)
  {
    OdUInt32 value = 0;
    for (int i = 0; i < count; ++i, ++at) value = (value << 1) | ((bytes[at / 8] >> (7 - at % 8)) & 1);
    return value;
  }
  OdUInt32 rawBytes(int count)
  {
    OdUInt32 value = 0;
    for (int i = 0; i < count; ++i) value |= bits(8) << (8 * i);
    return value;
  }
  OdUInt32 bitShort()
  {
    switch (bits(2)) {
    case 0: return rawBytes(2);
    case 1: return bits(8);
    case 2: return 0;
    default: return 256;
    }
  }
};

// In the release and format it was read from, a 3D solid or region goes out as the record it
// was: in the R2000 sample saved again each has the input's type number, the size of its data
// part and its bits (the handle references after it are filed anew, as for every record).
TEST_F(DwgWriterTest, ModelerRecordsSavedInTheirOwnReleaseAreTheInputsRecords)
{
  MC_REQUIRE_DATA();
  DwgBytes bytes = dwgFileBytes(mc_data_path("dwg/r2000/sample_AC1015.dwg"));
  ASSERT_FALSE(bytes.empty());
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
  std::vector<OdUInt64> handles;
  OdDbDatabaseImpl::getImpl(loaded.db())->handleMap()->forEach([&](OdDbStub* stub) {
    OdDbObject* object = stub->isErased() ? nullptr : dynamic_cast<OdDbObject*>(stub->object());
    if (object && (!OdDb3dSolid::castFrom(object).isNull() || !OdDbRegion::castFrom(object).isNull()))
      handles.push_back(OdUInt64(OdDbObjectId(stub).getHandle()));
  });
  ASSERT_EQ(3u, handles.size());
  const std::map<OdUInt64, DwgBytes> input = dwgRecordsByHandle(dwgParse(bytes));
  const std::map<OdUInt64, DwgBytes> output = dwgRecordsByHandle(dwgParse(save(loaded.db(), kDbSaveDwg, 23)));
  for (OdUInt64 handle : handles) {
    auto in = input.find(handle), out = output.find(handle);
    ASSERT_TRUE(in != input.end() && out != output.end()) << std::hex << handle;
    RecordBits a{in->second}, b{out->second};
    const OdUInt32 type = a.bitShort();
    EXPECT_EQ(type, b.bitShort()) << std::hex << handle;
    const OdUInt32 size = a.rawBytes(4);
    const OdUInt32 sizeB = b.rawBytes(4);
    ASSERT_EQ(size, sizeB) << std::hex << handle;
    ASSERT_LE(size, in->second.size() * 8);
    ASSERT_LE(size, out->second.size() * 8);
    size_t differing = 0;
    while (a.at < size)
      if (a.bits(1) != b.bits(1)) ++differing;
    EXPECT_EQ(0u, differing) << "record " << std::hex << handle;
  }
}

// A light's stored graphics (the samples' hold the bare header of an empty record, which the
// kit's drawing of a light does not replace) go back into a DWG of the file's own release as
// the file had them.
TEST_F(DwgWriterTest, ALightsStoredGraphicsAreWrittenBackAsRead)
{
  MC_REQUIRE_DATA();
  const auto lightGraphics = [](OdDbDatabase* db) {
    std::map<OdUInt64, OdBinaryData> out;
    OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
      OdDbObject* object = stub->isErased() ? nullptr : dynamic_cast<OdDbObject*>(stub->object());
      if (object && !OdDbLight::castFrom(object).isNull())
        out[OdUInt64(OdDbObjectId(stub).getHandle())] =
            OdDbEntityImpl::getImpl(static_cast<OdDbEntity*>(object))->graphicsData();
    });
    return out;
  };
  for (const char* sample : {"dwg/r2004/example_2004.dwg", "dwg/r2007/example_2007.dwg", "dwg/r2010/example_2010.dwg"}) {
    SCOPED_TRACE(sample);
    DwgBytes bytes = dwgFileBytes(mc_data_path(sample));
    ASSERT_FALSE(bytes.empty());
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    const std::map<OdUInt64, OdBinaryData> had = lightGraphics(loaded.db());
    ASSERT_FALSE(had.empty());
    EXPECT_FALSE(had.begin()->second.isEmpty());
    DwgBytes saved = save(loaded.db(), kDbSaveDwg, loaded.db()->originalFileVersion());
    RealDb reread(false);
    ASSERT_EQ(eOk, dwgReadInto(reread.db(), saved));
    EXPECT_EQ(had, lightGraphics(reread.db()));
  }
}

// A layout of a read drawing lists its viewports, which are viewport objects (they were kept
// records before the class filed its fields); switching layouts adds no overall viewport.
TEST_F(DwgWriterTest, LayoutsListTheirViewportsRead)
{
  MC_REQUIRE_DATA();
  DwgBytes bytes = dwgFileBytes(mc_data_path("dwg/r2007/sample_AC1021.dwg"));
  ASSERT_FALSE(bytes.empty());
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(loaded.db()->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(paper->getLayoutId().openObject().get());
  ASSERT_FALSE(layout.isNull());
  OdArray<OdDbObjectId> ids;
  layout->getViewportArray(ids);
  ASSERT_FALSE(ids.isEmpty());
  for (const OdDbObjectId& id : ids) EXPECT_FALSE(OdDbViewport::castFrom(id.openObject().get()).isNull());
  const auto count = [&] {
    int viewports = 0;
    for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step())
      if (!OdDbViewport::castFrom(it->objectId().openObject().get()).isNull()) ++viewports;
    return viewports;
  };
  const int viewports = count();
  EXPECT_EQ(int(ids.size()), viewports);
  EXPECT_GT(save(loaded.db(), kDbSaveDwg, 23).size(), 1000u);
  EXPECT_EQ(eOk, dwgErrorOf([&] { loaded.db()->setTILEMODE(true); }));
  EXPECT_EQ(eOk, dwgErrorOf([&] { loaded.db()->setTILEMODE(false); }));
  EXPECT_EQ(viewports, count());
}

namespace
{
// The viewports of every block of the drawing, each as the text of the fields the release
// keeps (R12 DXF: the rectangle, the view and the drawing aids of the extended data), sorted.
// With oneLayout, those of the layouts other than model space and the current paper space
// are not listed (R12 DXF holds one paper space).
std::vector<std::string> viewportFields(OdDbDatabase* db, bool r12, bool oneLayout = false)
{
  std::vector<std::string> out;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
    if (stub->isErased()) return;
    if (!dynamic_cast<OdDbViewport*>(dynamic_cast<OdDbObject*>(stub->object()))) return;
    OdDbViewportPtr open = OdDbViewport::castFrom(OdDbObjectId(stub).openObject().get());
    if (open.isNull()) return;
    const OdDbViewport* v = open.get();
    const OdDbObjectId owner = v->ownerId();
    if (oneLayout && owner != db->getModelSpaceId() && owner != db->getPaperSpaceId()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(owner.openObject().get());
      if (!block.isNull() && block->isLayout()) return;
    }
    char text[640];
    const OdGePoint3d c = v->centerPoint(), t = v->viewTarget();
    const OdGeVector3d d = v->viewDirection();
    OdArray<OdDbObjectId> frozen;
    v->getFrozenLayerList(frozen);
    std::snprintf(text, sizeof text,
                  "c%.6g,%.6g,%.6g %.6gx%.6g t%.6g,%.6g,%.6g d%.6g,%.6g,%.6g h%.6g vc%.6g,%.6g tw%.6g l%.6g fc%.6g bc%.6g "
                  "sa%.6g sb%.6g,%.6g si%.6g,%.6g gi%.6g,%.6g cs%d fl%u",
                  c.x, c.y, c.z, v->width(), v->height(), t.x, t.y, t.z, d.x, d.y, d.z, v->viewHeight(),
                  v->viewCenter().x, v->viewCenter().y, v->twistAngle(), v->lensLength(), v->frontClipDistance(),
                  v->backClipDistance(), v->snapAngle(), v->snapBase().x, v->snapBase().y, v->snapIncrement().x,
                  v->snapIncrement().y, v->gridIncrement().x, v->gridIncrement().y, int(v->circleSides()),
                  unsigned(frozen.size()));
    std::string line = text;
    // The status flags R12 keeps (view mode and drawing aids); all of them elsewhere.
    const OdUInt32 flags = implOf(v)->m_status;
    std::snprintf(text, sizeof text, " s%x", unsigned(r12 ? flags & 0xFFF : flags));
    line += text;
    if (!r12) {
      OdGePoint3d o;
      OdGeVector3d x, y;
      v->getUcs(o, x, y);
      std::snprintf(text, sizeof text, " u%.6g,%.6g,%.6g x%.6g,%.6g,%.6g y%.6g,%.6g,%.6g e%.6g r%d gm%d sp%d ps%s",
                    o.x, o.y, o.z, x.x, x.y, x.z, y.x, y.y, y.z, v->elevation(), v->renderMode(), int(v->gridMajor()),
                    int(v->shadePlot()), dwgNarrow(v->plotStyleSheet()).c_str());
      line += text;
    }
    out.push_back(line);
  });
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

// Saves of samples that do not read back for reasons outside the viewports: part of the path,
// save type and release, reason.
const struct
{
  const char* file;
  int type;
  OdInt32 release;
  const char* reason;
} kViewportSavesNotRead[] = {
    {"/r12/", int(kDbSaveDxf), 29,
     "an R12 drawing keeps blocks named $MODEL_SPACE and $PAPER_SPACE beside the space blocks; the 2010 DXF written "
     "reads back with 104 (duplicate record name of the $MODEL_SPACE block)"},
};

const char* viewportSaveNotRead(const std::string& path, int type, OdInt32 release)
{
  for (const auto& row : kViewportSavesNotRead)
    if (path.find(row.file) != std::string::npos && type == row.type && release == row.release) return row.reason;
  return nullptr;
}

// A test of one sample file (its path below the data folder).
class DwgSampleViewports : public DwgWriterTest, public ::testing::WithParamInterface<std::string>
{
};

// Every sample that holds viewports keeps them through saves in its own release, as R2000 DWG,
// as 2010 DXF, as R12 DXF and as R12 DWG: read back by the kit with the same fields, the DXF
// audited by ezdxf. R12 DWG keeps the viewports of every layout (those of the layouts that are
// not current in the blocks of their layout); R12 DXF holds one paper space and leaves the
// other layouts out.
// (R12 goes last: a drawing read from R12 DWG keeps the R12 names of its space blocks after an R12
// save, so that a DXF saved after it holds two blocks of each name.)
TEST_P(DwgSampleViewports, SurviveEverySave)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string path = mc_data_path(GetParam());
  DwgBytes bytes = dwgFileBytes(path);
  RealDb loaded(false);
  const OdResult read = bytes.empty() ? eCantOpenFile : dwgReadInto(loaded.db(), bytes);
  MC_REQUIRE_LOADED(GetParam(), read == eOk, "code " + std::to_string(int(read)));
  const std::vector<std::string> before = viewportFields(loaded.db(), false);
  // The drawings of the samples' examples all hold viewports.
  if (GetParam().find("example_") != std::string::npos) {
    EXPECT_FALSE(before.empty());
  }
  if (before.empty()) return;
  const bool haveEzdxf = mc_ezdxf_available();
  std::printf("%zu viewports\n", before.size());
  const std::vector<std::string> beforeR12 = viewportFields(loaded.db(), true);
  const std::vector<std::string> beforeR12Dxf = viewportFields(loaded.db(), true, true);
  OdInt32 maintenance = 0;
  const OdInt32 own = loaded.db()->originalFileVersion(&maintenance);
  const bool dwg = std::tolower(static_cast<unsigned char>(path[path.size() - 2])) == 'w';
  const struct
  {
    int type;
    OdInt32 release;
  } saves[] = {{dwg ? int(kDbSaveDwg) : int(kDbSaveDxf), own}, {int(kDbSaveDwg), 23}, {int(kDbSaveDxf), 29},
               {int(kDbSaveDxf), 16}, {int(kDbSaveDwg), 16}};
  for (const auto& s : saves) {
    // An own release older than R12 is checked as R2000 and R12 DWG.
    if (s.type == int(kDbSaveDwg) && s.release < 16) continue;
    SCOPED_TRACE("saved as type " + std::to_string(s.type) + " release " + std::to_string(s.release));
    DwgBytes saved = save(loaded.db(), s.type, s.release);
    ASSERT_GT(saved.size(), 1000u);
    RealDb again(false);
    const OdResult read = dwgReadInto(again.db(), saved);
    if (const char* why = read == eOk ? nullptr : viewportSaveNotRead(path, s.type, s.release)) {
      std::printf("KNOWN %s as %d/%d: %s\n", path.c_str(), s.type, int(s.release), why);
      continue;
    }
    ASSERT_EQ(eOk, read);
    const bool r12 = s.release <= 16;
    EXPECT_EQ(!r12 ? before : s.type == int(kDbSaveDwg) ? beforeR12 : beforeR12Dxf, viewportFields(again.db(), r12));
    if (s.type == int(kDbSaveDwg) && s.release == 23 && gdalAvailable()) expectGdalReadsR2000(GetParam(), bytes, saved);
    if (s.type == int(kDbSaveDxf) && haveEzdxf) {
      EXPECT_EQ(0, ezdxfAuditErrors(saved, "viewports_" + std::to_string(s.release)));
    }
  }
  if (!haveEzdxf) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the viewports came back, the DXF written is not audited";
  if (!gdalAvailable()) GTEST_SKIP() << kOgrinfo << " is absent: the viewports came back, the R2000 DWG is not read independently";
}

INSTANTIATE_TEST_SUITE_P(Samples, DwgSampleViewports, ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})),
                         McSampleName());
