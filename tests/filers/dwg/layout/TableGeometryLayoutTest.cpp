// The table-geometry records of DWG 2000 to 2007 read from their bits, field by field in the
// layout of the record (counts of rows and columns, their product, then each cell: flags,
// width, height, count of contents and the contents; in the handle stream the owner, the
// reactors, the extension dictionary and each cell's object), beside the records of the
// original program's R2000, 2004 and 2007 files of the data folder.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableGeometry.h"
#include "filers/dwg/OdDwgStream.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"
#include "tests/filers/dwg/paged2007/R21FileTestSupport.h"

namespace
{
struct GeometryRecord
{
  OdUInt32 rows = 0, columns = 0, product = 0, cells = 0;
  OdUInt32 flagsSet = 0;      // cells whose flags are not 0
  OdUInt32 sized = 0;         // cells with a width or height
  OdUInt32 contents = 0;      // content geometries over all cells
  OdInt64 dataLeft = 0;       // data end less the position after the last cell
  bool handlesFit = true;     // the cells' references lie within the handle stream
};

// The record of a release (23 R2000, 25 2004, 27 2007) decoded as the layout gives it.
GeometryRecord decodeGeometry(const DwgBytes& record, OdInt32 release)
{
  GeometryRecord g;
  const OdBinaryData data = dwgBinary(record);
  OdStaticRxObject<OdDwgStream> s;
  s.openForReadBytes(data);
  try {
    s.readBitShort();  // type
    const OdUInt32 dataBits = s.readRawLong();
    s.readHandle();
    for (OdUInt16 size = s.readBitShort(); size; size = s.readBitShort()) {
      s.readHandle();
      std::vector<OdUInt8> skip(static_cast<size_t>(size));
      s.readBytes(skip.data(), size);
    }
    const OdUInt32 reactors = OdUInt32(s.readInt32());
    const bool noExtension = release >= 25 ? s.readBool() : false;
    g.rows = OdUInt32(s.readInt32());
    g.columns = OdUInt32(s.readInt32());
    g.product = OdUInt32(s.readInt32());
    const OdUInt64 cells = OdUInt64(g.rows) * g.columns;
    if (cells > record.size()) throw OdError(eInvalidInput);
    for (OdUInt64 i = 0; i < cells; ++i) {
      if (s.readInt32()) ++g.flagsSet;
      const double width = s.readDouble();
      const double height = s.readDouble();
      if (width != 0.0 || height != 0.0) ++g.sized;
      const OdInt32 n = s.readInt32();
      if (n < 0 || OdUInt64(n) > s.bytesLeft()) throw OdError(eInvalidInput);
      for (OdInt32 k = 0; k < n; ++k) {
        s.readVector3d();
        s.readVector3d();
        for (int d = 0; d < 4; ++d) s.readDouble();
        s.readInt32();
      }
      g.contents += OdUInt32(n);
      ++g.cells;
    }
    // 2007 records end their data with the flag of the string stream.
    const OdUInt64 end = release >= 27 ? dataBits - 1 : dataBits;
    g.dataLeft = OdInt64(end) - OdInt64(s.tellBits());
    s.seek(OdInt64(dataBits), 0);
    OdUInt64 handle = 0;
    s.readHandleRefCode(handle);  // owner
    for (OdUInt32 i = 0; i < reactors; ++i) s.readHandleRefCode(handle);
    if (!noExtension) s.readHandleRefCode(handle);
    for (OdUInt32 i = 0; i < g.cells; ++i) s.readHandleRefCode(handle);
  } catch (const OdError&) {
    g.handlesFit = false;
  }
  return g;
}

// The records of the file's table geometries by handle: those of the class number the file
// gives "AcDbTableGeometry" (its position in the classes read, plus 500).
std::map<OdUInt64, GeometryRecord> geometries(DwgBytes bytes, OdInt32 release)
{
  std::map<OdUInt64, GeometryRecord> out;
  OdUInt32 number = 0;
  {
    DwgBytes copy = bytes;
    RealDb read(false);
    EXPECT_EQ(eOk, dwgReadInto(read.db(), copy));
    const OdRxDictionary& classes = OdDbDatabaseImpl::getImpl(read.db())->m_classDictionary;
    for (OdUInt32 id = 0; id < classes.entryCount(); ++id)
      if (classes.keyOfId(id) == OdString(u"AcDbTableGeometry")) number = 500 + id;
  }
  EXPECT_NE(0u, number) << "no table geometry class";
  std::map<OdUInt64, DwgBytes> records;
  if (release == 23) {
    records = dwgRecordsByHandle(dwgParse(bytes));
  } else if (release == 25) {
    R18ReadFile read(bytes);
    EXPECT_EQ(eOk, read.readAll());
    DwgFileBytes objects, map;
    objects.bytes = read.sectionBytes("AcDb:AcDbObjects");
    map.bytes = read.sectionBytes("AcDb:Handles");
    for (const auto& entry : dwgObjectMap(map, 0, map.bytes.size(), nullptr, true))
      if (entry.second >= 0 && size_t(entry.second) < objects.bytes.size())
        records[entry.first] = dwgRecordAt(objects, size_t(entry.second));
  } else {
    R21Sections read(bytes);
    records = read.records();
  }
  for (const auto& record : records) {
    if (record.second.empty()) continue;
    const OdBinaryData data = dwgBinary(record.second);
    OdStaticRxObject<OdDwgStream> s;
    s.openForReadBytes(data);
    if (s.readBitShort() == number) out[record.first] = decodeGeometry(record.second, release);
  }
  return out;
}

// Where our records differ from the original program's, and why.
struct GeometryDifference
{
  const char* field;
  const char* reason;
};
const GeometryDifference kGeometryDifferences[] = {
    {"cell values", "the original program stores each cell's computed flags, size and content geometry; ours are "
                    "made empty (flags 0, no size, no contents): the table entity computes them, which a save of "
                    "an older release does not do"},
};

class TableGeometryLayout : public DwgWriterTest
{
};

TEST_F(TableGeometryLayout, RecordsHoldTheirGridAndEndWithTheirCells)
{
  MC_REQUIRE_DATA();
  // The original program's records: each grid's cells fill the record to its end.
  std::set<std::string> theirs;
  for (const auto& genuine : std::vector<std::pair<const char*, OdInt32>>{{"dwg/r2000/sample_AC1015.dwg", 23},
                                                                            {"dwg/r2004/example_2004.dwg", 25},
                                                                            {"dwg/r2007/example_2007.dwg", 27}}) {
    SCOPED_TRACE(genuine.first);
    const auto records = geometries(dwgFileBytes(mc_data_path(genuine.first)), genuine.second);
    ASSERT_FALSE(records.empty());
    for (const auto& r : records) {
      const GeometryRecord& g = r.second;
      EXPECT_TRUE(g.handlesFit) << std::hex << r.first;
      EXPECT_EQ(g.rows * g.columns, g.product) << std::hex << r.first;
      EXPECT_EQ(0, g.dataLeft) << std::hex << r.first;
      if (g.flagsSet || g.sized || g.contents) theirs.insert("cell values");
    }
  }
  // Ours, made for the tables of drawings saved as 2000 to 2007: the same layout, with one
  // record of the table's grid for each table.
  std::set<std::string> ours;
  for (const char* sample : {"dxf/ascii/r2000/TS1.dxf", "dxf/ascii/r2004/example_2004.dxf", "dxf/ascii/r2007/example_2007.dxf"}) {
    for (OdInt32 release : {23, 25, 27}) {
      SCOPED_TRACE(std::string(sample) + " as " + std::to_string(release));
      DwgBytes input = dwgFileBytes(mc_data_path(sample));
      RealDb loaded(false);
      ASSERT_EQ(eOk, dwgReadInto(loaded.db(), input));
      std::vector<std::pair<OdUInt32, OdUInt32>> grids;
      for (OdUInt64 h = 1; h < OdUInt64(loaded.db()->handseed()) && h < 0x100000; ++h) {
        const OdDbObjectId id = loaded.db()->idFromHandle(OdDbHandle(h));
        if (id.isNull() || id.isErased()) continue;
        OdDbObjectPtr object = id.openObject();
        if (const OdDbTable* t = dynamic_cast<const OdDbTable*>(object.get()))
          grids.emplace_back(OdUInt32(t->numRows()), OdUInt32(t->numColumns()));
      }
      ASSERT_FALSE(grids.empty());
      const auto records = geometries(dwgSave(loaded.db(), release), release);
      std::vector<std::pair<OdUInt32, OdUInt32>> written;
      for (const auto& r : records) {
        const GeometryRecord& g = r.second;
        EXPECT_TRUE(g.handlesFit) << std::hex << r.first;
        EXPECT_EQ(g.rows * g.columns, g.product) << std::hex << r.first;
        EXPECT_EQ(g.rows * g.columns, g.cells) << std::hex << r.first;
        EXPECT_EQ(0, g.dataLeft) << std::hex << r.first;
        written.emplace_back(g.rows, g.columns);
          if (!g.flagsSet && !g.sized && !g.contents) ours.insert("cell values");
      }
      std::sort(grids.begin(), grids.end());
      std::sort(written.begin(), written.end());
      EXPECT_EQ(grids, written);
    }
  }
  // Every known difference happens, in the original's records and in ours.
  for (const GeometryDifference& d : kGeometryDifferences) {
    EXPECT_TRUE(theirs.count(d.field) && ours.count(d.field)) << "no longer differs: " << d.field << " (" << d.reason << ")";
    if (theirs.count(d.field) && ours.count(d.field)) std::printf("KNOWN table geometry %s: %s\n", d.field, d.reason);
  }
}
}  // namespace
