// Helpers of the data table tests: a table's whole content as text, and a table of every
// column kind.
#pragma once
#include <string>
#include "database/datatable/OdDbDataTable.h"
#include "database/datatable/OdDbDataTableImpl.h"

// The table's content as text: per column its type, name and values.
inline std::string dataTableContents(const OdDbDataTable* table)
{
  // Cells appear as value/kind: an integer column n with cells 0 and 1 reads " | 1 n: 0/1 1/1".
  // The column's type comes first, so the tests can compare a whole table with one literal.
  std::string out = "flags " + std::to_string(implOf(table)->m_flags) + " '";
  for (int i = 0; i < table->tableName().getLength(); ++i) out += char(table->tableName()[i]);
  out += "'";
  for (OdUInt32 c = 0; c < table->numColumns(); ++c) {
    OdDbDataColumnPtr column = table->getColumnAt(c);
    out += " | " + std::to_string(int(column->columnType())) + " ";
    for (int i = 0; i < column->columnName().getLength(); ++i) out += char(column->columnName()[i]);
    out += ":";
    for (OdUInt32 r = 0; r < column->numCells(); ++r) {
      // Each entry must hold a cell; an entry that was reserved but not filled gives a null
      // pointer.
      OdDbDataCellPtr cell = column->getCellAt(r);
      out += " ";
      OdDbObjectId id;
      // The column's type picks the getter, not the cell's kind. A cell whose value has another
      // form therefore raises the variant's type error here.
      switch (column->columnType()) {
        case OdDbDataCell::kInteger: { OdInt32 v = 0; cell->getInteger(v); out += std::to_string(v); break; }
        case OdDbDataCell::kDouble: { double v = 0; cell->getDouble(v); out += std::to_string(v); break; }
        case OdDbDataCell::kText: { OdString v; cell->getString(v); for (int i = 0; i < v.getLength(); ++i) out += char(v[i]); break; }
        case OdDbDataCell::kPoint: { OdGePoint3d v; cell->getPoint(v); out += std::to_string(v.x) + "," + std::to_string(v.z); break; }
        case OdDbDataCell::kVector: { OdGeVector3d v; cell->getVector(v); out += std::to_string(v.y) + "," + std::to_string(v.z); break; }
        case OdDbDataCell::kBool: { bool v = false; cell->getBool(v); out += v ? "yes" : "no"; break; }
        // The value is not asked for, so a column of no type may hold cells of another kind: an
        // integer cell there shows as "-/1".
        case OdDbDataCell::kUnknown: out += "-"; break;
        // The five id kinds share this branch, because getObjectId reads an id whichever setter
        // stored it. The kind after the slash tells them apart.
        default: cell->getObjectId(id); out += id.isNull() ? "null" : std::to_string(OdUInt64(id.getHandle())); break;
      }
      out += "/" + std::to_string(int(cell->cellType()));
    }
  }
  return out;
}


// Names the table and gives it a column of each type (the unknown one included) and two rows;
// the id columns name ids[0] to ids[4] (one cell a null id).
inline void dataTableFillEveryKind(OdDbDataTable* table, const OdDbObjectId ids[5])
{
  using Cell = OdDbDataCell;
  table->setTableName(OdString("every kind"));
  // The order here is the column order, and the rows below follow it.
  const Cell::CellType kinds[] = {Cell::kUnknown, Cell::kInteger, Cell::kDouble, Cell::kText, Cell::kPoint,
                                  Cell::kObjectId, Cell::kHardOwnerId, Cell::kSoftOwnerId, Cell::kHardPtrId,
                                  Cell::kSoftPtrId, Cell::kBool, Cell::kVector};
  // Columns come before rows, since a row must bring one cell per column. The name carries the
  // type's number, as in "c3" for text.
  for (Cell::CellType kind : kinds) table->appendColumn(kind, OdString("c") + OdString(std::to_string(int(kind)).c_str()));
  for (int r = 0; r < 2; ++r) {
    OdDbDataCellArray row;
    for (Cell::CellType kind : kinds) {
      OdDbDataCellPtr cell = Cell::createObject();
      switch (kind) {
        case Cell::kInteger: cell->setInteger(-5 + r); break;
        case Cell::kDouble: cell->setDouble(2.5 * (r + 1)); break;
        // The second row has an empty text, so that a zero length goes through the filing as well.
        case Cell::kText: cell->setString(r ? OdString("") : OdString("text")); break;
        case Cell::kPoint: cell->setPoint(OdGePoint3d(1, 2, 3 + r)); break;
        case Cell::kObjectId: cell->setObjectId(ids[0]); break;
        case Cell::kHardOwnerId: cell->setHardOwnerId(ids[1]); break;
        case Cell::kSoftOwnerId: cell->setSoftOwnerId(ids[2]); break;
        // The null id of the second row, to be kept as null by the filing.
        case Cell::kHardPtrId: cell->setHardPtrId(r ? OdDbObjectId() : ids[3]); break;
        case Cell::kSoftPtrId: cell->setSoftPtrId(ids[4]); break;
        case Cell::kBool: cell->setBool(r == 0); break;
        case Cell::kVector: cell->setVector(OdGeVector3d(0, 1, r)); break;
        // The cell of the column of no type stays as created, with kind 0.
        default: break;
      }
      row.push_back(cell);
    }
    table->appendRow(row);
  }
}
