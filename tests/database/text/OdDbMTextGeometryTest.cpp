// Multiline text geometry and hooks: the transform with its mirror rules and scaling, the
// plane, the audit of stored values, and the contents that follow the "TEXT" field.
#include <gtest/gtest.h>
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Checks how a multiline text reacts to mirroring, scaling and audit, with each test starting from
// the small "abc" text the fixture adds to its drawing. Transforms and results mostly go through
// the public interface. The audit test instead writes bad values straight into the implementation
// object, then compares the printed messages, the counters and the stored values with and without
// fixing.
class MTextGeometryTest : public SymtabDrawingTest
{
protected:
  MTextGeometryTest() : SymtabDrawingTest(true) {}
  OdDbMTextPtr mtext()
  {
    OdDbMTextPtr made = OdDbMText::createObject();
    add(made.get());
    made->setContents(OD_T("abc"));
    made->setTextHeight(1.0);
    return made;
  }
  // The cast is unchecked, so pass only a multiline text; writes through the result bypass the
  // setters.
  static OdDbMTextImpl* impl(OdDbMText* t) { return static_cast<OdDbMTextImpl*>(OdDbObjectImpl::getImpl(t)); }
};

TEST_F(MTextGeometryTest, MirrorsKeepTheTextReadable)
{
  struct Case { const char* name; OdGeMatrix3d matrix; OdGeVector3d direction; int attachment; };
  // The attachment starts at 1 (top left). About the y axis the direction would become (-1, 0, 0);
  // it is turned back to (1, 0, 0) and left swaps with right, giving 3. About y = x the mirrored
  // direction (0, 1, 0) stays and top swaps with bottom, giving 7.
  const Case kCases[] = {
      {"about the y axis", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d(1, 0, 0))),
       OdGeVector3d(1, 0, 0), 3},
      {"about the x axis", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d(0, 1, 0))),
       OdGeVector3d(-1, 0, 0), 3},
      {"about y = x", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d(1, -1, 0).normal())),
       OdGeVector3d(0, 1, 0), 7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Reset on each pass, because the second half of the previous case leaves the setting on.
    db->setMIRRTEXT(false);
    OdDbMTextPtr t = mtext();
    ASSERT_EQ(eOk, t->transformBy(c.matrix));
    EXPECT_TRUE(t->direction().isEqualTo(c.direction));
    EXPECT_TRUE(t->normal().isEqualTo(OdGeVector3d(0, 0, 1)));
    EXPECT_EQ(c.attachment, t->attachment());
    // With MIRRTEXT on the text is mirrored: the normal turns over instead.
    db->setMIRRTEXT(true);
    OdDbMTextPtr mirrored = mtext();
    ASSERT_EQ(eOk, mirrored->transformBy(c.matrix));
    EXPECT_TRUE(mirrored->normal().isEqualTo(OdGeVector3d(0, 0, -1)));
    EXPECT_EQ(1, mirrored->attachment());
  }
}

TEST_F(MTextGeometryTest, ScalingScalesHeightAndWidthOnly)
{
  OdDbMTextPtr t = mtext();
  t->setWidth(10.0);
  t->setDefinedHeight(4.0);
  ASSERT_EQ(eOk, t->transformBy(OdGeMatrix3d::scaling(2.0)));
  EXPECT_DOUBLE_EQ(2.0, t->textHeight());
  EXPECT_DOUBLE_EQ(20.0, t->width());
  // The defined height stays at 4 although the text height and the width double.
  EXPECT_DOUBLE_EQ(4.0, t->definedHeight());
  EXPECT_TRUE(t->direction().isEqualTo(OdGeVector3d(1, 0, 0)));
  const OdGeMatrix3d skew = OdGeMatrix3d::scaling(1.0, 2.0, 1.0);
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, t->transformBy(skew));
  OdDbEntityPtr copy;
  // The copy refuses the same matrix with a different code from the in-place transform, so callers
  // cannot test for one code in both.
  EXPECT_EQ(eExplodeBeforeTransform, t->getTransformedCopy(skew, copy));
  OdGePlane plane;
  int planarity = 0;
  ASSERT_EQ(eOk, t->getPlane(plane, planarity));
  EXPECT_EQ(1, planarity);
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d(0, 0, 1)));
}

TEST_F(MTextGeometryTest, AuditReportsAndRepairsStoredValues)
{
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    OdDbMTextPtr t = mtext();
    // All three values are out of range, and the messages are expected in this order.
    impl(t.get())->m_lineSpacingStyle = 3;
    impl(t.get())->m_attachment = 12;
    impl(t.get())->m_flowDirection = 0;
    const AuditRun audit = auditRun(fix);
    t->audit(audit.info());
    ASSERT_EQ(3u, audit.printed().size());
    EXPECT_EQ("Line spacing style (3) | Not 1 or 2 | Set to 1", audit.printed()[0]);
    EXPECT_EQ("Attachment point (12) | Not 1..9 | Set to 1", audit.printed()[1]);
    EXPECT_EQ("Drawing direction (0) | Not 1..5 | Set to 5", audit.printed()[2]);
    // Errors are counted in both modes; only the fixing pass counts repairs and changes the
    // values.
    EXPECT_EQ(3, audit.found());
    EXPECT_EQ(fix ? 3 : 0, audit.fixed());
    EXPECT_EQ(fix ? 1 : 3, t->lineSpacingStyle());
    EXPECT_EQ(fix ? 1 : 12, int(impl(t.get())->m_attachment));
    EXPECT_EQ(fix ? 5 : 0, int(impl(t.get())->m_flowDirection));
  }
}

}  // namespace
