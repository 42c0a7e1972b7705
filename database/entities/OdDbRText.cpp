// OdDbRText: run-time class, properties, the shown text, its layout and drawing, transformation
// and the replacement for older files.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbRText.h"
#include <cmath>
#include <vector>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbRTextImpl.h"
#include "database/services/OdDbDiesel.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMTextLayout.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

// Turns an entity's contents into visible text: shownText() reads the named file or evaluates the
// expression, layOut() lays the result out as items, and subWorldDraw() draws those items or
// reports their box. The items in m_lines act as a cache, and an empty array means that a layout
// is due. Setters and the transform go through forWrite(), which empties the array, so a new
// setter has to do the same. Drawing is a const operation that still fills this cache through the
// implementation object.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRText, OdDbRTextImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRText, OdDbRText_pseudoConstructor)

OdDbRText::OdDbRText(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbRText::~OdDbRText() = default;

namespace
{
const double kTol = 1e-10;
const OdChar kFileError[] = u"RTEXT: file open error";
// The file opening of the system services: read access, others may share, existing files only.
const OdUInt32 kReadAccess = 0x80000000u;
const OdUInt32 kShareOthers = 0x40u;
const OdUInt32 kOpenExisting = 3u;

// A setter's access: write access, and the layout dropped.
OdDbRTextImpl* forWrite(OdDbRText* text)
{
  // Write access comes first, so a refused write leaves the layout as it was.
  OdDbRTextImpl* impl = writeImpl(text);
  impl->m_lines.clear();
  return impl;
}

void setFlag(OdDbRTextImpl* impl, OdInt16 bit, bool on)
{
  // Touches the one bit and keeps the others, known or not: flags 5 with bit 1 cleared become 4.
  // The operators work in int, hence the cast back.
  impl->m_flags = OdInt16(on ? (impl->m_flags | bit) : (impl->m_flags & ~bit));
}

// The whole named file as text, or the file error text.
OdString fileText(const OdString& name, OdDbDatabase* database)
{
  // The search needs the host services of a database, so an entity outside a database shows the
  // error text even when its file exists.
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  OdRxSystemServices* system = odRuntimeSystemServices();
  if (!host || !system) return OdString(kFileError);
  OdString path;
  host->findFile(path, name, database, kDefault);
  if (path.isEmpty()) return OdString(kFileError);
  // A file that cannot be opened or read shows the error text; nothing is raised.
  try {
    OdStreamBufPtr stream = system->openFileStream(path, kReadAccess, kShareOthers, kOpenExisting);
    if (stream.isNull()) return OdString(kFileError);
    return odDbRTextStreamText(stream.get(), OdDbAccess::codePage(database));
  } catch (const OdError&) {
    return OdString(kFileError);
  }
}

}  // namespace

// ---- the implementation ------------------------------------------------------------------------

OdString odDbRTextStreamText(OdStreamBuf* stream, int codePage)
{
  const OdUInt64 length = stream->length();
  // The length is passed on as an int below, with one more byte for the terminator, so 2147483646
  // bytes is the longest stream accepted.
  if (length + 1 > 2147483647u) return OdString(kFileError);
  // The extra zero byte ends the text and gives an empty file a valid buffer, which becomes an
  // empty string and not the error text.
  std::vector<char> bytes(size_t(length) + 1, '\0');
  if (length) stream->getBytes(bytes.data(), OdUInt32(length));
  OdAnsiString narrow(bytes.data(), int(length));
  // The code page has to be set before the wide string is built, because that conversion uses it.
  if (codePage) narrow.setCodepage(codePage);
  return OdString(narrow);
}

OdDbObjectId OdDbRTextImpl::textStyleId()
{
  // The lookup is stored, which is why this method is not const and const callers need a cast.
  // Without a database the id stays null.
  if (m_textStyleId.isNull() && database()) m_textStyleId = database()->getFirstTextStyleId();
  return m_textStyleId;
}

OdString OdDbRTextImpl::shownText() const
{
  // An expression is evaluated as DIESEL against the drawing; its error marks show as they are.
  if (m_flags & kExpression) {
    OdString shown;
    OdDbDieselServiceImpl service(database());
    evaluateDiesel(m_contents, shown, &service);
    return shown;
  }
  // The file is read anew on each call; it is the layout that keeps a drawn text from reading it
  // every time.
  return fileText(m_contents, database());
}

OdGeVector3d OdDbRTextImpl::xDirection() const
{
  // Starts from the normal's perpendicular and turns it by the rotation. For normal (0, 0, 1) that
  // start is (1, 0, 0), so a rotation of pi/2 gives (0, 1, 0). The axis is a normalised copy
  // because the stored normal may have any length.
  OdGeVector3d x = m_normal.perpVector();
  OdGeVector3d axis = m_normal;
  axis.normalize();
  x.rotateBy(m_rotation, axis);
  return x.normalize();
}

namespace
{
// The drawing style of the text's style record at the layout's height.
double fillStyle(OdDbRTextImpl& d, OdGiTextStyle& style)
{
  const OdDbObjectId id = d.textStyleId();
  double height = d.m_height;
  // A height of 0 stands for the style's own height, and with no style record it ends as 0.
  // Negative heights beyond the tolerance are used as they are. The comparison is negated so that
  // a NaN height also falls back to the style.
  if (!(std::fabs(height) > kTol)) {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::castFrom(id.openObject().get());
    height = record.isNull() ? 0.0 : record->textSize();
  }
  if (!id.isNull()) odDbGetGiTextStyle(id, style);
  style.setTextSize(height);
  return height;
}

OdGeVector3d unitNormal(const OdDbRTextImpl& d)
{
  // Works on a copy, since normalize() changes its object and the stored normal must stay as
  // given.
  OdGeVector3d n = d.m_normal;
  return n.normalize();
}
}  // namespace

OdMTextRendererData OdDbRTextImpl::rendererData()
{
  OdGiTextStyle style;
  OdMTextRendererData data;
  data.m_location = m_position;
  data.m_xDirection = xDirection();
  data.m_normal = unitNormal(*this);
  data.m_textHeight = fillStyle(*this, style);
  return data;
}

void OdDbRTextImpl::layOut()
{
  // A text that yields no items leaves the array empty, so it is evaluated again on the next call.
  if (!m_lines.isEmpty()) return;
  OdMTextRendererData data = rendererData();
  data.m_contents = shownText();
  // With no drawing target and a last argument of false this call fills m_lines; subWorldDraw()
  // passes the kept items back with true. The code flag is inverted here, and both calls must pass
  // it the same way.
  drawFormattedText(nullptr, data, textStyleId(), database(), !(m_flags & kMTextCodes), m_lines, false);
  m_actualWidth = data.m_actualWidth;
  m_actualHeight = data.m_actualHeight;
}

void OdDbRTextImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  // The object must be the entity that owns this implementation, as the cast is not checked.
  if (version <= kDbRelease14) odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
}

// ---- properties --------------------------------------------------------------------------------

OdGePoint3d OdDbRText::position() const { return readImpl(this)->m_position; }
void OdDbRText::setPosition(const OdGePoint3d& position) { forWrite(this)->m_position = position; }
OdGeVector3d OdDbRText::normal() const { return readImpl(this)->m_normal; }
void OdDbRText::setNormal(const OdGeVector3d& normal) { forWrite(this)->m_normal = normal; }
double OdDbRText::rotation() const { return readImpl(this)->m_rotation; }
void OdDbRText::setRotation(double rotation) { forWrite(this)->m_rotation = rotation; }
double OdDbRText::height() const { return readImpl(this)->m_height; }
void OdDbRText::setHeight(double height) { forWrite(this)->m_height = height; }
bool OdDbRText::isExpression() const { return (readImpl(this)->m_flags & OdDbRTextImpl::kExpression) != 0; }
void OdDbRText::setExpression(bool expression)
{
  setFlag(forWrite(this), OdDbRTextImpl::kExpression, expression);
}
bool OdDbRText::useMTextCodes() const { return (readImpl(this)->m_flags & OdDbRTextImpl::kMTextCodes) != 0; }
void OdDbRText::setUseMTextCodes(bool use) { setFlag(forWrite(this), OdDbRTextImpl::kMTextCodes, use); }
OdString OdDbRText::contents() const { return readImpl(this)->m_contents; }
void OdDbRText::setContents(const OdString& contents) { forWrite(this)->m_contents = contents; }
OdString OdDbRText::shownText() const { return readImpl(this)->shownText(); }
// Does not start a layout: the value is 0 before the first one, and after a setter it still
// describes the previous layout until the next draw.
double OdDbRText::actualWidth() const { return readImpl(this)->m_actualWidth; }
double OdDbRText::actualHeight() const { return readImpl(this)->m_actualHeight; }

OdDbObjectId OdDbRText::textStyle() const
{
  assertReadEnabled();
  // Takes the implementation without const because the lookup may store the first text style.
  return implOf(this)->textStyleId();
}

void OdDbRText::setTextStyle(const OdDbObjectId& styleId) { forWrite(this)->setTextStyleId(styleId); }

OdString OdDbRText::textStyleName() const
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(textStyle().openObject().get());
  return record.isNull() ? OdString() : record->getName();
}

void OdDbRText::setTextStyleName(const OdString& name)
{
  OdDbRTextImpl* impl = forWrite(this);
  // The layout is already dropped when this throws; the style id is unchanged.
  if (!impl->database()) throw OdError(eNoDatabase);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(impl->database()->getTextStyleTableId().openObject().get());
  OdDbTextStyleTableRecordPtr record =
      table.isNull() ? OdDbTextStyleTableRecordPtr() : OdDbTextStyleTableRecord::castFrom(table->getAt(name).openObject().get());
  // A null id is not final: the next textStyleId() call replaces it with the database's first
  // style.
  impl->m_textStyleId = (record.isNull() || record->isShapeFile()) ? OdDbObjectId() : record->objectId();
}

// ---- drawing -----------------------------------------------------------------------------------

bool OdDbRText::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  OdDbRTextImpl* d = implOf(this);
  // Must run before the extents branch, which relies on the measured width and height.
  d->layOut();
  const OdGeVector3d normal = unitNormal(*d);
  const OdGeVector3d x = d->xDirection();
  if (worldDraw->regenType() == kOdGiForExtents) {
    // x cross normal points down the text, since the position is the top-left corner. With x (1,
    // 0, 0) and normal (0, 0, 1) it is (0, -1, 0), so a 4 by 2 text at (10, 20) spans x 10 to 14
    // and y 18 to 20.
    const OdGeVector3d y = x.crossProduct(normal);
    const OdGePoint3d corners[4] = {d->m_position, d->m_position + x * d->m_actualWidth,
                                    d->m_position + y * d->m_actualHeight,
                                    d->m_position + x * d->m_actualWidth + y * d->m_actualHeight};
    // Starts inside out, so the first corner replaces both ends. All four corners are needed
    // because a rotated text has its extremes at different ones.
    OdGePoint3d box[2] = {OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20)};
    for (const OdGePoint3d& c : corners) {
      box[0].set(std::fmin(box[0].x, c.x), std::fmin(box[0].y, c.y), std::fmin(box[0].z, c.z));
      box[1].set(std::fmax(box[1].x, c.x), std::fmax(box[1].y, c.y), std::fmax(box[1].z, c.z));
    }
    worldDraw->geometry().setExtents(box);
    return true;
  }
  OdMTextRendererData data = d->rendererData();
  drawFormattedText(worldDraw, data, d->textStyleId(), d->database(),
                    !(d->m_flags & OdDbRTextImpl::kMTextCodes), d->m_lines, true);
  return true;
}

// ---- transformation and closing -----------------------------------------------------------

OdResult OdDbRText::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbRTextImpl* impl = forWrite(this);
  impl->m_normal.transformBy(xform);
  impl->m_normal.normalize();
  impl->m_position.transformBy(xform);
  // A height of 0.2 under a scale of 2 becomes 0.4, while 0 stays 0 and so keeps following the
  // text style.
  impl->m_height *= xform.scale();
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbRText::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // Refused before a copy is made, because the single height value cannot express different scales
  // along the axes.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  return OdDbEntity::subGetTransformedCopy(xform, copy);
}

void OdDbRText::subClose()
{
  OdDbEntity::subClose();
  if (!isModified()) return;
  OdDbRTextImpl* impl = implOf(this);
  // Repeats what the setters do, for changes that did not pass through forWrite(). It comes before
  // the early return, so undo and loading drop the layout too.
  impl->m_lines.clear();
  // Stored proxy graphics no longer match a changed entity.
  if (isUndoing() || (impl->database() && odDbIsDatabaseLoading(impl->database()))) return;
  impl->setGraphicsData(OdBinaryData());
}
