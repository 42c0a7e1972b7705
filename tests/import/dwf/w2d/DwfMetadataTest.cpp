// A W2D stream's metadata records in the drawing's summary information: the document texts
// replaced, the others as custom properties, each key once (a record met again gives its value).
#include <gtest/gtest.h>

#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "export/dwftoolkit/DwfW2dWriter.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "tests/import/dwf/DwfImportTestSupport.h"

namespace {

// Gathers the value of every custom property under the key, in index order, instead of stopping at
// the first. Comparing the result with a one-element vector therefore fails both for a missing key
// (empty vector) and for a key stored twice.
std::vector<std::string> customValues(OdDbDatabase* db, const std::string& key)
{
  std::vector<std::string> out;
  OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(db);
  for (int i = 0; i < info->customInfoCount(); ++i) {
    OdString k, v;
    info->customInfoAt(i, k, v);
    if (to_utf8(k) == key) out.push_back(to_utf8(v));
  }
  return out;
}

TEST(DwfMetadata, TheStreamsRecordsFillTheSummaryInformation)
{
  // Each encoding gets its own kit and database, so the property counts of the second pass start
  // afresh.
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
    DwfW2dWriter w(600, binary);
    DwfGraphicsStream::DrawingInfo info;
    info.title = u"Plan";
    info.subject = u"Ground floor";
    info.author = u"Ann";
    info.keywords = u"walls";
    info.comments = u"draft";
    info.creator = u"Millcore";
    info.description = u"the plan";
    info.copyright = u"(c) Ann";
    info.sourceFile = u"plan.dwg";
    // The checks below expect the text as the property's value; the number 1 appears in none of
    // them.
    info.created = 1, info.createdText = "Mon Jan 01 2024";
    info.modified = 2, info.modifiedText = "Tue Jan 02 2024";
    w.writeDrawingInfo(info);
    const DwfPoint line[2] = {{0, 0}, {100, 100}};
    w.polyline(line, 2);
    w.close();
    // A failed ASSERT leaves the whole test body, so if the binary import fails, the ASCII pass
    // does not run.
    ASSERT_EQ(0, dwftest::importInto(db.get(), w.bytes(), "metadata.w2d"));
    OdDbDatabaseSummaryInfoPtr summary = odDbGetSummaryInfo(db.get());
    EXPECT_EQ("Plan", to_utf8(summary->title()));
    EXPECT_EQ("Ground floor", to_utf8(summary->subject()));
    EXPECT_EQ("Ann", to_utf8(summary->author()));
    EXPECT_EQ("walls", to_utf8(summary->keywords()));
    EXPECT_EQ("draft", to_utf8(summary->comments()));
    // The creator is expected in the last-saved-by field, not among the custom properties.
    EXPECT_EQ("Millcore", to_utf8(summary->lastSavedBy()));
    EXPECT_EQ(std::vector<std::string>{"the plan"}, customValues(db.get(), "Description"));
    EXPECT_EQ(std::vector<std::string>{"(c) Ann"}, customValues(db.get(), "Copyright"));
    EXPECT_EQ(std::vector<std::string>{"plan.dwg"}, customValues(db.get(), "Source file name"));
    // Once for the stream: the extents pass stores nothing.
    EXPECT_EQ(std::vector<std::string>{"Mon Jan 01 2024"}, customValues(db.get(), "Creation time"));
    EXPECT_EQ(std::vector<std::string>{"Tue Jan 02 2024"}, customValues(db.get(), "Modification time"));
    // A second sheet's records do not add their keys again.
    ASSERT_EQ(0, dwftest::importInto(db.get(), w.bytes(), "metadata.w2d"));
    EXPECT_EQ(std::vector<std::string>{"Mon Jan 01 2024"}, customValues(db.get(), "Creation time"));
    EXPECT_EQ(5, odDbGetSummaryInfo(db.get())->customInfoCount());
    EXPECT_EQ("Plan", to_utf8(odDbGetSummaryInfo(db.get())->title()));
  }
}

}  // namespace
