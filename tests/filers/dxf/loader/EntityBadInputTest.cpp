// Damaged entity records in a DXF file: a vertex list without its sequence end, a text with a
// style the drawing lacks, a block reference to a missing block, zero and non-unit normals and
// a coordinate that is not a number. The drawing loads, the audit reports and repairs, and the
// repaired drawing saves to DXF that our reader and an independent one read again.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/text/OdDbText.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace
{
// R12 form: no header, the entities alone.
const char* const kDamaged =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  8\n0\n 10\nnan\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
    "  0\nTEXT\n  8\n0\n  7\nNOSUCHSTYLE\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n1.0\n  1\nhello\n"
    "  0\nINSERT\n  8\n0\n  2\nNOSUCHBLOCK\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
    "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n1.0\n210\n0.0\n220\n0.0\n230\n0.0\n"
    "  0\nARC\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n1.0\n 50\n0.0\n 51\n90.0\n210\n0.0\n220\n0.0\n230\n2.0\n"
    "  0\nPOLYLINE\n  8\n0\n 66\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
    "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
    "  0\nVERTEX\n  8\n0\n 10\n1.0\n 20\n0.0\n 30\n0.0\n"
    "  0\nENDSEC\n  0\nEOF\n";

using EntityBadInput = DxfLoadTest;

TEST_F(EntityBadInput, DamagedRecordsLoadAuditAndSaveAgain)
{
  const int loaded = load(kDamaged, true);
  ASSERT_EQ(0, loaded) << warnings();
  OdDbDatabase* db = drawing->db();
  // The load reports and repairs through the audit information it was given.
  OdDbAuditInfo* info = drawing->auditInfo();
  EXPECT_LT(0, info->numErrors()) << ::testing::PrintToString(drawing->printed) << warnings();
  EXPECT_EQ(info->numErrors(), info->numFixes());

  // After the repair a second audit has nothing left to do.
  OdDbAuditInfo* again = drawing->restartAudit(true);
  db->audit(again);
  EXPECT_EQ(0, again->numErrors()) << ::testing::PrintToString(drawing->printed);

  // What the repairs left in model space.
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  int kinds = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject().get());
    if (OdDbLine* line = OdDbLine::castFrom(entity.get()).get()) {
      ++kinds;
      EXPECT_FALSE(std::isnan(line->startPoint().x));
    } else if (OdDbText* text = OdDbText::castFrom(entity.get()).get()) {
      ++kinds;
      EXPECT_FALSE(OdDbTextStyleTableRecord::castFrom(text->textStyle().openObject().get()).isNull());
    } else if (OdDbBlockReference* insert = OdDbBlockReference::castFrom(entity.get()).get()) {
      ++kinds;
      EXPECT_FALSE(OdDbBlockTableRecord::castFrom(insert->blockTableRecord().openObject().get()).isNull());
    } else if (OdDbCircle* circle = OdDbCircle::castFrom(entity.get()).get()) {
      ++kinds;
      EXPECT_NEAR(1.0, circle->normal().length(), 1e-12);
    } else if (OdDb2dPolyline* polyline = OdDb2dPolyline::castFrom(entity.get()).get()) {
      ++kinds;
      // Cut off by the end of the section: kept with its vertices and given its sequence end.
      EXPECT_FALSE(polyline->openSequenceEnd(OdDbObject::kForRead).isNull());
      int vertices = 0;
      for (OdDbObjectIteratorPtr v = polyline->vertexIterator(); !v->done(); v->step()) ++vertices;
      EXPECT_EQ(2, vertices);
    }
  }
  EXPECT_EQ(5, kinds);
  EXPECT_EQ(std::string::npos, warnings().find("ENDSEC")) << warnings();

  for (OdInt32 release : {16, 23, 29}) {
    SCOPED_TRACE(release);
    const std::string written = dxfSave(db, release, false);
    EXPECT_EQ(std::string::npos, written.find("\nnan")) << "a coordinate that is not a number was written";
    if (mc_ezdxf_available()) {
      const EzdxfReport report = ezdxfRead(written, "bad" + std::to_string(release));
      EXPECT_TRUE(report.ran) << report.text;
      EXPECT_EQ(0, report.errors) << report.text;
    }
    std::unique_ptr<RealDb> kept = std::move(drawing);
    EXPECT_EQ(0, load(written)) << warnings();
    drawing = std::move(kept);
    db = drawing->db();
  }
  if (!mc_ezdxf_available()) GTEST_SKIP() << "the independent reader (python3-ezdxf) is not installed";
}

}  // namespace
