// OdDbTableGeometry: run-time class, the cell grid and its DWG and DXF filing.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/tables/OdDbTableGeometry.h"
#include <algorithm>
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/tables/OdTableDwgCounts.h"
#include "runtime/OdError.h"

namespace
{
// Holds a grid of cell geometry and moves it between memory, DWG and DXF. The counts and the
// nested arrays live in the implementation object and change together, in setSize() and in the two
// readers. The DWG path is one template that serves reading and writing: the counts come first,
// the grid is sized from them, then the cells are filed in row order. The DXF reader builds a
// separate grid and hands it over only when it is complete, so a refused record leaves the former
// one in place.
class OdDbTableGeometryImpl : public OdDbObjectImpl
{
public:
  OdInt32 m_numRows = 0;
  OdInt32 m_numColumns = 0;
  OdArray<OdArray<OdCellGeometry>> m_cells;  // m_numRows rows of m_numColumns cells
  // Erased with the round-trip record a load takes back, it stays at hand: a save of the
  // table as read brings it back.
  bool mayBeDroppedWhenErased() const override { return false; }
};
const OdChar kTableGeometrySubclass[] = u"AcDbTableGeometry";

using namespace odTableDwgBits;
// The least bits a cell takes: its flags, two sizes, reference and content count; a content
// its two offsets, four sizes and end mark.
const unsigned kMinCellBits = 4 * kNumber + kReference;
// Like kMinCellBits, a lower bound: it lets an announced count be compared with the bits left
// before memory is taken for it.
const unsigned kMinContentBits = 2 * kVector + 5 * kNumber;
}  // namespace
ODDB_IMPL_OF(OdDbTableGeometry, OdDbTableGeometryImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbTableGeometry, OdDbTableGeometryImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbTableGeometry, OdDbTableGeometry_pseudoConstructor)

OdDbTableGeometry::OdDbTableGeometry(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbTableGeometry::~OdDbTableGeometry() = default;

int OdDbTableGeometry::numRows() const { return readImpl(this)->m_numRows; }
int OdDbTableGeometry::numColumns() const { return readImpl(this)->m_numColumns; }

void OdDbTableGeometry::setSize(int rows, int columns)
{
  // Tested before writeImpl(), so a refused size leaves the object as it was.
  if (rows < 0 || columns < 0) throw OdError(eInvalidInput);
  OdDbTableGeometryImpl* d = writeImpl(this);
  d->m_numRows = rows;
  d->m_numColumns = columns;
  d->m_cells.clear();
  // After the clear() every row and cell is made anew, so no geometry of the former grid survives,
  // even when the size stays the same.
  d->m_cells.resize(OdUInt32(rows));
  for (auto& row : d->m_cells) row.resize(OdUInt32(columns));
}

OdCellGeometry OdDbTableGeometry::cell(int row, int column) const
{
  const OdDbTableGeometryImpl* d = readImpl(this);
  // The bounds come from the arrays themselves, not from the two counts; the sign is tested first
  // because a negative index cast to unsigned would become a huge one.
  if (row < 0 || column < 0 || OdUInt32(row) >= d->m_cells.size() || OdUInt32(column) >= d->m_cells[OdUInt32(row)].size())
    return OdCellGeometry();
  return d->m_cells[OdUInt32(row)][OdUInt32(column)];
}

void OdDbTableGeometry::setCell(int row, int column, const OdCellGeometry& cell)
{
  OdDbTableGeometryImpl* d = writeImpl(this);
  if (row < 0 || column < 0 || OdUInt32(row) >= d->m_cells.size() || OdUInt32(column) >= d->m_cells[OdUInt32(row)].size())
    throw OdError(eInvalidIndex);
  d->m_cells[OdUInt32(row)][OdUInt32(column)] = cell;
}

namespace
{
// The grid of the counts read: both counts, and the cells they make, must fit the rest of the
// stream; a refused record leaves the object's grid as it was.
void sizeGrid(DwgReader& io, OdDbTableGeometryImpl& d, OdInt32 numRows, OdInt32 numColumns)
{
  if (numRows < 0 || numColumns < 0) {
    io.fail(eInvalidInput, __LINE__);
    return;
  }
  const OdUInt32 rows = OdUInt32(numRows), columns = OdUInt32(numColumns);
  // Each row is an array of its own even when it has no columns, so the row count needs a bound
  // apart from the cell count.
  if (!io.acceptItems(rows, 1) || !io.acceptItems(columns, 1)) return;
  // The product is taken in 64 bits and capped to what the 32-bit parameter holds. 70000 x 70000
  // is 4900000000; in 32 bits it would wrap to 605032704 and announce far fewer cells than the
  // loop would make.
  if (columns != 0 && !io.acceptItems(OdUInt32(std::min<OdUInt64>(OdUInt64(rows) * columns, 0xFFFFFFFFu)), kMinCellBits))
    return;
  d.m_numRows = numRows;
  d.m_numColumns = numColumns;
  d.m_cells.clear();
  d.m_cells.resize(rows);
  for (auto& row : d.m_cells) row.resize(columns);
}

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbTableGeometryImpl> fileDwg(Io& io, Self& d)
{
  // The counts are read into locals, so the object's own change only once sizeGrid() has accepted
  // them.
  OdInt32 numRows = d.m_numRows, numColumns = d.m_numColumns;
  io.int32(numRows);
  io.int32(numColumns);
  OdInt32 product = io.written([&] { return OdInt32(OdInt64(d.m_numRows) * d.m_numColumns); });
  // Filed to keep the layout; a product read is not compared with the counts, which alone size the
  // grid.
  io.int32(product);
  io.onRead(d, [&](auto& read) { sizeGrid(io, read, numRows, numColumns); });
  for (auto& row : d.m_cells) {
    for (auto& cell : row) {
      // Stops before the first cell when sizeGrid() has refused the counts, as m_cells is then
      // still the former grid and must not be filled from the stream.
      if (io.status() != eOk) return;
      io.int32(cell.m_flags);
      io.real(cell.m_width);
      io.real(cell.m_height);
      io.softPointer(cell.m_objectRef);
      io.array32(cell.m_contents, kMinContentBits, [](auto& inner, auto& content) { odCellContentGeometryDwg(inner, content); });
    }
  }
}

// A content geometry: its items in any order up to a 95 of value 0.
void readContentGeometry(OdCellContentGeometry& g, OdDbDxfFiler* filer)
{
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 10: filer->readVector3d(g.m_offsetA); break;
      case 11: filer->readVector3d(g.m_offsetB); break;
      // The code gives the index: 43 fills m_sizes[0] and 46 fills m_sizes[3].
      case 43: case 44: case 45: case 46: g.m_sizes[code - 43] = filer->readDouble(); break;
      case 95:
        // Only a 0 closes the content; another value is read past and the items go on.
        if (filer->readInt32() == 0) return;
        break;
      default: break;
    }
  }
}
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbTableGeometry, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)

OdResult OdDbTableGeometry::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  // A record without this subclass is no error: the grid stays as it is.
  if (!filer->atSubclass(OdString(kTableGeometrySubclass))) return eOk;
  OdDbTableGeometryImpl* d = implOf(this);
  OdInt32 rows = 0, columns = 0;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 90) {
      rows = filer->readInt32();
    } else if (code == 91) {
      columns = filer->readInt32();
    } else if (code == 92) {
      // The 92 starts the cells, so 90 and 91 must have come before it. Its value is read to move
      // past it and is not compared with the counts.
      filer->readInt32();
      // Rows of no columns would hold nothing the record could show.
      if (rows < 0 || columns < 0 || (columns == 0 && rows != 0)) return eInvalidIndex;
      // Cells are added as their items come: the counts alone allocate nothing.
      OdArray<OdArray<OdCellGeometry>> cells;
      for (OdInt32 r = 0; r < rows && !filer->atEndOfObjectData(); ++r) {
        cells.push_back(OdArray<OdCellGeometry>());
        for (OdInt32 c = 0; c < columns && !filer->atEndOfObjectData(); ++c) {
          OdCellGeometry cell;
          bool ended = false;
          while (!ended && !filer->atEndOfObjectData()) {
            switch (filer->nextCode()) {
              case 40: cell.m_width = filer->readDouble(); break;
              case 41: cell.m_height = filer->readDouble(); break;
              case 93: cell.m_flags = filer->readInt32(); break;
              case 330: cell.m_objectRef = filer->readObjectId(); break;
              case 94: {
                const OdInt32 count = filer->readInt32();
                // A zero or negative count adds no content, and the end of the data stops a count
                // that is too large.
                for (OdInt32 k = 0; k < count && !filer->atEndOfObjectData(); ++k) {
                  cell.m_contents.push_back(OdCellContentGeometry());
                  readContentGeometry(cell.m_contents.last(), filer);
                }
                // The content count and its contents close a cell; the 93, 40, 41 and 330 must
                // come before them, as writeDxfFields() puts them.
                ended = true;
                break;
              }
              default: break;
            }
          }
          cells.last().push_back(cell);
        }
      }
      // Fewer cells than the counts announce: the record is cut short.
      if (cells.size() != OdUInt32(rows)) return eInvalidIndex;
      // The end of the data can fall inside the last row: 2 rows of 3 columns with five cells give
      // rows of 3 and 2, and the second is refused here.
      for (const auto& row : cells)
        if (row.size() != OdUInt32(columns)) return eInvalidIndex;
      d->m_numRows = rows;
      d->m_numColumns = columns;
      d->m_cells = cells;
    }
  }
  return eOk;
}

void OdDbTableGeometry::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbTableGeometryImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kTableGeometrySubclass));
  // The reader depends on this order: both counts before the 92, and in each cell the 94 after the
  // other items.
  filer->writeInt32(90, d->m_numRows);
  filer->writeInt32(91, d->m_numColumns);
  filer->writeInt32(92, OdInt32(OdInt64(d->m_numRows) * d->m_numColumns));
  for (const auto& row : d->m_cells) {
    for (const OdCellGeometry& cell : row) {
      filer->writeInt32(93, cell.m_flags);
      filer->writeDouble(40, cell.m_width);
      filer->writeDouble(41, cell.m_height);
      filer->writeObjectId(330, cell.m_objectRef);
      filer->writeInt32(94, OdInt32(cell.m_contents.size()));
      for (const OdCellContentGeometry& g : cell.m_contents) {
        filer->writeVector3d(10, g.m_offsetA);
        filer->writeVector3d(11, g.m_offsetB);
        for (int k = 0; k < 4; ++k) filer->writeDouble(43 + k, g.m_sizes[k]);
        // The 0 ends this content for readContentGeometry(); without it the next content's items
        // would overwrite this one's.
        filer->writeInt32(95, 0);
      }
    }
  }
}
