// The multileader: its defaults and content rules, its DWG record of 2010 and of 2007, its DXF
// sections and the readers' edge cases, and the version mark.
#include <gtest/gtest.h>
#include <string>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/dimensions/multileader/OdDbMLeaderImpl.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbObjectImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbMLeaderTestFile {

namespace
{
// The cast is unchecked, so pass only a multileader. The pointer is borrowed and is good only
// while the leader lives.
OdDbMLeaderImpl* mlImpl(OdDbMLeader* leader) { return static_cast<OdDbMLeaderImpl*>(OdDbObjectImpl::getImpl(leader)); }

class MLeaderTest : public SymtabDrawingTest
{
protected:
  // The tests need a drawing to resolve against: readDxf binds its filer to one, and the version
  // mark test adds its leader to one.
  MLeaderTest() : SymtabDrawingTest(true) {}

  // Two roots, the first with two lines, and a text content.
  OdDbMLeaderPtr sample()
  {
    // Nearly every value set below differs from what a new leader holds, so a field that a writer
    // or reader drops shows up as a mismatch in the twin.
    OdDbMLeaderPtr leader = OdDbMLeader::createObject();
    OdDbMLeaderImpl* d = mlImpl(leader.get());
    d->context.roots.resize(2);
    for (int r = 0; r < 2; ++r) {
      MLLeaderRoot& root = d->context.roots[r];
      root.connectionSet = true;
      root.directionSet = true;
      root.connectionPoint = OdGePoint3d(10.0 + r, 5.0, 0.0);
      root.direction = OdGeVector3d(r ? -1.0 : 1.0, 0.0, 0.0);
      root.leaderIndex = r;
      root.landingDistance = 0.36;
      // Root 0 gets 0 and root 1 gets 1. Only root 1 can show whether the value travelled, which
      // is why the tests look at roots[1].
      root.attachmentDirection = OdInt16(r);
      root.lines.resize(r ? 1 : 2);
      for (size_t l = 0; l < root.lines.size(); ++l) {
        MLLeaderLine& line = root.lines[l];
        line.vertices.append(OdGePoint3d(double(l), double(r), 0.0));
        line.vertices.append(OdGePoint3d(2.0 + l, 3.0 + r, 0.0));
        // Gives 0 and 1 for the lines of the first root and 2 for the single line of the second,
        // so no index repeats across roots.
        line.lineIndex = OdInt32(r * 2 + l);
        // The flags must not be zero: the 2007 round trips expect them to come back as 0, which
        // would prove nothing if they started that way.
        line.overrideFlags = kMLLineColor | kMLLineArrowSize;
        line.arrowSize = 2.5;
        line.lineColor.setRGB(10, 20, 30);
      }
    }
    // ensureContent both creates the content and sets its kind, so the cast to the text class
    // holds as long as the kind asked for is text.
    auto* text = static_cast<MLContent_Text*>(d->context.ensureContent(kMLTextContent));
    text->contents = OD_T("Note\\Pline two");
    text->location = OdGePoint3d(12.0, 5.5, 0.0);
    text->direction = OdGeVector3d(1.0, 0.0, 0.0);
    text->columnGutter = 1.25;
    text->columnFlowReversed = true;
    text->wordBreak = true;
    // Anything but the default 9 will do here. A 2007 record does not carry this value, and the
    // twin then still shows 9.
    d->context.textTopAttachment = 3;
    d->context.textRightAttachment = 6;
    d->attachmentDirection = 1;
    // One entry with a null id is enough to count. It comes back from DXF in both versions, but
    // from DWG only in the 2007 record.
    d->arrowheadEntries.push_back({true, OdDbObjectId()});
    d->doglegLength = 0.36;
    return leader;
  }
  std::string dxfOf(const OdDbObject* object, int version)
  {
    // Carriage returns are stripped from the result so that the tests can search for a group code
    // and its value with plain line feeds.
    TestFiling out = makeAsciiFiling(version);
    object->writeDxfFields(out.filer.get());
    return withoutCr(out.bytes());
  }
  OdResult readDxf(OdDbObject* object, const std::string& text, int version)
  {
    // The closing group 0 gives the reader an end to stop at; the text passed in therefore must
    // not bring its own.
    TestFiling in = inDrawing(asciiReading(text + "  0\nEOF\n", version));
    return object->readDxfFields(in.filer.get());
  }
  // The "AcDbMLeader" data of a written record: from its subclass marker on.
  static std::string ownData(const std::string& dxf)
  {
    // The line feed in the search keeps a longer class name with the same beginning from matching.
    // The backward search then steps from the name to its group code 100, so the result starts
    // with a whole group. Without a marker the result is empty.
    const size_t at = dxf.find("AcDbMLeader\n");
    return at == std::string::npos ? std::string() : dxf.substr(dxf.rfind("100\n", at));
  }
};

// The roots, lines and text of two records agree.
void expectSameGeometry(OdDbMLeaderImpl* a, OdDbMLeaderImpl* b, bool lineOverrides)
{
  // A failed ASSERT leaves only this function, not the calling test. It is needed before the loop,
  // which indexes both lists with the size of the first.
  ASSERT_EQ(a->context.roots.size(), b->context.roots.size());
  for (size_t r = 0; r < a->context.roots.size(); ++r) {
    const MLLeaderRoot& x = a->context.roots[r];
    const MLLeaderRoot& y = b->context.roots[r];
    EXPECT_EQ(x.connectionPoint, y.connectionPoint);
    EXPECT_EQ(x.direction, y.direction);
    EXPECT_DOUBLE_EQ(x.landingDistance, y.landingDistance);
    ASSERT_EQ(x.lines.size(), y.lines.size());
    for (size_t l = 0; l < x.lines.size(); ++l) {
      ASSERT_EQ(x.lines[l].vertices.size(), y.lines[l].vertices.size());
      for (unsigned v = 0; v < x.lines[l].vertices.size(); ++v) EXPECT_EQ(x.lines[l].vertices[v], y.lines[l].vertices[v]);
      EXPECT_EQ(x.lines[l].lineIndex, y.lines[l].lineIndex);
      // With lineOverrides false, as for 2007, the second record must hold cleared values, not
      // merely different ones: flags 0 and arrow size 0.0 against the 2.5 that was written.
      EXPECT_EQ(lineOverrides ? x.lines[l].overrideFlags : 0, y.lines[l].overrideFlags);
      EXPECT_DOUBLE_EQ(lineOverrides ? x.lines[l].arrowSize : 0.0, y.lines[l].arrowSize);
    }
  }
  auto* tx = static_cast<MLContent_Text*>(a->context.contentOfKind(kMLTextContent));
  auto* ty = static_cast<MLContent_Text*>(b->context.contentOfKind(kMLTextContent));
  // Checked before the text is read, since contentOfKind gives null when the content is of another
  // kind.
  ASSERT_TRUE(tx && ty);
  EXPECT_TRUE(b->context.hasTextContent);
  EXPECT_FALSE(b->context.hasBlockContent);
  EXPECT_EQ(textOf(tx->contents), textOf(ty->contents));
  EXPECT_EQ(tx->location, ty->location);
  EXPECT_DOUBLE_EQ(tx->columnGutter, ty->columnGutter);
  EXPECT_EQ(tx->columnFlowReversed, ty->columnFlowReversed);
  EXPECT_EQ(tx->wordBreak, ty->wordBreak);
}

TEST_F(MLeaderTest, IsMadeWithItsDefaults)
{
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  OdDbMLeaderImpl* d = mlImpl(leader.get());
  EXPECT_TRUE(d->context.roots.empty());
  EXPECT_EQ(nullptr, d->context.content.get());
  // The values checked here are also what the round trip tests fall back on when a record leaves a
  // field out, such as 9 for the top attachment.
  EXPECT_EQ(2, d->version);
  EXPECT_EQ(1, d->leaderLineType);
  EXPECT_EQ(-2, d->leaderLineWeight);
  EXPECT_DOUBLE_EQ(4.0, d->arrowSize);
  EXPECT_DOUBLE_EQ(4.0, d->context.arrowSize);
  EXPECT_EQ(9, d->context.textTopAttachment);
  EXPECT_EQ(9, d->context.textBottomAttachment);
  EXPECT_TRUE(d->leaderLineColor.isByBlock());
}

TEST_F(MLeaderTest, ContentIsEnsuredReplacedAndCopied)
{
  OdDbMLeaderAnnotContextImpl context;
  context.ensureContent(kMLBlockContent);
  ASSERT_TRUE(context.hasBlockContent);
  // Asking for another kind replaces the block content, and the two flags change over with it.
  auto* text = static_cast<MLContent_Text*>(context.ensureContent(kMLTextContent));
  ASSERT_NE(nullptr, text);
  EXPECT_FALSE(context.hasBlockContent);
  EXPECT_TRUE(context.hasTextContent);
  text->contents = OD_T("kept");
  // Asking for the kind already present hands back the same object with its data untouched, so
  // callers may call ensureContent freely before filling in fields.
  EXPECT_EQ(text, context.ensureContent(kMLTextContent));
  EXPECT_EQ("kept", textOf(text->contents));
  EXPECT_EQ(nullptr, context.contentOfKind(kMLBlockContent));
  // The copy must own its content: if both contexts shared one object, the change made through the
  // copy would reach the original text.
  OdDbMLeaderAnnotContextImpl copy(context);
  static_cast<MLContent_Text*>(copy.contentOfKind(kMLTextContent))->contents = OD_T("changed");
  EXPECT_EQ("kept", textOf(text->contents));
  // An unknown kind returns null and also discards the content that was there, so the earlier text
  // pointer is not used after this line.
  EXPECT_EQ(nullptr, context.ensureContent(3));
  EXPECT_EQ(kMLNoContent, context.contentKind);
  EXPECT_FALSE(context.hasTextContent || context.hasBlockContent);
}

TEST_F(MLeaderTest, DwgRecordsOf2010And2007)
{
  OdDbMLeaderPtr leader = sample();
  for (int version : {29, 27}) {
    SCOPED_TRACE(version);
    OdDbMLeaderPtr twin = OdDbMLeader::createObject();
    // A sentinel that neither the default nor the writer produces. Reading 2010 overwrites it with
    // 2, while 2007 has no version field and leaves the 7 standing.
    mlImpl(twin.get())->version = 7;
    ASSERT_EQ(eOk, readFileBitsInto(leader.get(), twin.get(), version));
    OdDbMLeaderImpl* d = mlImpl(twin.get());
    expectSameGeometry(mlImpl(leader.get()), d, version > 27);
    EXPECT_EQ(6, d->context.textRightAttachment);
    EXPECT_EQ(version > 27 ? 3 : 9, d->context.textTopAttachment);
    EXPECT_EQ(version > 27 ? 1 : 0, d->attachmentDirection);
    EXPECT_EQ(version > 27 ? 1 : 0, d->context.roots[1].attachmentDirection);
    EXPECT_EQ(version > 27 ? 2 : 7, d->version);
    // The DWG record drops the arrowhead list for 2010 and keeps it for 2007, the reverse of the
    // other version-dependent fields here.
    EXPECT_EQ(version > 27 ? 0u : 1u, d->arrowheadEntries.size());
    EXPECT_DOUBLE_EQ(0.36, d->doglegLength);
  }
}

TEST_F(MLeaderTest, DwgWithoutRootsOrContentAndWithABlock)
{
  OdDbMLeaderPtr empty = OdDbMLeader::createObject();
  OdDbMLeaderPtr twin = OdDbMLeader::createObject();
  ASSERT_EQ(eOk, readFileBitsInto(empty.get(), twin.get(), 29));
  EXPECT_TRUE(mlImpl(twin.get())->context.roots.empty());
  EXPECT_EQ(nullptr, mlImpl(twin.get())->context.content.get());
  auto* block = static_cast<MLContent_Block*>(mlImpl(empty.get())->context.ensureContent(kMLBlockContent));
  block->blockTransform[3] = 7.5;
  // Three different factors, so that an exchange of axes would be seen when sy is compared with
  // 3.0.
  block->blockScale = OdGeScale3d(2.0, 3.0, 4.0);
  // The same twin is read into a second time, so the reader has to put block content where the
  // first read left none.
  ASSERT_EQ(eOk, readFileBitsInto(empty.get(), twin.get(), 29));
  auto* back = static_cast<MLContent_Block*>(mlImpl(twin.get())->context.contentOfKind(kMLBlockContent));
  ASSERT_NE(nullptr, back);
  EXPECT_DOUBLE_EQ(7.5, back->blockTransform[3]);
  EXPECT_DOUBLE_EQ(3.0, back->blockScale.sy);
  // A text flagged in the context but of another kind is refused on writing.
  mlImpl(empty.get())->context.hasTextContent = true;
  OdBinaryData bytes;
  // The flag says text while the content is still a block. The writer raises an error on this
  // disagreement, and codeOf turns it into a result to compare.
  EXPECT_EQ(eIllegalEntityType, codeOf([&] { writeFileBits(empty.get(), 29, bytes); }));
}

TEST_F(MLeaderTest, DwgCountsBeyondTheStreamFail)
{
  // The entity's common part, the version and a root count far beyond what the stream holds.
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  OdStaticRxObject<FileBitStream> out;
  out.m_version = 29;
  OdBinaryData forged;
  out.openForWrite(forged);
  // The qualified call bypasses the multileader's own override, so only the common part is written
  // and the forged fields can follow it directly.
  leader->OdDbEntity::writeDwgFields(&out);
  out.writeInt16(2);
  // This is 2147483632, still positive as a signed 32-bit number, so a test for negative counts
  // alone would let it through.
  out.writeInt32(0x7FFFFFF0);
  OdStaticRxObject<FileBitStream> in;
  in.m_version = 29;
  // The length is given in bits and ends right after the count, so not even one root can be read.
  in.openForRead(forged, OdUInt32(out.tellBits()));
  OdDbMLeaderPtr twin = OdDbMLeader::createObject();
  // The reader may report the failure by return value or by throwing; rethrowing the returned code
  // lets one check cover both.
  EXPECT_NE(eOk, codeOf([&] { OdResult r = twin->readDwgFields(&in); if (r != eOk) throw OdError(r); }));
  EXPECT_TRUE(mlImpl(twin.get())->context.roots.empty());
}

TEST_F(MLeaderTest, DxfSectionsOf2010And2007)
{
  OdDbMLeaderPtr leader = sample();
  for (int version : {29, 27}) {
    SCOPED_TRACE(version);
    const std::string dxf = dxfOf(leader.get(), version);
    // The search is on raw text, so for 2007 no line of the record may end in these digits. Keep
    // that in mind when changing values in the sample.
    EXPECT_EQ(version > 27, dxf.find("270\n") != std::string::npos);
    EXPECT_NE(std::string::npos, dxf.find("300\nCONTEXT_DATA{\n"));
    EXPECT_NE(std::string::npos, dxf.find("304\nLEADER_LINE{\n"));
    EXPECT_NE(std::string::npos, dxf.find(" 94\n"));
    EXPECT_EQ(version > 27, dxf.find("273\n") != std::string::npos);
    OdDbMLeaderPtr twin = OdDbMLeader::createObject();
    // Only the part from the subclass marker on is handed to the reader; the common entity groups
    // before it are cut off. The full record is printed if reading fails.
    ASSERT_EQ(eOk, readDxf(twin.get(), ownData(dxf), version)) << dxf;
    OdDbMLeaderImpl* d = mlImpl(twin.get());
    expectSameGeometry(mlImpl(leader.get()), d, version > 27);
    EXPECT_EQ(version > 27 ? 3 : 9, d->context.textTopAttachment);
    EXPECT_EQ(6, d->context.textRightAttachment);
    EXPECT_EQ(1u, d->arrowheadEntries.size());
    EXPECT_EQ(version > 27 ? 1 : 0, d->context.roots[1].attachmentDirection);
  }
}

TEST_F(MLeaderTest, DxfReaderEdgeCases)
{
  struct Case
  {
    const char* name;
    std::string data;
    int version;
    OdResult result;
    // Compared only when reading succeeds; the failing cases leave it at 0.
    unsigned roots;
  };
  const std::string marker = "100\nAcDbMLeader\n";
  // In the last case the first root has no lines, so its 303 does not end it and the 40 that
  // follows is taken as its landing distance, 0.5. The next 302 then starts a second root, giving
  // two.
  const Case cases[] = {
      {"2010 without its version group", marker + "300\nCONTEXT_DATA{\n 40\n1.0\n301\n}\n", 29, eInvalidInput, 0},
      {"a context starting with neither 300 nor 40", marker + " 41\n1.0\n", 27, eInvalidInput, 0},
      {"a context without its wrapper", marker + " 40\n2.0\n302\nLEADER{\n 10\n1.0\n20\n2.0\n30\n0.0\n303\n}\n", 27, eOk, 1},
      {"a root without lines is not closed by its 303",
       marker + "300\nCONTEXT_DATA{\n302\nLEADER{\n303\n}\n 40\n0.5\n302\nLEADER{\n303\n}\n301\n}\n", 27, eOk, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbMLeaderPtr twin = OdDbMLeader::createObject();
    EXPECT_EQ(c.result, readDxf(twin.get(), c.data, c.version));
    if (c.result == eOk) {
      EXPECT_EQ(c.roots, mlImpl(twin.get())->context.roots.size());
    }
  }
  {
    SCOPED_TRACE("the 40 after a lineless root belongs to that root");
    OdDbMLeaderPtr twin = OdDbMLeader::createObject();
    // Picks the lineless root case by position, so a case inserted before it would shift the
    // index.
    ASSERT_EQ(eOk, readDxf(twin.get(), cases[3].data, 27));
    EXPECT_DOUBLE_EQ(0.5, mlImpl(twin.get())->context.roots[0].landingDistance);
  }
  {
    SCOPED_TRACE("seventeen transform values keep the first sixteen");
    // Group 290 is 0 and 296 is 1, so the reader takes the content for a block, with a null id in
    // 341.
    std::string block = marker + "300\nCONTEXT_DATA{\n290\n0\n296\n1\n341\n0\n";
    // Writes 1.0 to 17.0. The sixteen slots hold 1 to 16, so the last slot must read 16.0, and the
    // surplus 17.0 must not overwrite it or stop the groups after it from being read.
    for (int i = 0; i < 17; ++i) block += " 47\n" + std::to_string(i + 1) + ".0\n";
    block += "110\n0.0\n120\n0.0\n130\n0.0\n301\n}\n";
    OdDbMLeaderPtr twin = OdDbMLeader::createObject();
    ASSERT_EQ(eOk, readDxf(twin.get(), block, 27));
    auto* content = static_cast<MLContent_Block*>(mlImpl(twin.get())->context.contentOfKind(kMLBlockContent));
    ASSERT_NE(nullptr, content);
    EXPECT_DOUBLE_EQ(16.0, content->blockTransform[15]);
  }
}

TEST_F(MLeaderTest, VersionMarkIsStampedOnce)
{
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  add(leader.get());
  stampMLeaderVersion(leader.get());
  // The second call must leave the data as it is. The chain is checked below to be one head, one
  // 16-bit value and nothing more.
  stampMLeaderVersion(leader.get());
  OdResBufPtr data = leader->xData(OD_T("ACAD_MLEADERVER"));
  ASSERT_FALSE(data.isNull());
  ASSERT_FALSE(data->next().isNull());
  EXPECT_EQ(2, data->next()->getInt16());
  EXPECT_TRUE(data->next()->next().isNull());
  // An older mark of 1 is raised to 2, while a newer one of 5 is kept, so stamping never lowers
  // the version.
  for (int old : {1, 5}) {
    data->next()->setInt16(OdInt16(old));
    // The edited chain is stored back before stamping, and the result is fetched afresh rather
    // than read from this chain.
    leader->setXData(data.get());
    stampMLeaderVersion(leader.get());
    EXPECT_EQ(old == 1 ? 2 : old, leader->xData(OD_T("ACAD_MLEADERVER"))->next()->getInt16());
  }
}
}  // namespace

}  // namespace odDbMLeaderTestFile
}  // namespace
