// Multiline attributes: the form's contents in single-line and plain form, the split into
// line entities with their "ACAD_MLATT" record before a save and the join after a load, and
// the position lock as "AcDbAttr" extended data for 2004 and older, the field of a multiline
// attribute cut into one field per line and joined again.
#include <string>
#include <vector>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/text/OdDbMText.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/fields/OdDbField.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "tests/database/blocks/BlockReferenceFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace
{
// Keeps the low byte of each character, which is enough for the ASCII strings compared here and
// lets a failed check print readable text. Other characters would be damaged.
std::string narrow(const OdString& s)
{
  std::string out;
  for (int i = 0; i < s.getLength(); ++i) out += char(s[i]);
  return out;
}

// The groups of a result-buffer chain as "code value" lines (numbers of 16 bits only).
std::vector<std::string> itemsOf(const OdResBuf* chain)
{
  std::vector<std::string> out;
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    const int code = rb->restype();
    std::string value;
    // A code outside these branches keeps an empty value, so an object reference appears as "340 "
    // with a trailing space and the expected lists need no handles. Doubles get the six decimals
    // of std::to_string, as in "40 1.000000".
    if (code == 70 || code == 1070) value = std::to_string(rb->getInt16());
    else if (code == 1 || code == 2 || code == 1001) value = narrow(rb->getString());
    else if (code == 40) value = std::to_string(rb->getDouble());
    out.push_back(std::to_string(code) + " " + value);
  }
  return out;
}

// The cast is unchecked: the object must be an attribute or an attribute definition. Both are
// passed here, since the split, the join and the lock data are reached through the same
// implementation type.
OdDbImplOf<OdDbAttribute>::type* implOfAttribute(OdDbObject* object)
{
  return static_cast<OdDbAttributeImpl*>(OdDbObjectImpl::getImpl(object));
}

using AttributeMultiline = BlockReferenceTest;
}  // namespace

TEST(AttributeMultilineText, FormContentsInSingleLineAndPlainForm)
{
  struct Case
  {
    const char* name;
    const char16_t* contents;
    const char16_t* singleLine;
    const char16_t* plain;
  };
  // The two conversions differ on purpose. For {\LAB}\PC\{D\} the single-line form turns \L into
  // %%U and keeps the break \P, while the plain form drops both and turns the escaped braces into
  // real ones: ABC{D}. Height and colour codes go the other way: the single-line form removes them
  // and the plain form leaves them in the text.
  const Case cases[] = {
      {"plain text", u"ROOM", u"ROOM", u"ROOM"},
      {"paragraphs", u"A\\PB\\PC", u"A\\PB\\PC", u"ABC"},
      {"underlined group, break and escaped braces", u"{\\LAB}\\PC\\{D\\}", u"%%UAB\\PC\\D\\", u"ABC{D}"},
      {"formatting codes dropped", u"{\\H2.5;\\C1;BIG}", u"BIG", u"\\H2.5;\\C1;BIG"},
      {"overline within a line", u"A\\OB\\oC", u"A%%OB%%UC", u"AB\\oC"},
      {"stacked text on lines of its own", u"1\\S1/2;}", u"1\\P1\\P2", u"1\\S1/2;"},
      {"escaped backslash", u"A\\\\B", u"A\\\\B", u"A\\B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(narrow(c.singleLine), narrow(odDbMTextFormToText(OdString(c.contents))));
    EXPECT_EQ(narrow(c.plain), narrow(odDbMTextFormToPlainText(OdString(c.contents))));
  }
}

namespace
{
// Goes there and back: the form is built from the attribute's string, then changed, then dissolved
// into the string again.
TEST_F(AttributeMultiline, ConvertingBuildsTheFormAndTurnsItBackIntoPlainText)
{
  OdDbAttributePtr room = attribute(OD_T("ROOM"));
  room->setTextString(OD_T("KITCHEN"));
  room->setHeight(2.0);
  room->convertToMTextForm(true);
  ASSERT_TRUE(room->hasMTextForm());
  OdDbMTextPtr form = room->mtextForm();
  EXPECT_EQ("KITCHEN", narrow(form->contents()));
  EXPECT_EQ(OdDbMText::kTopLeft, form->attachment());
  // One text height above the text's position.
  EXPECT_TRUE(form->location().isEqualTo(OdGePoint3d(0, 2, 0)));
  // The contents now differ from KITCHEN, so the conversion back can pass only by reading the form
  // and not the string the attribute had before.
  form->setContents(OD_T("{\\LAB}\\PC\\{D\\}"));
  room->convertToMTextForm(false);
  EXPECT_FALSE(room->hasMTextForm());
  EXPECT_EQ("ABC{D}", narrow(room->textString()));
}

// Runs the save step and then the load step on one attribute in memory, with no file between them.
// After the save the attribute itself is the first line and the reference holds one more attribute
// for each further line; the load has to undo all of it.
TEST_F(AttributeMultiline, ASaveSplitsTheAttributeIntoLinesAndALoadJoinsThem)
{
  for (int version : {16, 25, 27, 29}) {
    SCOPED_TRACE(version);
    OdDbBlockReferencePtr ref = reference();
    OdDbAttributePtr room = attribute(OD_T("ROOM"));
    room->setHeight(1.0);
    ref->appendAttribute(room.get());
    OdDbMTextPtr form = OdDbMText::createObject();
    form->setContents(OD_T("ONE\\PTWO\\PTHREE"));
    room->setMTextForm(form.get());

    // Three paragraphs make three lines: the attribute is renamed ROOM_001 and keeps ONE, and two
    // new attributes are appended to its reference.
    implOfAttribute(room.get())->prepareForSave(room.get(), 0, version);
    std::vector<std::string> tags;
    std::vector<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = ref->attributeIterator(); !it->done(); it->step()) {
      OdDbAttributePtr line = OdDbAttribute::castFrom(it->entity().get());
      tags.push_back(narrow(line->tag()));
      ids.push_back(it->objectId());
      // The id was pushed just before, so the size is 1 for the first line. That one keeps the
      // unlocked state of the original, while the added lines are locked.
      EXPECT_EQ(ids.size() > 1, line->isPositionLocked());
      EXPECT_FALSE(line->hasMTextForm());
    }
    EXPECT_EQ((std::vector<std::string>{"ROOM_001", "ROOM_002", "ROOM_003"}), tags);
    EXPECT_EQ("ONE", narrow(room->textString()));
    OdDbXrecordPtr record = room->getOrCreateXrecord(OD_T("ACAD_MLATT"));
    OdResBufPtr chain = record->rbChain();
    const std::vector<std::string> items = itemsOf(chain.get());
    // Guards the range below, which takes the first eight items, and requires that something
    // follows the "Embedded Object" marker.
    ASSERT_LE(9u, items.size());
    // The third 70 agrees with the two 340 references that follow, one for each added line. The
    // record also keeps the tag ROOM, which the line entities no longer carry because of their
    // numbered suffixes.
    EXPECT_EQ((std::vector<std::string>{"70 2", "70 0", "70 2", "340 ", "340 ", "40 1.000000", "2 ROOM", "1 Embedded Object"}),
              std::vector<std::string>(items.begin(), items.begin() + 8));
    // The record is let go before the load step, which removes it together with the extension
    // dictionary.
    record.release();

    // Joins the lines by the record: the tag loses its suffix, the texts come together with \P
    // between them, and the form is back.
    implOfAttribute(room.get())->completeLoad(room.get(), 0, version);
    EXPECT_EQ("ROOM", narrow(room->tag()));
    EXPECT_EQ("ONE\\PTWO\\PTHREE", narrow(room->textString()));
    ASSERT_TRUE(room->hasMTextForm());
    EXPECT_EQ("ONE\\PTWO\\PTHREE", narrow(room->mtextForm()->contents()));
    // Only the added lines are erased. The first line is the original attribute, so its object and
    // its id live on.
    EXPECT_TRUE(ids[1].isErased());
    EXPECT_TRUE(ids[2].isErased());
    // The split record was the only entry, so the extension dictionary must go as well and not
    // stay behind empty.
    EXPECT_TRUE(room->extensionDictionary().isNull());
  }
}

namespace
{
// A resident field of the code in the drawing of the object.
OdDbFieldPtr newField(OdDbDatabase* db, const char16_t* code)
{
  // The field is put in the database because the callers list it as a child by its object id.
  OdDbFieldPtr field = OdDbField::createObject();
  EXPECT_EQ(eOk, field->postInDatabase(db));
  field->setFieldCode(OdString(code));
  return field;
}

// The field of an attribute's text is held under the key "TEXT", for whole attributes and for
// single lines alike. The result is null when the object has no such field.
OdDbFieldPtr textFieldOf(const OdDbObject* object)
{
  return OdDbField::castFrom(object->getField(OD_T("TEXT")).get());
}
}  // namespace

// Splits an attribute whose text comes from a field, checks the field of each line, then joins
// them and expects the original code, children and index numbers back.
TEST_F(AttributeMultiline, TheFieldIsCutIntoOneFieldPerLineAndJoinedAgain)
{
  OdDbBlockReferencePtr ref = reference();
  OdDbAttributePtr room = attribute(OD_T("ROOM"));
  ref->appendAttribute(room.get());
  // The reference of the first line holds a break of its own, which does not cut it.
  const char16_t* code = u"A %<\\_FldIdx 0>%\\PB %<\\_FldIdx 1>% %<\\P>%";
  OdDbMTextPtr form = OdDbMText::createObject();
  // The evaluated text has two paragraphs, as many as the field code has parts, so each part finds
  // its line.
  form->setContents(OD_T("A 1\\PB 2"));
  room->setMTextForm(form.get());
  OdDbFieldPtr whole = OdDbField::createObject();
  room->setField(OD_T("TEXT"), whole.get());
  // The order matters: _FldIdx 0 in the code means the first id (Date) and _FldIdx 1 the second
  // (Author).
  OdDbObjectIdArray children;
  children.append(newField(db->database(), u"\\AcVar Date")->objectId());
  children.append(newField(db->database(), u"\\AcVar Author")->objectId());
  ASSERT_EQ(eOk, whole->setFieldCode(OdString(code), OdDbField::kTextField, &children));
  // The test lets go of the field here, before the save step cuts it up.
  whole.release();

  implOfAttribute(room.get())->prepareForSave(room.get(), 0, 27);
  std::vector<OdDbAttributePtr> lines;
  for (OdDbObjectIteratorPtr it = ref->attributeIterator(); !it->done(); it->step())
    lines.push_back(OdDbAttribute::castFrom(it->entity().get()));
  ASSERT_EQ(2u, lines.size());
  struct Expected
  {
    const char* code;
    const char* child;
  };
  // Each line's field has a child list of its own, so indexes start again at 0: the B part had
  // _FldIdx 1 in the whole code and has _FldIdx 0 here, now meaning Author. The \P inside %<...>%
  // stays in its line, because only a break outside a reference cuts the code.
  const Expected expected[] = {{"A %<\\_FldIdx 0>%", "\\AcVar Date"}, {"B %<\\_FldIdx 0>% %<\\P>%", "\\AcVar Author"}};
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    OdDbFieldPtr field = textFieldOf(lines[k].get());
    ASSERT_FALSE(field.isNull());
    EXPECT_EQ(expected[k].code, narrow(implOf(field.get())->m_fieldCode));
    ASSERT_LE(1u, field->childCount());
    EXPECT_EQ(expected[k].child, narrow(field->getChild(0, OdDbObject::kForRead)->fieldCode()));
  }
  OdDbDictionaryPtr fields = OdDbDictionary::castFrom(room->openFieldDictionary(OdDbObject::kForRead).get());
  ASSERT_FALSE(fields.isNull());
  // While the attribute is split, its field dictionary has this extra entry. The join must take it
  // out again, as the last check of the test shows.
  EXPECT_TRUE(fields->has(OD_T("MATT_ATTR_FIELDS")));
  fields.release();
  // The first line's field is evaluated on demand only: the joined field keeps that.
  textFieldOf(room.get())->upgradeOpen();
  OdDbField::castFrom(room->getField(OD_T("TEXT"), OdDbObject::kForWrite).get())->setEvaluationOption(5);
  // The line attributes are released before the load step, which erases the second of them.
  lines.clear();

  implOfAttribute(room.get())->completeLoad(room.get(), 0, 27);
  OdDbFieldPtr joined = textFieldOf(room.get());
  ASSERT_FALSE(joined.isNull());
  // The B part gets its old index back: _FldIdx 0 of the line becomes _FldIdx 1 of the whole, so
  // the code is the same text as before the split.
  EXPECT_EQ(narrow(OdString(code)), narrow(implOf(joined.get())->m_fieldCode));
  EXPECT_EQ(2u, joined->childCount());
  EXPECT_EQ(5, joined->evaluationOption());
  // The option was set on the first line's field only, while this child came from the second line.
  // The join therefore hands the option on to the children too.
  EXPECT_EQ(5, joined->getChild(1, OdDbObject::kForRead)->evaluationOption());
  fields = OdDbDictionary::castFrom(room->openFieldDictionary(OdDbObject::kForRead).get());
  ASSERT_FALSE(fields.isNull());
  EXPECT_FALSE(fields->has(OD_T("MATT_ATTR_FIELDS")));
}

// Checks what closing an attribute does: its multiline form has to take over the field's evaluated
// text. All handles are given up first, and the attribute is then reopened by its id.
TEST_F(AttributeMultiline, TheFormShowsTheFieldAndTakesItsTextOnClose)
{
  OdDbBlockReferencePtr ref = reference();
  OdDbAttributePtr room = attribute(OD_T("ROOM"));
  const OdDbObjectId id = ref->appendAttribute(room.get());
  ref.release();
  OdDbFieldPtr whole = OdDbField::createObject();
  room->setField(OD_T("TEXT"), whole.get());
  OdDbFieldPtr child = newField(db->database(), u"\\AcVar Author");
  // The value is set by hand, so the result does not depend on who the author of the drawing is.
  // The whole field then evaluates to "Hello " + "World".
  implOf(child.get())->m_valueText = OdString(u"World");
  OdDbObjectIdArray children;
  children.append(child->objectId());
  ASSERT_EQ(eOk, whole->setFieldCode(OdString(u"Hello %<\\_FldIdx 0>%"), OdDbField::kTextField, &children));
  whole.release();
  child.release();
  room->convertToMTextForm(true);
  ASSERT_TRUE(room->hasMTextForm());
  OdDbMTextPtr form = room->mtextForm();
  // The form refers to the same field object as the attribute, not to a copy of it.
  EXPECT_EQ(room->getFieldId(OD_T("TEXT")), form->getFieldId(OD_T("TEXT")));
  // A wrong text that must be gone after the close; if it is still there, the update did not run.
  form->setContents(OD_T("stale"));
  // setContents drops the form's field: give it back, as a load would.
  form->OdDbObject::setField(OD_T("TEXT"), room->getField(OD_T("TEXT")).get());
  form.release();
  // The last handle goes here, so the open below starts afresh.
  room.release();

  OdDbAttributePtr open;
  // Closed after a change of its graphics: the field's evaluated text.
  open = OdDbAttribute::castFrom(id.openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(open.isNull());
  open->setHeight(3.0);
  // This release closes the attribute after the height change, which is the moment the form's text
  // is renewed.
  open.release();
  open = OdDbAttribute::castFrom(id.openObject(OdDbObject::kForRead).get());
  EXPECT_EQ("Hello World", narrow(open->mtextForm()->contents()));
  // Setting contents directly would drop the form's field, so the update at closing has to leave
  // the link in place.
  EXPECT_FALSE(open->mtextForm()->getFieldId(OD_T("TEXT")).isNull());
}

// The code A\PB has two parts while the form has the single line ONE, so the second part has no
// line to go to. The save step reports this by throwing, not by a return value.
TEST_F(AttributeMultiline, AFieldOfMorePartsThanLinesIsRefused)
{
  OdDbBlockReferencePtr ref = reference();
  OdDbAttributePtr room = attribute(OD_T("ROOM"));
  ref->appendAttribute(room.get());
  OdDbMTextPtr form = OdDbMText::createObject();
  form->setContents(OD_T("ONE"));
  room->setMTextForm(form.get());
  OdDbFieldPtr whole = OdDbField::createObject();
  room->setField(OD_T("TEXT"), whole.get());
  ASSERT_EQ(eOk, whole->setFieldCode(OdString(u"A\\PB"), OdDbField::kTextField));
  whole.release();
  try {
    implOfAttribute(room.get())->prepareForSave(room.get(), 0, 27);
    // Reached only when nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "no error";
  } catch (const OdError& error) {
    EXPECT_EQ(eInvalidIndex, error.code());
  }
}

// An attribute's added lines go to its reference. A definition has no reference, so they become
// entities of the block that owns it.
TEST_F(AttributeMultiline, ADefinitionsLinesGoToItsBlock)
{
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTag(OD_T("NOTE"));
  block()->appendEntity(definition.get());
  OdDbMTextPtr form = OdDbMText::createObject();
  form->setContents(OD_T("A\\PB"));
  implOfAttribute(definition.get())->m_pMText = form;
  implOfAttribute(definition.get())->prepareForSave(definition.get(), 0, 27);
  int lines = 0;
  for (OdDbObjectIteratorPtr it = block(OdDbObject::kForRead)->createEntityIterator(); !it->done(); it->step()) ++lines;
  // The definition itself, now the first line, and one added entity for B.
  EXPECT_EQ(2, lines);
  OdDbXrecordPtr record = definition->getOrCreateXrecord(OD_T("ACAD_MLATT"));
  OdResBufPtr chain = record->rbChain();
  // The record of a definition starts with 4, where that of an attribute starts with 2.
  EXPECT_EQ("70 4", itemsOf(chain.get()).front());
}

// Takes one definition through its multiline states in order: none, built from the string,
// replaced by the caller's text, built again, turned back into a string, and dropped with null.
// Each step relies on the state the previous one left.
TEST_F(AttributeMultiline, ADefinitionBuildsHoldsAndDropsItsMultilineText)
{
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTag(OD_T("NOTE"));
  definition->setTextString(OD_T("FIRST"));
  definition->setHeight(2.0);
  block()->appendEntity(definition.get());
  EXPECT_FALSE(definition->isMultiline());
  EXPECT_TRUE(definition->multilineText().isNull());
  definition->convertToMultiline(true);
  ASSERT_TRUE(definition->isMultiline());
  EXPECT_EQ("FIRST", narrow(definition->multilineText()->contents()));
  // A text of the caller's is held as it is; the single-line text stays.
  OdDbMTextPtr own = OdDbMText::createObject();
  own->setContents(OD_T("A\\PB"));
  definition->setMultilineText(own.get());
  // The same object must come back, so a later change to it through either pointer changes the
  // definition's text.
  EXPECT_EQ(own.get(), definition->multilineText().get());
  EXPECT_EQ("FIRST", narrow(definition->textString()));
  definition->refreshMultiline();  // built again from the single-line text
  EXPECT_EQ("FIRST", narrow(definition->multilineText()->contents()));
  definition->multilineText()->setContents(OD_T("{\\LAB}\\PC"));
  // Turning the form off writes its plain text into the string: {\LAB}\PC becomes ABC and replaces
  // FIRST.
  definition->convertToMultiline(false);
  EXPECT_FALSE(definition->isMultiline());
  EXPECT_EQ("ABC", narrow(definition->textString()));
  definition->setLockedInPosition(true);
  // Both getters must report what setLockedInPosition stored, since they are two names for one
  // state.
  EXPECT_TRUE(definition->isLockedInPosition());
  EXPECT_TRUE(definition->isPositionLocked());
  definition->setMultilineText(nullptr);
  EXPECT_FALSE(definition->isMultiline());
}

// Versions up to 25 have no lock group among the attribute's fields, so the save step puts the
// lock into extended data. From 27 on the fields carry it and no such data may appear.
TEST_F(AttributeMultiline, TheLockTravelsAsExtendedDataTo2004AndOlder)
{
  struct Case
  {
    int version;
    bool data;
  };
  for (const Case& c : {Case{16, true}, Case{25, true}, Case{27, false}}) {
    SCOPED_TRACE(c.version);
    OdDbBlockReferencePtr ref = reference();
    OdDbAttributePtr locked = attribute(OD_T("FIXED"));
    ref->appendAttribute(locked.get());
    locked->setPositionLocked(true);
    implOfAttribute(locked.get())->prepareForSave(locked.get(), 0, c.version);
    OdResBufPtr data = locked->xData(OD_T("AcDbAttr"));
    if (!c.data) {
      EXPECT_TRUE(data.isNull());
      // There is no data to take the lock from, so the load half of the test does not apply to
      // this version.
      continue;
    }
    EXPECT_EQ((std::vector<std::string>{"1001 AcDbAttr", "1070 0", "1070 1"}), itemsOf(data.get()));
    // A load of such a file takes the lock from it and drops the data.
    locked->setPositionLocked(false);
    // The lock was cleared just before, so it can be true afterwards only if it was taken from the
    // extended data.
    implOfAttribute(locked.get())->completeLoad(locked.get(), 0, c.version);
    EXPECT_TRUE(locked->isPositionLocked());
    EXPECT_TRUE(locked->xData(OD_T("AcDbAttr")).isNull());
  }
}

namespace
{
using AttributeMultilineRealFiles = DxfLoadTest;

// Every attribute and definition of the drawing's blocks, their references included.
std::vector<OdDbObjectId> attributesOf(OdDbDatabase* database)
{
  // Ids are collected instead of open objects, so the caller can open each one in the mode it
  // needs and nothing stays open in between.
  std::vector<OdDbObjectId> found;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(database->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr b = blocks->newIterator(); !b->done(); b->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(b->getRecordId().openObject().get());
    // A record that cannot be opened as a block is passed over.
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->createEntityIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = e->entity();
      // Definitions are entities of the block itself. Attributes are not met by this iterator;
      // they are reached through the reference that owns them.
      if (!OdDbAttributeDefinition::castFrom(entity.get()).isNull()) found.push_back(e->objectId());
      OdDbBlockReferencePtr ref = OdDbBlockReference::castFrom(entity.get());
      if (ref.isNull()) continue;
      for (OdDbObjectIteratorPtr a = ref->attributeIterator(); !a->done(); a->step()) found.push_back(a->objectId());
    }
  }
  return found;
}
}  // namespace

TEST_F(AttributeMultilineRealFiles, SampleDrawingsTakeTheLockFromTheirAttributeData)
{
  MC_REQUIRE_DATA();
  // The first line of a multiline attribute, locked through "AcDbAttr" data in both files.
  for (const char* file : {"dxf/ascii/r2000/sample_AC1015_ascii.dxf", "dxf/ascii/r12/sample_AC1009_ascii.dxf"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(file))));
    // Each attribute and definition is completed once more, as a load does: nothing is left
    // to change.
    const std::vector<OdDbObjectId> ids = attributesOf(drawing->db());
    // The load has already completed these objects, so a second pass must find nothing to do. An
    // id that no longer opens is skipped.
    for (const OdDbObjectId& id : ids) {
      OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
      if (!object.isNull()) OdDbObjectImpl::getImpl(object.get())->completeLoad(object.get(), 1, drawing->db()->originalFileVersion());
    }
    int firstLines = 0;
    for (const OdDbObjectId& id : ids) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(id.openObject().get());
      // No record of the split is left, nor any lock data.
      OdDbDictionaryPtr extension = OdDbDictionary::castFrom(entity->extensionDictionary().openObject().get());
      EXPECT_TRUE(extension.isNull() || !extension->has(OD_T("ACAD_MLATT")));
      EXPECT_TRUE(entity->xData(OD_T("AcDbAttr")).isNull());
      const OdDbAttributeImpl* impl = implOfAttribute(entity.get());
      // The R2000 file's lines are joined by the load (the attribute takes its tag and form
      // back); the R12 file holds no record to join them by.
      const bool joined = narrow(impl->m_tag) == "MULTI_LINE_ATT" && !impl->m_pMText.isNull();
      // Only the first line of the multiline attribute is of interest, and its tag depends on the
      // file: MULTI_LINE_ATT with a form once joined, or MULTI_LINE_ATT_001 when the lines stayed
      // apart.
      if (!joined && narrow(impl->m_tag) != "MULTI_LINE_ATT_001") continue;
      ++firstLines;
      EXPECT_NE(0, impl->m_attributeFlags & kOdDbAttributeLocked);
    }
    // Without this count the test would also pass on a drawing in which no such attribute was
    // found.
    EXPECT_LT(0, firstLines);
  }
}

// Here the steps are called on the reference, not on the attribute, and have to reach the
// attribute through it.
TEST_F(AttributeMultiline, AReferencePassesSaveAndLoadStepsToItsAttributesAndRegistersAfterALoad)
{
  OdDbBlockReferencePtr ref = reference();
  OdDbAttributePtr locked = attribute(OD_T("FIXED"));
  ref->appendAttribute(locked.get());
  locked->setPositionLocked(true);
  // The attribute is released first, because the reference opens it again to pass the save step
  // on.
  locked.release();
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(ref.get());
  impl->prepareForSave(ref.get(), 0, 25);
  OdDbAttributePtr saved = OdDbAttribute::castFrom(ref->attributeIterator()->entity().get());
  EXPECT_FALSE(saved->xData(OD_T("AcDbAttr")).isNull());
  // The iterator's entity is not open for writing, so it is upgraded before the lock is cleared.
  saved->upgradeOpen();
  saved->setPositionLocked(false);
  saved.release();

  // A reference that the load left out of its block's list of references enters it.
  block()->removeBlockReferenceId(ref->objectId());
  // The flag is cleared along with the list entry, so that both say the reference is not
  // registered yet.
  static_cast<OdDbBlockReferenceImpl*>(impl)->m_registered = false;
  impl->completeLoad(ref.get(), 1, 25);
  OdDbAttributePtr loaded = OdDbAttribute::castFrom(ref->attributeIterator()->entity().get());
  EXPECT_TRUE(loaded->isPositionLocked());
  EXPECT_TRUE(loaded->xData(OD_T("AcDbAttr")).isNull());
  OdArray<OdDbObjectId> references;
  block(OdDbObject::kForRead)->getBlockReferenceIds(references);
  // The block was emptied of this reference above, so exactly one entry shows that it was entered,
  // and entered once.
  EXPECT_EQ(1u, references.size());
}

}  // namespace
