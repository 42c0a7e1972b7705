// The shape-font text records of a DWFx page's W2X part as the import reads them: a sound record
// with every field, and records that mark nothing (their figures then come back as they stand):
// no strokes, numbers that do not read or lie out of range, runs out of the page's order, a box
// of other than four corners, no string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/dwftoolkit/DwfXamlReader.h"

namespace {

std::string extension(const std::string& text)
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><W2X version=\"1.0\"><Layer number=\"1\" name=\"0\"/>" + text + "</W2X>";
}

// A sound record, with one attribute put in place of its own.
std::string record(const std::string& name = std::string(), const std::string& value = std::string())
{
  const std::pair<const char*, const char*> fields[] = {
      {"x", "-22138"},
      {"y", "52620"},
      {"string", "F&amp;O"},
      {"font", "txt.shx"},
      {"height", "134759"},
      {"rotation", "16384"},
      {"box", "-22138,52620 356470,52620 356470,187379 -22138,187379"},
      {"strokes", "1,0,5,3529,187379 3,2,1,-4,-5"},
      {"glyphs", "7"},
  };
  std::string out = "<Text";
  for (const auto& f : fields) {
    if (name == f.first) {
      if (value != "-") out += std::string(" ") + f.first + "=\"" + value + "\"";
      continue;
    }
    out += std::string(" ") + f.first + "=\"" + f.second + "\"";
  }
  return out + "/>";
}

TEST(DwfxTextRecords, ASoundRecordGivesEveryField)
{
  const std::vector<DwfXamlMarkedText> texts = DwfXamlReader::markedTextsOf(extension(record()));
  ASSERT_EQ(1u, texts.size());
  const DwfXamlMarkedText& t = texts[0];
  EXPECT_EQ(-22138, t.position.x);
  EXPECT_EQ(52620, t.position.y);
  EXPECT_EQ(u"F&O", t.string);
  EXPECT_EQ(u"txt.shx", t.font.name);
  EXPECT_EQ(134759, t.font.height);
  EXPECT_EQ(16384, t.font.rotation);
  ASSERT_EQ(4u, t.box.size());
  EXPECT_EQ(356470, t.box[2].x);
  EXPECT_EQ(187379, t.box[2].y);
  ASSERT_EQ(2u, t.strokes.size());
  EXPECT_EQ(1u, t.strokes[0].path);
  EXPECT_EQ(0u, t.strokes[0].first);
  EXPECT_EQ(5u, t.strokes[0].count);
  EXPECT_EQ(3529, t.strokes[0].start.x);
  EXPECT_EQ(3u, t.strokes[1].path);
  EXPECT_EQ(-5, t.strokes[1].start.y);
  EXPECT_EQ(7, t.glyphs);
  // Without a box or a glyph run: still a record.
  const std::vector<DwfXamlMarkedText> bare = DwfXamlReader::markedTextsOf(extension(record("box", "-") + record("glyphs", "-")));
  ASSERT_EQ(2u, bare.size());
  EXPECT_TRUE(bare[0].box.empty());
  EXPECT_EQ(-1, bare[1].glyphs);
}

TEST(DwfxTextRecords, RecordsThatDoNotReadMarkNothing)
{
  const struct
  {
    const char* field;
    const char* value;  // "-": left out
  } cases[] = {
      {"strokes", "-"},                          // a text of the W2X part only
      {"strokes", ""},                           // no runs
      {"strokes", "1,0,5,3529"},                 // four numbers
      {"strokes", "1,0,5,3529,187379,9"},        // six
      {"strokes", "-1,0,5,3529,187379"},         // a path before the first
      {"strokes", "1,-1,5,3529,187379"},         // a figure before the first
      {"strokes", "1,0,0,3529,187379"},          // no figures
      {"strokes", "1,0,5,3529,187379x"},         // not a number
      {"strokes", "1,0,5,3529,9999999999"},      // beyond 32 bits
      {"strokes", "3,0,5,1,1 1,0,5,1,1"},        // a run before the one it follows
      {"strokes", "1,0,5,1,1 1,4,1,1,1"},        // a run in the one before
      {"x", "2147483648"},                       // beyond 32 bits
      {"y", "-"},                                // no place
      {"height", "tall"},                        // not a number
      {"height", "-3"},                          // below 0
      {"rotation", "65536"},                     // a turn or more
      {"box", "1,1 2,2 3,3"},                    // three corners
      {"box", "1,1 2,2 3,3 4,4 5,5"},            // five
      {"glyphs", "-2"},                          // a glyph run before the first
      {"glyphs", "first"},                       // not a number
      {"string", ""},                            // nothing to give back
      {"string", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.value);
    EXPECT_TRUE(DwfXamlReader::markedTextsOf(extension(record(c.field, c.value))).empty());
  }
  // A part that is no XML, or whose root holds no records.
  EXPECT_TRUE(DwfXamlReader::markedTextsOf("<W2X><Text").empty());
  EXPECT_TRUE(DwfXamlReader::markedTextsOf("").empty());
  EXPECT_TRUE(DwfXamlReader::markedTextsOf(extension("<Text x=\"1\" y=\"2\" string=\"plain\"/>")).empty());
}

}  // namespace
