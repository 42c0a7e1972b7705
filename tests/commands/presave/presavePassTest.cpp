// The pre-save pass on drawings made in memory through the front end's kit: each converter
// through the pass driver with the option that selects it, checked on what the drawing
// holds afterwards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "commands/presave/presave_pass.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/OdDbDictionary.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbSubDMesh.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "tests/commands/presave/PresaveDrawing.h"
#include "frontend/text_utf8.h"
#include "runtime/OdRxClass.h"

namespace {
// Adds nothing to PresaveDrawing but the name of this group of tests. The tests build a drawing in
// db, run pass with options, and read the result back through kinds, ids and xdataOf. The free
// helpers below take a pointer to it to reach the same drawing.
class PresavePass : public PresaveDrawing
{
};

// The default height stands here, and the definition below must not repeat it: C++ allows a
// default argument to be given once in a scope.
OdDbObjectId mtext(PresavePass* t, const char* contents, double height = 2.5);

TEST_F(PresavePass, HugeExtentsAreMeasuredAgainAndOthersKept)
{
  line(OdGePoint3d(1, 2, 0), OdGePoint3d(5, 7, 0));
  // The minimum lies above the maximum, a box turned inside out that no entity can have. The pass
  // has to replace it with the box of the line, 1,2 to 5,7.
  db->setEXTMIN(OdGePoint3d(1e20, 1e20, 1e20));
  db->setEXTMAX(OdGePoint3d(-1e20, -1e20, -1e20));
  pass(options());
  EXPECT_EQ(OdGePoint3d(1, 2, 0), db->getEXTMIN());
  EXPECT_EQ(OdGePoint3d(5, 7, 0), db->getEXTMAX());
  // 9.99999e19 itself is no placeholder.
  db->setEXTMIN(OdGePoint3d(-9.99999e19, 0, 0));
  db->setEXTMAX(OdGePoint3d(9.99999e19, 0, 0));
  pass(options());
  // The line is still far smaller than this box, so a new measurement would show here. The values
  // staying as set means that the limit itself counts as a real extent.
  EXPECT_EQ(-9.99999e19, db->getEXTMIN().x);
  EXPECT_EQ(9.99999e19, db->getEXTMAX().x);
}

// Appends straight to model space and returns the id, so that a test can open the text again, for
// example to hide it. In the contents, \P starts a new line.
OdDbObjectId mtext(PresavePass* t, const char* contents, double height)
{
  OdDbMTextPtr m = OdDbMText::createObject();
  m->setTextHeight(height);
  m->setContents(from_utf8(contents));
  m->setLocation(OdGePoint3d(0, 10, 0));
  m->setDatabaseDefaults(t->db.get());
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::castFrom(t->db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  return model->appendEntity(m.get());
}

TEST_F(PresavePass, MTextBecomesOneTextPerLineNumberedWithTagMText)
{
  // Extended data is kept under a registered application name, so the name is registered before
  // the pass writes its tags.
  db->newRegApp(OdString(u"TAG_MTEXT"));
  mtext(this, "first\\Psecond\\Pthird");
  mtext(this, "alone");
  OdDbObjectId hidden = mtext(this, "hidden");
  // Visibility 1 hides the entity. A hidden text is dropped by the conversion and leaves no TEXT
  // behind.
  OdDbEntity::castFrom(hidden.openObject(OdDbObject::kForWrite).get())->setVisibility(1);
  presave_options o = options(kExplodeMText);
  o.tagMtext = true;
  pass(o);
  // Three lines, one line and none from the hidden text make 4.
  EXPECT_EQ((std::map<std::string, int>{{"TEXT", 4}}), kinds());
  std::vector<std::vector<std::string>> tags;
  std::vector<std::string> texts;
  for (const OdDbObjectId& id : ids()) {
    tags.push_back(xdataOf(id, "TAG_MTEXT"));
    texts.push_back(to_utf8(OdDbText::castFrom(id.openObject().get())->textString()));
  }
  EXPECT_EQ((std::vector<std::string>{"first", "second", "third", "alone"}), texts);
  // The tag holds the number of lines and then the line's own number, counted from 1, so "second"
  // has 3 and 2. A text of a single line gets no tag.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"3", "1"}, {"3", "2"}, {"3", "3"}, {}}), tags);
}

// Texts of a shape font switched to inline get a style of that font, made once and used again.
TEST_F(PresavePass, InlineFontChangesGetAStyleOfTheirFont)
{
  // The braces end the font change after ABC, so the rest returns to the style of the whole text.
  // The space before DEF does not become part of the TEXT, which is why the map below has the key
  // "DEF".
  mtext(this, "{\\Fromans.shx;ABC} DEF");
  mtext(this, "{\\Fromans.shx;XYZ}");
  pass(options(kExplodeMText));
  std::map<std::string, std::string> styles;
  OdDbObjectId madeId;
  for (const OdDbObjectId& id : ids()) {
    OdDbTextPtr text = OdDbText::castFrom(id.openObject().get());
    ASSERT_FALSE(text.isNull());
    OdDbTextStyleTableRecordPtr style =
        OdDbTextStyleTableRecord::castFrom(text->textStyle().openObject().get());
    styles[to_utf8(text->textString())] = to_utf8(style->getName());
    // Kept for the checks after the loop, which open the style that the pass made.
    if (text->textString() == OdString(u"ABC")) madeId = text->textStyle();
  }
  EXPECT_EQ(
      (std::map<std::string, std::string>{
          {"ABC", "Standard_embedded_romans"}, {"DEF", "Standard"}, {"XYZ", "Standard_embedded_romans"}}),
      styles);
  OdDbTextStyleTableRecordPtr made = OdDbTextStyleTableRecord::castFrom(madeId.openObject().get());
  ASSERT_FALSE(made.isNull());
  // A text style of the SHX font, not a style of shapes (which a DXF writes without a name).
  EXPECT_FALSE(made->isShapeFile());
  // compareNoCase gives 0 for equal names, so the case in which the font name was stored does not
  // matter.
  EXPECT_EQ(0, made->fileName().compareNoCase(u"romans.shx")) << to_utf8(made->fileName());
}

TEST_F(PresavePass, OutputR12ConvertsMTextWithoutTheExplodeBit)
{
  mtext(this, "one\\Ptwo");
  // No explode bit is set here, so the output version alone makes the pass convert the text.
  presave_options o = options();
  o.outputVersion = 16;
  pass(o);
  EXPECT_EQ((std::map<std::string, int>{{"TEXT", 2}}), kinds());
  o.outputVersion = 23;
  // The first pass left no MTEXT, so the one counted below is this new text, kept by the later
  // version.
  mtext(this, "kept");
  pass(o);
  EXPECT_EQ(1, kinds()["MTEXT"]);
}

// R12 holds no mesh: the log names the meshes its save writes as polyface meshes, as it names
// the multiline texts written as texts; a later release keeps them and says nothing.
TEST_F(PresavePass, OutputR12NamesTheMeshesItWritesAsOtherKinds)
{
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  OdGePoint3dArray corners;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)}) corners.append(p);
  OdArray<OdInt32> face;
  // The face list is flat: the number of corners comes first and then their indices, counted from
  // 0. Here 3, 0, 1, 2 is one triangle.
  for (OdInt32 i : {3, 0, 1, 2}) face.append(i);
  ASSERT_EQ(eOk, mesh->setMeshData(corners, face, 0));
  add(mesh.get());
  mtext(this, "one");
  // A static can be used in the lambda below without a capture. It keeps its content between runs,
  // so it is cleared before use.
  static std::vector<std::string> reported;
  reported.clear();
  presave_options o = options();
  o.report = [](const char* line) { reported.push_back(line); };
  o.outputVersion = 16;
  pass(o);
  EXPECT_EQ((std::vector<std::string>{"1 entities of kind MESH written as their parts or as other kinds",
                                      "1 entities of kind MTEXT written as their parts or as other kinds"}),
            reported);
  reported.clear();
  o.outputVersion = 23;
  // The multiline text was already replaced in the first pass, so the mesh is what could still be
  // reported here.
  pass(o);
  EXPECT_TRUE(reported.empty());
}

// A block with two attributes inserted on layer "L": their texts join model space, and the log
// counts them.
struct AttributeCase
{
  const char* name;
  // Bits handed to options. In the table, 0x800 turns attributes into texts and leaves hidden ones
  // hidden, 0x1000 turns them into texts that are all visible, and 0x8000 is added to the first
  // for the mark.
  int explode;
  bool invisibleText;  // the text of the invisible attribute
  bool marked;         // "Millcore" "EX ATTRIB"
};
const AttributeCase kAttributeCases[] = {
    {"attributes, invisible stays invisible", 0x800, true, false},
    {"attributes made visible", 0x1000, false, false},
    {"marked", 0x800 | 0x8000, true, true},
};

TEST_F(PresavePass, AttributesBecomeTextsThatLookTheSame)
{
  for (const AttributeCase& c : kAttributeCases) {
    SCOPED_TRACE(c.name);
    // The test framework has called SetUp once already. It is called again so that each case
    // starts with a new drawing; the counts below hold for one insert with two attributes.
    SetUp();
    db->newRegApp(OdString(u"Millcore"));
    const OdDbObjectId l = layer("L");
    const OdDbObjectId reference = insert(block("B"));
    OdDbBlockReferencePtr r = OdDbBlockReference::castFrom(reference.openObject(OdDbObject::kForWrite).get());
    r->setLayer(l);
    OdDbAttributePtr fit = OdDbAttribute::createObject();
    fit->setDatabaseDefaults(db.get());
    fit->setTextString(OdString(u"fitted"));
    fit->setPosition(OdGePoint3d(1, 1, 0));
    // Fitted text is stretched between its position and this second point, here from x 1 to x 4.
    // The converted text is expected to be plain left-aligned instead.
    fit->setAlignmentPoint(OdGePoint3d(4, 1, 0));
    fit->setHorizontalMode(OdDb::kTextFit);
    r->appendAttribute(fit.get());
    OdDbAttributePtr hidden = OdDbAttribute::createObject();
    hidden->setDatabaseDefaults(db.get());
    hidden->setTextString(OdString(u"hidden"));
    hidden->setInvisible(true);
    // A colour of its own, so this attribute takes nothing from the insert's layer. It is the
    // counterpart to the fitted one in the layer check below.
    hidden->setColorIndex(3);
    r->appendAttribute(hidden.get());
    // The reference and its attributes are let go before the pass, which has to open them itself
    // and would otherwise find them still held here.
    r.release();
    fit.release();
    hidden.release();
    static std::vector<std::string> reported;
    reported.clear();
    presave_options o = options(c.explode);
    o.report = [](const char* line) { reported.push_back(line); };
    pass(o);
    // The insert itself stays; its two attributes are now texts in model space beside it.
    EXPECT_EQ((std::map<std::string, int>{{"INSERT", 1}, {"TEXT", 2}}), kinds());
    // The count of the attributes written as texts, as the other converters give theirs.
    EXPECT_EQ(std::vector<std::string>{"2 entities of kind ATTRIB written as their parts or as other kinds"}, reported);
    EXPECT_TRUE(OdDbBlockReference::castFrom(reference.openObject().get())->attributeIterator()->done());
    for (const OdDbObjectId& id : ids()) {
      OdDbTextPtr text = OdDbText::castFrom(id.openObject().get());
      if (text.isNull()) continue;
      const bool isHidden = text->textString() == OdString(u"hidden");
      // By layer on layer "0": the insert's layer; colour 3 keeps layer "0".
      EXPECT_EQ(isHidden ? db->getLayerZeroId() : l, text->layerId());
      // The text is hidden only when the attribute was and the case keeps that: with 0x1000 the
      // same attribute gives visibility 0.
      EXPECT_EQ(isHidden && c.invisibleText ? 1 : 0, text->visibility());
      if (!isHidden) {
        EXPECT_EQ(OdDb::kTextLeft, text->horizontalMode());
      }
      // Without the mark bit no extended data may appear, although the application is registered
      // in every case.
      EXPECT_EQ(c.marked ? std::vector<std::string>{"EX ATTRIB"} : std::vector<std::string>{},
                xdataOf(id, "Millcore"));
    }
  }
}

TEST_F(PresavePass, TrueColourTagsAreWrittenOnceAndRestored)
{
  db->newRegApp(OdString(u"TAG_RGB"));
  const OdDbObjectId red = layer("RED");
  {
    // The braces end the life of this pointer, so the layer is closed again before the pass runs.
    OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::castFrom(red.openObject(OdDbObject::kForWrite).get());
    OdCmColor c;
    c.setRGB(255, 0, 0);
    l->setColor(c);
  }
  const OdDbObjectId coloured = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId indexed = line(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  {
    OdCmColor c;
    c.setRGB(12, 34, 56);
    OdDbEntity::castFrom(coloured.openObject(OdDbObject::kForWrite).get())->setColor(c);
    OdDbEntity::castFrom(indexed.openObject(OdDbObject::kForWrite).get())->setColorIndex(1);
  }
  pass(options(kExplodeTrueColourTags));
  // The second run has to leave the tags as they are. If it added to them, the lists compared
  // below would hold two strings instead of one.
  pass(options(kExplodeTrueColourTags));
  EXPECT_EQ(77, db->getUSERI1());
  // The tag is one string of red, green and blue in decimal, separated by commas. Layers get it as
  // well as entities.
  EXPECT_EQ(std::vector<std::string>{"255,0,0"}, xdataOf(red, "TAG_RGB"));
  EXPECT_EQ(std::vector<std::string>{"12,34,56"}, xdataOf(coloured, "TAG_RGB"));
  // A colour given by index needs no tag, as it can be kept without one.
  EXPECT_TRUE(xdataOf(indexed, "TAG_RGB").empty());

  // As an older release would keep them: the nearest index; the restore brings them back.
  OdDbEntity::castFrom(coloured.openObject(OdDbObject::kForWrite).get())->setColorIndex(5);
  presave_options o = options();
  // The restore is chosen through output; no explode bit is set, so this pass writes no new tags.
  o.output = kOutputRestoreRgb;
  pass(o);
  const OdCmColor back = OdDbEntity::castFrom(coloured.openObject().get())->color();
  // The index 5 set above is overruled by the tag: the colour is a true colour again with the
  // numbers 12, 34 and 56.
  EXPECT_TRUE(back.isByColor());
  EXPECT_EQ(12, back.red());
  EXPECT_EQ(34, back.green());
  EXPECT_EQ(56, back.blue());
  // The restore also takes its tags away, from the layer as well as from the line.
  EXPECT_TRUE(xdataOf(coloured, "TAG_RGB").empty());
  EXPECT_TRUE(xdataOf(red, "TAG_RGB").empty());
}

struct TagTextCase
{
  const char* name;
  const char* text;
  // Whether the tag is turned into a true colour; if not, the line keeps the colour it had.
  bool applied;
  // Compared only when the tag is applied, so the 0 of the rejected text is never looked at. For
  // 300 it is 300 - 256 = 44.
  int red;
};
const TagTextCase kTagTexts[] = {
    {"three numbers", "12,34,56", true, 12},
    {"two numbers", "1,2", false, 0},
    {"a component above 255 taken modulo 256", "300,2,3", true, 44},
};

TEST_F(PresavePass, RestoreReadsTheTagTextAndNeedsTheApplication)
{
  for (const TagTextCase& c : kTagTexts) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Registered in small letters while the tag below uses capitals: the application has to be
    // found whatever the case of its name.
    db->newRegApp(OdString(u"tag_rgb"));
    const OdDbObjectId id = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // The tag is built by hand as a chain of two values: 1001 carries the application name and has
    // to come first, 1000 the string that belongs to it.
    OdResBufPtr head = OdResBuf::newRb(1001);
    head->setString(OdString(u"TAG_RGB"));
    OdResBufPtr value = OdResBuf::newRb(1000);
    value->setString(from_utf8(c.text));
    head->setNext(value.get());
    id.openObject(OdDbObject::kForWrite)->setXData(head.get());
    presave_options o = options();
    o.output = kOutputRestoreRgb;
    pass(o);
    const OdCmColor colour = OdDbEntity::castFrom(id.openObject().get())->color();
    EXPECT_EQ(c.applied, colour.isByColor());
    if (c.applied) {
      EXPECT_EQ(c.red, colour.red());
    }
  }
  // Without the registered application nothing changes.
  SetUp();
  const OdDbObjectId id = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  db->newRegApp(OdString(u"OTHER"));
  presave_options o = options();
  o.output = kOutputRestoreRgb;
  pass(o);
  EXPECT_FALSE(OdDbEntity::castFrom(id.openObject().get())->color().isByColor());
}

// Four entities on layers that are off or frozen are tried with mode 1 and then with mode 2. The
// second pass works on what the first one left.
TEST_F(PresavePass, InvisibleEntitiesOfModelSpaceGoByMode)
{
  const OdDbObjectId off = layer("OFF"), frozen = layer("FROZEN"), on = layer("ON");
  OdDbLayerTableRecord::castFrom(off.openObject(OdDbObject::kForWrite).get())->setIsOff(true);
  OdDbLayerTableRecord::castFrom(frozen.openObject(OdDbObject::kForWrite).get())->setIsFrozen(true);
  // ZERO gets a line on layer "0" only, which takes on the layer of the insert. VISIBLE gets one
  // line on a layer that is on and one on a layer that is off.
  const OdDbObjectId zeroOnly = block("ZERO"), visible = block("VISIBLE");
  line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), zeroOnly);
  const OdDbObjectId circleLine = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), visible);
  OdDbEntity::castFrom(circleLine.openObject(OdDbObject::kForWrite).get())->setLayer(on);
  const OdDbObjectId inBlock = line(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), visible);
  OdDbEntity::castFrom(inBlock.openObject(OdDbObject::kForWrite).get())->setLayer(off);
  // Returns the id it was given, so that making an entity and moving it to a layer fit in one
  // expression.
  auto onLayer = [](const OdDbObjectId& id, const OdDbObjectId& l) {
    OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get())->setLayer(l);
    return id;
  };
  const OdDbObjectId lineOff = onLayer(line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)), off);
  // A frozen layer hides the whole insert, even the line that lies on the layer ON, so mode 1
  // erases it already.
  const OdDbObjectId refFrozen = onLayer(insert(visible), frozen);
  // The content on layer "0" follows the insert's layer, which is off, so nothing is seen. Mode 1
  // keeps such an insert and mode 2 erases it.
  const OdDbObjectId refOffZero = onLayer(insert(zeroOnly), off);
  // A layer that is merely off does not hide content lying on another layer. The line on ON is
  // still seen, so both modes keep this insert.
  const OdDbObjectId refOffVisible = onLayer(insert(visible), off);
  presave_options o = options();
  o.invisibleMode = 1;
  pass(o);
  EXPECT_TRUE(lineOff.isErased());
  EXPECT_TRUE(refFrozen.isErased());
  EXPECT_FALSE(refOffZero.isErased());
  // This line is on the layer that is off too, but it belongs to a block and not to model space,
  // so it is left alone.
  EXPECT_FALSE(inBlock.isErased());
  o.invisibleMode = 2;
  pass(o);
  EXPECT_TRUE(refOffZero.isErased());
  EXPECT_FALSE(refOffVisible.isErased());
}

TEST_F(PresavePass, PenMapChangesIndicesOfLayersEntitiesAndAttributes)
{
  // The map has one entry for each index from 0 to 255 and leaves all but index 1 unchanged. The
  // options hold its address, so it has to live until the pass is done.
  int map[256];
  for (int i = 0; i < 256; ++i) map[i] = i;
  map[1] = 5;
  const OdDbObjectId l = layer("L");
  OdDbLayerTableRecord::castFrom(l.openObject(OdDbObject::kForWrite).get())->setColorIndex(1);
  const OdDbObjectId one = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdDbEntity::castFrom(one.openObject(OdDbObject::kForWrite).get())->setColorIndex(1);
  const OdDbObjectId byLayer = line(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  presave_options o = options();
  o.output = kOutputMapPens;
  o.penMap = map;
  pass(o);
  EXPECT_EQ(5, OdDbLayerTableRecord::castFrom(l.openObject().get())->colorIndex());
  EXPECT_EQ(5, OdDbEntity::castFrom(one.openObject().get())->colorIndex());
  // 256 means by layer. It lies outside the map, so it has to be left alone and not be looked up;
  // the line still changes its look when its layer does.
  EXPECT_EQ(256, OdDbEntity::castFrom(byLayer.openObject().get())->colorIndex());
}

TEST_F(PresavePass, RenameLayerIgnoresCaseAndLayerZeroMovesItsEntities)
{
  const OdDbObjectId small = layer("walls");
  presave_options o = options();
  o.run = kRunRenameLayer;
  // The layer is called "walls", so it is found without regard to case, while the new name is
  // taken letter for letter.
  o.renameOld = OdString(u"WALLS");
  o.renameNew = OdString(u"Walls-New");
  pass(o);
  // Read through the id from before the pass: the record itself was renamed, so entities that
  // refer to it need no change.
  EXPECT_EQ("Walls-New", to_utf8(OdDbSymbolTableRecord::castFrom(small.openObject().get())->getName()));
  const OdDbObjectId b = block("B");
  const OdDbObjectId inBlock = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), b);
  const OdDbObjectId inModel = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // A drawing always needs its layer "0", so that one cannot simply be renamed. A layer ZERO is
  // made instead and the entities move to it, those in blocks included.
  o.renameOld = OdString(u"0");
  o.renameNew = OdString(u"ZERO");
  pass(o);
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject().get());
  const OdDbObjectId made = layers->getAt(OdString(u"ZERO"));
  ASSERT_FALSE(made.isNull());
  EXPECT_TRUE(layers->has(OdString(u"0")));
  EXPECT_EQ(made, OdDbEntity::castFrom(inBlock.openObject().get())->layerId());
  EXPECT_EQ(made, OdDbEntity::castFrom(inModel.openObject().get())->layerId());
}

TEST_F(PresavePass, KindMasksKeepOrEraseTheirGroups)
{
  const OdDbObjectId b = block("B");
  line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), b);
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setRadius(1);
  add(c.get());
  line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  mtext(this, "text");
  insert(b);
  presave_options o = options();
  // With this mask, circles are what is kept. The line in the block goes like the one in model
  // space, but the insert survives although its block is then empty.
  o.includeMask = 0x20;
  pass(o);
  EXPECT_EQ((std::map<std::string, int>{{"CIRCLE", 1}, {"INSERT", 1}}), kinds());
  EXPECT_TRUE(kinds(b).empty());
  // An include mask of 0 filters nothing, so the second pass is decided by the exclude mask alone.
  // It takes the insert and leaves the circle.
  o.includeMask = 0;
  o.excludeMask = 0x200;
  pass(o);
  EXPECT_EQ((std::map<std::string, int>{{"CIRCLE", 1}}), kinds());
}

struct RegionCase
{
  const char* name;
  int flags;
  std::map<std::string, int> left;  // model space afterwards
};

TEST_F(PresavePass, RegionFilterErasesWhatLiesOutside)
{
  // The first case is the base: three of the four lines touch the region. Flag 2 leaves the one
  // that lies wholly inside, and flag 1 adds the four sides of the region as lines, 3 + 4 = 7.
  const RegionCase cases[] = {
      {"touching stays", 0, {{"LINE", 3}}},
      {"wholly inside only", 2, {{"LINE", 1}}},
      {"outline drawn", 1, {{"LINE", 7}}},
  };
  for (const RegionCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    line(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));      // inside
    line(OdGePoint3d(5, 5, 0), OdGePoint3d(15, 15, 0));    // crossing the border
    // Both ends lie outside and the box of the line has no height, yet it crosses the region and
    // has to count as touching.
    line(OdGePoint3d(-5, 3, 0), OdGePoint3d(20, 3, 0));    // zero height, crossing through
    line(OdGePoint3d(50, 50, 0), OdGePoint3d(60, 60, 0));  // outside
    presave_options o = options();
    // A square from 0,0 to 10,10.
    o.region[0] = 0, o.region[1] = 0, o.region[2] = 10, o.region[3] = 10;
    // The flags sit above the two lowest bits, which hold the mode 1: flags 0, 1 and 2 give 1, 5
    // and 9.
    o.extentsMode = 1 + 4 * c.flags;
    pass(o);
    EXPECT_EQ(c.left, kinds());
  }
}

TEST_F(PresavePass, InsertsOfBlocksThatDrawNothingGo)
{
  // A stays empty, B holds nothing but A, and C holds A and a line. D and E insert each other and
  // nothing else.
  const OdDbObjectId a = block("A"), b = block("B"), c = block("C"), d = block("D"), e = block("E");
  const OdDbObjectId aInB = insert(a, b);
  const OdDbObjectId aInC = insert(a, c);
  line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), c);
  insert(e, d);
  insert(d, e);
  const OdDbObjectId refA = insert(a), refB = insert(b), refC = insert(c), refD = insert(d);
  static std::vector<std::string> reported;
  reported.clear();
  presave_options o = options();
  o.purge = 0x2;
  o.report = [](const char* line) { reported.push_back(line); };
  pass(o);
  // The log names them as erased, and not as converted as well.
  EXPECT_EQ((std::vector<std::string>{"4 entities of kind INSERT erased: the blocks they insert draw nothing"}), reported);
  EXPECT_TRUE(refA.isErased());
  EXPECT_TRUE(refB.isErased());
  EXPECT_TRUE(aInB.isErased());
  // This insert goes although the block around it draws a line, so blocks are cleared inside as
  // well.
  EXPECT_TRUE(aInC.isErased());
  EXPECT_FALSE(refC.isErased());
  // Blocks that insert each other are not judged to draw nothing, so their inserts stay.
  EXPECT_FALSE(refD.isErased());
  // The inserts are erased, but the empty block itself remains in this pass.
  EXPECT_FALSE(a.isErased());
}

TEST_F(PresavePass, ModelSpaceInsertsExplodeThroughNestingButNotCycles)
{
  // OUTER reaches a line two levels down, through INNER. SELF inserts itself, so exploding it
  // would never end.
  const OdDbObjectId inner = block("INNER"), outer = block("OUTER"), self = block("SELF");
  line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), inner);
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setRadius(1);
  add(c.get(), outer);
  insert(inner, outer);
  insert(self, self);
  insert(outer);
  insert(self);
  static std::vector<std::string> reported;
  reported.clear();
  presave_options o = options(kExplodeModelInserts);
  o.report = [](const char* line) { reported.push_back(line); };
  pass(o);
  // The insert of OUTER counts once; the insert of INNER that came out of it is exploded too but
  // not counted. The insert of SELF is reported as kept and left out of the second line.
  EXPECT_EQ(
      (std::vector<std::string>{
          "Explode: 1 block reference(s) of blocks that insert themselves kept in model space",
          "1 entities of kind INSERT written as their parts or as other kinds"}),
      reported);
  // The circle comes from OUTER and the line from INNER; the insert left over is the one of SELF.
  EXPECT_EQ((std::map<std::string, int>{{"CIRCLE", 1}, {"INSERT", 1}, {"LINE", 1}}), kinds());
}

TEST_F(PresavePass, FacesBecomeLinesAlongTheirVisibleEdges)
{
  OdDbFacePtr face = OdDbFace::createObject();
  const OdGePoint3d corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, corners[i]);
  // Edge i runs from corner i to the next one, and edge 3 back to corner 0. Hiding 1 and 3 leaves
  // the edges from corner 0 to 1 and from 2 to 3.
  face->makeEdgeInvisibleAt(1);
  face->makeEdgeInvisibleAt(3);
  add(face.get());
  // A face without a visible edge gives no line, but it is still removed, so the count below is 2
  // lines and no face.
  OdDbFacePtr hidden = OdDbFace::createObject();
  for (OdUInt16 i = 0; i < 4; ++i) hidden->makeEdgeInvisibleAt(i);
  add(hidden.get());
  face.release();
  hidden.release();
  pass(options(kExplodeFacesToLines));
  EXPECT_EQ((std::map<std::string, int>{{"LINE", 2}}), kinds());
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> ends;
  for (const OdDbObjectId& id : ids()) {
    OdDbLinePtr l = OdDbLine::castFrom(id.openObject().get());
    ends.push_back({l->startPoint(), l->endPoint()});
  }
  // The lines come in the order of the edges and keep their direction, so start and end can be
  // compared one by one.
  EXPECT_EQ(corners[0], ends[0].first);
  EXPECT_EQ(corners[1], ends[0].second);
  EXPECT_EQ(corners[2], ends[1].first);
  EXPECT_EQ(corners[3], ends[1].second);
}

// A polyface mesh of two triangles on four vertices.
OdDbObjectId polyfaceMesh(PresavePass* t)
{
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  // The mesh joins model space first; its vertices and faces are then appended through the pointer
  // that is still open.
  const OdDbObjectId id = t->add(mesh.get());
  for (const OdGePoint3d& p :
       {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)}) {
    OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
    vertex->setPosition(p);
    mesh->appendVertex(vertex.get());
  }
  // Face records count vertices from 1. The two rounds give 1, 2, 3 and 3, 4, 1, two triangles
  // that share the diagonal from vertex 1 to 3.
  for (OdInt16 first : {1, 3}) {
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    face->setVertexAt(0, first);
    face->setVertexAt(1, OdInt16(first + 1));
    face->setVertexAt(2, OdInt16(first == 1 ? 3 : 1));
    mesh->appendFaceRecord(face.get());
  }
  return id;
}

TEST_F(PresavePass, PolyfaceMeshesBecomeTheirFacesAndInvisibleOnesGo)
{
  polyfaceMesh(this);
  // Without its bit the mesh stays whole and is counted as one POLYLINE, its vertices and faces
  // not as entities of their own.
  pass(options());
  EXPECT_EQ((std::map<std::string, int>{{"POLYLINE", 1}}), kinds());
  pass(options(kExplodePolyfaceMesh));
  EXPECT_EQ((std::map<std::string, int>{{"3DFACE", 2}}), kinds());
  const OdDbObjectId hidden = polyfaceMesh(this);
  OdDbEntity::castFrom(hidden.openObject(OdDbObject::kForWrite).get())->setVisibility(1);
  pass(options(kExplodePolyfaceMesh));
  EXPECT_TRUE(hidden.isErased());
  // Still the two faces of the first mesh: the hidden one was erased without leaving any.
  EXPECT_EQ((std::map<std::string, int>{{"3DFACE", 2}}), kinds());
}

// A clip of the points under "ACAD_FILTER" / "SPATIAL" of the reference's extension dictionary.
void addClip(const OdDbObjectId& referenceId, const std::vector<OdGePoint2d>& corners, bool enabled)
{
  // Opened for writing, as creating the extension dictionary changes the reference.
  OdDbObjectPtr reference = referenceId.openObject(OdDbObject::kForWrite);
  reference->createExtensionDictionary();
  OdDbDictionaryPtr extension =
      OdDbDictionary::castFrom(reference->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  // The dictionaries are linked from the outside in, so that this one already belongs to the
  // drawing when the filter is put into it.
  OdDbDictionaryPtr filters = OdDbDictionary::createObject();
  extension->setAt(OdString(u"ACAD_FILTER"), filters.get());
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  filters->setAt(OdString(u"SPATIAL"), filter.get());
  OdGePoint2dArray points;
  for (const OdGePoint2d& p : corners) points.append(p);
  // Two points stand for opposite corners of a rectangle, more for the outline of a polygon. The
  // clip lies flat at height 0 and has no front or back plane.
  filter->defineClip(points, OdGeVector3d(0, 0, 1), 0.0, OdDbSpatialFilter::kNoPlane,
                     OdDbSpatialFilter::kNoPlane, enabled);
}

TEST_F(PresavePass, ClipBoundariesOfModelSpaceReferencesAreWrittenInModelCoordinates)
{
  db->newRegApp(OdString(u"Millcore"));
  const OdDbObjectId b = block("B");
  line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 5, 0), b);
  const OdDbObjectId rectangle = insert(b), polygon = insert(b), disabled = insert(b),
                     inBlock = insert(b, block("C"));
  {
    OdDbBlockReferencePtr r = OdDbBlockReference::castFrom(rectangle.openObject(OdDbObject::kForWrite).get());
    // Moved and doubled in size, so that coordinates of the block and of model space differ and a
    // missing conversion would show.
    r->setPosition(OdGePoint3d(100, 0, 0));
    r->setScaleFactors(OdGeScale3d(2, 2, 2));
  }
  addClip(rectangle, {{0, 0}, {10, 5}}, true);
  addClip(polygon, {{0, 0}, {4, 0}, {5, 3}, {2, 5}, {0, 3}}, true);
  addClip(disabled, {{0, 0}, {10, 5}}, false);
  addClip(inBlock, {{0, 0}, {10, 5}}, true);
  pass(options(kExplodeClipBoundaries));
  // The two corners become four points. The corner 10,5 is scaled by 2 and moved by 100 to 120,10,
  // and the points run from the lower left corner up, across and down, with six decimals.
  EXPECT_EQ((std::vector<std::string>{"XCLIP=4", "100.000000,0.000000", "100.000000,10.000000",
                                      "120.000000,10.000000", "120.000000,0.000000"}),
            xdataOf(rectangle, "Millcore"));
  const std::vector<std::string> five = xdataOf(polygon, "Millcore");
  // The string with the count and five points make 6, so index 3 is the third corner, 5,3.
  ASSERT_EQ(6u, five.size());
  EXPECT_EQ("XCLIP=5", five[0]);
  EXPECT_EQ("5.000000,3.000000", five[3]);
  // A clip that is switched off gets no tag, and neither does one on an insert inside another
  // block.
  EXPECT_TRUE(xdataOf(disabled, "Millcore").empty());
  EXPECT_TRUE(xdataOf(inBlock, "Millcore").empty());
}

TEST_F(PresavePass, DrawOrderTagsNumberTheSortedEntitiesAndFollowExplodes)
{
  db->newRegApp(OdString(u"D_O"));
  const OdDbObjectId first = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId m = mtext(this, "a\\Pb\\Pc");
  const OdDbObjectId last = line(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  {
    OdDbBlockTableRecordPtr ms = model();
    // The line made last is put below the others, so the drawing order is last, first, m and
    // differs from the order in which they were made.
    ms->getSortentsTable(true)->moveToBottom(OdArray<OdDbObjectId>(1, 1).append(last));
  }
  const OdDbObjectId plain = block("PLAIN");
  line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), plain);
  pass(options(kExplodeDrawOrderTags | kExplodeMText));
  EXPECT_EQ(78, db->getUSERI2());
  // The block itself is tagged too: 1 for model space, which has a sort table, and 0 for PLAIN,
  // which was given none.
  EXPECT_EQ(std::vector<std::string>{"1"}, xdataOf(db->getModelSpaceId(), "D_O"));
  EXPECT_EQ(std::vector<std::string>{"0"}, xdataOf(plain, "D_O"));
  // The numbers follow the drawing order and count from 1: last has 1, first has 2, and the
  // multiline text had 3 before it was replaced.
  EXPECT_EQ(std::vector<std::string>{"1"}, xdataOf(last, "D_O"));
  EXPECT_EQ(std::vector<std::string>{"2"}, xdataOf(first, "D_O"));
  EXPECT_TRUE(m.isErased());
  std::vector<std::vector<std::string>> texts;
  for (const OdDbObjectId& id : ids())
    if (!OdDbText::castFrom(id.openObject().get()).isNull()) texts.push_back(xdataOf(id, "D_O"));
  // The lines inherit the number 3 of their multiline text. After it come the number of lines and
  // the line's own number, so the order among them is kept as well.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"3", "3", "1"}, {"3", "3", "2"}, {"3", "3", "3"}}),
            texts);
}

TEST_F(PresavePass, R12OutputErasesSpaceBlocksThatAreNoLayouts)
{
  // A block that merely bears this name; the drawing has its own model space. The first pass
  // leaves it alone, so the erasing below is due to the output version.
  const OdDbObjectId space = block("$Model_Space");
  pass(options());
  EXPECT_FALSE(space.isErased());
  presave_options o = options();
  o.outputVersion = 16;
  pass(o);
  EXPECT_TRUE(space.isErased());
}
}  // namespace
