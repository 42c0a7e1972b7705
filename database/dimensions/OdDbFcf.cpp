// OdDbFcf: run-time class, construction, accessors, dimension variables, transform and the
// DWG and DXF records.
#include "database/dimensions/OdDbFcf.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/OdDbDimFiling.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/dimensions/OdDbEvalWatchers.h"
#include "database/dimensions/OdDbFcfContext.h"
#include "database/dimensions/OdDbFcfImpl.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/objects/OdDbEvalWatcherPE.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "geometry/OdGeMatrix3d.h"

ODDB_DEFINE_MAP_CLASS(OdDbFcf, OdDbFcfImpl)

OdDbFcf::OdDbFcf(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbFcf::~OdDbFcf() = default;

namespace
{

// The DWG record after the entity's common part; R13 and R14 carry a value of their own
// between two unused ones before the location.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbFcfImpl> fileDwg(Io& io, Self& d)
{
  if (io.version() <= kDbRelease14) {
    io.constInt16(0);
    io.real(d.m_legacyValue);
    io.constReal(0.0);
  }
  io.point3d(d.m_location);
  io.vector3d(d.m_direction);
  io.converted(d.m_normal, odDbDwgAxisNormal, odDbDwgAxisNormal, [](auto& inner, auto& v) { inner.vector3d(v); });
  io.converted(
      d.m_text,
      [&](const OdString& text) { return io.isFile() && io.version() <= kDbRelease2007Early ? d.textForOlderFormat() : text; },
      [](const OdString& read) { return read; }, [](auto& inner, auto& v) { inner.text(v); });
  io.onRead(d, [](auto& self) { self.m_textRecoded = false; });
  io.hardPointer(d.m_dimStyleId);
}

// The text as read; a file before 2007 has it recoded when the load completes.
void readDxfText(OdDbDxfFiler* filer, OdDbFcfImpl& d, OdDbObject*)
{
  d.m_text = filer->readString();
  d.m_textRecoded = false;
}

// Files of 2007 and newer, and filers that are not files, take the text as it is.
void writeDxfText(OdDbDxfFiler* filer, const OdDbFcfImpl& d, const OdDbObject*)
{
  const bool older = filer->filerKind() == OdDbFiler::kFileFiler && filer->fileVersion() <= kDbRelease2007Early;
  filer->writeString(1, older ? d.textForOlderFormat() : d.m_text);
}

using FcfRows = DxfRows<OdDbFcfImpl>;
const DxfTable<OdDbFcfImpl> kFcfDxf(OD_T("AcDbFcf"),
                                    {
                                        odDbDimStyleNameRow<OdDbFcfImpl>(),
                                        FcfRows::field(10, &OdDbFcfImpl::m_location),
                                        FcfRows::custom(1, &readDxfText, &writeDxfText),
                                        FcfRows::normal(210, &OdDbFcfImpl::m_normal),
                                        FcfRows::field(11, &OdDbFcfImpl::m_direction).opt(1.0, 0.0, 0.0),
                                    },
                                    [](OdDbDxfFiler* filer, OdDbFcfImpl&, OdDbObject* frame, int code) {
                                      odDbEntityDxfGroup(filer, frame, code);
                                    });
}  // namespace

void OdDbFcfImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  if (version <= kDbRelease12) odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
}

OdString OdDbFcfImpl::textForOlderFormat() const
{
  // The code pages of the font of the dimension style's own text style (not the frame's
  // override), as the load's recoding reads them back.
  if (m_text.isEmpty()) return m_text;
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(m_dimStyleId.openObject().get());
  OdString text;
  toCodePageText(text, m_text, database(), style.isNull() ? OdDbObjectId() : style->dimtxsty());
  return text;
}

void OdDbFcfImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbEntityImpl::completeLoad(object, loadType, version);
  // Older releases hold the text of a font code with a character set in that set's code page;
  // once per read. Other texts are left as read, so that the load opens no style for them.
  if (version >= kDbRelease2007 || m_text.find(OD_T("|c")) < 0 || m_textRecoded) return;
  m_textRecoded = true;
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(m_dimStyleId.openObject().get());
  OdString recoded;
  odMTextContentsToUnicode(recoded, m_text, database(), style.isNull() ? OdDbObjectId() : style->dimtxsty());
  if (recoded != m_text) clearCache();
  m_text = recoded;
}

void OdDbFcfImpl::setFromContextData(const OdDbFcfObjectContextData* data)
{
  clearCache();
  m_direction = data->direction();
  m_location = data->location();
}

// ---- accessors -------------------------------------------------------------------------------

OdDbFcfObjectContextDataPtr odDbFcfCurrentContextData(const OdDbFcf* frame)
{
  if (!odDbIsAnnotative(frame)) return OdDbFcfObjectContextDataPtr();
  OdDbObjectContextDataPtr data = odDbCurrentAnnotationContextData(frame);
  if (data.isNull()) return OdDbFcfObjectContextDataPtr();
  OdDbFcfObjectContextDataPtr own = OdDbFcfObjectContextData::castFrom(data.get());
  if (own.isNull()) throw OdError_NotThatKindOfClass(data->isA(), OdDbFcfObjectContextData::desc());
  return own;
}

double odDbFcfContextScale(const OdDbFcfObjectContextData* data)
{
  double scale = 1.0;
  if (!data || data->getScale(scale) != eOk) return 1.0;
  return scale;
}

namespace
{
// Runs the edit on the frame's context data open for write (only the one given, when given),
// each closed again once the edit let it go.
template <class Edit>
void editContextData(OdDbFcf* frame, const OdDbObject* only, Edit edit)
{
  OdDbContextDataSubManager* scales = odDbAnnotationScalesOf(implOf(frame)->contextDataManager());
  if (!scales) return;
  scales->editEach(only, [&](OdDbObject* object) {
    OdDbFcfObjectContextDataPtr data = OdDbFcfObjectContextData::castFrom(object);
    if (!data.isNull()) edit(data.get());
  });
}

// Writes a placement value of an annotative frame: into the current context data, whose
// scale's layout goes, and into the frame itself only for the default context data; without
// context data into the frame, and the whole cache goes. Returns whether the frame's own field
// is to take the value.
template <class Edit>
bool editCurrentData(OdDbFcf* frame, Edit edit)
{
  OdDbFcfImpl* impl = writeImpl(frame);
  OdDbFcfObjectContextDataPtr current = odDbFcfCurrentContextData(frame);
  if (current.isNull()) {
    impl->clearCache();
    return true;
  }
  const bool isDefault = current->isDefaultContext();
  impl->invalidateScale(odDbFcfContextScale(current.get()), false);
  const OdDbObject* chosen = current.get();
  current.release();
  editContextData(frame, chosen, edit);
  return isDefault;
}
}  // namespace

void OdDbFcf::setText(const OdString& text)
{
  OdDbFcfImpl* impl = writeImpl(this);
  impl->clearCache();
  impl->m_text = text;
}

OdString OdDbFcf::text(int) const { return readImpl(this)->m_text; }

void OdDbFcf::setLocation(const OdGePoint3d& location)
{
  if (editCurrentData(this, [&](OdDbFcfObjectContextData* data) { data->setLocation(location); }))
    implOf(this)->m_location = location;
}

OdGePoint3d OdDbFcf::location() const
{
  const OdDbFcfImpl* impl = readImpl(this);
  OdDbFcfObjectContextDataPtr data = odDbFcfCurrentContextData(this);
  return data.isNull() ? impl->m_location : data->location();
}

void OdDbFcf::setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction)
{
  if (editCurrentData(this, [&](OdDbFcfObjectContextData* data) { data->setDirection(direction); }))
    implOf(this)->m_direction = direction;
  // The normal is the frame's for every scale: a new one empties every scale's layout.
  OdDbFcfImpl* impl = implOf(this);
  if (!impl->m_normal.isEqualTo(normal)) impl->clearCache();
  impl->m_normal = normal;
}

OdGeVector3d OdDbFcf::normal() const { return readImpl(this)->m_normal; }
OdGeVector3d OdDbFcf::direction() const
{
  const OdDbFcfImpl* impl = readImpl(this);
  OdDbFcfObjectContextDataPtr data = odDbFcfCurrentContextData(this);
  return data.isNull() ? impl->m_direction : data->direction();
}

// The frame is a persistent reactor of its dimension style (from its first close on), so that
// a change of the style reaches it.
void OdDbFcf::setDimensionStyle(const OdDbObjectId& styleId)
{
  const OdDbObjectId old = readImpl(this)->m_dimStyleId;
  if (old == styleId) return;
  if (!isNewObject()) {
    odDimLinkToStyle(old, objectId(), false);
    odDimLinkToStyle(styleId, objectId(), true);
  }
  OdDbFcfImpl* impl = writeImpl(this);
  impl->clearCache();
  impl->m_dimStyleId = styleId;
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForRead).get());
  impl->m_styleChangeCount = style.isNull() ? 0 : style->changeCount();
}

void OdDbFcf::subClose()
{
  OdDbFcfImpl* impl = implOf(this);
  if (isNewObject() && impl->database() && !odDbIsDatabaseLoading(impl->database()) && !isFilledByCopy())
    odDimLinkToStyle(impl->m_dimStyleId, objectId(), true);
  OdDbEntity::subClose();
  if (isModifiedGraphics()) impl->clearCache();
}

void OdDbFcf::modified(const OdDbObject* object) { odDimNotifyStyleChange(this, implOf(this)->m_dimStyleId, object); }

namespace
{
// The frames' watcher: a change of the style marks the frame modified, so that it is drawn
// anew.
class FcfWatcher : public OdDbEvalWatcherPE
{
public:
  void modified(OdDbObject* watching, const OdDbObject*) override
  {
    OdDbFcf* frame = dynamic_cast<OdDbFcf*>(watching);
    if (!frame) throw OdError_NotThatKindOfClass(watching ? watching->isA() : nullptr, OdDbFcf::desc());
    OdDbObjectPtr self;
    odDbOpenWatchingForWrite(frame, self);
  }
};
}  // namespace

void odDbAttachFcfWatcher()
{
  static OdStaticRxObject<FcfWatcher> watcher;
  odDbAttachEvalWatcher(OdDbFcf::desc(), &watcher);
}
void odDbDetachFcfWatcher() { odDbDetachEvalWatcher(OdDbFcf::desc()); }

OdDbObjectId OdDbFcf::dimensionStyle() const { return readImpl(this)->m_dimStyleId; }

void OdDbFcf::subSetDatabaseDefaults(OdDbDatabase* database, bool)
{
  if (database) setDimensionStyle(OdDbDatabaseImpl::getImpl(database)->getDIMSTYLE());
}

#define KIT_FCF_DIMVAR(Type, Arg, name, Name)                                                      \
  Type OdDbFcf::name() const { return OdDbDimOverride::name(readImpl(this)->m_dimStyleId, this); } \
  void OdDbFcf::set##Name(Arg value)                                                             \
  {                                                                                                \
    assertWriteEnabled();                                                                          \
    implOf(this)->clearCache();                                                                    \
    OdDbDimOverride::set##Name(this, value);                                                       \
  }
KIT_FCF_DIMVAR(OdCmColor, const OdCmColor&, dimclrd, Dimclrd)
KIT_FCF_DIMVAR(OdCmColor, const OdCmColor&, dimclrt, Dimclrt)
KIT_FCF_DIMVAR(double, double, dimgap, Dimgap)
KIT_FCF_DIMVAR(double, double, dimscale, Dimscale)
KIT_FCF_DIMVAR(OdDbObjectId, const OdDbObjectId&, dimtxsty, Dimtxsty)
KIT_FCF_DIMVAR(double, double, dimtxt, Dimtxt)
#undef KIT_FCF_DIMVAR

void OdDbFcf::getDimstyleData(OdDbDimStyleTableRecord* record) const
{
  implOf(this)->clearCache();
  odDbGetDimStyleData(readImpl(this)->m_dimStyleId, this, record);
}

void OdDbFcf::setDimstyleData(const OdDbDimStyleTableRecord* record)
{
  OdDbFcfImpl* impl = writeImpl(this);
  impl->clearCache();
  odDbSetDimStyleOverrides(impl->m_dimStyleId, this, record);
}

void OdDbFcf::setDimstyleData(const OdDbObjectId& recordId)
{
  setDimstyleData(odDbDimStyleRecordOf(recordId).get());
}

OdResult OdDbFcf::subTransformBy(const OdGeMatrix3d& xform)
{
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDbFcfImpl* impl = writeImpl(this);
  impl->clearCache();
  impl->m_location.transformBy(xform);
  impl->m_direction.transformBy(xform);
  impl->m_normal.transformBy(xform);
  if (!impl->m_direction.isZeroLength()) impl->m_direction.normalize();
  if (!impl->m_normal.isZeroLength()) impl->m_normal.normalize();
  const double scale = xform.scale();
  setDimgap(dimgap() * scale);
  setDimtxt(dimtxt() * scale);
  editContextData(this, nullptr, [&](OdDbFcfObjectContextData* data) { data->transformBy(xform); });
  xDataTransformBy(xform);
  return eOk;
}

// ---- filing ----------------------------------------------------------------------------------

ODDB_DEFINE_FILING_FORMS(OdDbFcf, OdDbEntity, kFcfDxf, OWN, OWN, OWN, OWN, NONE, NONE)

// What is read replaces what the cached layout was built from.
OdResult OdDbFcf::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  implOf(this)->clearCache();
  const OdResult result = OdDbEntity::readDwgFields(filer);
  if (result != eOk) return result;
  DwgReader io(filer, this);
  fileDwg(io, *implOf(this));
  return io.status();
}

OdResult OdDbFcf::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  implOf(this)->clearCache();
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  return kFcfDxf.read(filer, *implOf(this), this);
}

void OdDbFcf::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbFcfImpl* impl = readImpl(this);
  OdDbEntity::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileDwg(io, *impl);
  // The text style that the frame's own DIMTXSTY names goes along with it.
  if (filer->usesReferences() && OdDbDimOverride::hasDimtxsty(this)) {
    const OdDbObjectId style = dimtxsty();
    if (!style.isNull()) filer->addReference(style, OdDbDwgFiler::kHardPointerRef);
  }
}

void OdDbFcf::writeDxfFields(OdDbDxfFiler* filer) const
{
  if (filer->fileVersion() <= kDbRelease12) return;
  const OdDbFcfImpl* impl = readImpl(this);
  OdDbEntity::writeDxfFields(filer);
  kFcfDxf.write(filer, *impl, this);
}
