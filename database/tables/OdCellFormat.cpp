// OdCellFormat: defaults, comparison, and the DWG and DXF forms of the table format, its
// content format, margins and borders, and of the cell style part.
#include "database/tables/OdCellFormat.h"
#include <cmath>
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/core/audit/OdDbLoadRepairs.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectTexts.h"
#include "runtime/color/OdCmColorValue.h"

namespace
{
// An absolute tolerance, not scaled to the numbers compared: 0 and 5e-11 count as equal, 0 and
// 2e-10 do not.
const double kTolerance = 1e-10;
const OdUInt8 kMethodByBlock = 0xC1;
// Besides being the default background, this method is the test for an unfilled cell: both readers
// derive m_isBackgroundFilled from it.
const OdUInt8 kMethodNone = 0xC8;

bool near(double a, double b) { return std::fabs(a - b) <= kTolerance; }
}  // namespace

OdCellGridFormat::OdCellGridFormat() : m_color(OdCmColor::constructWithMethod(kMethodByBlock)) {}

// The line spacing is compared within the tolerance and the other members exactly. The override
// mask and the m_isSet flag take no part, so a set grid can equal an unset one.
bool OdCellGridFormat::operator==(const OdCellGridFormat& other) const
{
  return m_lineWeight == other.m_lineWeight && m_visibility == other.m_visibility && m_color == other.m_color &&
         m_edge == other.m_edge && m_lineStyle == other.m_lineStyle && m_linetype == other.m_linetype &&
         near(m_doubleLineSpacing, other.m_doubleLineSpacing);
}

OdCellFormat::OdCellFormat()
    : m_contentColor(OdCmColor::constructWithMethod(kMethodByBlock)),
      m_backgroundColor(OdCmColor::constructWithMethod(kMethodNone))
{
  // Each grid gets one bit as its edge: 1, 2, 4, 8, 16 and 32 for k = 0 to 5. gridIndex and grid
  // look grids up by this bit, so the values must stay distinct.
  for (int k = 0; k < kGrids; ++k) {
    m_grids[k].m_edge = 1 << k;
    m_margins[k] = 0.06;
  }
}

// A comparison of appearance, narrower than carriesData: masks, flags, layout, margins and the
// value format text are left out. Rotation and scale use the tolerance, while the text height must
// match exactly.
bool OdCellFormat::operator==(const OdCellFormat& other) const
{
  if (m_cellStyleId != other.m_cellStyleId || m_textStyle != other.m_textStyle || m_textHeight != other.m_textHeight ||
      m_alignment != other.m_alignment || m_contentColor != other.m_contentColor || m_dataType != other.m_dataType ||
      m_unitType != other.m_unitType || !near(m_rotation, other.m_rotation) || !near(m_scale, other.m_scale) ||
      m_backgroundColor != other.m_backgroundColor || m_isBackgroundFilled != other.m_isBackgroundFilled)
    return false;
  for (int k = 0; k < kGrids; ++k)
    if (m_grids[k] != other.m_grids[k]) return false;
  return true;
}

// Compares with a freshly built format, so the defaults are kept in one place and a changed
// default is followed here by itself. The numbers are compared exactly, without the tolerance.
bool OdCellFormat::carriesData() const
{
  const OdCellFormat fresh;
  if (m_overrideMask != fresh.m_overrideMask || m_tableFlags != fresh.m_tableFlags ||
      m_backgroundColor != fresh.m_backgroundColor || m_contentLayout != fresh.m_contentLayout ||
      m_propertyMask != fresh.m_propertyMask || m_propertyFlags != fresh.m_propertyFlags ||
      m_dataType != fresh.m_dataType || m_unitType != fresh.m_unitType || m_valueFormat != fresh.m_valueFormat ||
      m_rotation != fresh.m_rotation || m_scale != fresh.m_scale || m_alignment != fresh.m_alignment ||
      m_contentColor != fresh.m_contentColor || m_textStyle != fresh.m_textStyle ||
      m_textHeight != fresh.m_textHeight || m_marginsSet != fresh.m_marginsSet)
    return true;
  // A grid counts through its m_isSet flag and the margins through m_marginsSet; altered values
  // without the flag do not make the format carry data.
  for (const OdCellGridFormat& grid : m_grids)
    if (grid.m_isSet) return true;
  return false;
}

// Copies the same eleven fields that fileContentPartDwg files and that the DXF content format
// holds; a field added to one belongs in the others too. Background, margins, grids and cell style
// stay as they are.
void OdCellFormat::assignContent(const OdCellFormat& other)
{
  m_propertyMask = other.m_propertyMask;
  m_propertyFlags = other.m_propertyFlags;
  m_textStyle = other.m_textStyle;
  m_textHeight = other.m_textHeight;
  m_alignment = other.m_alignment;
  m_contentColor = other.m_contentColor;
  m_dataType = other.m_dataType;
  m_unitType = other.m_unitType;
  m_valueFormat = other.m_valueFormat;
  m_rotation = other.m_rotation;
  m_scale = other.m_scale;
}

// An unknown edge gives index 0, so the result can be used as an index without a test; a caller
// that must notice an unknown edge uses grid, which gives null.
int OdCellFormat::gridIndex(OdInt32 edge) const
{
  for (int k = 0; k < kGrids; ++k)
    if (m_grids[k].m_edge == edge) return k;
  return 0;
}

OdCellGridFormat* OdCellFormat::grid(OdInt32 edge)
{
  for (OdCellGridFormat& each : m_grids)
    if (each.m_edge == edge) return &each;
  return nullptr;
}

const OdCellGridFormat* OdCellFormat::grid(OdInt32 edge) const
{
  // The cast lets both overloads share one search; the non-const one changes nothing itself.
  return const_cast<OdCellFormat*>(this)->grid(edge);
}

// ---- DWG --------------------------------------------------------------------------------------

// The colours of these records are in the full form whatever the file version: an int16 0,
// the packed colour word, a byte of name flags (1 colour name, 2 book name) and the names.
void odTableColorDwg(DwgReader& io, OdCmColor& color)
{
  io.constInt16(0);
  OdUInt32 value = 0;
  io.int32(value);
  OdUInt8 flags = 0;
  io.uint8(flags);
  OdString name, book;
  // The flags decide which texts follow, so both must be tested in this order, colour name before
  // book name, to leave the reader at the next field.
  if (flags & 1) io.text(name);
  if (flags & 2) io.text(book);
  // An index that names no colour (another program writes -1) is read as by block, the colour
  // of these records that says nothing of its own, and the read notes the repair.
  if (OdCmColorValue::colorMethod(value) == OdCmColorValue::kByACI && (value & 0xFFFF) > 257) {
    // The repair is noted only when a file is being read and there is an object to name in the
    // note. The value is replaced below in either case.
    if (io.isFile() && io.owner() && io.database()) {
      OdString found;
      // The low 16 bits are shown as a signed number, so a stored 0xFFFF is reported as -1 and 300
      // as 300.
      found.format(OD_T("Color index %d"), int(OdInt16(value & 0xFFFF)));
      odDbNoteLoadRepair(io.database(), io.owner()->objectId(), odDbObjectToStr(io.owner()), found,
                         OD_T("Not 0..257"), OD_T("Set to ByBlock"));
    }
    value = OdUInt32(OdCmColorValue::kByBlock) << 24;
  }
  color.setColor(value);
  // A book name that came without a colour name has been read to keep the position, but is not
  // set.
  if (!name.isEmpty()) color.setNames(name, book);
}

void odTableColorDwg(DwgWriter& io, const OdCmColor& color)
{
  io.constInt16(0);
  io.int32(color.color());
  // Names are filed just for a colour held by value: both names give 1 | 2 = 3, a colour name
  // alone 1, and an index or by-block colour 0, after which no text follows.
  const OdUInt8 flags = OdUInt8(color.isByColor() ? (color.colorName().isEmpty() ? 0 : 1) | (color.bookName().isEmpty() ? 0 : 2) : 0);
  io.uint8(flags);
  if (flags & 1) io.text(color.colorName());
  if (flags & 2) io.text(color.bookName());
}

namespace
{
// One body serves both directions: Io is the reader or the writer, and Self is const when writing.
// The order of the calls is therefore the file layout, and moving a line changes reading and
// writing together.
template <class Io, class Self>
void fileGridDwg(Io& io, Self& g)
{
  io.int32(g.m_edge);
  // Reading: a grid announced with edge 0 ends there.
  if constexpr (Io::kReading)
    if (g.m_edge == 0) return;
  io.int32(g.m_overrideMask);
  io.int32(g.m_lineStyle);
  odTableColorDwg(io, g.m_color);
  io.int32(g.m_lineWeight);
  io.hardPointer(g.m_linetype);
  io.converted(g.m_visibility, [](OdInt32 v) { return OdInt32(v != 0 ? 1 : 0); }, [](OdInt32 v) { return v; },
               [](auto& inner, auto& v) { inner.int32(v); });
  io.real(g.m_doubleLineSpacing);
}

// The content part stands inside the table format and is also filed alone through
// odCellContentPartDwg, so a change here alters both records.
template <class Io, class Self>
void fileContentPartDwg(Io& io, Self& f)
{
  io.int32(f.m_propertyMask);
  io.int32(f.m_propertyFlags);
  io.int32(f.m_dataType);
  io.int32(f.m_unitType);
  io.text(f.m_valueFormat);
  io.real(f.m_rotation);
  io.real(f.m_scale);
  io.int32(f.m_alignment);
  odTableColorDwg(io, f.m_contentColor);
  io.hardPointer(f.m_textStyle);
  io.real(f.m_textHeight);
}

template <class Io, class Self>
void fileFormatDwg(Io& io, Self& f)
{
  io.int32(f.m_kind);
  io.int16(f.m_hasData);
  // A format without data ends after these two fields; when reading, all other members keep the
  // values they had.
  if (f.m_hasData == 0) return;
  io.int32(f.m_overrideMask);
  io.int32(f.m_tableFlags);
  odTableColorDwg(io, f.m_backgroundColor);
  // The fill flag is not filed. It follows from the background colour just read: any method other
  // than kMethodNone means filled.
  io.onRead(f, [](auto& read) { read.m_isBackgroundFilled = read.m_backgroundColor.colorMethod() != kMethodNone; });
  io.int32(f.m_contentLayout);
  fileContentPartDwg(io, f);
  io.int16(f.m_marginsSet);
  // Only 1 announces the margins.
  if (f.m_marginsSet == 1)
    for (auto& margin : f.m_margins) io.real(margin);
  OdUInt32 set = 0;
  // When writing, this count must match the grids the last loop files, which is why both test
  // m_isSet.
  for (const OdCellGridFormat& g : f.m_grids) set += g.m_isSet ? 1 : 0;
  // A grid takes at least the two bits of its edge.
  if (!io.count32(set, 2)) return;
  if constexpr (Io::kReading) {
    // Each grid read lands on the grid of its edge (the first one when no grid has it).
    for (OdUInt32 i = 0; i < set; ++i) {
      OdCellGridFormat read;
      fileGridDwg(io, read);
      // Such a record consisted of its edge alone, so there is nothing to store and the next one
      // starts right after it.
      if (read.m_edge == 0) continue;
      read.m_isSet = true;
      // The whole grid is replaced, its edge included: edge 4 lands on the third grid, while an
      // unknown edge 64 lands on the first, which then answers to 64 instead of 1.
      OdCellGridFormat* target = f.grid(read.m_edge);
      *(target ? target : &f.m_grids[0]) = read;
    }
  } else {
    for (const OdCellGridFormat& g : f.m_grids)
      if (g.m_isSet) fileGridDwg(io, g);
  }
}

template <class Io, class Self>
void fileStyleDwg(Io& io, Self& f)
{
  io.int32(f.m_cellStyleId);
  io.int32(f.m_cellStyleClass);
  io.text(f.m_cellStyleName);
}
}  // namespace

// The templates above are local to this source, so these plain functions are what other sources
// can call, one pair for each record: table format, content part and cell style.
void odCellFormatDwg(DwgReader& io, OdCellFormat& format) { fileFormatDwg(io, format); }
void odCellFormatDwg(DwgWriter& io, const OdCellFormat& format) { fileFormatDwg(io, format); }
void odCellContentPartDwg(DwgReader& io, OdCellFormat& format) { fileContentPartDwg(io, format); }
void odCellContentPartDwg(DwgWriter& io, const OdCellFormat& format) { fileContentPartDwg(io, format); }
void odCellStyleDwg(DwgReader& io, OdCellFormat& format) { fileStyleDwg(io, format); }
void odCellStyleDwg(DwgWriter& io, const OdCellFormat& format) { fileStyleDwg(io, format); }

// ---- DXF --------------------------------------------------------------------------------------

namespace
{
// Group 300 occurs twice with different meanings: ahead of the begin marker it announces the
// record, inside it holds the value format text. The order matters, because a reader tells the two
// apart by whether the begin marker has passed.
void writeContentDxf(const OdCellFormat& f, OdDbDxfFiler* filer)
{
  filer->writeString(300, OdString(OD_T("CONTENTFORMAT")));
  filer->writeString(1, OdString(OD_T("CONTENTFORMAT_BEGIN")));
  filer->writeInt32(90, f.m_propertyMask);
  filer->writeInt32(91, f.m_propertyFlags);
  filer->writeInt32(92, f.m_dataType);
  filer->writeInt32(93, f.m_unitType);
  filer->writeString(300, f.m_valueFormat);
  filer->writeDouble(40, f.m_rotation);
  filer->writeDouble(140, f.m_scale);
  filer->writeInt32(94, f.m_alignment);
  // Offset 0 puts the colour at group 62, the code readContentDxf waits for.
  f.m_contentColor.writeDxf(filer, 0);
  filer->writeObjectId(340, f.m_textStyle);
  filer->writeDouble(144, f.m_textHeight);
  filer->writeString(309, OdString(OD_T("CONTENTFORMAT_END")));
}

// The edge is not part of this record; the caller writes it as group 95 just before, and the same
// codes 90 to 93 and 40 mean other things here than in the content format.
void writeGridDxf(const OdCellGridFormat& g, OdDbDxfFiler* filer)
{
  filer->writeString(302, OdString(OD_T("GRIDFORMAT")));
  filer->writeString(1, OdString(OD_T("GRIDFORMAT_BEGIN")));
  filer->writeInt32(90, g.m_overrideMask);
  filer->writeInt32(91, g.m_lineStyle);
  g.m_color.writeDxf(filer, 0);
  filer->writeInt32(92, g.m_lineWeight);
  filer->writeObjectId(340, g.m_linetype);
  filer->writeInt32(93, g.m_visibility != 0 ? 1 : 0);
  filer->writeDouble(40, g.m_doubleLineSpacing);
  filer->writeString(309, OdString(OD_T("GRIDFORMAT_END")));
}

// Reads the begin marker of a sub-record: false (the item pushed back) when the next item is
// not a group 1; marker is then what it says.
bool beginOf(OdDbDxfFiler* filer, const OdChar* expected)
{
  // Checked before nextCode, so a record cut off right after its announcement ends quietly instead
  // of reading past the data.
  if (filer->atEndOfObjectData()) return false;
  if (filer->nextCode() != 1) {
    filer->pushBack();
    return false;
  }
  // A group 1 with another text is consumed all the same; the caller then returns and the
  // enclosing loop goes on with the item after it.
  return filer->readString() == OdString(expected);
}

// The items of a sub-record up to its 309 (consumed) or the end of the object's data; each one
// goes to take(code), which reads its value or leaves it (then it is skipped).
template <class Take>
void itemsUpToEnd(OdDbDxfFiler* filer, Take take)
{
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 309) {
      // The text of the end marker is not compared, so the first 309 closes the innermost record
      // being read. Each nested reader takes its own 309, which keeps it from ending the enclosing
      // loop.
      filer->readString();
      return;
    }
    take(code);
  }
}

void readColor(OdDbDxfFiler* filer, OdCmColor& color)
{
  // The code has already been taken by the loop, but the colour reads its group 62 itself, so the
  // item is handed back first.
  filer->pushBack();
  color.readDxf(filer, 0);
}

void readContentDxf(OdCellFormat& f, OdDbDxfFiler* filer)
{
  // Without the begin marker nothing is changed, and the enclosing loop carries on with the items
  // that follow.
  if (!beginOf(filer, OD_T("CONTENTFORMAT_BEGIN"))) return;
  itemsUpToEnd(filer, [&](int code) {
    switch (code) {
      case 40: f.m_rotation = filer->readDouble(); break;
      case 62: readColor(filer, f.m_contentColor); break;
      case 90: f.m_propertyMask = filer->readInt32(); break;
      case 91: f.m_propertyFlags = filer->readInt32(); break;
      case 92: f.m_dataType = filer->readInt32(); break;
      case 93: f.m_unitType = filer->readInt32(); break;
      case 94: f.m_alignment = filer->readInt32(); break;
      case 140: f.m_scale = filer->readDouble(); break;
      case 144: f.m_textHeight = filer->readDouble(); break;
      // The 300 that announced the record was consumed by the enclosing reader, so one met here is
      // the value format text.
      case 300: f.m_valueFormat = filer->readString(); break;
      case 340: f.m_textStyle = filer->readObjectId(); break;
      default: break;
    }
  });
}

// More than six margins: the further ones are dropped.
void readMarginDxf(OdCellFormat& f, OdDbDxfFiler* filer)
{
  if (!beginOf(filer, OD_T("CELLMARGIN_BEGIN"))) return;
  int next = 0;
  itemsUpToEnd(filer, [&](int code) {
    // Returning without reading leaves the item to be skipped by the loop.
    if (code != 40) return;
    const double margin = filer->readDouble();
    // Margins have no index of their own: the first group 40 fills m_margins[0], the second
    // m_margins[1], and so on. With fewer than six, the rest keep their earlier values.
    if (next < OdCellFormat::kGrids) f.m_margins[next++] = margin;
  });
}

void readGridDxf(OdCellGridFormat& g, OdDbDxfFiler* filer)
{
  if (!beginOf(filer, OD_T("GRIDFORMAT_BEGIN"))) return;
  itemsUpToEnd(filer, [&](int code) {
    switch (code) {
      case 40: g.m_doubleLineSpacing = filer->readDouble(); break;
      case 62: readColor(filer, g.m_color); break;
      case 90: g.m_overrideMask = filer->readInt32(); break;
      case 91: g.m_lineStyle = filer->readInt32(); break;
      case 92: g.m_lineWeight = filer->readInt32(); break;
      // Any non-zero number becomes 1, as writeGridDxf also does, so equal visibilities compare
      // equal in operator==.
      case 93: g.m_visibility = filer->readInt32() != 0 ? 1 : 0; break;
      case 340: g.m_linetype = filer->readObjectId(); break;
      default: break;
    }
  });
}
}  // namespace

void odCellFormatWriteDxf(const OdCellFormat& f, OdDbDxfFiler* filer)
{
  filer->writeString(1, OdString(OD_T("TABLEFORMAT_BEGIN")));
  filer->writeInt32(90, f.m_kind);
  filer->writeInt16(170, OdInt16(f.m_hasData));
  // A format without data is written as the begin marker, groups 90 and 170 and the end marker.
  if (f.m_hasData != 0) {
    filer->writeInt32(91, f.m_overrideMask);
    filer->writeInt32(92, f.m_tableFlags);
    f.m_backgroundColor.writeDxf(filer, 0);
    filer->writeInt32(93, f.m_contentLayout);
    writeContentDxf(f, filer);
    filer->writeInt16(171, OdInt16(f.m_marginsSet));
    // Any non-zero value announces the margins here, while the DWG form takes 1 alone.
    if (f.m_marginsSet != 0) {
      filer->writeString(301, OdString(OD_T("MARGIN")));
      filer->writeString(1, OdString(OD_T("CELLMARGIN_BEGIN")));
      for (double margin : f.m_margins) filer->writeDouble(40, margin);
      filer->writeString(309, OdString(OD_T("CELLMARGIN_END")));
    }
    OdInt32 set = 0;
    for (const OdCellGridFormat& g : f.m_grids) set += g.m_isSet ? 1 : 0;
    filer->writeInt32(94, set);
    for (const OdCellGridFormat& g : f.m_grids) {
      if (!g.m_isSet) continue;
      // Must come directly ahead of the grid, since the reader holds the edge until the 302 that
      // announces the grid record.
      filer->writeInt32(95, g.m_edge);
      writeGridDxf(g, filer);
    }
  }
  filer->writeString(309, OdString(OD_T("TABLEFORMAT_END")));
}

OdResult odCellFormatReadDxf(OdCellFormat& f, OdDbDxfFiler* filer)
{
  OdInt32 edge = 0;  // the edge of the next grid, from the 95 before it
  // The outer loop of the format: it handles the plain groups itself and hands over to a nested
  // reader at the announcing texts in groups 300, 301 and 302. Codes such as 40, 90 or 340 inside
  // those records are thus not mistaken for fields of the format.
  itemsUpToEnd(filer, [&](int code) {
    switch (code) {
      // Takes the TABLEFORMAT_BEGIN text when it is still ahead; the text is not checked.
      case 1: filer->readString(); break;
      case 62:
        readColor(filer, f.m_backgroundColor);
        // Derived as in the DWG reader, since the fill flag has no group of its own.
        f.m_isBackgroundFilled = f.m_backgroundColor.colorMethod() != kMethodNone;
        break;
      case 90: f.m_kind = filer->readInt32(); break;
      case 91: f.m_overrideMask = filer->readInt32(); break;
      case 92: f.m_tableFlags = filer->readInt32(); break;
      case 93: f.m_contentLayout = filer->readInt32(); break;
      case 170: f.m_hasData = filer->readInt16(); break;
      case 171: f.m_marginsSet = filer->readInt16(); break;
      // The announced number of grids is read and dropped; each grid is recognised by its own 302,
      // so a wrong count does no harm to the reading.
      case 94: filer->readInt32(); break;
      case 95: edge = filer->readInt32(); break;
      case 300:
        if (filer->readString() == OdString(OD_T("CONTENTFORMAT"))) readContentDxf(f, filer);
        break;
      case 301:
        if (filer->readString() == OdString(OD_T("MARGIN"))) readMarginDxf(f, filer);
        break;
      case 302:
        if (filer->readString() == OdString(OD_T("GRIDFORMAT"))) {
          // Edge 4 selects index 2. An edge that no grid has selects index 0, and the next line
          // gives that grid the new edge.
          OdCellGridFormat& g = f.m_grids[f.gridIndex(edge)];
          g.m_edge = edge;
          g.m_isSet = true;
          // Reads into the existing grid, so a group absent from the file keeps its earlier value,
          // unlike the DWG reader, which replaces the whole grid.
          readGridDxf(g, filer);
        }
        break;
      default: break;
    }
  });
  return eOk;
}

void odCellContentFormatWriteDxf(const OdCellFormat& format, OdDbDxfFiler* filer) { writeContentDxf(format, filer); }
void odCellContentFormatReadDxf(OdCellFormat& format, OdDbDxfFiler* filer) { readContentDxf(format, filer); }

// The cell style part is a record of its own beside the table format, with its own pair of
// markers; its 90 and 91 are the style's id and class, not the kind and mask of the format.
void odCellStyleWriteDxf(const OdCellFormat& f, OdDbDxfFiler* filer)
{
  filer->writeString(1, OdString(OD_T("CELLSTYLE_BEGIN")));
  filer->writeInt32(90, f.m_cellStyleId);
  filer->writeInt32(91, f.m_cellStyleClass);
  filer->writeString(300, f.m_cellStyleName);
  filer->writeString(309, OdString(OD_T("CELLSTYLE_END")));
}

OdResult odCellStyleReadDxf(OdCellFormat& f, OdDbDxfFiler* filer)
{
  // The CELLSTYLE_BEGIN marker has no case of its own and is skipped like any other group not
  // listed, and reading ends at the 309. Groups missing from the record leave their members
  // unchanged, and the result is eOk in either case.
  itemsUpToEnd(filer, [&](int code) {
    switch (code) {
      case 90: f.m_cellStyleId = filer->readInt32(); break;
      case 91: f.m_cellStyleClass = filer->readInt32(); break;
      case 300: f.m_cellStyleName = filer->readString(); break;
      default: break;
    }
  });
  return eOk;
}
