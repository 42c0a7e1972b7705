// OdDbPlotSettings: run-time class, checked accessors, copying and DWG / DXF filing.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/layouts/OdDbPlotSettings.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbDictionary.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbReadRecords.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/render/OdDbRenderSettings.h"
#include "runtime/gi/OdGiEdgeStyle.h"
#include "runtime/gi/OdGiFaceStyle.h"
#include "database/symtab/OdDbRoundTripRuns.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "runtime/OdError.h"

// Files one plot-settings object to DWG, DXF and memory, answers and changes its fields, and keeps
// its plotter configuration file among the drawing's dependencies. The data sits in the impl, and
// fileDwg and kPlotSettingsDxf describe how it is filed. Older releases lack some shaded-plot
// fields, so prepareForSave puts them into round-trip runs and completeLoad, after filing, moves
// them back. The dependency is set while a file is read, registered on close, and withdrawn on
// erase or hand-over. copyFrom reuses the DWG filing through a memory filer, so a field missing
// there is not copied either.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbPlotSettings, OdDbPlotSettingsImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbPlotSettings, OdDbPlotSettings_pseudoConstructor)

OdDbPlotSettings::OdDbPlotSettings(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbPlotSettings::~OdDbPlotSettings() = default;

namespace
{
bool hasFlag(const OdDbPlotSettings* settings, OdUInt16 bit) { return (readImpl(settings)->m_plotLayoutFlags & bit) != 0; }

// Changes one bit and leaves the others, including bits that have no accessor here, such as
// kOdDbZoomToPaperOnUpdate.
void putFlag(OdDbPlotSettings* settings, OdUInt16 bit, bool on)
{
  OdUInt16& flags = writeImpl(settings)->m_plotLayoutFlags;
  // The operands are promoted to int, so the result is narrowed back. Clearing
  // kOdDbPrintLineweights (0x80) in the default 0x2B0 gives 0x230.
  flags = OdUInt16(on ? (flags | bit) : (flags & ~bit));
}


// The plot-settings fields in DWG order; the plot view travels as a name before version 24,
// and the shaded-plot values read from older files are the defaults.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbPlotSettingsImpl> fileDwg(Io& io, Self& d)
{
  // One function both reads and writes, so the order of these calls is the record layout: moving,
  // adding or dropping one shifts what follows it. This name goes only to filers that are not
  // files.
  if (!io.isFile()) io.text(d.m_previousMediaName);
  io.text(d.m_plotSettingsName);
  io.text(d.m_plotCfgName);
  // Read from a file, the names become the drawing's plot configuration and style dependencies.
  if (io.isFile()) io.onRead(d, [&](auto& self) { self.updatePlotCfgDependency(io.database()); });
  // The flag word travels whole, so bits this class gives no meaning to survive a read and a save.
  io.int16(d.m_plotLayoutFlags);
  io.real(d.m_leftMargin);
  io.real(d.m_bottomMargin);
  io.real(d.m_rightMargin);
  io.real(d.m_topMargin);
  io.real(d.m_paperWidth);
  io.real(d.m_paperHeight);
  io.text(d.m_canonicalMediaName);
  io.real(d.m_plotOriginX);
  io.real(d.m_plotOriginY);
  io.int16(d.m_plotPaperUnits);
  io.int16(d.m_plotRotation);
  io.int16(d.m_plotType);
  io.real(d.m_plotWindowMinX);
  io.real(d.m_plotWindowMinY);
  io.real(d.m_plotWindowMaxX);
  io.real(d.m_plotWindowMaxY);
  if (io.version() >= kDbRelease2004Early) {
    io.hardPointer(d.m_plotViewId);
  } else {
    // When writing, view starts as the name of the view record; when reading, text() fills it and
    // the lookup below turns it into an id. The lookup has to follow text() and finish inside this
    // block, since it holds view by reference.
    OdString view = io.written([&] { return d.plotViewName(); });
    io.text(view);
    io.onRead(d, [&](auto& self) { self.setPlotViewName(io.database(), view); });
  }
  io.real(d.m_customScaleNumerator);
  io.real(d.m_customScaleDenominator);
  io.text(d.m_currentStyleSheet);
  // Placed after the style sheet name has been read, because the update takes the name from the
  // field. A copy through memory leaves the dependency alone.
  if (io.isFile()) io.onRead(d, [&](auto& self) { self.updatePlotStyleDependency(io.database()); });
  io.int16(d.m_stdScaleType);
  io.real(d.m_stdScale);
  io.real(d.m_paperImageOriginX);
  io.real(d.m_paperImageOriginY);
  if (io.version() >= kDbRelease2004Early) {
    io.int16(d.m_shadePlot);
    io.int16(d.m_shadePlotResLevel);
    io.int16(d.m_shadePlotCustomDpi);
  } else {
    // Assigned outright because the object read into may already hold other values. completeLoad
    // can still replace them from the round-trip runs.
    io.onRead(d, [](auto& self) {
      self.m_shadePlot = 0;
      self.m_shadePlotResLevel = 2;
      self.m_shadePlotCustomDpi = 300;
    });
  }
  // Nothing is read here for older versions; for those the id can come back through the
  // SHADEPLOTID run.
  if (io.version() >= kDbRelease2007Early) io.softPointer(d.m_shadePlotId);
}

using PlotSettingsRows = DxfRows<OdDbPlotSettingsImpl>;
// Rows pair a group code with a member. Codes 2, 6 and 7 need custom functions: 2 and 7 also
// refresh a file dependency, and 6 converts between a view's name and its id. The since() versions
// match the forks in fileDwg, so a new field needs the same limit in both places.
const DxfTable<OdDbPlotSettingsImpl> kPlotSettingsDxf(
    OD_T("AcDbPlotSettings"),
    {
        PlotSettingsRows::field(1, &OdDbPlotSettingsImpl::m_plotSettingsName),
        PlotSettingsRows::custom(
            2,
            [](OdDbDxfFiler* filer, OdDbPlotSettingsImpl& d, OdDbObject*) {
              d.m_plotCfgName = filer->readString();
              // The same condition as isFile() in fileDwg: only a real file changes the drawing's
              // dependencies. The name must already be in the field.
              if (filer->filerKind() == OdDbFiler::kFileFiler) d.updatePlotCfgDependency(filer->database());
            },
            [](OdDbDxfFiler* filer, const OdDbPlotSettingsImpl& d, const OdDbObject*) {
              filer->writeString(2, d.m_plotCfgName);
            }),
        PlotSettingsRows::field(4, &OdDbPlotSettingsImpl::m_canonicalMediaName),
        PlotSettingsRows::custom(
            6,
            [](OdDbDxfFiler* filer, OdDbPlotSettingsImpl& d, OdDbObject*) {
              // The name is resolved at once, so the view table has to be filled by now; in a DXF
              // file the tables come before the objects.
              d.setPlotViewName(filer->database(), filer->readString());
            },
            [](OdDbDxfFiler* filer, const OdDbPlotSettingsImpl& d, const OdDbObject*) {
              filer->writeString(6, d.plotViewName());
            }),
        PlotSettingsRows::field(40, &OdDbPlotSettingsImpl::m_leftMargin),
        PlotSettingsRows::field(41, &OdDbPlotSettingsImpl::m_bottomMargin),
        PlotSettingsRows::field(42, &OdDbPlotSettingsImpl::m_rightMargin),
        PlotSettingsRows::field(43, &OdDbPlotSettingsImpl::m_topMargin),
        PlotSettingsRows::field(44, &OdDbPlotSettingsImpl::m_paperWidth),
        PlotSettingsRows::field(45, &OdDbPlotSettingsImpl::m_paperHeight),
        PlotSettingsRows::field(46, &OdDbPlotSettingsImpl::m_plotOriginX),
        PlotSettingsRows::field(47, &OdDbPlotSettingsImpl::m_plotOriginY),
        PlotSettingsRows::field(48, &OdDbPlotSettingsImpl::m_plotWindowMinX),
        PlotSettingsRows::field(49, &OdDbPlotSettingsImpl::m_plotWindowMinY),
        PlotSettingsRows::field(140, &OdDbPlotSettingsImpl::m_plotWindowMaxX),
        PlotSettingsRows::field(141, &OdDbPlotSettingsImpl::m_plotWindowMaxY),
        PlotSettingsRows::field(142, &OdDbPlotSettingsImpl::m_customScaleNumerator),
        PlotSettingsRows::field(143, &OdDbPlotSettingsImpl::m_customScaleDenominator),
        PlotSettingsRows::field(70, &OdDbPlotSettingsImpl::m_plotLayoutFlags),
        PlotSettingsRows::field(72, &OdDbPlotSettingsImpl::m_plotPaperUnits),
        PlotSettingsRows::field(73, &OdDbPlotSettingsImpl::m_plotRotation),
        PlotSettingsRows::field(74, &OdDbPlotSettingsImpl::m_plotType),
        PlotSettingsRows::custom(
            7,
            [](OdDbDxfFiler* filer, OdDbPlotSettingsImpl& d, OdDbObject*) {
              d.m_currentStyleSheet = filer->readString();
              if (filer->filerKind() == OdDbFiler::kFileFiler) d.updatePlotStyleDependency(filer->database());
            },
            [](OdDbDxfFiler* filer, const OdDbPlotSettingsImpl& d, const OdDbObject*) {
              filer->writeString(7, d.m_currentStyleSheet);
            }),
        PlotSettingsRows::field(75, &OdDbPlotSettingsImpl::m_stdScaleType),
        PlotSettingsRows::field(76, &OdDbPlotSettingsImpl::m_shadePlot).since(24),
        PlotSettingsRows::field(77, &OdDbPlotSettingsImpl::m_shadePlotResLevel).since(24),
        PlotSettingsRows::field(78, &OdDbPlotSettingsImpl::m_shadePlotCustomDpi).since(24),
        PlotSettingsRows::field(147, &OdDbPlotSettingsImpl::m_stdScale),
        PlotSettingsRows::field(148, &OdDbPlotSettingsImpl::m_paperImageOriginX),
        PlotSettingsRows::field(149, &OdDbPlotSettingsImpl::m_paperImageOriginY),
        PlotSettingsRows::field(333, &OdDbPlotSettingsImpl::m_shadePlotId,
                                [](OdDbDxfFiler*, const OdDbPlotSettingsImpl& d) {
                                  // A null id writes no 333 group at all.
                                  return !d.m_shadePlotId.isNull();
                                })
            .since(26),
    });
}  // namespace

void odDbNotifyCopied(OdDbObject* source, const OdDbObject* copy);

void OdDbPlotSettingsImpl::setPlotViewName(OdDbDatabase* database, const OdString& name)
{
  // Cleared first, so an empty name, a null database or a view table that does not open ends with
  // the null id and not with the previous view.
  m_plotViewId = OdDbObjectId();
  if (name.isEmpty() || !database) return;
  OdDbObjectPtr table = OdDbAccess::viewTableId(database).openObject(OdDbObject::kForRead);
  OdSmartPtr<OdDbSymbolTable> views = OdDbSymbolTable::castFrom(table.get());
  if (!views.isNull()) m_plotViewId = views->getAt(name);
}

// The name is looked up anew on each call, so a renamed view is reported and filed under its
// current name. Both the DXF row and the older DWG form write this result.
OdString OdDbPlotSettingsImpl::plotViewName() const
{
  OdDbObjectPtr object = m_plotViewId.openObject(OdDbObject::kForRead);
  OdSmartPtr<OdDbViewTableRecord> view = OdDbViewTableRecord::castFrom(object.get());
  return view.isNull() ? OdString() : view->getName();
}

void OdDbPlotSettingsImpl::updatePlotCfgDependency(OdDbDatabase* database)
{
  const int length = m_plotCfgName.getLength();
  // The length test comes first because the tail pointer would otherwise start before the text.
  // "Plotter.pc3" has 11 characters, so the comparison starts at index 7; "none_device" ends in
  // "vice" and is no configuration file.
  const bool pc3 = length >= 4 && OdString(m_plotCfgName.c_str() + length - 4).compareNoCase(OD_T(".pc3")) == 0;
  if (pc3)
    m_plotCfgDependency.setFileName(m_plotCfgName, database, true);
  else if (!m_plotCfgDependency.fileName().isEmpty())
    m_plotCfgDependency.setFileName(OdString(), database, true);
}

void OdDbPlotSettingsImpl::updatePlotStyleDependency(OdDbDatabase* database)
{
  // No extension test here: the style sheet name is passed on as it stands, and an empty one is
  // the same request that drops the file in updatePlotCfgDependency.
  m_plotStyleDependency.setFileName(m_currentStyleSheet, database, true);
}

// ---- dependency hooks --------------------------------------------------------------------------

void OdDbPlotSettings::subClose()
{
  // An erased page setup has taken its configuration file out; closing it does not put it back.
  OdDbPlotSettingsImpl* impl = implOf(this);
  // Without a database there is no drawing to register the file with.
  if (impl->database() && !isErased()) impl->m_plotCfgDependency.registerName(impl->database());
  OdDbObject::subClose();
}

OdResult OdDbPlotSettings::subErase(bool erasing)
{
  const OdResult result = OdDbObject::subErase(erasing);
  // When the base class refuses, the dependency must stay as it was, or it would disagree with the
  // object's erased state.
  if (result != eOk) return result;
  OdDbPlotSettingsImpl* impl = implOf(this);
  // One call serves both directions: erasing true takes the file out, false puts it back.
  impl->m_plotCfgDependency.eraseOrUnerase(erasing, impl->database());
  return eOk;
}

void OdDbPlotSettings::handOverHook(OdDbObject* newObject)
{
  OdDbPlotSettingsImpl* impl = implOf(this);
  // This object is about to be replaced, so its file is withdrawn as if it were erased. A
  // plot-settings replacement registers its own file when it closes.
  impl->m_plotCfgDependency.eraseOrUnerase(true, impl->database());
  OdDbObject::handOverHook(newObject);
}

// ---- round trip through older releases -------------------------------------------------------

namespace
{
// These markers are stored in saved drawings and matched again by completeLoad; a changed spelling
// would leave the runs of existing files unread.
const OdChar kShadePlotIdRun[] = u"SHADEPLOTID";
const OdChar kShadePlotRun[] = u"SHADEPLOT";
const OdChar kResLevelRun[] = u"SHADEPLOTRESLEVEL";
const OdChar kCustomDpiRun[] = u"SHADEPLOTCUSTOMDPI";
// The null ends the list, since no count is passed with it.
const OdChar* const kShadePlotRuns[] = {kShadePlotIdRun, kShadePlotRun, kResLevelRun, kCustomDpiRun, nullptr};
}  // namespace

// Collects the values the target release cannot hold and puts them in the object's round-trip
// xrecord. Nothing is opened for write until there is at least one run to store.
void OdDbPlotSettingsImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  // R12 keeps no objects at all.
  if (m_id.isNull() || !database() || version < kDbRelease13Early || !OdDbAccess::saveRoundTrip(database())) return;
  OdDbRoundTripChain runs;
  // An erased object would leave the file a reference to nothing.
  if (version <= kDbRelease2004 && !m_shadePlotId.isNull() && !m_shadePlotId.isErased()) {
    // A run is a 102 marker directly followed by its value. completeLoad looks for this same pair,
    // so marker and group code must agree in both methods.
    runs.text(102, kShadePlotIdRun);
    runs.id(330, m_shadePlotId);
  }
  // The original program's R2000 files, DWG and DXF, hold the shaded-plot runs of every layout
  // even at their defaults (0, 2 and 300): an R2000 save of a drawing of another release writes
  // them so, for page setups too. A drawing read from an R2000 file gets back what its file
  // held (the records the read kept), and R13 and R14 saves write the runs only when a value
  // differs.
  const auto r2000 = [](int release) { return release >= kDbRelease2000Early && release <= kDbRelease2000; };
  // A drawing read from a 2004 file and saved to R2000 gets the three runs even at 0, 2 and 300.
  // One that came from R2000 gets them only when a value differs.
  const bool everyValue = r2000(version) && !r2000(database()->originalFileVersion());
  // A 2004 save passes the id test above but not this one: its files hold these three values as
  // ordinary fields and lack only the id.
  if (version < kDbRelease2004Early &&
      (everyValue || m_shadePlot != 0 || m_shadePlotResLevel != 2 || m_shadePlotCustomDpi != 300)) {
    // The three values go together: if only the DPI differs, say 600, the runs still hold 0, 2 and
    // 600.
    runs.text(102, kShadePlotRun);
    runs.int16(70, m_shadePlot);
    runs.text(102, kResLevelRun);
    runs.int16(70, m_shadePlotResLevel);
    runs.text(102, kCustomDpiRun);
    runs.int16(70, m_shadePlotCustomDpi);
  }
  // No run means the target release loses nothing, so the object and its extension dictionary stay
  // untouched.
  if (runs.head().isNull()) return;
  // The object may be open only for read during a save, and storing the xrecord changes it.
  if (!object->isWriteEnabled()) object->upgradeOpen();
  // Has to come before the runs are stored: once an extension dictionary exists, this test can no
  // longer tell that the save brought it in.
  if (object->extensionDictionary().isNull()) odDbNoteSaveMadeExtension(object);
  odDbPrependRoundTrip(object, runs, kShadePlotRuns);
}

// Each run is found by its marker and taken only with the group code of its value; the
// xrecord's other items stay, and an xrecord (then an extension dictionary) left empty goes.
void OdDbPlotSettingsImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectImpl::completeLoad(object, loadType, version);
  // Most page setups have no round-trip xrecord: nothing is opened for write for them.
  if (!odDbHasRoundTrip(object)) return;
  OdDbDictionaryPtr dictionary;
  OdSmartPtr<OdDbXrecord> xrecord;
  if (!odDbOpenRoundTrip(object, dictionary, xrecord)) return;
  OdResBufPtr chain = xrecord->rbChain();
  bool taken = false;
  // Takes one run out of chain and remembers that something was taken. The result is null when the
  // marker, or a value with that code, is not found.
  const auto value = [&](const OdChar* marker, int code) {
    OdResBufPtr item = odDbTakeRoundTripValue(chain, marker, code);
    taken = taken || !item.isNull();
    return item;
  };
  // A missing run leaves its field as filing set it. The stored reference is resolved against this
  // object's database, so it cannot be used as a plain value.
  if (OdResBufPtr id = value(kShadePlotIdRun, 330)) m_shadePlotId = id->getObjectId(database());
  if (OdResBufPtr mode = value(kShadePlotRun, 70)) m_shadePlot = mode->getInt16();
  if (OdResBufPtr level = value(kResLevelRun, 70)) m_shadePlotResLevel = level->getInt16();
  if (OdResBufPtr dpi = value(kCustomDpiRun, 70)) m_shadePlotCustomDpi = dpi->getInt16();
  // With nothing taken the xrecord is not rewritten. Otherwise the remaining chain replaces the
  // old one, so stale runs cannot override the fields on a later load.
  if (taken) odDbStoreRoundTripRest(object, dictionary, xrecord, chain, true);
}

// ---- names and measures -------------------------------------------------------------------

OdString OdDbPlotSettings::getPlotSettingsName() const { return readImpl(this)->m_plotSettingsName; }
// Changes the field only. The dictionary key is taken from the name when addToPlotSettingsDict
// runs.
void OdDbPlotSettings::setPlotSettingsName(const OdString& name) { writeImpl(this)->m_plotSettingsName = name; }

OdString OdDbPlotSettings::getPlotCfgName() const
{
  const OdString& name = readImpl(this)->m_plotCfgName;
  // Translated on the way out only: the field and the filed value remain "none_device".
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

// Width and height come back as stored, in millimetres; they are not swapped for a plot rotated by
// 90 or 270 degrees.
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

// Answers the stored corners whatever plotType() is, so a caller who needs the window must test
// for kWindow.
void OdDbPlotSettings::getPlotWindowArea(double& xMin, double& yMin, double& xMax, double& yMax) const
{
  const OdDbPlotSettingsImpl* impl = readImpl(this);
  xMin = impl->m_plotWindowMinX;
  yMin = impl->m_plotWindowMinY;
  xMax = impl->m_plotWindowMaxX;
  yMax = impl->m_plotWindowMaxY;
}

// Answers the custom ratio even while the standard scale flag is set; useStandardScale() tells
// which of the two applies.
void OdDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const
{
  const OdDbPlotSettingsImpl* impl = readImpl(this);
  numerator = impl->m_customScaleNumerator;
  denominator = impl->m_customScaleDenominator;
}

// The factor is a field of its own, not worked out from stdScaleType().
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
  // A plain cast with no range check, so a switch over the result should allow for a value outside
  // the enum. The rotation and plot type getters work the same way.
  return PlotPaperUnits(readImpl(this)->m_plotPaperUnits);
}
OdDbPlotSettings::PlotRotation OdDbPlotSettings::plotRotation() const { return PlotRotation(readImpl(this)->m_plotRotation); }
OdDbPlotSettings::PlotType OdDbPlotSettings::plotType() const { return PlotType(readImpl(this)->m_plotType); }
OdInt16 OdDbPlotSettings::stdScaleType() const { return readImpl(this)->m_stdScaleType; }

// ---- flags -----------------------------------------------------------------------------------

#define ODDB_PLOT_FLAG(getter, setter, bit)                                     \
  bool OdDbPlotSettings::getter() const { return hasFlag(this, bit); }          \
  void OdDbPlotSettings::setter(bool on) { putFlag(this, bit, on); }

// Each line defines a getter and setter pair over one bit through hasFlag and putFlag. The centred
// and standard-scale flags stand apart below because they have a getter only.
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
  // Tested before write access is asked for, so a refused call leaves the object as it was.
  if (mode == kVisualStyle || mode == kRenderPreset) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(this);
  impl->m_shadePlot = OdInt16(mode);
  // plotWireframe decides by the id alone, so an id left from an earlier visual style would go on
  // steering it under the new mode.
  impl->m_shadePlotId = OdDbObjectId();
  return eOk;
}

OdResult OdDbPlotSettings::setShadePlot(ShadePlotType mode, const OdDbObjectId& id)
{
  OdDbPlotSettingsImpl* impl = writeImpl(this);
  impl->m_shadePlot = OdInt16(mode);
  // The class of the object is not checked here; an unsuitable one shows up later, when
  // plotWireframe opens it.
  impl->m_shadePlotId = (mode == kVisualStyle || mode == kRenderPreset) ? id : OdDbObjectId();
  return eOk;
}

void OdDbPlotSettings::setShadePlotResLevel(ShadePlotResLevel level) { writeImpl(this)->m_shadePlotResLevel = OdInt16(level); }

// The level must be set to kCustom first. A DPI of 100 is accepted and 99 is refused; values read
// from files do not pass through this check.
void OdDbPlotSettings::setShadePlotCustomDPI(OdInt16 dpi)
{
  OdDbPlotSettingsImpl* impl = writeImpl(this);
  if (impl->m_shadePlotResLevel != kCustom) throw OdError(eNotApplicable);
  if (dpi < 100) throw OdError(eInvalidInput);
  impl->m_shadePlotCustomDpi = dpi;
}

// Judges by the object behind the shaded-plot id, not by the stored mode: with no valid id the
// answer is true even for kRendered.
bool OdDbPlotSettings::plotWireframe() const
{
  const OdDbObjectId id = readImpl(this)->m_shadePlotId;
  if (!id.isValid()) return true;
  OdDbObjectPtr object = id.openObjectOrThrow(kForRead);
  // Tested before the visual style cast, which would give null for a render settings object and
  // raise the class error.
  if (OdDbRenderSettings::castFrom(object.get())) return false;
  OdDbVisualStylePtr style = OdDbVisualStyle::castFrom(object.get());
  if (style.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbVisualStyle::desc());
  if (style->type() == 4 || style->type() == 5) return true;
  // Both conditions are needed: lighting model 0 with an edge model other than 1 still answers
  // false.
  return style->faceStyle().lightingModel() == 0 && style->edgeStyle().edgeModel() == 1;
}

// Errors raised by plotWireframe pass through, so this can throw too.
bool OdDbPlotSettings::plotAsRaster() const { return !plotWireframe(); }

// ---- dictionary and copy ---------------------------------------------------------------------

void OdDbPlotSettings::addToPlotSettingsDict(OdDbDatabase* database)
{
  const OdDbObjectId dictionaryId = OdDbAccess::plotSettingsDictionaryId(database, true);
  // Opened for write because setAt changes the dictionary. An id that does not open raises its
  // error here, before anything is stored.
  OdDbObjectPtr object = dictionaryId.openObjectOrThrow(kForWrite);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get());
  if (dictionary.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  // The key is the name at this moment, so the name has to be set before the call.
  dictionary->setAt(getPlotSettingsName(), this);
}

void OdDbPlotSettings::copyFrom(const OdRxObject* source)
{
  if (!source) throw OdError(eNullObjectPointer);
  OdDbPlotSettingsPtr from = OdDbPlotSettings::castFrom(source);
  if (from.isNull()) throw OdError(eWrongObjectType);
  OdDbDatabase* sourceDb = implOf(from.get())->database();
  OdStaticRxObject<OdDbDwgCopyFilerForClone> filer;
  filer.setDatabase(sourceDb);
  // The qualified call bypasses virtual dispatch: a layout as source writes its plot-settings part
  // and not its layout fields. The read below is qualified for the same reason, so both sides
  // agree on the data.
  from->OdDbPlotSettings::writeDwgFields(&filer);
  assertWriteEnabled();
  // A target outside any database adopts the source's before reading, so the copied ids and the
  // object belong to the same drawing. A target that has a database keeps it.
  if (!m_pImpl->database()) m_pImpl->setDatabase(sourceDb);
  // Writing leaves the filer at its end; reading must start again from the first value.
  filer.rewind();
  OdDbPlotSettings::readDwgFields(&filer);
  // The fields' filing leaves the extended data out; it goes across as well.
  const OdResBufPtr data = from->xData();
  if (!data.isNull()) setXData(data.get());
  // Comes last, so whoever is told of the copy sees the fields and extended data already in place.
  odDbNotifyCopied(from.get(), this);
}

// ---- filing ----------------------------------------------------------------------------------

ODDB_DEFINE_FILING_FORMS(OdDbPlotSettings, OdDbObject, kPlotSettingsDxf, DEF, DEF, OWN, DEF, NONE, NONE)

// The shaded-plot values of a file that lacks them are the defaults.
OdResult OdDbPlotSettings::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  // Without this subclass section the call still succeeds, and the plot-settings fields keep their
  // values.
  if (!filer->atSubclass(kPlotSettingsDxf.subclassName())) return eOk;
  OdDbPlotSettingsImpl* impl = implOf(this);
  // Set before the rows are read, so groups that are present overwrite them. A file holding only
  // group 76 with value 1 ends with 1, 2 and 300.
  impl->m_shadePlot = 0;
  impl->m_shadePlotResLevel = 2;
  impl->m_shadePlotCustomDpi = 300;
  return kPlotSettingsDxf.readRows(filer, *impl, this);
}
