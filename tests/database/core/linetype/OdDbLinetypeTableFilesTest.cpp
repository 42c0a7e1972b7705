// Linetype files and the linetype table: what a drawing writes loads back into another
// drawing as the same definitions; the text forms, marks, shape styles and duplicate options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/linetype/OdDbLinetypeTableFiles.h"
#include "database/core/linetype/OdDbShapeFontLookup.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace
{
const double kPi = 3.141592653589793;

// A stand-in shape font reader: ltypeshp.shx holds TRACK1 as shape 135.
bool isTrackFont(const OdString& path)
{
  const OdString name(u"ltypeshp.shx");
  return path.getLength() >= name.getLength() && path.right(name.getLength()).compareNoCase(name) == 0;
}
OdResult trackNumber(const OdString& path, const OdString& name, OdUInt16& number)
{
  if (!isTrackFont(path)) return eFileNotFound;
  number = name == u"TRACK1" ? 135 : 0;
  return number ? eOk : eUndefinedShapeName;
}
OdResult trackName(const OdString& path, OdUInt16 number, OdString& name)
{
  if (!isTrackFont(path)) return eFileNotFound;
  if (number != 135) return eUndefinedShapeName;
  name = OdString(u"TRACK1");
  return eOk;
}

// Host services that find only the shape file ltypeshp.shx.
class Host : public OdDbHostAppServices2
{
public:
  bool fileExists(const OdString& fileName) override { return isTrackFont(fileName); }
};

class LinetypeFilesTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    source = newDrawing();
    target = newDrawing();
  }
  void TearDown() override
  {
    odDbSetShapeFontReader(nullptr, nullptr);
    source.release();
    target.release();
    CoreModuleTest::TearDown();
  }
  // The style ids of the text style table, in order.
  std::vector<OdDbObjectId> styleIds(const OdDbDatabasePtr& db)
  {
    std::vector<OdDbObjectId> ids;
    OdSmartPtr<OdDbSymbolTable> table = odDbOpenAs<OdDbSymbolTable>(db->getTextStyleTableId(), OdDbObject::kForRead);
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ids.push_back(it->getRecordId());
    return ids;
  }
  // Linetype and text style tables, with the three standard linetypes and a text style.
  OdDbDatabasePtr newDrawing()
  {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
    impl->m_pHostApp = &host;
    OdSmartPtr<OdDbLinetypeTable> linetypes = odDbCreateObject<OdDbLinetypeTable>();
    impl->m_tableIds[kLinetypeTable] = db->addObject(linetypes.get());
    OdSmartPtr<OdDbTextStyleTable> styles = odDbCreateObject<OdDbTextStyleTable>();
    impl->m_tableIds[kTextStyleTable] = db->addObject(styles.get());
    for (const char16_t* name : {u"ByBlock", u"ByLayer", u"Continuous"}) addLinetype(db, name, false, {});
    OdSmartPtr<OdDbTextStyleTableRecord> standard = odDbCreateObject<OdDbTextStyleTableRecord>();
    standard->setName(OdString(u"Standard"));
    standard->setFileName(OdString(u"txt"));
    styles->add(standard.get());
    return db;
  }
  OdSmartPtr<OdDbLinetypeTableRecord> addLinetype(const OdDbDatabasePtr& db, const char16_t* name, bool fit,
                                                  std::initializer_list<double> dashes)
  {
    OdSmartPtr<OdDbSymbolTable> table = odDbOpenAs<OdDbSymbolTable>(db->getLinetypeTableId(), OdDbObject::kForWrite);
    OdSmartPtr<OdDbLinetypeTableRecord> record = odDbCreateObject<OdDbLinetypeTableRecord>();
    record->setName(OdString(name));
    record->setIsScaledToFit(fit);
    record->setNumDashes(int(dashes.size()));
    int i = 0;
    double sum = 0;
    for (double d : dashes) {
      record->setDashLengthAt(i++, d);
      sum += d < 0 ? -d : d;
    }
    record->setPatternLength(sum);
    table->add(record.get());
    return record;
  }
  OdSmartPtr<OdDbLinetypeTableRecord> linetype(const OdDbDatabasePtr& db, const char16_t* name)
  {
    OdSmartPtr<OdDbSymbolTable> table = odDbOpenAs<OdDbSymbolTable>(db->getLinetypeTableId(), OdDbObject::kForRead);
    const OdDbObjectId id = table->getAt(OdString(name));
    return id.isNull() ? OdSmartPtr<OdDbLinetypeTableRecord>() : odDbOpenAs<OdDbLinetypeTableRecord>(id, OdDbObject::kForRead);
  }
  OdDbObjectId textStyle(const OdDbDatabasePtr& db, const char16_t* name)
  {
    return odDbOpenAs<OdDbSymbolTable>(db->getTextStyleTableId(), OdDbObject::kForRead)->getAt(OdString(name));
  }
  std::string written(const OdDbDatabasePtr& db, int encoding)
  {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    odDbWriteLinetypeFile(db.get(), stream.get(), encoding);
    std::string bytes(size_t(stream->length()), '\0');
    stream->rewind();
    if (!bytes.empty()) stream->getBytes(&bytes[0], OdUInt32(bytes.size()));
    return bytes;
  }
  OdStaticRxObject<Host> host;
  OdDbDatabasePtr source, target;
};

TEST_F(LinetypeFilesTest, OnlyTheStandardLinetypesWriteTheMarkAlone)
{
  EXPECT_EQ(std::string("\xEF\xBB\xBF"), written(source, 11));
  EXPECT_EQ(std::string("\xFF\xFE", 2), written(source, 0));
  EXPECT_EQ(std::string("\xFE\xFF", 2), written(source, 23));
  EXPECT_EQ(std::string("\xFF\xFE\0\0", 4), written(source, 31));
  EXPECT_EQ(std::string("\0\0\xFE\xFF", 4), written(source, 33));
  EXPECT_EQ(std::string(), written(source, 1));
}

TEST_F(LinetypeFilesTest, WrittenDefinitionsLoadBackTheSame)
{
  OdSmartPtr<OdDbLinetypeTableRecord> dashed = addLinetype(source, u"DASHED", false, {0.5, -0.25, 0});
  dashed->setDescription(OdString(u"Dashed __ __"));
  dashed.release();
  OdSmartPtr<OdDbLinetypeTableRecord> gas = addLinetype(source, u"GAS", true, {1.0, -0.5});
  gas->setShapeStyleAt(1, textStyle(source, u"Standard"));
  gas->setTextAt(1, OdString(u"GAS"));
  gas->setShapeRotationAt(1, kPi / 2);
  gas->setShapeOffsetAt(1, OdGeVector2d(-0.1, -0.05));
  gas->setShapeScaleAt(1, 0.1);
  gas.release();

  const std::string text = written(source, 11);
  EXPECT_EQ(std::string("\xEF\xBB\xBF*DASHED,Dashed __ __\r\nA,0.5,-.25,0\r\n"
                        "*GAS,\r\nS,1.,-.5,[\"GAS\",Standard,r=90,x=-.1,y=-.05,s=0.1]\r\n"),
            text);

  // Every encoding reads back as the same text.
  const OdString decoded = odDbDecodeLinetypeFileText(text);
  for (int encoding : {0, 1, 23, 31, 33}) EXPECT_EQ(decoded, odDbDecodeLinetypeFileText(written(source, encoding))) << encoding;

  odDbLoadLinetypeText(target.get(), OdString(u"*"), decoded, 0);
  for (const char16_t* name : {u"DASHED", u"GAS"}) {
    OdSmartPtr<OdDbLinetypeTableRecord> from = linetype(source, name), to = linetype(target, name);
    ASSERT_FALSE(to.isNull());
    EXPECT_EQ(from->description(), to->description());
    EXPECT_EQ(from->isScaledToFit(), to->isScaledToFit());
    EXPECT_DOUBLE_EQ(from->patternLength(), to->patternLength());
    ASSERT_EQ(from->numDashes(), to->numDashes());
    for (int i = 0; i < from->numDashes(); ++i) {
      EXPECT_DOUBLE_EQ(from->dashLengthAt(i), to->dashLengthAt(i));
      EXPECT_EQ(from->textAt(i), to->textAt(i));
      EXPECT_NEAR(from->shapeRotationAt(i), to->shapeRotationAt(i), 1e-12);
      EXPECT_DOUBLE_EQ(from->shapeOffsetAt(i).x, to->shapeOffsetAt(i).x);
      EXPECT_EQ(from->shapeStyleAt(i).isNull(), to->shapeStyleAt(i).isNull());
    }
  }
  EXPECT_EQ(textStyle(target, u"Standard"), linetype(target, u"GAS")->shapeStyleAt(1));
}

TEST_F(LinetypeFilesTest, ShapesNeedTheirFontAndMakeOneShapeFileStyle)
{
  const OdString file(u"*TRACKS,Tracks\nA,.25,[TRACK1,ltypeshp.shx,s=.25],.25\n");
  // No shape font reader: the shape is not found, and the failed load leaves no style behind.
  const std::vector<OdDbObjectId> before = styleIds(target);
  try {
    odDbLoadLinetypeText(target.get(), OdString(u"TRACKS"), file, 0);
    ADD_FAILURE() << "loaded";
  } catch (const OdError& e) {
    EXPECT_EQ(eUndefinedLineType, e.code());
    ASSERT_NE(nullptr, e.context()->getPreviousError());
    EXPECT_EQ(eNotImplementedYet, e.context()->getPreviousError()->code());
  }
  EXPECT_EQ(before, styleIds(target));
  EXPECT_TRUE(linetype(target, u"TRACKS").isNull());
  odDbSetShapeFontReader(trackNumber, trackName);
  odDbLoadLinetypeText(target.get(), OdString(u"TRACKS"), file, 1);
  OdSmartPtr<OdDbLinetypeTableRecord> tracks = linetype(target, u"TRACKS");
  ASSERT_FALSE(tracks.isNull());
  EXPECT_EQ(135, tracks->shapeNumberAt(0));
  OdSmartPtr<OdDbTextStyleTableRecord> style =
      odDbOpenAs<OdDbTextStyleTableRecord>(tracks->shapeStyleAt(0), OdDbObject::kForRead);
  EXPECT_TRUE(style->isShapeFile());
  EXPECT_EQ(OdString(u"ltypeshp.shx"), style->fileName());
  // A second load uses the same style (the file name compares without case).
  odDbLoadLinetypeText(target.get(), OdString(u"TRACKS"), OdString(u"*TRACKS,\nA,.5,[TRACK1,LTYPESHP.SHX],.5\n"), 2);
  EXPECT_EQ(tracks->objectId(), linetype(target, u"TRACKS")->objectId());
  EXPECT_EQ(style->objectId(), linetype(target, u"TRACKS")->shapeStyleAt(0));
  // Written back with the style's file name and the shape's name from the font.
  EXPECT_EQ(OdString(u"*TRACKS,\r\nA,0.5,[TRACK1,ltypeshp.shx,s=1.],0.5\r\n"),
            odDbDecodeLinetypeFileText(written(target, 11)));
}

TEST_F(LinetypeFilesTest, DuplicateOptionsAndBadLines)
{
  addLinetype(target, u"DOT", false, {0, -0.25});
  const OdDbObjectId dot = linetype(target, u"DOT")->objectId();
  const OdString file(u"*DOT,Dots\nA,0,-.5\n*BAD,\nQ,1\n");
  // Option 0: the clash is the caller's.
  EXPECT_THROW(odDbLoadLinetypeText(target.get(), OdString(u"DOT"), file, 0), OdError_DuplicateRecordName);
  // Option 1: the existing record stays as it was.
  odDbLoadLinetypeText(target.get(), OdString(u"DOT"), file, 1);
  EXPECT_DOUBLE_EQ(-0.25, linetype(target, u"DOT")->dashLengthAt(1));
  // Option 2: it takes the new definition and keeps its id.
  odDbLoadLinetypeText(target.get(), OdString(u"DOT"), file, 2);
  EXPECT_DOUBLE_EQ(-0.5, linetype(target, u"DOT")->dashLengthAt(1));
  EXPECT_EQ(OdString(u"Dots"), linetype(target, u"DOT")->description());
  EXPECT_EQ(dot, linetype(target, u"DOT")->objectId());
  // A bad pattern: 156, the definitions before it stay.
  try {
    odDbLoadLinetypeText(target.get(), OdString(u"*"), OdString(u"*NEW,\nA,1,-1\n*BAD,\nQ,1\n"), 0);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eUndefinedLineType, e.code());
  }
  EXPECT_FALSE(linetype(target, u"NEW").isNull());
  // Nothing matching: 156.
  try {
    odDbLoadLinetypeText(target.get(), OdString(u"NONE"), file, 0);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eUndefinedLineType, e.code());
  }
}

TEST_F(LinetypeFilesTest, FileTextIsReadByItsMark)
{
  const OdString expected(u"*A,\u00e9\n");
  EXPECT_EQ(expected, odDbDecodeLinetypeFileText(std::string("*A,\xC3\xA9\n")));
  EXPECT_EQ(expected, odDbDecodeLinetypeFileText(std::string("\xEF\xBB\xBF*A,\xC3\xA9\n")));
  EXPECT_EQ(expected, odDbDecodeLinetypeFileText(std::string("\xFF\xFE*\0A\0,\0\xE9\0\n\0", 12)));
  EXPECT_EQ(expected, odDbDecodeLinetypeFileText(std::string("\xFE\xFF\0*\0A\0,\0\xE9\0\n", 12)));
  // Not UTF-8 and no mark: the system code page.
  EXPECT_EQ(5, odDbDecodeLinetypeFileText(std::string("*A,\xE9\n")).getLength());
  // A surrogate pair written as UTF-32 comes back as the pair.
  const OdString pair(u"\U0001F600");
  EXPECT_EQ(pair, odDbDecodeLinetypeFileText(std::string("\xFF\xFE\0\0\x00\xF6\x01\0", 8)));
}

// A load that stops names the pattern line at fault, whether it does not parse or names a
// style or shape the drawing lacks; the definitions before it are in the table.
TEST_F(LinetypeFilesTest, AStoppedLoadNamesTheLineAtFault)
{
  struct Case
  {
    const char16_t* file;
    const char* line;  // the named line, "N: text"
    OdResult why;      // the previous error's code: why the definition did not store
  };
  const Case cases[] = {
      {u"*NEW,\nA,1,-1\n*BAD,\nQ,1\n", "4: Q,1", eOk},
      {u";; header\n*NEW,\nA,1,-1\n\n*BAD,\n  A,1,[\"X\",NOSTYLE];; no such style\n", "6: A,1,[\"X\",NOSTYLE]",
       eKeyNotFound},
      {u"*NEW,\nA,1,-1\n*BAD,\nA,.5,[NOSHAPE,ltypeshp.shx]\n", "4: A,.5,[NOSHAPE,ltypeshp.shx]", eUndefinedShapeName},
      {u"*NEW,\nA,1,-1\n*BAD,\nA,.5,[TRACK1,nofile.shx]\n", "4: A,.5,[TRACK1,nofile.shx]", eFileNotFound},
      {u"*NEW,\nA,1,-1\n*BAD,\nA,.5,\n-.25,[\"X\",STANDARD,Q=1]\n", "4: A,.5,", eOk},
  };
  odDbSetShapeFontReader(trackNumber, trackName);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    OdDbDatabasePtr db = newDrawing();
    try {
      odDbLoadLinetypeText(db.get(), OdString(u"*"), OdString(c.file), 0);
      ADD_FAILURE() << "loaded";
    } catch (const OdError& e) {
      EXPECT_EQ(eUndefinedLineType, e.code());
      EXPECT_EQ(std::string("Undefined LineType, line ") + c.line,
                std::string(OdAnsiString(e.context()->description(), 0).c_str()));
      const OdErrorContext* previous = e.context()->getPreviousError();
      EXPECT_EQ(c.why, previous ? previous->code() : eOk);
    }
    EXPECT_FALSE(linetype(db, u"NEW").isNull());
    EXPECT_TRUE(linetype(db, u"BAD").isNull());
  }
}

// A load that fails leaves the tables as they were: with option 2 the existing record keeps
// its old definition, and no shape-file style made for the failed definition stays behind.
TEST_F(LinetypeFilesTest, AFailedLoadLeavesTheTablesAsTheyWere)
{
  addLinetype(target, u"DOT", false, {0, -0.25});
  OdSmartPtr<OdDbLinetypeTableRecord> dot = linetype(target, u"DOT");
  dot->upgradeOpen();
  dot->setDescription(OdString(u"old dots"));
  dot.release();
  const std::vector<OdDbObjectId> before = styleIds(target);
  const char16_t* files[] = {
      // A dash before the shape that cannot be looked up (no reader is installed).
      u"*DOT,new dots\nA,.5,-.1,.2,[TRACK1,ltypeshp.shx],-.25\n",
      // Text found, then a shape file that is not there.
      u"*DOT,new dots\nA,.5,[\"X\",Standard],-.1,[TRACK1,other.shx],-.25\n",
  };
  for (const char16_t* file : files) {
    SCOPED_TRACE(OdAnsiString(OdString(file), 0).c_str());
    EXPECT_THROW(odDbLoadLinetypeText(target.get(), OdString(u"DOT"), OdString(file), 2), OdError);
    OdSmartPtr<OdDbLinetypeTableRecord> kept = linetype(target, u"DOT");
    EXPECT_EQ(OdString(u"old dots"), kept->description());
    ASSERT_EQ(2, kept->numDashes());
    EXPECT_DOUBLE_EQ(-0.25, kept->dashLengthAt(1));
    EXPECT_TRUE(kept->shapeStyleAt(1).isNull());
    EXPECT_EQ(before, styleIds(target));
  }
}

// A shape whose name cannot be found is not written as an empty name: the writer raises,
// naming the linetype, before anything reaches the stream.
TEST_F(LinetypeFilesTest, AShapeWithoutItsNameIsNotWritten)
{
  odDbSetShapeFontReader(trackNumber, trackName);
  odDbLoadLinetypeText(source.get(), OdString(u"TRACKS"), OdString(u"*TRACKS,\nA,.5,[TRACK1,ltypeshp.shx],.5\n"), 0);
  EXPECT_EQ(OdString(u"*TRACKS,\r\nA,0.5,[TRACK1,ltypeshp.shx,s=1.],0.5\r\n"),
            odDbDecodeLinetypeFileText(written(source, 11)));
  odDbSetShapeFontReader(nullptr, nullptr);
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  try {
    odDbWriteLinetypeFile(source.get(), stream.get(), 11);
    ADD_FAILURE() << "written";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotImplementedYet, e.code());
    const std::string text(OdAnsiString(e.description(), 0).c_str());
    EXPECT_NE(std::string::npos, text.find("linetype TRACKS")) << text;
  }
  EXPECT_EQ(0u, stream->length());
}

}  // namespace
