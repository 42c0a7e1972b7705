// The backgrounds: the abstract base, the five kinds with their one sequence of fields (DWG
// after a class version, DXF in strict group order), the sky's audit and the lookup of the
// background dictionary.
#include "database/objects/render/OdDbBackground.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/render/OdDbGradientBackground.h"
#include "database/objects/render/OdDbGroundPlaneBackground.h"
#include "database/objects/render/OdDbImageBackground.h"
#include "database/objects/render/OdDbRenderSequenceIo.h"
#include "database/objects/render/OdDbSun.h"
#include "graphics/gi/OdGiGradientBackgroundTraits.h"
#include "graphics/gi/OdGiGroundPlaneBackgroundTraits.h"
#include "graphics/gi/OdGiImageBackgroundTraits.h"
#include "graphics/gi/OdGiSkyBackgroundTraits.h"
#include "graphics/gi/OdGiSolidBackgroundTraits.h"
#include "database/objects/render/OdDbSkyBackground.h"
#include "database/objects/render/OdDbSolidBackground.h"
#include "runtime/color/OdCmColorValue.h"

// Stores, files and hands to the renderer the data of five kinds of view background, and finds the
// dictionary that holds them. Each public class is a thin shell over a data class in the unnamed
// namespace; macros generate its accessors and, for four kinds, its filing. Those four describe
// their fields once in a static file() that serves reading and writing in DWG and DXF, and
// checkRead() then repairs bad colours. The sky holds just the id of a sun, so it files and audits
// that reference by hand. When drawing, setAttributes() copies the stored values into the matching
// traits object and does nothing for traits of another kind.
ODDB_DEFINE_ABSTRACT_CLASS(OdDbBackground)
OdDbBackground::OdDbBackground(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbBackground::~OdDbBackground() = default;

namespace
{
// True colour black, the start of every colour field.
constexpr OdUInt32 kBlack = OdUInt32(OdCmColorValue::kByColor) << 24;

// A packed colour read from a file: kept when its method is one the kit knows, else the
// field goes back to black and the read answers eInvalidInput.
OdResult checkedColor(OdUInt32& color)
{
  // The method is the top byte of the packed value. It must lie between kByLayer and kNone, and
  // 0xC6 is refused although it may fall inside that range. The lower three bytes are not looked
  // at, so an odd colour index or RGB value passes.
  const OdUInt8 method = OdCmColorValue::colorMethod(color);
  if (method >= OdCmColorValue::kByLayer && method <= OdCmColorValue::kNone && method != 0xC6) return eOk;
  color = kBlack;
  return eInvalidInput;
}
// Runs the colour check over a whole set after a read and merges the outcomes into one result. The
// colours must all be OdUInt32 lvalues, as their addresses go into one list and a bad one is
// overwritten in place.
template <class... Colors>
OdResult checkedColors(OdResult read, Colors&... colors)
{
  OdResult result = read;
  // The loop does not stop at the first bad colour, so none is left with an unknown method. With a
  // read of eOk, a bad top and a good middle colour, top becomes black, middle stays and the
  // answer is eInvalidInput.
  for (OdUInt32* color : {&colors...}) {
    const OdResult check = checkedColor(*color);
    // The first failure wins: a read that already ended in eBadDxfSequence keeps that answer, even
    // if a colour is bad as well.
    if (result == eOk) result = check;
  }
  return result;
}

// Data of the solid background and the simplest example of the pattern the next three classes
// follow: fields with defaults, one file() and one checkRead().
class OdDbSolidBackgroundImpl : public OdDbObjectImpl
{
public:
  OdUInt32 m_colorSolid = kBlack;
  // Self is the const class when writing and the plain class when reading, which lets one list of
  // fields serve both directions. The number is the DXF group code; in DWG the position of the
  // call alone identifies the value, so reordering calls changes the file layout.
  template <class Io, class Self>
  static void file(Io& io, Self& d)
  {
    io.int32(90, d.m_colorSolid);
  }
  OdResult checkRead(OdResult read) { return checkedColors(read, m_colorSolid); }
};

// Data of the gradient background: three packed colours, then three reals. A new object is black
// throughout with zero horizon, height and rotation.
class OdDbGradientBackgroundImpl : public OdDbObjectImpl
{
public:
  OdUInt32 m_colorTop = kBlack, m_colorMiddle = kBlack, m_colorBottom = kBlack;
  double m_horizon = 0.0, m_height = 0.0, m_rotation = 0.0;
  template <class Io, class Self>
  static void file(Io& io, Self& d)
  {
    io.int32(90, d.m_colorTop);
    io.int32(91, d.m_colorMiddle);
    io.int32(92, d.m_colorBottom);
    io.real(140, d.m_horizon);
    io.real(141, d.m_height);
    io.real(142, d.m_rotation);
  }
  // The three colours alone are checked; the reals are taken from the file as they come, without a
  // range test.
  OdResult checkRead(OdResult read) { return checkedColors(read, m_colorTop, m_colorMiddle, m_colorBottom); }
};

// Data of the image background. It has no colour fields, so checkRead() passes the result of the
// read straight through.
class OdDbImageBackgroundImpl : public OdDbObjectImpl
{
public:
  OdString m_imageFilename;
  bool m_fitToScreen = false, m_maintainAspectRatio = false, m_useTiling = false;
  // The scales start at 1 and the offsets at 0, so a new background neither stretches nor shifts
  // its image.
  double m_xOffset = 0.0, m_yOffset = 0.0, m_xScale = 1.0, m_yScale = 1.0;
  template <class Io, class Self>
  static void file(Io& io, Self& d)
  {
    // The name is filed as plain text and is not opened or resolved here, so a name without a
    // matching file is still read and written.
    io.text(300, d.m_imageFilename);
    io.boolean(290, d.m_fitToScreen);
    io.boolean(291, d.m_maintainAspectRatio);
    io.boolean(292, d.m_useTiling);
    io.real(140, d.m_xOffset);
    io.real(141, d.m_yOffset);
    io.real(142, d.m_xScale);
    io.real(143, d.m_yScale);
  }
  OdResult checkRead(OdResult read) { return read; }
};

// Data of the ground plane background: six packed colours filed under the consecutive groups 90 to
// 95.
class OdDbGroundPlaneBackgroundImpl : public OdDbObjectImpl
{
public:
  OdUInt32 m_colorSkyZenith = kBlack, m_colorSkyHorizon = kBlack, m_colorUndergroundHorizon = kBlack,
           m_colorUndergroundAzimuth = kBlack, m_colorGroundPlaneNear = kBlack, m_colorGroundPlaneFar = kBlack;
  template <class Io, class Self>
  static void file(Io& io, Self& d)
  {
    io.int32(90, d.m_colorSkyZenith);
    io.int32(91, d.m_colorSkyHorizon);
    io.int32(92, d.m_colorUndergroundHorizon);
    io.int32(93, d.m_colorUndergroundAzimuth);
    io.int32(94, d.m_colorGroundPlaneNear);
    io.int32(95, d.m_colorGroundPlaneFar);
  }
  OdResult checkRead(OdResult read)
  {
    // A colour added to file() has to be added to this list too, else a value with an unknown
    // method would stay in the field after a read.
    return checkedColors(read, m_colorSkyZenith, m_colorSkyHorizon, m_colorUndergroundHorizon,
                         m_colorUndergroundAzimuth, m_colorGroundPlaneNear, m_colorGroundPlaneFar);
  }
};

// Data of the sky background. It has no file() because its one field is an object reference, so it
// cannot use the generated filing of the other kinds.
class OdDbSkyBackgroundImpl : public OdDbObjectImpl
{
public:
  OdDbObjectId m_sunId;
  OdResult checkRead(OdResult read) { return read; }
};

// The class version every background files first in DWG (not in DXF).
constexpr OdInt32 kBackgroundVersion = 1;

template <class Impl>
OdResult readBackgroundDwg(OdDbDwgFiler* filer, OdDbObject* object, Impl& impl)
{
  // The version is tested before any field is touched: 2 gives eMakeMeProxy and leaves the data as
  // it was, while 1 or less is read with the present layout. The version itself is not kept, so a
  // later write files kBackgroundVersion.
  if (filer->readInt32() > kBackgroundVersion) return eMakeMeProxy;
  return impl.checkRead(odDbReadRenderDwg(filer, object, impl));
}
template <class Impl>
void writeBackgroundDwg(OdDbDwgFiler* filer, const OdDbObject* object, const Impl& impl)
{
  // Must come first, as readBackgroundDwg() takes the first integer after the base part for the
  // version.
  filer->writeInt32(kBackgroundVersion);
  odDbWriteRenderDwg(filer, object, impl);
}
}  // namespace

// Ties each public class to its data class, so that readImpl(), writeImpl() and implOf() below
// give access to the right fields.
ODDB_IMPL_OF(OdDbSolidBackground, OdDbSolidBackgroundImpl);
ODDB_IMPL_OF(OdDbGradientBackground, OdDbGradientBackgroundImpl);
ODDB_IMPL_OF(OdDbImageBackground, OdDbImageBackgroundImpl);
ODDB_IMPL_OF(OdDbGroundPlaneBackground, OdDbGroundPlaneBackgroundImpl);
ODDB_IMPL_OF(OdDbSkyBackground, OdDbSkyBackgroundImpl);

// Generates construction, run-time class, constructor and destructor of one kind. The data class
// is found by pasting Impl to the class name, so a new kind must follow that naming.
#define BACKGROUND_CLASS(Class)                                                         \
  ODDB_DEFINE_JOINED_CONSTRUCTION(Class, Class##Impl)                                   \
  ODDB_DEFINE_LISTED_CLASS(Class, Class##_pseudoConstructor)                            \
  Class::Class(OdDbObjectImpl* impl) : OdDbBackground(impl) {}                          \
  Class::~Class() = default;
// Generates a getter and a setter over one field. The value is stored without a check;
// checkedColor() guards reads from a filer and not these setters.
#define BACKGROUND_PROPERTY(Class, Type, Arg, get, set, field)                          \
  Type Class::get() const { return readImpl(this)->field; }                             \
  void Class::set(Arg value) { writeImpl(this)->field = value; }
// DWG: the base part (its failure returned), then the class version and the sequence.
// DXF: the subclass marker and the sequence in strict order.
#define BACKGROUND_SEQUENCE_FILING(Class, Subclass)                                     \
  OdResult Class::readDwgFields(OdDbDwgFiler* filer)                                    \
  {                                                                                     \
    assertWriteEnabled(false, false);                                                   \
    const OdResult result = OdDbObject::readDwgFields(filer);                           \
    if (result != eOk) return result;                                                   \
    return readBackgroundDwg(filer, this, *implOf(this));                               \
  }                                                                                     \
  void Class::writeDwgFields(OdDbDwgFiler* filer) const                                 \
  {                                                                                     \
    const auto* impl = readImpl(this);                                                  \
    OdDbObject::writeDwgFields(filer);                                                  \
    writeBackgroundDwg(filer, this, *impl);                                             \
  }                                                                                     \
  OdResult Class::readDxfFields(OdDbDxfFiler* filer)                                    \
  {                                                                                     \
    assertWriteEnabled(false, false);                                                   \
    const OdResult result = OdDbObject::readDxfFields(filer);                           \
    if (result != eOk) return result;                                                   \
    auto* impl = implOf(this);                                                          \
    return impl->checkRead(odDbReadRenderDxf(filer, Subclass, *impl));                  \
  }                                                                                     \
  void Class::writeDxfFields(OdDbDxfFiler* filer) const                                 \
  {                                                                                     \
    const auto* impl = readImpl(this);                                                  \
    OdDbObject::writeDxfFields(filer);                                                  \
    odDbWriteRenderDxf(filer, Subclass, *impl);                                         \
  }

// Each kind is built from the macros in turn: class, properties, filing. The order of the
// properties has no effect on files, since the order there comes from file(). The getter
// imageFilename returns a reference into the object's data, so it must not outlive the object.
BACKGROUND_CLASS(OdDbSolidBackground)
BACKGROUND_PROPERTY(OdDbSolidBackground, OdUInt32, OdUInt32, colorSolid, setColorSolid, m_colorSolid)
BACKGROUND_SEQUENCE_FILING(OdDbSolidBackground, u"AcDbSolidBackground")

BACKGROUND_CLASS(OdDbGradientBackground)
BACKGROUND_PROPERTY(OdDbGradientBackground, OdUInt32, OdUInt32, colorTop, setColorTop, m_colorTop)
BACKGROUND_PROPERTY(OdDbGradientBackground, OdUInt32, OdUInt32, colorMiddle, setColorMiddle, m_colorMiddle)
BACKGROUND_PROPERTY(OdDbGradientBackground, OdUInt32, OdUInt32, colorBottom, setColorBottom, m_colorBottom)
BACKGROUND_PROPERTY(OdDbGradientBackground, double, double, horizon, setHorizon, m_horizon)
BACKGROUND_PROPERTY(OdDbGradientBackground, double, double, height, setHeight, m_height)
BACKGROUND_PROPERTY(OdDbGradientBackground, double, double, rotation, setRotation, m_rotation)
BACKGROUND_SEQUENCE_FILING(OdDbGradientBackground, u"AcDbGradientBackground")

BACKGROUND_CLASS(OdDbImageBackground)
BACKGROUND_PROPERTY(OdDbImageBackground, const OdString&, const OdString&, imageFilename, setImageFilename,
                    m_imageFilename)
BACKGROUND_PROPERTY(OdDbImageBackground, bool, bool, fitToScreen, setFitToScreen, m_fitToScreen)
BACKGROUND_PROPERTY(OdDbImageBackground, bool, bool, maintainAspectRatio, setMaintainAspectRatio, m_maintainAspectRatio)
BACKGROUND_PROPERTY(OdDbImageBackground, bool, bool, useTiling, setUseTiling, m_useTiling)
BACKGROUND_PROPERTY(OdDbImageBackground, double, double, xOffset, setXOffset, m_xOffset)
BACKGROUND_PROPERTY(OdDbImageBackground, double, double, yOffset, setYOffset, m_yOffset)
BACKGROUND_PROPERTY(OdDbImageBackground, double, double, xScale, setXScale, m_xScale)
BACKGROUND_PROPERTY(OdDbImageBackground, double, double, yScale, setYScale, m_yScale)
BACKGROUND_SEQUENCE_FILING(OdDbImageBackground, u"AcDbImageBackground")

BACKGROUND_CLASS(OdDbGroundPlaneBackground)
BACKGROUND_PROPERTY(OdDbGroundPlaneBackground, OdUInt32, OdUInt32, colorSkyZenith, setColorSkyZenith, m_colorSkyZenith)
BACKGROUND_PROPERTY(OdDbGroundPlaneBackground, OdUInt32, OdUInt32, colorSkyHorizon, setColorSkyHorizon,
                    m_colorSkyHorizon)
BACKGROUND_PROPERTY(OdDbGroundPlaneBackground, OdUInt32, OdUInt32, colorUndergroundHorizon,
                    setColorUndergroundHorizon, m_colorUndergroundHorizon)
BACKGROUND_PROPERTY(OdDbGroundPlaneBackground, OdUInt32, OdUInt32, colorUndergroundAzimuth,
                    setColorUndergroundAzimuth, m_colorUndergroundAzimuth)
BACKGROUND_PROPERTY(OdDbGroundPlaneBackground, OdUInt32, OdUInt32, colorGroundPlaneNear, setColorGroundPlaneNear,
                    m_colorGroundPlaneNear)
BACKGROUND_PROPERTY(OdDbGroundPlaneBackground, OdUInt32, OdUInt32, colorGroundPlaneFar, setColorGroundPlaneFar,
                    m_colorGroundPlaneFar)
BACKGROUND_SEQUENCE_FILING(OdDbGroundPlaneBackground, u"AcDbGroundPlaneBackground")

BACKGROUND_CLASS(OdDbSkyBackground)
BACKGROUND_PROPERTY(OdDbSkyBackground, OdDbObjectId, const OdDbObjectId&, sunId, setSunId, m_sunId)
#undef BACKGROUND_CLASS
#undef BACKGROUND_PROPERTY
#undef BACKGROUND_SEQUENCE_FILING

// The sky files a reference, which the sequence walkers do not carry: its filing is its own.
OdResult OdDbSkyBackground::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbObject::readDwgFields(filer);
  if (result != eOk) return result;
  // Same rule as readBackgroundDwg(): a newer class version ends the read before the reference is
  // taken, and m_sunId keeps its value.
  if (filer->readInt32() > kBackgroundVersion) return eMakeMeProxy;
  implOf(this)->m_sunId = filer->readSoftPointerId();
  return eOk;
}
// Base part, version, reference: the order in which readDwgFields() takes them back.
void OdDbSkyBackground::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbSkyBackgroundImpl* d = readImpl(this);
  OdDbObject::writeDwgFields(filer);
  filer->writeInt32(kBackgroundVersion);
  filer->writeHardPointerId(d->m_sunId);
}
OdResult OdDbSkyBackground::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  // Without the subclass marker the read ends with eOk and the sun id is unchanged. Once the
  // marker is there, the 340 is compulsory.
  if (!filer->atSubclass(OdString(u"AcDbSkyBackground"))) return eOk;
  // Tested before nextCode(), so that the read does not run on past the end of this object's
  // groups.
  if (filer->atEndOfObjectData()) return eBadDxfSequence;
  if (filer->nextCode() != 340) {
    // The foreign group is handed back, so whoever reads next from the filer still finds it.
    filer->pushBack();
    return eBadDxfSequence;
  }
  const OdDbObjectId sun = filer->readObjectId();
  // A reference to an erased sun is stored as null. The object then fails the null test in
  // audit(), where a kept id would have passed.
  implOf(this)->m_sunId = sun.isErased() ? OdDbObjectId() : sun;
  return eOk;
}
void OdDbSkyBackground::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbSkyBackgroundImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(u"AcDbSkyBackground"));
  filer->writeObjectIdOpt(340, d->m_sunId);
}

// A sky without a sun counts as an error, and the repair is to erase the background itself. Just
// the null id is tested: an id that leads to some other object passes here and is dealt with in
// setAttributes().
void OdDbSkyBackground::audit(OdDbAuditInfo* info)
{
  OdDbObject::audit(info);
  if (!implOf(this)->m_sunId.isNull()) return;
  OdDbDatabase* db = database();
  info->printError(this, odDbAuditMessage(db, eObjectId), odDbAuditMessage(db, eInvalid),
                   odDbAuditMessage(db, eRemoved));
  info->errorsFound(1);
  // Without permission to fix, the error stays counted and the object remains in the drawing.
  if (!info->fixErrors()) return;
  // Erasing needs write access, which the caller may not have given.
  upgradeOpen();
  erase();
  // Counted after erase() has returned, so an exception thrown there does not show up as a fixed
  // error.
  info->errorsFixed(1);
}

// Looks the dictionary up and, on request, makes it. A null id comes back without a database,
// without a named objects dictionary, or when the entry is missing and createIfNotFound is false.
OdDbObjectId odDbGetBackgroundDictionaryId(OdDbDatabase* database, bool createIfNotFound)
{
  if (!database) return OdDbObjectId();
  const OdDbObjectId namedId = database->getNamedObjectsDictionaryId();
  if (namedId.isNull()) return OdDbObjectId();
  OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(namedId, OdDbObject::kForRead);
  OdDbObjectId id = named->getAt(OD_T("ACAD_BACKGROUND"));
  if (id.isNull() && createIfNotFound) {
    // The named objects are opened for read and raised to write just here, so a plain lookup does
    // not need write access.
    named->upgradeOpen();
    OdDbDictionaryPtr made = OdDbDictionary::createObject();
    // Entering the new dictionary gives it its id. Both pointers are gone by the time the function
    // returns, so odDbGetBackgroundDictionary() can open that id in whatever mode it was asked
    // for.
    id = named->setAt(OD_T("ACAD_BACKGROUND"), made.get());
  }
  return id;
}

OdDbDictionaryPtr odDbGetBackgroundDictionary(OdDbDatabase* database, OdDbObject::OpenMode mode,
                                              bool createIfNotFound)
{
  const OdDbObjectId id = odDbGetBackgroundDictionaryId(database, createIfNotFound);
  // A null id is answered with a null pointer before the open is tried, so callers must test the
  // pointer.
  if (id.isNull()) return OdDbDictionaryPtr();
  return odDbOpenAs<OdDbDictionary>(id, mode);
}

// ---- drawing -----------------------------------------------------------------------------------

OdUInt32 OdDbSolidBackground::setAttributes(OdGiDrawableTraits* traits) const
{
  assertReadEnabled();
  // The cast gives null for a null pointer as well as for traits of another kind; either way
  // nothing is set and the answer is 0.
  OdGiSolidBackgroundTraits* background = dynamic_cast<OdGiSolidBackgroundTraits*>(traits);
  if (!background) return 0;
  background->setColorSolid(colorSolid());
  return 0;
}

OdUInt32 OdDbGradientBackground::setAttributes(OdGiDrawableTraits* traits) const
{
  assertReadEnabled();
  OdGiGradientBackgroundTraits* background = dynamic_cast<OdGiGradientBackgroundTraits*>(traits);
  if (!background) return 0;
  // The values go out as stored: horizon, height and rotation are neither converted nor limited on
  // the way.
  background->setColorTop(colorTop());
  background->setColorMiddle(colorMiddle());
  background->setColorBottom(colorBottom());
  background->setHorizon(horizon());
  background->setHeight(height());
  background->setRotation(rotation());
  return 0;
}

OdUInt32 OdDbImageBackground::setAttributes(OdGiDrawableTraits* traits) const
{
  assertReadEnabled();
  OdGiImageBackgroundTraits* background = dynamic_cast<OdGiImageBackgroundTraits*>(traits);
  if (!background) return 0;
  background->setImageFilename(imageFilename());
  background->setFitToScreen(fitToScreen());
  background->setMaintainAspectRatio(maintainAspectRatio());
  background->setUseTiling(useTiling());
  background->setXOffset(xOffset());
  background->setYOffset(yOffset());
  background->setXScale(xScale());
  background->setYScale(yScale());
  return 0;
}

OdUInt32 OdDbGroundPlaneBackground::setAttributes(OdGiDrawableTraits* traits) const
{
  assertReadEnabled();
  OdGiGroundPlaneBackgroundTraits* background = dynamic_cast<OdGiGroundPlaneBackgroundTraits*>(traits);
  if (!background) return 0;
  background->setColorSkyZenith(colorSkyZenith());
  background->setColorSkyHorizon(colorSkyHorizon());
  background->setColorUndergroundHorizon(colorUndergroundHorizon());
  background->setColorUndergroundAzimuth(colorUndergroundAzimuth());
  background->setColorGroundPlaneNear(colorGroundPlaneNear());
  background->setColorGroundPlaneFar(colorGroundPlaneFar());
  return 0;
}

OdUInt32 OdDbSkyBackground::setAttributes(OdGiDrawableTraits* traits) const
{
  assertReadEnabled();
  OdGiSkyBackgroundTraits* background = dynamic_cast<OdGiSkyBackgroundTraits*>(traits);
  if (!background) return 0;
  // The sun is opened for each call, so a change to it shows at the next drawing. The pointer is
  // held until the end, because the sun is reached through it.
  OdDbObjectPtr opened = sunId().openObject();
  OdDbSunPtr sun = OdDbSun::castFrom(opened.get());
  // When the id does not lead to a sun, the traits keep the sky parameters they had.
  if (sun.isNull()) return 0;
  OdGiSkyParameters parameters;
  // The sun fills in a local set of parameters, which is passed on whole; this class adds nothing
  // of its own.
  sun->skyParameters(parameters);
  background->setSkyParameters(parameters);
  return 0;
}
