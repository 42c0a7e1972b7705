// OdDbViewTableRecord: accessors, DWG, DXF and R12 DXF filing and the paper-space lens rule.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbCamera.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"
#include "database/symtab/OdDbViewTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

// Keeps a named view's state in three places and files it. Plain fields live in the implementation
// object and go to DWG through one template and to DXF through one table of rows. Category, layer
// state, layout, flag, thumbnail and annotation scale live as item chains in xrecords of the
// extension dictionary, all reached through viewXrecord; a setter rebuilds or edits the chain and
// writes it back whole. The camera is a separate entity, brought in step when a changed record
// closes. Paper-space views carry the extra rule of lens length 50, which the audit and the DXF
// writer apply.
ODDB_DEFINE_MAP_CLASS(OdDbViewTableRecord, OdDbViewTableRecordImpl)

OdDbViewTableRecord::OdDbViewTableRecord(OdDbObjectImpl* impl) : OdDbAbstractViewTableRecord(impl) {}
OdDbViewTableRecord::~OdDbViewTableRecord() = default;

namespace
{
}  // namespace

bool OdDbViewTableRecord::isPaperspaceView() const { return readImpl(this)->isPaperspace(); }
void OdDbViewTableRecord::setIsPaperspaceView(bool on) { writeImpl(this)->setFlagBit(0x01, on); }
bool OdDbViewTableRecord::isUcsAssociatedToView() const { return readImpl(this)->m_ucsSaved; }
// Clears the mark only: origin, axes and UCS ids keep their values in memory, but both filers test
// the mark and leave them out.
void OdDbViewTableRecord::disassociateUcsFromView() { writeImpl(this)->m_ucsSaved = false; }
bool OdDbViewTableRecord::isCameraPlottable() const { return readImpl(this)->m_viewFlag; }
void OdDbViewTableRecord::setIsCameraPlottable(bool on) { writeImpl(this)->m_viewFlag = on; }
OdDbObjectId OdDbViewTableRecord::liveSection() const { return readImpl(this)->m_sectionId; }
void OdDbViewTableRecord::setLiveSection(const OdDbObjectId& id) { writeImpl(this)->m_sectionId = id; }
OdDbObjectId OdDbViewTableRecord::camera() const { return readImpl(this)->m_cameraId; }
// Stores the id on this side of the link only; the camera entity is not opened here.
void OdDbViewTableRecord::setCamera(const OdDbObjectId& id) { writeImpl(this)->m_cameraId = id; }

void OdDbViewTableRecord::subClose()
{
  OdDbAbstractViewTableRecord::subClose();
  // A clone is linked by its camera's own clone.
  if (!isModified() || isUndoing() || isFilledByCopy()) return;
  OdDbDatabase* db = database();
  // While a file loads, or when the database skips reactor updates, the camera is left as it is. A
  // record without a database has no camera to keep in step.
  if (!db || odDbIsDatabaseLoading(db) || odDbSkipsReactorUpdates(db)) return;
  if (!isErased()) {
    odDbSyncViewCamera(this);
    return;
  }
  const OdDbObjectId cameraId = readImpl(this)->m_cameraId;
  // The camera may have been erased before its view, in which case there is nothing left to do.
  if (cameraId.isNull() || cameraId.isErased()) return;
  if (OdDbObjectPtr camera = cameraId.openObject(kForWrite)) camera->erase(true);
}

void OdDbViewTableRecordImpl::audit(OdDbAuditInfo* info)
{
  OdDbAbstractViewTableRecordImpl::audit(info);
  // The comparison is exact, so any paper-space value other than 50.0 counts, while a model-space
  // view may have any lens length.
  if (!isPaperspace() || m_lensLength == 50.0) return;
  OdDbViewAudit audit(info, *this);
  audit.report(audit.text(eLensLength, m_lensLength), audit.text(eNot, 50.0), audit.text(eSetTo, 50.0));
  // The report is made either way; the value changes only when the audit is asked to fix. A
  // paper-space view with 35.0 is reported as 35.0 and, when fixing, becomes 50.0.
  if (audit.fix()) m_lensLength = 50.0;
  audit.close();
}

namespace
{
// The order of the calls is the order of the data in the file, so a field may not be moved, and a
// new one needs its own version test to keep older files readable.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbViewTableRecordImpl> fileDwg(Io& io, Self& d)
{
  io.flagBit(d.m_flags, 0x01);
  if (io.version() > kDbRelease14) {
    // The mark is filed ahead of the test below, so that on reading the branch follows the value
    // just read. A view without a UCS takes up one boolean here and none of the seven fields.
    io.boolean(d.m_ucsSaved);
    if (d.m_ucsSaved) {
      io.point3d(d.m_ucsOrigin);
      io.vector3d(d.m_ucsXAxis);
      io.vector3d(d.m_ucsYAxis);
      io.real(d.m_elevation);
      io.int16(d.m_orthoUcsType);
      io.hardPointer(d.m_namedUcsId);
      io.hardPointer(d.m_baseUcsId);
    }
  }
  // Older versions have no place for these two in the record's own data, so they must not be filed
  // there: the fields after them would be read out of step.
  if (io.version() > kDbRelease2004) {
    io.boolean(d.m_viewFlag);
    io.softPointer(d.m_sectionId);
  }
  // A wblock carries the camera link to the copy, whose translation names the camera's copy
  // (or none), so that the copy's close finds its camera instead of making another.
  if (io.kind() == OdDbFiler::kWblockCloneFiler || io.kind() == OdDbFiler::kIdXlateFiler) io.softPointer(d.m_cameraId);
}

// A paper-space view is written with lens length 50; another value is warned about (the
// record keeps it until the audit repairs it).
void writeLens(OdDbDxfFiler* filer, const OdDbViewTableRecordImpl& d, const OdDbObject* object)
{
  // The plain case: a model-space view with 35 writes 42 as 35. A paper-space view with 35 goes on
  // to the warning and writes 42 as 50, with the record itself unchanged since it comes in as
  // const.
  if (!d.isPaperspace() || d.m_lensLength == 50.0) {
    filer->writeDouble(42, d.m_lensLength);
    return;
  }
  // The host is needed for the warning alone. Without a database or host services the message is
  // dropped, but the 50 below is still written.
  if (d.database() && d.database()->appServices()) {
    OdDbHostAppServices* host = d.database()->appServices();
    OdString description;
    // Names the record as class name and handle in brackets, so the user can find the view the
    // message is about.
    description.format(OD_T("%ls(%ls)"), object->isA()->getClassName().c_str(), object->handle().ascii().c_str());
    OdString message;
    // The host's message text serves as the format string and takes the description first and the
    // lens length second; a translated text has to keep that order and those types.
    message.format(host->formatMessage(ePaperSpaceViewHasLensLengthValue).c_str(), description.c_str(), d.m_lensLength);
    host->warningText(message);
  }
  filer->writeDouble(42, 50.0);
}

// Condition for the orthographic type (79) and elevation (146), which are written whenever the
// view has a UCS, zero or not.
bool hasUcs(OdDbDxfFiler*, const OdDbViewTableRecordImpl& d) { return d.m_ucsSaved; }
// Groups of the view's UCS that are left out at their empty value unless defaults are written.
bool hasUcsOrigin(OdDbDxfFiler* filer, const OdDbViewTableRecordImpl& d)
{
  return d.m_ucsSaved && (filer->includesDefaults() || d.m_ucsOrigin != OdGePoint3d(0, 0, 0));
}
bool hasUcsX(OdDbDxfFiler* filer, const OdDbViewTableRecordImpl& d)
{
  // With both tolerances 0.0 only an exactly zero vector counts as empty; a very short axis is
  // still written.
  return d.m_ucsSaved && (filer->includesDefaults() || !d.m_ucsXAxis.isZeroLength(OdGeTolerance{0.0, 0.0}));
}
bool hasUcsY(OdDbDxfFiler* filer, const OdDbViewTableRecordImpl& d)
{
  return d.m_ucsSaved && (filer->includesDefaults() || !d.m_ucsYAxis.isZeroLength(OdGeTolerance{0.0, 0.0}));
}
bool hasNamedUcs(OdDbDxfFiler* filer, const OdDbViewTableRecordImpl& d)
{
  return d.m_ucsSaved && (filer->includesDefaults() || !d.m_namedUcsId.isNull());
}
bool viewHasBaseUcs(OdDbDxfFiler* filer, const OdDbViewTableRecordImpl& d)
{
  return d.m_ucsSaved && (filer->includesDefaults() || !d.m_baseUcsId.isNull());
}

using ViewTableRecordRows = DxfRows<OdDbViewTableRecordImpl>;
// Row order is the order of the groups in the file. Group 42 has two rows: the custom one writes
// through writeLens and has no reader, the read-only one takes the value from the file unchanged,
// so a paper-space view may hold another lens length until an audit. Group 71 holds the view mode
// with the front-at-eye bit inverted; the same exclusive or serves both directions, so a set bit
// is written as clear and comes back set. Group 281 passes checkedRenderMode on reading. The UCS
// rows from 110 on carry conditions, so a view without a UCS writes none of them.
const DxfTable<OdDbViewTableRecordImpl> kViewDxf(
    OD_T("AcDbViewTableRecord"),
    {
        odDbRecordNameRow<OdDbViewTableRecordImpl>(),
        odDbRecordFlagsRow<OdDbViewTableRecordImpl>(),
        ViewTableRecordRows::field(40, &OdDbViewTableRecordImpl::m_viewHeight).r12(),
        ViewTableRecordRows::field(10, &OdDbViewTableRecordImpl::m_viewCenter).r12(),
        ViewTableRecordRows::field(41, &OdDbViewTableRecordImpl::m_width).r12(),
        ViewTableRecordRows::field(11, &OdDbViewTableRecordImpl::m_viewDirection).r12(),
        ViewTableRecordRows::field(12, &OdDbViewTableRecordImpl::m_viewTarget).r12().since(12),
        ViewTableRecordRows::custom(42, nullptr, &writeLens).r12().since(12),
        ViewTableRecordRows::field(42, &OdDbViewTableRecordImpl::m_lensLength).readOnly().r12(),
        ViewTableRecordRows::field(43, &OdDbViewTableRecordImpl::m_frontClip).r12().since(12),
        ViewTableRecordRows::field(44, &OdDbViewTableRecordImpl::m_backClip).r12().since(12),
        ViewTableRecordRows::field(50, &OdDbViewTableRecordImpl::m_twistAngle).r12().since(12),
        ViewTableRecordRows::field(361, &OdDbViewTableRecordImpl::m_sunId).opt().since(28),
        ViewTableRecordRows::prop<OdInt16>(
            71, [](const OdDbViewTableRecordImpl& d) { return OdInt16(d.m_viewMode ^ kOdViewFrontAtEye); },
            [](OdDbViewTableRecordImpl& d, OdInt16 v) { d.m_viewMode = OdUInt8(v ^ kOdViewFrontAtEye); })
            .r12()
            .since(12),
        ViewTableRecordRows::prop<OdInt16>(
            281, [](const OdDbViewTableRecordImpl& d) { return OdInt16(d.m_renderMode); },
            [](OdDbViewTableRecordImpl& d, OdInt16 v) { d.m_renderMode = checkedRenderMode(v); })
            .since(22),
        ViewTableRecordRows::field(72, &OdDbViewTableRecordImpl::m_ucsSaved).since(22),
        ViewTableRecordRows::field(73, &OdDbViewTableRecordImpl::m_viewFlag).since(26),
        ViewTableRecordRows::field(332, &OdDbViewTableRecordImpl::m_backgroundId).opt().since(26),
        ViewTableRecordRows::field(334, &OdDbViewTableRecordImpl::m_sectionId).opt().since(26),
        ViewTableRecordRows::field(348, &OdDbViewTableRecordImpl::m_visualStyleId).opt().since(26),
        ViewTableRecordRows::field(110, &OdDbViewTableRecordImpl::m_ucsOrigin, &hasUcsOrigin)
            .precision(16)
            .since(22),
        ViewTableRecordRows::field(111, &OdDbViewTableRecordImpl::m_ucsXAxis, &hasUcsX)
            .precision(16)
            .since(22),
        ViewTableRecordRows::field(112, &OdDbViewTableRecordImpl::m_ucsYAxis, &hasUcsY)
            .precision(16)
            .since(22),
        ViewTableRecordRows::field(79, &OdDbViewTableRecordImpl::m_orthoUcsType, &hasUcs).since(22),
        ViewTableRecordRows::field(146, &OdDbViewTableRecordImpl::m_elevation, &hasUcs).since(22),
        ViewTableRecordRows::field(345, &OdDbViewTableRecordImpl::m_namedUcsId, &hasNamedUcs).since(22),
        ViewTableRecordRows::field(346, &OdDbViewTableRecordImpl::m_baseUcsId, &viewHasBaseUcs).since(22),
    });
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbViewTableRecord, OdDbAbstractViewTableRecord, kViewDxf, DEF, DEF, DEF, ROWS, DEF, DEF)

// ---- view information and thumbnail ------------------------------------------------------------

namespace
{
// These keys are part of the stored data: with a changed key, the xrecords in existing drawings
// would no longer be found.
const OdChar kViewInfo[] = OD_T("ADSK_XREC_VTRVIEWINFO");
const OdChar kThumbnail[] = OD_T("ADSK_XREC_VTRTHUMBNAIL");
const OdChar kAnnotationScale[] = OD_T("ADSK_XREC_VTR_ANNOSCALE_DATA");
const int kThumbnailChunk = 127;

// The xrecord of the key in the record's extension dictionary, opened for write or read.
// With create, a missing dictionary and xrecord (merge style 1) are made. Null when there is
// none.
OdDbXrecordPtr viewXrecord(const OdDbViewTableRecord* record, const OdChar* key, bool create, bool write)
{
  // The getters are const and pass create as false, so they return before anything is made; the
  // cast is used for a change only on the way from a setter.
  OdDbViewTableRecord* self = const_cast<OdDbViewTableRecord*>(record);
  if (record->extensionDictionary().isNull()) {
    if (!create) return OdDbXrecordPtr();
    self->createExtensionDictionary();
  }
  // One mode serves the dictionary and the entry. Creating implies writing, because a new entry
  // changes the dictionary too.
  const OdDbObject::OpenMode mode = create || write ? OdDbObject::kForWrite : OdDbObject::kForRead;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(record->extensionDictionary().openObject(mode).get());
  if (dictionary.isNull()) return OdDbXrecordPtr();
  OdDbObjectPtr entry = dictionary->openAt(OdString(key), mode);
  if (!entry.isNull()) {
    OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(entry.get());
    // An entry of another class under the key raises an error instead of being replaced, so
    // foreign data is kept.
    if (xrecord.isNull()) throw OdError(eNotThatKindOfClass);
    return xrecord;
  }
  if (!create) return OdDbXrecordPtr();
  OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
  xrecord->setMergeStyle(1);
  // The xrecord joins the dictionary while still empty; the caller fills it through the returned
  // pointer.
  dictionary->setAt(OdString(key), xrecord.get());
  return xrecord;
}

// The view information's items: the property's value item or its placeholder, in the order
// category, layer state, layout, flag.
struct ViewInfoItem
{
  int placeholder;  // a false bool item stands for an unset property
  int value;
};
// Each property has two codes, of which a chain normally holds one. For the category, a 290 item
// with false means unset, and a 300 item holds the name.
const ViewInfoItem kCategory = {290, 300};
const ViewInfoItem kLayerState = {292, 302};
const ViewInfoItem kLayout = {293, 330};

// The first item of the value's or the placeholder's code; null when neither is there.
OdResBufPtr findViewInfo(const OdResBufPtr& chain, const ViewInfoItem& item)
{
  // The result may be the placeholder, so a getter has to compare the item's code with the value
  // code before it reads text or an id from it.
  for (OdResBufPtr each = chain; !each.isNull(); each = each->next())
    if (each->restype() == item.value || each->restype() == item.placeholder) return each;
  return OdResBufPtr();
}

// Null stands both for a missing xrecord and for one without items; the getters treat the two
// alike.
OdResBufPtr viewInfoChain(const OdDbViewTableRecord* record)
{
  OdDbXrecordPtr xrecord = viewXrecord(record, kViewInfo, false, false);
  return xrecord.isNull() ? OdResBufPtr() : xrecord->rbChain(record->database());
}

OdResBufPtr placeholder(int code)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  item->setBool(false);
  return item;
}

// A new view information chain: the four properties unset.
OdResBufPtr newViewInfoChain()
{
  // Gives the items 290, 292, 293 and 294, all false. The last is the flag itself, for which false
  // is a real value and not a placeholder.
  OdResBufPtr head = placeholder(kCategory.placeholder);
  OdResBufPtr tail = head->setNext(placeholder(kLayerState.placeholder).get());
  tail = tail->setNext(placeholder(kLayout.placeholder).get());
  tail->setNext(placeholder(294).get());
  return head;
}

// Replaces the property's item by the given one (or its placeholder when null) and writes
// the chain back.
void storeViewInfo(OdDbViewTableRecord* record, const ViewInfoItem& item, const OdResBufPtr& value)
{
  // Checked first, since the next step may already create the extension dictionary and the
  // xrecord.
  record->assertWriteEnabled();
  OdDbXrecordPtr xrecord = viewXrecord(record, kViewInfo, true, true);
  OdResBufPtr chain = xrecord->rbChain(record->database());
  // A freshly made xrecord has no items yet, so the other properties start as placeholders around
  // the one being set.
  if (chain.isNull()) chain = newViewInfoChain();
  OdResBufPtr replacement = value.isNull() ? placeholder(item.placeholder) : value;
  OdResBufPtr previous;
  // Previous trails one item behind, as the chain is linked forwards only and the item before the
  // match has to be relinked.
  OdResBufPtr at = chain;
  for (; !at.isNull(); previous = at, at = at->next())
    if (at->restype() == item.value || at->restype() == item.placeholder) break;
  // A chain with neither code, such as one holding only other items, gets the property at its end.
  if (at.isNull()) {
    OdResBuf::last(chain.get())->setNext(replacement.get());
  } else {
    // The replacement takes over the rest of the chain before the old item is unlinked, or the
    // items after it would be lost. Setting the layout in 290, 292, 293, 294 links 330 to 294 and
    // then 292 to 330, giving 290, 292, 330, 294.
    replacement->setNext(at->next().get());
    // A match on the first item has nothing before it, so the replacement becomes the head that is
    // written back.
    if (previous.isNull()) chain = replacement;
    else previous->setNext(replacement.get());
  }
  xrecord->setFromRbChain(chain.get(), record->database());
}

OdResBufPtr textItem(int code, const OdString& text)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  item->setString(text);
  return item;
}
}  // namespace

OdString OdDbViewTableRecord::categoryName() const
{
  assertReadEnabled();
  OdResBufPtr item = findViewInfo(viewInfoChain(this), kCategory);
  // Reading the text is tied to the value code, because a placeholder holds a bool and no string.
  return item.isNull() || item->restype() != kCategory.value ? OdString() : item->getString();
}

void OdDbViewTableRecord::setCategoryName(const OdString& name)
{
  // An empty category keeps a text item.
  storeViewInfo(this, kCategory, textItem(kCategory.value, name));
}

OdString OdDbViewTableRecord::layerState() const
{
  assertReadEnabled();
  OdResBufPtr item = findViewInfo(viewInfoChain(this), kLayerState);
  return item.isNull() || item->restype() != kLayerState.value ? OdString() : item->getString();
}

void OdDbViewTableRecord::setLayerState(const OdString& name)
{
  // An empty layer state goes back to the placeholder.
  storeViewInfo(this, kLayerState, name.isEmpty() ? OdResBufPtr() : textItem(kLayerState.value, name));
}

OdDbObjectId OdDbViewTableRecord::layout() const
{
  assertReadEnabled();
  OdResBufPtr item = findViewInfo(viewInfoChain(this), kLayout);
  return item.isNull() || item->restype() != kLayout.value ? OdDbObjectId() : item->getObjectId(database());
}

void OdDbViewTableRecord::setLayout(const OdDbObjectId& id)
{
  // Stays null for a null id, which makes storeViewInfo put the 293 placeholder back in place of
  // the 330 item.
  OdResBufPtr item;
  if (!id.isNull()) {
    item = OdResBuf::newRb(kLayout.value);
    item->setObjectId(id);
  }
  storeViewInfo(this, kLayout, item);
}

// The flag has a single code and so no value and placeholder pair; the chain is walked here
// directly and the first 294 item decides.
bool OdDbViewTableRecord::viewInfoFlag() const
{
  assertReadEnabled();
  for (OdResBufPtr each = viewInfoChain(this); !each.isNull(); each = each->next())
    if (each->restype() == 294) return each->getBool();
  return false;
}

void OdDbViewTableRecord::setViewInfoFlag(bool on)
{
  assertWriteEnabled();
  OdDbXrecordPtr xrecord = viewXrecord(this, kViewInfo, true, true);
  OdResBufPtr chain = xrecord->rbChain(database());
  // The new chain already holds a 294 item, so the flag also takes hold on a view that had no
  // information before.
  if (chain.isNull()) chain = newViewInfoChain();
  for (OdResBufPtr each = chain; !each.isNull(); each = each->next())
    if (each->restype() == 294) each->setBool(on);
  xrecord->setFromRbChain(chain.get(), database());
}

void OdDbViewTableRecord::thumbnail(OdBinaryData& bytes) const
{
  assertReadEnabled();
  // Emptied before the lookup, so a view without a thumbnail does not leave the caller's earlier
  // bytes in place.
  bytes.clear();
  OdDbXrecordPtr xrecord = viewXrecord(this, kThumbnail, false, false);
  if (xrecord.isNull()) return;
  for (OdResBufPtr each = xrecord->rbChain(database()); !each.isNull(); each = each->next())
    if (each->restype() == 310) bytes.append(each->getBinaryChunk());
}

void OdDbViewTableRecord::setThumbnail(const OdBinaryData& bytes)
{
  assertWriteEnabled();
  // Empty bytes do not create an xrecord just to hold nothing, but an existing one is still opened
  // so that its items can be replaced.
  OdDbXrecordPtr xrecord = viewXrecord(this, kThumbnail, !bytes.isEmpty(), true);
  if (xrecord.isNull()) return;
  OdResBufPtr head, tail;
  for (unsigned at = 0; at < bytes.size(); at += kThumbnailChunk) {
    // The last chunk takes what is left: 300 bytes become chunks of 127, 127 and 46. The loop
    // keeps at below the size, so the unsigned difference cannot wrap. The getter joins the chunks
    // again in chain order.
    const unsigned count = bytes.size() - at < unsigned(kThumbnailChunk) ? bytes.size() - at : kThumbnailChunk;
    OdBinaryData chunk;
    chunk.resize(count);
    for (unsigned i = 0; i < count; ++i) chunk[i] = bytes[at + i];
    OdResBufPtr item = OdResBuf::newRb(310);
    item->setBinaryChunk(chunk);
    // The first item becomes the head handed to the xrecord; each later one is linked behind the
    // tail. With no bytes the head stays null.
    if (head.isNull()) head = item;
    else tail->setNext(item.get());
    tail = item;
  }
  xrecord->setFromRbChain(head.get(), database());
}

// ---- annotation scale ----------------------------------------------------------------------------

OdResult OdDbViewTableRecord::setAnnotationScale(const OdDbAnnotationScale* scale)
{
  assertWriteEnabled();
  // All tests on the scale come before viewXrecord is called, so a refused one leaves no new
  // dictionary or xrecord behind.
  if (!scale || scale->scaleId().isNull()) return eInvalidInput;
  OdDbDatabase* db = database();
  if (!db) return eInvalidInput;
  OdDbDictionaryPtr scales = OdDbDictionary::castFrom(db->getScaleListDictionaryId(false).openObjectOrThrow().get());
  if (scales.isNull() || !scales->has(scale->getName())) return eInvalidInput;
  OdDbXrecordPtr xrecord = viewXrecord(this, kAnnotationScale, true, true);
  OdResBufPtr item = OdResBuf::newRb(340);
  item->setObjectId(scale->scaleId());
  // The single 340 item replaces the whole chain, so a scale stored earlier does not linger beside
  // the new one.
  xrecord->setFromRbChain(item.get(), db);
  return eOk;
}

OdSmartPtr<OdDbAnnotationScale> OdDbViewTableRecord::annotationScale() const
{
  assertReadEnabled();
  OdDbDatabase* db = database();
  if (!db) return OdDbAnnotationScalePtr();
  // The name of the view's scale object: its last 340 item wins.
  OdString name;
  // Kept apart from the name, so that a scale object with an empty name still counts as found.
  bool named = false;
  OdDbXrecordPtr xrecord = viewXrecord(this, kAnnotationScale, false, false);
  for (OdResBufPtr item = xrecord.isNull() ? OdResBufPtr() : xrecord->rbChain(db); !item.isNull(); item = item->next()) {
    if (item->restype() != 340) continue;
    // Each 340 item is opened and read, not just the last, so an earlier one that is no scale
    // raises even when a good one follows.
    OdDbObjectPtr object = item->getObjectId(db).openObjectOrThrow();
    OdDbAnnotationScaleImpl record;
    OdDbScaleReader reader = odDbScaleReader();
    // A missing reader leads to the same error as an object the reader refuses.
    if (!reader || !reader(object.get(), record)) throw OdError_NotThatKindOfClass(object->isA(), nullptr);
    name = record.name;
    named = true;
  }
  // The stored object yields just a name; the scale returned is looked up by it in the drawing's
  // list. If the view keeps 1:50 and the list no longer has that name, the search goes on with
  // 1:1.
  const OdDbObjectId scaleList = db->getScaleListDictionaryId(false);
  if (named) {
    if (OdDbAnnotationScalePtr found = odDbAnnotationScaleByName(scaleList, name)) return found;
  }
  if (OdDbAnnotationScalePtr unit = odDbAnnotationScaleByName(scaleList, OD_T("1:1"))) return unit;
  OdDbAnnotationScalePtr current = OdDbAnnotationScale::castFrom(db->getCANNOSCALE().get());
  if (!current.isNull()) return current;
  return odDbFirstAnnotationScale(scaleList);
}
