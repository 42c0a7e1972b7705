// The fields of the sample drawings, through the field engine with the evaluators the front end
// loads: every drawing of a folder is read and all its fields (the field list with the nested
// fields) are evaluated. A text field shows its children's evaluated texts, an evaluated field
// its evaluator's text: each must be the text stored with it (a text field's, the text of the
// object that shows it). A field that no loaded evaluator takes is not checked: its evaluator
// must be a row of kUnevaluated (which fails once an evaluator takes it). A folder whose fields
// are none of them checked fails, one without fields says so. A difference with a row in kKnown
// is printed with the row's reason; one without fails, and so does a row that no longer happens.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/fields/OdDbField.h"
#include "database/fields/OdDbFieldList.h"
#include "database/fields/OdFdFieldEngine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace fieldsRealFilesTestFile {

namespace
{
// A field whose evaluated text is known to differ: the file, the field's handle, and why.
struct Known
{
  const char* file;
  OdUInt64 handle;
  const char* reason;
};
const std::vector<Known> kKnown = {};

// The evaluators the fields of the samples name that no module of this system supplies, and
// what their fields show: their stored text is kept (and not checked).
struct Unevaluated
{
  const char* evaluator;
  const char* reason;
};
const Unevaluated kUnevaluated[] = {
    {"AcSm", "sheet-set fields: no evaluator of this system reads sheet sets"},
};

const char* unevaluatedReason(const std::string& evaluator)
{
  for (const Unevaluated& row : kUnevaluated)
    if (evaluator == row.evaluator) return row.reason;
  return nullptr;
}

std::vector<std::string> drawingsIn(const std::string& folder)
{
  std::vector<std::string> out;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return out;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const std::string path = folder + "/" + name;
    struct stat st;
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    const bool drawing = extension == ".dwg" || extension == ".dxf" || extension == ".dxfb";
    if (drawing && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(path);
  }
  closedir(dir);
  std::sort(out.begin(), out.end());
  return out;
}

// The object holding a text field: the owner of the extension dictionary whose
// "ACAD_FIELD" dictionary owns the field.
OdDbObjectId holderOf(OdDbField* field)
{
  OdDbObjectId id = field->ownerId();
  for (int step = 0; step < 2 && !id.isNull(); ++step) {
    OdDbObjectPtr owner = id.openObject();
    if (owner.isNull()) return OdDbObjectId();
    id = owner->ownerId();
  }
  return id;
}

// The text the holder shows.
bool shownText(const OdDbObjectId& id, std::string& text)
{
  OdDbObjectPtr holder = id.openObject();
  if (OdDbText* t = dynamic_cast<OdDbText*>(holder.get())) {
    text = to_utf8(t->textString());
    return true;
  }
  if (OdDbMText* m = dynamic_cast<OdDbMText*>(holder.get())) {
    text = to_utf8(m->contents());
    return true;
  }
  return false;
}

struct Miss
{
  std::string file;
  OdUInt64 handle;
  std::string detail;
};

class FieldsRealFiles : public ::testing::TestWithParam<const char*>
{
};
}  // namespace

TEST_P(FieldsRealFiles, EveryFieldEvaluatesToItsStoredText)
{
  MC_REQUIRE_DATA();
  const std::vector<std::string> files = drawingsIn(mc_data_dir() + "/" + GetParam());
  ASSERT_FALSE(files.empty()) << GetParam();
  std::vector<Miss> misses;
  int checked = 0, total = 0;
  std::map<std::string, int> unevaluated;
  for (const std::string& path : files) {
    const std::string file = path.substr(mc_data_dir().size() + 1);
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    frontend_touch_optional_modules();
    OdDbDatabasePtr db;
    std::string error;
    try {
      db = kit.host().readFile(from_utf8(path));
    } catch (const OdError& e) {
      error = "error " + std::to_string(int(e.code()));
    }
    if (!MC_LOADED_OR_REFUSED(file, !db.isNull(), error)) continue;
    // What each field holds as read, before the run.
    std::map<OdUInt64, std::string> stored;
    std::vector<OdDbObjectId> fields;
    {
      OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
      OdDbFieldListPtr list = OdDbFieldList::castFrom(named->getAt(OD_T("ACAD_FIELDLIST")).openObject().get());
      if (list.isNull()) continue;
      for (OdUInt32 i = 0; i < list->count(); ++i) {
        OdDbFieldPtr field = OdDbField::castFrom(list->idAt(i).openObject().get());
        if (field.isNull()) continue;
        fields.push_back(field->objectId());
        stored[OdUInt64(field->objectId().getHandle())] = to_utf8(field->valueText());
      }
    }
    total += int(fields.size());
    int found = 0, evaluated = 0;
    ASSERT_EQ(eOk, odfdEvaluateFields(db.get(), 63, nullptr, nullptr, OdString(), 1, &found, &evaluated)) << file;
    EXPECT_EQ(int(fields.size()), found) << file;
    for (const OdDbObjectId& id : fields) {
      OdDbFieldPtr field = OdDbField::castFrom(id.openObject().get());
      const OdUInt64 handle = OdUInt64(id.getHandle());
      const std::string evaluator = to_utf8(field->evaluatorId());
      const char* reason = unevaluatedReason(evaluator);
      if (!field->isTextField() && field->evaluationStatus() != 2) {
        // Not evaluated: no loaded evaluator takes it.
        if (reason) ++unevaluated[evaluator];
        else misses.push_back({file, handle, "not evaluated (evaluator \"" + evaluator + "\", status " +
                                                 std::to_string(field->evaluationStatus()) + ")"});
        continue;
      }
      if (reason) misses.push_back({file, handle, "evaluated by \"" + evaluator + "\": remove its row (" + reason + ")"});
      const std::string text = to_utf8(field->fieldCode(OdDbField::kEvaluatedText));
      std::string expected = stored[handle];
      const OdDbObjectId holder = field->isTextField() ? holderOf(field.get()) : OdDbObjectId();
      if (field->isTextField() && !shownText(holder, expected)) {
        misses.push_back({file, handle, "a text field shown by no text"});
        continue;
      }
      ++checked;
      if (text != expected) misses.push_back({file, handle, "\"" + text + "\" instead of \"" + expected + "\""});
    }
  }
  std::set<std::pair<std::string, OdUInt64>> seen;
  for (const Miss& miss : misses) {
    seen.insert({miss.file, miss.handle});
    const Known* row = nullptr;
    for (const Known& known : kKnown)
      if (miss.file == known.file && miss.handle == known.handle) row = &known;
    if (row) std::printf("known: %s field %llX: %s (%s)\n", miss.file.c_str(), (unsigned long long)miss.handle,
                         miss.detail.c_str(), row->reason);
    else ADD_FAILURE() << miss.file << " field " << std::hex << miss.handle << ": " << miss.detail;
  }
  for (const Known& known : kKnown) {
    const std::string folder = GetParam();
    if (std::string(known.file).compare(0, folder.size(), folder) != 0) continue;
    EXPECT_TRUE(seen.count({known.file, known.handle})) << "no longer differs: " << known.file << " " << known.handle;
  }
  for (const auto& entry : unevaluated)
    std::printf("%s: %d field(s) of \"%s\" not evaluated: %s\n", GetParam(), entry.second, entry.first.c_str(),
                unevaluatedReason(entry.first));
  if (total == 0) std::printf("%s: no drawing of the folder that the system reads holds a field\n", GetParam());
  else EXPECT_LT(0, checked) << GetParam() << ": " << total << " field(s), none evaluated and checked";
  std::printf("%s: %d of %d field(s) checked\n", GetParam(), checked, total);
}

INSTANTIATE_TEST_SUITE_P(Folders, FieldsRealFiles,
                         ::testing::Values("dwg/pre-r12", "dwg/r12", "dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004",
                                           "dwg/r2007", "dwg/r2010", "dwg/newer", "dxf/ascii/pre-r12", "dxf/ascii/r12",
                                           "dxf/ascii/r13", "dxf/ascii/r14", "dxf/ascii/r2000", "dxf/ascii/r2004",
                                           "dxf/ascii/r2007", "dxf/ascii/r2010", "dxf/ascii/newer", "dxf/binary",
                                           "dxf/damaged"));

// What the fields of a drawing hold, by handle: evaluator, code, value text, children.
std::map<OdUInt64, std::string> fieldsOf(OdDbDatabase* db)
{
  std::map<OdUInt64, std::string> out;
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  OdDbFieldListPtr list = OdDbFieldList::castFrom(named->getAt(OD_T("ACAD_FIELDLIST")).openObject().get());
  if (list.isNull()) return out;
  for (OdUInt32 i = 0; i < list->count(); ++i) {
    OdDbFieldPtr field = OdDbField::castFrom(list->idAt(i).openObject().get());
    if (field.isNull()) continue;
    out[OdUInt64(field->objectId().getHandle())] =
        to_utf8(field->evaluatorId()) + "|" + to_utf8(field->fieldCode()) + "|" + to_utf8(field->valueText()) + "|" +
        std::to_string(field->childCount()) + "|" + std::to_string(field->evaluationOption());
  }
  return out;
}

// The sample drawings with fields: the run finds and evaluates what they hold, and a save
// as DWG and DXF of their release reads back with the fields the drawing then holds.
TEST(FieldsRealFilesData, TheSamplesHoldFieldsThatASaveKeeps)
{
  MC_REQUIRE_DATA();
  TempFolder folder{"fefields"};
  for (const char* file : {"dwg/r2000/TS1.dwg", "dxf/ascii/r2000/TS1.dxf"}) {
    SCOPED_TRACE(file);
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(file)));
    const std::map<OdUInt64, std::string> read = fieldsOf(db.get());
    EXPECT_EQ(4u, read.size());
    int found = 0, evaluated = 0;
    ASSERT_EQ(eOk, odfdEvaluateFields(db.get(), 63, nullptr, nullptr, OdString(), 1, &found, &evaluated));
    // Two text fields, each with a sheet-set field that no evaluator of this system handles.
    EXPECT_EQ(4, found);
    EXPECT_EQ(2, evaluated);
    // A text field the run opened takes its children's texts as its own text when it is
    // closed; the rest stays as read.
    const std::map<OdUInt64, std::string> held = fieldsOf(db.get());
    ASSERT_EQ(read.size(), held.size());
    for (const auto& entry : read) {
      std::string expected = entry.second;
      const std::string plain = "||1|";
      if (expected.rfind("_text|", 0) == 0 && expected.find(plain) != std::string::npos)
        expected.replace(expected.find(plain), plain.size(), "|####|1|");
      EXPECT_EQ(expected, held.at(entry.first));
    }
    for (int saveType : {kDbSaveDwg, kDbSaveDxf}) {
      const std::string out = folder.path + (saveType == kDbSaveDwg ? "/out.dwg" : "/out.dxf");
      {
        OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(out), 0x40000000u, 0x40, 2);
        db->writeStream(stream.get(), saveType, kDbRelease2000, false, 16);
      }
      OdDbDatabasePtr back = kit.host().readFile(from_utf8(out));
      EXPECT_EQ(held, fieldsOf(back.get())) << out;
    }
  }
}

}  // namespace fieldsRealFilesTestFile
}  // namespace
