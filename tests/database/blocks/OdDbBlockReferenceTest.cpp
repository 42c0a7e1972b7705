// Block references: defaults and setters, the block transform, transforms, extents, the owned
// attributes with their sequence end, filing in DWG, DXF and R12 DXF, and the repairs of
// bad input (a zero scale, a missing block).
#include <algorithm>
#include <initializer_list>
#include <cmath>
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/convert/OdDbVersionConversion.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbText.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include <vector>
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/blocks/BlockReferenceFixture.h"
#include "tests/support/TestMath.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbBlockReferenceTestFile {

namespace
{

// The groups the object writes, with plain line ends.
std::string dxfOf(const OdDbObject* object, int version, bool r12 = false)
{
  TestFiling out = makeAsciiFiling(version);
  if (r12) object->writeDxfFieldsR12(out.filer.get());
  else object->writeDxfFields(out.filer.get());
  std::string text = out.bytes();
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// The text after the entity part's groups: from the block reference's marker on.
std::string ownGroups(const std::string& text)
{
  const size_t at = text.find("AcDbBlockReference");
  return at == std::string::npos ? std::string() : text.substr(at);
}
}  // namespace

TEST_F(BlockReferenceTest, NewReferenceAndItsSetters)
{
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  EXPECT_EQ(OdGeScale3d(1, 1, 1), ref->scaleFactors());
  EXPECT_EQ(0.0, ref->rotation());
  EXPECT_EQ(OdGeVector3d::kZAxis, ref->normal());
  EXPECT_EQ(OdGePoint3d::kOrigin, ref->position());
  EXPECT_TRUE(ref->blockTableRecord().isNull());
  EXPECT_FALSE(ref->treatAsOdDbBlockRefForExplode());

  struct Angle { double given, stored; };
  for (const Angle& a : {Angle{-kPi / 2, 3 * kPi / 2}, Angle{1e16, 0.0}, Angle{2 * kPi, 2 * kPi}, Angle{5 * kPi, kPi}}) {
    ref->setRotation(a.given);
    EXPECT_NEAR(a.stored, ref->rotation(), 1e-12) << a.given;
  }
  EXPECT_EQ(eInvalidInput, codeOf([&] { ref->setScaleFactors(OdGeScale3d(0, 1, 1)); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { ref->setScaleFactors(OdGeScale3d(1, 1e100, 1)); }));

  // The position keeps its place in the plane of the normal.
  ref->setPosition(OdGePoint3d(1, 0, 0));
  ref->setNormal(OdGeVector3d(0, 0, -1));
  EXPECT_TRUE(ref->position().isEqualTo(OdGePoint3d(-1, 0, 0)));
}

TEST_F(BlockReferenceTest, UniformOnlyBlocksRefuseUnevenScales)
{
  block()->setBlockScaling(1);
  OdDbBlockReferencePtr ref = reference();
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, codeOf([&] { ref->setScaleFactors(OdGeScale3d(1, 2, 1)); }));
  EXPECT_EQ(OdGeScale3d(1, 1, 1), ref->scaleFactors());
  EXPECT_EQ(eOk, codeOf([&] { ref->setScaleFactors(OdGeScale3d(-2, 2, 2)); }));
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, ref->setBlockTransform(OdGeMatrix3d::scaling(1, 3, 1)));
}

TEST_F(BlockReferenceTest, BlockTransformPlacesTheBasePointAndDecomposesBack)
{
  block()->setOrigin(OdGePoint3d(1, 1, 0));
  OdDbBlockReferencePtr ref = reference();
  ref->setPosition(OdGePoint3d(10, 0, 0));
  ref->setScaleFactors(OdGeScale3d(2, 3, 4));
  ref->setRotation(kPi / 2);
  const OdGeMatrix3d m = ref->blockTransform();
  // The base point goes to the position; the block's x axis turns to y and is scaled by 2.
  EXPECT_TRUE((m * OdGePoint3d(1, 1, 0)).isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE((m * OdGePoint3d(2, 1, 0)).isEqualTo(OdGePoint3d(10, 2, 0)));

  OdDbBlockReferencePtr twin = reference();
  ASSERT_EQ(eOk, twin->setBlockTransform(m));
  EXPECT_TRUE(twin->position().isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_NEAR(2.0, twin->scaleFactors().sx, 1e-12);
  EXPECT_NEAR(3.0, twin->scaleFactors().sy, 1e-12);
  EXPECT_NEAR(4.0, twin->scaleFactors().sz, 1e-12);
  EXPECT_NEAR(kPi / 2, twin->rotation(), 1e-12);

  // A mirror gives a negative x scale; a sheared matrix is refused.
  ASSERT_EQ(eOk, twin->setBlockTransform(OdGeMatrix3d::scaling(-1, 1, 1)));
  EXPECT_NEAR(-1.0, twin->scaleFactors().sx, 1e-12);
  OdGeMatrix3d shear;
  shear(0, 1) = 0.5;
  EXPECT_EQ(eInvalidInput, twin->setBlockTransform(shear));
}

TEST_F(BlockReferenceTest, TransformsTakeOnlyUniformScalesAndMoveTheAttributes)
{
  OdDbBlockReferencePtr ref = reference();
  OdDbAttributePtr tag = attribute(OD_T("T"));
  const OdDbObjectId tagId = ref->appendAttribute(tag.get());
  ASSERT_FALSE(tagId.isNull());
  tag->setPosition(OdGePoint3d(1, 0, 0));
  tag.release();

  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, ref->transformBy(OdGeMatrix3d::scaling(2, 1, 1)));
  ASSERT_EQ(eOk, ref->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 5, 0))));
  EXPECT_TRUE(ref->position().isEqualTo(OdGePoint3d(0, 5, 0)));
  OdDbAttributePtr moved = OdDbAttribute::castFrom(tagId.openObject().get());
  ASSERT_FALSE(moved.isNull());
  EXPECT_TRUE(moved->position().isEqualTo(OdGePoint3d(1, 5, 0)));
  moved.release();
  // A mirror is uniform and orthogonal: accepted.
  EXPECT_EQ(eOk, ref->transformBy(OdGeMatrix3d::scaling(-1, 1, 1)));
  EXPECT_NEAR(-1.0, ref->scaleFactors().sx, 1e-12);

  OdDbEntityPtr copy;
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, ref->getTransformedCopy(OdGeMatrix3d::scaling(1, 2, 1), copy));
  ASSERT_EQ(eOk, ref->getTransformedCopy(OdGeMatrix3d::scaling(3.0), copy));
  OdDbBlockReferencePtr scaled = OdDbBlockReference::castFrom(copy.get());
  ASSERT_FALSE(scaled.isNull());
  EXPECT_NEAR(3.0, std::fabs(scaled->scaleFactors().sy), 1e-12);
  EXPECT_EQ(blockId, scaled->blockTableRecord());
}

TEST_F(BlockReferenceTest, ExtentsAreTheBlocksUnderTheTransformAndTheAttributes)
{
  OdDbBlockReferencePtr ref = reference();
  OdGeExtents3d extents;
  EXPECT_EQ(eInvalidExtents, ref->getGeomExtents(extents));

  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(1, 2, 0));
  block()->appendEntity(line.get());
  line.release();
  ref->setPosition(OdGePoint3d(10, 10, 0));
  ref->setScaleFactors(OdGeScale3d(2, 2, 2));
  ASSERT_EQ(eOk, ref->getGeomExtents(extents));
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(10, 10, 0)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(12, 14, 0)));

  // A block holding a reference to itself is measured once.
  OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
  inner->setBlockTableRecord(blockId);
  block()->appendEntity(inner.get());
  inner.release();
  EXPECT_EQ(eOk, ref->getGeomExtents(extents));
}

TEST_F(BlockReferenceTest, ExtentsOfAMissingExternalReferenceAreWhatItShows)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(100, 100, 0));
  block()->appendEntity(line.get());
  line.release();
  OdDbBlockReferencePtr ref = reference();
  const OdDbObjectId refId = ref->objectId();
  ref.release();
  OdGeExtents3d extents;
  ref = refId.openObject(OdDbObject::kForWrite);
  ASSERT_EQ(eOk, ref->getGeomExtents(extents));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(100, 100, 0)));

  // The block as the stale copy of an external drawing that cannot be found: the reference shows
  // the drawing's path in place of the copy's line.
  {
    OdDbBlockTableRecordPtr record = block();
    static_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()))->setFromXrefAttach(true);
    record->setPathName(OD_T("lost.dwg"));
    ASSERT_LT(int(OdDbBlockTableRecord::kXrfUnreferenced), int(record->xrefStatus()));
  }
  const OdResult result = ref->getGeomExtents(extents);
  EXPECT_FALSE(result == eOk && extents.maxPoint().isEqualTo(OdGePoint3d(100, 100, 0)));
}

TEST_F(BlockReferenceTest, PlaneAndCompoundTransform)
{
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  OdGePlane plane;
  int planarity = 0;
  EXPECT_TRUE(ref->isPlanar());
  EXPECT_EQ(eNotApplicable, ref->getPlane(plane, planarity));
  ref = reference();
  ref->setPosition(OdGePoint3d(0, 0, 3));
  EXPECT_EQ(eOk, ref->getPlane(plane, planarity));
  EXPECT_EQ(1, planarity);
  OdGeMatrix3d m;
  EXPECT_EQ(eOk, ref->getCompoundObjectTransform(m));
  EXPECT_TRUE(m.isEqualTo(ref->blockTransform()));
}

TEST_F(BlockReferenceTest, ExplodeToOwnerSpaceChecks)
{
  OdDbBlockReferencePtr loose = OdDbBlockReference::createObject();
  EXPECT_EQ(eObjectNotInDatabase, loose->explodeToOwnerSpace());
  OdDbBlockReferencePtr ref = reference();
  ref->setScaleFactors(OdGeScale3d(1, 2, 1));
  EXPECT_EQ(eNotApplicable, ref->explodeToOwnerSpace());
  ref->setScaleFactors(OdGeScale3d(2, 2, 2));
  EXPECT_EQ(eInvalidOwnerObject, ref->explodeToOwnerSpace());
}

TEST_F(BlockReferenceTest, ClosingAfterAnAttributeMakesOneSequenceEndWithTheReferencesProperties)
{
  OdDbBlockReferencePtr ref = reference();
  ref->setColorIndex(3);
  OdDbAttributePtr tag = attribute(OD_T("A"));
  const OdDbObjectId tagId = ref->appendAttribute(tag.get());
  EXPECT_EQ(ref->objectId(), tag->ownerId());
  tag.release();
  EXPECT_TRUE(ref->openSequenceEnd(OdDbObject::kForRead).isNull());
  const OdDbObjectId refId = ref->objectId();
  ref.release();  // closes

  ref = OdDbBlockReference::castFrom(refId.openObject(OdDbObject::kForWrite).get());
  OdDbSequenceEndPtr end = ref->openSequenceEnd(OdDbObject::kForRead);
  ASSERT_FALSE(end.isNull());
  EXPECT_EQ(refId, end->ownerId());
  EXPECT_EQ(3, end->colorIndex());
  const OdDbObjectId endId = end->objectId();
  end.release();
  // Erasing the sequence end alone is refused.
  OdDbObjectPtr endObject = endId.openObject(OdDbObject::kForWrite);
  EXPECT_EQ(eObjectCantBeErased, endObject->erase(true));
  EXPECT_FALSE(endObject->isErased());
  endObject.release();

  ref->setColorIndex(5);  // modified again: no second sequence end
  ref.release();
  ref = OdDbBlockReference::castFrom(refId.openObject(OdDbObject::kForRead).get());
  EXPECT_EQ(endId, ref->openSequenceEnd(OdDbObject::kForRead)->objectId());
  // The attribute keeps its own colour.
  EXPECT_NE(5, OdDbEntity::castFrom(tagId.openObject().get())->colorIndex());
  OdDbObjectIteratorPtr it = ref->attributeIterator();
  ASSERT_FALSE(it->done());
  EXPECT_EQ(tagId, it->objectId());
  it->step();
  EXPECT_TRUE(it->done());
}

TEST_F(BlockReferenceTest, AppendingToAReferenceOutsideADatabase)
{
  OdDbBlockReferencePtr loose = OdDbBlockReference::createObject();
  OdDbAttributePtr tag = attribute(OD_T("A"));
  EXPECT_TRUE(loose->appendAttribute(tag.get()).isNull());
  EXPECT_TRUE(tag->objectId().isNull());
  EXPECT_EQ(eNullObjectPointer, codeOf([&] { loose->appendAttribute(nullptr); }));
}

TEST_F(BlockReferenceTest, DxfLeavesOutDefaultsAndAddsTheAttributesFlag)
{
  OdDbBlockReferencePtr ref = reference();
  EXPECT_EQ("AcDbBlockReference\n  2\nPART\n 10\n0.0\n 20\n0.0\n 30\n0.0\n", ownGroups(dxfOf(ref.get(), 29)));
  const OdDbObjectId tag = ref->appendAttribute(attribute(OD_T("A")).get());
  EXPECT_EQ("AcDbBlockReference\n 66\n     1\n  2\nPART\n 10\n0.0\n 20\n0.0\n 30\n0.0\n", ownGroups(dxfOf(ref.get(), 29)));
  // The attribute erased and the sequence end lost (a damaged file): nothing follows the
  // reference, so it has no flag.
  tag.openObject(OdDbObject::kForWrite)->erase();
  static_cast<OdDbBlockReferenceImpl*>(OdDbObjectImpl::getImpl(ref.get()))->attributes()->m_sequenceEndId =
      OdDbAccess::idFromHandle(ref->database(), 0xFFFF0, true);
  EXPECT_EQ("AcDbBlockReference\n  2\nPART\n 10\n0.0\n 20\n0.0\n 30\n0.0\n", ownGroups(dxfOf(ref.get(), 29)));
}

// Most references have no attributes: the list (and its sequence end) is made by the first
// attribute, and the generic accessor finds it from then on.
TEST_F(BlockReferenceTest, TheAttributeListIsMadeByTheFirstAttribute)
{
  OdDbBlockReferencePtr ref = reference();
  const OdDbBlockReferenceImpl* impl = implOf(ref.get());
  EXPECT_EQ(nullptr, impl->attributes());
  EXPECT_EQ(nullptr, OdDbObjectImpl::getImpl(ref.get())->subEntityList(false));
  EXPECT_TRUE(ref->attributeIterator()->done());
  EXPECT_TRUE(ref->openSequenceEnd(OdDbObject::kForRead).isNull());
  EXPECT_FALSE(impl->hasLiveAttribute());
  EXPECT_EQ(nullptr, impl->attributes());  // asking made none
  const OdDbObjectId tag = ref->appendAttribute(attribute(OD_T("A")).get());
  ASSERT_NE(nullptr, impl->attributes());
  EXPECT_EQ(impl->attributes(), OdDbObjectImpl::getImpl(ref.get())->subEntityList(false));
  EXPECT_EQ(static_cast<const OdDbObjectImpl*>(impl), impl->attributes()->ownerImpl());
  OdDbObjectIteratorPtr it = ref->attributeIterator();
  ASSERT_FALSE(it->done());
  EXPECT_EQ(tag, it->objectId());
  EXPECT_EQ(ref->objectId(), tag.openObject()->ownerId());
}

TEST_F(BlockReferenceTest, DxfValuesReadBackInTheObjectSystemAndRepaired)
{
  OdDbBlockReferencePtr ref = reference();
  TestFiling in = asciiReading(
      "100\nAcDbBlockReference\n  2\nPART\n 10\n1\n 20\n2\n 30\n3\n 41\n0\n 42\n1\n 43\n1\n 50\n-90\n"
      "210\n0\n220\n0\n230\n-1\n  0\nEOF\n",
      29);
  in.controller->setAuditInfo(db->real().restartAudit(true));
  ASSERT_EQ(eOk, ref->readDxfFields(in.filer.get()));
  EXPECT_EQ(blockId, ref->blockTableRecord());
  EXPECT_TRUE(ref->position().isEqualTo(OdGePoint3d(-1, 2, -3)));
  EXPECT_EQ(OdGeScale3d(1, 1, 1), ref->scaleFactors());
  EXPECT_NEAR(3 * kPi / 2, ref->rotation(), 1e-12);
  ASSERT_EQ(1u, db->real().printed.size());
  EXPECT_EQ("Scale has zero component (0 1 1) | Scale must have no zero components | 1.0", db->real().printed[0]);
  EXPECT_EQ(1, db->real().auditInfo()->numErrors());
  // Without audit information the host is warned.
  TestFiling plain = asciiReading("100\nAcDbBlockReference\n  2\nPART\n 10\n0\n 20\n0\n 30\n0\n 43\n0\n  0\nEOF\n", 29);
  db->real().warnings.clear();
  ASSERT_EQ(eOk, ref->readDxfFields(plain.filer.get()));
  ASSERT_EQ(1u, db->real().warnings.size());
  EXPECT_NE(std::string::npos, db->real().warnings[0].find("Scale has zero component (1 1 0)"));
}

TEST_F(BlockReferenceTest, R12ElevationAndFlatNames)
{
  struct Case { const char* groups; double z; };
  const Case kCases[] = {{" 10\n1\n 20\n2\n 38\n5\n", 5.0}, {" 10\n1\n 20\n2\n 30\n2\n 38\n5\n", 2.0}, {" 10\n1\n 20\n2\n", 0.0}};
  for (const Case& c : kCases) {
    OdDbBlockReferencePtr ref = reference();
    TestFiling in = asciiReading(std::string("  2\nPART\n") + c.groups + " 41\n2\n 50\n90\n  0\nEOF\n", 16);
    ASSERT_EQ(eOk, ref->readDxfFieldsR12(in.filer.get()));
    EXPECT_EQ(OdGePoint3d(1, 2, c.z), ref->position()) << c.groups;
    EXPECT_EQ(2.0, ref->scaleFactors().sx);
    EXPECT_NEAR(kPi / 2, ref->rotation(), 1e-12);
    EXPECT_EQ(blockId, ref->blockTableRecord());
  }
  OdDbBlockReferencePtr ref = reference();
  ref->setScaleFactors(OdGeScale3d(2, 2, 2));
  EXPECT_EQ("  2\nPART\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 41\n2.0\n 42\n2.0\n 43\n2.0\n",
            dxfOf(ref.get(), 16, true).substr(dxfOf(ref.get(), 16, true).find("  2\nPART")));
}

TEST_F(BlockReferenceTest, R12ReferenceToAMissingBlockGetsANewBlockAfterTheLoad)
{
  OdDbBlockReferencePtr ref = reference();
  TestFiling in = asciiReading("  2\nNOWHERE\n 10\n0\n 20\n0\n  0\nEOF\n", 16);
  OdSmartPtr<EntityLoader> loader = OdRxObjectImpl<EntityLoader>::createObject();
  loader->db = db.get();
  loader->setDatabase(db->database());
  loader->setStream(in.stream.get());
  loader->setAuditInfo(db->real().restartAudit(true));
  in.filer->setController(loader.get());
  ASSERT_EQ(eOk, ref->readDxfFieldsR12(in.filer.get()));
  EXPECT_EQ(blockId, ref->blockTableRecord());  // kept until the load ends
  EXPECT_EQ(1u, loader->size());
  const OdDbObjectId refId = ref->objectId();
  ref.release();
  loader->resolveAll();
  ref = OdDbBlockReference::castFrom(refId.openObject().get());
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->database()->getBlockTableId().openObject().get());
  const OdDbObjectId made = table->getAt(OD_T("NOWHERE"));
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(made, ref->blockTableRecord());
  ASSERT_EQ(1u, db->real().printed.size());
  EXPECT_EQ("BlockTableRecord NOWHERE is missing | Invalid | Created", db->real().printed[0]);
}

TEST_F(BlockReferenceTest, InsertRecordTakesItsAttributesUpToTheSequenceEnd)
{
  OdDbBlockReferencePtr ref = reference();
  const std::string insert = "100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nPART\n 10\n0\n 20\n0\n 30\n0\n";
  const std::string attrib =
      "  0\nATTRIB\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nV\n"
      "100\nAcDbAttribute\n  2\nTAG\n 70\n0\n";
  ASSERT_EQ(eOk, readRecord(ref.get(), insert + attrib + attrib + "  0\nSEQEND\n100\nAcDbEntity\n  8\n0\n  0\nLINE\n", 29));
  EXPECT_EQ(0, lastNextCode);
  EXPECT_EQ(OdString(OD_T("LINE")), lastNextName);
  int count = 0;
  for (OdDbObjectIteratorPtr it = ref->attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr a = OdDbAttribute::castFrom(it->objectId().openObject().get());
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(ref->objectId(), a->ownerId());
    ++count;
  }
  EXPECT_EQ(2, count);
  OdDbSequenceEndPtr end = ref->openSequenceEnd(OdDbObject::kForRead);
  ASSERT_FALSE(end.isNull());
  EXPECT_EQ(ref->objectId(), end->ownerId());

  // Without a sequence end: the attributes read so far stay, the next entity is left alone.
  OdDbBlockReferencePtr open = reference();
  ASSERT_EQ(eOk, readRecord(open.get(), insert + attrib + "  0\nLINE\n100\nAcDbEntity\n", 29));
  EXPECT_EQ(OdString(OD_T("LINE")), lastNextName);
  OdDbObjectIteratorPtr it = open->attributeIterator();
  EXPECT_FALSE(it->done());
  EXPECT_TRUE(open->openSequenceEnd(OdDbObject::kForRead).isNull());
  // Closing the reference ends the list it read.
  const OdDbObjectId openId = open->objectId();
  open.release();
  open = OdDbBlockReference::castFrom(openId.openObject().get());
  EXPECT_FALSE(open->openSequenceEnd(OdDbObject::kForRead).isNull());
}

TEST_F(BlockReferenceTest, DwgFilesTheListAsAChainUpTo2000AndAsCountAndIdsLater)
{
  OdDbBlockReferencePtr ref = reference();
  const OdDbObjectId first = ref->appendAttribute(attribute(OD_T("A")).get());
  ref->appendAttribute(attribute(OD_T("B")).get());
  const OdDbObjectId last = ref->appendAttribute(attribute(OD_T("C")).get());
  struct Case { int version; size_t ids; };
  for (const Case& c : {Case{23, 3}, Case{25, 3}}) {
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setDatabase(db->database());
    filer.setFilerKind(OdDbFiler::kFileFiler);
    filer.setVersion(c.version);
    ref->writeDwgFields(&filer);
    filer.rewind();
    OdDbBlockReferencePtr back = reference();
    ASSERT_EQ(eOk, back->readDwgFields(&filer)) << c.version;
    std::vector<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = back->attributeIterator(true, false); !it->done(); it->step(true, false))
      ids.push_back(it->objectId());
    // The writing links entities made in memory to each other: the chain of a 2000 file reads back whole.
    ASSERT_EQ(c.ids, ids.size()) << c.version;
    EXPECT_EQ(first, ids.front());
    EXPECT_EQ(last, ids.back());
    EXPECT_EQ(blockId, back->blockTableRecord());
  }
}

TEST_F(BlockReferenceTest, AuditReplacesAMissingBlockByAGeneratedOne)
{
  OdDbBlockReferencePtr lost = reference();
  lost->setBlockTableRecord(db->addEmpty());
  lost->audit(db->real().restartAudit(true));
  ASSERT_EQ(1u, db->real().printed.size());
  EXPECT_NE(std::string::npos, db->real().printed[0].find("BlockTableRecord (")) << db->real().printed[0];
  EXPECT_NE(std::string::npos, db->real().printed[0].find("| Invalid | Created"));
  const OdString name = odDbSymbolTableRecordName(lost->blockTableRecord());
  EXPECT_EQ(0, name.find(OD_T("$TD_AUDIT_GENERATED_"))) << name.c_str();
}

// The generated block holds a text of its name. A block table that still lists the missing id
// gets the generated record under that id, listed once; otherwise the record is added anew.
TEST_F(BlockReferenceTest, AuditBindsTheGeneratedBlockToTheIdTheTableStillLists)
{
  for (bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "listed" : "not listed");
    const OdDbObjectId lostId = db->addEmpty();
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->database()->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    if (listed) table->tableImpl()->appendItemUnsorted(lostId);
    table.release();
    OdDbBlockReferencePtr lost = reference();
    lost->setBlockTableRecord(lostId);
    OdDbAuditInfo* info = db->real().restartAudit(true);
    lost->audit(info);
    EXPECT_EQ(1, info->numErrors());
    EXPECT_EQ(1, info->numFixes());
    const OdDbObjectId generatedId = lost->blockTableRecord();
    EXPECT_EQ(listed, generatedId == lostId);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(generatedId.openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(record.isNull());
    const OdString name = record->getName();
    EXPECT_EQ(0, name.find(OD_T("$TD_AUDIT_GENERATED_"))) << name.c_str();
    table = OdDbSymbolTable::castFrom(db->database()->getBlockTableId().openObject(OdDbObject::kForRead).get());
    EXPECT_EQ(table->objectId(), record->ownerId());
    EXPECT_EQ(generatedId, table->getAt(name));
    int listings = 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      if (it->getRecordId() == generatedId) ++listings;
    EXPECT_EQ(1, listings);
    std::vector<OdString> texts;
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
      OdDbTextPtr text = OdDbText::castFrom(it->entity().get());
      if (!text.isNull()) texts.push_back(text->textString());
    }
    EXPECT_EQ(std::vector<OdString>{name}, texts);
  }
}

TEST_F(BlockReferenceTest, AuditUnErasesAnErasedBlock)
{
  // With undo on, an erased record stays in the drawing (without it a record never saved is
  // freed at once).
  db->real().enableUndo();
  OdDbBlockReferencePtr ref = reference();
  {
    OdDbBlockTableRecordPtr record = block();
    ASSERT_EQ(eOk, record->erase(true));
  }
  ASSERT_TRUE(blockId.isErased());
  // Reporting alone changes nothing.
  ref->audit(db->real().restartAudit(false));
  ASSERT_EQ(1u, db->real().printed.size());
  EXPECT_NE(std::string::npos, db->real().printed[0].find("is erased | Invalid |")) << db->real().printed[0];
  EXPECT_TRUE(blockId.isErased());
  db->real().printed.clear();
  OdDbAuditInfo* info = db->real().restartAudit(true);
  ref->audit(info);
  EXPECT_EQ(1, info->numErrors());
  EXPECT_EQ(1, info->numFixes());
  EXPECT_FALSE(blockId.isErased());
  EXPECT_EQ(blockId, ref->blockTableRecord());
}

// A block "DOOR" inserted `count` times into model space; the references' ids in order.
static OdDbObjectId doorInsertedInModelSpace(OdDbDatabase* d, int count, OdArray<OdDbObjectId>& references)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(d->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr door = OdDbBlockTableRecord::createObject();
  door->setName(OD_T("DOOR"));
  const OdDbObjectId doorId = table->add(door.get());
  door.release();
  table.release();
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(d->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  for (int i = 0; i < count; ++i) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(doorId);
    references.push_back(model->appendEntity(ref.get()));
  }
  return doorId;
}

// Taking back a save's conversion replays each reference it touched, and each asks whether
// its block lists it: with thousands of references to one block that is a lookup each, not a
// walk of the block's list each.
TEST_F(BlockReferenceTest, TakingBackASaveConversionFindsReferencesByLookup)
{
  const int kReferences = 3000;
  RealDb rdb;
  OdDbDatabase* d = rdb.db();
  OdArray<OdDbObjectId> references;
  const OdDbObjectId doorId = doorInsertedInModelSpace(d, kReferences, references);
  odDbBeginSaveConversion(d);
  for (size_t i = 0; i < references.size(); ++i)
    OdDbBlockReference::castFrom(references[i].openObject(OdDbObject::kForWrite).get())->setPosition(OdGePoint3d(double(i), 0, 0));
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(doorId.openObject(OdDbObject::kForRead).get());
  OdDbBlockTableRecordImpl* impl = static_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(block.get()));
  block.release();
  const OdUInt64 before = impl->m_idProbes;
  odDbTakeBackSaveConversion(d);
  EXPECT_LE(impl->m_idProbes - before, OdUInt64(kReferences) * 4);
  block = OdDbBlockTableRecord::castFrom(doorId.openObject(OdDbObject::kForRead).get());
  OdArray<OdDbObjectId> listed;
  block->getBlockReferenceIds(listed);
  EXPECT_EQ(OdUInt32(kReferences), listed.size()) << "every reference stays listed once";
  EXPECT_EQ(OdGePoint3d(0, 0, 0), OdDbBlockReference::castFrom(references.last().openObject().get())->position());
}

OdDbBlockTableRecordImpl* doorBlockOf(const OdDbObjectId& doorId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(doorId.openObject(OdDbObject::kForRead).get());
  return static_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(block.get()));
}

// The ids the block's lists compared or looked up in an audit of the drawing with fixing on.
OdUInt64 auditProbes(OdDbDatabase* d, OdDbBlockTableRecordImpl* impl)
{
  const OdUInt64 before = impl->m_idProbes;
  OdDbAuditInfo info;
  info.setFixErrors(true);
  d->audit(&info);
  return impl->m_idProbes - before;
}

// Auditing with fixing on leaves a sound block's list of references as it was: no null holes,
// no reference moved to the end, and a lookup per reference instead of a walk of the list.
TEST_F(BlockReferenceTest, AnAuditLeavesTheListOfASoundBlocksReferencesAsItWas)
{
  const int kReferences = 3000;
  RealDb rdb;
  OdDbDatabase* d = rdb.db();
  OdArray<OdDbObjectId> references;
  OdDbBlockTableRecordImpl* impl = doorBlockOf(doorInsertedInModelSpace(d, kReferences, references));
  EXPECT_LE(auditProbes(d, impl), OdUInt64(kReferences) * 4);
  EXPECT_EQ(references, impl->m_blockRefIds) << "the same entries in the same order, no null left behind";
}

// A block whose list of references is off (as other programs' files have it: no reference
// listed, or each listed twice) is set right by the audit in work that grows with the
// references, not with their square: each ends up listed once, in the order of the entities.
TEST_F(BlockReferenceTest, AnAuditRepairsABlocksListOfReferencesInOnePass)
{
  const int kReferences = 3000;
  for (const int listed : {0, 2}) {
    SCOPED_TRACE(listed);
    RealDb rdb;
    OdDbDatabase* d = rdb.db();
    OdArray<OdDbObjectId> references;
    OdDbBlockTableRecordImpl* impl = doorBlockOf(doorInsertedInModelSpace(d, kReferences, references));
    impl->m_blockRefIds.clear();
    for (int pass = 0; pass < listed; ++pass) impl->m_blockRefIds.append(references);
    impl->m_blockRefIndexed = false;
    EXPECT_LE(auditProbes(d, impl), OdUInt64(kReferences) * 8);
    EXPECT_EQ(references, impl->m_blockRefIds) << "each reference listed once, no null left behind";
  }
}

OdDbObjectIdArray idArray(std::initializer_list<OdDbObjectId> ids)
{
  OdDbObjectIdArray made;
  for (const OdDbObjectId& id : ids) made.append(id);
  return made;
}

// Picking through references: the stack lists the picked entity first and the references out
// to the selected one; the request goes to the entity, whose path runs from the outermost
// reference in.
TEST_F(BlockReferenceTest, APickThroughReferencesIsAnsweredByThePickedEntity)
{
  OdDbFacePtr face = OdDbFace::createObject();
  for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, OdGePoint3d(i & 1, i >> 1, 0));
  const OdDbObjectId faceId = block()->appendEntity(face.get());
  face.release();
  const OdDbObjectId outerBlock = addBlock(OD_T("OUTER"));
  OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
  inner->setBlockTableRecord(blockId);
  const OdDbObjectId innerId =
      OdDbBlockTableRecord::castFrom(outerBlock.openObject(OdDbObject::kForWrite).get())->appendEntity(inner.get());
  inner.release();
  OdDbBlockReferencePtr outer = reference();
  outer->setBlockTableRecord(outerBlock);
  const OdDbObjectIdArray stack = idArray({faceId, innerId, outer->objectId()});

  OdDbFullSubentPathArray paths;
  ASSERT_EQ(eOk, outer->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 3, OdGePoint3d(), OdGeMatrix3d(), paths, &stack));
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(OdDbSubentId(OdDb::kEdgeSubentType, 3), paths[0].subentId());
  EXPECT_EQ(idArray({outer->objectId(), innerId, faceId}), paths[0].objectIds());
  OdArray<OdInt32> markers;
  ASSERT_EQ(eOk, outer->getGsMarkersAtSubentPath(paths[0], markers));
  ASSERT_EQ(1u, markers.size());
  EXPECT_EQ(3, markers[0]);
  // What the entity answers comes back as it is.
  EXPECT_EQ(eInvalidInput,
            outer->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 5, OdGePoint3d(), OdGeMatrix3d(), paths, &stack));
  EXPECT_EQ(1u, paths.size());

  // Stacks that name no entity to ask.
  const OdDbObjectIdArray nullFirst = idArray({OdDbObjectId(), outer->objectId()});
  const OdDbObjectIdArray referenceFirst = idArray({innerId, outer->objectId()});
  const struct
  {
    const OdDbObjectIdArray* stack;
    OdResult result;
  } cases[] = {{nullptr, eInvalidInput}, {&nullFirst, eNullObjectId}, {&referenceFirst, eInvalidInput}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.result));
    EXPECT_EQ(c.result,
              outer->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 3, OdGePoint3d(), OdGeMatrix3d(), paths, c.stack));
  }
  const OdDbObjectIdArray none;
  try {
    outer->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 3, OdGePoint3d(), OdGeMatrix3d(), paths, &none);
    ADD_FAILURE() << "an empty stack was taken";
  } catch (const OdError& error) {
    EXPECT_EQ(eInvalidIndex, error.code());
  }
  EXPECT_EQ(1u, paths.size());

  // Markers of paths that end at a reference: only the reference's own sub-entity has them.
  const struct
  {
    OdDbObjectIdArray ids;
    OdDbSubentId id;
    OdResult result;
    std::vector<OdInt32> markers;
  } pathCases[] = {
      {idArray({outer->objectId()}), OdDbSubentId(OdDb::kNullSubentType, 7), eOk, {7}},
      {idArray({outer->objectId()}), OdDbSubentId(OdDb::kNullSubentType, 0), eOk, {}},
      {idArray({outer->objectId()}), OdDbSubentId(OdDb::kFaceSubentType, 1), eIllegalEntityType, {}},
      {idArray({outer->objectId(), innerId}), OdDbSubentId(OdDb::kNullSubentType, 7), eIllegalEntityType, {}},
      {OdDbObjectIdArray(), OdDbSubentId(OdDb::kEdgeSubentType, 1), eInvalidInput, {}},
      {idArray({outer->objectId(), OdDbObjectId()}), OdDbSubentId(OdDb::kEdgeSubentType, 1), eNullObjectId, {}},
  };
  for (const auto& c : pathCases) {
    SCOPED_TRACE(int(c.result) * 100 + c.id.index());
    OdArray<OdInt32> got;
    EXPECT_EQ(c.result, outer->getGsMarkersAtSubentPath(OdDbFullSubentPath(c.ids, c.id), got));
    EXPECT_EQ(c.markers, std::vector<OdInt32>(got.begin(), got.end()));
  }
}

}  // namespace odDbBlockReferenceTestFile
}  // namespace
