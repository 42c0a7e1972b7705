// Break data and break point references: the list and its group lookup, the references filed
// inline in DWG and DXF (an empty path writes no path groups), the kind's low 16 bits, DXF
// groups in any order, a DXF count past the references that follow, counts the DWG record
// cannot hold, and the classes' registration.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbBreakData.h"
#include "database/objects/OdDbFullSubentPathWithHandles.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/support/ErrorCodeOf.h"

namespace
{
namespace breakDataTestFile
{
// Every reference as "kind group x1,x2 ids/type/index/handles".
std::string contents(const OdDbBreakData* data)
{
  OdDbBreakPointRefPtrArray refs;
  data->pointRefs(refs);
  // Handles are printed in decimal, so 0x2AF shows as 687.
  std::string out = std::to_string(OdUInt64(data->associatedObjectId().getHandle()));
  for (const OdDbBreakPointRefPtr& r : refs) {
    const OdDbFullSubentPathWithHandles& path = r->subentPath();
    // One coordinate of each point is enough, because reference() gives the first point just an x
    // and the second just a y. The fixture's references therefore print 3,4.
    out += " | " + std::to_string(r->refKind()) + " " + std::to_string(r->groupIndex()) + " " +
           std::to_string(int(r->point1().x)) + "," + std::to_string(int(r->point2().y)) + " " +
           std::to_string(path.m_objectIds.size()) + "/" + std::to_string(path.m_subentType) + "/" +
           std::to_string(path.m_subentIndex) + "/";
    for (const OdDbHandle& h : path.m_handles) out += std::to_string(OdUInt64(h)) + ";";
  }
  return out;
}

// Builds break data and references whose printed form is known in advance, so that a whole list
// can be compared as one string.
class BreakDataTest : public NewDrawingTest
{
protected:
  OdDbBreakDataPtr added()
  {
    OdDbBreakDataPtr data = OdDbBreakData::createObject();
    drawing->add(data.get());
    return data;
  }
  OdDbBreakPointRefPtr reference(OdInt32 kind, OdInt32 group, bool withPath)
  {
    OdDbBreakPointRefPtr r = OdDbBreakPointRef::createObject();
    r->setRefKind(kind);
    r->setGroupIndex(group);
    r->setPoint1(OdGePoint3d(3, 0, 0));
    r->setPoint2(OdGePoint3d(0, 4, 0));
    // Without this part the reference keeps its default path, which prints as 0/0/0/ and writes no
    // path groups to DXF.
    if (withPath) {
      OdDbFullSubentPathWithHandles path;
      // Two ids, type 2, index 7 and one handle print as 2/2/7/687; in the expected text.
      path.m_objectIds.append(drawing->database()->getModelSpaceId());
      path.m_objectIds.append(drawing->database()->getLayerZeroId());
      path.m_subentType = 2;
      path.m_subentIndex = 7;
      path.m_handles.append(OdDbHandle(0x2AF));
      r->setSubentPath(path);
    }
    return r;
  }
  // A break data of the model space with three references, two of group 1.
  OdDbBreakDataPtr sample()
  {
    OdDbBreakDataPtr data = added();
    data->setAssociatedObjectId(drawing->database()->getModelSpaceId());
    data->addPointRef(reference(5, 1, true).get());
    // The kind 70000 does not fit in 16 bits, while -3 does as a signed value, so the two show
    // what filing does to large and negative kinds.
    data->addPointRef(reference(70000, 2, false).get());
    data->addPointRef(reference(-3, 1, true).get());
    return data;
  }
};

TEST_F(BreakDataTest, TheListAndItsGroups)
{
  OdDbBreakDataPtr data = sample();
  OdDbBreakPointRefPtrArray one;
  data->pointRefsFor(1, one);
  ASSERT_EQ(2u, one.size());
  // The group's references come in list order: 5 was added first and -3 last, with the group 2
  // reference left out.
  EXPECT_EQ(5, one[0]->refKind());
  EXPECT_EQ(-3, one[1]->refKind());
  data->pointRefsFor(9, one);
  // No reference has group 9, and the array passed in still holds the two found before. A caller
  // that reuses an array has to empty it first.
  EXPECT_EQ(2u, one.size());
  EXPECT_EQ(int(eNullObjectPointer), errorCodeOf([&] { data->addPointRef(nullptr); }));
  data->deletePointRefs();
  OdDbBreakPointRefPtrArray all;
  data->pointRefs(all);
  EXPECT_TRUE(all.isEmpty());
}

TEST_F(BreakDataTest, ReferencesKeepThroughDwgOfEachReleaseAndTextAndBinaryDxf)
{
  OdDbBreakDataPtr data = sample();
  // The handle of model space is taken from the drawing and not written into the expected text, so
  // the test does not depend on its number.
  const std::string ms = std::to_string(OdUInt64(drawing->database()->getModelSpaceId().getHandle()));
  // The kind goes as its low 16 bits: 70000 comes back as 4464.
  const std::string want = ms + " | 5 1 3,4 2/2/7/687; | 4464 2 3,4 0/0/0/ | -3 1 3,4 2/2/7/687;";
  // The same list goes through the bit stream of four file versions and must come back identical
  // from each.
  for (const int version : {19, 23, 27, 29}) {
    SCOPED_TRACE(version);
    OdDbBreakDataPtr back = added();
    back->addPointRef(reference(1, 1, false).get());  // emptied by the reading
    ASSERT_EQ(eOk, readFileBitsInto(data.get(), back.get(), version));
    EXPECT_EQ(want, contents(back.get()));
  }
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    TestFiling out = binary ? makeBinaryFiling(29) : makeAsciiFiling(29);
    data->writeDxfFields(out.filer.get());
    // The fields are written without the object's surroundings, so a group 0 is added for the
    // reader to recognise the end of the data.
    out.filer->writeString(0, OdString("ENDOBJ"));
    TestFiling in = binary ? binaryReading(out.bytes(), 29) : asciiReading(out.bytes(), 29);
    OdDbBreakDataPtr back = added();
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    EXPECT_EQ(want, contents(back.get()));
  }
}

TEST_F(BreakDataTest, DxfGroupsOfAReferenceWithoutAPath)
{
  OdDbBreakDataPtr data = added();
  data->addPointRef(reference(1, 2, false).get());
  // Group 90 gives the number of references, and the reference that follows has a marker of its
  // own. The groups 301, 73 and 92 that carry a path in the reading test below do not appear.
  const std::string fields = dxfFieldsFrom(data.get(), "AcDbBreakData");
  EXPECT_EQ("100\nAcDbBreakData\n 70\n     0\n330\n0\n 90\n        1\n100\nAcDbBreakPointRef\n 71\n     1\n"
            " 72\n     0\n 91\n        2\n 10\n3.0\n 20\n0.0\n 30\n0.0\n 11\n0.0\n 21\n4.0\n 31\n0.0\n",
            fields);
}

TEST_F(BreakDataTest, DxfReadingTakesGroupsInAnyOrderAndMakesEmptyReferencesForAShortList)
{
  OdDbBreakDataPtr back = added();
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), "100\nAcDbBreakData\n 90\n3\n100\nAcDbBreakPointRef\n301\n1F\n 92\n4\n"
                                                 " 72\n9\n 71\n-2\n 73\n-1\n 91\n6\n 11\n1.0\n 21\n8.0\n 31\n0.0\n"));
  // Three references are announced and one follows, so two default ones fill the list. The first
  // takes its kind from 71, its group from 91, its type from 73 and its index from 92; handle 1F
  // prints as 31, and the absent first point stays at zero.
  EXPECT_EQ("0 | -2 6 0,8 0/-1/4/31; | 0 0 0,0 0/0/0/ | 0 0 0,0 0/0/0/", contents(back.get()));
  // A count of 10^9 makes no more than a bounded number of empty references.
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), "100\nAcDbBreakData\n 90\n1000000000\n"));
  OdDbBreakPointRefPtrArray refs;
  back->pointRefs(refs);
  // The limit is 4096 however large the announced count is, so a damaged file cannot make the list
  // grow to its number.
  EXPECT_GE(4096u, refs.size());
  // Without its marker nothing is read.
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), "100\nAcDbOther\n 90\n1\n"));
  back->pointRefs(refs);
  // The wrong marker still returns eOk; an empty array here would mean that the list had been
  // cleared.
  EXPECT_FALSE(refs.isEmpty());
}

// The common data, 0, a null soft pointer and the count given, then nothing.
OdResult readCount(OdDbBreakData* into, const OdDbBreakData* from, OdInt32 count)
{
  OdBinaryData bytes;
  OdStaticRxObject<FileBitStream> out;
  out.m_version = 29;
  out.openForWrite(bytes);
  // The qualified call writes just the common part, so the fields that follow can be made up by
  // hand. Their order has to match what OdDbBreakData reads.
  from->OdDbObject::writeDwgFields(&out);
  out.writeInt16(0);
  out.writeSoftPointerId(OdDbObjectId());
  out.writeInt32(count);
  // The reader gets the exact number of bits written, so it meets the end of the record straight
  // after the count.
  const OdUInt32 bits = OdUInt32(out.tellBits());
  OdStaticRxObject<FileBitStream> in;
  in.m_version = 29;
  in.openForRead(bytes, bits);
  // A reading can fail by returning a code or by raising one; both end up as the same kind of
  // result for the caller.
  try {
    return into->readDwgFields(&in);
  } catch (const OdError& e) {
    return e.code();
  }
}

TEST_F(BreakDataTest, DwgReadingRefusesCountsTheRecordCannotHold)
{
  OdDbBreakDataPtr source = added();
  OdDbBreakDataPtr back = added();
  // A count of 0 reads well, which shows that the handmade record is otherwise valid and that the
  // two refusals below are due to the count.
  EXPECT_EQ(eOk, readCount(back.get(), source.get(), 0));
  EXPECT_EQ(eObjectImproperlyRead, readCount(back.get(), source.get(), -1));
  EXPECT_EQ(eObjectImproperlyRead, readCount(back.get(), source.get(), 1000000000));
}

TEST_F(BreakDataTest, TheClassesAreRegisteredWithTheirData)
{
  for (const OdRxClass* cls : {OdDbBreakData::desc(), OdDbBreakPointRef::desc()}) {
    ASSERT_NE(nullptr, cls);
    // The value starts at 9 so that the 0 expected below must have been written by the call.
    OdUInt32 maintenance = 9;
    EXPECT_EQ(26u, cls->getDwgVersion(&maintenance));
    EXPECT_EQ(0u, maintenance);
    EXPECT_EQ(1024u, cls->getProxyFlags());
    EXPECT_EQ(OdString("ObjectDBX Classes"), cls->getApplicationName());
  }
  EXPECT_EQ(OdString("BREAKDATA"), OdDbBreakData::desc()->getDxfClassName());
  EXPECT_EQ(OdString("AcDbBreakPointRef"), OdDbBreakPointRef::desc()->getClassName());
  EXPECT_EQ(int(eExtendedError), errorCodeOf([] { OdDbBreakPointRef::rxInit(); }));
  // Without the reference class a break data with references does not read.
  OdDbBreakDataPtr data = sample();
  // The sample is built while the class is still registered. Its three references exist already
  // and can be written, but the reader has to create new ones and needs the descriptor for that.
  OdDbBreakPointRef::rxUninit();
  OdDbBreakDataPtr back = added();
  EXPECT_EQ(int(eNotInitializedYet), errorCodeOf([&] { readFileBitsInto(data.get(), back.get(), 29); }));
  // The class is registered again before the test ends, so the fixture's teardown finds the
  // registration as it was at the start.
  OdDbBreakPointRef::rxInit();
}
}  // namespace breakDataTestFile
}  // namespace
