// The DXF forms of the table content parts.
#include "database/tables/OdTableContentDxf.h"
#include "database/filing/OdDbDxfFiler.h"

namespace
{
// Writes the parts of a table content as nested DXF sub-records between begin and end strings, and
// reads them back. The reading side mirrors the writers: a Reader method takes over after a label
// or marker was consumed and returns once its part is used up, so codes that mean different things
// at different depths reach the right loop. Counts must precede their items, since slot refuses
// whatever exceeds the announced number. Such a refusal sets Reader's failed flag, which ends the
// enclosing loops one after the other. odLinkedTableReadDxf collects in local lists and changes
// the body only after all checks have passed.
OdString text(const char16_t* t) { return OdString(t); }

// One reading pass over a sub-record: its items up to the 309 whose text is the end marker
// (consumed) or the end of the object's data. A 309 with another text is passed over unless
// take wants it. take(code) reads the item's value or leaves it (it is then skipped); it
// returns false to end the sub-record early (after reading what ends it).
template <class Take>
void subRecord(OdDbDxfFiler* filer, const char16_t* endMarker, Take take)
{
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 309) {
      const OdString marker = filer->readString();
      // With a null endMarker no 309 ends the pass. That suits items made of several sub-records,
      // whose inner end markers must not stop the loop; there take returns false after the last
      // one.
      if (endMarker && marker == text(endMarker)) return;
      continue;
    }
    if (!take(code)) return;
  }
}

// An item that a counted list receives at index: appended when it is the next one, refused
// beyond the count announced (a count of -1: none announced).
template <class Array>
typename Array::value_type* slot(Array& list, OdInt64 announced, OdInt64 index)
{
  // With 2 announced, the indexes 0 and 1 give an item and 2 gives null. Before a count was read
  // the limit is 0, so an item that comes ahead of its count is refused.
  if (index < 0 || index >= announced) return nullptr;
  while (OdInt64(list.size()) <= index) list.push_back(typename Array::value_type());
  // The same index may be asked for repeatedly, which is how several groups fill one item. The
  // pointer holds until the list grows again.
  return &list[unsigned(index)];
}

OdInt64 announcedCount(OdDbDxfFiler* filer)
{
  const OdInt32 n = filer->readInt32();
  // A negative count becomes 0, so that any item after it is refused.
  return n < 0 ? 0 : n;
}

void readValue(OdValue& value, OdDbDxfFiler* filer) { value.dxfInFields(filer); }

// ---- writing ------------------------------------------------------------------------------

void writeContent(const OdCellContent& content, OdDbDxfFiler* filer)
{
  filer->writeString(302, text(u"CONTENT"));
  filer->writeString(1, text(u"CELLCONTENT_BEGIN"));
  filer->writeInt32(90, content.m_contentType);
  // As in the DWG form, the type decides between a value, an id and neither.
  if (content.m_contentType == OdCellContent::kValue) {
    filer->writeString(300, text(u"VALUE"));
    content.m_value.dxfOutFields(filer);
  } else if (content.m_contentType == OdCellContent::kField || content.m_contentType == OdCellContent::kBlock) {
    filer->writeObjectId(340, content.m_objectId);
  }
  filer->writeInt32(91, OdInt32(content.m_attributes.size()));
  for (unsigned i = 0; i < content.m_attributes.size(); ++i) {
    filer->writeObjectId(330, content.m_attributes[i].m_attDefId);
    filer->writeString(301, content.m_attributes[i].m_value);
    // The position is written from the loop, not from m_index. It must stay the last group of an
    // attribute, because linkedContent moves on to the next attribute when it meets 92.
    filer->writeInt32(92, OdInt32(i + 1));
  }
  filer->writeString(309, text(u"CELLCONTENT_END"));
  filer->writeString(1, text(u"FORMATTEDCELLCONTENT_BEGIN"));
  filer->writeInt16(170, OdInt16(content.m_hasContentFormat));
  // With 0 only the switch stands between the two markers.
  if (content.m_hasContentFormat != 0) {
    odCellContentFormatWriteDxf(content.m_format, filer);
  }
  filer->writeString(309, text(u"FORMATTEDCELLCONTENT_END"));
}

// The formatted and table sub-records of a column or a row (kind "COLUMN" or "ROW"): its
// format, cell style and width or height.
void writeFormattedAndTable(OdDbDxfFiler* filer, const char16_t* kind, const OdCellFormat& format, OdInt32 cellStyleId,
                            double size)
{
  // The names are put together from kind: "ROW" gives FORMATTEDTABLEDATAROW_BEGIN, ROWTABLEFORMAT
  // and TABLEROW_BEGIN. They must match the literals in Reader::column and Reader::row, which also
  // rely on the TABLE part coming last.
  const OdString k(kind);
  filer->writeString(1, OdString(u"FORMATTEDTABLEDATA") + k + OdString(u"_BEGIN"));
  filer->writeString(300, k + OdString(u"TABLEFORMAT"));
  odCellFormatWriteDxf(format, filer);
  filer->writeString(309, OdString(u"FORMATTEDTABLEDATA") + k + OdString(u"_END"));
  filer->writeString(1, OdString(u"TABLE") + k + OdString(u"_BEGIN"));
  filer->writeInt32(90, cellStyleId);
  filer->writeDouble(40, size);
  filer->writeString(309, OdString(u"TABLE") + k + OdString(u"_END"));
}

// A cell is three sub-records in a fixed order: linked data, format, table part. Reader::cell
// stops after the third, so anything written behind it would fall to the row's loop.
void writeCell(const OdLinkedCell& cell, OdDbDxfFiler* filer)
{
  filer->writeString(300, text(u"CELL"));
  filer->writeString(1, text(u"LINKEDTABLEDATACELL_BEGIN"));
  filer->writeInt32(90, cell.m_state);
  // The tool tip shares code 300 with the labels around it and is told apart by its place: inside
  // the linked data of a cell a 300 is the tip.
  filer->writeString(300, cell.m_toolTip);
  filer->writeInt32(91, cell.m_customData);
  filer->writeString(301, text(u"CUSTOMDATA"));
  odDataMapWriteDxf(cell.m_dataMap, filer);
  filer->writeInt32(92, cell.m_hasDataLink);
  if (cell.m_hasDataLink != 0) {
    filer->writeObjectId(340, cell.m_dataLinkId);
    filer->writeInt32(93, cell.m_linkedRowCount);
    filer->writeInt32(94, cell.m_linkedColumnCount);
    filer->writeInt32(96, cell.m_linkOptions);
  }
  filer->writeInt32(95, OdInt32(cell.m_contents.size()));
  for (const OdCellContent& content : cell.m_contents) writeContent(content, filer);
  filer->writeString(309, text(u"LINKEDTABLEDATACELL_END"));
  filer->writeString(1, text(u"FORMATTEDTABLEDATACELL_BEGIN"));
  filer->writeString(300, text(u"CELLTABLEFORMAT"));
  odCellFormatWriteDxf(cell.m_format, filer);
  filer->writeString(309, text(u"FORMATTEDTABLEDATACELL_END"));
  filer->writeString(1, text(u"TABLECELL_BEGIN"));
  filer->writeInt32(90, cell.m_cellStyleId);
  // Two groups of code 91 follow each other, first the switch and then the geometry value.
  // Reader::tableCell tells them apart by their order alone.
  filer->writeInt32(91, cell.m_hasGeometry);
  if (cell.m_hasGeometry != 0) {
    filer->writeInt32(91, cell.m_geometryValue);
    filer->writeDouble(40, cell.m_geometryDoubleA);
    filer->writeDouble(41, cell.m_geometryDoubleB);
    filer->writeObjectId(330, cell.m_geometryObjectId);
    filer->writeInt32(92, cell.m_geometryItemCount);
  }
  filer->writeString(309, text(u"TABLECELL_END"));
}

// ---- reading ------------------------------------------------------------------------------

struct Reader
{
  OdDbDxfFiler* filer;
  // Set by any refused item and not cleared again within a Reader. The loops return !failed after
  // nested calls, so an error deep in a cell ends the cell, the row and the table in turn.
  bool failed = false;

  bool dataMap(OdDataMap& map)
  {
    if (!odDataMapReadDxf(map, filer)) failed = true;
    return !failed;
  }

  void content(OdCellContent& content)
  {
    // No end marker, because a content spans two sub-records, CELLCONTENT and
    // FORMATTEDCELLCONTENT.
    subRecord(filer, nullptr, [&](int code) {
      if (code == 1) {
        const OdString marker = filer->readString();
        if (marker == text(u"CELLCONTENT_BEGIN")) {
          linkedContent(content);
        } else if (marker == text(u"FORMATTEDCELLCONTENT_BEGIN")) {
          formattedContent(content);
          // The format part closes the content. Reading on would swallow the 302 label of the
          // cell's next content.
          return false;
        }
      } else if (code == 300 && filer->readString() == text(u"VALUE")) {
        // A value found between the sub-records is read and dropped, so that its groups are not
        // taken for those of the content.
        OdValue dropped;
        readValue(dropped, filer);
      }
      return !failed;
    });
  }

  void linkedContent(OdCellContent& content)
  {
    OdInt64 announced = 0, current = 0;
    OdArray<OdCellAttribute> attributes;
    subRecord(filer, u"CELLCONTENT_END", [&](int code) {
      OdCellAttribute* a = nullptr;
      switch (code) {
        case 90: content.m_contentType = filer->readInt32(); break;
        case 91: announced = announcedCount(filer); break;
        // The three codes fill the attribute at current, and 92 completes it. With 2 announced,
        // the groups 330, 301, 92 go to index 0 and the same three again to index 1; one more 330
        // asks for index 2 and fails.
        case 330: case 301: case 92:
          a = slot(attributes, announced, current);
          if (!a) {
            failed = true;
            return false;
          }
          if (code == 330) a->m_attDefId = filer->readObjectId();
          else if (code == 301) a->m_value = filer->readString();
          else {
            a->m_index = filer->readInt32();
            ++current;
          }
          break;
        case 300:
          if (filer->readString() == text(u"VALUE")) readValue(content.m_value, filer);
          break;
        case 340: content.m_objectId = filer->readObjectId(); break;
        default: break;
      }
      return true;
    });
    content.m_attributes = attributes;
  }

  void formattedContent(OdCellContent& content)
  {
    subRecord(filer, u"FORMATTEDCELLCONTENT_END", [&](int code) {
      if (code == 170) {
        content.m_hasContentFormat = filer->readInt16();
      } else if (code == 300 && filer->readString() == text(u"CONTENTFORMAT")) {
        odCellContentFormatReadDxf(content.m_format, filer);
      }
      return true;
    });
  }

  void cell(OdLinkedCell& cell)
  {
    subRecord(filer, nullptr, [&](int code) {
      if (code != 1) return true;
      const OdString marker = filer->readString();
      if (marker == text(u"LINKEDTABLEDATACELL_BEGIN")) {
        linkedCell(cell);
      } else if (marker == text(u"FORMATTEDTABLEDATACELL_BEGIN")) {
        formatted(cell.m_format, u"CELLTABLEFORMAT", u"FORMATTEDTABLEDATACELL_END");
      } else if (marker == text(u"TABLECELL_BEGIN")) {
        tableCell(cell);
        // The table part is the last of the cell, so control goes back to the row before the next
        // CELL label.
        return false;
      }
      return !failed;
    });
  }

  void linkedCell(OdLinkedCell& cell)
  {
    subRecord(filer, u"LINKEDTABLEDATACELL_END", [&](int code) {
      switch (code) {
        case 90: cell.m_state = filer->readInt32(); break;
        case 91: cell.m_customData = filer->readInt32(); break;
        case 92: cell.m_hasDataLink = filer->readInt32(); break;
        case 93: cell.m_linkedRowCount = filer->readInt32(); break;
        case 94: cell.m_linkedColumnCount = filer->readInt32(); break;
        // The count is read past and not used: contents are appended as their 302 labels appear,
        // without slot.
        case 95: filer->readInt32(); break;
        case 96: cell.m_linkOptions = filer->readInt32(); break;
        case 300: cell.m_toolTip = filer->readString(); break;
        case 301:
          if (filer->readString() == text(u"CUSTOMDATA")) dataMap(cell.m_dataMap);
          break;
        case 302:
          if (filer->readString() == text(u"CONTENT")) {
            // The content is appended first and filled in place. The reference from last() stays
            // good because content() does not add to the cell's list.
            cell.m_contents.push_back(OdCellContent());
            content(cell.m_contents.last());
          }
          break;
        case 340: cell.m_dataLinkId = filer->readObjectId(); break;
        default: break;
      }
      return !failed;
    });
  }

  void tableCell(OdLinkedCell& cell)
  {
    int seen91 = 0;
    subRecord(filer, u"TABLECELL_END", [&](int code) {
      switch (code) {
        case 40: cell.m_geometryDoubleA = filer->readDouble(); break;
        case 41: cell.m_geometryDoubleB = filer->readDouble(); break;
        case 90: cell.m_cellStyleId = filer->readInt32(); break;
        // The first 91 goes to m_hasGeometry and the second to m_geometryValue: 91 = 1 and then 91
        // = 4 give the switch 1 and the value 4. A cell without geometry has just the first.
        case 91: (seen91++ % 2 == 0 ? cell.m_hasGeometry : cell.m_geometryValue) = filer->readInt32(); break;
        case 92: cell.m_geometryItemCount = filer->readInt32(); break;
        case 330: cell.m_geometryObjectId = filer->readObjectId(); break;
        default: break;
      }
      return true;
    });
  }

  // A formatted column, row or cell sub-record: its format after the label.
  void formatted(OdCellFormat& format, const char16_t* label, const char16_t* endMarker)
  {
    subRecord(filer, endMarker, [&](int code) {
      // The string is read only for code 300, thanks to the short circuit; a 300 with another text
      // is consumed and ignored.
      if (code == 300 && filer->readString() == text(label)) odCellFormatReadDxf(format, filer);
      return true;
    });
  }

  // The table sub-record of a column or row: its cell style and its width or height.
  void tablePart(OdInt32& cellStyleId, double& size, const char16_t* endMarker)
  {
    subRecord(filer, endMarker, [&](int code) {
      if (code == 40) size = filer->readDouble();
      else if (code == 90) cellStyleId = filer->readInt32();
      return true;
    });
  }

  void column(OdLinkedColumn& column)
  {
    subRecord(filer, nullptr, [&](int code) {
      if (code != 1) return true;
      const OdString marker = filer->readString();
      if (marker == text(u"LINKEDTABLEDATACOLUMN_BEGIN")) {
        // The linked data has a loop of its own, since 300 is the column's name here and a label
        // elsewhere. The outer loop goes on with the format and table parts.
        subRecord(filer, u"LINKEDTABLEDATACOLUMN_END", [&](int inner) {
          if (inner == 91) column.m_customData = filer->readInt32();
          else if (inner == 300) column.m_name = filer->readString();
          else if (inner == 301 && filer->readString() == text(u"CUSTOMDATA")) dataMap(column.m_dataMap);
          return !failed;
        });
      } else if (marker == text(u"FORMATTEDTABLEDATACOLUMN_BEGIN")) {
        formatted(column.m_format, u"COLUMNTABLEFORMAT", u"FORMATTEDTABLEDATACOLUMN_END");
      } else if (marker == text(u"TABLECOLUMN_BEGIN")) {
        tablePart(column.m_cellStyleId, column.m_width, u"TABLECOLUMN_END");
        // Ends the column so that the next COLUMN label is left to odLinkedTableReadDxf.
        return false;
      }
      return !failed;
    });
  }

  void row(OdLinkedRow& row)
  {
    if (filer->atEndOfObjectData()) return;
    if (filer->nextCode() != 1) {
      // The code was already taken from the filer, so it is put back for the caller's loop. The
      // row then stays without cells.
      filer->pushBack();
      return;
    }
    if (filer->readString() != text(u"LINKEDTABLEDATAROW_BEGIN")) return;
    OdInt64 announced = 0, current = 0;
    // LINKEDTABLEDATAROW_END is passed over on purpose, as the row's format and table parts come
    // after it; TABLEROW ends the row.
    subRecord(filer, nullptr, [&](int code) {
      switch (code) {
        case 1: {
          const OdString marker = filer->readString();
          if (marker == text(u"FORMATTEDTABLEDATAROW_BEGIN")) {
            formatted(row.m_format, u"ROWTABLEFORMAT", u"FORMATTEDTABLEDATAROW_END");
          } else if (marker == text(u"TABLEROW_BEGIN")) {
            tablePart(row.m_cellStyleId, row.m_height, u"TABLEROW_END");
            return false;
          }
          break;
        }
        // Here 90 is the number of cells. The 90 with the row's cell style lies behind
        // TABLEROW_BEGIN and is read by tablePart.
        case 90: announced = announcedCount(filer); break;
        case 91: row.m_customData = filer->readInt32(); break;
        case 300:
          if (filer->readString() == text(u"CELL")) {
            // The index moves on with the label, because cell() consumes the whole cell. With 2
            // cells announced, a third CELL label sets failed.
            OdLinkedCell* c = slot(row.m_cells, announced, current++);
            if (!c) {
              failed = true;
              return false;
            }
            cell(*c);
          }
          break;
        case 301:
          if (filer->readString() == text(u"CUSTOMDATA")) dataMap(row.m_dataMap);
          break;
        default: break;
      }
      return !failed;
    });
  }
};
}  // namespace

void odDataMapWriteDxf(const OdDataMap& map, OdDbDxfFiler* filer)
{
  filer->writeString(1, text(u"DATAMAP_BEGIN"));
  // The count goes before the entries, as odDataMapReadDxf refuses an entry it has not been told
  // of.
  filer->writeInt32(90, OdInt32(map.size()));
  for (const OdDataMapItem& item : map) {
    filer->writeString(300, item.m_key);
    filer->writeString(301, text(u"DATAMAP_VALUE"));
    item.m_value.dxfOutFields(filer);
  }
  filer->writeString(309, text(u"DATAMAP_END"));
}

bool odDataMapReadDxf(OdDataMap& map, OdDbDxfFiler* filer)
{
  if (filer->atEndOfObjectData()) return true;
  if (filer->nextCode() != 1) {
    // A missing map is no error: the code goes back to the filer, the map keeps its entries and
    // the result is true.
    filer->pushBack();
    return true;
  }
  if (filer->readString() != text(u"DATAMAP_BEGIN")) return true;
  OdInt64 announced = 0, current = 0;
  OdDataMap read;
  bool ok = true;
  subRecord(filer, u"DATAMAP_END", [&](int code) {
    if (code == 90) {
      announced = announcedCount(filer);
    } else if (code == 300 || code == 301) {
      OdDataMapItem* item = slot(read, announced, current);
      // Sets the result and ends the pass in one step.
      if (!item) return ok = false;
      if (code == 300) {
        item->m_key = filer->readString();
      } else if (filer->readString() == text(u"DATAMAP_VALUE")) {
        readValue(item->m_value, filer);
        // An entry is complete with its value, so the key on 300 and the value on 301 land in the
        // same item and the next key opens a new one.
        ++current;
      }
    }
    return true;
  });
  // Entries read before a failure are handed over too; the false result is what lets
  // odLinkedTableReadDxf discard the whole table.
  map = read;
  return ok;
}

void odLinkedTableWriteDxf(const OdTableContentBody& body, OdDbDxfFiler* filer)
{
  filer->writeSubclassMarker(text(u"AcDbLinkedTableData"));
  filer->writeInt32(90, OdInt32(body.m_columns.size()));
  for (const OdLinkedColumn& column : body.m_columns) {
    filer->writeString(300, text(u"COLUMN"));
    filer->writeString(1, text(u"LINKEDTABLEDATACOLUMN_BEGIN"));
    filer->writeString(300, column.m_name);
    filer->writeInt32(91, column.m_customData);
    filer->writeString(301, text(u"CUSTOMDATA"));
    odDataMapWriteDxf(column.m_dataMap, filer);
    filer->writeString(309, text(u"LINKEDTABLEDATACOLUMN_END"));
    writeFormattedAndTable(filer, u"COLUMN", column.m_format, column.m_cellStyleId, column.m_width);
  }
  filer->writeInt32(91, OdInt32(body.m_rows.size()));
  for (const OdLinkedRow& row : body.m_rows) {
    filer->writeString(301, text(u"ROW"));
    filer->writeString(1, text(u"LINKEDTABLEDATAROW_BEGIN"));
    // The count stands inside the row's sub-record and ahead of the cells, where Reader::row needs
    // it to accept them.
    filer->writeInt32(90, OdInt32(row.m_cells.size()));
    for (const OdLinkedCell& cell : row.m_cells) writeCell(cell, filer);
    filer->writeInt32(91, row.m_customData);
    filer->writeString(301, text(u"CUSTOMDATA"));
    odDataMapWriteDxf(row.m_dataMap, filer);
    filer->writeString(309, text(u"LINKEDTABLEDATAROW_END"));
    // Written after LINKEDTABLEDATAROW_END, and its TABLEROW part is what tells the reader that
    // the row is over.
    writeFormattedAndTable(filer, u"ROW", row.m_format, row.m_cellStyleId, row.m_height);
  }
}

OdResult odLinkedTableReadDxf(OdTableContentBody& body, OdDbDxfFiler* filer)
{
  // Without this subclass the body stays as it is, and that counts as success.
  if (!filer->atSubclass(text(u"AcDbLinkedTableData"))) return eOk;
  Reader reader{filer};
  OdInt64 columnsAnnounced = 0, rowsAnnounced = 0, idsAnnounced = 0;
  OdArray<OdLinkedColumn> columns;
  OdArray<OdLinkedRow> rows;
  OdArray<OdDbObjectId> ids;
  OdInt64 column = 0, row = 0, id = 0;
  while (!reader.failed && !filer->atEndOfObjectData()) {
    // Only codes between columns and rows arrive here, since the Reader methods consume the groups
    // inside them. That is why 90 and 91 can be the table's counts although cells and rows use
    // them as well.
    const int code = filer->nextCode();
    switch (code) {
      case 90: columnsAnnounced = announcedCount(filer); break;
      case 91: rowsAnnounced = announcedCount(filer); break;
      case 92: idsAnnounced = announcedCount(filer); break;
      case 300:
        if (filer->readString() == text(u"COLUMN")) {
          // The index grows with each label, so one COLUMN more than announced gives null and ends
          // the loop.
          OdLinkedColumn* c = slot(columns, columnsAnnounced, column++);
          if (c) reader.column(*c);
          else reader.failed = true;
        }
        break;
      case 301:
        if (filer->readString() == text(u"ROW")) {
          OdLinkedRow* r = slot(rows, rowsAnnounced, row++);
          if (r) reader.row(*r);
          else reader.failed = true;
        }
        break;
      case 360: {
        OdDbObjectId* i = slot(ids, idsAnnounced, id++);
        if (i) *i = filer->readObjectId();
        else reader.failed = true;
        break;
      }
      default: break;
    }
  }
  if (reader.failed) return eInvalidIndex;
  OdTableContentBody read;
  // A scratch body lets the rectangle test run before the caller's body is changed. Three columns
  // with a row of two cells give eInvalidIndex.
  read.m_columns = columns;
  read.m_rows = rows;
  if (!odTableContentIsRectangular(read)) return eInvalidIndex;
  // The three lists are replaced together; every error return lies above, so a failed read leaves
  // the old content whole.
  body.m_columns = columns;
  body.m_rows = rows;
  body.m_fieldIds = ids;
  return eOk;
}

void odFormattedTableWriteDxf(const OdTableContentBody& body, OdDbDxfFiler* filer)
{
  filer->writeSubclassMarker(text(u"AcDbFormattedTableData"));
  filer->writeString(300, text(u"TABLEFORMAT"));
  odCellFormatWriteDxf(body.m_tableFormat, filer);
  filer->writeInt32(90, OdInt32(body.m_mergedRanges.size()));
  for (const OdCellRange& range : body.m_mergedRanges) {
    filer->writeInt32(91, range.m_topRow);
    filer->writeInt32(92, range.m_leftColumn);
    filer->writeInt32(93, range.m_bottomRow);
    filer->writeInt32(94, range.m_rightColumn);
  }
}

OdResult odFormattedTableReadDxf(OdTableContentBody& body, OdDbDxfFiler* filer)
{
  if (!filer->atSubclass(text(u"AcDbFormattedTableData"))) return eOk;
  OdInt64 announced = 0, current = 0;
  OdArray<OdCellRange> ranges;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    // The four codes fill the range at current, and 94 completes it, so the right column has to
    // come last, as the writer puts it.
    if (code >= 91 && code <= 94) {
      OdCellRange* range = slot(ranges, announced, current);
      // The old merged ranges survive this return, but a table format met earlier has already been
      // read into the body.
      if (!range) return eInvalidIndex;
      const OdInt32 value = filer->readInt32();
      if (code == 91) range->m_topRow = value;
      else if (code == 92) range->m_leftColumn = value;
      else if (code == 93) range->m_bottomRow = value;
      else {
        range->m_rightColumn = value;
        ++current;
      }
    } else if (code == 90) {
      announced = announcedCount(filer);
    } else if (code == 300 && filer->readString() == text(u"TABLEFORMAT")) {
      // Takes over right after the label and reads straight into the body. The 90 and 91 to 94
      // handled above are those found outside this format.
      odCellFormatReadDxf(body.m_tableFormat, filer);
    }
  }
  // Replaces the list even when no range was read, so earlier ranges do not linger.
  body.m_mergedRanges = ranges;
  return eOk;
}
