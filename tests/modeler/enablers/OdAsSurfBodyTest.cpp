// The AutoSurf body and its surface records: what the module registers, the records and the
// body through DWG and DXF of the releases that hold them, and how the body draws.
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/filing/OdBagFiler.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbBodyImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbSurface.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/enablers/OdAsAnalyticSurface.h"
#include "modeler/enablers/OdAsRevolve.h"
#include "modeler/enablers/OdAsSurfBody.h"
#include "modeler/enablers/OdAsUndefined.h"
#include "modeler/enablers/OdIdComplexEntity.h"
#include "modeler/enablers/OdIdObjectToNotify.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "tests/modeler/enablers/IdViewTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{

// Every member of a record, as text.
std::string recordText(const OdAsSurface* record)
{
  if (!record) return "none";
  std::string text = "type " + std::to_string(record->type());
  if (const OdAsUndefined* u = dynamic_cast<const OdAsUndefined*>(record))
    return text + " " + std::to_string(u->int74) + " " + std::to_string(u->int75) + " " + idNum(u->val41);
  if (const OdAsAnalyticSurface* a = dynamic_cast<const OdAsAnalyticSurface*>(record))
    return text + " " + idXyz(a->pt10) + idXyz(a->vec11) + idXyz(a->vec12) + " " + idNum(a->val50) + " " +
           idNum(a->val51) + " " + idNum(a->val42) + " " + idNum(a->val43) + " " + idNum(a->val44);
  const OdAsRevolve* r = dynamic_cast<const OdAsRevolve*>(record);
  text += " " + idXyz(r->pt10) + idXyz(r->vec11) + " " + idNum(r->val50) + " " + idNum(r->val51) + " " +
          std::to_string(r->int75) + " 45:";
  for (double v : r->vals45) text += " " + idNum(v);
  text += " 13:";
  for (const OdGePoint3d& p : r->pts13) text += " " + idXyz(p);
  text += " 46:";
  for (double v : r->vals46) text += " " + idNum(v);
  return text;
}

// A record of the type with a non-default value in every member it files.
OdAsSurface* sampleRecord(int type)
{
  OdAsSurface* record = OdAsSurface::create(type);
  if (OdAsUndefined* u = dynamic_cast<OdAsUndefined*>(record)) {
    u->int74 = 3;
    u->int75 = -4;
    u->val41 = 0.125;
  } else if (OdAsAnalyticSurface* a = dynamic_cast<OdAsAnalyticSurface*>(record)) {
    a->pt10 = OdGePoint3d(1, 2, 3);
    a->vec11 = OdGeVector3d(0, 0, 1);
    a->vec12 = OdGeVector3d(1, 0, 0);
    a->val50 = 90;  // kept as stored: no conversion of angles
    a->val51 = 0.5;
    a->val42 = 2.5;
    if (a->carries(43)) a->val43 = 3.5;
    if (a->carries(44)) a->val44 = 4.5;
  } else if (OdAsRevolve* r = dynamic_cast<OdAsRevolve*>(record)) {
    r->pt10 = OdGePoint3d(4, 5, 6);
    r->vec11 = OdGeVector3d(0, 1, 0);
    r->val50 = 10;
    r->val51 = 20;
    r->int75 = 7;
    for (double v : {1.0, 2.0, 3.0}) r->vals45.append(v);
    for (int i = 0; i < 4; ++i) r->pts13.append(OdGePoint3d(i, 2 * i, 0));
  }
  return record;
}

// A biquadratic rational patch over [0, 1] x [0, 1].
OdGeNurbSurface samplePatch()
{
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  for (int u = 0; u < 3; ++u)
    for (int v = 0; v < 3; ++v) {
      points.append(OdGePoint3d(u, v, (u == 1 && v == 1) ? 1.0 : 0.0));
      weights.append(u == 1 ? 0.5 : 1.0);
    }
  OdGeDoubleArray knots;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) knots.append(k);
  return OdGeNurbSurface(2, 2, 0, 0, 3, 3, points, weights, OdGeKnotVector(knots), OdGeKnotVector(knots));
}

// A straight trim curve from a to b in the patch's parameters.
OdAsTrimCurve trimLine(const OdGePoint2d& a, const OdGePoint2d& b, OdInt16 tag)
{
  OdAsTrimCurve trim;
  trim.tag = tag;
  OdGePoint2dArray points;
  points.append(a);
  points.append(b);
  OdGeDoubleArray knots;
  for (double k : {0.0, 0.0, 1.0, 1.0}) knots.append(k);
  trim.curve.set(1, OdGeKnotVector(knots), points, OdGeDoubleArray(), false);
  return trim;
}

std::string bodyText(const OdAsSurfBody* body)
{
  std::string text = "v" + std::to_string(body->dataVersion()) + " " + idNum(body->realParam()) + " " +
                     std::to_string(body->intParam1()) + " " + std::to_string(body->intParam2()) + " " +
                     recordText(body->surface());
  OdGeNurbSurface nurbs;
  if (!body->getNurbSurface(nurbs)) return text + " no nurbs";
  OdGePoint3dArray points;
  nurbs.getControlPoints(points);
  OdGeDoubleArray weights;
  nurbs.getWeights(weights);
  text += " nurbs " + std::to_string(nurbs.degreeInU()) + "x" + std::to_string(nurbs.degreeInV());
  for (unsigned i = 0; i < points.size(); ++i) text += " " + idXyz(points[i]) + (weights.isEmpty() ? "" : idNum(weights[i]));
  OdAsTrimLoopArray loops;
  body->getTrimLoops(loops);
  for (const OdAsTrimLoop& loop : loops) {
    text += " loop";
    for (const OdAsTrimCurve& trim : loop)
      text += " " + std::to_string(trim.tag) + ":" + std::to_string(trim.curve.numControlPoints());
  }
  return text;
}

std::vector<OdAsSurfBodyPtr> bodiesOf(OdDbDatabase* db, bool paper = false)
{
  std::vector<OdAsSurfBodyPtr> out;
  const OdDbObjectId spaceId = paper ? db->getPaperSpaceId() : db->getModelSpaceId();
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(spaceId.openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdAsSurfBodyPtr body = OdAsSurfBody::castFrom(it->entity().get());
    if (!body.isNull()) out.push_back(body);
  }
  return out;
}

// Gives the body the ACIS data of a box: a body with faces.
void giveFaces(OdAsSurfBody* body)
{
  ACIS::File file;
  ASSERT_TRUE(file.buildBox(1, 2, 3)) << file.lastError();
  std::string text;
  ASSERT_TRUE(file.write(text, ACIS::File::kSat | 700)) << file.lastError();
  implOf(static_cast<OdDbBody*>(body))->setAcisData(OdDbAcisBlock{true, false, text, {}});
}
}  // namespace

class AsSurfBodies : public IdViewTest
{
protected:
  void SetUp() override
  {
    IdViewTest::SetUp();
    surfModule = odRuntimeLinker()->acquireModule(OdString(u"AutoSurfServices"), true);
    ASSERT_FALSE(surfModule.isNull());
  }
  void TearDown() override
  {
    IdViewTest::TearDown();
    surfModule.release();
  }
  // One body per record type, the last also with NURBS data and two trim loops; each with
  // the ACIS data of a box when asked.
  std::vector<std::string> fillDrawing(bool withFaces = false)
  {
    std::vector<std::string> texts;
    for (int type = 0; type <= 5; ++type) {
      OdAsSurfBodyPtr body = OdAsSurfBody::createObject();
      if (withFaces) giveFaces(body.get());
      body->setHeader(1.5 + type, OdInt16(type), OdInt16(-type));
      body->setSurface(sampleRecord(type));
      if (type == 5) {
        OdAsTrimLoopArray loops;
        OdAsTrimLoop outer;
        outer.append(trimLine(OdGePoint2d(0, 0), OdGePoint2d(1, 0), 3));
        outer.append(trimLine(OdGePoint2d(1, 0), OdGePoint2d(1, 1), 4));
        loops.append(outer);
        loops.append(OdAsTrimLoop());  // a loop without curves
        body->setNurbs(11, -12, samplePatch(), 5, 0.75, loops);
      }
      addTo(db->getModelSpaceId(), body.get());
      texts.push_back(bodyText(body.get()));
    }
    return texts;
  }
  OdRxModulePtr surfModule;
};

TEST_F(AsSurfBodies, TheModuleRegistersTheBodyClass)
{
  OdRxClass* cls = OdAsSurfBody::desc();
  ASSERT_NE(nullptr, cls);
  EXPECT_EQ("AcAsSurfBody", idNarrow(cls->getClassName()));
  EXPECT_EQ("ASSURFACE", idNarrow(cls->getDxfClassName()));
  EXPECT_EQ("AcAsSurfBody|Description: AutoCAD autosurf", idNarrow(cls->getApplicationName()));
  EXPECT_EQ(OdDbBody::desc(), cls->getParentClass());
  OdUInt32 maint = 7;
  EXPECT_EQ(0u, cls->getDwgVersion(&maint));
  EXPECT_EQ(0u, maint);
  EXPECT_EQ(0u, cls->getProxyFlags());
  EXPECT_EQ(surfModule.get(), odRuntimeLinker()->acquireModule(OdString(u"AutoSurfServices.tx"), true).get());
  try {
    surfModule->initApplication();
    ADD_FAILURE() << "a second start succeeded";
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
  }
  surfModule->uninitApplication();
  EXPECT_EQ(nullptr, OdAsSurfBody::desc());
  try {
    surfModule->uninitApplication();
    ADD_FAILURE() << "a second stop succeeded";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  surfModule->initApplication();
  EXPECT_NE(nullptr, OdAsSurfBody::desc());
  OdAsSurfBodyPtr body = OdAsSurfBody::createObject();
  EXPECT_EQ(eUnsupportedMethod, body->unsupportedRequest(nullptr, body.get()));
  EXPECT_EQ(1, body->dataVersion());
  EXPECT_EQ(nullptr, body->surface());
}

// DWG of R2000 and later keeps everything: the header, the record of each type, the rational
// NURBS surface (filed in homogeneous form) and the loops; the data version reads as 2.
TEST_F(AsSurfBodies, DwgFromR2000KeepsTheWholeDefinition)
{
  std::vector<std::string> expected = fillDrawing();
  for (std::string& text : expected) text.replace(0, 2, "v2");
  for (const OdInt32 release : {23, 25, 27, 29}) {
    SCOPED_TRACE(release);
    OdDbDatabasePtr back = savedAndRead(db.get(), kDbSaveDwg, release);
    std::vector<std::string> got;
    for (const OdAsSurfBodyPtr& body : bodiesOf(back.get())) got.push_back(bodyText(body.get()));
    EXPECT_EQ(expected, got);
  }
}

// DXF of 2000 and later keeps the header and the record of each type of a body with faces,
// not the NURBS data.
TEST_F(AsSurfBodies, DxfKeepsTheHeaderAndTheRecord)
{
  std::vector<std::string> expected = fillDrawing(true);
  for (std::string& text : expected) {
    text.replace(0, 2, "v2");
    const std::size_t nurbs = text.find(" nurbs ");
    if (nurbs != std::string::npos) text = text.substr(0, nurbs);
    if (text.find(" no nurbs") == std::string::npos) text += " no nurbs";
  }
  for (const int type : {int(kDbSaveDxf), int(kDbSaveBinaryDxf)}) {
    for (const OdInt32 release : {23, 27, 29}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(release));
      OdDbDatabasePtr back = savedAndRead(db.get(), type, release);
      std::vector<std::string> got;
      for (const OdAsSurfBodyPtr& body : bodiesOf(back.get())) got.push_back(bodyText(body.get()));
      EXPECT_EQ(expected, got);
    }
  }
}

// R13 and R14 files hold each body as a proxy of its 2010 data, of the body's class: those
// files carry no version of a proxy's data, so they come back as proxies.
TEST_F(AsSurfBodies, R14KeepsTheBodyAsAProxy)
{
  fillDrawing();
  for (const int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
    for (const OdInt32 release : {19, 21}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(release));
      OdDbDatabasePtr back = savedAndRead(db.get(), type, release);
      OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(back->getModelSpaceId().openObject().get());
      int proxies = 0;
      for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
        OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(it->entity().get());
        ASSERT_FALSE(proxy.isNull()) << idNarrow(it->entity()->isA()->getClassName());
        EXPECT_EQ("AcAsSurfBody", idNarrow(proxy->originalClassName()));
        ++proxies;
      }
      EXPECT_EQ(6, proxies);
    }
  }
}

// What stands for the body in each release: R12 takes the plain body's path, R13 and R14 a
// proxy of the class in the 2010 form, later releases the body itself.
TEST_F(AsSurfBodies, DecompositionForOlderReleases)
{
  OdAsSurfBodyPtr body = OdAsSurfBody::createObject();
  giveFaces(body.get());
  addTo(db->getModelSpaceId(), body.get());
  OdDbObjectId replaceId = db->getModelSpaceId();
  bool exchange = true;
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(body->decomposeForSave(21, replaceId, exchange).get());
  ASSERT_FALSE(proxy.isNull());
  EXPECT_TRUE(replaceId.isNull());
  EXPECT_FALSE(exchange);
  EXPECT_EQ("AcAsSurfBody", idNarrow(proxy->originalClassName()));
  EXPECT_EQ(29u, proxy->proxyStuff()->m_versionWord);
  exchange = true;
  EXPECT_TRUE(body->decomposeForSave(23, replaceId, exchange).isNull());
  EXPECT_FALSE(exchange);
  OdDbBodyPtr plain = OdDbBody::createObject();
  implOf(plain.get())->setAcisData(implOf(static_cast<OdDbBody*>(body.get()))->acisData());
  addTo(db->getModelSpaceId(), plain.get());
  OdDbObjectPtr asR12 = body->decomposeForSave(16, replaceId, exchange);
  OdDbObjectPtr plainR12 = plain->decomposeForSave(16, replaceId, exchange);
  ASSERT_FALSE(plainR12.isNull());
  ASSERT_FALSE(asR12.isNull());
  EXPECT_EQ(plainR12->isA(), asR12->isA());
}

// With NURBS data every trim curve is a polyline of 40 samples on the surface (39 for a closed
// curve); without it the body draws as a plain body.
TEST_F(AsSurfBodies, TheTrimCurvesAreDrawnOnTheSurface)
{
  OdAsSurfBodyPtr body = OdAsSurfBody::createObject();
  OdDbBodyPtr plain = OdDbBody::createObject();
  OdStaticRxObject<RecordingWorldDraw> asBody, asSurf;
  EXPECT_EQ(plain->worldDraw(&asBody), body->worldDraw(&asSurf));
  EXPECT_EQ(asBody.log, asSurf.log);

  OdAsTrimLoopArray loops;
  OdAsTrimLoop loop;
  loop.append(trimLine(OdGePoint2d(0, 0), OdGePoint2d(1, 0), 0));
  loop.append(trimLine(OdGePoint2d(1, 0), OdGePoint2d(1, 1), 0));
  OdAsTrimCurve closed;
  OdGePoint2dArray ring;
  for (const OdGePoint2d& p : {OdGePoint2d(0.2, 0.2), OdGePoint2d(0.8, 0.2), OdGePoint2d(0.5, 0.8), OdGePoint2d(0.2, 0.2)})
    ring.append(p);
  OdGeDoubleArray knots;
  for (double k : {0.0, 0.0, 1.0, 2.0, 3.0, 3.0}) knots.append(k);
  closed.curve.set(1, OdGeKnotVector(knots), ring, OdGeDoubleArray(), false);
  loop.append(closed);
  loops.append(loop);
  const OdGeNurbSurface patch = samplePatch();
  body->setNurbs(0, 0, patch, 0, 0.0, loops);
  OdStaticRxObject<RecordingWorldDraw> draw;
  EXPECT_TRUE(body->worldDraw(&draw));
  ASSERT_EQ(3u, draw.log.size());
  EXPECT_EQ(0u, draw.log[0].rfind("polyline 40 ", 0));
  EXPECT_EQ(0u, draw.log[1].rfind("polyline 40 ", 0));
  EXPECT_EQ(0u, draw.log[2].rfind("polyline 39 ", 0));
  // The first curve runs along v = 0 from u = 0 to 1: it starts and ends on the surface's edge.
  const std::string first = " " + gi_recording::xyz(patch.evalPoint(OdGePoint2d(0, 0))) + " ";
  EXPECT_NE(std::string::npos, draw.log[0].find(first)) << draw.log[0];
  EXPECT_NE(std::string::npos, draw.log[0].find(gi_recording::xyz(patch.evalPoint(OdGePoint2d(1, 0)))));
}

namespace
{
// A bag filer holding the groups a record wrote (or that a test wrote), read from the start.
struct Groups
{
  OdStaticRxObject<OdBagFiler> bag;
  explicit Groups(OdDbDatabase* db) { bag.setup(db, 29, nullptr); }
  OdDbDxfFiler* read()
  {
    bag.seek(0, 0);
    return &bag;
  }
  std::vector<int> codes()
  {
    std::vector<int> out;
    OdDbDxfFiler* filer = read();
    while (!filer->atEndOfObjectData()) out.push_back(filer->nextCode());
    return out;
  }
};
}  // namespace

// Each record through its DWG form and its DXF form gives the same members; the undefined
// record's DXF form starts with group 73, the others with 72.
TEST_F(AsSurfBodies, EveryRecordComesBackThroughDwgAndDxf)
{
  for (int type = 0; type <= 5; ++type) {
    SCOPED_TRACE(type);
    std::unique_ptr<OdAsSurface> record(sampleRecord(type));
    if (type == 5)
      for (int i = 0; i < 4; ++i) static_cast<OdAsRevolve*>(record.get())->vals46.append(0.5 + i);
    OdStaticRxObject<OdDbDwgMemoryFiler> dwg;
    record->writeDwg(&dwg);
    dwg.rewind();
    std::unique_ptr<OdAsSurface> fromDwg(OdAsSurface::create(type));
    EXPECT_EQ(eOk, fromDwg->readDwg(&dwg));
    EXPECT_EQ(recordText(record.get()), recordText(fromDwg.get()));

    Groups groups(db.get());
    record->writeDxf(&groups.bag);
    OdDbDxfFiler* filer = groups.read();
    EXPECT_EQ(type == 0 ? 73 : 72, filer->nextCode());
    std::unique_ptr<OdAsSurface> fromDxf(OdAsSurface::create(filer->readInt16()));
    ASSERT_NE(nullptr, fromDxf);
    EXPECT_EQ(eOk, fromDxf->readDxf(filer));
    EXPECT_EQ(recordText(record.get()), recordText(fromDxf.get()));
  }
  EXPECT_EQ(nullptr, OdAsSurface::create(6));
  EXPECT_EQ(nullptr, OdAsSurface::create(-1));
}

// The analytic records take their groups in any order.
TEST_F(AsSurfBodies, ACylindersGroupsReadInAnyOrder)
{
  std::unique_ptr<OdAsSurface> written(sampleRecord(OdAsSurface::kAsCylinder));
  const OdAsAnalyticSurface& c = static_cast<const OdAsAnalyticSurface&>(*written);
  Groups groups(db.get());
  groups.bag.writeDouble(51, c.val51);
  groups.bag.writeDouble(50, c.val50);
  groups.bag.writeDouble(44, c.val44);
  groups.bag.writeDouble(42, c.val42);
  groups.bag.writeVector3d(12, c.vec12);
  groups.bag.writeVector3d(11, c.vec11);
  groups.bag.writePoint3d(10, c.pt10);
  std::unique_ptr<OdAsSurface> read(OdAsSurface::create(OdAsSurface::kAsCylinder));
  EXPECT_EQ(eOk, read->readDxf(groups.read()));
  EXPECT_EQ(recordText(written.get()), recordText(read.get()));
}

// The revolved record's arrays in DXF: counts first, no 46 groups without weights; surplus
// 13 groups dropped; a 46 group beyond the points refused.
TEST_F(AsSurfBodies, TheRevolvedRecordsArraysFollowTheirCounts)
{
  std::unique_ptr<OdAsSurface> written(sampleRecord(OdAsSurface::kAsRevolve));
  Groups groups(db.get());
  written->writeDxf(&groups.bag);
  EXPECT_EQ((std::vector<int>{72, 10, 11, 50, 51, 75, 76, 77, 45, 45, 45, 78, 13, 13, 13, 13}), groups.codes());

  Groups surplus(db.get());
  surplus.bag.writeInt16(78, 2);
  for (int i = 0; i < 3; ++i) surplus.bag.writePoint3d(13, OdGePoint3d(i, 0, 0));
  OdAsRevolve read;
  EXPECT_EQ(eOk, read.readDxf(surplus.read()));
  ASSERT_EQ(2u, read.pts13.size());
  EXPECT_EQ(OdGePoint3d(1, 0, 0), read.pts13[1]);

  Groups early(db.get());
  early.bag.writeDouble(46, 1.0);
  early.bag.writeInt16(78, 1);
  OdAsRevolve refused;
  EXPECT_EQ(eInvalidIndex, refused.readDxf(early.read()));
}

// Every truncation of the DWG data of the classes that file counted data of their own ends
// in a failure result or a filer error, never in a crash or an allocation the data cannot
// back.
TEST_F(AsSurfBodies, EveryTruncationOfTheirDwgDataIsRefused)
{
  fillDrawing();
  std::vector<OdDbObjectPtr> samples;
  for (const OdAsSurfBodyPtr& body : bodiesOf(db.get())) samples.push_back(body);
  OdIdComplexEntityPtr complex = OdIdComplexEntity::createObject();
  for (int i = 0; i < 3; ++i) complex->appendLine(OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0));
  complex->addHeadCircle(OdGePoint3d(0, 5, 0), OdGeVector3d(0, 0, 1), 0.75);
  complex->appendArc(OdGePoint3d(2, 5, 0), OdGeVector3d(0, 0, 1), 1.25, OdGeVector3d(0, 1, 0), 1.5);
  addTo(db->getModelSpaceId(), complex.get());
  samples.push_back(complex);
  OdIdObjectToNotifyPtr list = OdIdObjectToNotify::createObject();
  list->appendEntry(complex->objectId(), 4);
  list->appendEntry(db->getModelSpaceId(), 5);
  samples.push_back(list);
  for (const OdDbObjectPtr& sample : samples) {
    SCOPED_TRACE(idNarrow(sample->isA()->getClassName()));
    OdStaticRxObject<OdDbDwgMemoryFiler> whole;
    whole.setFilerKind(OdDbFiler::kFileFiler);
    whole.setDatabase(db.get());
    sample->writeDwgFields(&whole);
    const std::vector<OdUInt8>& bytes = whole.bytes();
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
      OdStaticRxObject<OdDbDwgMemoryFiler> part;
      part.setFilerKind(OdDbFiler::kFileFiler);
      part.setDatabase(db.get());
      part.writeBytes(bytes.data(), OdUInt32(cut));
      part.rewind();
      OdDbObjectPtr read = sample->isA()->createInstance();
      try {
        EXPECT_NE(eOk, read->readDwgFields(&part)) << cut;
      } catch (const OdError&) {
        // The filer's own end-of-data error.
      }
    }
  }
}

namespace
{
// The drawing as DXF text, and a drawing read from such text.
std::string dxfText(OdDbDatabase* db, OdInt32 release = 23)
{
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  db->writeStream(stream.get(), kDbSaveDxf, release, false, 16);
  std::string text(std::size_t(stream->length()), '\0');
  stream->rewind();
  stream->getBytes(&text[0], OdUInt32(text.size()));
  return text;
}

// The lines of a text (a final line feed gives no empty last line).
std::vector<std::string> linesOf(const std::string& text)
{
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

std::string trimmed(const std::string& s)
{
  const std::size_t a = s.find_first_not_of(" \r");
  const std::size_t b = s.find_last_not_of(" \r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
}  // namespace

// The body's DXF header: 70 must hold 0, and the header ends with its own 72, after which the
// type group must come; data that breaks either reads as no AutoSurf body.
TEST_F(AsSurfBodies, ADxfHeaderOutOfItsFormIsRefused)
{
  OdAsSurfBodyPtr body = OdAsSurfBody::createObject();
  giveFaces(body.get());
  body->setHeader(2.5, 3, 4);
  body->setSurface(sampleRecord(OdAsSurface::kAsCylinder));
  addTo(db->getModelSpaceId(), body.get());
  const std::string expected = bodyText(body.get()).substr(2);  // its data version aside
  body.release();
  const std::vector<std::string> lines = linesOf(dxfText(db.get()));
  std::size_t marker = 0;
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (trimmed(lines[i]) == "AcAsSurfBody" && trimmed(lines[i - 1]) == "100") marker = i;
  ASSERT_NE(0u, marker);
  // The header's groups follow the marker in pairs: 70, 40, 71, 72, then the type group 72.
  ASSERT_GT(lines.size(), marker + 10);
  EXPECT_EQ("70", trimmed(lines[marker + 1]));
  EXPECT_EQ("72", trimmed(lines[marker + 7]));
  EXPECT_EQ("72", trimmed(lines[marker + 9]));
  EXPECT_EQ("1", trimmed(lines[marker + 10]));
  const struct
  {
    const char* name;
    std::size_t from, count;  // lines replaced
    std::vector<std::string> with;
    bool kept;
  } kCases[] = {
      {"as written", 0, 0, {}, true},
      {"70 holding 1", marker + 2, 1, {"     1"}, false},
      {"a header without its own 72", marker + 7, 2, {}, false},
      {"an unknown group in the header", marker + 3, 2, {" 62", "     1"}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> edited = lines;
    if (c.from) {
      edited.erase(edited.begin() + std::ptrdiff_t(c.from), edited.begin() + std::ptrdiff_t(c.from + c.count));
      edited.insert(edited.begin() + std::ptrdiff_t(c.from), c.with.begin(), c.with.end());
    }
    std::string text;
    for (const std::string& line : edited) text += line + "\n";
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
    stream->putBytes(text.data(), OdUInt32(text.size()));
    stream->rewind();
    OdDbDatabasePtr back = kit()->host().createDatabase(false);
    back->readStream(stream.get());
    const std::vector<OdAsSurfBodyPtr> bodies = bodiesOf(back.get());
    EXPECT_EQ(c.kept ? 1u : 0u, bodies.size());
    if (c.kept && !bodies.empty()) {
      EXPECT_EQ(expected, bodyText(bodies[0].get()).substr(2));
    }
  }
}

namespace
{
// A DXF text's records: each the groups from a group 0 up to the next, as code and value.
typedef std::vector<std::pair<int, std::string>> DxfRecord;
std::vector<DxfRecord> recordsOf(const std::string& text)
{
  const std::vector<std::string> lines = linesOf(text);
  std::vector<DxfRecord> records;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const int code = std::stoi(trimmed(lines[i]));
    if (code == 0) records.emplace_back();
    if (!records.empty()) records.back().emplace_back(code, trimmed(lines[i + 1]));
  }
  return records;
}
std::string handleText(const OdDbObjectId& id) { return idNarrow(id.getHandle().ascii()); }
}  // namespace

// DXF takes a body without faces as a proxy of its 2010 data: its own handle and owner, the
// class as 91 with 500 plus its place in the class list, 67 behind the owner for a body in
// paper space only. Read back with the module, each is the body again, NURBS data included;
// a body with faces stays itself.
TEST_F(AsSurfBodies, ADxfBodyWithoutFacesGoesOutAsAProxy)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"SURFS"));
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId blockId = table->add(block.get());
  block.release();
  table.release();
  struct Placed
  {
    OdDbObjectId space;
    bool faces;
    OdDbObjectId id;
    std::string text;
  } placed[] = {{db->getModelSpaceId(), false, {}, {}},
                {db->getPaperSpaceId(), false, {}, {}},
                {blockId, false, {}, {}},
                {db->getModelSpaceId(), true, {}, {}}};
  for (Placed& p : placed) {
    OdAsSurfBodyPtr body = OdAsSurfBody::createObject();
    if (p.faces) giveFaces(body.get());
    body->setHeader(0.5, 1, 2);
    body->setSurface(sampleRecord(OdAsSurface::kAsCone));
    OdAsTrimLoopArray loops;
    loops.append(OdAsTrimLoop());
    loops[0].append(trimLine(OdGePoint2d(0, 0), OdGePoint2d(1, 1), 6));
    body->setNurbs(1, 2, samplePatch(), 3, 0.25, loops);
    p.id = addTo(p.space, body.get());
    p.text = bodyText(body.get()).substr(2);
  }
  const int listed = OdAsSurfBody::dxfClassNumber(OdString(u"acassurfbody"), db.get());
  const std::string classNumber = std::to_string(500 + listed);
  EXPECT_NE("500", classNumber);  // the drawing lists the class

  for (const OdInt32 release : {23, 29}) {
    SCOPED_TRACE(release);
    const std::string text = dxfText(db.get(), release);
    int proxies = 0, own = 0;
    for (const DxfRecord& record : recordsOf(text)) {
      if (record[0].second == "ASSURFACE") ++own;
      if (record[0].second != "ACAD_PROXY_ENTITY") continue;
      ++proxies;
      ASSERT_GT(record.size(), 4u);
      EXPECT_EQ(5, record[1].first);
      const Placed* p = nullptr;
      for (const Placed& q : placed)
        if (handleText(q.id) == record[1].second) p = &q;
      ASSERT_NE(nullptr, p) << record[1].second;
      EXPECT_FALSE(p->faces);
      EXPECT_EQ((DxfRecord::value_type{330, handleText(p->space)}), record[2]);
      const bool paper = p->space == db->getPaperSpaceId();
      EXPECT_EQ(paper, record[3] == (DxfRecord::value_type{67, "1"}));
      int spaceGroups = 0;
      bool classGroup = false;
      for (const auto& group : record) {
        if (group.first == 67) ++spaceGroups;
        if (group.first == 91) classGroup = group.second == classNumber;
        EXPECT_NE(1, group.first);
      }
      EXPECT_EQ(paper ? 1 : 0, spaceGroups);
      EXPECT_TRUE(classGroup);
    }
    EXPECT_EQ(3, proxies);
    EXPECT_EQ(1, own);

    OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
    stream->putBytes(text.data(), OdUInt32(text.size()));
    stream->rewind();
    OdDbDatabasePtr back = kit()->host().createDatabase(false);
    back->readStream(stream.get());
    for (const Placed& p : placed) {
      SCOPED_TRACE(handleText(p.id));
      const OdDbObjectId id = back->idFromHandle(p.id.getHandle());
      OdAsSurfBodyPtr body = OdAsSurfBody::castFrom(id.openObject().get());
      ASSERT_FALSE(body.isNull());
      const std::string expected = p.faces ? p.text.substr(0, p.text.find(" nurbs ")) + " no nurbs" : p.text;
      EXPECT_EQ(expected, bodyText(body.get()).substr(2));
      EXPECT_EQ(handleText(p.space), handleText(body->ownerId()));
    }
  }
}

// The patches stop at the third: a fourth buffer that would fit keeps its value; a class the
// drawing does not list gives 500; a chain with fewer fitting buffers is walked to its end.
TEST_F(AsSurfBodies, TheProxyChainTakesThreePatchesAtMost)
{
  OdAsSurfBodyPtr body = OdAsSurfBody::createObject();
  const OdDbObjectId id = addTo(db->getModelSpaceId(), body.get());
  auto chainOf = [](std::initializer_list<int> codes) {
    OdResBufPtr head, last;
    for (int code : codes) {
      OdResBufPtr rb = OdResBuf::newRb(code);
      if (code == 1) rb->setString(OdString(u"NoSuchClass"));
      if (code == 5) rb->setHandle(0);
      if (last.isNull()) head = rb;
      else last->setNext(rb.get());
      last = rb;
    }
    return head;
  };
  Groups groups(db.get());
  OdResBufPtr full = chainOf({-1, 5, 1, 330, 5, 1});
  EXPECT_EQ(full.get(), body->patchProxyChain(&groups.bag, full.get()));
  std::vector<std::string> got;
  for (OdResBuf* rb = full.get(); rb; rb = rb->next().get()) {
    const int code = rb->restype();
    got.push_back(std::to_string(code) + ":" +
                  (code == 1 ? idNarrow(rb->getString())
                   : code == 91 ? std::to_string(rb->getInt32())
                   : code == -1 ? std::string()
                                : idNarrow(OdDbHandle(rb->getHandle()).ascii())));
  }
  const std::vector<std::string> expected{"-1:", "5:" + handleText(id), "91:500",
                                          "330:" + handleText(db->getModelSpaceId()), "5:0", "1:NoSuchClass"};
  EXPECT_EQ(expected, got);
  OdResBufPtr partial = chainOf({1, 70});
  body->patchProxyChain(&groups.bag, partial.get());
  EXPECT_EQ(91, partial->restype());
  EXPECT_EQ(0, OdAsSurfBody::dxfClassNumber(OdString(u"NoSuchClass"), db.get()));
}
