// The clips of the sample drawings' block references: each spatial filter loads as its own
// class (not a proxy) and comes back with the same boundary, planes, transforms and enabled
// flag after R2000 and 2010 saves; an inverted clip comes back inverted through its
// round-trip record.
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/entities/clip/OdDbSpatialFilterImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// A filter's values as text, for comparing loads.
std::string describe(const OdDbSpatialFilter* filter)
{
  std::string out;
  // Twelve significant digits and a space after each value: 1.0/3 becomes "0.333333333333 ". Two
  // loads that differ only in the last bits of a double give the same text and compare equal.
  auto number = [&](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.12g ", v);
    out += text;
  };
  for (const OdGePoint2d& p : filter->boundaryPoints()) {
    number(p.x);
    number(p.y);
  }
  out += filter->isClipEnabled() ? "on " : "off ";
  // The word stands only when the clip is on, but the distance follows either way, so a changed
  // distance shows even on a disabled front or back clip.
  out += filter->frontClipEnabled() ? "front " : "";
  number(filter->frontClipDistance());
  out += filter->backClipEnabled() ? "back " : "";
  number(filter->backClipDistance());
  // Both matrices go in row by row, three rows of four entries each, so 24 numbers end the text.
  // The fourth row is left out.
  OdGeMatrix3d inverseBlock, clipSpace;
  filter->transforms(inverseBlock, clipSpace);
  for (const OdGeMatrix3d* m : {&inverseBlock, &clipSpace})
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) number(m->entry[r][c]);
  return out;
}

// Every block reference's "SPATIAL" entry by the reference's handle; proxies counted apart.
std::map<OdUInt64, std::string> filtersOf(OdDbDatabase* db, int& proxies)
{
  std::map<OdUInt64, std::string> found;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  // A drawing whose block table does not open gives an empty map, which the callers notice by its
  // size or by comparing it.
  if (blocks.isNull()) return found;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbBlockReferencePtr ref = OdDbBlockReference::castFrom(e->entity().get());
      // The path is reference, extension dictionary, "ACAD_FILTER", "SPATIAL". A reference where
      // any step is absent has no clip: it is passed over and does not count as a proxy.
      if (ref.isNull() || ref->extensionDictionary().isNull()) continue;
      OdDbDictionaryPtr extension = OdDbDictionary::castFrom(ref->extensionDictionary().openObject().get());
      if (extension.isNull()) continue;
      OdDbDictionaryPtr filters = OdDbDictionary::castFrom(extension->getAt(OD_T("ACAD_FILTER")).openObject().get());
      if (filters.isNull()) continue;
      OdDbObjectPtr entry = filters->getAt(OD_T("SPATIAL")).openObject();
      if (entry.isNull()) continue;
      OdDbSpatialFilterPtr filter = OdDbSpatialFilter::castFrom(entry.get());
      // The entry itself opened, so a null cast means that it is an object of another class, as a
      // proxy is. It is counted and stays out of the map.
      if (filter.isNull()) {
        ++proxies;
        continue;
      }
      // The handle is the key because it is filed with the object, while an object id belongs to
      // one open drawing. This lets maps of different loads be compared directly.
      found[OdUInt64(ref->objectId().getHandle())] = describe(filter.get());
    }
  }
  return found;
}
}  // namespace

// Each sample is read once and its filters taken as the expected map. Both saves start from that
// same loaded drawing, so the second also shows whether the first one changed it.
TEST_F(DwgWriterTest, SampleSpatialFiltersLoadAsTheirClassAndKeepTheirValuesThroughSaves)
{
  MC_REQUIRE_DATA();
  int files = 0, filters = 0;
  for (const char* name : {"dwg/r14/sample_AC1014.dwg", "dwg/r2000/sample_AC1015.dwg", "dwg/r2007/sample_AC1021.dwg"}) {
    SCOPED_TRACE(name);
    // An absent sample is passed over and the others still run; the test is skipped only when none
    // of them was found.
    if (!std::filesystem::exists(mc_data_path(name))) continue;
    ++files;
    DwgBytes bytes = dwgFileBytes(mc_data_path(name));
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    // filtersOf() only adds to this count and nothing resets it between releases, so a proxy met
    // in the first load also fails the checks after each save.
    int proxies = 0;
    const auto before = filtersOf(loaded.db(), proxies);
    EXPECT_EQ(0, proxies);
    filters += int(before.size());
    // 23 is the R2000 save and 29 the 2010 one.
    for (OdInt32 release : {23, 29}) {
      SCOPED_TRACE(release);
      DwgBytes saved;
      EXPECT_NO_THROW(saved = dwgSave(loaded.db(), release));
      // A save that throws is reported by the line above but does not end the test; this check
      // does, before the empty bytes are read.
      ASSERT_GT(saved.size(), 0x100u);
      RealDb again(false);
      ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
      // The whole maps are compared: a lost filter, an extra one, a changed handle and a changed
      // value all fail here.
      EXPECT_EQ(before, filtersOf(again.db(), proxies));
      EXPECT_EQ(0, proxies);
    }
  }
  if (files == 0) GTEST_SKIP() << "none of the sample drawings with clipped references is there";
  // Empty maps would compare equal, so at least one filter must have been found over all the
  // samples for the comparisons to mean anything.
  EXPECT_LT(0, filters);
  std::printf("spatial filters of the DWG samples: %d\n", filters);
}

TEST_F(DwgWriterTest, AnInvertedClipWithItsKeyholeComesBackInvertedFromAnR2000File)
{
  RealDb made(true);
  OdDbDatabase* db = made.db();
  OdDbObjectId blockId;
  {
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("PART"));
    blockId = blocks->add(block.get());
  }
  // The hole has three points. The keyhole has five: the same three between two outer points at x
  // = -9. The different counts tell which outline a later call returned.
  OdGePoint2dArray hole, keyhole;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(0, 3)}) hole.append(p);
  for (const OdGePoint2d& p : {OdGePoint2d(-9, -9), OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(0, 3),
                               OdGePoint2d(-9, 9)})
    keyhole.append(p);
  // Kept as a number so that the same reference can be looked up in this drawing after the save
  // and in the one read back.
  OdUInt64 referenceHandle = 0;
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(blockId);
    // The reference joins the drawing first; its handle and its extension dictionary are asked for
    // only after that.
    space->appendOdDbEntity(ref.get());
    referenceHandle = OdUInt64(ref->objectId().getHandle());
    ref->createExtensionDictionary();
    OdDbDictionaryPtr extension = OdDbDictionary::castFrom(ref->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    OdDbDictionaryPtr filters = OdDbDictionary::createObject();
    extension->setAt(OD_T("ACAD_FILTER"), filters.get());
    OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
    filters->setAt(OD_T("SPATIAL"), filter.get());
    filter->defineClip(hole, OdGeVector3d(0, 0, 1), 0.0, 1e300, 1e300, true);
    filter->setInverted(true);
    // As a loaded inverted clip holds it.
    static_cast<OdDbSpatialFilterImpl*>(OdDbObjectImpl::getImpl(filter.get()))->m_invertedBoundary = keyhole;
  }
  DwgBytes saved = dwgSave(db, 23);
  ASSERT_GT(saved.size(), 0x100u);
  {
    // The save leaves the drawing as it was.
    int proxies = 0;
    const auto after = filtersOf(db, proxies);
    ASSERT_EQ(1u, after.size());
    OdDbBlockReferencePtr ref =
        OdDbBlockReference::castFrom(OdDbAccess::idFromHandle(db, referenceHandle, false).openObject().get());
    OdDbDictionaryPtr extension = OdDbDictionary::castFrom(ref->extensionDictionary().openObject().get());
    OdDbDictionaryPtr filters = OdDbDictionary::castFrom(extension->getAt(OD_T("ACAD_FILTER")).openObject().get());
    OdDbSpatialFilterPtr filter = OdDbSpatialFilter::castFrom(filters->getAt(OD_T("SPATIAL")).openObject().get());
    // Three points and not the keyhole's five: after the save the filter in memory still answers
    // with the hole and is still inverted.
    EXPECT_EQ(hole, filter->boundaryPoints());
    EXPECT_TRUE(filter->isInverted());
  }
  RealDb again(false);
  ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
  OdDbBlockReferencePtr ref =
      OdDbBlockReference::castFrom(OdDbAccess::idFromHandle(again.db(), referenceHandle, false).openObject().get());
  // Each step down to the filter is asserted because the next line uses its pointer; a missing one
  // ends the test instead of crashing it.
  ASSERT_FALSE(ref.isNull());
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(ref->extensionDictionary().openObject().get());
  ASSERT_FALSE(extension.isNull());
  OdDbDictionaryPtr filters = OdDbDictionary::castFrom(extension->getAt(OD_T("ACAD_FILTER")).openObject().get());
  ASSERT_FALSE(filters.isNull());
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::castFrom(filters->getAt(OD_T("SPATIAL")).openObject().get());
  ASSERT_FALSE(filter.isNull());
  EXPECT_TRUE(filter->isInverted());
  EXPECT_EQ(hole, filter->boundaryPoints());
  OdGiClipBoundary boundary;
  bool enabled = false;
  // The same filter gives two outlines: boundaryPoints() the hole of three points,
  // fillClipBoundary() the keyhole of five. Both have to survive the file.
  filter->fillClipBoundary(boundary, enabled, false);
  EXPECT_EQ(keyhole, boundary.m_Points);
  // The record is gone once read.
  OdDbObjectId own = filter->extensionDictionary();
  // No extension dictionary and an empty one are both accepted. The null test comes first, so a
  // null id is never opened.
  EXPECT_TRUE(own.isNull() || OdDbDictionary::castFrom(own.openObject().get())->numEntries() == 0);
}
