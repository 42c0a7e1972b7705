// The sample drawings converted through the front end's export, in this process (a run of
// the sheetmill program costs about a second of start-up under the sanitizers; the program
// itself is run for Glyphwright's two command shapes): every DWG of R13 to 2010 (those of dwg/
// and of other-writer/, which another program wrote) to DXF of its own release and of R12, every DXF to DWG of its own release and of R2000 and to text
// and binary DXF of its own release, of R12 and of 2010. Debian's python3-ezdxf (a black box) reads every DXF
// written: no audit errors or fixes, and the entity count per type is what the input held. The kit
// reads every DWG written back: the same counts. A DXF input's records that the kit keeps as
// proxies count, for a DXF output, as their own record or as ACAD_PROXY_ENTITY, by what the
// kit writes for them in that release.
//
// How counts compare. The input's counts are the kit's own (every entity of every block,
// model and paper space included, by its DXF record name); the output's count the same way
// (ezdxf: every block layout). Each input type counts as what the output release makes of it:
// - R13 and later: as itself (a type the kit holds as a proxy is ACAD_PROXY_ENTITY already);
//   an R13 or R14 DXF holds no layouts but model space and the current paper space, so the
//   other layouts' blocks are not counted for it.
// - R12: exactly what stands in for each input entity. The R12 record types count as
//   themselves, LWPOLYLINE as POLYLINE, a multiline text as one TEXT per laid-out line; any
//   other entity as the R12 entities of its drawing: none (a kept record without stored
//   graphics is left out), the one entity that takes its place, or an anonymous block of them
//   and its INSERT. No type outside R12 may be written at all.
// A conversion that does not meet this, and has a row in kKnown, is printed as a known
// failure with the row's reason; one without a row fails the test.
//
// Values, entity by entity. Every output that holds handles (every DWG; every DXF, R12
// included, whose entities carry their handles) has each entity of the input's handle and
// type compare equal in its layer, its points (start, end, center, position, corners, as its
// type has them, within a part in a million) and, for texts, its text and text style (see
// entity_values.h). Names written to a release before R2000 compare in the old-style form the
// save gives them. A difference with a row in kKnownValues is printed with the row's reason;
// one without fails the test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/blocks/MTextFragment.h"
#include "database/text/OdDbMText.h"
#include "commands/presave/presave_pass.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/raster/OdDbImage.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "frontend/sheetmill.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "tests/filers/dwg/sweep/GdalCheck.h"
#include "tests/frontend/entity_values.h"
#include "tests/frontend/layouts_left_out.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace realFilesTestFile {

namespace
{
typedef std::map<std::string, int> Counts;

std::string describe(const Counts& counts)
{
  std::string text;
  for (const auto& e : counts)
    if (e.second) text += " " + e.first + "=" + std::to_string(e.second);
  return text;
}

std::vector<std::string> filesIn(const std::string& folder)
{
  std::vector<std::string> out;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return out;
  while (dirent* entry = readdir(dir)) {
    const std::string path = folder + "/" + entry->d_name;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(path);
  }
  closedir(dir);
  std::sort(out.begin(), out.end());
  return out;
}

// A DWG read keeps the records of classes without their own filing; a DXF input's are counted as
// those classes too (for DWG inputs they go to DXF as ACAD_PROXY_ENTITY and count as such).
Counts kitCounts(const std::string& path, int& code, bool keptAsClass = false, ValuesByHandle* values = nullptr)
{
  return kitEntityCounts(path, code, false, keptAsClass, false, 0, values);
}

// What ezdxf made of each file: its audit errors (-1 when it could not read the file) and
// fixes and the entity counts of all its blocks.
struct EzdxfCounts
{
  int errors = -1;
  int fixes = 0;  // what the audit mended
  Counts counts;
  std::set<std::string> written;  // the record types of the file's ENTITIES and BLOCKS
  ValuesByHandle values;          // of the entities whose handles the file holds
  std::string text;
};

std::map<std::string, EzdxfCounts> ezdxfCounts(const std::vector<std::string>& files, const std::string& folder)
{
  std::map<std::string, EzdxfCounts> reports;
  if (files.empty()) return reports;
  const std::string out = folder + "ezdxf.txt";
  const std::string script = mc_source_dir() + "/tests/frontend/ezdxf_counts.py";
  const int status = mc_python(script, files, out);
  EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << script << " " << files.size() << " files";
  std::ifstream in(out);
  std::string line;
  EzdxfCounts* current = nullptr;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "FILE") {
      current = &reports[line.substr(5)];
      continue;
    }
    if (!current) continue;
    if (word == "VALUE") {
      addValueLine(line, current->values);
      continue;
    }
    current->text += line + "\n";
    if (word == "ERRORS") {
      words >> current->errors;
    } else if (word == "FIXES") {
      words >> current->fixes;
    } else if (word == "COUNT") {
      std::string type;
      int n = 0;
      words >> type >> n;
      current->counts[type] += n;
    } else if (word == "RAW") {
      std::string type;
      words >> type;
      current->written.insert(type);
    }
  }
  return reports;
}

const std::set<std::string> kR12Types = {"LINE",   "POINT", "CIRCLE", "ARC",    "TRACE",    "SOLID",    "TEXT",
                                         "SHAPE",  "INSERT", "ATTDEF", "ATTRIB", "POLYLINE", "3DFACE", "VIEWPORT",
                                         "DIMENSION"};

// Runs the operation on every entity of every block of the drawing (with oneLayout, not of the
// layouts other than model space and the current paper space).
template <class Each>
void forEveryEntity(const OdDbDatabasePtr& db, Each each, bool oneLayout = false)
{
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    const OdDbObjectId id = it->getRecordId();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(id.openObject().get());
    if (block.isNull()) continue;
    if (oneLayout && block->isLayout() && id != db->getModelSpaceId() && id != db->getPaperSpaceId()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(e->objectId().openObject().get());
      if (!entity.isNull()) each(entity.get());
    }
  }
}

// The entities that stand in for the entity, drawn and exploded: none, one, or several in an
// anonymous block of their own whose INSERT takes its place.
void countStandIn(const OdDbEntity* entity, OdDbExplodeKind kind, double deviation, Counts& counts)
{
  OdRxObjectPtrArray parts;
  odDbExplodeByDrawing(entity, parts, kind, deviation);
  if (parts.size() > 1) ++counts["INSERT"];
  for (const OdRxObjectPtr& part : parts) {
    const std::string made = to_utf8(part->isA()->getDxfClassName());
    ++counts[made == "LWPOLYLINE" && kind == kOdDbExplodeAsR12 ? std::string("POLYLINE") : made];
  }
}

// R13 and older hold no hatch: each stands as the INSERT of an anonymous block of its drawing,
// however few its parts (R12: the R12 entities of its drawing, else its explode).
void countHatchStandIn(const OdDbEntity* hatch, bool r12, double deviation, Counts& counts)
{
  OdRxObjectPtrArray parts;
  // A hatch read from an R12 fill block goes back to R12 as that block.
  const auto* impl = static_cast<const OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch));
  if (r12 && !impl->m_readFill.isEmpty()) parts = impl->m_readFill;
  else if (r12) odDbExplodeByDrawing(hatch, parts, kOdDbExplodeAsR12, deviation);
  else hatch->explode(parts);
  ++counts["INSERT"];
  for (const OdRxObjectPtr& part : parts) {
    const std::string made = to_utf8(part->isA()->getDxfClassName());
    ++counts[made == "LWPOLYLINE" && r12 ? std::string("POLYLINE") : made];
  }
}

void countHatchStandIns(const std::string& path, bool r12, Counts& counts)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  try {
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
    forEveryEntity(db, [&](OdDbEntity* entity) {
      if (to_utf8(entity->isA()->getDxfClassName()) != "HATCH") return;
      if (--counts["HATCH"] == 0) counts.erase("HATCH");
      countHatchStandIn(entity, r12, kit.host().getR12SaveDeviation(), counts);
    });
  } catch (const OdError&) {
  }
}

// A text DXF of R13 or R14 holds no arc-length dimension and no table: the exploded parts of
// each entity of the kind stand in for it.
void countExplodedKind(const std::string& path, const std::string& kind, Counts& counts)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  try {
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
    forEveryEntity(db, [&](OdDbEntity* entity) {
      if (to_utf8(entity->isA()->getDxfClassName()) != kind) return;
      if (--counts[kind] == 0) counts.erase(kind);
      countStandIn(entity, kOdDbExplodeFull, 0.0, counts);
    });
  } catch (const OdError&) {
  }
}

// R13 and R14 hold no multileader: each stands as the INSERT of an anonymous block of its drawn
// parts (one even for a single part), its multiline text as single-line texts.
void countMultileaderStandIns(const std::string& path, Counts& counts)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  try {
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
    forEveryEntity(db, [&](OdDbEntity* entity) {
      if (to_utf8(entity->isA()->getDxfClassName()) != "MULTILEADER") return;
      if (--counts["MULTILEADER"] == 0) counts.erase("MULTILEADER");
      OdRxObjectPtrArray parts;
      odDbExplodeByDrawing(entity, parts, kOdDbExplodeFull);
      ++counts["INSERT"];
      for (const OdRxObjectPtr& part : parts) {
        // Its multiline text as the single-line texts of its explode.
        OdRxObjectPtrArray lines;
        OdDbMTextPtr text = OdDbMText::castFrom(part.get());
        if (!text.isNull() && text->explode(lines) == eOk)
          for (const OdRxObjectPtr& line : lines) ++counts[to_utf8(line->isA()->getDxfClassName())];
        else
          ++counts[to_utf8(part->isA()->getDxfClassName())];
      }
    });
  } catch (const OdError&) {
  }
}

// What an R12 DXF written from the drawing holds, by record type, counted as the input is (every
// entity of every block). An entity of an R12 kind is itself (LWPOLYLINE as POLYLINE; a solid or
// trace kept from a later release without its class's fields keeps its corners); a record kept
// without its class's fields and without stored graphics is left out (as the README says), and so
// are raster images, wipeouts and OLE frames; a multiline text is its explode's texts in its block (the
// pre-save pass makes them); any other entity stands in as the R12 entities of its drawing (the host's
// R12SaveDeviation): none leaves it out, one takes its place, several go into an anonymous block of
// their own whose INSERT takes its place. R12 DXF holds one paper space: the entities of the
// other layouts are left out.
Counts r12StandInCounts(const std::string& path)
{
  Counts counts;
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  try {
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
    forEveryEntity(db, [&](OdDbEntity* entity) {
      OdProxyStuff* kept = OdDbObjectImpl::getImpl(entity)->proxyStuff();
      const OdRxClass* original = kept ? kept->m_pOriginalClass.get() : nullptr;
      const bool pending = original && odDbClassFilingPending(original);
      const std::string type = to_utf8((pending ? original : entity->isA())->getDxfClassName());
      const OdBinaryData* graphics = kept ? kept->graphicsBuffer() : nullptr;
      if (pending && (type == "SOLID" || type == "TRACE")) {
        // Its four corners are all an R12 record holds.
        ++counts[type];
      } else if (pending && (!graphics || graphics->isEmpty())) {
        // A record kept without its class's fields and without stored graphics is left out.
      } else if (!OdDbImage::castFrom(entity).isNull() || type == "OLE2FRAME") {
        // Raster images, wipeouts and OLE frames leave an R12 save (the save erases a frame
        // before it is written; its explode would give the border its viewport draw draws).
      } else if (type == "MTEXT" || type == "ARCALIGNEDTEXT") {
        // The pre-save pass puts an R12 output's multiline texts into their blocks as the texts
        // their explode makes without background fill; an invisible one is left out.
        OdRxObjectPtrArray parts;
        OdDbEntityPtr copy = OdDbEntity::castFrom(entity->clone().get());
        if (OdDbMTextPtr mtext = OdDbMText::castFrom(copy.get())) mtext->setBackgroundFill(false);
        if (entity->visibility() == 0 && copy->explode(parts) == eOk)
          for (const OdRxObjectPtr& part : parts) ++counts[to_utf8(part->isA()->getDxfClassName())];
      } else if (type == "HATCH") {
        countHatchStandIn(entity, true, kit.host().getR12SaveDeviation(), counts);
      } else if (type == "LWPOLYLINE") {
        ++counts["POLYLINE"];
      } else if (kR12Types.count(type)) {
        ++counts[type];
      } else {
        countStandIn(entity, kOdDbExplodeAsR12, kit.host().getR12SaveDeviation(), counts);
      }
    }, true);
  } catch (const OdError& e) {
    counts["load failed with " + std::to_string(int(e.code()))] = 1;
  }
  for (auto it = counts.begin(); it != counts.end();) it = it->second ? std::next(it) : counts.erase(it);
  return counts;
}

// Empty when the output's counts are the expected ones, else what differs. In R12 no record
// type outside R12 may be written at all.
std::string compareCounts(const Counts& expected, const Counts& output, bool r12,
                          const std::set<std::string>& written = std::set<std::string>())
{
  std::string later;
  if (r12)
    for (const std::string& type : written)
      if (!kR12Types.count(type)) later += " " + type;
  if (!later.empty()) return "written in R12 as they are:" + later;
  if (expected == output) return std::string();
  std::string faults;
  std::set<std::string> types;
  for (const auto& e : expected) types.insert(e.first);
  for (const auto& e : output) types.insert(e.first);
  for (const std::string& type : types) {
    const auto want = expected.find(type), got = output.find(type);
    const int a = want == expected.end() ? 0 : want->second, b = got == output.end() ? 0 : got->second;
    if (a != b) faults += " " + type + " " + std::to_string(a) + " -> " + std::to_string(b);
  }
  return "expected" + describe(expected) + ", got" + describe(output) + ":" + faults;
}

// The output of a drawing whose dimensions lack their blocks holds more entities than its input.
const char* const kDuplicateHandlesBlocks =
    "the dimensions' blocks, missing from the file, are built afresh by the conversion: their lines, texts, "
    "arrowheads and definition points come on top of the input's entities";

// An entry that names the VX table, which DXF has no section for.
const char kEntryNamingTheVxTable[] =
    "the other writer put its VX table on handle B, the handle of the input's material \"Global\", which it "
    "left out; the material dictionary's entry \"Global\" names B, and our DXF keeps the entry as the DWG has "
    "it, but holds no VX table (DXF has no section for it): ezdxf removes the entry as naming no object "
    "of the file (the root dictionary's ACAD_COLOR of other files names B as well, and ezdxf leaves that "
    "one alone); an audit (\"/AUDIT\") takes such entries out and keeps the table";

const char kLightsLeaveOldDxf[] =
    "DXF of R14 and older has no light record: the save leaves the light out (a DWG of the release keeps it)";

// Conversions that do not yet do what the test asks, each with its reason: faults of other
// parts of the kit, found by this test and left to their parts. A row names the input (its
// path below the data folder), the output form (empty: every form) and a part of the fault
// that it explains (empty: any); a row that no longer happens fails the test, so that it
// goes when the fault is mended.
const char kEntityClassInDictionary[] =
    "a dictionary of the drawing holds a record of an entity class (LAYOUTPRINTCONFIG), which goes to "
    "OBJECTS as the input has it (the genuine DXF has it there too): ezdxf takes it out of both";
const struct Known
{
  const char* file;
  const char* form;
  const char* fault;  // for a count fault, the record type whose count differs
  const char* reason;
} kKnown[] = {
    {"dxf/damaged/duplicate_handles.dxf", "", "LINE", kDuplicateHandlesBlocks},
    {"dxf/damaged/duplicate_handles.dxf", "", "MTEXT", kDuplicateHandlesBlocks},
    {"dxf/damaged/duplicate_handles.dxf", "", "POINT", kDuplicateHandlesBlocks},
    {"dxf/damaged/duplicate_handles.dxf", "", "SOLID", kDuplicateHandlesBlocks},
    {"dxf/damaged/duplicate_handles.dxf", "", "TEXT", kDuplicateHandlesBlocks},
    {"dwg/r2000/PolyLine2D.dwg", "DXF own", "Removed invalid DXF entity", kEntityClassInDictionary},
    {"dxf/ascii/r2000/PolyLine2D.dxf", "", "Removed invalid DXF entity", kEntityClassInDictionary},
    {"dxf/ascii/r12/cc_dxflib.dxf", "", "Removed orphaned layout BLOCK_RECORD",
     "the file says R12 and holds a second paper-space block whose layout is in an OBJECTS section, "
     "which an R12 file does not have and the kit does not read: the block goes out as a paper space "
     "that no layout names, and ezdxf takes it out (it cannot audit the input itself)"},
    {"dwg/r13/example_r13.dwg", "DXF own", "LIGHT", kLightsLeaveOldDxf},
    {"dwg/r14/example_r14.dwg", "DXF own", "LIGHT", kLightsLeaveOldDxf},
    {"other-writer/r2000-images-as-r2000.dwg", "DXF own", "Removed entry \"Global\" with invalid handle",
     kEntryNamingTheVxTable},
    {"dxf/damaged/recover01.dxf", "", "",
     "the file ends early: the plain load stops with 46 at the end of the file; with \"/RECOVER\" the front end "
     "recovers it, but the automatic fallback to recovery skips errors at the end of the file, so a conversion "
     "without the switch fails"},
};

const Known* knownFailure(const std::string& relative, const std::string& form, const std::string& fault)
{
  for (const Known& row : kKnown)
    if (relative == row.file && (!*row.form || form == row.form) && fault.find(row.fault) != std::string::npos)
      return &row;
  return nullptr;
}

struct Conversion
{
  std::string input, output, form;
  Counts inputCounts;
  std::string fault;  // what went wrong, empty while all is well
  std::vector<ValueDifference> differences;  // values of the same handle that differ
};

// Values that differ between an input entity and the output's of the same handle, each with
// its reason. A row names the inputs (below the data folder) and the handles (each list
// separated by spaces), the output form (empty: every form) and the field; every handle of a
// row must differ in that field in some output of the form of every input named, or the test
// fails: the row goes when it is mended.
const struct KnownValue
{
  const char* file;
  const char* form;
  const char* handles;
  const char* field;
  const char* reason;
} kKnownValues[] = {
    {"dwg/r2000/sample_AC1015.dwg dxf/ascii/r2000/sample_AC1015_ascii.dxf", "", "662", "text",
     "a stacked fraction of the \"#\" form and its height code, which a multiline text of releases before 2004 "
     "cannot hold: the save writes the older form \"\\S1/4;\" and keeps the whole text in the round-trip record of "
     "its extension dictionary (the original program's DXF of the drawing holds the same); the kit reads it back"},
    {"dwg/r13/example_r13.dwg dxf/ascii/r13/example_r13.dxf", "", "1114", "text",
     "the paragraph code \"\\pxt1;\" that R13 and R14 texts lack: the save flattens the paragraph formatting"},
    {"dwg/r14/sample_AC1014.dwg dwg/r2000/sample_AC1015.dwg dwg/r2007/sample_AC1021.dwg "
     "dxf/ascii/r2000/sample_AC1015_ascii.dxf dxf/binary/sample_AC1018_binary.dxf dxf/binary/sample_AC1021_binary.dxf",
     "", "3BA 757", "layer",
     "an annotative text goes to a release before 2008 as its form at its one scale, on a layer of that scale "
     "(\"0 @ 1\", in R14 \"0___1\"); read by the kit it goes back to its own layer"},
    {"dwg/r14/Leader.dwg dwg/r2000/Leader.dwg dwg/r2004/Leader.dwg dwg/r2007/Leader.dwg dxf/ascii/r14/Leader.dxf "
     "dxf/ascii/r2000/Leader.dxf dxf/ascii/r2007/Leader.dxf",
     "", "72E", "layer",
     "an annotative leader (leaders have their context data and object context protocol) goes to a release "
     "before 2010 as its form at its one scale, on a layer of that scale, as the annotative text of the row "
     "above; read by the kit it goes back to its own layer"},
    {"dxf/ascii/r2000/mtext_columns_R2000.dxf", "", "2D", "text",
     "a multiline text of several columns: the kit holds it as one text, the columns' texts joined; its DXF "
     "files it as the input does, the first column in the text and each further column as an MTEXT of its "
     "own named by the extended data, which ezdxf reads apart (nothing is lost; the further columns get "
     "new handles)"},
    {"dxf/ascii/r2007/columns_R2007.dxf", "", "115 137 144 150 155 165 95 A7 B3 DE FA", "text",
     "multiline texts of several columns, as in the row above"},
    {"dxf/damaged/duplicate_handles.dxf", "", "127 12B 133 137 139 13B 13D", "dimstyle",
     "the dimensions name the style \"DIMSTYLE1\", which the file's table lacks: they are read without a style and "
     "saved without a style name, which ezdxf reads as its default \"Standard\""},
    {"dxf/damaged/duplicate_handles.dxf", "", "127 12B 133 137 139 13B 13D", "block",
     "the dimensions all name the block \"*D1\", which the file lacks: the conversion builds each its block "
     "afresh, under an anonymous name of its own"},
    {"dxf/damaged/duplicate_handles.dxf", "", "139 13B", "definition",
     "rotated dimensions whose rotation (5156 degrees) does not fit their points: the block built afresh puts the "
     "dimension line point where the dimension line through the given point meets the second extension line"},
    {"dxf/damaged/duplicate_handles.dxf", "", "139 13B", "textpoint",
     "the same two dimensions: the block built afresh puts the text at its default place on that dimension line"},
    {"dxf/damaged/duplicate_handles.dxf", "", "13D", "textpoint",
     "a radius dimension whose text stands at its default place: the block built afresh computes that place (here "
     "inside the circle) in place of the point the file gives"},
    {"dxf/ascii/r12/ASCII_R12.dxf", "", "1DE 1E8 1E9", "layer",
     "the layer \"\u039b\u0391\u0393\u0395\u03a1\u00c4\u00dc\u00d6\" goes to an R12 file in the old-style form of its name: the "
     "Greek letters, which the drawing's code page (ANSI_1252) cannot hold, become \"_\""},
    {"dwg/r2000/example_2000.dwg dwg/r2004/example_2004.dwg dxf/ascii/r2000/example_2000.dxf dxf/ascii/r2004/example_2004.dxf",
     "", "75E", "layer",
     "the layer \"*ADSK_SYSTEM_LIGHTS\" goes to DXF without its leading asterisk, as in the original program's DXF "
     "of the drawing"},
};

// Whether the space-separated list holds the word.
bool listed(const char* list, const std::string& word)
{
  std::istringstream words(list);
  std::string each;
  while (words >> each)
    if (each == word) return true;
  return false;
}

// Every value difference explained by a row is printed with the row's reason (the row and
// handle noted in used); any other fails the test.
void judgeValues(const Conversion& c, std::set<std::pair<const KnownValue*, std::string>>& used)
{
  const std::string relative = c.input.substr(mc_data_path("").size());
  for (const ValueDifference& d : c.differences) {
    const KnownValue* row = nullptr;
    for (const KnownValue& each : kKnownValues)
      if (listed(each.file, relative) && (!*each.form || c.form == each.form) && d.field == each.field &&
          listed(each.handles, d.handle))
        row = &each;
    if (row) {
      used.insert({row, d.handle});
      std::printf("KNOWN DIFFERENCE %s %s %s %s %s: %s\n", relative.c_str(), c.form.c_str(), d.handle.c_str(),
                  d.type.c_str(), d.field.c_str(), row->reason);
    } else {
      ADD_FAILURE() << relative << " " << c.form << ": " << d.type << " " << d.handle << " " << d.field << " is \""
                    << d.output << "\", was \"" << d.input << "\"";
    }
  }
}

// Every handle of the file's value rows that differed in no output fails the test.
void expectEveryValueRowUsed(const std::string& relative, const std::set<std::pair<const KnownValue*, std::string>>& used)
{
  for (const KnownValue& row : kKnownValues) {
    if (!listed(row.file, relative)) continue;
    std::istringstream words(row.handles);
    std::string handle;
    while (words >> handle)
      if (!used.count({&row, handle}))
        ADD_FAILURE() << "the same now: " << relative << " " << row.form << " " << handle << " " << row.field
                      << " (known as: " << row.reason << "); remove it from the row";
  }
}

// The record types whose counts differ, from a fault of compareCounts ("... got ...: TEXT 3 -> 1
// SOLID 2 -> 0"); empty for any other fault.
std::vector<std::string> typesOfFault(const std::string& fault)
{
  std::vector<std::string> types;
  const size_t got = fault.find(", got");
  const size_t list = got == std::string::npos ? got : fault.find(": ", got);
  if (fault.compare(0, 8, "expected") != 0 || list == std::string::npos) return types;
  std::istringstream words(fault.substr(list + 2));
  std::string type, from, arrow, to;
  while (words >> type >> from >> arrow >> to) types.push_back(type);
  return types;
}

// Records the fault; each part explained by a row is printed with the row's reason, any other
// part fails the test. The part of a count fault is a record type whose count differs (the
// row's fault names it); any other fault is one part (the row's fault is a part of its text).
void judge(const Conversion& c, std::set<const Known*>& used)
{
  const std::string relative = c.input.substr(mc_data_path("").size());
  if (c.fault.empty()) return;
  std::vector<std::string> parts = typesOfFault(c.fault);
  const bool counts = !parts.empty();
  if (!counts) parts.push_back(c.fault);
  std::string unexplained;
  for (const std::string& part : parts) {
    const Known* row = nullptr;
    for (const Known& each : kKnown)
      if (relative == each.file && (!*each.form || c.form == each.form) &&
          (counts ? part == each.fault : part.find(each.fault) != std::string::npos))
        row = &each;
    if (row) {
      used.insert(row);
      std::printf("KNOWN FAILURE %s %s %s: %s\n", relative.c_str(), c.form.c_str(), counts ? part.c_str() : "",
                  row->reason);
    } else {
      unexplained += " " + (counts ? part : std::string("(the conversion)"));
    }
  }
  if (!unexplained.empty()) ADD_FAILURE() << relative << " " << c.form << ": " << c.fault << " [not known:" << unexplained << "]";
}

// Every row of the file's that explained no fault fails the test: the fault is mended.
void expectEveryRowUsed(const std::string& relative, const std::set<const Known*>& used)
{
  for (const Known& row : kKnown)
    if (relative == row.file && !used.count(&row))
      ADD_FAILURE() << "passes now: " << relative << " " << row.form << " " << row.fault << " (known as: " << row.reason
                    << "); remove the row";
}

int convert(const std::string& input, const std::string& output, const std::string& switches, std::string& printed)
{
  const std::string line = " \"" + input + "\" \"" + output + "\" " + switches;
  testing::internal::CaptureStdout();
  const int result = exec_sheetmill(line.c_str(), 0);
  printed = testing::internal::GetCapturedStdout();
  return result;
}

std::string lastError(const std::string& printed)
{
  size_t at = printed.rfind("Error:");
  return at == std::string::npos ? std::string() : printed.substr(at, printed.find('\n', at) - at);
}

// The "$ACADVER" of a text DXF file's header ("" when it has none).
std::string dxfVersionOf(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::string head(4096, '\0');
  in.read(&head[0], std::streamsize(head.size()));
  head.resize(size_t(in.gcount()));
  if (head.compare(0, 18, "AutoCAD Binary DXF") == 0) {
    // The value group after the name: its code, then the zero-terminated text.
    const size_t name = head.find("$ACADVER");
    const size_t value = name == std::string::npos ? name : head.find("AC", name + 8);
    return value == std::string::npos || value > name + 16 ? std::string() : head.substr(value, 6);
  }
  in.clear();
  in.seekg(0);
  std::string line;
  for (int i = 0; i < 400 && std::getline(in, line); ++i) {
    if (line.compare(0, 8, "$ACADVER") != 0) continue;
    std::getline(in, line);
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
  }
  return std::string();
}

// Inputs the front end refuses by its rules, each with its code and a part of its line:
// binary DXF named otherwise than .dxf or .dxb, DXF of releases after 2010, and a file whose
// lines are no groups of a code and a value (the R1.4 interchange file), which the DXF loader
// refuses as such.
struct Refusal
{
  int code;
  const char* printed;
};
const Refusal* refusalOf(const std::string& path)
{
  static const Refusal kExtension{-33, "Error: wrong input extension"};
  static const Refusal kNewer{-142, "0:Error: (42) Invalid file version"};
  static const Refusal kNoGroups{-167, "0:Error: (67) Invalid group code"};
  if (mc_refused_by_design(path).compare(0, 22, "not a DXF group stream") == 0) return &kNoGroups;
  if (path.size() > 5 && path.compare(path.size() - 5, 5, ".dxfb") == 0) return &kExtension;
  const std::string version = dxfVersionOf(path);
  if (version.size() == 6 && version.compare(0, 2, "AC") == 0 && version > "AC1024") return &kNewer;
  return nullptr;
}

// The version string of a DWG file ("AC1012" and so on).
std::string versionOfDwg(const std::string& path)
{
  char text[7] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(text, 6);
  return text;
}

// True when the release the front end says it loaded is one that DWG files are written in.
bool dwgRelease(const std::string& printed)
{
  const std::string mark = "Load: ok (Rel. ";
  size_t at = printed.find(mark);
  if (at == std::string::npos) return false;
  const std::string release = printed.substr(at + mark.size(), printed.find(')', at) - at - mark.size());
  for (const char* known : {"12", "13", "14", "2000", "2004", "2007", "2010"})
    if (release == known) return true;
  return false;
}

// The front end started with a folder of its own for the files a test writes.
class RealFileFolder
{
protected:
  void startFrontEnd()
  {
    ASSERT_FALSE(dir.empty());
    ASSERT_EQ(0, init_sheetmill(0, dir.c_str()));
  }
  TempFolder folder{"fereal"};
  const std::string& dir = folder.path;
};

// One sample file (its path below the data folder) through every conversion.
class RealFile : public ::testing::TestWithParam<std::string>, protected RealFileFolder
{
protected:
  void SetUp() override { startFrontEnd(); }
  void TearDown() override { init_sheetmill(0, nullptr); }
};

// One folder of samples (below the data folder).
class RealFiles : public ::testing::TestWithParam<const char*>, protected RealFileFolder
{
protected:
  void SetUp() override { startFrontEnd(); }
  void TearDown() override { init_sheetmill(0, nullptr); }
};

TEST_P(RealFile, ConvertAndReadBackWithTheSameEntities)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const bool haveEzdxf = mc_ezdxf_available();
  const std::string input = mc_data_path(GetParam());
  const bool dwgInput = GetParam().compare(0, 4, "dwg/") == 0 || GetParam().compare(0, 13, "other-writer/") == 0;
  std::vector<Conversion> conversions;
  std::set<const Known*> used;
  std::set<std::pair<const KnownValue*, std::string>> usedValues;
  if (const Refusal* refusal = refusalOf(input)) {
    std::string printed;
    EXPECT_EQ(refusal->code, convert(input, dir + "refused.dwg", "/2000", printed)) << input;
    EXPECT_NE(std::string::npos, printed.find(refusal->printed)) << input << "\n" << printed;
    std::printf("REFUSED AS IT SHOULD BE %s: %s\n", input.c_str(), refusal->printed);
    return;
  }
  int code = 0;
  ValuesByHandle inputValues;  // the values of the input's entities, by handle
  Counts counts = kitCounts(input, code, !dwgInput, &inputValues);
  // R13 and R14 DXF keep model space and the current paper space only: the blocks of the
  // other layouts are left out of the file with their entities.
  const std::string release = dwgInput ? versionOfDwg(input) : dxfVersionOf(input);
  const bool oneLayout = release == "AC1012" || release == "AC1014";
  // A DXF input's records kept as proxies go to a DXF as their own records or as
  // ACAD_PROXY_ENTITY, by what the release can hold.
  const Counts dxfOwnCounts =
      oneLayout || !dwgInput ? kitEntityCounts(input, code, false, false, oneLayout, dwgInput ? 0 : -1) : counts;
  const Counts asProxies = dwgInput ? counts : kitEntityCounts(input, code, false, false, false, 29);
  // The kit reads the 2D polylines of files before R14 as lightweight ones (PLINETYPE 2); a
  // DXF of such a release holds them as POLYLINE again.
  Counts beforeR14Counts = dxfOwnCounts;
  if (release < "AC1014" && beforeR14Counts.count("LWPOLYLINE")) {
    beforeR14Counts["POLYLINE"] += beforeR14Counts["LWPOLYLINE"];
    beforeR14Counts.erase("LWPOLYLINE");
  }
  // A DWG's text DXF of R13 or R14 holds its arc-length dimensions and tables exploded.
  bool exploded = false;
  for (const char* kind : {"ARC_DIMENSION", "ACAD_TABLE"}) {
    if (!oneLayout || !dwgInput || !beforeR14Counts.count(kind)) continue;
    countExplodedKind(input, kind, beforeR14Counts);
    exploded = true;
  }
  Counts ownDxfCounts = release < "AC1014" || exploded ? beforeR14Counts : dxfOwnCounts;
  // A text DXF of R13 or older holds its hatches as references to blocks of their drawing.
  if (release < "AC1014" && ownDxfCounts.count("HATCH")) countHatchStandIns(input, release <= "AC1009", ownDxfCounts);
  Counts ownDwgCounts = counts;
  if (oneLayout && counts.count("MULTILEADER")) {
    countMultileaderStandIns(input, ownDxfCounts);
    countMultileaderStandIns(input, ownDwgCounts);
  }
  // What an R12 file holds for each of the input's entities.
  const Counts r12Counts = code ? Counts() : r12StandInCounts(input);
  struct Form
  {
    const char* form;
    const char* name;
    const char* switches;
    const Counts& expected;
  };
  // The outputs of a release before R2000: R12, and the input's own release when it is R13 or R14.
  const bool ownBeforeR2000 = release < "AC1015";
  const auto beforeR2000 = [ownBeforeR2000](const std::string& form) {
    return form.compare(3, 4, " R12") == 0 || (ownBeforeR2000 && form.compare(3, 4, " own") == 0);
  };
  std::vector<Form> forms;
  if (!dwgInput) {
    forms.push_back({"DWG own", ".dwg", "/0", ownDwgCounts});
    forms.push_back({"DWG 2000", "-2000.dwg", "/2000", counts});
  }
  forms.push_back({"DXF own", ".dxf", "/0", ownDxfCounts});
  forms.push_back({"DXF R12", "-12.dxf", "/12", r12Counts});
  if (!dwgInput && release != "AC1024") forms.push_back({"DXF 2010", "-2010.dxf", "/2010", asProxies});
  if (!dwgInput) {
    forms.push_back({"DXB own", ".dxb", "/0", ownDxfCounts});
    forms.push_back({"DXB R12", "-12.dxb", "/12", r12Counts});
    if (release != "AC1024") forms.push_back({"DXB 2010", "-2010.dxb", "/2010", asProxies});
  }
  for (const Form& form : forms) {
    Conversion c{input, dir + "out" + form.name, form.form, form.expected, "", {}};
    std::string printed;
    if (code != 0) {
      c.fault = "the kit does not load the input: " + std::to_string(code);
    } else if (int result = convert(input, c.output, form.switches, printed)) {
      // A drawing whose own release no DWG is written in is refused with -34.
      if (result == -34 && std::string(form.switches) == "/0" && !dwgRelease(printed)) continue;
      // The layouts an older release cannot hold are named and counted as left out; the
      // counts compared below take them away. Records the release has no place for (a light, a
      // sun) are left out and said too.
      if (!onlyLayoutsLeftOut(result, printed) && !recordsLeftOut(result, printed))
        c.fault = "conversion failed: " + lastError(printed);
    }
    conversions.push_back(c);
  }
  // The DWG written read back by the kit; the DXF by ezdxf, all in one run.
  std::vector<std::string> dxfFiles;
  for (Conversion& c : conversions) {
    if (!c.fault.empty()) continue;
    if (c.form.compare(0, 3, "DWG") == 0) {
      int back = 0;
      ValuesByHandle values;
      Counts again = kitCounts(c.output, back, true, &values);
      c.fault = back ? "the DWG written does not load again: " + std::to_string(back)
                     : compareCounts(c.inputCounts, again, false);
      // An R2000 DWG written is opened by an independent reader as well.
      GdalKindCounts listed;
      std::string failure;
      const bool r2000 = c.form == "DWG 2000" || (c.form == "DWG own" && release == "AC1015");
      if (c.fault.empty() && r2000 && gdalAvailable() && !ogrinfoCounts(c.output, listed, failure))
        c.fault = "ogrinfo does not open it: " + failure;
      if (!back) c.differences = compareValues(inputValues, values, beforeR2000(c.form));
    } else {
      dxfFiles.push_back(c.output);
    }
  }
  const std::map<std::string, EzdxfCounts> reports = haveEzdxf ? ezdxfCounts(dxfFiles, dir) : std::map<std::string, EzdxfCounts>();
  for (Conversion& c : conversions) {
    if (c.fault.empty() && c.form.compare(0, 2, "DX") == 0 && haveEzdxf) {
      auto found = reports.find(c.output);
      if (found == reports.end() || found->second.errors < 0) {
        c.fault = "ezdxf does not read it: " + (found == reports.end() ? std::string("no report") : found->second.text);
      } else if (found->second.errors > 0) {
        c.fault = std::to_string(found->second.errors) + " audit errors: " + found->second.text;
      } else if (found->second.fixes > 0) {
        c.fault = std::to_string(found->second.fixes) + " audit fixes: " + found->second.text;
      } else {
        c.fault = compareCounts(c.inputCounts, found->second.counts, c.form.compare(3, 4, " R12") == 0, found->second.written);
      }
      if (found != reports.end())
        c.differences = compareValues(inputValues, found->second.values, beforeR2000(c.form));
    }
    judge(c, used);
    judgeValues(c, usedValues);
  }
  if (haveEzdxf) expectEveryRowUsed(GetParam(), used);
  if (haveEzdxf) expectEveryValueRowUsed(GetParam(), usedValues);
  if (!haveEzdxf) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DWG written were read back, the DXF written are not read";
  if (!gdalAvailable()) GTEST_SKIP() << kOgrinfo << " is absent: the R2000 DWG written were not opened independently";
}

INSTANTIATE_TEST_SUITE_P(Samples, RealFile,
                         ::testing::ValuesIn(mc_sample_params({"dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004", "dwg/r2007",
                                                               "dwg/r2010", "other-writer", "dxf"},
                                                              {".dwg", ".dxf", ".dxfb"}, true)),
                         McSampleName());

namespace
{
void copyFile(const std::string& from, const std::string& to)
{
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
}
}  // namespace

// Glyphwright's two command shapes through the sheetmill program, on a drawing of each
// release: the re-save in place of a copy, and the conversion to a temporary R2000 DWG
// with audit and the purge word. Each keeps every entity the pre-save pass leaves of the
// drawing in memory (model-space references exploded; multiline texts, attributes and
// proxies exploded, inserts of empty blocks removed); nothing else is left in the folder.
TEST_P(RealFiles, GlyphwrightsCommandShapesThroughTheProgram)
{
  MC_REQUIRE_DATA();
  const std::string folderName = GetParam();
  std::vector<std::string> inputs;
  for (const std::string& input : mc_sample_paths({folderName.c_str()}, {".dwg", ".dxf", ".dxfb"}))
    if (!refusalOf(input) && !knownFailure(input.substr(mc_data_path("").size()), "", "")) inputs.push_back(input);
  if (inputs.empty()) GTEST_SKIP() << "no sample of " << folderName << " that the kit converts";
  // The smallest sample of the folder.
  std::string input = inputs.front();
  for (const std::string& other : inputs) {
    struct stat a, b;
    if (stat(other.c_str(), &a) == 0 && stat(input.c_str(), &b) == 0 && a.st_size < b.st_size) input = other;
  }
  // What the pre-save pass leaves of the drawing for each shape, made here in memory.
  int code = 0;
  const Counts resaved = kitEntityCounts(input, code, false, true, false, 0, nullptr, [](OdDbDatabase* db) {
    presave_options o;
    o.explode = 16;
    o.outputVersion = db->originalFileVersion();
    presave_entity_pass(db, o);
  });
  ASSERT_EQ(0, code) << input;
  const Counts converted = kitEntityCounts(input, code, false, true, false, 0, nullptr, [](OdDbDatabase* db) {
    OdDbAuditInfo info;
    info.setFixErrors(true);
    db->audit(&info);
    presave_options o;
    o.explode = 9569;
    o.purge = 2;
    o.outputVersion = kDbRelease2000;
    presave_entity_pass(db, o);
  });
  ASSERT_EQ(0, code) << input;
  const std::string ext = input.substr(input.rfind('.'));
  const std::string copy = dir + "drawing" + ext;
  copyFile(input, copy);
  std::string out;
  const std::string program = SHEETMILL_PROGRAM;
  EXPECT_EQ(0, runProgram(program + " '" + copy + "' '" + copy + "' /0 /REPLACE /X=16", out)) << out;
  EXPECT_NE(std::string::npos, out.find("1 file(s) converted, 0 failed")) << out;
  Counts again = kitCounts(copy, code, true);
  EXPECT_EQ(0, code) << input;
  EXPECT_EQ(describe(resaved), describe(again)) << input;
  const std::string temporary = dir + "~tmps2000text.dwg";
  const int copied = runProgram(program + " '" + input + "' '" + temporary + "' /2000 /X=9569 /AUDIT /PURGE=2", out);
  // Entities the audit erases (a SHAPE of no shape file) are said, and the exit says the copy lacks them.
  EXPECT_EQ(out.find("erased by the audit") != std::string::npos ? 3 : 0, copied) << out;
  EXPECT_NE(std::string::npos, out.find("Audit: ")) << out;
  EXPECT_EQ("AC1015", versionOfDwg(temporary));
  GdalKindCounts listed;
  std::string failure;
  if (gdalAvailable()) {
    EXPECT_TRUE(ogrinfoCounts(temporary, listed, failure)) << "ogrinfo does not open it:\n" << failure;
  }
  again = kitCounts(temporary, code, true);
  EXPECT_EQ(0, code) << input;
  EXPECT_EQ(describe(converted), describe(again)) << input;
  EXPECT_EQ(0, again.count("MTEXT")) << input;
  // Only the two files: no temporary file of a save is left behind.
  EXPECT_EQ((std::vector<std::string>{copy, temporary}), filesIn(dir.substr(0, dir.size() - 1)));
  if (!gdalAvailable()) GTEST_SKIP() << kOgrinfo << " is absent: the R2000 DWG written was not opened independently";
}

INSTANTIATE_TEST_SUITE_P(Samples, RealFiles,
                         ::testing::Values("dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004", "dwg/r2007", "dwg/r2010",
                                           "other-writer", "dxf/ascii/pre-r12", "dxf/ascii/r12", "dxf/ascii/r13", "dxf/ascii/r14",
                                           "dxf/ascii/r2000", "dxf/ascii/r2004", "dxf/ascii/r2007", "dxf/ascii/r2010",
                                           "dxf/ascii/newer", "dxf/binary", "dxf/damaged"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return mc_sample_test_name(info.param); });

}  // namespace

}  // namespace realFilesTestFile
}  // namespace
