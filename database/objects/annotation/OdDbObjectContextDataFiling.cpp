// The DWG and DXF filing of the context-data classes: one DWG field sequence and one DXF group
// table per class layer, each layer filing its base's fields first.
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/annotation/OdDbContextDataClassSupport.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/annotation/OdDbAnnotScaleObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbBlkRefObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbMTextAttributeObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbTextObjectContextDataImpl.h"

namespace
{
// ---- DWG ----------------------------------------------------------------------------------

// The copy flag travels only through in-memory filers.
template <class Io, class Self>
void fileBaseDwg(Io& io, Self& d)
{
  // One template serves both directions, with Io deciding whether a call reads or writes, so the
  // order of these calls is the stored format. Moving one moves it for reading and writing alike,
  // and data stored earlier would no longer read back.
  io.int16(d.m_classVersion);
  io.boolean(d.m_defaultFlag);
  // The flag has no marker in the stream, so reader and writer must give the same answer to
  // isFile; otherwise the fields after it shift by one boolean.
  if (!io.isFile()) io.boolean(d.m_copyFlag);
}

template <class Io, class Self>
void fileAnnotScaleDwg(Io& io, Self& d)
{
  // Each layer's template calls its parent's template, not the parent's virtual method, so one Io
  // object runs through the whole chain of layers.
  fileBaseDwg(io, d);
  io.hardPointer(d.m_scaleId);
}

template <class Io, class Self>
void fileTextDwg(Io& io, Self& d)
{
  fileAnnotScaleDwg(io, d);
  // These fields follow the scale id directly. The attribute data files them through this same
  // template, so a change here changes both kinds.
  io.int16(d.m_horizontalMode);
  io.real(d.m_rotation);
  io.point2d(d.m_position);
  io.point2d(d.m_alignmentPoint);
}

// Columns travel only with a column type; their heights only for the kind that lists them
// without automatic height. The count keeps 16 bits, as its setter does.
template <class Io, class Self>
void fileMTextDwg(Io& io, Self& d)
{
  fileAnnotScaleDwg(io, d);
  auto& g = d.m_textGeometry;
  auto& c = d.m_columns;
  // DWG files the attachment as a 32-bit value, while DXF group 70 is cut to 8 bits on reading.
  io.int32(g.m_attachment);
  io.vector3d(g.m_xDirection);
  io.point3d(g.m_location);
  io.real(g.m_definedWidth);
  io.real(g.m_definedHeight);
  io.real(g.m_actualWidth);
  io.real(g.m_actualHeight);
  io.int32(c.type);
  // The type is filed before this test because the reader needs it to know whether more fields
  // follow. For type 0 both directions end here.
  if (c.type == 0) return;
  io.int32(c.count);
  // The cut comes before the count sizes the height list: a stored 65537 becomes 1 and asks for
  // one height.
  if constexpr (Io::kReading) c.count = OdInt16(c.count);
  io.real(c.width);
  io.real(c.gutter);
  io.boolean(c.autoHeight);
  io.boolean(c.flowReversed);
  // With type 2, automatic height off and a count of 3, three heights follow. Type 1, or type 2
  // with automatic height on, ends with the flow flag.
  if (c.autoHeight || c.type != 2) return;
  // The reader sizes the list by the count, so exactly that many heights go out: a shorter
  // list is made up with the defined height.
  const OdUInt32 n = c.count > 0 ? OdUInt32(c.count) : 0u;
  // The choice must be made at compile time: when writing, the data is const, and the resize in
  // the reading branch would not compile.
  if constexpr (Io::kReading) {
    // Each height takes at least two bits: a count the stream cannot hold stops here.
    if (!io.acceptItems(n, 2)) return;
    // Sized only after the count has been accepted, so a damaged count does not lead to a huge
    // allocation.
    c.heights.resize(n);
    for (double& height : c.heights) io.real(height);
  } else {
    // With a count of 3, heights 5 and 4 and a defined height of 10, this writes 5, 4, 10. With a
    // count of 1 it writes just the 5.
    for (OdUInt32 i = 0; i < n; ++i) io.real(i < c.heights.size() ? c.heights[i] : g.m_definedHeight);
  }
}

template <class Io, class Self>
void fileBlkRefDwg(Io& io, Self& d)
{
  fileAnnotScaleDwg(io, d);
  // Rotation goes before position, and unlike group 50 in DXF it needs no conversion here.
  io.real(d.m_rotation);
  io.point3d(d.m_position);
  io.real(d.m_scale.sx);
  io.real(d.m_scale.sy);
  io.real(d.m_scale.sz);
}

// ---- DXF ----------------------------------------------------------------------------------

using BaseImpl = OdDbObjectContextDataImpl;
using TextImpl = OdDbTextObjectContextDataImpl;
using MTextImpl = OdDbMTextObjectContextDataImpl;
using BlkRefImpl = OdDbBlkRefObjectContextDataImpl;

// The copy flag has no group here, so it does not survive a DXF round trip. Group 70 takes the
// stored version, which writeDxfFields sets just before it runs this table.
const DxfTable<BaseImpl> kBaseDxf(OD_T("AcDbObjectContextData"), {
    DxfRows<BaseImpl>::field(70, &BaseImpl::m_classVersion),
    DxfRows<BaseImpl>::field(290, &BaseImpl::m_defaultFlag),
});

// The groups that follow the scale's 340 directly (no marker of their own).
const DxfTable<TextImpl> kTextDxf(nullptr, {
    DxfRows<TextImpl>::field(70, &TextImpl::m_horizontalMode),
    DxfRows<TextImpl>::field(50, &TextImpl::m_rotation),
    DxfRows<TextImpl>::field(10, &TextImpl::m_position),
    DxfRows<TextImpl>::field(11, &TextImpl::m_alignmentPoint),
});

using MR = DxfRows<MTextImpl>;
// Gates the writing of groups 72 to 74 and 44 to 46. Group 71, the type itself, is written without
// this test, so a reader still learns that there are no columns.
bool hasColumns(OdDbDxfFiler*, const MTextImpl& d) { return d.m_columns.type != 0; }
// Reading starts without column heights. A listed-height kind with too few or too many
// heights then takes the count, the new entries the defined height.
void startMText(OdDbDxfFiler*, MTextImpl& d, OdDbObject*) { d.m_columns.heights.clear(); }
// The check has to wait for the end of reading, because the count, the automatic-height flag, the
// defined height and the heights arrive as separate groups.
void endMText(OdDbDxfFiler*, MTextImpl& d, OdDbObject*)
{
  MTextColumns& c = d.m_columns;
  // With a count of 3, one height of 5 and a defined height of 10, the list becomes 5, 10, 10;
  // with a count of 1 and three heights, just the first stays. A negative count must be kept out:
  // cast to unsigned, -1 would ask for 4294967295 entries.
  if (c.type != 0 && !c.autoHeight && c.count >= 0 && c.heights.size() != OdUInt32(c.count))
    c.heights.resize(OdUInt32(c.count), d.m_textGeometry.m_definedHeight);
}
// Group 10 is the direction and group 11 the location here, whereas in the text table group 10 is
// the position. The groups have no subclass marker before them, so they are read straight after
// the scale's 340.
const DxfTable<MTextImpl> kMTextDxf(nullptr, {
    MR::prop<OdInt64>(70, [](const MTextImpl& d) { return OdInt64(d.m_textGeometry.m_attachment); },
                      [](MTextImpl& d, OdInt64 v) { d.m_textGeometry.m_attachment = OdUInt8(v); }),
    MR::prop<OdGeVector3d>(10, [](const MTextImpl& d) { return d.m_textGeometry.m_xDirection; },
                           [](MTextImpl& d, OdGeVector3d v) { d.m_textGeometry.m_xDirection = v; }),
    MR::prop<OdGePoint3d>(11, [](const MTextImpl& d) { return d.m_textGeometry.m_location; },
                          [](MTextImpl& d, OdGePoint3d v) { d.m_textGeometry.m_location = v; }),
    MR::prop<double>(40, [](const MTextImpl& d) { return d.m_textGeometry.m_definedWidth; },
                     [](MTextImpl& d, double v) { d.m_textGeometry.m_definedWidth = v; }),
    MR::prop<double>(41, [](const MTextImpl& d) { return d.m_textGeometry.m_definedHeight; },
                     [](MTextImpl& d, double v) { d.m_textGeometry.m_definedHeight = v; }),
    MR::prop<double>(42, [](const MTextImpl& d) { return d.m_textGeometry.m_actualWidth; },
                     [](MTextImpl& d, double v) { d.m_textGeometry.m_actualWidth = v; }),
    MR::prop<double>(43, [](const MTextImpl& d) { return d.m_textGeometry.m_actualHeight; },
                     [](MTextImpl& d, double v) { d.m_textGeometry.m_actualHeight = v; }),
    MR::prop<OdInt64>(71, [](const MTextImpl& d) { return OdInt64(d.m_columns.type); },
                      [](MTextImpl& d, OdInt64 v) { d.m_columns.type = OdInt32(v); }),
    MR::custom(72, [](OdDbDxfFiler* f, MTextImpl& d, OdDbObject*) { d.m_columns.count = f->readInt16(); },
               [](OdDbDxfFiler* f, const MTextImpl& d, const OdDbObject*) {
                 // Group 72 holds 16 bits, matching the readInt16 on the reading side.
                 if (hasColumns(f, d)) f->writeInt16(72, OdInt16(d.m_columns.count));
               }),
    MR::custom(44, [](OdDbDxfFiler* f, MTextImpl& d, OdDbObject*) { d.m_columns.width = f->readDouble(); },
               [](OdDbDxfFiler* f, const MTextImpl& d, const OdDbObject*) {
                 if (hasColumns(f, d)) f->writeDouble(44, d.m_columns.width);
               }),
    MR::custom(45, [](OdDbDxfFiler* f, MTextImpl& d, OdDbObject*) { d.m_columns.gutter = f->readDouble(); },
               [](OdDbDxfFiler* f, const MTextImpl& d, const OdDbObject*) {
                 if (hasColumns(f, d)) f->writeDouble(45, d.m_columns.gutter);
               }),
    // True only for the value 1.
    MR::custom(73, [](OdDbDxfFiler* f, MTextImpl& d, OdDbObject*) { d.m_columns.autoHeight = f->readInt16() == 1; },
               [](OdDbDxfFiler* f, const MTextImpl& d, const OdDbObject*) {
                 if (hasColumns(f, d)) f->writeInt16(73, d.m_columns.autoHeight ? 1 : 0);
               }),
    MR::custom(74, [](OdDbDxfFiler* f, MTextImpl& d, OdDbObject*) { d.m_columns.flowReversed = f->readInt16() == 1; },
               [](OdDbDxfFiler* f, const MTextImpl& d, const OdDbObject*) {
                 if (hasColumns(f, d)) f->writeInt16(74, d.m_columns.flowReversed ? 1 : 0);
               }),
    // The reader sizes the list by the count: exactly that many heights go out, a shorter
    // list made up with the defined height as the reader would.
    MR::custom(46, [](OdDbDxfFiler* f, MTextImpl& d, OdDbObject*) { d.m_columns.heights.append(f->readDouble()); },
               [](OdDbDxfFiler* f, const MTextImpl& d, const OdDbObject*) {
                 // This condition differs from the DWG one: any column type other than 0 lists its
                 // heights here, not just type 2. endMText tests the type and the flag in the same
                 // way, so the two must change together.
                 if (!hasColumns(f, d) || d.m_columns.autoHeight) return;
                 const OdArray<double>& heights = d.m_columns.heights;
                 // The index is signed like the count, so a negative count writes no heights.
                 for (OdInt32 i = 0; i < d.m_columns.count; ++i)
                   f->writeDouble(46, OdUInt32(i) < heights.size() ? heights[OdUInt32(i)] : d.m_textGeometry.m_definedHeight);
               }),
}, nullptr, {&startMText, &endMText});

using BR = DxfRows<BlkRefImpl>;
const double kPi = 3.14159265358979323846;
// Unlike the DWG sequence, each scale factor has its own group, 41 to 43 for x, y and z, so a
// missing group leaves that factor as it was.
const DxfTable<BlkRefImpl> kBlkRefDxf(nullptr, {
    // A plain real, not turned into degrees: the filers turn every 50 between degrees and
    // radians, so the value goes through that turn the other way.
    BR::custom(50, [](OdDbDxfFiler* f, BlkRefImpl& d, OdDbObject*) { d.m_rotation = f->readDouble() * 180.0 / kPi; },
               [](OdDbDxfFiler* f, const BlkRefImpl& d, const OdDbObject*) {
                 // A rotation of 1.5708 is handed over as about 0.0274, which the filer turns into
                 // 1.5708 in the file. Reading undoes both steps. The text tables file their 50 as
                 // a plain field, so there the file holds degrees.
                 f->writeDouble(50, d.m_rotation * kPi / 180.0);
               }),
    BR::field(10, &BlkRefImpl::m_position),
    BR::prop<double>(41, [](const BlkRefImpl& d) { return d.m_scale.sx; }, [](BlkRefImpl& d, double v) { d.m_scale.sx = v; }),
    BR::prop<double>(42, [](const BlkRefImpl& d) { return d.m_scale.sy; }, [](BlkRefImpl& d, double v) { d.m_scale.sy = v; }),
    BR::prop<double>(43, [](const BlkRefImpl& d) { return d.m_scale.sz; }, [](BlkRefImpl& d, double v) { d.m_scale.sz = v; }),
});

// Shared by the hand-written reader and writer of the annotation-scale layer, which must agree on
// it: the reader takes the 340 only after finding this marker.
const OdChar* const kAnnotScaleMarker = OD_T("AcDbAnnotScaleObjectContextData");
// Written as the value of group 101 ahead of the embedded multiline data. The reader goes by the
// group code and does not compare this text.
const OdChar* const kEmbeddedObject = OD_T("Embedded Object");
}  // namespace

// ---- the base ----------------------------------------------------------------------------

OdResult OdDbObjectContextData::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  // The object part comes first in the stream, and a failure there returns before any context
  // field is touched.
  const OdResult common = OdDbObject::readDwgFields(filer);
  if (common != eOk) return common;
  // A virtual call: the kind's own override runs here, which is how this one method serves the
  // derived kinds as well. An override therefore has to file the base's fields too.
  return readContextFields(filer);
}

void OdDbObjectContextData::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  // Virtual like its reading counterpart, and in the same place after the object part.
  writeContextFields(filer);
}

OdResult OdDbObjectContextData::readContextFields(OdDbDwgFiler* filer)
{
  // The lambda is generic because the helper chooses the Io type. The helper's result carries any
  // failure of the fields back to readDwgFields.
  return odDbContextDataReadWith(filer, this, [&](auto& io) { fileBaseDwg(io, *implOf(this)); });
}

void OdDbObjectContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileBaseDwg(io, *readImpl(this)); });
}

// writeDxfFields is defined by hand below, since the version must be settled before the table is
// written.
ODDB_DEFINE_FILING_FORMS(OdDbObjectContextData, OdDbObject, kBaseDxf, OWN, OWN, DEF, OWN, NONE, NONE)

void OdDbObjectContextData::writeDxfFields(OdDbDxfFiler* filer) const
{
  // The release's class version is kept: the next DWG write writes it too.
  OdDbObjectContextDataImpl* impl = implOf(this);
  // Must come before the table's write, which takes group 70 from this field. A stored 4 written
  // for a release older than R2010 becomes 3 and stays 3 in the object afterwards.
  impl->m_classVersion = fileVersion(filer);
  OdDbObject::writeDxfFields(filer);
  kBaseDxf.write(filer, *impl, this);
}

// ---- annotation-scale data ----------------------------------------------------------------

OdResult OdDbAnnotScaleObjectContextData::readContextFields(OdDbDwgFiler* filer)
{
  return odDbContextDataReadWith(filer, this, [&](auto& io) { fileAnnotScaleDwg(io, *implOf(this)); });
}

void OdDbAnnotScaleObjectContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileAnnotScaleDwg(io, *readImpl(this)); });
}

OdResult OdDbAnnotScaleObjectContextData::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult base = OdDbObjectContextData::readDxfFields(filer);
  if (base != eOk) return base;
  // Data without this marker is accepted, and the scale id keeps the value it had.
  if (!filer->atSubclass(OdString(kAnnotScaleMarker))) return eOk;
  // The end of the object is tested first, so that nextCode is not asked to step past it.
  if (filer->atObjectEnd() || filer->nextCode() != 340) {
    filer->pushBack();
    return eBadDxfSequence;
  }
  // Reading stops right after the 340, which is where the unmarked groups of the derived kinds
  // begin.
  implOf(this)->m_scaleId = filer->readObjectId();
  return eOk;
}

void OdDbAnnotScaleObjectContextData::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObjectContextData::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kAnnotScaleMarker));
  // The 340 must be the first group after the marker; the reader answers anything else there with
  // eBadDxfSequence.
  filer->writeObjectId(340, readImpl(this)->m_scaleId);
}

// ---- text data ----------------------------------------------------------------------------

OdResult OdDbTextObjectContextData::readContextFields(OdDbDwgFiler* filer)
{
  return odDbContextDataReadWith(filer, this, [&](auto& io) { fileTextDwg(io, *implOf(this)); });
}

void OdDbTextObjectContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileTextDwg(io, *readImpl(this)); });
}

// Naming the annotation-scale class as the base puts its marker and 340 ahead of the text groups,
// which have no marker of their own.
ODDB_DEFINE_FILING_FORMS(OdDbTextObjectContextData, OdDbAnnotScaleObjectContextData, kTextDxf, NONE, NONE, ROWS, ROWS, NONE, NONE)

// ---- multiline-text data ------------------------------------------------------------------

OdResult OdDbMTextObjectContextData::readContextFields(OdDbDwgFiler* filer)
{
  return odDbContextDataReadWith(filer, this, [&](auto& io) { fileMTextDwg(io, *implOf(this)); });
}

void OdDbMTextObjectContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileMTextDwg(io, *readImpl(this)); });
}

ODDB_DEFINE_FILING_FORMS(OdDbMTextObjectContextData, OdDbAnnotScaleObjectContextData, kMTextDxf, NONE, NONE, ROWS, ROWS, NONE, NONE)

// ---- attribute data -----------------------------------------------------------------------

namespace
{
// The held multiline data when it has a context: only then does a DWG carry it. A scale
// record of another class gives no context here: the save goes on without the data.
bool carriesMText(const OdDbMTextAttributeObjectContextDataImpl& d)
{
  if (d.m_pMTextData.isNull()) return false;
  const OdDbObjectContextDataImpl* embedded = implOf(d.m_pMTextData.get());
  // A held context settles the question without opening the scale record.
  if (!embedded->m_pContext.isNull()) return true;
  // The record is opened here instead of calling context(), which raises an error for a record
  // that is not a scale.
  OdDbObjectPtr record = d.m_pMTextData->scaleId().openObject(OdDbObject::kForRead);
  OdDbAnnotationScaleImpl scale;
  const OdDbScaleReader reader = odDbScaleReader();
  // The scale values read are thrown away; what counts is whether the reader accepts the record.
  // Without a registered reader the answer is false.
  return !record.isNull() && reader && reader(record.get(), scale);
}

// A new multiline data object read by read(data); a null scale id in it becomes the owner's.
template <class Read>
OdResult readEmbedded(OdDbMTextAttributeObjectContextDataImpl& d, Read read)
{
  OdDbMTextObjectContextDataPtr data = OdDbMTextObjectContextData::createObject();
  const OdResult result = read(data.get());
  OdDbMTextObjectContextDataImpl* embedded = implOf(data.get());
  // The owner's scale id has to be read by now. It is in both formats: DWG files it ahead of the
  // text fields, and DXF reads the 340 before the attribute's groups.
  if (embedded->m_scaleId.isNull()) embedded->m_scaleId = d.m_scaleId;
  // The data is held even when its reading failed, so whatever was read stays with the attribute.
  // The caller decides what to do with the result.
  d.m_pMTextData = data;
  return result;
}

// Reading starts without the embedded MText data.
void startAttribute(OdDbDxfFiler*, OdDbMTextAttributeObjectContextDataImpl& d, OdDbObject*)
{
  // Without this, reading over an object that already holds multiline data would keep the old data
  // when the file has no group 101.
  d.m_pMTextData = OdDbMTextObjectContextDataPtr();
}

using AR = DxfRows<OdDbMTextAttributeObjectContextDataImpl>;
// Group 290 is read and dropped: group 101 is what creates the multiline data. Group 101 has no
// writer of its own because the writer of 290 emits it, which keeps flag, name and embedded object
// together.
const DxfTable<OdDbMTextAttributeObjectContextDataImpl> kAttributeDxf(nullptr, {
    AR::field(70, &TextImpl::m_horizontalMode),
    AR::field(50, &TextImpl::m_rotation),
    AR::field(10, &TextImpl::m_position),
    AR::field(11, &TextImpl::m_alignmentPoint),
    AR::custom(290, [](OdDbDxfFiler* f, OdDbMTextAttributeObjectContextDataImpl&, OdDbObject*) { f->readBool(); },
               [](OdDbDxfFiler* f, const OdDbMTextAttributeObjectContextDataImpl& d, const OdDbObject*) {
                 // Goes by whether the data is held, not by carriesMText, so data without a
                 // context is written to DXF although DWG leaves it out.
                 f->writeBool(290, !d.m_pMTextData.isNull());
                 if (d.m_pMTextData.isNull()) return;
                 f->writeString(101, OdString(kEmbeddedObject));
                 d.m_pMTextData->writeDxfFields(f);
               }),
    // The embedded object's own result does not stop the attribute's reading.
    AR::custom(101,
               [](OdDbDxfFiler* f, OdDbMTextAttributeObjectContextDataImpl& d, OdDbObject*) {
                 OdString name;
                 f->readString(name);
                 // The embedded object reads from the same filer, starting just after the name,
                 // which had to be consumed first.
                 readEmbedded(d, [&](OdDbMTextObjectContextData* data) { return data->readDxfFields(f); });
               },
               nullptr),
}, nullptr, {&startAttribute, nullptr});
}  // namespace

OdResult OdDbMTextAttributeObjectContextData::readContextFields(OdDbDwgFiler* filer)
{
  OdDbMTextAttributeObjectContextDataImpl* impl = implOf(this);
  // Dropped before anything is read, so a failed read or a false flag leaves no earlier multiline
  // data behind.
  impl->m_pMTextData = OdDbMTextObjectContextDataPtr();
  OdResult result = odDbContextDataReadWith(filer, this, [&](auto& io) { fileTextDwg(io, *impl); });
  if (result != eOk) return result;
  if (!filer->readBool()) return eOk;
  // Calls readDwgFields and not readContextFields because the writer sends the embedded object
  // with its object part.
  return readEmbedded(*impl, [&](OdDbMTextObjectContextData* data) { return data->readDwgFields(filer); });
}

void OdDbMTextAttributeObjectContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  const OdDbMTextAttributeObjectContextDataImpl* impl = readImpl(this);
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileTextDwg(io, *impl); });
  // Worked out once and kept, so that the flag written and the data that follows cannot disagree.
  const bool carries = carriesMText(*impl);
  filer->writeBool(carries);
  if (carries) impl->m_pMTextData->writeDwgFields(filer);
}

// The base named here is the annotation-scale class, not the C++ parent OdDbTextObjectContextData.
// The attribute table lists the text groups 70, 50, 10 and 11 itself, and going through the text
// class would file them twice.
ODDB_DEFINE_FILING_FORMS(OdDbMTextAttributeObjectContextData, OdDbAnnotScaleObjectContextData, kAttributeDxf, NONE, NONE, ROWS, ROWS, NONE, NONE)

// ---- block-reference data -----------------------------------------------------------------

OdResult OdDbBlkRefObjectContextData::readContextFields(OdDbDwgFiler* filer)
{
  // A read replaces rotation, position and all three scale factors, as this sequence has no
  // optional fields beyond the base's copy flag.
  return odDbContextDataReadWith(filer, this, [&](auto& io) { fileBlkRefDwg(io, *implOf(this)); });
}

void OdDbBlkRefObjectContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileBlkRefDwg(io, *readImpl(this)); });
}

ODDB_DEFINE_FILING_FORMS(OdDbBlkRefObjectContextData, OdDbAnnotScaleObjectContextData, kBlkRefDxf, NONE, NONE, ROWS, ROWS, NONE, NONE)
