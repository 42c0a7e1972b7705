// OdDbTableStyle: name rule, row-type and cell-style operations, database defaults, audit and
// the DWG and DXF filing of both layouts.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/tables/OdDbTableStyle.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/tables/OdDbTableStyleImpl.h"
#include "database/tables/OdTableDwgCounts.h"
#include "runtime/OdError.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbTableStyle, OdDbTableStyleImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbTableStyle, OdDbTableStyle_pseudoConstructor)

namespace
{
const int kRowTypes[3] = {OdDbTableStyle::kDataRow, OdDbTableStyle::kTitleRow, OdDbTableStyle::kHeaderRow};
const OdUInt8 kMethodByLayer = 0xC0;
const OdUInt8 kMethodByBlock = 0xC1;
const OdUInt8 kMethodNone = 0xC8;

OdCellFormat standardStyle(const char16_t* name, OdInt32 id, OdInt32 cellClass)
{
  OdCellFormat f;
  f.m_cellStyleName = OdString(name);
  f.m_cellStyleId = id;
  f.m_cellStyleClass = cellClass;
  f.m_kind = OdCellFormat::kCellStyle;
  f.m_hasData = 1;
  f.m_dataType = 4;
  for (OdCellGridFormat& g : f.m_grids) g.m_isSet = true;
  return f;
}

void checkRowTypes(int rowTypes)
{
  if (rowTypes < 0 || rowTypes > 7) throw OdError(eInvalidInput);
}

void checkGridTypes(int gridTypes)
{
  if (gridTypes < 0 || gridTypes >= 64) throw OdError(eInvalidInput);
}

// Runs change on the cell style of each row type of the mask.
template <class Change>
void forRows(OdDbTableStyleImpl* impl, int rowTypes, Change change)
{
  checkRowTypes(rowTypes);
  for (int rowType : kRowTypes)
    if (rowTypes & rowType) change(*impl->rowStyle(rowType));
}

// Runs change on each grid of the edge mask in the cell style of each row type of the mask.
template <class Change>
void forGrids(OdDbTableStyleImpl* impl, int gridTypes, int rowTypes, Change change)
{
  checkGridTypes(gridTypes);
  forRows(impl, rowTypes, [&](OdCellFormat& f) {
    for (OdCellGridFormat& g : f.m_grids)
      if (g.m_edge & gridTypes) change(g);
  });
}

const OdCellGridFormat* gridOf(const OdDbTableStyleImpl* impl, int gridType, int rowType)
{
  const OdCellFormat* f = impl->rowStyle(rowType);
  return f ? f->grid(gridType) : nullptr;
}

bool isStandardIndex(int index) { return index >= 0 && index < 3; }

// The name rule of table styles: not empty, at most 254 characters, none of < > / \ " : ; * + ? | ,
bool isValidStyleName(const OdString& name)
{
  if (name.isEmpty() || name.getLength() > 254) return false;
  for (const OdChar c : {'<', '>', '/', '\\', '"', ':', ';', '*', '+', '?', '|', ','})
    if (name.find(c) >= 0) return false;
  return true;
}

OdDbDictionaryPtr ownerDictionary(const OdDbTableStyle* style, OdDbObject::OpenMode mode)
{
  const OdDbObjectId owner = style->ownerId();
  if (owner.isNull()) throw OdError(eOwnerNotSet);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(owner.openObject(mode).get());
  if (dictionary.isNull()) throw OdError(eInvalidOwnerObject);
  return dictionary;
}

bool isMetric(OdDbDatabase* database) { return database && database->getMEASUREMENT() != 0; }
}  // namespace

// ---- implementation ---------------------------------------------------------------------------

OdDbTableStyleImpl::OdDbTableStyleImpl()
{
  OdCellFormat data = standardStyle(u"_DATA", 3, 2);
  data.m_alignment = 2;
  OdCellFormat title = standardStyle(u"_TITLE", 1, 1);
  title.m_textHeight = 0.25;
  m_cellStyles.push_back(data);
  m_cellStyles.push_back(title);
  m_cellStyles.push_back(standardStyle(u"_HEADER", 2, 1));
  m_tableCellStyle = standardStyle(u"Table", 4, 2);
}

OdCellFormat* OdDbTableStyleImpl::rowStyle(int rowType)
{
  const int index = rowType == OdDbTableStyle::kDataRow    ? 0
                    : rowType == OdDbTableStyle::kTitleRow ? 1
                    : rowType == OdDbTableStyle::kHeaderRow ? 2
                                                            : -1;
  if (index < 0) return nullptr;
  if (unsigned(index) >= m_cellStyles.size()) throw OdError(eInvalidIndex);
  return &m_cellStyles[unsigned(index)];
}

const OdCellFormat* OdDbTableStyleImpl::rowStyle(int rowType) const
{
  return const_cast<OdDbTableStyleImpl*>(this)->rowStyle(rowType);
}

int OdDbTableStyleImpl::indexOf(const OdString& name) const
{
  for (unsigned i = 0; i < m_cellStyles.size(); ++i)
    if (m_cellStyles[i].m_cellStyleName == name) return int(i);
  return -1;
}

OdCellFormat* OdDbTableStyleImpl::styleForProperties(const OdString& name)
{
  if (name.isEmpty() || name == OdString(OD_T("Table"))) return &m_tableCellStyle;
  const int index = indexOf(name);
  return index < 0 ? nullptr : &m_cellStyles[unsigned(index)];
}

OdInt32 OdDbTableStyleImpl::nextCellStyleId() const
{
  OdInt32 largest = 100;
  for (const OdCellFormat& f : m_cellStyles)
    if (f.m_cellStyleId > largest) largest = f.m_cellStyleId;
  return largest + 1;
}

OdCellFormat OdDbTableStyleImpl::newCellStyle(const OdString& name, OdDbDatabase* database) const
{
  OdCellFormat f = standardStyle(u"", nextCellStyleId(), 2);
  f.m_cellStyleName = name;
  if (database) f.m_textStyle = database->getFirstTextStyleId();
  f.m_textHeight = isMetric(database) ? 4.5 : 0.18;
  return f;
}

// ---- the class --------------------------------------------------------------------------------

OdDbTableStyle::OdDbTableStyle(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbTableStyle::~OdDbTableStyle() = default;

OdString OdDbTableStyle::name() const
{
  assertReadEnabled();
  return ownerDictionary(this, kForRead)->nameAt(objectId());
}

void OdDbTableStyle::setName(const OdString& name)
{
  assertWriteEnabled();
  if (!isValidStyleName(name)) throw OdError(eInvalidInput);
  OdDbDictionaryPtr dictionary = ownerDictionary(this, kForWrite);
  if (dictionary->has(name)) throw OdError(eInvalidInput);
  if (!dictionary->setName(dictionary->nameAt(objectId()), name)) throw OdError(eInvalidInput);
}

OdString OdDbTableStyle::description() const { return readImpl(this)->m_description; }

void OdDbTableStyle::setDescription(const OdString& description)
{
  if (description.getLength() >= 256) throw OdError(eInvalidInput);
  writeImpl(this)->m_description = description;
}

int OdDbTableStyle::bitFlags() const { return readImpl(this)->m_bitFlags; }

void OdDbTableStyle::setBitFlags(int flags)
{
  if (flags < 0 || flags > 15) throw OdError(eInvalidInput);
  writeImpl(this)->m_bitFlags = OdInt16(flags);
}

int OdDbTableStyle::flowDirection() const
{
  return (readImpl(this)->m_tableCellStyle.m_tableFlags & OdCellFormat::kFlowsUp) ? 1 : 0;
}

void OdDbTableStyle::setFlowDirection(int direction)
{
  if (direction != 0 && direction != 1) throw OdError(eInvalidInput);
  OdDbTableStyleImpl* impl = writeImpl(this);
  impl->m_flowDirection = direction;
  OdInt32& flags = impl->m_tableCellStyle.m_tableFlags;
  flags = direction ? (flags | OdCellFormat::kFlowsUp) : (flags & ~OdCellFormat::kFlowsUp);
}

double OdDbTableStyle::horzCellMargin() const { return readImpl(this)->m_tableCellStyle.m_margins[1]; }
void OdDbTableStyle::setHorzCellMargin(double margin) { writeImpl(this)->m_tableCellStyle.m_margins[1] = margin; }
double OdDbTableStyle::vertCellMargin() const { return readImpl(this)->m_tableCellStyle.m_margins[0]; }
void OdDbTableStyle::setVertCellMargin(double margin) { writeImpl(this)->m_tableCellStyle.m_margins[0] = margin; }
bool OdDbTableStyle::isTitleSuppressed() const { return readImpl(this)->m_isTitleSuppressed; }
void OdDbTableStyle::suppressTitleRow(bool suppress) { writeImpl(this)->m_isTitleSuppressed = suppress; }
bool OdDbTableStyle::isHeaderSuppressed() const { return readImpl(this)->m_isHeaderSuppressed; }
void OdDbTableStyle::suppressHeaderRow(bool suppress) { writeImpl(this)->m_isHeaderSuppressed = suppress; }

OdDbObjectId OdDbTableStyle::textStyle(int rowType) const
{
  const OdCellFormat* f = readImpl(this)->rowStyle(rowType);
  return f ? f->m_textStyle : OdDbObjectId();
}

void OdDbTableStyle::setTextStyle(const OdDbObjectId& id, int rowTypes)
{
  checkRowTypes(rowTypes);
  if (id.isNull() || !id.isValid()) throw OdError(eInvalidInput);
  forRows(writeImpl(this), rowTypes, [&](OdCellFormat& f) { f.m_textStyle = id; });
}

double OdDbTableStyleImpl::textHeightOf(const OdCellFormat& f)
{
  if (!f.m_textStyle.isNull()) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(f.m_textStyle.openObject().get());
    if (!style.isNull() && std::fabs(style->textSize()) > 1e-10) return style->textSize();
  }
  return f.m_textHeight;
}

double OdDbTableStyle::textHeight(int rowType) const
{
  const OdCellFormat* f = readImpl(this)->rowStyle(rowType);
  return f ? OdDbTableStyleImpl::textHeightOf(*f) : 0.0;
}

void OdDbTableStyle::setTextHeight(double height, int rowTypes)
{
  checkRowTypes(rowTypes);
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  forRows(writeImpl(this), rowTypes, [&](OdCellFormat& f) { f.m_textHeight = height; });
}

int OdDbTableStyle::alignment(int rowType) const
{
  const OdCellFormat* f = readImpl(this)->rowStyle(rowType);
  return f ? f->m_alignment : 1;
}

void OdDbTableStyle::setAlignment(int alignment, int rowTypes)
{
  checkRowTypes(rowTypes);
  if (alignment > 9) throw OdError(eInvalidInput);
  forRows(writeImpl(this), rowTypes, [&](OdCellFormat& f) { f.m_alignment = alignment; });
}

OdCmColor OdDbTableStyle::color(int rowType) const
{
  const OdCellFormat* f = readImpl(this)->rowStyle(rowType);
  return f ? f->m_contentColor : OdCmColor();
}

void OdDbTableStyle::setColor(const OdCmColor& color, int rowTypes)
{
  forRows(writeImpl(this), rowTypes, [&](OdCellFormat& f) { f.m_contentColor = color; });
}

OdCmColor OdDbTableStyle::backgroundColor(int rowType) const
{
  const OdCellFormat* f = readImpl(this)->rowStyle(rowType);
  return f ? f->m_backgroundColor : OdCmColor();
}

void OdDbTableStyle::setBackgroundColor(const OdCmColor& color, int rowTypes)
{
  forRows(writeImpl(this), rowTypes, [&](OdCellFormat& f) {
    f.m_backgroundColor = color;
    f.m_isBackgroundFilled = color.colorMethod() != kMethodNone;
  });
}

bool OdDbTableStyle::isBackgroundColorNone(int rowType) const
{
  const OdCellFormat* f = readImpl(this)->rowStyle(rowType);
  return f ? !f->m_isBackgroundFilled : false;
}

void OdDbTableStyle::setBackgroundColorNone(bool none, int rowTypes)
{
  forRows(writeImpl(this), rowTypes, [&](OdCellFormat& f) {
    f.m_isBackgroundFilled = !none;
    if (none) {
      f.m_backgroundColor.setColorMethod(kMethodNone);
    } else {
      f.m_backgroundColor.setColorIndex(7);
    }
  });
}

int OdDbTableStyle::gridLineWeight(int gridType, int rowType) const
{
  const OdCellGridFormat* g = gridOf(readImpl(this), gridType, rowType);
  return g ? g->m_lineWeight : -3;
}

void OdDbTableStyle::setGridLineWeight(int lineWeight, int gridTypes, int rowTypes)
{
  forGrids(writeImpl(this), gridTypes, rowTypes, [&](OdCellGridFormat& g) { g.m_lineWeight = lineWeight; });
}

OdCmColor OdDbTableStyle::gridColor(int gridType, int rowType) const
{
  const OdCellGridFormat* g = gridOf(readImpl(this), gridType, rowType);
  return g ? g->m_color : OdCmColor();
}

void OdDbTableStyle::setGridColor(const OdCmColor& color, int gridTypes, int rowTypes)
{
  forGrids(writeImpl(this), gridTypes, rowTypes, [&](OdCellGridFormat& g) { g.m_color = color; });
}

int OdDbTableStyle::gridVisibility(int gridType, int rowType) const
{
  const OdCellGridFormat* g = gridOf(readImpl(this), gridType, rowType);
  return g ? g->m_visibility : 0;
}

void OdDbTableStyle::setGridVisibility(int visibility, int gridTypes, int rowTypes)
{
  forGrids(writeImpl(this), gridTypes, rowTypes, [&](OdCellGridFormat& g) { g.m_visibility = visibility; });
}

void OdDbTableStyle::dataType(int& dataType, int& unitType, int rowType) const
{
  const OdCellFormat* f = readImpl(this)->rowStyle(rowType);
  if (!f) throw OdError(eInvalidInput);
  dataType = f->m_dataType;
  unitType = f->m_unitType;
}

void OdDbTableStyle::setDataType(int dataType, int unitType, int rowTypes)
{
  forRows(writeImpl(this), rowTypes, [&](OdCellFormat& f) {
    f.m_dataType = dataType;
    f.m_unitType = unitType;
  });
}

OdString OdDbTableStyle::format(int rowType) const
{
  const OdCellFormat* f = readImpl(this)->rowStyle(rowType);
  if (!f) throw OdError(eInvalidInput);
  return f->m_valueFormat;
}

void OdDbTableStyle::setFormat(const OdString& format, int rowTypes)
{
  forRows(writeImpl(this), rowTypes, [&](OdCellFormat& f) { f.m_valueFormat = format; });
}

OdDbObjectId OdDbTableStyle::postTableStyleToDb(OdDbDatabase* database, const OdString& name)
{
  if (name.isEmpty() || !database) throw OdError(eInvalidInput);
  if (!objectId().isNull()) return objectId();
  OdDbDictionaryPtr styles = OdDbDictionary::castFrom(database->getTableStyleDictionaryId(true).openObject(kForWrite).get());
  if (styles.isNull()) throw OdError(eInvalidOwnerObject);
  return styles->setAt(name, this);
}

int OdDbTableStyle::numCellStyles() const { return int(readImpl(this)->m_cellStyles.size()); }

int OdDbTableStyle::cellStyleNames(OdArray<OdString>& names) const
{
  const OdDbTableStyleImpl* impl = readImpl(this);
  for (const OdCellFormat& f : impl->m_cellStyles) names.push_back(f.m_cellStyleName);
  return int(impl->m_cellStyles.size());
}

int OdDbTableStyle::cellStyleId(const OdString& name) const
{
  const OdDbTableStyleImpl* impl = readImpl(this);
  const int index = impl->indexOf(name);
  return index < 0 ? 0 : impl->m_cellStyles[unsigned(index)].m_cellStyleId;
}

OdString OdDbTableStyle::cellStyleName(int id) const
{
  for (const OdCellFormat& f : readImpl(this)->m_cellStyles)
    if (f.m_cellStyleId == id) return f.m_cellStyleName;
  return OdString();
}

void OdDbTableStyle::createCellStyle(const OdString& name)
{
  OdDbTableStyleImpl* impl = writeImpl(this);
  if (impl->indexOf(name) >= 0) throw OdError(eInvalidInput);
  impl->m_cellStyles.push_back(impl->newCellStyle(name, database()));
}

OdString OdDbTableStyle::uniqueCellStyleName(const OdString& base) const
{
  const OdDbTableStyleImpl* impl = readImpl(this);
  if (impl->indexOf(base) < 0) return base;
  // At most one more candidate than there are cell styles is taken.
  for (int n = 2;; ++n) {
    OdString candidate;
    candidate.format(OD_T("%ls (%d)"), base.c_str(), n);
    if (impl->indexOf(candidate) < 0) return candidate;
  }
}

OdString OdDbTableStyle::createCellStyleUnique()
{
  const OdString name = uniqueCellStyleName(OdString(OD_T("Cell Style")));
  createCellStyle(name);
  return name;
}

void OdDbTableStyle::renameCellStyle(const OdString& oldName, const OdString& newName)
{
  OdDbTableStyleImpl* impl = writeImpl(this);
  const int index = impl->indexOf(oldName);
  if (index < 0 || isStandardIndex(index) || impl->indexOf(newName) >= 0) throw OdError(eInvalidInput);
  impl->m_cellStyles[unsigned(index)].m_cellStyleName = newName;
}

void OdDbTableStyle::deleteCellStyle(const OdString& name)
{
  OdDbTableStyleImpl* impl = writeImpl(this);
  const int index = impl->indexOf(name);
  if (index < 0 || isStandardIndex(index)) throw OdError(eInvalidInput);
  impl->m_cellStyles.removeAt(unsigned(index));
}

void OdDbTableStyle::setDatabaseDefaults(OdDbDatabase* given)
{
  OdDbDatabase* db = given ? given : database();
  if (!db) throw OdError(eNoDatabase);
  OdDbTableStyleImpl* impl = writeImpl(this);
  const bool metric = isMetric(db);
  const double margin = metric ? 1.5 : 0.06, titleHeight = metric ? 6.0 : 0.25, textHeight = metric ? 4.5 : 0.18;
  impl->m_horzCellMargin = impl->m_vertCellMargin = margin;
  impl->m_bitFlags = 0;
  impl->m_flowDirection = 0;
  impl->m_isTitleSuppressed = impl->m_isHeaderSuppressed = false;
  for (unsigned i = 0; i < 3 && i < impl->m_cellStyles.size(); ++i) {
    OdCellFormat& f = impl->m_cellStyles[i];
    f.m_textStyle = db->getFirstTextStyleId();
    f.m_textHeight = textHeight;
    f.m_alignment = 5;
    f.m_contentColor = OdCmColor::constructWithMethod(kMethodByBlock);
    f.m_backgroundColor = OdCmColor::constructWithMethod(kMethodNone);
    f.m_isBackgroundFilled = false;
    for (int k = 0; k < OdCellFormat::kGrids; ++k) {
      OdCellGridFormat& g = f.m_grids[k];
      g.m_lineWeight = -2;
      g.m_visibility = 0;
      g.m_color = OdCmColor::constructWithMethod(kMethodByBlock);
      g.m_linetype = db->getLinetypeByBlockId();
      g.m_edge = 1 << k;
      f.m_margins[k] = margin;
    }
    f.m_marginsSet = 1;
  }
  impl->rowStyle(kTitleRow)->m_textHeight = titleHeight;
  impl->rowStyle(kDataRow)->m_alignment = 2;
}

// ---- audit ------------------------------------------------------------------------------------

void OdDbTableStyle::audit(OdDbAuditInfo* info)
{
  OdDbObject::audit(info);
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNoDatabase);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbTableStyleImpl* impl = implOf(this);
  int errors = 0;
  for (unsigned i = 0; i < 3 && i < impl->m_cellStyles.size(); ++i) {
    OdDbObjectId& id = impl->m_cellStyles[i].m_textStyle;
    bool good = false;
    try {
      good = !OdDbTextStyleTableRecord::castFrom(id.openObject().get()).isNull();
    } catch (const OdError&) {
      good = false;
    }
    if (good) continue;
    ++errors;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eTextStyle, odDbObjectIdToStr(id).c_str()),
                                odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToDefault));
    if (fix) id = db->getFirstTextStyleId();
  }
  if (errors) {
    OdDbAccess::auditErrorsFound(info, errors);
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}

// ---- DWG --------------------------------------------------------------------------------------

namespace
{
// The place in the list of the k-th cell style on file: title (1), header (2) and data (0),
// those of them the list holds, then the added ones in their order.
unsigned filedCellStyle(unsigned size, unsigned k)
{
  unsigned n = 0;
  for (unsigned i : {1u, 2u, 0u})
    if (i < size && n++ == k) return i;
  return k;
}

// A cell style read goes to its standard place by its id (3 "_DATA" first in the list), or
// after the standard ones.
void placeCellStyle(OdDbTableStyleImpl& d, const OdCellFormat& f)
{
  if (f.m_cellStyleId == 1) d.m_cellStyles[1] = f;
  else if (f.m_cellStyleId == 2) d.m_cellStyles[2] = f;
  else if (f.m_cellStyleId == 3) d.m_cellStyles[0] = f;
  else d.m_cellStyles.push_back(f);
}
}  // namespace

template <class Io, class Self>
void OdDbTableStyleImpl::fileDwg(Io& io, Self& d)
{
  if (io.version() > kDbRelease2007) {
    io.int8(d.m_headerByte);
    io.text(d.m_description);
    io.int32(d.m_headerValue1);
    io.int32(d.m_headerValue2);
    io.hardOwnership(d.m_ownedObjectId);
    odCellFormatDwg(io, d.m_tableCellStyle);
    odCellStyleDwg(io, d.m_tableCellStyle);
    OdUInt32 count = d.m_cellStyles.size();
    // A cell style takes at least its running number, its format's kind and data flag and its
    // style part (id, class and name).
    if (!io.count32(count, 5 * odTableDwgBits::kNumber + odTableDwgBits::kText)) return;
    // Title, header and data first, then the added ones, numbered from 1. Reading starts from
    // the standard three of a new style and puts each back in its place by its id.
    io.onRead(d, [](auto& read) {
      read.m_flowDirection = (read.m_tableCellStyle.m_tableFlags & OdCellFormat::kFlowsUp) ? 1 : 0;
      const OdDbTableStyleImpl defaults;
      read.m_cellStyles.resize(3);
      for (unsigned i = 0; i < 3; ++i) read.m_cellStyles[i] = defaults.m_cellStyles[i];
    });
    for (OdUInt32 k = 0; k < count && io.status() == eOk; ++k) {
      OdInt32 number = OdInt32(k + 1);
      io.int32(number);
      OdCellFormat f = io.written([&] { return d.m_cellStyles[filedCellStyle(d.m_cellStyles.size(), k)]; });
      odCellFormatDwg(io, f);
      odCellStyleDwg(io, f);
      io.onRead(d, [&](auto& read) { placeCellStyle(read, f); });
    }
    return;
  }
  io.text(d.m_description);
  io.int16(d.m_flowDirection);
  io.onRead(d, [](auto& read) {
    if (read.m_flowDirection != 0 && read.m_flowDirection != 1) throw OdError(eInvalidInput);
    OdInt32& flags = read.m_tableCellStyle.m_tableFlags;
    flags = read.m_flowDirection ? (flags | OdCellFormat::kFlowsUp) : (flags & ~OdCellFormat::kFlowsUp);
  });
  io.int16(d.m_bitFlags);
  io.real(d.m_horzCellMargin);
  io.real(d.m_vertCellMargin);
  io.boolean(d.m_isTitleSuppressed);
  io.boolean(d.m_isHeaderSuppressed);
  if (d.m_cellStyles.size() < 3) throw OdError(eInvalidIndex);
  for (unsigned i = 0; i < 3; ++i) {
    auto& f = d.m_cellStyles[i];
    io.hardPointer(f.m_textStyle);
    io.real(f.m_textHeight);
    io.int16(f.m_alignment);
    odTableColorDwg(io, f.m_contentColor);
    odTableColorDwg(io, f.m_backgroundColor);
    io.boolean(f.m_isBackgroundFilled);
    for (auto& g : f.m_grids) {
      io.int16(g.m_lineWeight);
      // The older layout holds whether the border is visible.
      io.converted(g.m_visibility, [](OdInt32 v) { return v == 0; }, [](bool visible) { return OdInt32(visible ? 0 : 1); },
                   [](auto& inner, auto& v) { inner.boolean(v); });
      odTableColorDwg(io, g.m_color);
    }
    if (io.version() > kDbRelease2004) {
      io.int32(f.m_dataType);
      io.int32(f.m_unitType);
      io.text(f.m_valueFormat);
    }
  }
}

// ---- DXF --------------------------------------------------------------------------------------

void OdDbTableStyle::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbObject::writeDxfFields(filer);
  const OdDbTableStyleImpl* impl = readImpl(this);
  filer->writeSubclassMarker(OdString(OD_T("AcDbTableStyle")));
  filer->writeString(3, impl->m_description);
  filer->writeInt16(70, OdInt16(impl->m_flowDirection));
  filer->writeInt16(71, impl->m_bitFlags);
  filer->writeDouble(40, impl->m_horzCellMargin);
  filer->writeDouble(41, impl->m_vertCellMargin);
  filer->writeInt8(280, impl->m_isTitleSuppressed ? 1 : 0);
  filer->writeInt8(281, impl->m_isHeaderSuppressed ? 1 : 0);
  for (unsigned i = 0; i < 3 && i < impl->m_cellStyles.size(); ++i) {
    const OdCellFormat& f = impl->m_cellStyles[i];
    filer->writeString(7, f.m_textStyle.isNull() ? OdString() : odDbSymbolTableRecordName(f.m_textStyle));
    filer->writeDouble(140, f.m_textHeight);
    filer->writeInt16(170, OdInt16(f.m_alignment));
    f.m_contentColor.writeDxf(filer, 0);
    f.m_backgroundColor.writeDxf(filer, 1);
    filer->writeInt8(283, f.m_isBackgroundFilled ? 1 : 0);
    if (filer->fileVersion() > kDbRelease2004) {
      filer->writeInt32(90, f.m_dataType);
      filer->writeInt32(91, f.m_unitType);
      filer->writeString(1, f.m_valueFormat);
    }
    for (int k = 0; k < OdCellFormat::kGrids; ++k) {
      const OdCellGridFormat& g = f.m_grids[k];
      filer->writeInt16(274 + k, OdInt16(g.m_lineWeight));
      filer->writeInt8(284 + k, g.m_visibility == 0 ? 1 : 0);
      g.m_color.writeDxf(filer, 2 + k);
    }
  }
}

OdResult OdDbTableStyle::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  if (!filer->atSubclass(OdString(OD_T("AcDbTableStyle")))) return eOk;
  OdDbTableStyleImpl* impl = implOf(this);
  if (impl->m_cellStyles.size() < 3) throw OdError(eInvalidIndex);
  int textStyles = 0;  // the group 7 items read: the first makes index 0 current, and so on
  OdCellFormat* f = &impl->m_cellStyles[0];
  auto readColor = [&](OdCmColor& color, int offset) {
    filer->pushBack();
    color.readDxf(filer, offset, this);
  };
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code >= 274 && code <= 279) {
      f->m_grids[code - 274].m_lineWeight = filer->readInt16();
    } else if (code >= 284 && code <= 289) {
      f->m_grids[code - 284].m_visibility = filer->readInt8() != 0 ? 0 : 1;
    } else if (code >= 64 && code <= 69) {
      readColor(f->m_grids[code - 64].m_color, code - 62);
    } else if (code >= 422 && code <= 427) {
      readColor(f->m_grids[code - 422].m_color, code - 420);
    } else if (code >= 432 && code <= 437) {
      readColor(f->m_grids[code - 432].m_color, code - 430);
    } else {
      switch (code) {
        case 3: impl->m_description = filer->readString(); break;
        case 70: impl->m_flowDirection = filer->readInt16(); break;
        case 71: impl->m_bitFlags = filer->readInt16(); break;
        case 40: impl->m_horzCellMargin = filer->readDouble(); break;
        case 41: impl->m_vertCellMargin = filer->readDouble(); break;
        case 280: impl->m_isTitleSuppressed = filer->readInt8() != 0; break;
        case 281: impl->m_isHeaderSuppressed = filer->readInt8() != 0; break;
        case 7: {
          if (textStyles >= 3) throw OdError(eInvalidIndex);
          f = &impl->m_cellStyles[unsigned(textStyles++)];
          const OdString name = filer->readString();
          OdDbSymbolTablePtr styles =
              filer->database() ? OdDbSymbolTable::castFrom(filer->database()->getTextStyleTableId().openObject().get())
                                : OdDbSymbolTablePtr();
          f->m_textStyle = styles.isNull() || name.isEmpty() ? OdDbObjectId() : styles->getAt(name);
          break;
        }
        case 1: f->m_valueFormat = filer->readString(); break;
        case 62: case 420: case 430: readColor(f->m_contentColor, 0); break;
        case 63: case 421: case 431: readColor(f->m_backgroundColor, 1); break;
        case 90: f->m_dataType = filer->readInt32(); break;
        case 91: f->m_unitType = filer->readInt32(); break;
        case 140: f->m_textHeight = filer->readDouble(); break;
        case 170: f->m_alignment = filer->readInt16(); break;
        case 283: f->m_isBackgroundFilled = filer->readInt8() != 0; break;
        default: break;
      }
    }
  }
  return eOk;
}

// By hand: the DXF groups of the three standard cell styles come in runs, each opened by its
// text style (group 7), which picks the style the groups after it fill.
ODDB_DEFINE_FILING_FORMS(OdDbTableStyle, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)
