// The block references, attributes and attribute definitions of the sample DXF files (text
// and binary): each record is read by its class and written back with the values of its own
// groups; a group left out stands for its default.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockBegin.h"
#include "tests/database/blocks/BlockReferenceFixture.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/support/test_data.h"

namespace
{
struct OwnGroups
{
  std::map<int, double> numbers;  // code and the value a left-out group stands for
  std::set<int> texts;
};

// The block name (2), position, scale, rotation and normal of an INSERT; the array groups of
// a multiple insert and the attributes flag (66) belong to other parts.
const OwnGroups kInsert = {{{10, 0}, {20, 0}, {30, 0}, {41, 1}, {42, 1}, {43, 1}, {50, 0}, {210, 0}, {220, 0}, {230, 1}}, {2}};
// The attribute's tag, flags, vertical mode and lock, with the text's position, height and
// string.
const OwnGroups kAttrib = {{{10, 0}, {20, 0}, {30, 0}, {40, 0}, {70, 0}, {74, 0}, {280, 0}}, {1, 2}};
// The same with the definition's prompt.
const OwnGroups kAttdef = {{{10, 0}, {20, 0}, {30, 0}, {40, 0}, {70, 0}, {74, 0}, {280, 0}}, {1, 2, 3}};

struct Values
{
  std::map<int, double> numbers;
  std::map<int, std::string> texts;
};

Values valuesOf(const std::vector<DxfGroup>& groups, const OwnGroups& own, bool attributePart)
{
  Values v;
  v.numbers = own.numbers;
  // In an attribute or definition the vertical mode and the lock are its own subclass's groups.
  bool inAttribute = !attributePart;
  for (const DxfGroup& g : groups) {
    if (g.code == 100)
      inAttribute = inAttribute || g.value == "AcDbAttribute" || g.value == "AcDbAttributeDefinition";
    if (attributePart && (g.code == 74 || g.code == 280 || g.code == 70) && !inAttribute) continue;
    if (own.numbers.count(g.code)) v.numbers[g.code] = std::atof(g.value.c_str());
    if (own.texts.count(g.code)) v.texts[g.code] = g.value;
    // Block names compare without regard to case: the drawing of all files keeps the first
    // spelling of a name.
    if (g.code == 2 && !attributePart && own.numbers.count(41))
      for (char& c : v.texts[2]) c = char(std::toupper(static_cast<unsigned char>(c)));
  }
  return v;
}

using BlockReferenceRealFiles = BlockReferenceTest;

TEST_F(BlockReferenceRealFiles, EveryInsertAttribAndAttdefOfTheSampleDxfFilesFilesBackItsValues)
{
  MC_REQUIRE_DATA();
  int inserts = 0, attribs = 0, attdefs = 0, prompts = 0;
  const SampleDxfWalk walk = forEachSampleDxfEntity(
      [](const std::string& type) { return type == "INSERT" || type == "ATTRIB" || type == "ATTDEF"; },
      [&](const std::string& where, const std::string& type, const std::string& text, int version) {
        SCOPED_TRACE(where + " " + type);
        const bool insert = type == "INSERT";
        const std::vector<DxfGroup> groups = dxfGroupsOfText(text);
        OdDbEntityPtr entity;
        bool named = true;
        if (insert) {
          // The named block is made first, as the file's blocks section would have; a name a
          // new record cannot take (an anonymous one) is not compared.
          for (const DxfGroup& g : groups)
            if (g.code == 2) {
              OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->database()->getBlockTableId().openObject().get());
              try {
                if (table->getAt(OdString(g.value.c_str())).isNull()) addBlock(OdString(g.value.c_str()));
              } catch (const OdError&) {
                named = false;
              }
            }
          entity = OdDbBlockReference::createObject();
          ++inserts;
        } else if (type == "ATTRIB") {
          entity = OdDbAttribute::createObject();
          ++attribs;
        } else {
          entity = OdDbAttributeDefinition::createObject();
          ++attdefs;
        }
        db->add(entity.get());
        TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
        OdResult read = eOk;
        try {
          read = version <= 16 ? entity->readDxfFieldsR12(in.filer.get()) : entity->readDxfFields(in.filer.get());
        } catch (const OdError& e) {
          FAIL() << "OdError " << e.code() << "\n" << text;
        }
        ASSERT_EQ(eOk, read) << text;
        EXPECT_EQ(0, in.filer->nextCode()) << text;
        TestFiling out = makeAsciiFiling(version);
        if (version <= 16) entity->writeDxfFieldsR12(out.filer.get());
        else entity->writeDxfFields(out.filer.get());
        const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::castFrom(entity.get());
        if (!definition.isNull()) {
          EXPECT_FALSE(definition->tag().isEmpty()) << text;
          for (const DxfGroup& g : groups)
            if (g.code == 3 && !g.value.empty()) {
              EXPECT_FALSE(definition->prompt().isEmpty()) << text;
              ++prompts;
            }
        }
        const OwnGroups& own = insert ? kInsert : type == "ATTRIB" ? kAttrib : kAttdef;
        Values expected = valuesOf(groups, own, !insert && version > 16);
        Values written = valuesOf(dxfGroupsOfText(out.bytes()), own, !insert && version > 16);
        if (!named) expected.texts.erase(2), written.texts.erase(2);
        for (const auto& value : expected.numbers) {
          double difference = written.numbers.at(value.first) - value.second;
          if (value.first == 50) difference -= 360.0 * std::round(difference / 360.0);
          EXPECT_NEAR(0.0, difference, 1e-9 * std::max(1.0, std::fabs(value.second))) << "group " << value.first << "\n" << text;
        }
        EXPECT_EQ(expected.texts, written.texts) << text;
      });
  EXPECT_LT(0, inserts);
  EXPECT_LT(0, attribs);
  EXPECT_LT(0, attdefs);
  EXPECT_LT(0, prompts);
  EXPECT_LT(0, walk.binaryFiles);
}

// The BLOCK records of the sample DXF files (text and binary): each read by a block begin
// into the record it names, then written back from that record with the file's base point,
// path, description, name and the flags it keeps (anonymous, external, overlaid, dependent).
TEST_F(BlockReferenceRealFiles, EveryBlockEntityOfTheSampleDxfFilesFillsItsRecordAndWritesItBack)
{
  MC_REQUIRE_DATA();
  const OwnGroups own = {{{10, 0}, {20, 0}, {30, 0}, {70, 0}}, {1, 2, 4}};
  const auto valuesOfBlock = [&](const std::vector<DxfGroup>& groups) {
    Values v = valuesOf(groups, own, false);
    v.numbers[70] = double(int(v.numbers[70]) & 0x1D);
    // A left-out path or description is empty.
    v.texts[1];
    v.texts[4];
    // Names compare without regard to case, anonymous names by their kind (the record numbers
    // them anew).
    std::string& name = v.texts[2];
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (!name.empty() && name[0] == '*' && name.compare(0, 6, "*MODEL") != 0 && name.compare(0, 6, "*PAPER") != 0)
      name = name.substr(0, 2);
    return v;
  };
  int blocks = 0;
  const SampleDxfWalk walk = forEachSampleDxfEntity(
      [](const std::string& type) { return type == "BLOCK"; },
      [&](const std::string& where, const std::string&, const std::string& text, int version) {
        SCOPED_TRACE(where);
        // A name met before takes the new values: the reading sets every field it files.
        OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
        db->add(begin.get());
        // R12 blocks carry no handles: as the loader does, a name the drawing holds already
        // goes to that record, and "$MODEL_SPACE" and "$PAPER_SPACE" to the drawing's spaces.
        if (version <= 16)
          for (const DxfGroup& g : dxfGroupsOfText(text)) {
            if (g.code != 2) continue;
            OdDbObjectId known;
            if (g.value == "$MODEL_SPACE" || g.value == "$PAPER_SPACE") {
              known = g.value[1] == 'M' ? db->database()->getModelSpaceId() : db->database()->getPaperSpaceId();
            } else {
              OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->database()->getBlockTableId().openObject().get());
              try {
                known = table->getAt(OdString(g.value.c_str()));
              } catch (const OdError&) {
              }
            }
            if (!known.isNull()) begin->setOwnerId(known);
          }
        TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
        OdResult read = eOk;
        try {
          read = version <= 16 ? begin->readDxfFieldsR12(in.filer.get()) : begin->readDxfFields(in.filer.get());
        } catch (const OdError& e) {
          FAIL() << "OdError " << e.code() << "\n" << text;
        }
        ASSERT_EQ(eOk, read) << text;
        ASSERT_FALSE(begin->ownerId().isNull()) << text;
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(begin->ownerId().openObject().get());
        ASSERT_FALSE(record.isNull()) << text;
        ++blocks;
        TestFiling out = makeAsciiFiling(version);
        if (version <= 16) begin->writeDxfFieldsR12(out.filer.get());
        else begin->writeDxfFields(out.filer.get());
        const Values expected = valuesOfBlock(dxfGroupsOfText(text));
        const Values written = valuesOfBlock(dxfGroupsOfText(out.bytes()));
        for (const auto& value : expected.numbers)
          EXPECT_NEAR(value.second, written.numbers.at(value.first), 1e-9 * std::max(1.0, std::fabs(value.second)))
              << "group " << value.first << "\n" << text << "\n" << out.bytes();
        EXPECT_EQ(expected.texts, written.texts) << text << "\n" << out.bytes();
      });
  EXPECT_LT(0, blocks);
  EXPECT_LT(0, walk.binaryRecords);
}

}  // namespace
