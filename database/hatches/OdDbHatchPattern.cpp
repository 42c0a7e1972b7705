// OdDbHatch: setting the pattern and building its placed lines, the pattern origin, the
// gradient setters and colour evaluation, and the background colour.
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/filing/OdResBuf.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/hatches/OdHatchPatternManager.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmColorValue.h"

namespace
{

// Keeps a hatch's pattern as lines already placed in the hatch plane, and handles its two-colour
// gradient and its background colour. Setting a type and name, scale, angle or doubling drops the
// old lines and builds new ones: families come from the user-defined rule or the host's pattern
// manager, then are turned, scaled and moved to the origin. setPatternDefinition takes its
// families from the caller instead. Some const readers also build missing lines on demand. The
// pattern origin and the background colour live in extended data rather than in fields, so they
// are found by walking chains of items.
const OdChar kAcadApp[] = OD_T("ACAD");
const OdChar kBackgroundApp[] = OD_T("HATCHBACKGROUNDCOLOR");

// The name without a ",_I" or ",_O" suffix, and the style the suffix asks for (-1 without).
OdString cleanedName(const OdString& name, int& style)
{
  style = -1;
  const int length = name.getLength();
  if (length >= 3) {
    const OdString tail = name.right(3);
    if (tail == OdString(OD_T(",_I"))) style = OdDbHatch::kIgnore;
    if (tail == OdString(OD_T(",_O"))) style = OdDbHatch::kOuter;
  }
  // "ANSI31,_I" has 9 characters, so left(6) answers "ANSI31" with kIgnore in style.
  return style < 0 ? name : name.left(length - 3);
}

bool isSolidName(const OdString& name)
{
  return name.compareNoCase(OD_T("SOLID")) == 0 || name.compareNoCase(OD_T("_SOLID")) == 0;
}

// The manager the host gives; a host without one uses a manager of the process, which
// searches the pattern files through the host asking.
OdHatchPatternManagerPtr patternManager(OdDbHostAppServices* host)
{
  OdHatchPatternManagerPtr manager;
  if (host) manager = OdHatchPatternManager::castFrom(host->hatchPatternManager().get());
  if (manager.isNull()) {
    static OdHatchPatternManagerPtr s_default;
    if (s_default.isNull()) s_default = odCreateHatchPatternManager();
    manager = s_default;
  }
  // Set on each call, because the shared default manager may last have served another host.
  manager->setHostServices(host);
  return manager;
}

// From the pattern's own frame into the plane: turned by the angle, scaled, moved to the origin.
void placePatternLines(OdArray<OdHatchPatternLine>& lines, const OdGePoint2d& origin, double scale, double angle)
{
  for (OdHatchPatternLine& line : lines) {
    // The angle is summed first because the offset is held in the line's own frame: it turns by
    // the line's full angle, while the base point turns by the pattern angle alone. A line at 0
    // with offset (0, 1), placed at 90 degrees and scale 2, gets the offset (-2, 0).
    line.m_angle += angle;
    line.m_offset.rotateBy(line.m_angle);
    line.m_offset *= scale;
    line.m_basePoint.scaleBy(scale).rotateBy(angle);
    // Added last, so that the origin is neither scaled nor turned: base (1, 0) at scale 2, 90
    // degrees and origin (5, 5) ends at (5, 7).
    line.m_basePoint += origin.asVector();
    for (double& dash : line.m_dashes) dash *= scale;
  }
}

// Back from the plane into the pattern's own frame (a scale of 0 taken as 1).
void unplacePatternLines(OdArray<OdHatchPatternLine>& lines, const OdGePoint2d& origin, double scale, double angle)
{
  if (std::fabs(scale) <= 1e-10) scale = 1.0;
  for (OdHatchPatternLine& line : lines) {
    // The offset is turned back while m_angle still holds the full angle; subtracting first would
    // leave the offset turned by the pattern angle.
    line.m_offset.rotateBy(-line.m_angle);
    line.m_angle -= angle;
    line.m_offset /= scale;
    line.m_basePoint -= origin.asVector();
    line.m_basePoint.rotateBy(-angle).scaleBy(1.0 / scale);
    for (double& dash : line.m_dashes) dash /= scale;
  }
}

// The cleaned name of a pattern about to be set, the style of its suffix applied; a solid name
// needs the predefined type (eInvalidInput).
OdString acceptPatternName(OdDbHatchImpl* impl, int type, const OdString& name, bool& solid)
{
  int style = -1;
  const OdString cleaned = cleanedName(name, style);
  solid = isSolidName(cleaned);
  // Thrown before the implementation is touched, so a refused name leaves the style and the caches
  // as they were.
  if (solid && type != OdDbHatch::kPreDefined) throw OdError(eInvalidInput);
  impl->invalidateCache();
  if (style >= 0) impl->m_hatchStyle = style;
  return cleaned;
}

// Fills the pattern lines when there are none and the scale is not 0: the user-defined
// line (and its crossing one), or the lines of a predefined or custom pattern from the host's
// pattern manager (eNoDatabase outside a database).
void buildPatternLines(const OdDbHatch* hatch, OdDbHatchImpl* impl)
{
  // Lines that exist are kept as they are, so a caller that changed the type, name, scale or angle
  // must clear them first, as rebuildPattern does.
  if (!impl->m_patternLines.isEmpty() || std::fabs(impl->m_patternScale) <= 1e-10) return;
  OdArray<OdHatchPatternLine> lines;
  if (impl->m_patternType == OdDbHatch::kUserDefined) {
    OdHatchPatternLine line;
    // One unit between neighbouring lines, so that after placement the pattern scale is itself the
    // spacing.
    line.m_offset.set(0.0, 1.0);
    lines.push_back(line);
    if (impl->m_patternDouble) {
      // A quarter turn, in radians. The offset stays (0, 1), as placement turns it with the line's
      // own angle.
      line.m_angle = 1.5707963267948966;
      lines.push_back(line);
    }
  } else {
    int style = -1;
    // A name loaded from R14 hatch data can still carry its suffix. It is cut for the look-up
    // alone; the stored name and style stay.
    const OdString name = cleanedName(impl->m_patternName, style);
    OdDbDatabase* database = impl->database();
    if (!database) throw OdError(eNoDatabase);
    // A failed look-up is no error here and leaves the pattern without lines; setPattern is the
    // caller that turns an empty result into an exception.
    if (patternManager(database->appServices())
            ->getPattern(impl->m_patternType, name, database->getMEASUREMENT(), lines) != eOk)
      lines.clear();
  }
  placePatternLines(lines, hatch->originPoint(), impl->m_patternScale, impl->m_patternAngle);
  impl->m_patternLines = lines;
}

// The pattern's caches and lines are dropped and the lines built anew.
void rebuildPattern(const OdDbHatch* hatch, OdDbHatchImpl* impl)
{
  impl->invalidateCache();
  impl->m_patternLines.clear();
  buildPatternLines(hatch, impl);
}

// The write-opened implementation of a gradient (eNotApplicable otherwise), its caches dropped.
OdDbHatchImpl* gradientForWrite(OdDbHatch* hatch)
{
  // Tested through the read access first, so that a hatch without a gradient is refused before it
  // is opened for writing.
  if (!readImpl(hatch)->m_gradientFill) throw OdError(eNotApplicable);
  OdDbHatchImpl* impl = writeImpl(hatch);
  impl->invalidateCache();
  return impl;
}

// The colour as red, green and blue: a true colour's own, an indexed colour's palette entry,
// black for any other.
void rgbOf(const OdCmColor& color, double rgb[3])
{
  OdUInt32 value = 0;
  // Both kinds of colour are packed as 0xRRGGBB, so one unpacking below serves them: 0xFF8000
  // gives 255, 128 and 0.
  if (color.colorMethod() == 0xC2) value = OdUInt32(color.red()) << 16 | OdUInt32(color.green()) << 8 | color.blue();
  if (color.colorMethod() == 0xC3) value = OdCmColorValue::lookUpRGB(OdUInt8(color.colorIndex()));
  rgb[0] = double(value >> 16 & 0xFF);
  rgb[1] = double(value >> 8 & 0xFF);
  rgb[2] = double(value & 0xFF);
}
}  // namespace

// ---- pattern -------------------------------------------------------------------------------

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name)
{
  OdDbHatchImpl* impl = writeImpl(this);
  bool solid = false;
  const OdString cleaned = acceptPatternName(impl, type, name, solid);
  // The style from a suffix is already applied at this point: giving "ANSI31,_O" to a hatch that
  // has ANSI31 changes its style and keeps its lines.
  if (type == impl->m_patternType && cleaned == impl->m_patternName && solid == impl->m_solidFill) return;
  impl->m_patternType = type;
  impl->m_patternName = cleaned;
  impl->m_solidFill = solid;
  impl->m_patternLines.clear();
  if (solid) return;
  buildPatternLines(this, impl);
  if (impl->m_patternLines.isEmpty()) throw OdError(eBadNameForHatchPattern);
}

namespace
{
// Sets the angle or the scale of a pattern that is not a solid fill and rebuilds its lines.
void setPatternValue(OdDbHatch* hatch, double OdDbHatchImpl::*field, double value)
{
  const OdDbHatchImpl* impl = readImpl(hatch);
  if (impl->m_solidFill) throw OdError(eNotApplicable);
  // An unchanged value returns before the write access, so the lines and caches survive.
  if (value == impl->*field) return;
  writeImpl(hatch)->*field = value;
  rebuildPattern(hatch, implOf(hatch));
}
}  // namespace

void OdDbHatch::setPatternAngle(double angle)
{
  setPatternValue(this, &OdDbHatchImpl::m_patternAngle, angle);
}
void OdDbHatch::setPatternScale(double scale)
{
  setPatternValue(this, &OdDbHatchImpl::m_patternScale, scale);
}

void OdDbHatch::setPatternSpace(double space)
{
  // Checked here although setPatternScale checks too, because a solid fill answers eInvalidInput
  // to a spacing and eNotApplicable to a scale.
  if (readImpl(this)->m_solidFill) throw OdError(eInvalidInput);
  setPatternScale(space);
}

void OdDbHatch::setPatternDouble(bool isDouble)
{
  const OdDbHatchImpl* impl = readImpl(this);
  if (impl->m_patternType != kUserDefined) throw OdError(eInvalidInput);
  if (impl->m_solidFill) throw OdError(eNotApplicable);
  if (isDouble == impl->m_patternDouble) return;
  writeImpl(this)->m_patternDouble = isDouble;
  rebuildPattern(this, implOf(this));
}

int OdDbHatch::numPatternDefinitions() const
{
  const OdDbHatchImpl* impl = readImpl(this);
  if (impl->m_solidFill) return 0;
  // Builds through the non-const implementation of a const hatch. Both pointers reach the same
  // object, so the count below sees the new lines; outside a database this can throw eNoDatabase
  // for a pattern that is not user-defined.
  buildPatternLines(this, implOf(this));
  return int(impl->m_patternLines.size());
}

void OdDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                       double& offsetY, OdArray<double>& dashes) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  if (impl->m_solidFill) throw OdError(eNotApplicable);
  buildPatternLines(this, implOf(this));
  if (index < 0 || unsigned(index) >= impl->m_patternLines.size()) throw OdError(eInvalidIndex);
  const OdHatchPatternLine& line = impl->m_patternLines[unsigned(index)];
  // These are placed values: the angle includes the pattern angle, and base, offset and dashes are
  // already scaled.
  angle = line.m_angle;
  baseX = line.m_basePoint.x;
  baseY = line.m_basePoint.y;
  offsetX = line.m_offset.x;
  offsetY = line.m_offset.y;
  dashes = line.m_dashes;
}

// Unlike the two readers above, this builds nothing: it is empty when no lines have been built
// yet.
OdArray<OdHatchPatternLine> OdDbHatch::getPatternLines() const { return readImpl(this)->m_patternLines; }

// Gives back the lines as defined when the present origin, scale and angle are those they were
// placed with.
OdArray<OdHatchPatternLine> OdDbHatch::getPatternLinesInPatternSpace() const
{
  const OdDbHatchImpl* impl = readImpl(this);
  OdArray<OdHatchPatternLine> lines = impl->m_patternLines;
  unplacePatternLines(lines, originPoint(), impl->m_patternScale, impl->m_patternAngle);
  return lines;
}

// The lines come in the pattern's own frame and are placed here, without asking the pattern
// manager, so a name it does not know is accepted. The origin is used for the placement and is not
// stored; originPoint() goes on answering from the extended data.
void OdDbHatch::setPatternDefinition(HatchPatternType type, const OdString& name, double angle, double scale,
                                     const OdArray<OdHatchPatternLine>& lines, const OdGePoint2d& origin)
{
  OdDbHatchImpl* impl = writeImpl(this);
  bool solid = false;
  const OdString cleaned = acceptPatternName(impl, type, name, solid);
  impl->m_patternType = type;
  impl->m_patternName = cleaned;
  impl->m_patternAngle = angle;
  impl->m_patternScale = scale;
  impl->m_solidFill = solid;
  impl->m_patternLines = lines;
  placePatternLines(impl->m_patternLines, origin, scale, angle);
}

OdGePoint2d OdDbHatch::originPoint() const
{
  // The first 1010 item of the group is taken as the origin; without one the answer is (0, 0).
  for (OdResBufPtr item = xData(kAcadApp); !item.isNull(); item = item->next()) {
    if (item->restype() == 1010) {
      const OdGePoint3d& point = item->getPoint3d();
      return OdGePoint2d(point.x, point.y);
    }
  }
  return OdGePoint2d();
}

void OdDbHatch::setOriginPoint(const OdGePoint2d& origin)
{
  assertWriteEnabled();
  OdResBufPtr chain = OdResBuf::newRb(1001);
  chain->setString(kAcadApp);
  OdResBufPtr point = OdResBuf::newRb(1010);
  point->setPoint3d(OdGePoint3d(origin.x, origin.y, 0.0));
  chain->setNext(point.get());
  setXData(chain.get());
}

// ---- gradient ------------------------------------------------------------------------------

void OdDbHatch::setGradient(GradientPatternType, const OdString& name) { gradientForWrite(this)->m_gradientName = name; }
// Shares its field with the pattern angle, but rebuilds no pattern lines.
void OdDbHatch::setGradientAngle(double angle) { gradientForWrite(this)->m_patternAngle = angle; }
void OdDbHatch::setGradientShift(double shift) { gradientForWrite(this)->m_gradientShift = shift; }
void OdDbHatch::setShadeTintValue(double tint) { gradientForWrite(this)->m_gradientTint = tint; }
void OdDbHatch::setGradientOneColorMode(bool oneColorMode)
{
  gradientForWrite(this)->m_gradientOneColorMode = oneColorMode;
}

void OdDbHatch::setGradientColors(unsigned count, const OdCmColor* colors, const double* values)
{
  // The count is tested first, which keeps values[count - 1] within the array. The values must run
  // from exactly 0 to exactly 1, and all refusals come before the old colours are cleared.
  if (count < 2 || !colors || !values || values[0] != 0.0 || values[count - 1] != 1.0) throw OdError(eInvalidInput);
  if (count >= 3) throw OdError(eNotImplementedYet);
  OdDbHatchImpl* impl = gradientForWrite(this);
  impl->m_gradientColors.clear();
  impl->m_gradientValues.clear();
  for (unsigned i = 0; i < count; ++i) {
    impl->m_gradientColors.push_back(colors[i]);
    impl->m_gradientValues.push_back(values[i]);
  }
}

void OdDbHatch::evaluateGradientColorAt(double position, OdCmColor& color) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  if (!impl->m_gradientFill) throw OdError(eNotApplicable);
  // Written as a negated range so that a NaN position is refused too.
  if (!(position >= 0.0 && position <= 1.0)) throw OdError(eInvalidInput);
  if (impl->m_gradientColors.size() < 2) throw OdError(eInvalidIndex);
  double first[3], second[3];
  rgbOf(impl->m_gradientColors[0], first);
  rgbOf(impl->m_gradientColors[1], second);
  OdUInt8 channel[3];
  // Adding a half before the floor rounds to the nearest whole: from 255 to 0 at position 0.25
  // gives 191.25, so 191. A blend of two values within 0 to 255 stays in that range and fits the
  // byte. Shift, tint and one-colour mode play no part.
  for (int i = 0; i < 3; ++i) channel[i] = OdUInt8(std::floor((1.0 - position) * first[i] + position * second[i] + 0.5));
  color = OdCmColor();
  color.setRGB(channel[0], channel[1], channel[2]);
}

void OdDbHatch::gradientKind(int& kind, bool& inverted) const
{
  odDbHatchGradientKind(readImpl(this)->m_gradientName, kind, inverted);
}

// ---- background ----------------------------------------------------------------------------

OdCmColor OdDbHatch::backgroundColor() const
{
  OdCmColor color = OdCmColor::constructWithMethod(0xC8);
  OdResBufPtr item = xData(kBackgroundApp);
  // The first item is the application's name; the data start after it and are read by position, in
  // the order setBackgroundColor writes them.
  if (!item.isNull()) item = item->next();
  if (item.isNull() || item->restype() != 1071) return color;
  // The 1071 item is a signed 32-bit integer, and the casts keep the bits: 0xC2FF0000 is stored as
  // -1023475712 and comes back unchanged.
  color.setColor(OdUInt32(item->getInt32()));
  OdResBufPtr name = item->next();
  OdResBufPtr book = name.isNull() ? OdResBufPtr() : name->next();
  if (!book.isNull() && name->restype() == 1000 && book->restype() == 1000)
    color.setNames(name->getString(), book->getString());
  return color;
}

void OdDbHatch::setBackgroundColor(const OdCmColor& color)
{
  OdDbHatchImpl* impl = writeImpl(this);
  // Extended data need their application name registered in the database; a hatch outside one
  // skips this.
  if (OdDbDatabase* database = impl->database()) database->newRegApp(kBackgroundApp);
  OdResBufPtr chain = OdResBuf::newRb(1001);
  chain->setString(kBackgroundApp);
  OdResBufPtr item = chain;
  // Links a new item after the tail and makes it the tail, so the order of the calls is the order
  // of the chain.
  auto append = [&](int code) {
    OdResBufPtr next = OdResBuf::newRb(code);
    item->setNext(next.get());
    item = next;
    return next;
  };
  append(1071)->setInt32(OdInt32(color.color()));
  append(1000)->setString(color.colorName());
  append(1000)->setString(color.bookName());
  setXData(chain.get());
  // A pattern hatch whose cache holds no fill faces must evaluate again; a solid fill, or a cache
  // that has faces, is kept.
  if (!impl->m_solidFill && impl->m_fillFaces.isEmpty()) impl->m_cacheValid = false;
}
