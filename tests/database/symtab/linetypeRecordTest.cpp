// Linetype records: the dash list and its cached pattern length, dash accessors, DWG filing
// with the text area of each release, DXF and R12 DXF filing, and audit.
#include <gtest/gtest.h>
#include <cstring>
#include "database/filing/OdDbDwgFiler.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecordImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/database/support/DbTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace linetypeRecordTestFile {

namespace
{
// The cast is unchecked, so the record must be a non-null linetype record. The pointer is borrowed
// and is good only while the record lives. Tests go through it for state they compare or damage
// directly, such as dash flags and m_alignment.
OdDbLinetypeTableRecordImpl* implOf(const OdDbLinetypeTableRecordPtr& record)
{
  return static_cast<OdDbLinetypeTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()));
}

// A linetype with a dash, a text dash, a gap and a shape dash.
OdDbLinetypeTableRecordPtr complexLinetype()
{
  OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
  lt->setName(OD_T("GAS"));
  lt->setDescription(OD_T("Gas line ---- GAS ----"));
  // The count has to come before the per-dash setters: they refuse an index outside the list, and
  // setting the count later would wipe the dashes already filled.
  lt->setNumDashes(4);
  lt->setDashLengthAt(0, 0.5);
  lt->setDashLengthAt(1, -0.2);
  lt->setTextAt(1, OD_T("GAS"));
  lt->setShapeScaleAt(1, 0.1);
  lt->setShapeRotationAt(1, 0.25);
  lt->setShapeOffsetAt(1, OdGeVector2d(-0.1, -0.05));
  lt->setDashLengthAt(2, -0.3);
  lt->setDashLengthAt(3, 0.0);
  lt->setShapeNumberAt(3, 131);
  lt->setRotationAbsoluteAt(3, true);
  // The dash setters leave the cached length alone, so it is stored here. The value agrees with
  // the dashes: 0.5 + 0.2 + 0.3 + 0.0 = 1.0, gaps counting by their absolute length.
  lt->setPatternLength(1.0);
  return lt;
}

// The count is asserted first so that b is not indexed past its end. A failed ASSERT leaves only
// this helper, and the calling test goes on. Rotation gets a tolerance of 1e-9, while the other
// doubles must match to within rounding.
void expectSameDashes(const OdDbLinetypeTableRecordPtr& a, const OdDbLinetypeTableRecordPtr& b)
{
  ASSERT_EQ(a->numDashes(), b->numDashes());
  for (int i = 0; i < a->numDashes(); ++i) {
    SCOPED_TRACE(i);
    const OdLinetypeDash& x = implOf(a)->dashAt(i);
    const OdLinetypeDash& y = implOf(b)->dashAt(i);
    EXPECT_DOUBLE_EQ(x.length, y.length);
    EXPECT_EQ(x.flags, y.flags);
    EXPECT_EQ(a->shapeNumberAt(i), b->shapeNumberAt(i));
    EXPECT_EQ(x.text, y.text);
    EXPECT_NEAR(x.shapeRotation, y.shapeRotation, 1e-9);
    EXPECT_DOUBLE_EQ(x.shapeScale, y.shapeScale);
    EXPECT_DOUBLE_EQ(x.shapeOffset.x, y.shapeOffset.x);
    EXPECT_DOUBLE_EQ(x.shapeOffset.y, y.shapeOffset.y);
  }
}

// The bytes of the text area (the last raw block written), empty when there is none.
std::string textArea(RecordingDwgFiler* filer, OdUInt32 size)
{
  // The signature holds one letter per filed item, and the letter's index serves as the seek
  // position, so the recording is addressed by item and not by byte. The call moves the filer's
  // read position: rewind before reading the record from the same filer.
  const std::string types = filer->signature();
  const size_t at = types.rfind('y');
  if (at == std::string::npos) return std::string();
  filer->seek(OdInt64(at), 0);
  std::string bytes(size, '\0');
  filer->readBytes(&bytes[0], size);
  return bytes;
}

// Filing that writes the record's class name needs the registered classes.
class LinetypeModuleTest : public SymtabDrawingTest
{
};
}  // namespace

TEST(LinetypeRecord, PatternLengthStaysValidUntilInvalidated)
{
  OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
  EXPECT_EQ('A', implOf(lt)->m_alignment);
  lt->setNumDashes(2);
  lt->setDashLengthAt(0, 0.5);
  lt->setDashLengthAt(1, -0.25);
  // Filling the dashes does not refresh the cache, so the length is still the initial 0.0 and not
  // 0.75.
  EXPECT_DOUBLE_EQ(0.0, lt->patternLength());
  // Storing zero marks the cache invalid; the next read sums the absolute lengths, 0.5 + 0.25 =
  // 0.75.
  lt->setPatternLength(0.0);
  EXPECT_DOUBLE_EQ(0.75, lt->patternLength());
  lt->setPatternLength(2.0);
  EXPECT_DOUBLE_EQ(2.0, lt->patternLength());
  // A length this close to zero counts as zero, so it invalidates the cache and drops the stored
  // 2.0.
  lt->setPatternLength(1e-11);
  EXPECT_DOUBLE_EQ(0.75, lt->patternLength());
  lt->setIsScaledToFit(true);
  EXPECT_TRUE(lt->isScaledToFit());
  EXPECT_EQ('S', implOf(lt)->m_alignment);
}

TEST(LinetypeRecord, DashCountResetsEveryDashAndRefusesMoreThan127)
{
  OdDbLinetypeTableRecordPtr lt = complexLinetype();
  // Going from 4 dashes to 3 does not keep the first three: lengths, texts and flags all start
  // again from zero.
  lt->setNumDashes(3);
  ASSERT_EQ(3, lt->numDashes());
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(0.0, lt->dashLengthAt(i));
    EXPECT_TRUE(lt->textAt(i).isEmpty());
    EXPECT_EQ(0, implOf(lt)->dashAt(i).flags);
  }
  // The refusal comes before any change, so the list still has its 3 dashes afterwards. 127 is the
  // largest count accepted.
  EXPECT_EQ(eInvalidInput, codeOf([&] { lt->setNumDashes(128); }));
  EXPECT_EQ(3, lt->numDashes());
  EXPECT_NO_THROW(lt->setNumDashes(127));
}

TEST(LinetypeRecord, DashIndexOutsideTheListIsRefused)
{
  OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
  lt->setNumDashes(2);
  // With two dashes the valid indexes are 0 and 1; -1 and 2 are the nearest values on either side.
  // Getters and setters alike report the error by throwing, hence codeOf.
  for (int index : {-1, 2}) {
    EXPECT_EQ(eInvalidIndex, codeOf([&] { lt->dashLengthAt(index); }));
    EXPECT_EQ(eInvalidIndex, codeOf([&] { lt->setDashLengthAt(index, 1.0); }));
    EXPECT_EQ(eInvalidIndex, codeOf([&] { lt->shapeStyleAt(index); }));
    EXPECT_EQ(eInvalidIndex, codeOf([&] { lt->setTextAt(index, OD_T("x")); }));
    EXPECT_EQ(eInvalidIndex, codeOf([&] { lt->shapeNumberAt(index); }));
  }
}

TEST(LinetypeRecord, ShapeAndTextSettersChooseTheDashKind)
{
  OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
  lt->setNumDashes(1);
  lt->setTextAt(0, OD_T("T"));
  EXPECT_EQ(OdLinetypeDash::kText, implOf(lt)->dashAt(0).flags);
  EXPECT_EQ(0, lt->shapeNumberAt(0));
  // A dash is either text or shape: giving it a shape number replaces the text flag instead of
  // adding to it.
  lt->setShapeNumberAt(0, 7);
  EXPECT_EQ(OdLinetypeDash::kShape, implOf(lt)->dashAt(0).flags);
  EXPECT_EQ(7, lt->shapeNumberAt(0));
  // Clearing the text of a shape dash must not change its kind. On a text dash, as two lines
  // further down, the same call takes the flag away and leaves a plain dash.
  lt->setTextAt(0, OdString());
  EXPECT_EQ(OdLinetypeDash::kShape, implOf(lt)->dashAt(0).flags);
  lt->setTextAt(0, OD_T("T"));
  lt->setTextAt(0, OdString());
  EXPECT_EQ(0, implOf(lt)->dashAt(0).flags);
  lt->setRotationAbsoluteAt(0, true);
  EXPECT_TRUE(lt->isRotationAbsoluteAt(0));
}

TEST(LinetypeRecord, DwgRoundTripInEveryFilerForm)
{
  struct Case { OdDbFiler::FilerType kind; OdInt32 version; };
  // The file versions cover both text encodings, 8-bit up to 25 and UTF-16 at 27; the copy and
  // undo filers take the forms that are not tied to a file.
  for (Case c : {Case{OdDbFiler::kFileFiler, 23}, Case{OdDbFiler::kFileFiler, 25}, Case{OdDbFiler::kFileFiler, 27},
                 Case{OdDbFiler::kCopyFiler, 29}, Case{OdDbFiler::kUndoFiler, 21}}) {
    SCOPED_TRACE(c.version);
    OdDbLinetypeTableRecordPtr lt = complexLinetype();
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(c.kind, c.version);
    lt->writeDwgFields(filer.get());
    filer->rewind();
    OdDbLinetypeTableRecordPtr back = OdDbLinetypeTableRecord::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(lt->description(), back->description());
    EXPECT_DOUBLE_EQ(1.0, back->patternLength());
    expectSameDashes(lt, back);
  }
}

TEST(LinetypeRecord, DwgTextAreaOfEachRelease)
{
  OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
  // Dash 1 gets no text and takes no room in the area, so "XY" follows directly after the closing
  // zero of "ABC".
  lt->setNumDashes(3);
  lt->setTextAt(0, OD_T("ABC"));
  lt->setTextAt(2, OD_T("XY"));
  // R2004: 8-bit texts, each closed by one zero; the second text starts at byte 4.
  RecordingDwgFilerPtr narrow = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 25);
  lt->writeDwgFields(narrow.get());
  std::string area = textArea(narrow.get(), 256);
  ASSERT_EQ(256u, area.size());
  // The expected bytes contain zeros, so they are compared by count: 3 + 1 for "ABC" and 2 + 1 for
  // "XY" make 7. The wide form below doubles that to 14, low byte first.
  EXPECT_EQ(0, std::memcmp(area.data(), "ABC\0XY\0", 7));
  // R2007: UTF-16, the second text at unit 4 (byte 8).
  RecordingDwgFilerPtr wide = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 27);
  lt->writeDwgFields(wide.get());
  area = textArea(wide.get(), 512);
  ASSERT_EQ(512u, area.size());
  EXPECT_EQ(0, std::memcmp(area.data(), "A\0B\0C\0\0\0X\0Y\0\0\0", 14));

  // Without text dashes R2004 still carries the area, R2007 none.
  OdDbLinetypeTableRecordPtr plain = OdDbLinetypeTableRecord::createObject();
  plain->setNumDashes(2);
  RecordingDwgFilerPtr old = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 25);
  plain->writeDwgFields(old.get());
  EXPECT_EQ(256u, textArea(old.get(), 256).size());
  RecordingDwgFilerPtr late = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 27);
  plain->writeDwgFields(late.get());
  // With no raw block in the recording, textArea finds no 'y' and returns an empty string.
  EXPECT_TRUE(textArea(late.get(), 512).empty());
}

TEST(LinetypeRecord, DwgTextThatDoesNotFitIsLeftOut)
{
  OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
  lt->setNumDashes(2);
  lt->setTextAt(0, OD_T("abc"));
  // "abc" and its zero fill bytes 0 to 3, so this text would end at 256 and its closing zero would
  // be the 257th byte of a 256-byte area.
  lt->setTextAt(1, OdString(OdChar('x'), 252));  // 4 + 252 + 1 reaches the end of the area
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 25);
  lt->writeDwgFields(filer.get());
  filer->rewind();
  OdDbLinetypeTableRecordPtr back = OdDbLinetypeTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_EQ(OdString(OD_T("abc")), back->textAt(0));
  EXPECT_TRUE(back->textAt(1).isEmpty());
  // Only the characters are dropped. The dash keeps its text flag, so a reader can meet a text
  // dash with an empty text.
  EXPECT_EQ(OdLinetypeDash::kText, implOf(back)->dashAt(1).flags);
}

TEST_F(LinetypeModuleTest, DxfWritesAtMostTwelveDashesAndReadsThemBack)
{
  OdDbLinetypeTableRecordPtr lt = complexLinetype();
  TestFiling out = inDrawing(makeAsciiFiling(23));
  lt->writeDxfFields(out.filer.get());
  // A following group 0 ends the record for the reader, as the next entry of a real file would.
  out.filer->writeString(0, OD_T("ENDTAB"));
  TestFiling in = inDrawing(asciiReading(out.bytes(), 23));
  OdDbLinetypeTableRecordPtr back = OdDbLinetypeTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  EXPECT_EQ(lt->description(), back->description());
  EXPECT_DOUBLE_EQ(1.0, back->patternLength());
  expectSameDashes(lt, back);

  OdDbLinetypeTableRecordPtr many = OdDbLinetypeTableRecord::createObject();
  many->setName(OD_T("MANY"));
  // The list in memory may hold 15 dashes, but DXF takes 12. The declared count in group 73 must
  // be cut as well, or it would disagree with the number of 49 groups that follow.
  many->setNumDashes(15);
  TestFiling out15 = inDrawing(makeAsciiFiling(23));
  many->writeDxfFields(out15.filer.get());
  const std::string text = withoutCr(out15.bytes());
  EXPECT_NE(std::string::npos, text.find(" 73\n    12\n"));
  size_t dashes = 0;
  for (size_t at = text.find(" 49\n"); at != std::string::npos; at = text.find(" 49\n", at + 1)) ++dashes;
  EXPECT_EQ(12u, dashes);
}

TEST_F(LinetypeModuleTest, DxfDashBeyondTheDeclaredCountIsRefused)
{
  // Group 73 declares one dash and two 49 groups follow; the second addresses index 1 in a list of
  // one and runs into the index check of the dash accessors.
  const std::string text =
      "100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  2\nBAD\n 70\n0\n  3\n\n 72\n65\n 73\n1\n 40\n1.0\n"
      " 49\n0.5\n 74\n0\n 49\n-0.5\n 74\n0\n  0\nENDTAB\n";
  TestFiling in = inDrawing(asciiReading(text, 23));
  OdDbLinetypeTableRecordPtr back = OdDbLinetypeTableRecord::createObject();
  EXPECT_EQ(eInvalidIndex, codeOf([&] { back->readDxfFields(in.filer.get()); }));
}

TEST_F(LinetypeModuleTest, R12DashesInvalidateThePatternLength)
{
  OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
  lt->setName(OD_T("DASHED"));
  lt->setNumDashes(2);
  lt->setDashLengthAt(0, 0.5);
  lt->setDashLengthAt(1, -0.25);
  lt->setPatternLength(3.0);  // out of step with the dashes
  TestFiling out = inDrawing(makeAsciiFiling(16));
  lt->writeDxfFieldsR12(out.filer.get());
  out.filer->writeString(0, OD_T("LTYPE"));
  TestFiling in = inDrawing(asciiReading(out.bytes(), 16));
  OdDbLinetypeTableRecordPtr back = OdDbLinetypeTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
  EXPECT_EQ(OdString(OD_T("DASHED")), back->getName());
  ASSERT_EQ(2, back->numDashes());
  // The result is 0.5 + 0.25 from the dashes and not the 3.0 that was set before writing.
  EXPECT_DOUBLE_EQ(0.75, back->patternLength());
}

TEST_F(LinetypeModuleTest, AuditRepairsDashesLengthAndDescription)
{
  const AuditRun audit = auditRun(true);
  OdDbLinetypeTableRecordPtr single = OdDbLinetypeTableRecord::createObject();
  single->setName(OD_T("ONE"));
  // A pattern needs at least two dashes, so the audit empties the list and the record becomes
  // continuous. The stored length of 2.0 falls to zero with it, without a message of its own: only
  // two are printed.
  single->setNumDashes(1);
  single->setDescription(OD_T("a\tb\x01"));
  single->setPatternLength(2.0);
  add(single.get());
  single->audit(audit.info());
  EXPECT_EQ(0, single->numDashes());
  EXPECT_DOUBLE_EQ(0.0, single->patternLength());
  EXPECT_EQ(OdString(OD_T("ab")), single->description());
  ASSERT_EQ(2u, audit.printed().size());
  EXPECT_EQ("Dash count less than 2 | Invalid | Continuous", audit.printed()[0]);
  EXPECT_EQ("Description unprintable | ab | ", audit.printed()[1]);
  EXPECT_EQ(2, audit.fixed());

  audit.clearPrinted();
  OdDbLinetypeTableRecordPtr bad = OdDbLinetypeTableRecord::createObject();
  bad->setName(OD_T("BAD"));
  bad->setNumDashes(2);
  bad->setDashLengthAt(1, 0.5);
  // The flags are set through the impl to get a value above the limit of 7. The repair turns the
  // dash into an empty one, clearing its length of 0.5 along with the flags.
  implOf(bad)->dashAt(1).flags = 9;
  add(bad.get());
  bad->audit(audit.info());
  ASSERT_EQ(1u, audit.printed().size());
  EXPECT_EQ("Bad complex LineType element type | Not <= 7 | Set to 0", audit.printed()[0]);
  EXPECT_EQ(0, implOf(bad)->dashAt(1).flags);
  EXPECT_DOUBLE_EQ(0.0, bad->dashLengthAt(1));

  audit.clearPrinted();
  OdDbLinetypeTableRecordPtr empty = OdDbLinetypeTableRecord::createObject();
  empty->setName(OD_T("EMPTY"));
  // A record without dashes is continuous, and its length must be zero; here it disagrees from the
  // start.
  empty->setPatternLength(0.5);
  add(empty.get());
  empty->audit(audit.info());
  ASSERT_EQ(1u, audit.printed().size());
  EXPECT_EQ("Continuous pattern length is not zero | Not 0 | Set to 0", audit.printed()[0]);
  EXPECT_DOUBLE_EQ(0.0, empty->patternLength());
}

}  // namespace linetypeRecordTestFile
}  // namespace
