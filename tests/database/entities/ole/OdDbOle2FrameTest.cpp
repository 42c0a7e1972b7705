// OLE 2 frames: the corners given in one order and kept in another, the plain item handler's
// record, the frame data block through DWG and DXF of each release, damaged blocks, the OLE
// properties in extended data, the drawing's OLE counter, drawing, resizing and transforms.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseOperations.h"
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/entities/ole/OdDbOle2FrameImpl.h"
#include "database/entities/ole/OdOleItemHandler.h"
#include "database/objects/OdDbDictionaryVar.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/support/RecordingGiDraw.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbOle2FrameTestFile {

namespace
{
// Tests a frame through its public calls and, where the stored corners or the item handler matter,
// through its implementation object. Helpers put a frame into model space, move document bytes in
// and out by streams, and split DXF text into groups. Round trips through DWG bits and DXF text
// then compare corners, document and header values, and cut or misannounced blocks must erase the
// frame. All frames of a test share the fixture's database, so the item-number test depends on the
// order in which frames are created, closed and read.
class Ole2FrameTest : public DbModuleTest
{
protected:
  TestDatabase db{true};

  // The cast is not checked at run time, so the object passed in must be an OLE frame.
  static OdDbOle2FrameImpl* impl(OdDbObject* o) { return static_cast<OdDbOle2FrameImpl*>(OdDbObjectImpl::getImpl(o)); }

  // A frame in model space of width 4 and height 3, its lower-left corner at the origin.
  OdDbOle2FramePtr placed()
  {
    OdDbOle2FramePtr frame = OdDbOle2Frame::createObject();
    const OdGePoint3d corners[4] = {OdGePoint3d(0, 3, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)};
    frame->setPosition(corners);
    // Opened for write because appending changes the block. This pointer ends on return while the
    // frame itself stays open for the caller.
    OdDbBlockTableRecordPtr space = db.database()->getModelSpaceId().openObject(OdDbObject::kForWrite);
    space->appendEntity(frame.get());
    return frame;
  }

  // The document of the given bytes, handed to the frame.
  static void setDocument(OdDbOle2Frame* frame, const std::string& bytes)
  {
    OdMemoryStreamPtr in = OdMemoryStream::createNew(256);
    in->putBytes(bytes.data(), OdUInt32(bytes.size()));
    // Writing leaves the position at the end; without the rewind the frame would find no bytes to
    // read. The length is passed separately from the stream.
    in->rewind();
    frame->setCompoundDocument(OdUInt32(bytes.size()), in.get());
  }

  static std::string document(const OdDbOle2Frame* frame)
  {
    OdMemoryStreamPtr out = OdMemoryStream::createNew(256);
    frame->getCompoundDocument(out.get());
    // After the write the stream's position equals the number of bytes written, so it serves as
    // the size; it has to be read before the rewind.
    std::string bytes(size_t(out->tell()), '\0');
    out->rewind();
    if (!bytes.empty()) out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    return bytes;
  }

  static std::string dxfText(const OdDbObject* object, int version)
  {
    TestFiling out = makeAsciiFiling(version);
    object->writeDxfFields(out.filer.get());
    std::string text = out.bytes();
    // Carriage returns are removed so that splitting at '\n' gives clean values that compare equal
    // to plain strings.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }

  // The values of every group of the code, in order.
  static std::vector<std::string> groups(const std::string& text, int code)
  {
    std::vector<std::string> lines, out;
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    // Lines come in pairs, code then value, so the step is 2 and a value that looks like a code is
    // not mistaken for one. The bound i + 1 drops a last line without a partner. atoi skips the
    // blanks that pad the codes.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
      if (std::atoi(lines[i].c_str()) == code) out.push_back(lines[i + 1]);
    return out;
  }

  // The frame's DXF fields read from the text of its subclass onwards.
  OdResult readDxf(OdDbOle2Frame* frame, const std::string& subclassGroups)
  {
    // The entity's own subclass, here with layer 0, is read before the frame's, so it is put in
    // front of each text. The ENDSEC gives the reader a group to stop at.
    TestFiling in = asciiReading("100\nAcDbEntity\n  8\n0\n" + subclassGroups + "  0\nENDSEC\n", 23);
    return frame->readDxfFields(in.filer.get());
  }
};

std::string recordBytes(const OdOleItemHandler* handler)
{
  OdMemoryStreamPtr out = OdMemoryStream::createNew(256);
  handler->saveToStream(out.get());
  std::string bytes(size_t(out->tell()), '\0');
  out->rewind();
  out->getBytes(&bytes[0], OdUInt32(bytes.size()));
  return bytes;
}

TEST_F(Ole2FrameTest, APlainHandlerWritesItsTwentyTwoByteRecordAndReadsItBack)
{
  OdOleItemHandlerPtr handler = odOleItemHandlerCreate();
  ASSERT_FALSE(handler.isNull());
  // No module opens OLE documents here: the plain handler answers nothing about the document.
  EXPECT_EQ(OdOleItemHandler::kUnknown, handler->type());
  EXPECT_TRUE(handler->userType().isEmpty());
  EXPECT_TRUE(handler->linkName().isEmpty());
  EXPECT_TRUE(handler->linkPath().isEmpty());
  const std::string empty = recordBytes(handler.get());
  // The length is given explicitly because the bytes contain zeros; without it the string would
  // end before the first byte.
  EXPECT_EQ(std::string("\x00\x01\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00", 22), empty);

  OdOleItemHandlerBasePtr base = OdOleItemHandlerBase::castFrom(handler.get());
  ASSERT_FALSE(base.isNull());
  base->setHeaderFlag(true);
  base->setItemNumber(7);
  EXPECT_TRUE(base->headerFlag());
  const std::string record = recordBytes(handler.get());
  EXPECT_EQ(char(1), record[12]);  // the flag is stored as 1
  EXPECT_EQ(char(7), record[4]);

  // A record of size 0 followed by other bytes: exactly 22 bytes are taken.
  std::string bytes = empty + "tail";
  OdFlatMemStreamPtr in = OdFlatMemStream::createNew(&bytes[0], bytes.size());
  OdOleItemHandlerPtr back = odOleItemHandlerCreate();
  back->loadFromStream(in.get());
  EXPECT_EQ(22u, in->tell());
  EXPECT_EQ(0u, back->getCompoundDocumentDataSize());
  EXPECT_EQ(4, back->drawAspect());

  // A size beyond the stream is refused before anything is allocated.
  std::string claimed = empty;
  // Changes only the record's last byte, which makes the claimed document size huge while the
  // stream still holds 22 bytes. The size has to be compared with the stream first, or the
  // allocation would follow the claim.
  claimed[21] = '\x7F';
  OdFlatMemStreamPtr bad = OdFlatMemStream::createNew(&claimed[0], claimed.size());
  EXPECT_THROW(back->loadFromStream(bad.get()), OdError);
}

TEST_F(Ole2FrameTest, ANewFrameHasTheDefaultsAndKeepsItsCornersInItsOwnOrder)
{
  OdDbOle2FramePtr frame = OdDbOle2Frame::createObject();
  EXPECT_EQ(1, frame->outputQuality());
  EXPECT_EQ(0, frame->type());
  OdInt32 prefix = -1;
  OdUInt8 b1 = 0, b2 = 0;
  frame->prefixValues(prefix, b1, b2);
  EXPECT_EQ(0, prefix);
  EXPECT_EQ(0x80, b1);
  EXPECT_EQ(0x55, b2);
  EXPECT_EQ(2, impl(frame.get())->m_oleVersion);
  for (const OdGePoint3d& corner : impl(frame.get())->m_corners) EXPECT_EQ(OdGePoint3d(0, 0, 0), corner);
  EXPECT_TRUE(frame->autoOutputQuality());
  EXPECT_TRUE(frame->lockAspect());
  EXPECT_EQ(0.0, frame->rotation());
  // Zero means that no size at 100 % has been recorded yet, not that the frame is shrunk to
  // nothing.
  EXPECT_EQ(0.0, frame->scaleWidth());
  EXPECT_EQ(0.0, frame->scaleHeight());

  // Given as upper left, upper right, lower left, lower right; kept with the lower corners swapped.
  const OdGePoint3d given[4] = {OdGePoint3d(0, 3, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)};
  frame->setPosition(given);
  // Swapping the lower two makes the stored order run around the outline: (0, 3), (4, 3), (4, 0),
  // (0, 0). Code that reads m_corners directly must expect this order, while position() swaps them
  // back to the order in which they were given.
  EXPECT_EQ(given[3], impl(frame.get())->m_corners[2]);
  EXPECT_EQ(given[2], impl(frame.get())->m_corners[3]);
  OdGePoint3d back[4];
  frame->position(back);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(given[i], back[i]) << i;
  EXPECT_DOUBLE_EQ(4.0, frame->wcsWidth());
  EXPECT_DOUBLE_EQ(3.0, frame->wcsHeight());
}

TEST_F(Ole2FrameTest, DwgOfEachReleaseKeepsTheBlockAndTheFieldsItHolds)
{
  OdDbOle2FramePtr frame = placed();
  frame->setPrefixValues(9, 0x81, 0x56);
  frame->setSuffixValues(-3, 5);
  frame->setOutputQuality(3);
  // The explicit length keeps the zero byte inside the document; a plain literal would be cut
  // there.
  setDocument(frame.get(), std::string("\xD0\xCF\x11\xE0\x00\x01", 6));
  // Version 21 does not hold the prefix number or the output quality, so they come back as the
  // defaults 0 and 1 and not as 9 and 3. The two prefix bytes, the suffix values, the corners and
  // the document survive in every row.
  const struct { int version; OdInt32 prefix; OdUInt8 quality; } kCases[] = {{21, 0, 1}, {23, 9, 3}, {29, 9, 3}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    OdDbOle2FramePtr back = OdDbOle2Frame::createObject();
    db.add(back.get());
    ASSERT_EQ(eOk, readFileBitsInto(frame.get(), back.get(), c.version));
    OdInt32 prefix = -1;
    OdUInt8 b1 = 0, b2 = 0;
    back->prefixValues(prefix, b1, b2);
    EXPECT_EQ(c.prefix, prefix);
    EXPECT_EQ(0x81, b1);
    EXPECT_EQ(0x56, b2);
    EXPECT_EQ(c.quality, back->outputQuality());
    OdInt16 s1 = 0, s2 = 0;
    back->suffixValues(s1, s2);
    EXPECT_EQ(-3, s1);
    EXPECT_EQ(5, s2);
    OdGePoint3d a[4], b[4];
    frame->position(a);
    back->position(b);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], b[i]) << i;
    EXPECT_EQ(document(frame.get()), document(back.get()));
  }
}

TEST_F(Ole2FrameTest, DxfWritesTheBlockInChunksOf32AndEndsWithOle)
{
  OdDbOle2FramePtr frame = placed();
  // The block is 128 bytes plus the document, split into pieces of 32. With no document 128 / 32
  // gives 4 full chunks; with 6 bytes the 134 give 4 full ones and a fifth of 6.
  const struct { const char* name; std::string document; size_t chunks; size_t last; } kCases[] = {
      {"no document", std::string(), 4, 32},
      {"6 bytes", std::string("abcdef"), 5, 6},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    setDocument(frame.get(), c.document);
    const std::string text = dxfText(frame.get(), 23);
    // The number may be padded with blanks on the left, so it is compared from its first other
    // character.
    EXPECT_EQ(std::to_string(128 + c.document.size()), groups(text, 90).at(0).substr(groups(text, 90).at(0).find_first_not_of(' ')));
    const std::vector<std::string> chunks = groups(text, 310);
    ASSERT_EQ(c.chunks, chunks.size());
    // Each byte is written as two hexadecimal digits, so a last chunk of 6 bytes is 12 characters
    // long.
    EXPECT_EQ(2 * c.last, chunks.back().size());
    EXPECT_EQ("8055", chunks.front().substr(0, 4));
    EXPECT_EQ(std::vector<std::string>{"OLE"}, groups(text, 1));
    EXPECT_EQ("0", groups(text, 72).at(0).substr(groups(text, 72).at(0).find_first_not_of(' ')));
    EXPECT_EQ(1u, groups(text, 73).size());
    // Read back: the same block.
    OdDbOle2FramePtr back = OdDbOle2Frame::createObject();
    db.add(back.get());
    const size_t subclass = text.find("AcDbOle2Frame");
    ASSERT_NE(std::string::npos, subclass);
    // The name is preceded by its "100" line. Searching back from subclass - 2 skips the line
    // break just before the name and finds the one before the code, so the cut starts at the 100
    // and the pairs stay in step.
    ASSERT_EQ(eOk, readDxf(back.get(), text.substr(text.rfind('\n', subclass - 2) + 1)));
    EXPECT_EQ(c.document, document(back.get()));
    OdGePoint3d a[4], b[4];
    frame->position(a);
    back->position(b);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], b[i]) << i;
  }
  // R14 has no output quality; a paper-space frame says so in group 72.
  EXPECT_TRUE(groups(dxfText(frame.get(), 21), 73).empty());
  // This frame is added to the database but not appended to model space, and it is filed with 1
  // where the placed one has 0.
  OdDbOle2FramePtr loose = OdDbOle2Frame::createObject();
  db.add(loose.get());
  const std::string looseText = dxfText(loose.get(), 23);
  EXPECT_EQ("1", groups(looseText, 72).at(0).substr(groups(looseText, 72).at(0).find_first_not_of(' ')));
}

TEST_F(Ole2FrameTest, ACornerThatIsNotANumberReadsAsZeroAndDxfWithoutQualityReadsOne)
{
  OdDbOle2FramePtr frame = placed();
  // Set through the implementation object, past the public calls, so that the damaged value really
  // reaches the written bits.
  impl(frame.get())->m_corners[0].x = std::numeric_limits<double>::quiet_NaN();
  OdDbOle2FramePtr back = OdDbOle2Frame::createObject();
  db.add(back.get());
  ASSERT_EQ(eOk, readFileBitsInto(frame.get(), back.get(), 23));
  EXPECT_EQ(0.0, impl(back.get())->m_corners[0].x);
  // The quality is moved away from the default first. Since the text has no group 73, reading 1
  // afterwards shows that the reader resets the field and does not just leave it.
  back->setOutputQuality(5);
  ASSERT_EQ(eOk, readDxf(back.get(), "100\nAcDbOle2Frame\n 70\n2\n"));
  EXPECT_EQ(1, back->outputQuality());
}

TEST_F(Ole2FrameTest, ABlockThatEndsEarlyErasesTheFrameWith312)
{
  OdDbOle2FramePtr frame = placed();
  setDocument(frame.get(), "abcdef");
  const char* const kDxfCases[] = {
      // group 90 announces fewer bytes than the block needs
      "100\nAcDbOle2Frame\n 70\n2\n 90\n100\n310\n8055000000000000000000000000000000000000000000000000000000000000\n",
      // the 310 groups end before the announced length
      "100\nAcDbOle2Frame\n 70\n2\n 90\n134\n310\n8055000000000000000000000000000000000000000000000000000000000000\n"
      "  1\nOLE\n",
  };
  for (const char* groupsText : kDxfCases) {
    SCOPED_TRACE(groupsText);
    OdDbOle2FramePtr back = OdDbOle2Frame::createObject();
    // The id is kept because the result is checked on it: an erased object is recognised by its
    // id, whatever happens to the open pointer.
    const OdDbObjectId id = db.add(back.get());
    EXPECT_EQ(eExtendedError, readDxf(back.get(), groupsText));
    EXPECT_TRUE(id.isErased());
  }
  // A DWG record cut inside the block: its length passes what the record holds.
  OdBinaryData bytes;
  const OdUInt32 bits = writeFileBits(frame.get(), 23, bytes);
  // The record is written once and stays whole; only the number of bits handed to the reader
  // shrinks, first by 16 and then by 300. The shorter cut reaches back beyond the 48 bits of the
  // document.
  for (OdUInt32 cut : {bits - 16, bits - 300}) {
    SCOPED_TRACE(cut);
    OdStaticRxObject<FileBitStream> in;
    in.m_version = 23;
    in.openForRead(bytes, cut);
    OdDbOle2FramePtr back = OdDbOle2Frame::createObject();
    const OdDbObjectId id = db.add(back.get());
    EXPECT_EQ(eExtendedError, back->readDwgFields(&in));
    EXPECT_TRUE(id.isErased());
  }
}

TEST_F(Ole2FrameTest, PropertiesGoBetweenOlebeginAndOleendAndKeepOtherItems)
{
  OdDbOle2FramePtr frame = placed();
  frame->setRotation(0.5);
  // 1001 ACAD, 1000 OLEBEGIN, twelve pairs, 1000 OLEEND.
  OdResBufPtr chain = frame->xData(OD_T("ACAD"));
  std::vector<int> codes;
  for (OdResBufPtr item = chain; !item.isNull(); item = item->next()) codes.push_back(item->restype());
  // 27 items: the application name, the two markers and 12 pairs of 2. Each pair is a 1070 key
  // followed by a value whose type depends on the key, so a reader has to step by pairs and not
  // search for a number. Setting the rotation alone writes the whole block.
  const std::vector<int> expected = {1001, 1000, 1070, 1070, 1070, 1070, 1070, 1040, 1070, 1040, 1070, 1040, 1070, 1070,
                                     1070, 1000, 1070, 1071, 1070, 1040, 1070, 1000, 1070, 1071, 1070, 1040, 1000};
  EXPECT_EQ(expected, codes);
  EXPECT_EQ(0.5, frame->rotation());
  EXPECT_TRUE(frame->lockAspect());
  // The size at the first write becomes 100 %, here 4 by 3; the later percentages refer to it.
  EXPECT_DOUBLE_EQ(100.0, frame->scaleWidth());

  frame->resetOleProperties(true);
  // 8 is twice the recorded width of 4, hence 200 %. The aspect is locked, so the height follows
  // from 3 to 6 with the same percentage.
  frame->setWcsWidth(8.0);
  EXPECT_DOUBLE_EQ(200.0, frame->scaleWidth());
  EXPECT_DOUBLE_EQ(200.0, frame->scaleHeight());
  EXPECT_DOUBLE_EQ(6.0, frame->wcsHeight());
  frame->setLockAspect(false);
  frame->setWcsHeight(3.0);
  EXPECT_DOUBLE_EQ(8.0, frame->wcsWidth());
  EXPECT_DOUBLE_EQ(3.0, frame->wcsHeight());
  // The percentage applies to the recorded 4 and not to the current 8: half of 4 is 2. With the
  // lock off just before, the height would stay where it was set.
  frame->setScaleWidth(50.0);
  EXPECT_DOUBLE_EQ(2.0, frame->wcsWidth());

  // Items of the application before the block survive writes and removals.
  OdResBufPtr own = OdResBuf::newRb(1001);
  own->setString(OD_T("ACAD"));
  OdResBufPtr kept = OdResBuf::newRb(1000);
  kept->setString(OD_T("mine"));
  own->setNext(kept.get());
  OdDbOle2FramePtr other = placed();
  other->setXData(own.get());
  EXPECT_THROW(other->setScaleWidth(50.0), OdError);  // no size at 100 % yet
  other->setAutoOutputQuality(false);
  other->resetOleProperties(false);
  // The block is written, reset and written again. The count of OLEBEGIN below has to stay at 1,
  // so a rewrite must replace the old block and not add another behind it.
  other->setAutoOutputQuality(false);
  EXPECT_FALSE(other->autoOutputQuality());
  EXPECT_EQ(0.0, other->scaleWidth());
  OdResBufPtr after = other->xData(OD_T("ACAD"));
  ASSERT_FALSE(after->next().isNull());
  EXPECT_EQ(OdString(OD_T("mine")), after->next()->getString());
  EXPECT_EQ(OdString(OD_T("OLEBEGIN")), after->next()->next()->getString());
  size_t begins = 0;
  for (OdResBufPtr item = after; !item.isNull(); item = item->next())
    begins += item->restype() == 1000 && item->getString() == OdString(OD_T("OLEBEGIN"));
  EXPECT_EQ(1u, begins);

  // A key whose value is of another kind, and a block without its end.
  OdResBufPtr wrong = other->xData(OD_T("ACAD"));
  // The chain runs application name, "mine", OLEBEGIN, so two steps from the head reach the block.
  // From there one step gives the first key and two its value.
  OdResBufPtr begin = wrong->next()->next();
  begin->next()->next()->setRestype(1000);  // the value of key 70
  begin->next()->next()->setString(OD_T("x"));
  other->setXData(wrong.get());
  // A value of the wrong type must raise an error; returning the default would hide the damage
  // from the caller.
  EXPECT_THROW(other->autoOutputQuality(), OdError);
  begin->setNext(nullptr);
  other->setXData(wrong.get());
  EXPECT_THROW(other->rotation(), OdError);
}

TEST_F(Ole2FrameTest, NewFramesAreNumberedByTheDrawingAndLoadsRaiseTheCounter)
{
  // Releasing the last reference closes a new frame.
  OdDbObjectId ids[2];
  for (OdDbObjectId& id : ids) id = placed()->objectId();
  for (int i = 0; i < 2; ++i) {
    OdDbObjectPtr frame = ids[i].openObject();
    // Numbers start at 1 and follow the order in which the frames were closed.
    EXPECT_EQ(i + 1, OdOleItemHandlerBase::castFrom(impl(frame.get())->m_itemHandler.get())->itemNumber());
  }
  // The counter is kept in extended data of the drawing itself, under ACAD: a 1000 item with its
  // name and then a 1071 with the last number given out. The assertions come before each step
  // because next() may be null.
  OdResBufPtr counter = OdDbObjectImpl::getImpl(db.database())->xData(OD_T("ACAD"), false);
  ASSERT_FALSE(counter.isNull());
  ASSERT_FALSE(counter->next().isNull());
  EXPECT_EQ(OdString(OD_T("OLE COUNTER")), counter->next()->getString());
  ASSERT_FALSE(counter->next()->next().isNull());
  EXPECT_EQ(1071, counter->next()->next()->restype());
  EXPECT_EQ(2, counter->next()->next()->getInt32());

  // Frames read from a file carry 7 and 3: the counter ends at 7 (the frames stay open, as
  // they would while a drawing loads).
  std::vector<OdDbOle2FramePtr> open;
  for (OdInt32 number : {7, 3}) {
    OdDbOle2FramePtr source = placed();
    OdOleItemHandlerBase::castFrom(impl(source.get())->m_itemHandler.get())->setItemNumber(number);
    OdDbOle2FramePtr read = OdDbOle2Frame::createObject();
    db.add(read.get());
    // Reading raises the counter only when the frame's number is higher: it goes from 2 to 7 and
    // stays at 7 when 3 is read.
    ASSERT_EQ(eOk, readFileBitsInto(source.get(), read.get(), 23));
    open.push_back(source);
    open.push_back(read);
  }
  EXPECT_EQ(8, odDbOleNextItemNumber(db.database()));
  // A copy filer leaves the counter alone.
  OdOleItemHandlerBase::castFrom(impl(open.front().get())->m_itemHandler.get())->setItemNumber(50);
  OdDbObjectPtr copy = open.front()->clone();
  // The call above took 8, so the next is 9. If cloning the frame numbered 50 had raised the
  // counter, this would be 51.
  EXPECT_EQ(9, odDbOleNextItemNumber(db.database()));
}

TEST_F(Ole2FrameTest, TheFrameIsDrawnAsTheOleframeVariableAsks)
{
  OdDbOle2FramePtr frame = placed();
  OdStaticRxObject<RecordingWorldDraw> world;
  world.m_context.m_database = db.database();
  // False asks for viewportDraw, where screen, plot and dragging can be told apart. When only
  // extents are wanted, as below, worldDraw returns true because nothing remains to be done for
  // each viewport.
  EXPECT_FALSE(frame->worldDraw(&world));
  EXPECT_EQ(std::vector<std::string>{"setExtents"}, world.log);
  world.m_regenType = kOdGiForExtents;
  EXPECT_TRUE(frame->worldDraw(&world));
  world.m_regenType = kOdGiStandardDisplay;

  // The order of the rows matters: the variable stays in the drawing once set, so the rows without
  // it must come first. They behave like 2, with the outline on screen but not in a plot. While
  // dragging, the outline alone is drawn and the object is left out.
  const struct { const char* name; const char* variable; bool plot; bool dragging; int polylines; int objects; } kCases[] = {
      {"absent, on screen", nullptr, false, false, 1, 1},
      {"absent, plotted", nullptr, true, false, 0, 1},
      {"0", "0", false, false, 0, 1},
      {"1, plotted", "1", true, false, 1, 1},
      {"2, dragged", "2", false, true, 1, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.variable) {
      OdDbDictionaryVarPtr variable = OdDbDictionaryVar::castFrom(
          getDictionaryVariable(db.database(), OD_T("OLEFRAME"), OdDbObject::kForWrite).get());
      ASSERT_FALSE(variable.isNull());
      variable->setValue(OdString(c.variable));
    }
    // World and viewport draw share this log, so what the previous row recorded has to go before
    // counting.
    world.log.clear();
    world.m_context.m_plot = c.plot;
    OdStaticRxObject<RecordingViewportDraw> viewport(world);
    viewport.m_dragging = c.dragging;
    frame->viewportDraw(&viewport);
    int polylines = 0, objects = 0;
    for (const std::string& line : world.log) {
      // Five points are four corners and the return to the first, so this counts frame outlines
      // and no other polylines.
      polylines += line.compare(0, 10, "polyline 5") == 0;
      objects += line == "ownerDrawDc aligned";
    }
    EXPECT_EQ(c.polylines, polylines);
    EXPECT_EQ(c.objects, objects);
  }
}

TEST_F(Ole2FrameTest, TransformsMoveTheCornersAndACopyNeedsAUniformScale)
{
  OdDbOle2FramePtr frame = placed();
  OdGeMatrix3d uneven;
  uneven.setToScaling(2.0, 1.0, 1.0);
  OdDbEntityPtr copy;
  // Doubling x alone is refused for a copy and the output pointer stays null, yet transformBy
  // accepts the same matrix and changes the frame in place: the width goes from 4 to 8 and the
  // height stays 3.
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, frame->getTransformedCopy(uneven, copy));
  EXPECT_TRUE(copy.isNull());
  EXPECT_EQ(eOk, frame->transformBy(uneven));
  EXPECT_DOUBLE_EQ(8.0, frame->wcsWidth());
  EXPECT_DOUBLE_EQ(3.0, frame->wcsHeight());
  OdGeMatrix3d move;
  move.setToTranslation(OdGeVector3d(1, 2, 0));
  ASSERT_EQ(eOk, frame->getTransformedCopy(move, copy));
  EXPECT_EQ(OdGePoint3d(1, 2, 0), OdDbOle2Frame::castFrom(copy.get())->lowerLeftCorner());

  // A side of no length cannot be scaled.
  OdDbOle2FramePtr flat = OdDbOle2Frame::createObject();
  EXPECT_THROW(flat->setWcsWidth(2.0), OdError);
}

TEST_F(Ole2FrameTest, AnR12SaveErasesTheFrame)
{
  OdDbOle2FramePtr frame = placed();
  // Read before the save step, because the check afterwards asks the id whether the frame is
  // erased. The step is called directly, so no file is written.
  const OdDbObjectId id = frame->objectId();
  OdDbObjectImpl::getImpl(frame.get())->prepareForSave(frame.get(), 0, 16);
  EXPECT_TRUE(id.isErased());
}
}  // namespace

}  // namespace odDbOle2FrameTestFile
}  // namespace
