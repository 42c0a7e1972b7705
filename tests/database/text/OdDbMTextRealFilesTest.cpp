// The multiline texts of the sample DXF files (text and binary): each record is read by the
// class and written back with the values of its own groups, and its contents cut into tokens
// give the same text, token by token and written back.
#include <gtest/gtest.h>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/text/OdTextIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdCodePage.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/mtext/MTextTestFont.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/test_data.h"

namespace
{
// The numeric groups of the text and the value each stands for when it is left out.
std::map<int, double> numericValues(const std::vector<DxfGroup>& groups, bool withDirection)
{
  std::map<int, double> values = {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {41, 0}, {71, 1}, {72, 1},
                                  {210, 0}, {220, 0}, {230, 1}};
  if (withDirection) values.insert({{11, 1}, {21, 0}, {31, 0}});
  for (const DxfGroup& g : groups) {
    const bool background = g.code == 90 || g.code == 45 || g.code == 441 || g.code == 63;
    if (values.count(g.code) || g.code == 46 || g.code == 73 || g.code == 44 || background)
      values[g.code] = std::atof(g.value.c_str());
  }
  return values;
}

std::string joinedContents(const std::vector<DxfGroup>& groups)
{
  std::string text;
  for (const DxfGroup& g : groups)
    if (g.code == 1 || g.code == 3) text += g.value;
  return text;
}

std::string styleName(const std::vector<DxfGroup>& groups)
{
  for (const DxfGroup& g : groups)
    if (g.code == 7) {
      std::string name = g.value;
      for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
      return name;
    }
  return "STANDARD";
}

void addTextStyle(OdDbDatabase* db, const std::string& name)
{
  OdDbSymbolTablePtr table = db->getTextStyleTableId().openObject(OdDbObject::kForWrite);
  const OdString odName(name.c_str(), kCpAnsi1252);
  if (!table->getAt(odName).isNull()) return;
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  record->setName(odName);
  table->add(record.get());
}

bool hasCode(const std::vector<DxfGroup>& groups, int code)
{
  for (const DxfGroup& g : groups)
    if (g.code == code) return true;
  return false;
}

class MTextRealFiles : public DbModuleTest
{
};

// The characters of a text with its symbols and control codes decoded (no fonts) and every
// blank, tab and line end left out.
OdString visibleCharacters(const OdString& typed)
{
  OdString text = typed;
  OdMTextIterator::convertSpecialSymbols(text);
  OdTextIterator it(text.c_str(), -1, false, 0, nullptr, nullptr);
  OdString out;
  for (OdUInt16 c = it.nextChar(); c != 0; c = it.nextChar())
    if (c != ' ' && c != 9 && c != 10 && c != 13) out += OdChar(c);
  return out;
}

// What of the contents is drawn as characters: the format codes and grouping braces left out,
// a stacked fraction as its two parts, escaped characters as themselves.
OdString plainText(const OdString& contents)
{
  OdArray<MTextToken> tokens;
  odMTextTokens(contents, tokens);
  OdString text;
  for (const MTextToken& token : tokens) {
    if (token.kind == MTextToken::kEscape) {
      text += token.source;
    } else if (token.kind == MTextToken::kChar) {
      if (token.letter != '{' && token.letter != '}') text += token.source;
    } else if (token.letter == '\\' || token.letter == '{' || token.letter == '}') {
      text += token.letter;
    } else if (token.letter == 'S' || token.letter == 's') {
      // The parts without the separator (the last "/", "#" or "^"); "\" takes the next one.
      const OdString& a = token.argument;
      int split = -1;
      for (int i = 0; i < a.getLength(); ++i) {
        if (a[i] == '\\') {
          ++i;
          continue;
        }
        if (a[i] == '/' || a[i] == '#' || a[i] == '^' || a[i] == '~') split = i;
      }
      for (int i = 0; i < a.getLength(); ++i) {
        if (i == split) {
          if (a[i] == '~') ++i;
          continue;
        }
        if (a[i] == '\\' && i + 1 < a.getLength()) ++i;
        text += a[i];
      }
    }
  }
  return visibleCharacters(text);
}

TEST_F(MTextRealFiles, EverySampleMTextFilesBackItsValuesAndItsContentsTokenise)
{
  MC_REQUIRE_DATA();
  const std::filesystem::path folder = mc_data_path("dxf");
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no DXF folder in the sample data";
  TestDatabase db(true);
  int withChunks = 0;
  const SampleDxfWalk walk = forEachSampleDxfEntity(
      [](const std::string& type) { return type == "MTEXT"; },
      [&](const std::string& where, const std::string&, const std::string& text, int version) {
        SCOPED_TRACE(where);
        // The groups of the text itself: an embedded object of newer files after them is not kept.
        std::vector<DxfGroup> own = dxfGroupsOfText(text);
        for (size_t i = 0; i < own.size(); ++i)
          if (own[i].code == 101) {
            own.resize(i);
            break;
          }
        addTextStyle(db.database(), styleName(own));
        OdDbMTextPtr mtext = OdDbMText::createObject();
        db.add(mtext.get());
        TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
        ASSERT_EQ(eOk, mtext->readDxfFields(in.filer.get())) << text;
        EXPECT_EQ(0, in.filer->nextCode()) << text;
        TestFiling out = makeAsciiFiling(version);
        mtext->writeDxfFields(out.filer.get());
        const std::vector<DxfGroup> back = dxfGroupsOfText(out.bytes());
        // A direction given as an angle comes back as a vector.
        const bool direction = !hasCode(own, 50) || hasCode(own, 11);
        const std::map<int, double> expected = numericValues(own, direction);
        const std::map<int, double> written = numericValues(back, direction);
        for (const auto& value : expected) {
          const double tolerance = 1e-9 * std::max(1.0, std::fabs(value.second));
          ASSERT_TRUE(written.count(value.first)) << "group " << value.first << "\n" << text;
          EXPECT_NEAR(value.second, written.at(value.first), tolerance) << "group " << value.first << "\n" << text;
        }
        // The contents read back from what was written (chunk values lose their edge blanks
        // in the group lists).
        OdDbMTextPtr again = OdDbMText::createObject();
        db.add(again.get());
        TestFiling reread = asciiReading(out.bytes() + "  0\nENDSEC\n", version);
        ASSERT_EQ(eOk, again->readDxfFields(reread.filer.get()));
        EXPECT_EQ(textOf(mtext->contents()), textOf(again->contents()));
        EXPECT_EQ(joinedContents(own).size() > 0, !mtext->contents().isEmpty()) << text;
        EXPECT_EQ(styleName(own), styleName(back)) << text;
        if (hasCode(own, 3)) ++withChunks;

        // The contents as tokens: joined and written back they are the contents again.
        const OdString contents = mtext->contents();
        OdArray<MTextToken> tokens;
        odMTextTokens(contents, tokens);
        OdString joined, encoded;
        for (const MTextToken& token : tokens) {
          joined += token.source;
          encoded += odMTextEncodeToken(token);
        }
        EXPECT_EQ(contents, joined);
        EXPECT_EQ(contents, encoded);
      });
  EXPECT_LT(0, walk.records);
  EXPECT_LT(0, walk.binaryRecords);
  EXPECT_LT(0, withChunks);
}

TEST_F(MTextRealFiles, EverySampleMTextExplodesIntoTextsOfItsCharacters)
{
  MC_REQUIRE_DATA();
  const std::filesystem::path folder = mc_data_path("dxf");
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no DXF folder in the sample data";
  MTextFontScope fonts;
  TestDatabase db(true);
  int withText = 0;
  const SampleDxfWalk walk = forEachSampleDxfEntity(
      [](const std::string& type) { return type == "MTEXT"; },
      [&](const std::string& where, const std::string&, const std::string& text, int version) {
        SCOPED_TRACE(where);
        std::vector<DxfGroup> own = dxfGroupsOfText(text);
        for (size_t i = 0; i < own.size(); ++i)
          if (own[i].code == 101) {
            own.resize(i);
            break;
          }
        addTextStyle(db.database(), styleName(own));
        OdDbMTextPtr mtext = OdDbMText::createObject();
        db.add(mtext.get());
        TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
        ASSERT_EQ(eOk, mtext->readDxfFields(in.filer.get())) << text;
        const OdString contents = mtext->contents();
        OdRxObjectPtrArray parts;
        const OdResult result = mtext->explode(parts);
        OdString joined;
        // Without a style of its own the text draws in the drawing's first one.
        const OdDbObjectId style =
            mtext->textStyle().isNull() ? db.database()->getFirstTextStyleId() : mtext->textStyle();
        for (const OdRxObjectPtr& part : parts) {
          OdDbTextPtr single = OdDbText::castFrom(part.get());
          if (single.isNull()) continue;
          EXPECT_EQ(style, single->textStyle());
          joined += visibleCharacters(single->textString());
        }
        const OdString expected = plainText(contents);
        EXPECT_EQ(textOf(expected), textOf(joined)) << textOf(contents);
        EXPECT_EQ(expected.isEmpty() ? eCanNotExplodeEntity : eOk, result) << textOf(contents);
        EXPECT_EQ(contents, mtext->contents());
        if (!expected.isEmpty()) ++withText;
      });
  EXPECT_LT(0, walk.records);
  EXPECT_LT(0, walk.binaryRecords);
  EXPECT_LT(0, withText);
}

}  // namespace
