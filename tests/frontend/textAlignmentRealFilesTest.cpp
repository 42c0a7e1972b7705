// Single-line texts placed by their alignment: a file that stores only the alignment point (its
// position the same point, aligned and fitted texts without the rotation of their two points,
// as ezdxf writes them) gets the derived values on reading; the genuine files keep theirs.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/text/OdDbText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "tests/support/test_data.h"

namespace
{
const double kPi = 3.14159265358979323846;

// The model-space texts of a drawing by their string.
std::map<std::string, OdDbTextPtr> textsOf(OdDbDatabase* db)
{
  std::map<std::string, OdDbTextPtr> texts;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbTextPtr text = OdDbText::castFrom(it->objectId().openObject().get());
    if (!text.isNull()) texts[to_utf8(text->textString())] = text;
  }
  return texts;
}

OdDbDatabasePtr readAlignmentSample(FrontEndKit& kit, const std::string& relative)
{
  kit.host().meter().setQuiet(true);
  return kit.host().readFile(from_utf8(mc_data_path(relative)));
}
}  // namespace

// ezdxf's text_alignments.dxf: every position equals its alignment point, and the aligned and
// fitted texts (from (15, 0) and (15, 10) to (35, 5)) are stored at rotation 0 and width 1.
TEST(TextAlignmentRealFiles, TextsStoredWithoutTheirDerivedValuesAreAlignedOnReading)
{
  MC_REQUIRE_DATA();
  FrontEndKit kit;
  OdDbDatabasePtr db = readAlignmentSample(kit, "dxf/ascii/r2004/text_alignments.dxf");
  std::map<std::string, OdDbTextPtr> texts = textsOf(db.get());
  ASSERT_EQ(16u, texts.size());
  for (const auto& entry : texts) {
    SCOPED_TRACE(entry.first);
    const OdDbText* text = entry.second.get();
    const OdGePoint3d position = text->position(), alignment = text->alignmentPoint();
    const OdDb::TextHorzMode h = text->horizontalMode();
    const OdDb::TextVertMode v = text->verticalMode();
    if (h == OdDb::kTextAlign || h == OdDb::kTextFit) {
      // The two points stay; the rotation follows them, and the string's length fills them.
      const OdGeVector3d along = alignment - position;
      double angle = std::atan2(along.y, along.x);
      if (angle < 0) angle += 2 * kPi;
      EXPECT_NEAR(angle, text->rotation(), 1e-9);
      if (h == OdDb::kTextAlign) {
        EXPECT_NEAR(1.0, text->widthFactor(), 1e-12);
        EXPECT_GT(std::fabs(text->height() - 2.5), 0.1) << "the height follows the two points";
      } else {
        EXPECT_NEAR(2.5, text->height(), 1e-12);
        EXPECT_GT(std::fabs(text->widthFactor() - 1.0), 0.05) << "the width factor follows the two points";
      }
      continue;
    }
    if (h == OdDb::kTextLeft && v == OdDb::kTextBase) {
      EXPECT_TRUE(position.isEqualTo(OdGePoint3d(position.x, position.y, 0.0)));
      continue;
    }
    // Every other text is placed by its alignment point: its start moves away from it.
    EXPECT_FALSE(position.isEqualTo(alignment)) << "position still at the alignment point";
    if (h == OdDb::kTextCenter || h == OdDb::kTextMid) {
      EXPECT_LT(position.x, alignment.x);
    }
    if (h == OdDb::kTextRight) {
      EXPECT_LT(position.x, alignment.x - 0.5);
    }
    if (v == OdDb::kTextTop || v == OdDb::kTextVertMid) {
      EXPECT_LT(position.y, alignment.y);
    }
  }
}

// A genuine drawing stores the derived values: reading keeps them as stored (as the program
// that wrote them placed the texts, whatever font stands in here).
TEST(TextAlignmentRealFiles, GenuineTextsKeepTheirStoredValues)
{
  MC_REQUIRE_DATA();
  struct Case
  {
    const char* file;
    const char* text;
    double x, y;      // the position, group 10 of the file
    double rotation;  // degrees, group 50
  };
  const Case cases[] = {
      {"dxf/ascii/r13/v.dxf", "V", 2.443505, -58.844322, 0.0},  // centred
      {"dxf/ascii/r2000/entities-2d.dxf", "FOO", 1.0, 4.0, 0.0},  // aligned along x
      {"dxf/ascii/r2000/example_2000.dxf", "xx", 7526.491852018399, 2445.251210013376, 18.42545651388188},
      {"dwg/r2000/example_2000.dwg", "xx", 7526.491852018399, 2445.251210013376, 18.42545651388188},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FrontEndKit kit;
    OdDbDatabasePtr db;
    std::string detail;
    try {
      db = readAlignmentSample(kit, c.file);
    } catch (const OdError& e) {
      detail = to_utf8(e.description());
    }
    MC_REQUIRE_LOADED(c.file, !db.isNull(), detail);
    std::map<std::string, OdDbTextPtr> texts = textsOf(db.get());
    ASSERT_EQ(1u, texts.count(c.text));
    const OdDbText* text = texts[c.text].get();
    EXPECT_NEAR(c.x, text->position().x, 1e-9);
    EXPECT_NEAR(c.y, text->position().y, 1e-9);
    EXPECT_NEAR(c.rotation * kPi / 180.0, text->rotation(), 1e-9);
  }
}
