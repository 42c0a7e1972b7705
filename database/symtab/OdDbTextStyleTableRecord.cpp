// OdDbTextStyleTableRecord: accessors, TrueType description in the "ACAD" extended data,
// DWG, DXF and R12 DXF filing and audit.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include <algorithm>
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdResBuf.h"
#include "database/core/database/OdDbChangeStamp.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/linetype/OdDbShapeFontLookup.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "database/symtab/OdDbTextStyleTableRecordImpl.h"
#include "graphics/gi/OdGiTextStyleTraits.h"
#include "runtime/OdError.h"

// Keeps a text style's font files, TrueType description, sizes and flags in one graphics value and
// carries them between the accessors, filing, audit and the style used for drawing. The TrueType
// description lives twice, in that value and in the "ACAD" extended data, which the setters
// rewrite and file reading takes back. Setting a file name clears the description, so the face has
// to be set or read after it. Both font files are also listed as dependencies of the database:
// setters rename them, closing a modified record registers them and erasing takes them out.
ODDB_DEFINE_MAP_CLASS(OdDbTextStyleTableRecord, OdDbTextStyleTableRecordImpl)

namespace
{
const double kPi = 3.14159265358979323846;
const OdChar kAcad[] = OD_T("ACAD");

// Whether the drawing measures in metric units (MEASUREMENT 1); imperial without a database.
bool odDbRecordIsMetric(OdDbDatabase* database) { return database && OdDbAccess::isMetric(database); }

}  // namespace

// --- graphics style values -------------------------------------------------------------------

void OdDbTextStyleGraphics::setFileName(const OdString& name)
{
  m_fileName = name;
  // A new file name drops the face and its flags; a caller that wants both has to set the file
  // name first and the face afterwards.
  m_typeface.empty();
  m_trueTypeFlags = 0;
  setFlag(kFontsLoaded, false);
  setFlag(kReloadNeeded, true);
}

void OdDbTextStyleGraphics::setBigFontFileName(const OdString& name)
{
  // Unlike the main file name, the big font leaves the TrueType description as it is.
  m_bigFontFileName = name;
  setFlag(kFontsLoaded, false);
  setFlag(kReloadNeeded, true);
}

// Zero, negative and NaN factors all fail the comparison and become 1.0. The upper and lower
// limits of the audit are not applied here, so 0.001 is kept until an audit looks at it.
void OdDbTextStyleGraphics::setXScale(double factor) { m_xScale = factor > 0.0 ? factor : 1.0; }

// Brings the angle into the range from 0 up to a full turn, then accepts a slant of at most 85
// degrees to either side, a slant to the left being held as 275 to 360 degrees. For example, -10
// degrees becomes 350 and is kept, while 100 degrees lies between the limits and becomes 0.
void OdDbTextStyleGraphics::setObliquingAngle(double angle)
{
  const double full = 2.0 * kPi;
  double normal = std::fmod(angle, full);
  if (normal < 0.0) normal += full;
  // A tiny negative remainder plus a full turn can round to exactly a full turn, which has to be
  // held as 0.
  if (normal >= full) normal = 0.0;
  const double low = 85.0 * kPi / 180.0;
  const double high = 275.0 * kPi / 180.0;
  m_obliquingAngle = (normal > low && normal < high) ? 0.0 : normal;
}

// --- implementation --------------------------------------------------------------------------

OdUInt16 OdDbTextStyleTableRecordImpl::flags() const
{
  // The vertical and shape-file bits are made from the style's own flags at each call, so they
  // follow the setters; the remaining bits come from m_flags.
  return OdUInt16((m_style.flag(OdDbTextStyleGraphics::kVertical) ? 0x4 : 0) | m_flags |
                  (isShapeFile() ? 0x1 : 0));
}

void OdDbTextStyleTableRecordImpl::setFlags(OdUInt16 value)
{
  m_style.setFlag(OdDbTextStyleGraphics::kVertical, (value & 0x4) != 0);
  m_style.setFlag(OdDbTextStyleGraphics::kShapeFile, (value & 0x1) != 0);
  // The mask leaves out bits 0x1 and 0x4, because a copy kept here would still be reported by
  // flags() after a setter had cleared the style's flag. For example, 0x45 sets both style flags
  // and leaves 0x40 here, and flags() joins them to 0x45 again.
  m_flags = OdUInt8(value & 0xFA);
}

OdUInt8 OdDbTextStyleTableRecordImpl::generationFlags() const
{
  return OdUInt8((m_style.flag(OdDbTextStyleGraphics::kBackward) ? 0x2 : 0) |
                 (m_style.flag(OdDbTextStyleGraphics::kUpsideDown) ? 0x4 : 0));
}

// Takes only the two bits that generationFlags() gives back; others are dropped, so a value of 7
// comes back as 6.
void OdDbTextStyleTableRecordImpl::setGenerationFlags(OdUInt8 value)
{
  m_style.setFlag(OdDbTextStyleGraphics::kBackward, (value & 0x2) != 0);
  m_style.setFlag(OdDbTextStyleGraphics::kUpsideDown, (value & 0x4) != 0);
}

void OdDbTextStyleTableRecordImpl::validateName(const OdString& name) const
{
  // A shape file is kept outside the name index, so its name need not pass the rules for names;
  // the same holds in auditName().
  if (!isShapeFile()) OdDbSymbolTableRecordImpl::validateName(name);
}

void OdDbTextStyleTableRecordImpl::auditName(OdDbAuditInfo* info)
{
  if (!isShapeFile()) OdDbSymbolTableRecordImpl::auditName(info);
}

// Only the filed name is empty; m_name itself stays unchanged in the record.
OdString OdDbTextStyleTableRecordImpl::nameForFiling() const { return isShapeFile() ? OdString() : m_name; }

// Adds the extension when the name has none. A dot in the fourth place from the end counts as an
// extension: "txt" becomes "txt.shx", while "arial.ttf" stays as it is.
OdString odDbShxDependencyName(const OdString& fileName)
{
  const int length = fileName.getLength();
  // An empty name has to stay empty, or a style without a font file would be listed as ".shx".
  if (length == 0) return fileName;
  if (length > 3 && fileName.getAt(length - 4) == OdChar('.')) return fileName;
  return fileName + OD_T(".shx");
}

namespace
{
// The font file the host finds for a TrueType style's face (a path of this machine), or empty.
OdString faceFileOf(OdDbDatabase* database, const OdDbTextStyleGraphics& style)
{
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  OdString found;
  const int bits = int((style.m_trueTypeFlags >> 24) & 0x3);  // italic 1, bold 2
  // The text is emptied on failure, so callers need to test only for an empty result.
  if (!host || !host->ttfFileNameByDescriptor(style.m_typeface, bits, found)) found.empty();
  return found;
}

// A TrueType style is listed by the file name it holds, as the original program's files list
// it (no folder of the machine that saved it); a style naming only its face takes the name of
// the font file found for the face, without its folder.
OdString fontDependencyNameOf(const OdDbTextStyleGraphics& style, const OdString& faceFile)
{
  if (style.m_typeface.isEmpty()) return odDbShxDependencyName(style.m_fileName);
  if (!style.m_fileName.isEmpty() || faceFile.isEmpty()) return style.m_fileName;
  // Either separator may end the folder, so the later of the two counts; a result below zero means
  // that the path has no folder. "fonts/arial.ttf" gives "arial.ttf".
  const int slash = std::max(faceFile.reverseFind(L'\\'), faceFile.reverseFind(L'/'));
  return slash < 0 ? faceFile : faceFile.mid(slash + 1);
}

OdString fontDependencyNameOf(OdDbDatabase* database, const OdDbTextStyleGraphics& style)
{
  // The host is asked only when its answer can change the result, that is, for a style with a face
  // and no file name.
  const bool lookUp = !style.m_typeface.isEmpty() && style.m_fileName.isEmpty();
  return fontDependencyNameOf(style, lookUp ? faceFileOf(database, style) : OdString());
}

// The font file of a text style as it stood at registration, worked out when the drawing's
// list is first used; a TrueType face's file found through the host is where the list finds
// the file when the host finds none of the name the style holds.
class TextStyleFontName : public OdFileDependencyNameSource
{
public:
  TextStyleFontName(OdDbDatabase* database, const OdDbTextStyleGraphics& style) : m_database(database), m_style(style) {}
  OdString foundElsewhere() const override
  {
    // m_faceFile is filled only by workOut(), so the name is asked for first and its value
    // dropped.
    name();
    return m_faceFile;
  }

protected:
  OdString workOut() const override
  {
    // The face is looked up even when the style holds a file name, because foundElsewhere() needs
    // the path in that case too.
    if (!m_style.m_typeface.isEmpty()) m_faceFile = faceFileOf(m_database, m_style);
    return fontDependencyNameOf(m_style, m_faceFile);
  }

private:
  // A plain pointer: the database has to be alive when the name is worked out, which may be long
  // after registration.
  OdDbDatabase* m_database;
  // A copy, so that later changes to the record do not alter the name being worked out.
  OdDbTextStyleGraphics m_style;
  mutable OdString m_faceFile;
};

// The big font's name depends on the file name alone, so a copy of that text is enough and neither
// the database nor the host is needed.
class TextStyleBigFontName : public OdFileDependencyNameSource
{
public:
  explicit TextStyleBigFontName(const OdString& fileName) : m_fileName(fileName) {}

protected:
  OdString workOut() const override { return odDbShxDependencyName(m_fileName); }

private:
  OdString m_fileName;
};
}  // namespace

OdString OdDbTextStyleTableRecordImpl::fontDependencyName() const
{
  // Worked out from the values of the moment, so a setter has to change the style before it calls
  // this.
  return fontDependencyNameOf(database(), m_style);
}

void OdDbTextStyleTableRecordImpl::moveDependencies()
{
  // The list of files belongs to a database; a record outside one has no entry to rename.
  if (!database()) return;
  m_fontDependency.setFileName(fontDependencyName(), database());
  m_bigFontDependency.setFileName(bigFontDependencyName(), database());
}

void OdDbTextStyleTableRecordImpl::registerDependencies()
{
  if (!database()) return;
  // An entry that is already registered is skipped, so repeated closings do not register it twice.
  // The name is handed over as an object that works it out later, which keeps the host's font
  // search out of loading and closing.
  if (!m_fontDependency.isRegistered())
    m_fontDependency.registerNameLater(database(), std::make_shared<TextStyleFontName>(database(), m_style));
  if (!m_bigFontDependency.isRegistered())
    m_bigFontDependency.registerNameLater(database(),
                                          std::make_shared<TextStyleBigFontName>(m_style.m_bigFontFileName));
}

OdString OdDbTextStyleTableRecordImpl::bigFontDependencyName() const
{
  return odDbShxDependencyName(m_style.m_bigFontFileName);
}

// Builds the chain in the order application name (1001), typeface (1000), flags (1071).
OdResBufPtr OdDbTextStyleTableRecordImpl::trueTypeXData() const
{
  OdResBufPtr head = OdResBuf::newRb(1001);
  head->setString(kAcad);
  // With nothing to describe, the application name stands alone, which storeTrueTypeXData()
  // recognises by the missing next item.
  if (m_style.m_typeface.isEmpty() && m_style.m_trueTypeFlags == 0) return head;
  OdResBufPtr face = OdResBuf::newRb(1000);
  face->setString(m_style.m_typeface);
  OdResBufPtr flags = OdResBuf::newRb(1071);
  // The group holds a signed number; the cast keeps the bits, and takeTrueTypeXData() casts them
  // back.
  flags->setInt32(OdInt32(m_style.m_trueTypeFlags));
  head->setNext(face.get());
  face->setNext(flags.get());
  return head;
}

void OdDbTextStyleTableRecordImpl::takeTrueTypeXData(const OdResBuf* chain)
{
  // A null chain leaves the description unchanged. Groups of other types, such as the leading
  // 1001, are passed over, and the last group of a type wins.
  for (OdResBufPtr item(chain); !item.isNull(); item = item->next()) {
    if (item->restype() == 1000) m_style.m_typeface = item->getString();
    else if (item->restype() == 1071) m_style.m_trueTypeFlags = OdUInt32(item->getInt32());
  }
}

// --- record ----------------------------------------------------------------------------------

OdDbTextStyleTableRecord::OdDbTextStyleTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbTextStyleTableRecord::~OdDbTextStyleTableRecord() = default;

void OdDbTextStyleTableRecordImpl::setModified(bool modified)
{
  OdDbSymbolTableRecordImpl::setModified(modified);
  // The counter rises with each marking as modified and is left alone when the mark is cleared, so
  // it never goes back to an earlier value by that.
  if (modified) ++m_changeCounter;
}

namespace
{
// Rewrites the "ACAD" extended data from the description; an empty description removes it.
void storeTrueTypeXData(OdDbTextStyleTableRecord* record, OdDbTextStyleTableRecordImpl* impl)
{
  OdResBufPtr chain = impl->trueTypeXData();
  // With nothing to store and nothing to remove, the record's extended data is left untouched.
  if (chain->next().isNull() && record->xData(kAcad).isNull()) return;
  record->setXData(chain.get());
}
}  // namespace

bool OdDbTextStyleTableRecord::isShapeFile() const
{
  // The access check also gives back the implementation, which is cast to this record's type; the
  // other getters work the same way.
  return static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled())->isShapeFile();
}

// Changes the flag alone. Whether the record enters the name index is decided when it is added to
// the table, so the flag should be set before that.
void OdDbTextStyleTableRecord::setIsShapeFile(bool shapeFile)
{
  assertWriteEnabled();
  implOf(this)->m_style.setFlag(OdDbTextStyleGraphics::kShapeFile, shapeFile);
}

bool OdDbTextStyleTableRecord::isVertical() const
{
  return static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled())->m_style.flag(OdDbTextStyleGraphics::kVertical);
}

void OdDbTextStyleTableRecord::setIsVertical(bool vertical)
{
  assertWriteEnabled();
  implOf(this)->m_style.setFlag(OdDbTextStyleGraphics::kVertical, vertical);
}

double OdDbTextStyleTableRecord::textSize() const
{
  return static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled())->m_style.m_textSize;
}

void OdDbTextStyleTableRecord::setTextSize(double size)
{
  assertWriteEnabled();
  // The size is stored as given; its range is looked at only by audit(), where zero is a valid
  // value.
  implOf(this)->m_style.m_textSize = size;
}

double OdDbTextStyleTableRecord::xScale() const
{
  return static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled())->m_style.m_xScale;
}

void OdDbTextStyleTableRecord::setXScale(double factor)
{
  assertWriteEnabled();
  // The stored factor can differ from the one passed: a factor of -2 reads back as 1.0.
  implOf(this)->m_style.setXScale(factor);
}

double OdDbTextStyleTableRecord::obliquingAngle() const
{
  return static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled())->m_style.m_obliquingAngle;
}

void OdDbTextStyleTableRecord::setObliquingAngle(double angle)
{
  assertWriteEnabled();
  implOf(this)->m_style.setObliquingAngle(angle);
}

double OdDbTextStyleTableRecord::lastHeight() const
{
  return static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled())->m_lastHeight;
}

void OdDbTextStyleTableRecord::setLastHeight(double height)
{
  assertWriteEnabled();
  implOf(this)->m_lastHeight = height;
}

bool OdDbTextStyleTableRecord::isBackwards() const
{
  return static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled())->m_style.flag(OdDbTextStyleGraphics::kBackward);
}

void OdDbTextStyleTableRecord::setIsBackwards(bool backwards)
{
  assertWriteEnabled();
  implOf(this)->m_style.setFlag(OdDbTextStyleGraphics::kBackward, backwards);
}

bool OdDbTextStyleTableRecord::isUpsideDown() const
{
  return static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled())->m_style.flag(OdDbTextStyleGraphics::kUpsideDown);
}

void OdDbTextStyleTableRecord::setIsUpsideDown(bool upsideDown)
{
  assertWriteEnabled();
  implOf(this)->m_style.setFlag(OdDbTextStyleGraphics::kUpsideDown, upsideDown);
}

OdString OdDbTextStyleTableRecord::fileName() const
{
  return static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled())->m_style.m_fileName;
}

void OdDbTextStyleTableRecord::setFileName(const OdString& fileName)
{
  assertWriteEnabled();
  OdDbTextStyleTableRecordImpl* impl = implOf(this);
  impl->m_style.setFileName(fileName);
  // Setting the file name has just cleared the face, so the extended data is rewritten too;
  // otherwise the old face would come back when a saved drawing is read.
  storeTrueTypeXData(this, impl);
  // This follows the change of the style, because the listed name is worked out from the new
  // values.
  if (impl->database()) impl->m_fontDependency.setFileName(impl->fontDependencyName(), impl->database());
}

OdString OdDbTextStyleTableRecord::bigFontFileName() const
{
  return static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled())->m_style.m_bigFontFileName;
}

void OdDbTextStyleTableRecord::setBigFontFileName(const OdString& fileName)
{
  assertWriteEnabled();
  OdDbTextStyleTableRecordImpl* impl = implOf(this);
  impl->m_style.setBigFontFileName(fileName);
  if (impl->database()) impl->m_bigFontDependency.setFileName(impl->bigFontDependencyName(), impl->database());
}

void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                                    int& pitchAndFamily) const
{
  const OdDbTextStyleTableRecordImpl* impl = static_cast<OdDbTextStyleTableRecordImpl*>(assertReadEnabled());
  const OdUInt32 flags = impl->m_style.m_trueTypeFlags;
  typeface = impl->m_style.m_typeface;
  bold = (flags & OdDbTextStyleTableRecordImpl::kBold) != 0;
  italic = (flags & OdDbTextStyleTableRecordImpl::kItalic) != 0;
  // The low 16 bits hold two bytes, the character set above the pitch and family: 0xA122 gives 161
  // and 34.
  charset = int((flags >> 8) & 0xFF);
  pitchAndFamily = int(flags & 0xFF);
}

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                       int pitchAndFamily)
{
  assertWriteEnabled();
  OdDbTextStyleTableRecordImpl* impl = implOf(this);
  OdUInt32 flags = impl->m_style.m_trueTypeFlags;
  // Only the parts that the arguments replace are cleared; the other high bits of the old flags
  // are kept.
  flags &= ~(OdDbTextStyleTableRecordImpl::kBold | OdDbTextStyleTableRecordImpl::kItalic | 0xFFFFu);
  if (bold) flags |= OdDbTextStyleTableRecordImpl::kBold;
  if (italic) flags |= OdDbTextStyleTableRecordImpl::kItalic;
  // The character set is cut to one byte so that it cannot run into the style bits: 300 would be
  // stored as 44.
  flags |= (OdUInt32(charset) & 0xFF) << 8;
  flags |= OdUInt32(pitchAndFamily) & 0xFF;
  impl->m_style.m_trueTypeFlags = flags;
  impl->m_style.m_typeface = typeface;
  // The file name is left alone by this method, but a style without one is listed by the file
  // found for its face, so a new face can change the entry.
  if (impl->database()) impl->m_fontDependency.setFileName(impl->fontDependencyName(), impl->database());
  storeTrueTypeXData(this, impl);
}

// Works through the record's setters, so the record must be open for writing. The font files, the
// face and the vertical and shape-file flags are not touched.
void setTextStyleDefaults(OdDbTextStyleTableRecord* record, bool metric)
{
  record->setTextSize(0.0);
  record->setXScale(1.0);
  record->setObliquingAngle(0.0);
  record->setIsBackwards(false);
  record->setIsUpsideDown(false);
  // The same two values serve as the fallback in audit().
  record->setLastHeight(metric ? 2.5 : 0.2);
}

namespace
{
// The shape-file style of an id, or null when the id opens to no such style.
OdDbTextStyleTableRecordPtr shapeFileStyle(const OdDbObjectId& styleId)
{
  // A null id is answered before any attempt to open it.
  if (styleId.isNull()) return OdDbTextStyleTableRecordPtr();
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(styleId.openObject().get());
  if (style.isNull() || !style->isShapeFile()) return OdDbTextStyleTableRecordPtr();
  return style;
}
}  // namespace

OdUInt16 shapeNumberFromName(const OdDbObjectId& styleId, const OdString& shapeName)
{
  OdDbTextStyleTableRecordPtr style = shapeFileStyle(styleId);
  if (style.isNull()) return 0;
  OdUInt16 number = 0;
  // Zero stands for every kind of failure: a null id, a style that is not a shape file, or a name
  // that the lookup does not find.
  if (odDbShapeNumberInFile(style->database(), style->fileName(), shapeName, number).code != eOk) return 0;
  return number;
}

OdString shapeNameFromNumber(const OdDbObjectId& styleId, OdUInt16 number)
{
  OdDbTextStyleTableRecordPtr style = shapeFileStyle(styleId);
  OdString name;
  if (style.isNull()) return name;
  // Text left behind by a failed lookup is dropped, so failure always reads as an empty name.
  if (odDbShapeNameInFile(style->database(), style->fileName(), number, name).code != eOk) name.empty();
  return name;
}

// --- graphics style --------------------------------------------------------------------------

namespace
{
// The graphics text style of the record's values; with a database, in its code page and
// with the fonts loaded.
void buildGiTextStyle(const OdDbTextStyleTableRecordImpl& d, OdDbDatabase* database, OdGiTextStyle& out)
{
  const OdDbTextStyleGraphics& g = d.m_style;
  // The style is put together in a local and handed over at the end, so the caller's object is not
  // left half filled if a step throws.
  OdGiTextStyle style;
  style.setFileName(g.m_fileName);
  style.setBigFontFileName(g.m_bigFontFileName);
  style.ttfDescriptor().setTypeface(g.m_typeface);
  style.ttfDescriptor().setFlags(g.m_trueTypeFlags);
  style.setTextSize(g.m_textSize);
  style.setXScale(g.m_xScale);
  style.setObliquingAngle(g.m_obliquingAngle);
  style.setTrackingPercent(g.m_tracking);
  style.setShapeFile(g.flag(OdDbTextStyleGraphics::kShapeFile));
  style.setUpsideDown(g.flag(OdDbTextStyleGraphics::kUpsideDown));
  style.setVertical(g.flag(OdDbTextStyleGraphics::kVertical));
  style.setBackward(g.flag(OdDbTextStyleGraphics::kBackward));
  style.setStyleName(g.m_styleName);
  // Without a database the values are copied, but neither the code page nor the fonts are set up.
  if (database) {
    style.setCodePage(OdDbAccess::codePage(database));
    style.loadFonts(database);
  }
  out = style;
}

// The same, the style kept with the record (see KeptGiStyle) where the drawing is drawn by one
// thread at a time: made again only after a change of a database or of what its fonts load.
void makeGiTextStyle(const OdDbTextStyleTableRecordImpl& d, OdDbDatabase* database, OdGiTextStyle& out)
{
  // The kept style is changed through a const record without a lock, so it is used only in thread
  // mode 0; otherwise the style is built anew at each call.
  if (!database || OdDbAccess::threadMode(database) != 0) {
    buildGiTextStyle(d, database, out);
    return;
  }
  // Both stamps are taken before building, so that a change made during the building shows up in
  // the comparison afterwards.
  const std::uint64_t changeStamp = odDbChangeStamp();
  OdFontServicesPtr services = OdGiTextStyle::fontServicesInForce();
  // Zero means that nothing may be kept. It also covers missing font services, and the test after
  // building checks for it first, before it reaches through the pointer.
  const OdUInt64 lookupStamp = services.isNull() ? 0 : services->lookupStamp();
  std::unique_ptr<OdDbTextStyleTableRecordImpl::KeptGiStyle>& kept = d.m_keptGiStyle.kept;
  // The code page is compared itself: it may be set straight into the header, unannounced.
  if (kept && lookupStamp != 0 && kept->changeStamp == changeStamp && kept->lookupStamp == lookupStamp &&
      kept->services.get() == services.get() && kept->style.codePage() == OdDbAccess::codePage(database)) {
    out = kept->style;
    return;
  }
  buildGiTextStyle(d, database, out);
  // Kept only when making it changed nothing and searched for no font: the next making would
  // give the same.
  if (lookupStamp == 0 || !out.fontsLoaded() || odDbChangeStamp() != changeStamp ||
      services->lookupStamp() != lookupStamp) {
    // The earlier copy is dropped as well, so the slot holds either a style with matching stamps
    // or nothing.
    kept.reset();
    return;
  }
  if (!kept) kept.reset(new OdDbTextStyleTableRecordImpl::KeptGiStyle);
  kept->style = out;
  kept->changeStamp = changeStamp;
  kept->lookupStamp = lookupStamp;
  // Holding the services keeps them alive, so the comparison of addresses cannot be met by a new
  // object placed where an old one stood.
  kept->services = services;
}
}  // namespace

OdUInt32 OdDbTextStyleTableRecord::setAttributes(OdGiDrawableTraits* traits) const
{
  assertReadEnabled();
  OdGiTextStyle style;
  makeGiTextStyle(*implOf(this), database(), style);
  // Traits of another kind receive nothing, and the result is 0 in either case.
  if (OdGiTextStyleTraits* textTraits = OdGiTextStyleTraits::castFrom(traits).get()) textTraits->setTextStyle(style);
  return 0;
}

void odDbGetGiTextStyle(const OdDbObjectId& styleId, OdGiTextStyle& style)
{
  // The second argument lets an erased record open too, so text that still refers to an erased
  // style gets its values.
  OdDbTextStyleTableRecordPtr record =
      OdDbTextStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForRead, true).get());
  // When the id opens to no text style, the caller's style keeps the values it came with.
  if (record.isNull()) return;
  makeGiTextStyle(*implOf(record.get()), record->database(), style);
  // The name is set last because making the style replaces the whole object, name included.
  style.setStyleName(record->getName());
}

OdResult OdDbTextStyleTableRecord::subErase(bool erasing)
{
  if (erasing) {
    OdDbDatabase* db = database();
    const OdDbObjectId id = objectId();
    if (db && !id.isNull()) {
      // The database's first text style and its current one cannot be erased. The refusal comes
      // before the dependencies are touched, so their entries stay in place; bringing a style back
      // is not checked.
      if (id == OdDbAccess::firstTextStyleId(db) || id == OdDbAccess::textStyleId(db))
        return eObjectCantBeErased;
    }
  }
  OdDbTextStyleTableRecordImpl* impl = implOf(this);
  impl->m_fontDependency.eraseOrUnerase(erasing, impl->database());
  impl->m_bigFontDependency.eraseOrUnerase(erasing, impl->database());
  return OdDbSymbolTableRecord::subErase(erasing);
}

// Registration waits for the closing, when the setters have done their work, so the names are
// taken from the final values.
void OdDbTextStyleTableRecord::subClose()
{
  // An erased record has taken its files out; closing it does not put them back.
  if (isModified() && !isErased()) implOf(this)->registerDependencies();
  OdDbSymbolTableRecord::subClose();
}

// --- filing ----------------------------------------------------------------------------------

namespace
{
using Style = OdDbTextStyleGraphics;

// Values read from a file go through the style's setters.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbTextStyleTableRecordImpl> fileDwg(Io& io, Self& d)
{
  // Reading and writing both pass through this sequence, so its order is the order of the values
  // in the data; moving a line changes both directions.
  auto& style = d.m_style;
  io.flagBit(style.m_flags, Style::kShapeFile);
  io.flagBit(style.m_flags, Style::kVertical);
  io.real(style.m_textSize);
  io.real(style.m_xScale);
  io.real(style.m_obliquingAngle);
  // The byte is no field of its own: it is made from the two style flags for writing and spread
  // back over them after reading.
  OdUInt8 generation = io.written([&] { return OdUInt8(d.generationFlags()); });
  io.uint8(generation);
  io.real(d.m_lastHeight);
  io.text(style.m_fileName);
  io.text(style.m_bigFontFileName);
  io.onRead(d, [&](auto& self) {
    auto& read = self.m_style;
    // Passing the raw values through the setters applies their limits, so a width factor read as 0
    // becomes 1.0.
    read.setXScale(read.m_xScale);
    read.setObliquingAngle(read.m_obliquingAngle);
    self.setGenerationFlags(generation);
    read.setBigFontFileName(read.m_bigFontFileName);
    read.setFileName(read.m_fileName);  // clears the TrueType description read below
  });
  // A file keeps the TrueType description in extended data instead: reading takes it from
  // there.
  if (!io.isFile()) {
    // Other filers carry the description directly, and it has to follow the step above, which
    // clears it with the file name.
    io.int32(style.m_trueTypeFlags);
    io.text(style.m_typeface);
  }
}

template <class Io, class Self, class Record>
OdDbSequenceOf<Self, OdDbTextStyleTableRecordImpl> fileDwg(Io& io, Self& d, Record* record)
{
  // The common values come first: their reading clears the face, which is then taken from the
  // extended data.
  fileDwg(io, d);
  io.onRead(d, [&io, record](auto& read) {
    if (!io.isFile()) return;
    OdResBufPtr acad = record->xData(kAcad);
    read.takeTrueTypeXData(acad.get());
    // Registration comes last so that the copied style already includes the face.
    read.registerDependencies();
  });
}

using TextStyleTableRecordRows = DxfRows<OdDbTextStyleTableRecordImpl>;
// The same groups in R12 and later files.
const DxfTable<OdDbTextStyleTableRecordImpl> kTextStyleDxf(
    OD_T("AcDbTextStyleTableRecord"),
    {
        odDbRecordNameRow<OdDbTextStyleTableRecordImpl>(),
        odDbRecordFlagsRow<OdDbTextStyleTableRecordImpl>(),
        TextStyleTableRecordRows::prop<double>(
            40, [](const OdDbTextStyleTableRecordImpl& d) { return d.m_style.m_textSize; },
            [](OdDbTextStyleTableRecordImpl& d, double v) { d.m_style.m_textSize = v; })
            .r12(),
        TextStyleTableRecordRows::prop<double>(
            41, [](const OdDbTextStyleTableRecordImpl& d) { return d.m_style.m_xScale; },
            [](OdDbTextStyleTableRecordImpl& d, double v) { d.m_style.setXScale(v); })
            .r12(),
        TextStyleTableRecordRows::prop<double>(
            50, [](const OdDbTextStyleTableRecordImpl& d) { return d.m_style.m_obliquingAngle; },
            [](OdDbTextStyleTableRecordImpl& d, double v) { d.m_style.setObliquingAngle(v); })
            .r12(),
        TextStyleTableRecordRows::prop<int>(
            71, [](const OdDbTextStyleTableRecordImpl& d) { return int(d.generationFlags()); },
            [](OdDbTextStyleTableRecordImpl& d, int v) { d.setGenerationFlags(OdUInt8(v)); })
            .r12(),
        TextStyleTableRecordRows::field(42, &OdDbTextStyleTableRecordImpl::m_lastHeight).r12(),
        TextStyleTableRecordRows::prop<OdString>(
            3, [](const OdDbTextStyleTableRecordImpl& d) { return d.m_style.m_fileName; },
            [](OdDbTextStyleTableRecordImpl&, OdString v, OdDbObject* o) {
              // Goes through the record's setter, unlike the number groups, so that the dependency
              // and the extended data follow the new name.
              static_cast<OdDbTextStyleTableRecord*>(o)->setFileName(v);
            })
            .r12(),
        TextStyleTableRecordRows::prop<OdString>(
            4, [](const OdDbTextStyleTableRecordImpl& d) { return d.m_style.m_bigFontFileName; },
            [](OdDbTextStyleTableRecordImpl&, OdString v, OdDbObject* o) {
              // The record's setter is used here as well, to keep the big font's dependency in
              // step.
              static_cast<OdDbTextStyleTableRecord*>(o)->setBigFontFileName(v);
            })
            .r12(),
    });
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, kTextStyleDxf, DEF, DEF, DEF, ROWS, DEF, DEF)

OdResult OdDbTextStyleTableRecord::readDxf(OdDbDxfFiler* filer)
{
  OdResult result = OdDbSymbolTableRecord::readDxf(filer);
  // The face is taken only after the groups have been read, because group 3 clears it. This
  // applies to a successful read from a file filer; in other cases the description is left as it
  // stands.
  if (result == eOk && filer->filerKind() == OdDbFiler::kFileFiler) {
    OdResBufPtr acad = xData(kAcad);
    implOf(this)->takeTrueTypeXData(acad.get());
  }
  return result;
}

// --- audit -----------------------------------------------------------------------------------

void OdDbTextStyleTableRecord::audit(OdDbAuditInfo* info)
{
  OdDbSymbolTableRecord::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbTextStyleTableRecordImpl* impl = implOf(this);
  int errors = 0;
  // Written as a negated comparison so that NaN is reported along with zero and negative heights.
  if (!(impl->m_lastHeight > 1e-10)) {
    ++errors;
    const double fallback = odDbRecordIsMetric(database()) ? 2.5 : 0.2;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eLastHeight, impl->m_lastHeight),
                                odDbFormatMessage(eNotGt0), odDbFormatMessage(eSetTo, fallback));
    // The value is replaced only after the report, which prints the one that was found.
    if (fix) impl->m_lastHeight = fallback;
  }
  const double factor = impl->m_style.m_xScale;
  // Both limits are allowed values: 0.01 and 100 pass, while 0.005 is reported and set to 1.0 when
  // fixing.
  if (factor < 0.01 || factor > 100.0) {
    ++errors;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eScaleFactorNotInRange, factor),
                                odDbFormatMessage(eNotTo493, 0.01, 100.0), odDbFormatMessage(eSetTo, 1.0));
    if (fix) impl->m_style.m_xScale = 1.0;
  }
  const double size = impl->m_style.m_textSize;
  // Zero passes, but a negative size, NaN or a tiny positive size such as 1e-12 is reported.
  if (!(size == 0.0 || size > 1e-10)) {
    ++errors;
    OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eTextSizeNotInRange, size),
                                odDbFormatMessage(eNotGe0), odDbFormatMessage(eSetTo, 0.0));
    if (fix) impl->m_style.m_textSize = 0.0;
  }
  if (errors) {
    OdDbAccess::auditErrorsFound(info, errors);
    // Each error found above is also corrected when fixing, so the same count serves for both
    // reports.
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}
