// The 2D polyline and its vertices: poly and vertex types, the vertex list with its sequence
// end, audit, transform, and the DWG, DXF and R12 DXF fields of both, with bad input.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeScale3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/entities/DxfGroupList.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Makes the entity of a record's type resident and lets it read its record.
class VertexListLoader : public OdDbFilerController
{
public:
  // Not owned. It must be set before the first record is read, because every object the loader
  // makes is added through it.
  RealDb* real = nullptr;
  // Called while the polyline reads its DXF data, to supply the records that follow its own. A
  // null result means that the next record is not one the loader knows.
  OdSmartPtr<OdDbObject> loadDxfObject(OdDbDxfFiler* filer) override
  {
    // A record starts with a group 0 that holds its type; with another code there is nothing to
    // load.
    if (filer->nextCode() != 0) return OdSmartPtr<OdDbObject>();
    const OdString type = filer->readString();
    OdDbObjectPtr object;
    if (type == OdString(OD_T("VERTEX"))) object = OdDb2dVertex::createObject();
    else if (type.compareNoCase(OD_T("SEQEND")) == 0) object = OdDbSequenceEnd::createObject();
    else if (type == OdString(OD_T("LINE"))) object = OdDbLine::createObject();
    else {
      // Gives the type group back to the filer, so that whoever reads next still finds the start
      // of this record, for example the ENDSEC after a sequence end.
      filer->pushBack();
      return OdSmartPtr<OdDbObject>();
    }
    // The object joins the drawing before it reads its fields, so it already has an id and a
    // database by then.
    real->add(object.get());
    object->readDxf(filer);
    return object;
  }
};

class Polyline2dTest : public SymtabDrawingTest
{
protected:
  Polyline2dTest() : SymtabDrawingTest(true) {}

  // Returns the polyline still open and without vertices; it closes when the last pointer to it
  // goes, which is what some tests rely on to get the sequence end.
  OdDb2dPolylinePtr resident()
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    add(p.get(), db->getModelSpaceId());
    return p;
  }
  // The vertex is loose: it has no id or owner until it is appended or inserted.
  OdDb2dVertexPtr vertexAt(double x, double y)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(x, y, 0));
    return v;
  }
  // Walks the list through the iterator, so it also works for a polyline that is not in a drawing.
  // The pointers keep the vertices open until the vector is cleared.
  std::vector<OdDb2dVertexPtr> vertices(const OdDb2dPolyline* p)
  {
    std::vector<OdDb2dVertexPtr> out;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
      out.push_back(OdDb2dVertex::castFrom(it->entity().get()));
    return out;
  }
  // The polyline's record and what follows it, read through the vertex loader.
  OdResult readRecord(OdDbObject* object, const std::string& text, int version = 29)
  {
    // Holds the stream and the filer that the loader works with, so it has to live until readDxf
    // returns.
    TestFiling in = inDrawing(asciiReading(text, version));
    OdSmartPtr<VertexListLoader> loader = OdRxObjectImpl<VertexListLoader>::createObject();
    loader->real = real.get();
    loader->setStream(in.stream.get());
    loader->setDwgVersion(version, 0);
    loader->setDatabase(db);
    // The loader is handed over only once its stream, version and database are set, since readDxf
    // may call it as soon as the polyline's own groups end.
    in.filer->setController(loader.get());
    return object->readDxf(in.filer.get());
  }
};


// Setting a poly type replaces the one before it, while closing and linetype generation are
// independent switches. A value that is no poly type is ignored here, unlike a bad vertex type,
// which raises an error.
TEST_F(Polyline2dTest, PolyTypeComesFromTheFlagsAndCurveType)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  EXPECT_EQ(k2dSimplePoly, p->polyType());
  p->setPolyType(k2dQuadSplinePoly);
  EXPECT_EQ(k2dQuadSplinePoly, p->polyType());
  p->setPolyType(k2dCubicSplinePoly);
  EXPECT_EQ(k2dCubicSplinePoly, p->polyType());
  p->setPolyType(k2dFitCurvePoly);
  EXPECT_EQ(k2dFitCurvePoly, p->polyType());
  p->setPolyType(OdDb2dPolyType(9));  // nothing changes
  EXPECT_EQ(k2dFitCurvePoly, p->polyType());
  p->makeClosed();
  p->setLinetypeGenerationOn();
  EXPECT_TRUE(p->isClosed());
  EXPECT_TRUE(p->isLinetypeGenerationOn());
  p->makeOpen();
  EXPECT_FALSE(p->isClosed());
  // A zero vector has no direction, so it is refused and the old normal stays; a longer one is
  // scaled to unit length, (0, 0, 5) to (0, 0, 1).
  EXPECT_EQ(eInvalidInput, codeOf([&] { p->setNormal(OdGeVector3d(0, 0, 0)); }));
  EXPECT_EQ(OdGeVector3d(0, 0, 1), p->normal());
  p->setNormal(OdGeVector3d(0, 0, 5));
  EXPECT_EQ(OdGeVector3d(0, 0, 1), p->normal());
  p->setElevation(2.0);
  OdGePlane plane;
  int planarity = 0;
  EXPECT_EQ(eOk, p->getPlane(plane, planarity));
  EXPECT_EQ(1, planarity);
  // The polyline's plane lies at its elevation along the normal, even when there are no vertices.
  EXPECT_NEAR(2.0, plane.pointOnPlane().z, 1e-12);
}

TEST_F(Polyline2dTest, VertexTypeFlagsAndTransform)
{
  struct Case { const char* flags; OdDb2dVertexType type; };
  // The control-point bit wins over the spline-fit one, which wins over the curve-fit one.
  const Case kCases[] = {{"24", k2dSplineCtlVertex}, {"9", k2dSplineFitVertex}, {"1", k2dCurveFitVertex}, {"2", k2dVertex}};
  // The first two rows set two type bits at once: 24 is 16 + 8 and 9 is 8 + 1. The last row sets
  // none of the type bits, so the vertex reads as a plain one.
  for (const Case& c : kCases) {
    OdDb2dVertexPtr read = OdDb2dVertex::createObject();
    add(read.get());
    TestFiling in = inDrawing(asciiReading(std::string(" 70\n") + c.flags + "\n  0\nEOF\n", 16));
    ASSERT_EQ(eOk, read->readDxfFieldsR12(in.filer.get()));
    EXPECT_EQ(c.type, read->vertexType()) << c.flags;
  }
  OdDb2dVertexPtr v = OdDb2dVertex::createObject();
  v->setVertexType(k2dSplineFitVertex);
  v->setVertexType(k2dCurveFitVertex);  // clears the other type bits
  EXPECT_EQ(k2dCurveFitVertex, v->vertexType());
  EXPECT_EQ(eInvalidInput, codeOf([&] { v->setVertexType(OdDb2dVertexType(4)); }));

  v->setVertexType(k2dVertex);
  v->setBulge(0.5);
  v->setStartWidth(1.0);
  v->setEndWidth(2.0);
  // Angle 0 points along +x, which makes the effect of the mirror easy to tell.
  v->setTangent(0.0);
  v->useTangent();
  OdGeMatrix3d mirror;
  mirror.setToMirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)));
  EXPECT_EQ(eOk, v->transformBy(mirror));
  EXPECT_EQ(-0.5, v->bulge());
  EXPECT_EQ(1.0, v->startWidth());
  // The mirror turns +x into -x. That direction is pi or -pi, so only the size of the angle is
  // compared.
  EXPECT_NEAR(3.14159265358979, std::fabs(v->tangent()), 1e-12);
  OdGeMatrix3d twice;
  twice.setToScaling(2.0);
  EXPECT_EQ(eOk, v->transformBy(twice));
  // The mirror keeps lengths, so only the scaling changes the end width: 2 * 2 = 4.
  EXPECT_EQ(4.0, v->endWidth());
  OdGeMatrix3d uneven;
  uneven.setToScaling(1.0, 3.0, 1.0);
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, v->transformBy(uneven));
  // The refused transform has changed nothing.
  EXPECT_EQ(4.0, v->endWidth());
  OdDbEntityPtr copy;
  // Not available for a vertex, even with the uniform matrix that transformBy has just accepted.
  EXPECT_EQ(eNotApplicable, v->getTransformedCopy(twice, copy));
}

// Equal non-zero widths go to a file as one negative value; copies always get both.
TEST_F(Polyline2dTest, VertexDwgWidths)
{
  OdDb2dPolylinePtr p = resident();
  // The sign marks a width that stands for both, and zero has no sign to carry the mark, so 0 and
  // 0 are written as two values. The field doubles counts the position as one item: 4 stands for
  // the signature C3ddd, 5 for C3dddd.
  struct Case { double start, end; OdDbFiler::FilerType kind; int doubles; };
  const Case kCases[] = {
      {2.0, 2.0, OdDbFiler::kFileFiler, 4},  // -2, bulge, tangent (and the position)
      {0.0, 0.0, OdDbFiler::kFileFiler, 5},
      {1.0, 3.0, OdDbFiler::kFileFiler, 5},
      {2.0, 2.0, OdDbFiler::kCopyFiler, 5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.start);
    OdDb2dVertexPtr v = vertexAt(1, 2);
    v->setStartWidth(c.start);
    v->setEndWidth(c.end);
    v->setVertexIdentifier(5);
    p->appendVertex(v.get());
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(c.kind, 27);
    filer->setDatabase(db);
    v->writeDwgFields(filer.get());
    const std::string signature = filer->signature();
    // The last C is where the vertex's own fields begin, so the check does not depend on what the
    // base classes write before it.
    const size_t own = signature.rfind('C');
    ASSERT_NE(std::string::npos, own);
    EXPECT_EQ(std::string("C3") + std::string(c.doubles - 1, 'd'), signature.substr(own)) << signature;
    filer->rewind();
    OdDb2dVertexPtr back = OdDb2dVertex::createObject();
    add(back.get());
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    // The single value -2 has to come back as start width 2 and end width 2.
    EXPECT_EQ(c.start, back->startWidth());
    EXPECT_EQ(c.end, back->endWidth());
    EXPECT_EQ(0, back->vertexIdentifier());  // 2007 files carry none
  }
}

// A new vertex takes over the polyline's colour, and its default width where its own is unset. The
// sequence end is not made with the first vertex but when the changed polyline closes.
TEST_F(Polyline2dTest, AppendInsertAndTheSequenceEndOnClose)
{
  OdDb2dPolylinePtr p = resident();
  p->setDefaultStartWidth(0.5);
  p->setColorIndex(3);
  const OdDbObjectId first = p->appendVertex(vertexAt(0, 0).get());
  EXPECT_FALSE(first.isNull());
  OdDb2dVertexPtr unset = vertexAt(5, 5);
  // A negative width means unset, so the vertex gets the polyline's default of 0.5 on insertion.
  unset->setStartWidth(-1.0);
  p->insertVertexAt(first, unset.get());
  // A null id puts the vertex at the front; another id puts it behind that vertex. The x values
  // end up as -1, 0, 5.
  p->insertVertexAt(OdDbObjectId(), vertexAt(-1, 0).get());
  const std::vector<OdDb2dVertexPtr> list = vertices(p.get());
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(-1.0, list[0]->position().x);
  EXPECT_EQ(5.0, list[2]->position().x);
  EXPECT_EQ(0.5, list[2]->startWidth());
  EXPECT_EQ(3, list[2]->colorIndex());
  EXPECT_EQ(eInvalidInput, codeOf([&] { p->insertVertexAt(first, nullptr); }));
  // While the polyline is still open after its first changes, the list has no sequence end yet.
  EXPECT_TRUE(p->openSequenceEnd(OdDbObject::kForRead).isNull());
  const OdDbObjectId id = p->objectId();
  p = OdDb2dPolylinePtr();  // closes it
  OdDb2dPolylinePtr reopened = OdDb2dPolyline::castFrom(id.openObject(OdDbObject::kForRead).get());
  OdDbSequenceEndPtr end = reopened->openSequenceEnd(OdDbObject::kForRead);
  ASSERT_FALSE(end.isNull());
  EXPECT_EQ(id, end->ownerId());
}

// A loose polyline keeps the given vertices itself, in order, and makes them resident when it is
// added to a drawing.
TEST_F(Polyline2dTest, VerticesGivenBeforeThePolylineIsResidentJoinWithIt)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  // The null id is no failure here: a loose vertex has no id to return, though the polyline has
  // taken it.
  EXPECT_TRUE(p->appendVertex(vertexAt(1, 0).get()).isNull());
  EXPECT_TRUE(p->appendVertex(vertexAt(2, 0).get()).isNull());
  EXPECT_TRUE(p->insertVertexAt(OdDbObjectId(), vertexAt(0, 0).get()).isNull());
  // The loose polyline walks the vertices it holds.
  std::vector<OdDb2dVertexPtr> held = vertices(p.get());
  ASSERT_EQ(3u, held.size());
  EXPECT_EQ(0.0, held[0]->position().x);
  EXPECT_EQ(2.0, held[2]->position().x);
  // A vertex with an id, or an insert behind one, cannot go to a loose owner.
  OdDb2dPolylinePtr other = resident();
  // A second polyline, in the drawing, supplies a vertex that already has an id.
  const OdDbObjectId placed = other->appendVertex(vertexAt(9, 9).get());
  OdDb2dVertexPtr residentVertex = OdDb2dVertex::castFrom(placed.openObject(OdDbObject::kForWrite).get());
  EXPECT_EQ(eOwnerNotInDatabase, codeOf([&] { p->appendVertex(residentVertex.get()); }));
  // The vertex is closed before the next attempt, which needs only its id.
  residentVertex = OdDb2dVertexPtr();
  EXPECT_EQ(eOwnerNotInDatabase, codeOf([&] { p->insertVertexAt(placed, vertexAt(8, 8).get()); }));
  other = OdDb2dPolylinePtr();

  // This one call also gives the held vertices their ids and their owner.
  add(p.get(), db->getModelSpaceId());
  const OdDbObjectId id = p->objectId();
  std::vector<OdDb2dVertexPtr> joined = vertices(p.get());
  ASSERT_EQ(3u, joined.size());
  for (size_t i = 0; i < joined.size(); ++i) {
    EXPECT_FALSE(joined[i]->objectId().isNull());
    EXPECT_EQ(id, joined[i]->ownerId());
    // The x values were chosen as 0, 1, 2 in list order, so they show that joining kept the order.
    EXPECT_EQ(double(i), joined[i]->position().x);
  }
  // Both vectors hold the vertices open, so they are emptied before the polyline is closed.
  joined.clear();
  held.clear();
  p = OdDb2dPolylinePtr();  // closes it: the list gets its sequence end
  OdDb2dPolylinePtr reopened = OdDb2dPolyline::castFrom(id.openObject(OdDbObject::kForRead).get());
  EXPECT_FALSE(reopened->openSequenceEnd(OdDbObject::kForRead).isNull());
  EXPECT_EQ(3u, vertices(reopened.get()).size());
}

TEST_F(Polyline2dTest, AuditAddsTheMissingVertex)
{
  OdDb2dPolylinePtr p = resident();
  p->setColorIndex(3);
  OdDb2dVertexPtr only = vertexAt(3, 4);
  p->appendVertex(only.get());
  // The colour agrees with the polyline's, so the missing vertex is the only thing left for the
  // audit to report.
  only->setColorIndex(3);
  only.release();
  // Closing the changed polyline ends its list.
  const OdDbObjectId id = p->objectId();
  p.release();
  // Opened for write, because an audit that fixes will add to the list.
  p = id.openObject(OdDbObject::kForWrite);
  AuditRun report = auditRun(true);
  p->audit(report.info());
  EXPECT_EQ(1, report.found());
  EXPECT_EQ(1, report.fixed());
  ASSERT_EQ(1u, report.printed().size());
  EXPECT_EQ("Has only 1 vertices | Not >= 2 | 1 vertices added", report.printed()[0]);
  const std::vector<OdDb2dVertexPtr> list = vertices(p.get());
  ASSERT_EQ(2u, list.size());
  // The added vertex takes the position of the only one there was.
  EXPECT_EQ(OdGePoint3d(3, 4, 0), list[1]->position());
  // The added vertex has the polyline's properties: a second audit finds nothing.
  EXPECT_EQ(3, list[1]->colorIndex());
  AuditRun again = auditRun(true);
  p->audit(again.info());
  EXPECT_EQ(0, again.found());
}

TEST_F(Polyline2dTest, AuditGivesVerticesTheOwnersPropertiesAndEndsTheList)
{
  OdDb2dPolylinePtr p = resident();
  p->appendVertex(vertexAt(0, 0).get());
  OdDb2dVertexPtr odd = vertexAt(1, 0);
  p->appendVertex(odd.get());
  // Set after appending, since a new vertex takes over the polyline's colour and the difference
  // would be lost.
  odd->setColorIndex(1);
  odd->setLinetype(db->getLinetypeContinuousId());
  odd.release();
  // A list without its sequence end (the polyline was never closed), and a vertex whose colour
  // and linetype are not the polyline's.
  for (bool fix : {false, true}) {
    // The run that only reports comes first. It has to leave everything as it was, so the fixing
    // run finds the same three errors.
    SCOPED_TRACE(fix);
    AuditRun report = auditRun(fix);
    report.clearPrinted();
    p->audit(report.info());
    EXPECT_EQ(3, report.found());
    EXPECT_EQ(fix ? 3 : 0, report.fixed());
    ASSERT_EQ(3u, report.printed().size());
    EXPECT_EQ("Entry object SEQEND | Invalid | Created", report.printed()[0]);
    EXPECT_EQ("LineType Continuous doesn't match to owner | Should match to owner | Set to default LineType \"ByLayer\"",
              report.printed()[1]);
    EXPECT_EQ("Color 1 doesn't match to owner | Should match to owner | Set to 256", report.printed()[2]);
    // The sequence end exists only after the run that fixes.
    EXPECT_EQ(fix, !p->openSequenceEnd(OdDbObject::kForRead).isNull());
  }
  const std::vector<OdDb2dVertexPtr> list = vertices(p.get());
  ASSERT_EQ(2u, list.size());
  EXPECT_EQ(256, list[1]->colorIndex());
  EXPECT_EQ(p->linetypeId(), list[1]->linetypeId());
  EXPECT_EQ(p->openSequenceEnd(OdDbObject::kForRead)->ownerId(), p->objectId());
  AuditRun again = auditRun(true);
  p->audit(again.info());
  EXPECT_EQ(0, again.found());
}

TEST_F(Polyline2dTest, AuditDropsRepeatedAndForeignEntriesAndMendsTheCurveType)
{
  OdDb2dPolylinePtr p = resident();
  // Curve type 3 in group 75 is the first of the three errors to be built in; the two vertices and
  // the sequence end are in order.
  const std::string text =
      "100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 75\n3\n"
      "  0\nVERTEX\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n1\n 20\n2\n 30\n0\n"
      "  0\nVERTEX\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n3\n 20\n4\n 30\n0\n"
      "  0\nSEQEND\n100\nAcDbEntity\n  8\n0\n  0\nENDSEC\n";
  ASSERT_EQ(eOk, readRecord(p.get(), text));
  OdDbLinePtr line = OdDbLine::createObject();
  // The line is owned by the polyline, so it is wrong in the list because of its type and not
  // because of its owner.
  add(line.get(), p->objectId());
  // The list as a damaged file could leave it: the first vertex twice, and a line.
  OdDb2dPolylineImpl* impl = static_cast<OdDb2dPolylineImpl*>(OdDbObjectImpl::getImpl(p.get()));
  const OdDbObjectId first = impl->entityIds()[0];
  impl->entityIds().push_back(first);
  impl->entityIds().push_back(line->objectId());
  // Closes the line, so that the audit can open it through the list.
  line.release();
  AuditRun report = auditRun(true);
  report.clearPrinted();
  p->audit(report.info());
  EXPECT_EQ(3, report.found());
  EXPECT_EQ(3, report.fixed());
  ASSERT_EQ(3u, report.printed().size());
  // The reference between the parentheses is not fixed by the test, so the message is compared in
  // two parts around it.
  EXPECT_NE(std::string::npos, report.printed()[0].find("Multiple entries of reference (")) << report.printed()[0];
  EXPECT_NE(std::string::npos, report.printed()[0].find(") | Invalid | Removed")) << report.printed()[0];
  EXPECT_EQ("Invalid subentity type AcDbLine | Invalid | Removed", report.printed()[1]);
  EXPECT_EQ("Curves and smooth surface type (3) | Not 0, 5, 6, or 8 | Set to 0", report.printed()[2]);
  // The list held 2 + 2 entries and two are removed. The first mention of the repeated vertex
  // stays.
  EXPECT_EQ(2u, impl->entityIds().size());
  EXPECT_EQ(0, impl->m_curveType);
  EXPECT_EQ(2u, vertices(p.get()).size());
}

TEST_F(Polyline2dTest, DxfGroupsOfTheFileAndTheBagFiler)
{
  OdDb2dPolylinePtr p = resident();
  TestFiling out = inDrawing(makeAsciiFiling(29));
  p->writeDxfFields(out.filer.get());
  const std::string text = groupList(out.bytes());
  const size_t own = text.find("100=AcDb2dPolyline");
  ASSERT_NE(std::string::npos, own);
  // A new polyline writes only group 66 and its point; flags, widths, thickness and normal at
  // their defaults leave no group.
  EXPECT_EQ("100=AcDb2dPolyline 66=1 10=0.0 20=0.0 30=0.0 ", text.substr(own));

  // The vertex writes the polyline's elevation, whatever z it holds, and leaves out the
  // default widths.
  p->setElevation(5.0);
  p->setDefaultStartWidth(0.5);
  OdDb2dVertexPtr v = vertexAt(1, 2);
  v->setPosition(OdGePoint3d(1, 2, 9));
  // The start width equals the polyline's default and is left out. The end width 2 differs from
  // the default, so group 41 is written.
  v->setStartWidth(0.5);
  v->setEndWidth(2.0);
  // The vertex needs its owner to write: the elevation for group 30 and the default widths come
  // from the polyline.
  p->appendVertex(v.get());
  TestFiling vertexOut = inDrawing(makeAsciiFiling(29));
  v->writeDxfFields(vertexOut.filer.get());
  const std::string vertexText = groupList(vertexOut.bytes());
  const std::string expected = "100=AcDbVertex 100=AcDb2dVertex 10=1.0 20=2.0 30=5.0 41=2.0 ";
  EXPECT_NE(std::string::npos, vertexText.find(expected)) << vertexText;
  // The expected groups must also be the last ones, so an extra group behind them fails the test.
  EXPECT_EQ(vertexText.size(), vertexText.find(expected) + expected.size()) << vertexText;

  OdDbVertexPtr loose = OdDb2dVertex::createObject();
  TestFiling none = inDrawing(makeAsciiFiling(29));
  // Without an owner there is no elevation to take, so the write raises an error.
  EXPECT_EQ(eOwnerNotInDatabase, codeOf([&] { loose->writeDxfFields(none.filer.get()); }));
}

TEST_F(Polyline2dTest, DxfRecordWithVerticesAndSequenceEnd)
{
  // Elevation 2 and default widths 0.5 and 1 are given in the polyline's own groups. The first
  // vertex has no widths, the second only a start width of 0.25, so its end width falls back to 1.
  OdDb2dPolylinePtr p = resident();
  const std::string text =
      "100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n2\n 40\n0.5\n 41\n1.0\n"
      "  0\nVERTEX\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n1\n 20\n2\n 30\n0\n"
      "  0\nLINE\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n"
      "  0\nVERTEX\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n3\n 20\n4\n 30\n0\n 40\n0.25\n"
      "  0\nSEQEND\n100\nAcDbEntity\n  8\n0\n  0\nENDSEC\n";
  AuditRun report = auditRun(true);
  ASSERT_EQ(eOk, readRecord(p.get(), text));
  EXPECT_EQ(2.0, p->elevation());
  const std::vector<OdDb2dVertexPtr> list = vertices(p.get());
  ASSERT_EQ(2u, list.size());
  // Unset widths take the polyline's defaults.
  EXPECT_EQ(0.5, list[0]->startWidth());
  EXPECT_EQ(1.0, list[0]->endWidth());
  EXPECT_EQ(0.25, list[1]->startWidth());
  EXPECT_EQ(1.0, list[1]->endWidth());
  EXPECT_FALSE(p->openSequenceEnd(OdDbObject::kForRead).isNull());
  // The line between the vertices is not taken.
  EXPECT_LT(0u, real->warnings.size() + report.printed().size());

  // A vertex list that ends without its sequence end.
  OdDb2dPolylinePtr cut = resident();
  const std::string unended =
      "100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n"
      "  0\nVERTEX\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n1\n 20\n2\n 30\n0\n";
  // Reading may fail by a returned code or by an exception. The lambda turns a bad code into an
  // exception, so codeOf reports both in the same way.
  EXPECT_NE(eOk, codeOf([&] {
              const OdResult result = readRecord(cut.get(), unended);
              if (result != eOk) throw OdError(result);
            }));
}

TEST_F(Polyline2dTest, R12ElevationAndNormal)
{
  struct Case { const char* groups; double elevation; OdGeVector3d normal; };
  // Group 38 gives the elevation only when the point has no z of its own: in the second row the
  // 1.0 of group 30 wins over the 2.0 of group 38. A lone group 230 sets the z of the normal.
  const Case kCases[] = {
      {" 66\n1\n 38\n2.0\n", 2.0, OdGeVector3d(0, 0, 1)},
      {" 66\n1\n 10\n0\n 20\n0\n 30\n1.0\n 38\n2.0\n", 1.0, OdGeVector3d(0, 0, 1)},
      {" 66\n1\n230\n-1\n", 0.0, OdGeVector3d(0, 0, -1)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.groups);
    OdDb2dPolylinePtr p = resident();
    TestFiling in = inDrawing(asciiReading(std::string(c.groups) + "  0\nEOF\n", 16));
    ASSERT_EQ(eOk, p->readDxfFieldsR12(in.filer.get()));
    // The reader stops at the next group 0 and leaves it unread for whoever comes next.
    EXPECT_EQ(0, in.filer->nextCode());
    EXPECT_EQ(c.elevation, p->elevation());
    EXPECT_EQ(c.normal, p->normal());
  }
  // R12 before AC1005: the vertex's group 10 is 2D.
  OdDb2dPolylinePtr p = resident();
  OdDb2dVertexPtr v = vertexAt(1, 2);
  p->appendVertex(v.get());
  TestFiling old = inDrawing(makeAsciiFiling(11));
  v->writeDxfFieldsR12(old.filer.get());
  // The text is searched for a whole group 30 line, so other numbers that contain 30 do not count.
  EXPECT_EQ(std::string::npos, old.bytes().find(" 30\r\n"));
  OdDb2dVertexPtr back = OdDb2dVertex::createObject();
  add(back.get());
  // Flag 16 is the control-point bit. There are no groups 40 and 41, which leaves the widths
  // unset.
  TestFiling in = inDrawing(asciiReading(" 10\n1\n 20\n2\n 30\n3\n 70\n16\n 42\n0.5\n  0\nEOF\n", 16));
  ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
  EXPECT_EQ(OdGePoint3d(1, 2, 3), back->position());
  EXPECT_EQ(k2dSplineCtlVertex, back->vertexType());
  EXPECT_EQ(-1.0, back->startWidth());  // unset until the polyline's read completes
}

// Every field has a value that differs from a new polyline's, so one that is lost on the way shows
// up. The vertex list has only to be read without an error; its vertices are not compared.
TEST_F(Polyline2dTest, DwgFieldsRoundTripWithTheVertexList)
{
  OdDb2dPolylinePtr p = resident();
  p->setPolyType(k2dQuadSplinePoly);
  p->setDefaultEndWidth(0.75);
  p->setElevation(-3.0);
  p->setThickness(1.5);
  // The normal is not the default z axis, so it cannot come back right by being left out.
  p->setNormal(OdGeVector3d(0, 1, 0));
  p->appendVertex(vertexAt(0, 0).get());
  p->appendVertex(vertexAt(1, 1).get());
  for (int version : {23, 25, 29}) {
    SCOPED_TRACE(version);
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
    filer->setDatabase(db);
    p->writeDwgFields(filer.get());
    // Puts the filer back to its first recorded value before it is read.
    filer->rewind();
    // A new polyline for each version keeps values read in one round from hiding a loss in the
    // next.
    OdDb2dPolylinePtr back = resident();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(k2dQuadSplinePoly, back->polyType());
    EXPECT_EQ(0.75, back->defaultEndWidth());
    EXPECT_EQ(-3.0, back->elevation());
    EXPECT_EQ(1.5, back->thickness());
    EXPECT_EQ(OdGeVector3d(0, 1, 0), back->normal());
  }
}

}  // namespace
