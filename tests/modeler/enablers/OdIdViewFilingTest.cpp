// The drawing-view records in files: a drawing holding one of each of the nine classes keeps
// them as themselves through DWG and DXF of every release (DWG with their own data, DXF with
// their base data), and what the module registers.
#include <map>
#include <memory>
#include <string>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbHandle.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/entities/OdDbLine.h"
#include "geometry/OdGeArrays.h"
#include "modeler/enablers/OdIdBlockReference.h"
#include "modeler/enablers/OdIdComplexEntity.h"
#include "modeler/enablers/OdIdObjectToNotify.h"
#include "modeler/enablers/OdIdVersion.h"
#include "modeler/enablers/OdIdViewArc.h"
#include "modeler/enablers/OdIdViewCircle.h"
#include "modeler/enablers/OdIdViewEllipse.h"
#include "modeler/enablers/OdIdViewLine.h"
#include "modeler/enablers/OdIdViewSpline.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "tests/modeler/enablers/IdViewTestSupport.h"

namespace
{
std::string handleOf(const OdDbObjectId& id) { return id.isNull() ? "null" : idNarrow(id.getHandle().ascii()); }

// What an entity of the drawing holds, as one line: its class, its own data and the part of
// its base's that the samples set.
std::string entityText(const OdDbEntity* entity)
{
  std::string text = idNarrow(entity->isA()->getClassName()) + " layer " + idNarrow(entity->layer());
  OdDbObjectId viewport;
  if (const OdIdViewLine* line = dynamic_cast<const OdIdViewLine*>(entity)) {
    viewport = line->viewportId();
    text += " " + idXyz(line->startPoint()) + idXyz(line->endPoint());
  } else if (const OdIdViewArc* arc = dynamic_cast<const OdIdViewArc*>(entity)) {
    viewport = arc->viewportId();
    text += " " + idXyz(arc->center()) + idNum(arc->radius()) + " " + idNum(arc->startAngle()) + " " + idNum(arc->endAngle());
  } else if (const OdIdViewCircle* circle = dynamic_cast<const OdIdViewCircle*>(entity)) {
    viewport = circle->viewportId();
    text += " " + idXyz(circle->center()) + idNum(circle->radius());
  } else if (const OdIdViewEllipse* ellipse = dynamic_cast<const OdIdViewEllipse*>(entity)) {
    viewport = ellipse->viewportId();
    text += " " + idXyz(ellipse->center()) + idXyz(ellipse->majorAxis()) + idNum(ellipse->radiusRatio());
  } else if (const OdIdViewSpline* spline = dynamic_cast<const OdIdViewSpline*>(entity)) {
    viewport = spline->viewportId();
    text += " points " + std::to_string(spline->numControlPoints());
  } else if (const OdIdBlockReference* reference = dynamic_cast<const OdIdBlockReference*>(entity)) {
    viewport = reference->viewportId();
    text += " " + idXyz(reference->position()) + " block " + handleOf(reference->blockTableRecord());
  } else if (const OdIdComplexEntity* complex = dynamic_cast<const OdIdComplexEntity*>(entity)) {
    text += " lines " + std::to_string(complex->lineHeadCount()) + "/" + std::to_string(complex->numLines());
    for (OdUInt32 i = 0; i < complex->numLines(); ++i)
      text += " " + idXyz(complex->lineAt(i).start) + idXyz(complex->lineAt(i).end);
    text += " arcs " + std::to_string(complex->arcHeadCount()) + "/" + std::to_string(complex->numArcs());
    for (OdUInt32 i = 0; i < complex->numArcs(); ++i) {
      const OdIdComplexEntity::Arc arc = complex->arcAt(i);
      text += " " + idXyz(arc.center) + idXyz(arc.normal) + idNum(arc.radius) + idXyz(arc.startVector) + idNum(arc.sweep);
    }
    text += " circles " + std::to_string(complex->circleHeadCount()) + "/" + std::to_string(complex->numCircles());
    for (OdUInt32 i = 0; i < complex->numCircles(); ++i)
      text += " " + idXyz(complex->circleAt(i).center) + idNum(complex->circleAt(i).radius);
    return text;
  } else {
    return text;
  }
  return text + " viewport " + handleOf(viewport);
}

// The lines of every entity of a space, by handle.
void spaceTexts(const OdDbObjectId& spaceId, std::map<std::string, std::string>& out)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(spaceId.openObject().get());
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (OdDbViewport::castFrom(entity.get()).isNull()) out[idNarrow(entity->handle().ascii())] = entityText(entity.get());
  }
}

// The drawing's view records: entities of both spaces and the two objects of the named
// objects dictionary.
std::map<std::string, std::string> drawingTexts(OdDbDatabase* db)
{
  std::map<std::string, std::string> out;
  spaceTexts(db->getModelSpaceId(), out);
  spaceTexts(db->getPaperSpaceId(), out);
  OdDbDictionaryPtr nod = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  for (const char16_t* key : {u"IDVERSION", u"IDNOTIFY"}) {
    OdDbObjectPtr object = nod->getAt(OdString(key)).openObject();
    if (object.isNull()) {
      out[idNarrow(OdString(key))] = "missing";
      continue;
    }
    std::string text = idNarrow(object->isA()->getClassName());
    if (const OdIdObjectToNotify* list = dynamic_cast<const OdIdObjectToNotify*>(object.get()))
      for (OdUInt32 i = 0; i < list->numEntries(); ++i)
        text += " " + handleOf(list->entryAt(i).object) + "=" + std::to_string(list->entryAt(i).value);
    out[idNarrow(OdString(key))] = text;
  }
  return out;
}


// What a drawing read from DXF holds of the view records: the base data alone.
std::map<std::string, std::string> withoutOwnData(std::map<std::string, std::string> texts)
{
  for (auto& entry : texts) {
    std::string& text = entry.second;
    const std::size_t viewport = text.find(" viewport ");
    if (viewport != std::string::npos) text = text.substr(0, viewport) + " viewport null";
    if (text.rfind("AcIdComplexEntity", 0) == 0) text = text.substr(0, text.find(" lines ")) + " lines 0/0 arcs 0/0 circles 0/0";
    if (text.rfind("AcIdObjectToNotify", 0) == 0) text = "AcIdObjectToNotify";
  }
  return texts;
}
}  // namespace

class IdViewFiling : public IdViewTest
{
protected:
  // One record of each class, every view entity bound to a viewport of paper space, and
  // the view line a second time in paper space itself.
  void fillDrawing()
  {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(5, 5, 0));
    viewport->setWidth(8);
    viewport->setHeight(6);
    const OdDbObjectId vp = addTo(db->getPaperSpaceId(), viewport.get());

    OdIdViewLinePtr line = OdIdViewLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 2, 0));
    line->setEndPoint(OdGePoint3d(4, 6, 0));
    line->setViewportId(vp);
    lineId = addTo(db->getModelSpaceId(), line.get());
    OdIdViewLinePtr paperLine = OdIdViewLine::createObject();
    paperLine->setEndPoint(OdGePoint3d(2, 2, 0));
    addTo(db->getPaperSpaceId(), paperLine.get());

    OdIdViewArcPtr arc = OdIdViewArc::createObject();
    arc->setCenter(OdGePoint3d(3, 3, 0));
    arc->setRadius(2);
    arc->setStartAngle(0.5);
    arc->setEndAngle(2.5);
    arc->setViewportId(vp);
    addTo(db->getModelSpaceId(), arc.get());

    OdIdViewCirclePtr circle = OdIdViewCircle::createObject();
    circle->setCenter(OdGePoint3d(-1, 4, 0));
    circle->setRadius(1.5);
    circle->setViewportId(vp);
    circleId = addTo(db->getModelSpaceId(), circle.get());

    OdIdViewEllipsePtr ellipse = OdIdViewEllipse::createObject();
    ellipse->set(OdGePoint3d(7, 1, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(3, 0, 0), 0.5, 0.25, 3.0);
    ellipse->setViewportId(vp);
    addTo(db->getModelSpaceId(), ellipse.get());

    OdIdViewSplinePtr spline = OdIdViewSpline::createObject();
    OdGePoint3dArray points;
    for (int i = 0; i < 4; ++i) points.append(OdGePoint3d(i, i % 2, 0));
    OdGeDoubleArray knots;
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
    spline->setNurbsData(3, false, false, false, points, knots, OdGeDoubleArray(), 1e-10, 1e-9);
    spline->setViewportId(vp);
    addTo(db->getModelSpaceId(), spline.get());

    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(u"ViewPiece"));
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    const OdDbObjectId blockId = table->add(block.get());
    OdDbLinePtr inner = OdDbLine::createObject();
    inner->setDatabaseDefaults(db.get());
    inner->setEndPoint(OdGePoint3d(1, 0, 0));
    block->appendEntity(inner.get());
    OdIdBlockReferencePtr reference = OdIdBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(OdGePoint3d(10, 10, 0));
    reference->setViewportId(vp);
    addTo(db->getModelSpaceId(), reference.get());

    // Counts 2, 0, 0 in the heads, 3, 1, 1 behind them.
    OdIdComplexEntityPtr complex = OdIdComplexEntity::createObject();
    for (int i = 0; i < 5; ++i) complex->appendLine(OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0));
    complex->addHeadLine(OdGePoint3d(-1, 0, 0), OdGePoint3d(-1, 1, 0));
    complex->addHeadLine(OdGePoint3d(-2, 0, 0), OdGePoint3d(-2, 1, 0));
    complex->appendCircle(OdGePoint3d(0, 5, 0), OdGeVector3d(0, 0, 1), 0.75);
    complex->appendArc(OdGePoint3d(2, 5, 0), OdGeVector3d(0, 0, 1), 1.25, OdGeVector3d(0, 1, 0), 1.5);
    addTo(db->getModelSpaceId(), complex.get());

    OdDbDictionaryPtr nod = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    OdIdVersionPtr version = OdIdVersion::createObject();
    nod->setAt(OdString(u"IDVERSION"), version.get());
    OdIdObjectToNotifyPtr notify = OdIdObjectToNotify::createObject();
    notify->appendEntry(lineId, 7);
    notify->appendEntry(circleId, -3);
    notify->appendEntry(vp, 1 << 20);
    nod->setAt(OdString(u"IDNOTIFY"), notify.get());
  }

  OdDbObjectId lineId, circleId;
};

// Every DWG release from R13 on carries the nine classes with their own data: the viewport of
// each view entity, the lists and heads of the complex entity, the notification list.
TEST_F(IdViewFiling, DwgOfEveryReleaseKeepsTheRecordsWithTheirData)
{
  fillDrawing();
  const std::map<std::string, std::string> before = drawingTexts(db.get());
  ASSERT_EQ(10u, before.size());
  for (const OdInt32 release : {19, 21, 23, 25, 27, 29}) {
    SCOPED_TRACE(release);
    OdDbDatabasePtr back = savedAndRead(db.get(), kDbSaveDwg, release);
    EXPECT_EQ(before, drawingTexts(back.get()));
    // A second round from what was read gives the same again.
    EXPECT_EQ(before, drawingTexts(savedAndRead(back.get(), kDbSaveDwg, release).get()));
  }
}

// DXF holds the base data under the class's DXF name: the classes stay, their own data goes.
TEST_F(IdViewFiling, DxfOfEveryReleaseKeepsTheClassesWithTheirBaseData)
{
  fillDrawing();
  const std::map<std::string, std::string> expected = withoutOwnData(drawingTexts(db.get()));
  for (const int type : {int(kDbSaveDxf), int(kDbSaveBinaryDxf)}) {
    for (const OdInt32 release : {19, 21, 23, 25, 27, 29}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(release));
      EXPECT_EQ(expected, drawingTexts(savedAndRead(db.get(), type, release).get()));
    }
  }
}

namespace
{
// The fields of an object written through a file-kind memory filer (references go to a stream
// of their own, so the data holds the values alone).
OdStaticRxObject<OdDbDwgMemoryFiler>* writtenFields(const OdDbObject* object, OdDbFiler::FilerType kind)
{
  auto* filer = new OdStaticRxObject<OdDbDwgMemoryFiler>();
  filer->setFilerKind(kind);
  object->writeDwgFields(filer);
  filer->rewind();
  return filer;
}
}  // namespace

// The complex entity files the heads of lines, circles and arcs, then the rest of each, each
// group a 32-bit count and its records; a count beyond the data left is refused.
TEST_F(IdViewFiling, TheComplexEntityFilesSixCountedGroups)
{
  OdIdComplexEntityPtr empty = OdIdComplexEntity::createObject();
  std::unique_ptr<OdStaticRxObject<OdDbDwgMemoryFiler>> plain(writtenFields(empty.get(), OdDbFiler::kFileFiler));
  const OdUInt64 common = plain->bytes().size() - 6 * 4;  // six zero counts end it

  OdIdComplexEntityPtr complex = OdIdComplexEntity::createObject();
  complex->addHeadLine(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6));
  complex->appendArc(OdGePoint3d(7, 0, 0), OdGeVector3d(0, 0, 1), 2, OdGeVector3d(1, 0, 0), 0.5);
  complex->appendCircle(OdGePoint3d(0, 8, 0), OdGeVector3d(0, 1, 0), 3);
  std::unique_ptr<OdStaticRxObject<OdDbDwgMemoryFiler>> filer(writtenFields(complex.get(), OdDbFiler::kFileFiler));
  filer->seek(OdInt64(common), 0);
  EXPECT_EQ(1, filer->readInt32());  // line head
  EXPECT_EQ(OdGePoint3d(1, 2, 3), filer->readPoint3d());
  EXPECT_EQ(OdGePoint3d(4, 5, 6), filer->readPoint3d());
  EXPECT_EQ(0, filer->readInt32());  // circle head
  EXPECT_EQ(0, filer->readInt32());  // arc head
  EXPECT_EQ(0, filer->readInt32());  // drawn lines
  EXPECT_EQ(1, filer->readInt32());  // drawn circles
  EXPECT_EQ(OdGePoint3d(0, 8, 0), filer->readPoint3d());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), filer->readVector3d());
  EXPECT_EQ(3.0, filer->readDouble());
  EXPECT_EQ(1, filer->readInt32());  // drawn arcs
  EXPECT_EQ(OdGePoint3d(7, 0, 0), filer->readPoint3d());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), filer->readVector3d());
  EXPECT_EQ(2.0, filer->readDouble());
  EXPECT_EQ(OdGeVector3d(1, 0, 0), filer->readVector3d());
  EXPECT_EQ(0.5, filer->readDouble());
  EXPECT_EQ(0u, filer->bytesLeft());

  // The line head's count made larger than the data: refused before anything is allocated;
  // the same for a negative count.
  for (const OdInt32 count : {OdInt32(0x7fffffff), OdInt32(-1), OdInt32(1000)}) {
    SCOPED_TRACE(count);
    filer->seek(OdInt64(common), 0);
    filer->writeInt32(count);
    filer->rewind();
    OdIdComplexEntityPtr read = OdIdComplexEntity::createObject();
    EXPECT_EQ(eObjectImproperlyRead, read->readDwgFields(filer.get()));
    EXPECT_EQ(0u, read->numLines());
  }
}

// The version marker writes 1 whatever it read; the notification list goes only through file
// filers, so a copy carries nothing of it.
TEST_F(IdViewFiling, TheVersionIsAlwaysOneAndTheListGoesOnlyToFiles)
{
  OdIdVersionPtr version = OdIdVersion::createObject();
  std::unique_ptr<OdStaticRxObject<OdDbDwgMemoryFiler>> filer(writtenFields(version.get(), OdDbFiler::kFileFiler));
  const OdUInt64 common = filer->bytes().size() - 4;
  filer->seek(OdInt64(common), 0);
  EXPECT_EQ(1, filer->readInt32());
  filer->seek(OdInt64(common), 0);
  filer->writeInt32(7);
  filer->rewind();
  OdIdVersionPtr read = OdIdVersion::createObject();
  EXPECT_EQ(eOk, read->readDwgFields(filer.get()));
  std::unique_ptr<OdStaticRxObject<OdDbDwgMemoryFiler>> again(writtenFields(read.get(), OdDbFiler::kFileFiler));
  again->seek(OdInt64(common), 0);
  EXPECT_EQ(1, again->readInt32());

  OdIdObjectToNotifyPtr empty = OdIdObjectToNotify::createObject();
  OdIdObjectToNotifyPtr list = OdIdObjectToNotify::createObject();
  list->appendEntry(OdDbObjectId(), 5);
  list->appendEntry(OdDbObjectId(), 6);
  std::unique_ptr<OdStaticRxObject<OdDbDwgMemoryFiler>> none(writtenFields(empty.get(), OdDbFiler::kFileFiler));
  std::unique_ptr<OdStaticRxObject<OdDbDwgMemoryFiler>> two(writtenFields(list.get(), OdDbFiler::kFileFiler));
  EXPECT_EQ(none->bytes().size() + 2 * 4, two->bytes().size());  // the count 0 ends the empty one
  std::unique_ptr<OdStaticRxObject<OdDbDwgMemoryFiler>> copy(writtenFields(list.get(), OdDbFiler::kCopyFiler));
  std::unique_ptr<OdStaticRxObject<OdDbDwgMemoryFiler>> copyOfEmpty(writtenFields(empty.get(), OdDbFiler::kCopyFiler));
  EXPECT_EQ(copyOfEmpty->bytes(), copy->bytes());
  // Read from a file the entries go behind those the list holds.
  OdIdObjectToNotifyPtr target = OdIdObjectToNotify::createObject();
  target->appendEntry(OdDbObjectId(), 1);
  EXPECT_EQ(eOk, target->readDwgFields(two.get()));
  ASSERT_EQ(3u, target->numEntries());
  EXPECT_EQ(1, target->entryAt(0).value);
  EXPECT_EQ(6, target->entryAt(2).value);
}

// A drawing that names the classes brings the module by their application name: read while
// the module is not loaded, the records are themselves again, not proxies.
TEST_F(IdViewFiling, ReadingADrawingLoadsTheModuleByTheApplicationName)
{
  fillDrawing();
  const std::map<std::string, std::string> before = drawingTexts(db.get());
  for (const int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
    SCOPED_TRACE(type);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
    db->writeStream(stream.get(), type, 27, false, 16);
    stream->rewind();
    OdDbDatabasePtr keep = db;  // the drawing's records keep their classes alive
    db.release();
    keep.release();
    lineId = circleId = OdDbObjectId();
    module.release();
    ASSERT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"AcIdViewObj")));
    EXPECT_EQ(nullptr, OdIdViewLine::desc());
    db = kit()->host().createDatabase(false);
    db->readStream(stream.get());
    EXPECT_NE(nullptr, OdIdViewLine::desc());
    const std::map<std::string, std::string> back = drawingTexts(db.get());
    EXPECT_EQ(type == kDbSaveDwg ? before : withoutOwnData(before), back);
    module = odRuntimeLinker()->acquireModule(OdString(u"AcIdViewObj"), true);
  }
}
