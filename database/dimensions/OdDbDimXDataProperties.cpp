// Properties of a dimension that have no field of their own and always live in extended data
// of their own applications: inspection data, the jog symbol, the extension arcs, and the
// kinds' accessors of them.
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "runtime/OdError.h"

namespace
{
// Each marker number is scoped by its application, so the same number can hold different things:
// 387 holds the jog flags in one application and an on/off value in the two extension ones, and
// 388 is an arc angle here but the jog height in "ACAD_DSTYLE_DIMJAG". A value must be read and
// written with the same pair of application and marker.
const OdChar kInspect[] = OD_T("ACAD_DSTYLE_DIMINSPECT");
const OdChar kJogPosition[] = OD_T("ACAD_DSTYLE_DIMJAG_POSITION");
const OdChar kAngularExtension[] = OD_T("ACAD_DSTYLE_DIMANGULAR_EXTENSION");
const OdChar kRadialExtension[] = OD_T("ACAD_DSTYLE_DIMRADIAL_EXTENSION");

// The value item under the marker, or null (the object open for read).
OdResBufPtr valueOf(const OdDbObject* object, const OdChar* app, int marker)
{
  OdResBufPtr chain = object->xData(OdString(app));
  // A null result tells an absent marker from a stored 0. The setters below rely on this, because
  // intOf gives 0 for both.
  return findXDataValue(chain.get(), marker);
}

// The value read as an integer, a real, a text or a point; the default when the marker is
// absent or holds another kind.
OdInt32 intOf(const OdDbObject* object, const OdChar* app, int marker, OdInt32 otherwise = 0)
{
  OdResBufPtr value = valueOf(object, app, marker);
  if (value.isNull()) return otherwise;
  // A getter that throws on an item of another kind counts as no value, so damaged extended data
  // reads as the default and does not stop the caller. realOf, textOf and odDimJogSymbolPosition
  // follow the same rule.
  try {
    return value->getInt16();
  } catch (const OdError&) {
    return otherwise;
  }
}
double realOf(const OdDbObject* object, const OdChar* app, int marker)
{
  OdResBufPtr value = valueOf(object, app, marker);
  if (value.isNull()) return 0.0;
  try {
    return value->getDouble();
  } catch (const OdError&) {
    return 0.0;
  }
}
OdString textOf(const OdDbObject* object, const OdChar* app, int marker)
{
  OdResBufPtr value = valueOf(object, app, marker);
  if (value.isNull()) return OdString();
  try {
    return value->getString();
  } catch (const OdError&) {
    return OdString();
  }
}

// The narrowing to 16 bits loses nothing for the present callers: they pass small constants, an
// OdInt16, or flags read through getInt16 with bit 0 or 1 changed. A wider value would be cut.
OdResBufPtr xdataIntItem(OdInt32 value) { return odResBufInt16(1070, OdInt16(value)); }
OdResBufPtr realItem(double value)
{
  OdResBufPtr item = OdResBuf::newRb(1040);
  item->setDouble(value);
  return item;
}
OdResBufPtr textItem(const OdString& value) { return odResBufText(1000, value); }
OdResBufPtr pointItem(const OdGePoint3d& value)
{
  OdResBufPtr item = OdResBuf::newRb(1010);
  item->setPoint3d(value);
  return item;
}
}  // namespace

// ---- inspection -------------------------------------------------------------------------------

bool OdDbDimension::isInspection() const { return intOf(this, kInspect, 393) == 1; }

void OdDbDimension::setInspection(bool on)
{
  assertWriteEnabled();
  // Read before the store below, since afterwards marker 393 exists in any case.
  const bool had = !valueOf(this, kInspect, 393).isNull();
  odDimStoreXDataValue(this, kInspect, 393, xdataIntItem(on ? 1 : 0));
  // The frame flags start at 1 only when this call creates 393 and switches inspection on. Flags
  // already stored by setInspectionFrameFlags are kept.
  if (!had && on && valueOf(this, kInspect, 394).isNull())
    odDimStoreXDataValue(this, kInspect, 394, xdataIntItem(1));
}

OdInt16 OdDbDimension::inspectionFrameFlags() const { return OdInt16(intOf(this, kInspect, 394)); }
void OdDbDimension::setInspectionFrameFlags(OdInt16 flags)
{
  odDimStoreXDataValue(this, kInspect, 394, xdataIntItem(flags));
}
// An empty text can mean no label, a stored empty label or an item that does not read as text. The
// rate getter answers in the same way.
OdString OdDbDimension::inspectionLabel() const { return textOf(this, kInspect, 395); }
void OdDbDimension::setInspectionLabel(const OdString& label) { odDimStoreXDataValue(this, kInspect, 395, textItem(label)); }
OdString OdDbDimension::inspectionRate() const { return textOf(this, kInspect, 396); }
void OdDbDimension::setInspectionRate(const OdString& rate) { odDimStoreXDataValue(this, kInspect, 396, textItem(rate)); }

// ---- the jog symbol ---------------------------------------------------------------------------

bool odDimJogSymbolOn(const OdDbObject* dimension) { return (intOf(dimension, kJogPosition, 387) & 1) != 0; }

void odDimSetJogSymbolOn(OdDbObject* dimension, bool on, const OdGePoint3d& defaultPosition)
{
  dimension->assertWriteEnabled();
  OdResBufPtr flags = valueOf(dimension, kJogPosition, 387);
  // Only bit 0 changes, so the user-placed bit survives: flags 3 become 2 when switched off and 3
  // again when switched on. Without stored flags the value is simply 1 or 0.
  const OdInt32 value = flags.isNull() ? (on ? 1 : 0) : ((intOf(dimension, kJogPosition, 387) & ~1) | (on ? 1 : 0));
  odDimStoreXDataValue(dimension, kJogPosition, 387, xdataIntItem(value));
  // A stored position wins over the default, so switching the symbol off and on again leaves it
  // where it was.
  if (on && valueOf(dimension, kJogPosition, 389).isNull())
    odDimStoreXDataValue(dimension, kJogPosition, 389, pointItem(defaultPosition));
}

OdGePoint3d odDimJogSymbolPosition(const OdDbObject* dimension)
{
  OdResBufPtr value = valueOf(dimension, kJogPosition, 389);
  if (value.isNull()) return OdGePoint3d();
  try {
    return value->getPoint3d();
  } catch (const OdError&) {
    return OdGePoint3d();
  }
}

void odDimSetJogSymbolPosition(OdDbObject* dimension, const OdGePoint3d& position)
{
  dimension->assertWriteEnabled();
  const bool had = !valueOf(dimension, kJogPosition, 387).isNull();
  // Stored flags only gain bit 1: 1 becomes 3, and 0 becomes 2, which leaves a hidden symbol
  // hidden. Without flags, 3 is written, so the symbol is shown and counts as placed by the user.
  odDimStoreXDataValue(dimension, kJogPosition, 387,
                       xdataIntItem(had ? (intOf(dimension, kJogPosition, 387) | 2) : 3));
  odDimStoreXDataValue(dimension, kJogPosition, 389, pointItem(position));
}

bool odDimJogPositionUserSet(const OdDbObject* dimension) { return (intOf(dimension, kJogPosition, 387) & 2) != 0; }

void odDimSetJogPositionUserSet(OdDbObject* dimension, bool on)
{
  dimension->assertWriteEnabled();
  // Without flags nothing is created, and odDimJogPositionUserSet goes on answering false. The
  // write check comes first, so it applies even when there is nothing to change.
  if (valueOf(dimension, kJogPosition, 387).isNull()) return;
  const OdInt32 flags = intOf(dimension, kJogPosition, 387);
  odDimStoreXDataValue(dimension, kJogPosition, 387, xdataIntItem(on ? (flags | 2) : (flags & ~2)));
}

double odDimJogSymbolHeight(const OdDbObject* dimension) { return dimJagFromXData(dimension); }

double odDimEffectiveJogHeight(const OdDbObject* dimension, const OdDbObjectId& styleId)
{
  const double height = odDimJogSymbolHeight(dimension);
  // A negative height counts as set; only a value within 1e-10 of 0 passes the choice on to the
  // style. With 0 stored here and 2.0 in the style's own data, the result is 2.0.
  if (height > 1e-10 || height < -1e-10) return height;
  if (styleId.isNull()) return 1.5;
  OdDbObjectPtr style = styleId.openObjectOrThrow(OdDbObject::kForRead);
  if (OdDbDimStyleTableRecord::castFrom(style.get()).isNull()) return 1.5;
  // The style record keeps its height in the same application data as a dimension, so the same
  // reader serves both and supplies 1.5 when the style has none.
  return dimJagFactor(style.get());
}
// Storing 0 hands the height back to the style, because odDimEffectiveJogHeight treats it as not
// set.
void odDimSetJogSymbolHeight(OdDbObject* dimension, double height) { setDimJagXData(dimension, height); }

// ---- extension arcs ---------------------------------------------------------------------------

bool odDimAngularExtArcOn(const OdDbObject* dimension) { return intOf(dimension, kAngularExtension, 387) != 0; }
void odDimSetAngularExtArcOn(OdDbObject* dimension, bool on)
{
  odDimStoreXDataValue(dimension, kAngularExtension, 387, xdataIntItem(on ? 1 : 0));
}

bool odDimRadialExtArcOn(const OdDbObject* dimension) { return intOf(dimension, kRadialExtension, 387) != 0; }
double odDimRadialExtArcStartAngle(const OdDbObject* dimension) { return realOf(dimension, kRadialExtension, 388); }
double odDimRadialExtArcEndAngle(const OdDbObject* dimension) { return realOf(dimension, kRadialExtension, 390); }

void odDimSetRadialExtArcStartAngle(OdDbObject* dimension, double angle)
{
  // Storing an angle also switches the arc on. The other angle is left alone and reads as 0.0
  // until it is stored, so a caller defining a new arc sets both.
  odDimStoreXDataValue(dimension, kRadialExtension, 387, xdataIntItem(1));
  odDimStoreXDataValue(dimension, kRadialExtension, 388, realItem(angle));
}

void odDimSetRadialExtArcEndAngle(OdDbObject* dimension, double angle)
{
  odDimStoreXDataValue(dimension, kRadialExtension, 387, xdataIntItem(1));
  odDimStoreXDataValue(dimension, kRadialExtension, 390, realItem(angle));
}

// ---- the kinds' accessors ---------------------------------------------------------------------

namespace
{
OdDbObjectId styleOf(const OdDbDimension* dimension) { return dimension->dimensionStyle(); }
// Where a linear dimension's jog goes by default: a quarter of the way from the first to the
// second extension-line point.
template <class Dimension>
OdGePoint3d defaultJogPosition(const Dimension* dimension)
{
  const OdGePoint3d p1 = dimension->xLine1Point(), p2 = dimension->xLine2Point();
  // For points (0,0,0) and (8,4,0) this gives (2,1,0); coinciding points give that same point. The
  // result is a snapshot: once stored, it is not recomputed when the extension-line points move.
  return p1 + (p2 - p1) * 0.25;
}
}  // namespace

bool OdDbAlignedDimension::isJogSymbolOn() const { return odDimJogSymbolOn(this); }
// The default position is computed on every call but used only when switching on with no position
// stored.
void OdDbAlignedDimension::setJogSymbolOn(bool on) { odDimSetJogSymbolOn(this, on, defaultJogPosition(this)); }
OdGePoint3d OdDbAlignedDimension::jogSymbolPosition() const { return odDimJogSymbolPosition(this); }
void OdDbAlignedDimension::setJogSymbolPosition(const OdGePoint3d& position) { odDimSetJogSymbolPosition(this, position); }
// This answers the effective height, which may come from the style, while the setter below writes
// the dimension's own value.
double OdDbAlignedDimension::jogSymbolHeight() const { return odDimEffectiveJogHeight(this, styleOf(this)); }
void OdDbAlignedDimension::setJogSymbolHeight(double height) { odDimSetJogSymbolHeight(this, height); }

bool OdDbRotatedDimension::isJogPositionSet() const { return odDimJogPositionUserSet(this); }
OdGePoint3d OdDbRotatedDimension::jogPosition() const { return odDimJogSymbolPosition(this); }
void OdDbRotatedDimension::setJogPosition(const OdGePoint3d& position) { odDimSetJogSymbolPosition(this, position); }
// The value goes unconverted into the same item as the jog height, and effectiveJogAngle reads it
// back with the fallback to the style and then 1.5.
void OdDbRotatedDimension::setJogAngle(double angle) { odDimSetJogSymbolHeight(this, angle); }
// The reset goes through the position setter, so it also sets bit 1 and isJogPositionSet answers
// true afterwards.
void OdDbRotatedDimension::resetJogPoint() { odDimSetJogSymbolPosition(this, defaultJogPosition(this)); }
bool OdDbRotatedDimension::isJogSymbolOn() const { return odDimJogSymbolOn(this); }
void OdDbRotatedDimension::setJogSymbolOn(bool on) { odDimSetJogSymbolOn(this, on, defaultJogPosition(this)); }
double OdDbRotatedDimension::effectiveJogAngle() const { return odDimEffectiveJogHeight(this, styleOf(this)); }

bool OdDb2LineAngularDimension::isExtensionArcOn() const { return odDimAngularExtArcOn(this); }
void OdDb2LineAngularDimension::setExtensionArcOn(bool on) { odDimSetAngularExtArcOn(this, on); }
bool OdDb3PointAngularDimension::isExtensionArcOn() const { return odDimAngularExtArcOn(this); }
void OdDb3PointAngularDimension::setExtensionArcOn(bool on) { odDimSetAngularExtArcOn(this, on); }

// Both radial kinds get identical bodies from this list, so a change here reaches both, and each
// class must declare all the members named in it.
#define ODDB_RADIAL_EXTENSION_ACCESSORS(Class)                                                         \
  bool Class::isExtensionArcOn() const { return odDimRadialExtArcOn(this); }                            \
  double Class::extensionArcStartAngle() const { return odDimRadialExtArcStartAngle(this); }            \
  void Class::setExtensionArcStartAngle(double angle) { odDimSetRadialExtArcStartAngle(this, angle); }  \
  double Class::extensionArcEndAngle() const { return odDimRadialExtArcEndAngle(this); }                \
  void Class::setExtensionArcEndAngle(double angle) { odDimSetRadialExtArcEndAngle(this, angle); }
ODDB_RADIAL_EXTENSION_ACCESSORS(OdDbDiametricDimension)
ODDB_RADIAL_EXTENSION_ACCESSORS(OdDbRadialDimension)
#undef ODDB_RADIAL_EXTENSION_ACCESSORS
