// Dimension style records: the checks of the setters, the change marks, the arrows, the erase
// rule, DWG filing for each release, and the access to a variable set by group code.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSolid.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Drives dimension style records along their set, file, read and compare paths, mostly on one
// record stored in a fresh drawing. The tests open that record again by its id, change it through
// its own checked setters or directly through the variable set behind it, and judge the result by
// values, error texts, change counts or filed bytes. Filing tests write into memory and read the
// same bytes into a new record. The tests without the fixture use a bare variable set and pass a
// null drawing, so variables that refer to objects stay out of them.
const double kDegree = 3.14159265358979323846 / 180.0;

// A new drawing whose block table holds the arrow block "_DOT", and a dimension style table
// of its own holding "STANDARD".
class DimStyleRecord : public SymtabDrawingTest
{
protected:
  DimStyleRecord() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    // An ASSERT that fails inside the base SetUp returns from that function alone, and so does a
    // skip. Without this check the lines below would run on a drawing that may never have been
    // made.
    if (HasFatalFailure() || IsSkipped()) return;
    // The block table stays open for writing for the whole test, because several tests add blocks
    // of their own through this pointer.
    blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(blocks.isNull());
    OdDbBlockTableRecordPtr arrow = OdDbBlockTableRecord::createObject();
    arrow->setName(OD_T("_DOT"));
    dot = blocks->add(arrow.get());
    table = OdDbDimStyleTable::createObject();
    // The table joins the drawing before the record is added to it, so that the id kept in styleId
    // can be opened through the drawing later.
    add(table.get());
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
    record->setName(OD_T("STANDARD"));
    styleId = table->add(record.get());
  }
  void TearDown() override
  {
    // Both pointers are let go before the base class tears down, so the fixture holds no table
    // open past that point.
    table.release();
    blocks.release();
    SymtabDrawingTest::TearDown();
  }
  // Opens the stored record anew on each call. In a statement such as style()->setDimblk(dot) the
  // pointer is a temporary that ends with the statement, so the next call reads what was really
  // stored. Tests that make several changes to one open record keep the pointer in a variable
  // instead.
  OdDbDimStyleTableRecordPtr style()
  {
    return OdDbDimStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForWrite).get());
  }
  // The cast is unchecked and relies on the argument being a dimension style record. The result
  // serves as the variable set itself, so tests can store values through it that the record's own
  // setters would refuse, and can read the change mark and the read count.
  static OdDbDimStyleTableRecordImpl* impl(const OdDbDimStyleTableRecordPtr& record)
  {
    return static_cast<OdDbDimStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()));
  }

  OdDbBlockTablePtr blocks;
  OdDbDimStyleTablePtr table;
  OdDbObjectId styleId, dot;
};

// The group codes of ASCII DXF text, in order.
std::vector<int> groupCodes(const std::string& text)
{
  std::vector<int> codes;
  size_t at = 0;
  // The text alternates between a code line and a value line, so a flag that flips on each line
  // picks out the codes. For "  2", "D", " 70", "0" the result is 2 and 70. The text has to begin
  // on a code line, or values would be taken for codes.
  bool codeLine = true;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a line break still counts: its end is then the end of the text, and the
    // step past it ends the loop.
    if (end == std::string::npos) end = text.size();
    // std::stoi skips the leading blanks of a padded code such as "  2" and throws on a line that
    // holds no number, so misaligned text tends to fail loudly.
    if (codeLine) codes.push_back(std::stoi(text.substr(at, end - at)));
    codeLine = !codeLine;
    at = end + 1;
  }
  return codes;
}

bool has(const std::vector<int>& codes, int code)
{
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// The description of the error a call raises; empty when it raises none.
template <class F>
std::string refusal(F call)
{
  // Just the error for a refused variable value is turned into text. An error of another type
  // passes through and fails the calling test.
  try {
    call();
  } catch (const OdError_InvalidSysvarValue& e) {
    std::string text;
    const OdString description = e.description();
    for (int i = 0; i < description.getLength(); ++i) text += char(description[i]);
    return text;
  }
  return std::string();
}

// Sets every variable to a value other than its default that the checks accept.
void setOddValues(OdDimensionInfo& d)
{
  // Only numbers, flags, texts and colours are set here. Arrows, text style and linetypes need ids
  // from a drawing, so tests that want them set them afterwards, and this function also works on a
  // set that belongs to no drawing.
  d.setDimadec(3);
  d.setDimalt(true);
  d.setDimaltd(5);
  d.setDimaltf(2.5);
  d.setDimaltrnd(0.25);
  d.setDimalttd(6);
  d.setDimalttz(3);
  d.setDimaltu(4);
  d.setDimaltz(5);
  d.setDimapost(OD_T("alt[]"));
  d.setDimasz(0.3);
  d.setDimatfit(1);
  d.setDimaunit(2);
  d.setDimazin(3);
  d.setDimcen(-0.2);
  OdCmColor red;
  red.setColorIndex(1);
  d.setDimclrd(red);
  d.setDimdec(6);
  d.setDimdle(0.1);
  d.setDimdli(0.5);
  d.setDimdsep(44);
  d.setDimexe(0.2);
  d.setDimexo(0.07);
  d.setDimfrac(2);
  d.setDimgap(0.11);
  d.setDimjust(3);
  d.setDimlfac(2.0);
  d.setDimlim(true);
  d.setDimlunit(4);
  d.setDimlwd(-3);
  d.setDimlwe(35);
  d.setDimpost(OD_T("<> mm"));
  d.setDimrnd(0.5);
  d.setDimsah(true);
  d.setDimscale(2.0);
  d.setDimsd1(true);
  d.setDimse2(true);
  d.setDimsoxd(true);
  d.setDimtad(2);
  d.setDimtdec(7);
  d.setDimtfac(0.75);
  d.setDimtih(false);
  d.setDimtix(true);
  d.setDimtm(0.01);
  d.setDimtmove(2);
  d.setDimtofl(true);
  d.setDimtol(true);
  d.setDimtolj(2);
  d.setDimtp(0.02);
  d.setDimtsz(0.05);
  d.setDimtvp(0.3);
  d.setDimtxt(0.25);
  d.setDimtzin(7);
  d.setDimupt(true);
  d.setDimzin(12);
  d.setDimfxl(2.0);
  d.setDimfxlon(true);
  // Angles are held in radians. 30 degrees lies inside the 5 to 90 degrees that the setter test
  // probes.
  d.setDimjogang(30 * kDegree);
  d.setDimtfill(2);
  d.setDimtfillclr(red);
  d.setDimarcsym(1);
  d.setDimtxtdirection(true);
  d.setDimmzf(10.0);
  d.setDimmzs(OD_T("cm"));
  d.setDimaltmzf(12.0);
  d.setDimaltmzs(OD_T("in"));
}

TEST_F(DimStyleRecord, SettersCheckTheirValuesFirst)
{
  struct Case
  {
    const char* what;
    std::function<void(OdDbDimStyleTableRecord*)> set;
    const char* text;  // empty: accepted
  };
  // Neighbouring rows mark where a limit lies. Zero is refused for dimtxt but accepted for dimdli,
  // which refuses -0.1. Lineweight 17 is refused although 211 and -3 pass, so the check is not a
  // plain range. The jog angle has a small tolerance: 5e-11 below 5 degrees passes, 2e-10 above 90
  // degrees does not.
  const Case cases[] = {
      {"dimfrac 3", [](OdDbDimStyleTableRecord* r) { r->setDimfrac(3); }, "Requires an integer between 0 and 2."},
      {"dimtmove 2", [](OdDbDimStyleTableRecord* r) { r->setDimtmove(2); }, ""},
      {"dimaltu 0", [](OdDbDimStyleTableRecord* r) { r->setDimaltu(0); }, "Requires an integer between 1 and 8."},
      {"dimzin 16", [](OdDbDimStyleTableRecord* r) { r->setDimzin(16); }, "Requires an integer between 0 and 15."},
      {"dimtolj 3", [](OdDbDimStyleTableRecord* r) { r->setDimtolj(3); }, "Requires an integer between 0 and 2."},
      {"dimfxlon", [](OdDbDimStyleTableRecord* r) { r->setDimfxlon(true); }, ""},
      {"dimaltf 0", [](OdDbDimStyleTableRecord* r) { r->setDimaltf(0.0); }, "Requires a real between"},
      {"dimasz -1", [](OdDbDimStyleTableRecord* r) { r->setDimasz(-1.0); }, "Requires a real between 0 and"},
      {"dimjogang 5 deg - 5e-11", [](OdDbDimStyleTableRecord* r) { r->setDimjogang(5 * kDegree - 5e-11); }, ""},
      {"dimjogang 90 deg + 2e-10", [](OdDbDimStyleTableRecord* r) { r->setDimjogang(90 * kDegree + 2e-10); },
       "Requires a real between"},
      {"dimtxt 0", [](OdDbDimStyleTableRecord* r) { r->setDimtxt(0.0); }, "Cannot set Dimtxt to that value."},
      {"dimtfac 0", [](OdDbDimStyleTableRecord* r) { r->setDimtfac(0.0); }, "Cannot set Dimtfac to that value."},
      {"dimdli 0", [](OdDbDimStyleTableRecord* r) { r->setDimdli(0.0); }, ""},
      {"dimdli -0.1", [](OdDbDimStyleTableRecord* r) { r->setDimdli(-0.1); }, "Cannot set Dimdli to that value."},
      {"dimscale NaN", [](OdDbDimStyleTableRecord* r) { r->setDimscale(std::nan("")); }, "Cannot set Dimscale"},
      {"dimlwd 17", [](OdDbDimStyleTableRecord* r) { r->setDimlwd(17); }, "Cannot set Dimlwd to that value."},
      {"dimlwd -3", [](OdDbDimStyleTableRecord* r) { r->setDimlwd(-3); }, ""},
      {"dimlwe 211", [](OdDbDimStyleTableRecord* r) { r->setDimlwe(211); }, ""},
      {"dimtxsty null", [](OdDbDimStyleTableRecord* r) { r->setDimtxsty(OdDbObjectId()); }, "Cannot set Dimtxsty"},
      {"dimblk null", [](OdDbDimStyleTableRecord* r) { r->setDimblk(OdDbObjectId()); }, ""},
      {"dimltype null", [](OdDbDimStyleTableRecord* r) { r->setDimltype(OdDbObjectId()); }, ""},
      {"dimcen any", [](OdDbDimStyleTableRecord* r) { r->setDimcen(-5.0); }, ""},
  };
  for (const Case& c : cases) {
    // The rows share one stored record, so an accepted value stays in place for the rows after it.
    // The change count is therefore read afresh for each row and compared only with itself.
    OdDbDimStyleTableRecordPtr record = style();
    const OdInt32 before = record->changeCount();
    const std::string text = refusal([&] { c.set(record.get()); });
    // An empty expected text means the value must be accepted, and then the count rises by exactly
    // one.
    if (*c.text == 0) {
      EXPECT_TRUE(text.empty()) << c.what << ": " << text;
      EXPECT_EQ(before + 1, record->changeCount()) << c.what;
    } else {
      // The expected text must stand at the very start of the message, so a row can give just its
      // stable beginning and leave out the limits. If the call raises nothing, the search in the
      // empty text finds nothing and the row fails.
      EXPECT_EQ(0u, text.find(c.text)) << c.what << ": " << text;
      // The unchanged count shows that the check comes before the record is marked as changed. A
      // setter that marked first and checked second would fail here.
      EXPECT_EQ(before, record->changeCount()) << c.what;
    }
  }
}

TEST_F(DimStyleRecord, ArrowsMustBeBlocksOfTheDrawing)
{
  style()->setDimblk(dot);
  EXPECT_EQ(dot, style()->dimblk());
  // The placeholder lives in the same drawing and has a valid id, but it is no block. The refusal
  // must therefore come from the kind of object, not from a null or foreign id.
  const OdDbObjectId stranger = add(OdDbPlaceHolder::createObject().get());
  EXPECT_EQ("Cannot set Dimblk1 to that value.", refusal([&] { style()->setDimblk1(stranger); }));
  EXPECT_TRUE(style()->dimblk1().isNull());
}

TEST_F(DimStyleRecord, ArrowsByNameAreTheDrawingsArrowheadBlocks)
{
  OdDbObjectId found;
  // Case and the leading underscore do not matter: the three spellings lead to the one block
  // "_DOT".
  for (const OdChar* name : {OD_T("DOT"), OD_T("dot"), OD_T("_Dot")}) {
    odDbGetArrowheadBlockId(found, OdString(name), db);
    EXPECT_EQ(dot, found) << textOf(OdString(name));
  }
  // The variable still holds the dot block from the loop above, so a null id here proves that a
  // failed lookup clears its result instead of leaving the old id.
  for (const OdChar* name : {OD_T(""), OD_T("Nowhere")}) {
    odDbGetArrowheadBlockId(found, OdString(name), db);
    EXPECT_TRUE(found.isNull()) << textOf(OdString(name));
  }
  // The name comes back without its underscore, "_DOT" as "DOT", and a null id gives an empty
  // name.
  EXPECT_EQ("DOT", textOf(odDbGetArrowheadName(dot)));
  EXPECT_TRUE(odDbGetArrowheadName(OdDbObjectId()).isEmpty());

  OdDbDimStyleTableRecordPtr record = style();
  const OdInt32 before = record->changeCount();
  record->setDimblk1ByName(OD_T("Dot"));
  record->setDimldrblkByName(OD_T("_DOT"));
  EXPECT_EQ(dot, record->dimblk1());
  EXPECT_EQ(dot, record->dimldrblk());
  // Setting an arrow by name marks the record once, the same as setting it by id: two calls, two
  // marks.
  EXPECT_EQ(before + 2, record->changeCount());
  // A name the drawing lacks clears the arrow.
  record->setDimblk1ByName(OD_T("Nowhere"));
  EXPECT_TRUE(record->dimblk1().isNull());
}

namespace
{
// The entities of a block, as text: "LINE x1,y1 x2,y2", "CIRCLE x,y r", "ARC x,y r a1 a2"
// (degrees), "PLINE closed|open width x,y/bulge ...", "SOLID x,y x,y x,y x,y", each with its
// colour index, lineweight and whether its linetype is ByBlock.
std::vector<std::string> blockEntities(const OdDbObjectId& blockId)
{
  std::vector<std::string> out;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  // An id that opens no block gives the same empty list as a block without entities, so a caller
  // who expects an empty block must check the id first.
  if (block.isNull()) return out;
  // snprintf cuts longer text to fit the buffer, so a polyline with many vertices would be
  // described by its first 159 characters only.
  char text[160];
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    const OdDbDatabase* database = entity->database();
    const bool byBlock = entity->linetypeId() == database->getLinetypeByBlockId();
    if (OdDbLinePtr line = OdDbLine::castFrom(entity.get())) {
      std::snprintf(text, sizeof text, "LINE %g,%g %g,%g", line->startPoint().x, line->startPoint().y, line->endPoint().x,
                    line->endPoint().y);
    } else if (OdDbArcPtr arc = OdDbArc::castFrom(entity.get())) {
      // The angles are stored in radians and rounded to whole degrees here, which hides the small
      // error of the conversion.
      std::snprintf(text, sizeof text, "ARC %g,%g %g %.0f %.0f", arc->center().x, arc->center().y, arc->radius(),
                    arc->startAngle() * 180.0 / 3.14159265358979323846, arc->endAngle() * 180.0 / 3.14159265358979323846);
    } else if (OdDbCirclePtr circle = OdDbCircle::castFrom(entity.get())) {
      std::snprintf(text, sizeof text, "CIRCLE %g,%g %g", circle->center().x, circle->center().y, circle->radius());
    } else if (OdDbPolylinePtr pline = OdDbPolyline::castFrom(entity.get())) {
      std::string t = std::string("PLINE ") + (pline->isClosed() ? "closed " : "open ");
      char part[64];
      std::snprintf(part, sizeof part, "%g", pline->getConstantWidth());
      t += part;
      for (unsigned i = 0; i < pline->numVerts(); ++i) {
        OdGePoint2d p;
        pline->getPointAt(i, p);
        std::snprintf(part, sizeof part, " %g,%g/%g", p.x, p.y, pline->getBulgeAt(i));
        t += part;
      }
      std::snprintf(text, sizeof text, "%s", t.c_str());
    } else if (OdDbSolidPtr solid = OdDbSolid::castFrom(entity.get())) {
      std::string t = "SOLID";
      for (int i = 0; i < 4; ++i) {
        char part[48];
        std::snprintf(part, sizeof part, " %g,%g", solid->getPointAt(i).x, solid->getPointAt(i).y);
        t += part;
      }
      std::snprintf(text, sizeof text, "%s", t.c_str());
    } else {
      // An entity of another kind still leaves an entry, so it makes the comparison fail instead
      // of going unnoticed.
      std::snprintf(text, sizeof text, "OTHER");
    }
    out.push_back(std::string(text) + " c" + std::to_string(entity->colorIndex()) + " w" +
                  std::to_string(entity->lineWeight()) + (byBlock ? " byblock" : " own"));
  }
  return out;
}
}  // namespace

TEST_F(DimStyleRecord, AMissingStandardArrowheadIsBuiltUnderItsStandardName)
{
  OdDbObjectId built;
  // The drawing has no such block yet, but the name is a standard one. The call therefore creates
  // the block and spells it "_Closed", whatever the case of the request.
  odDbGetArrowheadBlockId(built, OD_T("closed"), db);
  ASSERT_FALSE(built.isNull());
  EXPECT_EQ("_Closed", textOf(odDbSymbolTableRecordName(built)));
  // The order counts, since the lists are compared item by item. Coordinates are printed with six
  // significant digits, so one sixth reads 0.166667.
  const std::vector<std::string> closed = {
      "LINE -1,0.166667 0,0 c0 w-2 byblock", "LINE 0,0 -1,-0.166667 c0 w-2 byblock",
      "LINE -1,0.166667 -1,-0.166667 c0 w-2 byblock", "LINE 0,0 -1,0 c0 w-2 byblock"};
  EXPECT_EQ(closed, blockEntities(built));
  // Found again under any of its forms; nothing more is built.
  for (const OdChar* name : {OD_T("Closed"), OD_T("_CLOSED")}) {
    OdDbObjectId again;
    odDbGetArrowheadBlockId(again, OdString(name), db);
    EXPECT_EQ(built, again) << textOf(OdString(name));
  }
  // The requested spellings vary on purpose, while the block must carry the standard one. The
  // small dot is two half circles (bulge 1) of radius 0.0625 drawn 0.5 wide, which fills a disc of
  // radius 0.0625 + 0.25 = 0.3125. The filled datum repeats its third corner, so the solid is a
  // triangle; 0.57735 is the tangent of 30 degrees, which makes it equilateral.
  const struct
  {
    const OdChar* name;
    const char* standard;
    std::vector<std::string> entities;
  } cases[] = {
      {OD_T("None"), "_None", {}},
      {OD_T("_origin2"), "_Origin2",
       {"CIRCLE 0,0 0.5 c0 w-2 byblock", "CIRCLE 0,0 0.25 c0 w-2 byblock", "LINE -0.5,0 -1,0 c0 w-2 byblock"}},
      {OD_T("Integral"), "_Integral",
       {"ARC 0.444888,-0.091335 0.454167 102 168 c0 w-2 byblock", "ARC -0.444888,0.091335 0.454167 282 348 c0 w-2 byblock"}},
      // Polylines and solids keep their own lineweight (by layer).
      {OD_T("_ArchTick"), "_ArchTick", {"PLINE open 0.15 -0.5,-0.5/0 0.5,0.5/0 c0 w-1 byblock"}},
      {OD_T("DotSmall"), "_DotSmall", {"PLINE closed 0.5 -0.0625,0/1 0.0625,0/1 c0 w-1 byblock"}},
      {OD_T("BoxFilled"), "_BoxFilled",
       {"SOLID -0.5,0.5 0.5,0.5 -0.5,-0.5 0.5,-0.5 c0 w-1 byblock", "LINE -0.5,0 -1,0 c0 w-2 byblock"}},
      {OD_T("datumfilled"), "_DatumFilled", {"SOLID 0,0.57735 -1,0 0,-0.57735 0,-0.57735 c0 w-1 byblock"}},
  };
  for (const auto& c : cases) {
    OdDbObjectId id;
    odDbGetArrowheadBlockId(id, OdString(c.name), db);
    // The null check has to stop the test here: for "_None" the expected list is empty, and a null
    // id would give an empty list too.
    ASSERT_FALSE(id.isNull()) << c.standard;
    EXPECT_EQ(c.standard, textOf(odDbSymbolTableRecordName(id)));
    EXPECT_EQ(c.entities, blockEntities(id)) << c.standard;
  }
}

TEST_F(DimStyleRecord, NamesOutsideTheListBuildNothing)
{
  // Counting the whole block table catches a block added under any name, which a lookup of the
  // requested name would miss.
  const auto count = [&] {
    int n = 0;
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) ++n;
    return n;
  };
  const int before = count();
  for (const OdChar* name : {OD_T("Unknown"), OD_T(""), OD_T("."), OD_T("_")}) {
    OdDbObjectId id;
    odDbGetArrowheadBlockId(id, OdString(name), db);
    EXPECT_TRUE(id.isNull()) << textOf(OdString(name));
  }
  EXPECT_EQ(before, count());
  OdDbObjectId none;
  // Without a drawing the call throws, even for a standard name that it could otherwise build.
  EXPECT_THROW(odDbGetArrowheadBlockId(none, OD_T("Closed"), nullptr), OdError);
  // A user block of the plain name is taken as it is.
  OdDbBlockTableRecordPtr user = OdDbBlockTableRecord::createObject();
  // Here the drawing holds "Open" but not "_Open". The lookup must return the existing block
  // instead of building the standard one beside it.
  user->setName(OD_T("Open"));
  const OdDbObjectId userId = blocks->add(user.get());
  odDbGetArrowheadBlockId(none, OD_T("open"), db);
  EXPECT_EQ(userId, none);
}

TEST_F(DimStyleRecord, ChangeMarksAndTheArrowOfEachEnd)
{
  OdDbDimStyleTableRecordPtr record = style();
  // The mark is cleared first so that the test starts from a known state, whatever creating the
  // record left behind.
  impl(record)->setModified(false);
  EXPECT_FALSE(record->isDimVarsChanged());
  record->setDimasz(0.18);  // the same value still counts
  EXPECT_TRUE(record->isDimVarsChanged());
  EXPECT_TRUE(odDbIsDimVarsChanged(record.get()));
  impl(record)->setModified(false);
  EXPECT_FALSE(record->isDimVarsChanged());

  record->setDimblk(dot);
  // The argument picks the end of the dimension line: 0 goes with dimblk1 and 1 with dimblk2.
  // While dimsah is off, dimblk serves both ends.
  EXPECT_EQ(dot, record->arrowBlockId(1));  // dimsah off
  record->setDimsah(true);
  EXPECT_EQ(dot, record->arrowBlockId(1));  // dimblk2 not set
  OdDbBlockTableRecordPtr other = OdDbBlockTableRecord::createObject();
  other->setName(OD_T("_OPEN"));
  const OdDbObjectId open = blocks->add(other.get());
  record->setDimblk2(open);
  // With dimsah on, an end uses its own arrow when one is set and falls back to dimblk when it is
  // not. End 1 now has "_OPEN", while end 0 still shows the dot because dimblk1 is null.
  EXPECT_EQ(open, record->arrowBlockId(1));
  EXPECT_EQ(dot, record->arrowBlockId(0));
}

TEST_F(DimStyleRecord, TheCurrentStyleCannotBeErased)
{
  db->setCurrentDimStyle(styleId);
  // The refusal comes back as a result code, not as an exception, and the record must stay in
  // place.
  EXPECT_EQ(eObjectCantBeErased, style()->erase(true));
  EXPECT_FALSE(styleId.isErased());
  // Once another style is current, the same call on the same record succeeds, so being current was
  // the only obstacle.
  db->setCurrentDimStyle(db->getFirstDimStyleId());
  EXPECT_EQ(eOk, style()->erase(true));
  EXPECT_TRUE(styleId.isErased());
}

TEST_F(DimStyleRecord, DwgRoundTripKeepsWhatEachReleaseCarries)
{
  OdDbDimStyleTableRecordPtr source = style();
  setOddValues(*impl(source));
  impl(source)->setDimtxsty(dot);  // any id travels as a reference
  impl(source)->setDimldrblk(dot);
  impl(source)->setDimltex1(dot);
  std::vector<size_t> lengths;
  for (OdInt32 version : {21, 23, 25, 27, 29}) {
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
    // The filer needs the drawing because the oldest release stores arrows by name, and reading
    // has to look those names up in a block table.
    filer->setDatabase(db);
    source->writeDwgFields(filer.get());
    lengths.push_back(filer->size());
    filer->rewind();
    OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get())) << version;
    // DWG fields carry no tags, so a field that is written but not read would shift everything
    // after it. Ending exactly at the last byte rules out leftovers.
    EXPECT_EQ(filer->size(), size_t(filer->tell())) << version;  // all read
    // Works on a copy, so the source keeps its full set of values for the next release in the
    // loop.
    OdDimensionInfo expected = *impl(source);
    const OdDimensionInfo& got = *impl(back);
    // What a release lacks keeps the default of a new record.
    const OdDimensionInfo fresh;
    // The three conditions build on each other: 29 meets none of them, 27 only this one, 23 and 25
    // the first two, and 21 all three.
    if (version < 28) {
      expected.setDimtxtdirection(fresh.dimtxtdirection());
      expected.setDimmzf(fresh.dimmzf());
      expected.setDimmzs(fresh.dimmzs());
      expected.setDimaltmzf(fresh.dimaltmzf());
      expected.setDimaltmzs(fresh.dimaltmzs());
    }
    if (version < 26) {
      expected.setDimfxl(fresh.dimfxl());
      expected.setDimjogang(fresh.dimjogang());
      expected.setDimtfill(fresh.dimtfill());
      expected.setDimtfillclr(fresh.dimtfillclr());
      expected.setDimarcsym(fresh.dimarcsym());
      expected.setDimfxlon(fresh.dimfxlon());
      expected.setDimltype(fresh.dimltype());
      expected.setDimltex1(fresh.dimltex1());
      expected.setDimltex2(fresh.dimltex2());
    }
    if (version <= 21) {
      // No leader arrow, azin or altrnd; the unit and fit pairs come back through the legacy
      // values; the arrows by name.
      expected.setDimldrblk(fresh.dimldrblk());
      expected.setDimazin(fresh.dimazin());
      expected.setDimaltrnd(fresh.dimaltrnd());
      expected.setDimadec(fresh.dimadec());
      expected.setDimdsep(fresh.dimdsep());
      expected.setDimlwd(fresh.dimlwd());
      expected.setDimlwe(fresh.dimlwe());
      // Not a no-op: the getter folds the pair into one legacy value and the setter splits that
      // value again. Whatever the folding loses is then lost in the expected set as well, just as
      // it is in the file. The fit pair on the next line works the same way.
      expected.setDimunit(expected.dimunit());
      expected.setDimfit(expected.dimfit());
      expected.setDimblk(fresh.dimblk());
    }
    EXPECT_TRUE(expected.sameValues(got)) << version;
  }
  // Each later release carries more (R2004 only through its fuller colours).
  for (size_t i = 1; i < lengths.size(); ++i) EXPECT_LT(lengths[i - 1], lengths[i]) << i;
}

TEST_F(DimStyleRecord, OldReleasesPackTheFlagsAndNameTheArrows)
{
  OdDbDimStyleTableRecordPtr source = style();
  OdDimensionInfo& d = *impl(source);
  d.setDimtih(false);
  d.setDimtoh(false);
  d.setDimtol(true);
  d.setDimtofl(true);
  d.setDimblk1(dot);
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 21);
  source->writeDwgFields(filer.get());
  // Skip the record part: the first fields of a fresh record written alone.
  RecordingDwgFilerPtr head = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 21);
  // The qualified name bypasses the override and writes the base part alone. Its length is then
  // the offset at which the style's own fields begin in the full output.
  static_cast<OdDbSymbolTableRecord*>(source.get())->OdDbSymbolTableRecord::writeDwgFields(head.get());
  filer->seek(OdInt64(head->size()), 0);
  // In binary 0x81 is 1000 0001: two bits set, matching the two flags switched on above, dimtol
  // and dimtofl.
  EXPECT_EQ(0x81, filer->readUInt8());

  // An empty arrow name keeps the reader's arrow; a known one is found in the block table of
  // the drawing being read.
  filer->rewind();
  filer->setDatabase(db);
  OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
  // This arrow is set before reading, while the source has none, so the file holds an empty name
  // for it. It must survive the read.
  impl(back)->setDimblk(dot);
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_EQ(dot, impl(back)->dimblk());
  EXPECT_EQ(dot, impl(back)->dimblk1());
  EXPECT_TRUE(impl(back)->dimblk2().isNull());
}

TEST_F(DimStyleRecord, OnlyFileCopyUndoAndBagReadsCount)
{
  OdDbDimStyleTableRecordPtr source = style();
  for (OdDbFiler::FilerType kind : {OdDbFiler::kFileFiler, OdDbFiler::kCopyFiler, OdDbFiler::kUndoFiler,
                                    OdDbFiler::kBagFiler, OdDbFiler::kIdXlateFiler}) {
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(kind, 29);
    source->writeDwgFields(filer.get());
    filer->rewind();
    OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    // The test leans on the order of the enum: kinds up to the bag filer count a read, and the id
    // translation filer, which comes after it, does not. A new record is read each time, so the
    // count can only be 0 or 1.
    EXPECT_EQ(kind <= OdDbFiler::kBagFiler ? 1 : 0, impl(back)->m_readCount) << int(kind);
  }
}

TEST(DimensionInfo, GetByGroupCode)
{
  const OdDimensionInfo d;
  // The codes 5, 6, 7, 270 and 287 do appear in R14 files, as arrow names and legacy values, but
  // reading a variable by them yields no item. For the arrows the id codes serve instead, such as
  // 343 for dimblk1. 292 and 0 name no variable.
  for (int code : {287, 270, 5, 6, 7, 292, 0}) EXPECT_TRUE(d.getDimVar(code).isNull()) << code;
  struct Case { int code; int type; double value; };
  const Case cases[] = {{73, 1070, 1}, {278, 1070, 46}, {143, 1040, 25.4}, {176, 1070, 0}, {371, 1070, -2}, {283, 1070, 1}};
  for (const Case& c : cases) {
    OdResBufPtr item = d.getDimVar(c.code);
    ASSERT_FALSE(item.isNull()) << c.code;
    EXPECT_EQ(c.type, item->restype()) << c.code;
    // Integers are widened to double so that one table can hold both kinds of value; numbers this
    // small convert exactly.
    EXPECT_EQ(c.value, c.type == 1040 ? item->getDouble() : double(item->getInt16())) << c.code;
  }
  // An empty text is still a value: the item exists and holds an empty string, unlike the null
  // items above.
  OdResBufPtr post = d.getDimVar(3);
  EXPECT_EQ(1000, post->restype());
  EXPECT_TRUE(post->getString().isEmpty());
}

TEST(DimensionInfo, SetByGroupCode)
{
  OdDimensionInfo d;
  // The lambda hands back a smart pointer. The raw pointer taken from it in a call below stays
  // valid because the temporary lives until the end of that statement.
  auto int16 = [](OdInt16 value) {
    OdResBufPtr item = OdResBuf::newRb(1070);
    item->setInt16(value);
    return item;
  };
  d.setDimVar(176, int16(1).get(), nullptr);
  EXPECT_EQ(1, d.dimclrd().colorIndex());
  // Indexes outside the valid range become 0. Reading the same 300 from a DXF file gives 256
  // instead, so the two paths must not be merged without care.
  for (OdInt16 odd : {300, -5}) {
    d.setDimVar(176, int16(odd).get(), nullptr);
    EXPECT_EQ(0, d.dimclrd().colorIndex()) << odd;
  }
  d.setDimVar(371, int16(-2).get(), nullptr);
  EXPECT_EQ(-2, d.dimlwd());
  // 0x10F is 271. Dropping the high byte leaves 0x0F, which is 15, the top of the range allowed
  // for zero suppression.
  d.setDimVar(284, int16(0x10F).get(), nullptr);  // the low byte
  EXPECT_EQ(15, d.dimtzin());
  d.setDimVar(73, int16(0).get(), nullptr);
  EXPECT_FALSE(d.dimtih());

  OdResBufPtr text = OdResBuf::newRb(1000);
  text->setString(OD_T("2.0"));
  // The kind of the item is checked, and the text "2.0" is not converted to a number. The scale
  // must still be 1.0 after the refusal.
  EXPECT_EQ(eInvalidResBuf, codeOf([&] { d.setDimVar(40, text.get(), nullptr); }));
  EXPECT_EQ(1.0, d.dimscale());
  EXPECT_EQ(eInvalidResBuf, codeOf([&] { d.setDimVar(176, text.get(), nullptr); }));
  EXPECT_EQ(eInvalidResBuf, codeOf([&] { d.setDimVar(40, nullptr, nullptr); }));
  d.setDimVar(292, int16(1).get(), nullptr);  // names no variable: nothing happens

  OdResBufPtr handle = OdResBuf::newRb(1005);
  handle->setHandle(0x2A);
  // A handle means something only inside a drawing, so without one the call fails with its own
  // error code instead of storing a null id.
  EXPECT_EQ(eNoDatabase, codeOf([&] { d.setDimVar(340, handle.get(), nullptr); }));

  // The whole set survives a trip through the items of every code.
  OdDimensionInfo source;
  setOddValues(source);
  OdDimensionInfo copy;
// The list file expands this macro once per variable, so a variable added to the list is tested
// here without further work. Codes 340 to 347 are left out because they carry object ids, which
// cannot be resolved without a drawing.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  if (code < 340 || code > 347) copy.setDimVar(code, source.getDimVar(code).get(), nullptr);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  // Colours travel as their index only; the red index stays red.
  EXPECT_TRUE(source.sameValues(copy));
}

TEST_F(DimStyleRecord, ArrowNamesByGroupCode)
{
  OdDimensionInfo d;
  OdResBufPtr name = OdResBuf::newRb(1000);
  name->setString(OD_T("DOT"));
  d.setDimVar(6, name.get(), db);
  EXPECT_EQ(dot, d.dimblk1());
  // Code 6 takes the arrow as a name and code 343 gives it as a handle, yet both stand for
  // dimblk1. Feeding the handle to a second set must lead back to the same block.
  OdResBufPtr handle = d.getDimVar(343);
  ASSERT_FALSE(handle.isNull());
  OdDimensionInfo back;
  back.setDimVar(343, handle.get(), db);
  EXPECT_EQ(dot, back.dimblk1());
}

TEST_F(DimStyleRecord, DxfWritesOnlyWhatDiffersFromTheDefaultsFromR2000)
{
  OdDbDimStyleTableRecordPtr record = style();
  for (int version : {23, 27}) {
    TestFiling out = makeAsciiFiling(version);
    record->writeDxfFields(out.filer.get());
    const std::vector<int> codes = groupCodes(withoutCr(out.bytes()));
    // The record still holds its defaults, so only its frame may appear: markers, handle, owner,
    // name and flags. A group for a variable here would mean that a default was written.
    for (int code : codes) EXPECT_TRUE(code == 100 || code == 105 || code == 330 || code == 2 || code == 70) << version << " " << code;
  }
  // For R14 every value of the old groups is written, 179 and 287 only when not 0.
  TestFiling old = makeAsciiFiling(21);
  record->writeDxfFields(old.filer.get());
  const std::vector<int> codes = groupCodes(withoutCr(old.bytes()));
  for (int code : {3, 4, 5, 6, 7, 40, 48, 140, 147, 71, 78, 170, 178, 270, 271, 274, 275, 280, 286, 288})
    EXPECT_TRUE(has(codes, code)) << code;
  EXPECT_TRUE(has(codes, 287));  // the default fit value is 3
  // 179 is absent because its value is 0. The other groups are not part of R14 output at all.
  for (int code : {179, 49, 79, 148, 276, 341, 371}) EXPECT_FALSE(has(codes, code)) << code;
}

TEST_F(DimStyleRecord, DxfRoundTripForEachRelease)
{
  OdDbDimStyleTableRecordPtr source = style();
  setOddValues(*impl(source));
  impl(source)->setDimblk1(dot);
  for (int version : {21, 23, 27}) {
    TestFiling out = makeAsciiFiling(version);
    source->writeDxfFields(out.filer.get());
    // The record writes only its own groups. The reader needs a following group 0 to see where the
    // record ends.
    out.filer->writeString(0, OD_T("ENDTAB"));
    TestFiling in = asciiReading(out.bytes(), version);
    // The arrow comes back through the drawing, from a name or from a handle, so the reader must
    // know which drawing to search.
    in.filer->controller()->setDatabase(db);
    OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get())) << version;
    const OdDimensionInfo& got = *impl(back);
    const OdDimensionInfo& sent = *impl(source);
    EXPECT_EQ(1, impl(back)->m_readCount);
    EXPECT_EQ(sent.dimtxt(), got.dimtxt()) << version;
    EXPECT_EQ(sent.dimtih(), got.dimtih()) << version;
    EXPECT_EQ(sent.dimclrd().colorIndex(), got.dimclrd().colorIndex()) << version;
    EXPECT_EQ(dot, got.dimblk1()) << version;  // by name for R14, by id later
    EXPECT_EQ(sent.dimpost(), got.dimpost()) << version;
    EXPECT_EQ(version >= 22 ? sent.dimlwe() : -2, got.dimlwe()) << version;
    // The angle is compared exactly, not within a tolerance, so the written text must carry enough
    // digits to give back the same double.
    EXPECT_EQ(version >= 26 ? sent.dimjogang() : OdDimensionInfo().dimjogang(), got.dimjogang()) << version;
    EXPECT_EQ(version >= 26 ? sent.dimtfill() : 0, got.dimtfill()) << version;
    // R14 carries the unit and fit pairs through their legacy values.
    if (version <= 21) {
      EXPECT_EQ(sent.dimunit(), got.dimunit());
      EXPECT_EQ(sent.dimfit(), got.dimfit());
    } else {
      EXPECT_EQ(sent.dimlunit(), got.dimlunit()) << version;
      EXPECT_EQ(sent.dimtmove(), got.dimtmove()) << version;
    }
  }
}

TEST_F(DimStyleRecord, R12DxfWritesTheOldGroupsOnly)
{
  OdDbDimStyleTableRecordPtr source = style();
  setOddValues(*impl(source));
  TestFiling out = makeAsciiFiling(16);
  source->writeDxfFieldsR12(out.filer.get());
  const std::vector<int> codes = groupCodes(withoutCr(out.bytes()));
  EXPECT_TRUE(has(codes, 178));
  // The source has dimadec 3, which R14 would write because it is not 0. R12 leaves the group out
  // whatever its value.
  EXPECT_FALSE(has(codes, 179));
  EXPECT_FALSE(has(codes, 270));
  out.filer->writeString(0, OD_T("ENDTAB"));
  TestFiling in = asciiReading(out.bytes(), 16);
  OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
  EXPECT_EQ(impl(source)->dimscale(), impl(back)->dimscale());
  EXPECT_EQ(impl(source)->dimtofl(), impl(back)->dimtofl());
  EXPECT_EQ(0, impl(back)->m_readCount);  // R12 reads do not count
}

TEST_F(DimStyleRecord, DxfColourIndexOutOfRangeReadsAsByLayer)
{
  // Written by hand because a record should not produce such a colour index itself. The final
  // group 0 ends the record for the reader.
  const std::string text = "100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n  2\nD\n 70\n0\n176\n300\n  0\nENDTAB\n";
  TestFiling in = asciiReading(text, 23);
  OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  EXPECT_EQ(256, impl(back)->dimclrd().colorIndex());
  EXPECT_EQ(OdString(OD_T("D")), impl(back)->name());
}

TEST_F(DimStyleRecord, AuditRepairsAZeroLinearScale)
{
  // Every other variable passes the set's own audit.
  impl(style())->setDimtxsty(db->getFirstTextStyleId());
  // Stored through the variable set to plant the bad value that the audit has to find.
  impl(style())->setDimlfac(0.0);
  const AuditRun audit = auditRun(false);
  style()->audit(audit.info());
  EXPECT_EQ(1, audit.found());
  // With fixing off, the audit reports the zero scale but leaves it as it is.
  EXPECT_EQ(0.0, style()->dimlfac());
  audit.info()->setFixErrors(true);
  style()->audit(audit.info());
  // The counters belong to the audit run and add up over its calls: one error from the first pass
  // and the same one again now make 2, of which 1 is fixed.
  EXPECT_EQ(2, audit.found());
  EXPECT_EQ(1, audit.fixed());
  EXPECT_EQ(1.0, style()->dimlfac());
  // A third pass over the repaired record must add nothing, so the total stays at 2.
  style()->audit(audit.info());
  EXPECT_EQ(2, audit.found());
}

}  // namespace
