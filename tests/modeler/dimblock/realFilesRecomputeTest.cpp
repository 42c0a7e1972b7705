// The dimension blocks of the sample drawings rebuilt: each dimension's stored block is compared
// with the block the recompute builds from the dimension's definition (lines, arcs and
// arrowheads within 1e-6 drawing units, text strings equal as shown); the misses are the rows of
// the known-difference table, each with its reason, and a row that stops happening fails.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSolid.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace realFilesRecomputeTestFile {

namespace {

// What the comparison looks at in a block, in the dimension's plane.
struct BlockPicture
{
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines;
  std::vector<OdGePoint3d> arrows;  // solid tips and arrow block positions
  std::vector<std::string> texts;
  std::vector<OdGePoint3d> textPlaces;  // shown, not compared
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> arcs;  // start and end points
};

// The texts as they show: a leading "\\A1;" (DIMTOLJ 1, centred, which the build always puts in
// front and the stored blocks leave out when there is no tolerance) changes nothing of one line,
// and the diameter and degree signs show the same written as "%%c" and "%%d" or as the
// characters themselves. A height code shows the same however its number is written
// ("\\H1x;" and "\\H1.000000x;").
std::string asShown(const std::string& text)
{
  std::string shown = text.rfind("\\A1;", 0) == 0 ? text.substr(4) : text;
  for (size_t at = shown.find("\\H"); at != std::string::npos; at = shown.find("\\H", at + 2)) {
    const char* digits = shown.c_str() + at + 2;
    char* end = nullptr;
    const double height = std::strtod(digits, &end);
    if (end == digits) continue;
    std::ostringstream number;
    number.precision(9);
    number << height;
    shown.replace(at + 2, size_t(end - digits), number.str());
  }
  const std::pair<const char*, const char*> signs[] = {{"%%c", "\xE2\x88\x85"}, {"%%C", "\xE2\x88\x85"},
                                                       {"\\U+2205", "\xE2\x88\x85"}, {"%%d", "\xC2\xB0"},
                                                       {"%%D", "\xC2\xB0"}, {"\\U+00B0", "\xC2\xB0"}};
  for (const auto& [code, sign] : signs)
    for (size_t at = shown.find(code); at != std::string::npos; at = shown.find(code))
      shown.replace(at, std::strlen(code), sign);
  return shown;
}

BlockPicture pictureOf(const OdDbObjectId& blockId, const OdGeMatrix3d& toPlane)
{
  BlockPicture picture;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  if (block.isNull()) return picture;
  auto place = [&toPlane](OdGePoint3d p) {
    p.transformBy(toPlane);
    return p;
  };
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull()) continue;
    if (OdDbLinePtr line = OdDbLine::castFrom(entity.get()); !line.isNull())
      picture.lines.emplace_back(place(line->startPoint()), place(line->endPoint()));
    else if (OdDbArcPtr arc = OdDbArc::castFrom(entity.get()); !arc.isNull()) {
      OdGePoint3d start, end;
      arc->getStartPoint(start);
      arc->getEndPoint(end);
      picture.arcs.emplace_back(place(start), place(end));
    } else if (OdDbSolidPtr solid = OdDbSolid::castFrom(entity.get()); !solid.isNull())
      picture.arrows.push_back(place(solid->getPointAt(2)));
    else if (OdDbBlockReferencePtr ref = OdDbBlockReference::castFrom(entity.get()); !ref.isNull())
      picture.arrows.push_back(place(ref->position()));
    else if (OdDbMTextPtr mtext = OdDbMText::castFrom(entity.get()); !mtext.isNull()) {
      picture.texts.push_back(asShown(to_utf8(mtext->contents())));
      picture.textPlaces.push_back(place(mtext->location()));
    }
    else if (OdDbTextPtr text = OdDbText::castFrom(entity.get()); !text.isNull()) {
      picture.texts.push_back(to_utf8(text->textString()));
      picture.textPlaces.push_back(place(text->position()));
    }
  }
  return picture;
}

bool samePoint(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6;
}

// The lines as they show: two lines that meet end to end and run on in one direction (an
// ordinate leader whose feature lies level with its end: three lines in the build, one in some
// stored blocks) are one line.
void joinStraightRuns(std::vector<std::pair<OdGePoint3d, OdGePoint3d>>& lines)
{
  auto runOn = [](const OdGePoint3d& from, const OdGePoint3d& at, const OdGePoint3d& to) {
    const double ax = at.x - from.x, ay = at.y - from.y, bx = to.x - at.x, by = to.y - at.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la <= 1e-6 || lb <= 1e-6) return false;
    return std::fabs(ax * by - ay * bx) <= 1e-9 * la * lb && ax * bx + ay * by > 0;
  };
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < lines.size() && !joined; ++i)
      for (size_t j = 0; j < lines.size() && !joined; ++j) {
        if (i == j) continue;
        // Try both ends of both lines: i's far end meets j's near end.
        for (int flip = 0; flip < 4 && !joined; ++flip) {
          const OdGePoint3d a = flip & 1 ? lines[i].second : lines[i].first;
          const OdGePoint3d b = flip & 1 ? lines[i].first : lines[i].second;
          const OdGePoint3d c = flip & 2 ? lines[j].second : lines[j].first;
          const OdGePoint3d d = flip & 2 ? lines[j].first : lines[j].second;
          if (samePoint(b, c) && runOn(a, b, d)) {
            lines[i] = {a, d};
            lines.erase(lines.begin() + long(j));
            joined = true;
          }
        }
      }
  }
}

// Every line and arrow of one picture has its like in the other, in both directions.
template <class T, class Same>
bool sameSet(const std::vector<T>& a, const std::vector<T>& b, Same same)
{
  if (a.size() != b.size()) return false;
  std::vector<bool> used(b.size(), false);
  for (const T& x : a) {
    bool found = false;
    for (size_t i = 0; i < b.size() && !found; ++i)
      if (!used[i] && same(x, b[i])) used[i] = found = true;
    if (!found) return false;
  }
  return true;
}

std::string describe(const BlockPicture& p)
{
  std::ostringstream out;
  out.precision(9);
  for (const std::string& t : p.texts) out << "text '" << t << "' ";
  for (const OdGePoint3d& at : p.textPlaces) out << "at (" << at.x << "," << at.y << ") ";
  for (const auto& l : p.lines)
    out << "line (" << l.first.x << "," << l.first.y << ")-(" << l.second.x << "," << l.second.y << ") ";
  for (const OdGePoint3d& a : p.arrows) out << "arrow (" << a.x << "," << a.y << ") ";
  for (const auto& a : p.arcs)
    out << "arc (" << a.first.x << "," << a.first.y << ")-(" << a.second.x << "," << a.second.y << ") ";
  return out.str();
}

// The field that differs first: "text", "lines", "arrows", "arcs", or empty.
std::string firstDifference(const BlockPicture& stored, const BlockPicture& rebuilt)
{
  auto sameLine = [](const std::pair<OdGePoint3d, OdGePoint3d>& a, const std::pair<OdGePoint3d, OdGePoint3d>& b) {
    return (samePoint(a.first, b.first) && samePoint(a.second, b.second)) ||
           (samePoint(a.first, b.second) && samePoint(a.second, b.first));
  };
  if (stored.texts != rebuilt.texts) return "text";
  auto storedLines = stored.lines, rebuiltLines = rebuilt.lines;
  joinStraightRuns(storedLines);
  joinStraightRuns(rebuiltLines);
  if (!sameSet(storedLines, rebuiltLines, sameLine)) return "lines";
  if (!sameSet(stored.arrows, rebuilt.arrows, samePoint)) return "arrows";
  auto sameArc = [](const std::pair<OdGePoint3d, OdGePoint3d>& a, const std::pair<OdGePoint3d, OdGePoint3d>& b) {
    return samePoint(a.first, b.first) && samePoint(a.second, b.second);
  };
  if (!sameSet(stored.arcs, rebuilt.arcs, sameArc)) return "arcs";
  return "";
}

std::string hex(OdUInt64 handle)
{
  std::ostringstream out;
  out << std::hex << std::uppercase << handle;
  return out.str();
}

// A miss: the file, the dimension's handle, the field that differs and why.
struct KnownDifference
{
  const char* file;
  const char* handle;
  const char* field;
  const char* reason;
};

const KnownDifference kKnown[] = {
#include "tests/modeler/dimblock/realFilesRecomputeKnown.inc"
};

struct Tally
{
  int dimensions = 0;
  int equal = 0;
  std::set<std::string> misses;  // "file|handle|field"
  std::map<std::string, std::string> details;  // what differs, by miss
};

void sweepDrawing(const std::string& relative, Tally& tally)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db;
  try {
    db = kit.host().readFile(from_utf8(mc_data_path(relative)));
  } catch (const OdError&) {
    return;
  }
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
  std::vector<OdDbObjectId> dims;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->createEntityIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = e->entity();
      if (!OdDbRotatedDimension::castFrom(entity.get()).isNull() || !OdDbAlignedDimension::castFrom(entity.get()).isNull() ||
          !OdDbOrdinateDimension::castFrom(entity.get()).isNull() ||
          !OdDbRadialDimension::castFrom(entity.get()).isNull() ||
          !OdDbDiametricDimension::castFrom(entity.get()).isNull() ||
          !OdDbRadialDimensionLarge::castFrom(entity.get()).isNull() ||
          !OdDb3PointAngularDimension::castFrom(entity.get()).isNull() ||
          !OdDb2LineAngularDimension::castFrom(entity.get()).isNull() ||
          !OdDbArcDimension::castFrom(entity.get()).isNull())
        dims.push_back(e->objectId());
    }
  }
  for (const OdDbObjectId& id : dims) {
    OdDbDimensionPtr dim = OdDbDimension::castFrom(id.openObject(OdDbObject::kForWrite).get());
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(dim->normal()) * dim->blockTransform();
    const BlockPicture stored = pictureOf(dim->blockId(), toPlane);
    ++tally.dimensions;
    std::string field, detail;
    if (!odDimRecomputeBlock(dim.get(), true)) {
      field = "rebuilt";
    } else {
      const BlockPicture rebuilt = pictureOf(dim->blockId(), OdGeMatrix3d::worldToPlane(dim->normal()));
      field = firstDifference(stored, rebuilt);
      detail = "\n  stored:  " + describe(stored) + "\n  rebuilt: " + describe(rebuilt);
    }
    const std::string handle = hex(OdUInt64(id.getHandle()));
    if (field.empty()) {
      ++tally.equal;
    } else {
      const std::string key = relative + "|" + handle + "|" + field;
      tally.misses.insert(key);
      tally.details[key] = detail;
    }
  }
}

TEST(DimBlockRealFiles, DimensionsRebuildAsStored)
{
  MC_REQUIRE_DATA();
  Tally tally;
  for (const std::string& relative : mc_sample_files({"dwg", "dxf"}, {".dwg", ".dxf"})) {
    SCOPED_TRACE(relative);
    sweepDrawing(relative, tally);
  }
  std::set<std::string> known;
  int fontOnly = 0;
  for (const KnownDifference& row : kKnown) {
    const std::string key = std::string(row.file) + "|" + row.handle + "|" + row.field;
    known.insert(key);
    EXPECT_TRUE(tally.misses.count(key)) << "known difference no longer happens: " << key << " (" << row.reason << ")";
    if (std::string(row.reason).rfind("font metrics:", 0) == 0) ++fontOnly;
  }
  for (const std::string& miss : tally.misses)
    EXPECT_TRUE(known.count(miss)) << "dimension block differs: " << miss << tally.details[miss];
  EXPECT_GT(tally.dimensions, 0);
  std::cout << tally.equal << " of " << tally.dimensions << " dimensions rebuilt as stored; " << fontOnly
            << " differ only by the measure of a font the data lacks, so " << tally.equal << " of "
            << tally.dimensions - fontOnly << " of the others\n";
}

}  // namespace

}  // namespace realFilesRecomputeTestFile
}  // namespace
