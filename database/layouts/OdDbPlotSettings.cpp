// OdDbPlotSettings: run-time class, checked accessors, copying and DWG / DXF filing.
#include "database/layouts/OdDbPlotSettings.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/containers/OdDbDictionary.h"
#include "database/filers/OdDbDwgFiler.h"
#include "database/filers/OdDbDxfFiler.h"
#include "database/layouts/OdDbLayoutLink.h"
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "runtime/OdError.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbPlotSettings, OdDbPlotSettingsImpl)
ODDB_DEFINE_CLASS(OdDbPlotSettings, OdDbObject, OD_T("AcDbPlotSettings"), OdDbPlotSettings_pseudoConstructor, 22,
                  42, 0x8000, OD_T("PLOTSETTINGS"), OD_T("ObjectDBX Classes"))

OdDbPlotSettings::OdDbPlotSettings(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbPlotSettings::~OdDbPlotSettings() = default;

OdDbPlotSettingsImpl* OdDbPlotSettingsImpl::getImpl(const OdDbPlotSettings* settings)
{
  return static_cast<OdDbPlotSettingsImpl*>(OdDbObjectImpl::getImpl(settings));
}

namespace
{
const OdDbPlotSettingsImpl* readImpl(const OdDbPlotSettings* settings)
{
  return static_cast<const OdDbPlotSettingsImpl*>(settings->assertReadEnabled());
}

OdDbPlotSettingsImpl* writeImpl(OdDbPlotSettings* settings)
{
  settings->assertWriteEnabled();
  return OdDbPlotSettingsImpl::getImpl(settings);
}

bool hasFlag(const OdDbPlotSettings* settings, OdUInt16 bit) { return (readImpl(settings)->m_plotLayoutFlags & bit) != 0; }

void putFlag(OdDbPlotSettings* settings, OdUInt16 bit, bool on)
{
  OdUInt16& flags = writeImpl(settings)->m_plotLayoutFlags;
  flags = OdUInt16(on ? (flags | bit) : (flags & ~bit));
}

bool isFileFiler(const OdDbFiler* filer) { return filer->filerKind() == OdDbFiler::kFileFiler; }

// The plot-settings fields in DWG order; the plot view travels as a name before version 24.
void writePlotSettingsFields(const OdDbPlotSettingsImpl* impl, OdDbDwgFiler* filer)
{
  const OdInt32 version = filer->fileVersion();
  if (!isFileFiler(filer)) filer->writeString(impl->m_previousMediaName);
  filer->writeString(impl->m_plotSettingsName);
  filer->writeString(impl->m_plotCfgName);
  filer->writeInt16(OdInt16(impl->m_plotLayoutFlags));
  filer->writeDouble(impl->m_leftMargin);
  filer->writeDouble(impl->m_bottomMargin);
  filer->writeDouble(impl->m_rightMargin);
  filer->writeDouble(impl->m_topMargin);
  filer->writeDouble(impl->m_paperWidth);
  filer->writeDouble(impl->m_paperHeight);
  filer->writeString(impl->m_canonicalMediaName);
  filer->writeDouble(impl->m_plotOriginX);
  filer->writeDouble(impl->m_plotOriginY);
  filer->writeInt16(impl->m_plotPaperUnits);
  filer->writeInt16(impl->m_plotRotation);
  filer->writeInt16(impl->m_plotType);
  filer->writeDouble(impl->m_plotWindowMinX);
  filer->writeDouble(impl->m_plotWindowMinY);
  filer->writeDouble(impl->m_plotWindowMaxX);
  filer->writeDouble(impl->m_plotWindowMaxY);
  if (version < 24) filer->writeString(impl->plotViewName());
  else filer->writeHardPointerId(impl->m_plotViewId);
  filer->writeDouble(impl->m_customScaleNumerator);
  filer->writeDouble(impl->m_customScaleDenominator);
  filer->writeString(impl->m_currentStyleSheet);
  filer->writeInt16(impl->m_stdScaleType);
  filer->writeDouble(impl->m_stdScale);
  filer->writeDouble(impl->m_paperImageOriginX);
  filer->writeDouble(impl->m_paperImageOriginY);
  if (version >= 24) {
    filer->writeInt16(impl->m_shadePlot);
    filer->writeInt16(impl->m_shadePlotResLevel);
    filer->writeInt16(impl->m_shadePlotCustomDpi);
  }
  if (version >= 26) filer->writeSoftPointerId(impl->m_shadePlotId);
}

void readPlotSettingsFields(OdDbPlotSettingsImpl* impl, OdDbDwgFiler* filer)
{
  const OdInt32 version = filer->fileVersion();
  if (!isFileFiler(filer)) impl->m_previousMediaName = filer->readString();
  impl->m_plotSettingsName = filer->readString();
  impl->m_plotCfgName = filer->readString();
  impl->m_plotLayoutFlags = OdUInt16(filer->readInt16());
  impl->m_leftMargin = filer->readDouble();
  impl->m_bottomMargin = filer->readDouble();
  impl->m_rightMargin = filer->readDouble();
  impl->m_topMargin = filer->readDouble();
  impl->m_paperWidth = filer->readDouble();
  impl->m_paperHeight = filer->readDouble();
  impl->m_canonicalMediaName = filer->readString();
  impl->m_plotOriginX = filer->readDouble();
  impl->m_plotOriginY = filer->readDouble();
  impl->m_plotPaperUnits = filer->readInt16();
  impl->m_plotRotation = filer->readInt16();
  impl->m_plotType = filer->readInt16();
  impl->m_plotWindowMinX = filer->readDouble();
  impl->m_plotWindowMinY = filer->readDouble();
  impl->m_plotWindowMaxX = filer->readDouble();
  impl->m_plotWindowMaxY = filer->readDouble();
  if (version < 24) impl->setPlotViewName(filer->database(), filer->readString());
  else impl->m_plotViewId = filer->readHardPointerId();
  impl->m_customScaleNumerator = filer->readDouble();
  impl->m_customScaleDenominator = filer->readDouble();
  impl->m_currentStyleSheet = filer->readString();
  impl->m_stdScaleType = filer->readInt16();
  impl->m_stdScale = filer->readDouble();
  impl->m_paperImageOriginX = filer->readDouble();
  impl->m_paperImageOriginY = filer->readDouble();
  if (version >= 24) {
    impl->m_shadePlot = filer->readInt16();
    impl->m_shadePlotResLevel = filer->readInt16();
    impl->m_shadePlotCustomDpi = filer->readInt16();
  } else {
    impl->m_shadePlot = 0;
    impl->m_shadePlotResLevel = 2;
    impl->m_shadePlotCustomDpi = 300;
  }
  if (version >= 26) impl->m_shadePlotId = filer->readSoftPointerId();
}
}  // namespace

void odDbNotifyCopied(OdDbObject* source, const OdDbObject* copy);

void OdDbPlotSettingsImpl::setPlotViewName(OdDbDatabase* database, const OdString& name)
{
  m_plotViewId = OdDbObjectId();
  if (name.isEmpty() || !database) return;
  OdDbObjectPtr table = odDbLayoutLink().viewTableId(database).openObject(OdDbObject::kForRead);
  OdSmartPtr<OdDbSymbolTable> views = OdDbSymbolTable::castFrom(table.get());
  if (!views.isNull()) m_plotViewId = views->getAt(name);
}

OdString OdDbPlotSettingsImpl::plotViewName() const
{
  OdDbObjectPtr object = m_plotViewId.openObject(OdDbObject::kForRead);
  OdSmartPtr<OdDbViewTableRecord> view = OdDbViewTableRecord::castFrom(object.get());
  return view.isNull() ? OdString() : view->getName();
}

// ---- names and measures -------------------------------------------------------------------

OdString OdDbPlotSettings::getPlotSettingsName() const { return readImpl(this)->m_plotSettingsName; }
void OdDbPlotSettings::setPlotSettingsName(const OdString& name) { writeImpl(this)->m_plotSettingsName = name; }

OdString OdDbPlotSettings::getPlotCfgName() const
{
  const OdString& name = readImpl(this)->m_plotCfgName;
  if (name.compareNoCase(OD_T("none_device")) == 0) return OdString(u"None");
  return name;
}

OdString OdDbPlotSettings::getCanonicalMediaName() const { return readImpl(this)->m_canonicalMediaName; }
OdString OdDbPlotSettings::getCurrentStyleSheet() const { return readImpl(this)->m_currentStyleSheet; }

void OdDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const
{
  const OdDbPlotSettingsImpl* impl = readImpl(this);
  left = impl->m_leftMargin;
  bottom = impl->m_bottomMargin;
  right = impl->m_rightMargin;
  top = impl->m_topMargin;
}

double OdDbPlotSettings::getLeftMargin() const { return readImpl(this)->m_leftMargin; }
double OdDbPlotSettings::getBottomMargin() const { return readImpl(this)->m_bottomMargin; }
double OdDbPlotSettings::getRightMargin() const { return readImpl(this)->m_rightMargin; }
double OdDbPlotSettings::getTopMargin() const { return readImpl(this)->m_topMargin; }

void OdDbPlotSettings::getPlotPaperSize(double& width, double& height) const
{
  const OdDbPlotSettingsImpl* impl = readImpl(this);
  width = impl->m_paperWidth;
  height = impl->m_paperHeight;
}

void OdDbPlotSettings::getPlotOrigin(double& x, double& y) const
{
  const OdDbPlotSettingsImpl* impl = readImpl(this);
  x = impl->m_plotOriginX;
  y = impl->m_plotOriginY;
}

void OdDbPlotSettings::getPlotWindowArea(double& xMin, double& yMin, double& xMax, double& yMax) const
{
  const OdDbPlotSettingsImpl* impl = readImpl(this);
  xMin = impl->m_plotWindowMinX;
  yMin = impl->m_plotWindowMinY;
  xMax = impl->m_plotWindowMaxX;
  yMax = impl->m_plotWindowMaxY;
}

void OdDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const
{
  const OdDbPlotSettingsImpl* impl = readImpl(this);
  numerator = impl->m_customScaleNumerator;
  denominator = impl->m_customScaleDenominator;
}

void OdDbPlotSettings::getStdScale(double& scale) const { scale = readImpl(this)->m_stdScale; }

OdGePoint2d OdDbPlotSettings::getPaperImageOrigin() const
{
  const OdDbPlotSettingsImpl* impl = readImpl(this);
  return OdGePoint2d(impl->m_paperImageOriginX, impl->m_paperImageOriginY);
}

void OdDbPlotSettings::setPaperImageOrigin(const OdGePoint2d& origin)
{
  OdDbPlotSettingsImpl* impl = writeImpl(this);
  impl->m_paperImageOriginX = origin.x;
  impl->m_paperImageOriginY = origin.y;
}

OdDbPlotSettings::PlotPaperUnits OdDbPlotSettings::plotPaperUnits() const
{
  return PlotPaperUnits(readImpl(this)->m_plotPaperUnits);
}
OdDbPlotSettings::PlotRotation OdDbPlotSettings::plotRotation() const { return PlotRotation(readImpl(this)->m_plotRotation); }
OdDbPlotSettings::PlotType OdDbPlotSettings::plotType() const { return PlotType(readImpl(this)->m_plotType); }
OdInt16 OdDbPlotSettings::stdScaleType() const { return readImpl(this)->m_stdScaleType; }

// ---- flags -----------------------------------------------------------------------------------

#define ODDB_PLOT_FLAG(getter, setter, bit)                                     \
  bool OdDbPlotSettings::getter() const { return hasFlag(this, bit); }          \
  void OdDbPlotSettings::setter(bool on) { putFlag(this, bit, on); }

ODDB_PLOT_FLAG(plotViewportBorders, setPlotViewportBorders, kOdDbPlotViewportBorders)
ODDB_PLOT_FLAG(showPlotStyles, setShowPlotStyles, kOdDbShowPlotStyles)
ODDB_PLOT_FLAG(plotHidden, setPlotHidden, kOdDbPlotHidden)
ODDB_PLOT_FLAG(plotPlotStyles, setPlotPlotStyles, kOdDbPlotPlotStyles)
ODDB_PLOT_FLAG(scaleLineweights, setScaleLineweights, kOdDbScaleLineweights)
ODDB_PLOT_FLAG(printLineweights, setPrintLineweights, kOdDbPrintLineweights)
ODDB_PLOT_FLAG(drawViewportsFirst, setDrawViewportsFirst, kOdDbDrawViewportsFirst)
ODDB_PLOT_FLAG(modelType, setModelType, kOdDbModelType)
#undef ODDB_PLOT_FLAG

bool OdDbPlotSettings::plotCentered() const { return hasFlag(this, kOdDbPlotCentered); }
bool OdDbPlotSettings::useStandardScale() const { return hasFlag(this, kOdDbUseStandardScale); }

OdString OdDbPlotSettings::getPlotViewName() const { return readImpl(this)->plotViewName(); }

// ---- shaded plot -----------------------------------------------------------------------------

OdDbPlotSettings::ShadePlotType OdDbPlotSettings::shadePlot() const { return ShadePlotType(readImpl(this)->m_shadePlot); }
OdDbPlotSettings::ShadePlotResLevel OdDbPlotSettings::shadePlotResLevel() const
{
  return ShadePlotResLevel(readImpl(this)->m_shadePlotResLevel);
}
OdInt16 OdDbPlotSettings::shadePlotCustomDPI() const { return readImpl(this)->m_shadePlotCustomDpi; }
OdDbObjectId OdDbPlotSettings::shadePlotId() const { return readImpl(this)->m_shadePlotId; }

OdResult OdDbPlotSettings::setShadePlot(ShadePlotType mode)
{
  if (mode == kVisualStyle || mode == kRenderPreset) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(this);
  impl->m_shadePlot = OdInt16(mode);
  impl->m_shadePlotId = OdDbObjectId();
  return eOk;
}

OdResult OdDbPlotSettings::setShadePlot(ShadePlotType mode, const OdDbObjectId& id)
{
  OdDbPlotSettingsImpl* impl = writeImpl(this);
  impl->m_shadePlot = OdInt16(mode);
  impl->m_shadePlotId = (mode == kVisualStyle || mode == kRenderPreset) ? id : OdDbObjectId();
  return eOk;
}

void OdDbPlotSettings::setShadePlotResLevel(ShadePlotResLevel level) { writeImpl(this)->m_shadePlotResLevel = OdInt16(level); }

void OdDbPlotSettings::setShadePlotCustomDPI(OdInt16 dpi)
{
  OdDbPlotSettingsImpl* impl = writeImpl(this);
  if (impl->m_shadePlotResLevel != kCustom) throw OdError(eNotApplicable);
  if (dpi < 100) throw OdError(eInvalidInput);
  impl->m_shadePlotCustomDpi = dpi;
}

// ---- dictionary and copy ---------------------------------------------------------------------

void OdDbPlotSettings::addToPlotSettingsDict(OdDbDatabase* database)
{
  const OdDbObjectId dictionaryId = odDbLayoutLink().plotSettingsDictionaryId(database, true);
  OdDbObjectPtr object = dictionaryId.openObjectOrThrow(kForWrite);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get());
  if (dictionary.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  dictionary->setAt(getPlotSettingsName(), this);
}

void OdDbPlotSettings::copyFrom(const OdRxObject* source)
{
  if (!source) throw OdError(eNullObjectPointer);
  OdDbPlotSettingsPtr from = OdDbPlotSettings::castFrom(source);
  if (from.isNull()) throw OdError(eWrongObjectType);
  OdDbDatabase* sourceDb = OdDbObjectImpl::getImpl(from.get())->m_pDatabase;
  OdStaticRxObject<OdDbDwgCopyFilerForClone> filer;
  filer.setDatabase(sourceDb);
  from->OdDbPlotSettings::writeDwgFields(&filer);
  assertWriteEnabled();
  if (!m_pImpl->m_pDatabase) m_pImpl->m_pDatabase = sourceDb;
  filer.rewind();
  OdDbPlotSettings::readDwgFields(&filer);
  odDbNotifyCopied(from.get(), this);
}

// ---- filing ----------------------------------------------------------------------------------

OdResult OdDbPlotSettings::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbObject::readDwgFields(filer);
  if (result != eOk) return result;
  readPlotSettingsFields(OdDbPlotSettingsImpl::getImpl(this), filer);
  return eOk;
}

void OdDbPlotSettings::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbPlotSettingsImpl* impl = readImpl(this);
  OdDbObject::writeDwgFields(filer);
  writePlotSettingsFields(impl, filer);
}

void OdDbPlotSettings::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbPlotSettingsImpl* impl = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OD_T("AcDbPlotSettings"));
  const OdInt32 version = filer->fileVersion();
  filer->writeString(1, impl->m_plotSettingsName);
  filer->writeString(2, impl->m_plotCfgName);
  filer->writeString(4, impl->m_canonicalMediaName);
  filer->writeString(6, impl->plotViewName());
  filer->writeDouble(40, impl->m_leftMargin);
  filer->writeDouble(41, impl->m_bottomMargin);
  filer->writeDouble(42, impl->m_rightMargin);
  filer->writeDouble(43, impl->m_topMargin);
  filer->writeDouble(44, impl->m_paperWidth);
  filer->writeDouble(45, impl->m_paperHeight);
  filer->writeDouble(46, impl->m_plotOriginX);
  filer->writeDouble(47, impl->m_plotOriginY);
  filer->writeDouble(48, impl->m_plotWindowMinX);
  filer->writeDouble(49, impl->m_plotWindowMinY);
  filer->writeDouble(140, impl->m_plotWindowMaxX);
  filer->writeDouble(141, impl->m_plotWindowMaxY);
  filer->writeDouble(142, impl->m_customScaleNumerator);
  filer->writeDouble(143, impl->m_customScaleDenominator);
  filer->writeInt16(70, OdInt16(impl->m_plotLayoutFlags));
  filer->writeInt16(72, impl->m_plotPaperUnits);
  filer->writeInt16(73, impl->m_plotRotation);
  filer->writeInt16(74, impl->m_plotType);
  filer->writeString(7, impl->m_currentStyleSheet);
  filer->writeInt16(75, impl->m_stdScaleType);
  if (version >= 24) {
    filer->writeInt16(76, impl->m_shadePlot);
    filer->writeInt16(77, impl->m_shadePlotResLevel);
    filer->writeInt16(78, impl->m_shadePlotCustomDpi);
  }
  filer->writeDouble(147, impl->m_stdScale);
  filer->writeDouble(148, impl->m_paperImageOriginX);
  filer->writeDouble(149, impl->m_paperImageOriginY);
  if (version >= 26 && !impl->m_shadePlotId.isNull()) filer->writeObjectId(333, impl->m_shadePlotId);
}

OdResult OdDbPlotSettings::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OD_T("AcDbPlotSettings"))) return eOk;
  OdDbPlotSettingsImpl* impl = OdDbPlotSettingsImpl::getImpl(this);
  impl->m_shadePlot = 0;
  impl->m_shadePlotResLevel = 2;
  impl->m_shadePlotCustomDpi = 300;
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 1: impl->m_plotSettingsName = filer->readString(); break;
      case 2: impl->m_plotCfgName = filer->readString(); break;
      case 4: impl->m_canonicalMediaName = filer->readString(); break;
      case 6: impl->setPlotViewName(filer->database(), filer->readString()); break;
      case 7: impl->m_currentStyleSheet = filer->readString(); break;
      case 40: impl->m_leftMargin = filer->readDouble(); break;
      case 41: impl->m_bottomMargin = filer->readDouble(); break;
      case 42: impl->m_rightMargin = filer->readDouble(); break;
      case 43: impl->m_topMargin = filer->readDouble(); break;
      case 44: impl->m_paperWidth = filer->readDouble(); break;
      case 45: impl->m_paperHeight = filer->readDouble(); break;
      case 46: impl->m_plotOriginX = filer->readDouble(); break;
      case 47: impl->m_plotOriginY = filer->readDouble(); break;
      case 48: impl->m_plotWindowMinX = filer->readDouble(); break;
      case 49: impl->m_plotWindowMinY = filer->readDouble(); break;
      case 140: impl->m_plotWindowMaxX = filer->readDouble(); break;
      case 141: impl->m_plotWindowMaxY = filer->readDouble(); break;
      case 142: impl->m_customScaleNumerator = filer->readDouble(); break;
      case 143: impl->m_customScaleDenominator = filer->readDouble(); break;
      case 147: impl->m_stdScale = filer->readDouble(); break;
      case 148: impl->m_paperImageOriginX = filer->readDouble(); break;
      case 149: impl->m_paperImageOriginY = filer->readDouble(); break;
      case 70: impl->m_plotLayoutFlags = OdUInt16(filer->readInt16()); break;
      case 72: impl->m_plotPaperUnits = filer->readInt16(); break;
      case 73: impl->m_plotRotation = filer->readInt16(); break;
      case 74: impl->m_plotType = filer->readInt16(); break;
      case 75: impl->m_stdScaleType = filer->readInt16(); break;
      case 76: impl->m_shadePlot = filer->readInt16(); break;
      case 77: impl->m_shadePlotResLevel = filer->readInt16(); break;
      case 78: impl->m_shadePlotCustomDpi = filer->readInt16(); break;
      case 333: impl->m_shadePlotId = filer->readObjectId(); break;
      default: break;  // the unread value is skipped with the next code
    }
  }
  return eOk;
}
