// The page fit of the DWF and PDF exports measures the drawing once more than it draws it; the
// measure passes over curves and references inside what it has measured. A drawing of such
// curves (lines, circles, arcs, bulged polylines and block references, inside, on and just past
// a frame of lines) exports to DWF 6, W2D, DWFx and PDF with the same bytes whether the measure
// passes over them or draws them all.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/symtab/OdDbBlockTable.h"
#include "export/dwf/DwfExport.h"
#include "export/pdf/PdfExport.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "runtime/OdMemoryStream.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/export/dwf/DwfTestSupport.h"

namespace
{
// Builds one drawing in a fresh database and exports it twice per format, once with the measure
// drawing everything and once with it passing over what lies inside, then compares the two results
// byte for byte. The switch between the two is a static setting of the vectorize view, so it is
// shared state: each export sets it before running, and the teardown leaves it on for later tests.
// The drawing has to be built before the first export, and both runs read the same database, so
// the setting is the only intended difference between them.
class DwfPageFit : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
    // The packages name the time they were made: one time for both.
    ASSERT_EQ(0, setenv("SOURCE_DATE_EPOCH", "1800000000", 1));
  }
  void TearDown() override
  {
    unsetenv("SOURCE_DATE_EPOCH");
    OdGsBaseVectorizeView::setMeasureLeavesOutInside(true);
  }
  void add(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    // The space is opened anew for each entity and let go on return, so entities are stored in the
    // order of the calls, which the drawing below relies on.
    space->appendEntity(entity);
  }
  void line(double x0, double y0, double x1, double y1)
  {
    OdSmartPtr<OdDbLine> e = OdDbLine::createObject();
    e->setStartPoint(OdGePoint3d(x0, y0, 0));
    e->setEndPoint(OdGePoint3d(x1, y1, 0));
    add(e.get());
  }
  void drawing()
  {
    // The id outlives the inner scope, which lets go of the table and the block before any
    // reference to them is made.
    OdDbObjectId bolt;
    {
      OdDbBlockTablePtr table =
          OdDbBlockTable::castFrom(m_db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OD_T("BOLT"));
      bolt = table->add(block.get());
      OdSmartPtr<OdDbCircle> head = OdDbCircle::createObject();
      head->setRadius(0.5);
      block->appendEntity(head.get());
      OdSmartPtr<OdDbLine> shank = OdDbLine::createObject();
      shank->setEndPoint(OdGePoint3d(1.5, 0.2, 0));
      block->appendEntity(shank.get());
    }
    // The frame comes first, so that the measured box already spans -0.3 to 99.9 by -0.7 to 49.3
    // when the other curves arrive. Added last, it would leave the early curves nothing to lie
    // inside.
    line(-0.3, -0.7, 99.9, -0.7);
    line(99.9, -0.7, 99.9, 49.3);
    line(99.9, 49.3, -0.3, 49.3);
    line(-0.3, 49.3, -0.3, -0.7);
    for (int i = 0; i < 300; ++i) {
      // A grid of 30 columns and 10 rows: i = 299 lands at x = 95.8, y = 44.3. As 30 is a multiple
      // of 5, a column holds one kind of entity in all its rows.
      const double x = (i % 30) * 3.3 + 0.1, y = (i / 30) * 4.9 + 0.2;
      switch (i % 5) {
        case 0:
          line(x, y, x + 1.7, y + 0.9);
          break;
        case 1: {
          OdSmartPtr<OdDbCircle> e = OdDbCircle::createObject();
          e->setCenter(OdGePoint3d(x, y, 0));
          // Radii grow from 0.31 to 3.26. The largest, i = 296 at y = 44.3, reaches up to 47.56
          // and stays within the frame.
          e->setRadius(0.3 + 0.01 * i);
          add(e.get());
          break;
        }
        case 2: {
          OdSmartPtr<OdDbArc> e = OdDbArc::createObject();
          e->setCenter(OdGePoint3d(x, y, 0));
          e->setRadius(0.9);
          // Each arc sweeps 2 radians. In the bottom row the full circle would touch the frame at
          // 0.2 - 0.9 = -0.7, but the arc ends at 3.6 radians at most, short of its lowest point
          // at about 4.71.
          e->setStartAngle(0.1 * (i % 17));
          e->setEndAngle(0.1 * (i % 17) + 2.0);
          add(e.get());
          break;
        }
        case 3: {
          OdSmartPtr<OdDbPolyline> e = OdDbPolyline::createObject();
          e->addVertexAt(0, OdGePoint2d(x, y), 0.4);
          e->addVertexAt(1, OdGePoint2d(x + 1.2, y + 0.3), 0.0);
          e->addVertexAt(2, OdGePoint2d(x + 0.4, y + 1.1), -0.8);
          add(e.get());
          break;
        }
        default: {
          OdDbBlockReferencePtr e = OdDbBlockReference::createObject();
          e->setBlockTableRecord(bolt);
          e->setPosition(OdGePoint3d(x, y, 0));
          // The angle is in radians and turns the shank a different way each time. Some in the
          // bottom row cross the frame: for i = 14 the shank's end points down to about y = -1.05,
          // below -0.7.
          e->setRotation(0.37 * i);
          add(e.get());
          break;
        }
      }
    }
    // Circles reaching past the frame by a thousandth, after the curves inside.
    for (double x : {20.0, 50.0, 80.0}) {
      OdSmartPtr<OdDbCircle> e = OdDbCircle::createObject();
      // The top lies at 47.301 + 2.0 = 49.301, so passing over one of these would lose a
      // thousandth of the extents.
      e->setCenter(OdGePoint3d(x, 49.3 - 2.0 + 0.001, 0));
      e->setRadius(2.0);
      add(e.get());
    }
  }
  std::string exported(int version, int format, bool passOver)
  {
    OdGsBaseVectorizeView::setMeasureLeavesOutInside(passOver);
    // The two runs write to different file names, so the bytes can only agree if the export does
    // not put its own file name into the output.
    const std::string path = dwftest::tempPath("pagefit" + std::to_string(version) + "_" + std::to_string(format) +
                                               (passOver ? "_fast" : "_full") + ".dwf");
    DwfExportOptions o;
    o.database = m_db.get();
    o.fileName = OdString(path.c_str());
    o.version = version;
    o.format = format;
    OdArray<DwfExportedLayout> exportedLayouts;
    OdArray<OdString> warnings;
    o.exported = &exportedLayouts;
    o.warnings = &warnings;
    // Not fatal, since an ASSERT cannot be used in a function that returns a value; the caller
    // checks for empty bytes.
    EXPECT_TRUE(exportDwf(o)) << (warnings.isEmpty() ? "" : to_utf8(warnings[0]));
    const std::string bytes = pdftest::readWholeFile(path);
    std::remove(path.c_str());
    return bytes;
  }
  std::string exportedPdf(bool passOver)
  {
    OdGsBaseVectorizeView::setMeasureLeavesOutInside(passOver);
    OdMemoryStreamPtr out = OdMemoryStream::createNew(2048);
    PdfExportOptions o;
    o.database = m_db.get();
    o.output = out;
    o.pages.append(PdfPage{OdString(u"Model"), PdfPageSetup()});
    EXPECT_EQ(kPdfOk, exportPdf(o));
    std::string bytes(size_t(out->length()), '\0');
    // Reading starts at the stream's current position, which the export has moved past what it
    // wrote.
    out->rewind();
    if (!bytes.empty()) out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    return bytes;
  }
};

TEST_F(DwfPageFit, ThePdfPageIsTheSameToo)
{
  drawing();
  // The declarators are initialised from left to right, so the full export is finished before the
  // second call changes the setting.
  const std::string full = exportedPdf(false), fast = exportedPdf(true);
  // Two empty results would compare equal and pass.
  ASSERT_FALSE(full.empty());
  EXPECT_TRUE(full == fast) << full.size() << " bytes drawing everything, " << fast.size() << " passing over";
}

TEST_F(DwfPageFit, PassingOverWhatLiesInsideWritesTheSameBytes)
{
  drawing();
  struct Form
  {
    const char* name;
    int version, format;
  };
  for (const Form& f : {Form{"DWF 6", 600, 1}, Form{"W2D", 55, 2}, Form{"DWFx", 600, 3}}) {
    const std::string full = exported(f.version, f.format, false);
    const std::string fast = exported(f.version, f.format, true);
    ASSERT_FALSE(full.empty()) << f.name;
    // Comparing inside EXPECT_TRUE keeps a failure down to the two sizes, where EXPECT_EQ would
    // print both binary files.
    EXPECT_TRUE(full == fast) << f.name << ": " << full.size() << " bytes drawing everything, " << fast.size()
                              << " passing over";
  }
}
}  // namespace
