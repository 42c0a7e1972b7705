// Multiline text filing: the DWG record of every release and of in-memory filers (which also
// carry the columns), and the DXF groups with the contents in chunks of whole codes.
#include <cmath>
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/objects/OdDbObjectTexts.h"
#include "geometry/OdGeMatrix3d.h"

namespace
{

// Counts each report as both found and fixed, because the readers that call it have already
// settled on the replacement value. Its two callers test the audit information for null first, so
// a new caller has to do the same.
void mtextReport(OdDbAuditInfo* info, OdDbObject* text, const OdString& value, const OdString& validation,
            const OdString& fix)
{
  OdDbAccess::auditPrintError(info, text, value, validation, fix);
  OdDbAccess::auditErrorsFound(info, 1);
  OdDbAccess::auditErrorsFixed(info, 1);
}

// A direction read from a file: kept when it is of unit length (within 1e-10), replaced by the
// x axis when it is (near) zero, else normalised.
OdGeVector3d checkedDirection(const OdGeVector3d& v, OdDbAuditInfo* info, OdDbObject* text)
{
  // Serves as two limits: 1e-10 for accepting a length as 1, and its square, 1e-20, below which a
  // vector counts as having no direction.
  const double t = 1e-10;
  const double squared = v.x * v.x + v.y * v.y + v.z * v.z;
  const double length = std::sqrt(squared);
  if (std::fabs(squared - 1.0) <= t * t || std::fabs(length - 1.0) <= t) return v;
  // Written as a negated comparison so that a length that is not a number also takes the x axis. A
  // short but usable vector is normalised instead: (3, 4, 0) has length 5 and becomes (0.6, 0.8,
  // 0).
  const bool replaced = !(length >= t * t);
  const OdGeVector3d fixed = replaced ? OdGeVector3d(1.0, 0.0, 0.0) : v / length;
  if (info)
    mtextReport(info, text, odDbFormatMessage(eXAxisDirection), odDbFormatMessage(eInvalid),
           replaced ? OdString(OD_T("1.0 0.0 0.0")) : odDbFormatMessage(eNormalized));
  return fixed;
}

// A zero height read from a file takes the drawing's TEXTSIZE; reported when asked and the
// filer has audit information.
void mtextDefaultHeight(OdDbMTextImpl& d, OdDbFiler* filer, OdDbAuditInfo* info, OdDbObject* text,
                        bool reports)
{
  // Only an exact 0 is replaced, so any other stored height passes unchanged.
  if (d.m_textHeight != 0.0) return;
  // An object still being read may have no database of its own yet, so the filer's serves in its
  // place. With neither, the height stays 0 and nothing is reported.
  OdDbDatabase* db = d.database() ? d.database() : filer->database();
  if (!db) return;
  const double size = db->getTEXTSIZE();
  // Comes before the assignment below, as the message quotes the old height.
  if (reports && info)
    mtextReport(info, text, odDbFormatMessage(eHeight, d.m_textHeight), odDbFormatMessage(eNotGt0),
           odDbFormatMessage(eSetTo, size));
  d.m_textHeight = size;
}

// A normal along z keeps only its sign.
OdGeVector3d zSign(OdGeVector3d n)
{
  // Exact comparison: the slightest x or y leaves the vector as it is. (0, 0, -0.5) becomes (0, 0,
  // -1).
  if (n.x == 0.0 && n.y == 0.0) n.z = n.z > 0.0 ? 1.0 : -1.0;
  return n;
}

// The columns of in-memory filers.
template <class Io, class Self>
void fileColumns(Io& io, Self& d)
{
  auto& c = d.m_columns;
  // Taken from the type when writing and overwritten from the filer when reading, so the branch
  // below follows the data in both directions.
  bool has = c.type != 0;
  io.boolean(has);
  if (!has) {
    // Only the type is reset; the other column members keep their old values and mean nothing
    // while the type is 0.
    io.onRead(d, [](auto& read) { read.m_columns.type = 0; });
    return;
  }
  io.int16(c.type);
  // Has to be filed before the heights, because its value decides whether they are present at all.
  io.boolean(c.autoHeight);
  io.int32(c.count);
  io.boolean(c.flowReversed);
  io.real(c.width);
  io.real(c.gutter);
  if (!c.autoHeight) io.array16(c.heights, 2, [](auto& item, auto& height) { item.real(height); });
}

// The sequence of every filer. Reading starts the fragment cache over, checks the normal and
// the direction, and gives a file's zero height the drawing's TEXTSIZE; the writer files the
// contents in the code-page form of files before 2007.
template <class Io, class Self, class Object>
OdDbSequenceOf<Self, OdDbMTextImpl> fileDwg(Io& io, Self& d, Object* text)
{
  // The cached items were laid out from the values about to be overwritten.
  io.onRead(d, [](auto& read) { read.m_fragmentCache.clear(); });
  io.point3d(d.m_location);
  const auto vector = [](auto& inner, auto& v) { inner.vector3d(v); };
  // The same sign rule runs on both sides; reading then passes the result through the normal
  // check, which can report against this text's id.
  io.converted(d.m_normal, zSign,
               [&io, text](const auto& read) { return odDbCheckNormal(zSign(read), io.auditInfo(), text->objectId()); },
               vector);
  io.converted(d.m_xDirection, [](const OdGeVector3d& v) { return v; },
               [&io, text](const auto& read) { return checkedDirection(read, io.auditInfo(), text); }, vector);
  io.real(d.m_definedWidth);
  // The record has no field here up to release 2004. Reading or writing one for those versions
  // would shift every value after it.
  if (io.version() > kDbRelease2004) io.real(d.m_definedHeight);
  io.real(d.m_textHeight);
  io.int16(d.m_attachment);
  io.int16(d.m_flowDirection);
  io.real(d.m_actualHeight);
  io.real(d.m_actualWidth);
  io.converted(d.m_contents,
               [&io, &d](const OdString& contents) {
                 // Only writing converts. Reading keeps the narrow form as it arrives, and the
                 // implementation class has convertContentsFromCodePage for the way back to wide
                 // text.
                 return io.version() < kDbRelease2007 ? odMTextToCodePageForm(contents, d.database()) : contents;
               },
               [](const OdString& read) { return read; }, [](auto& inner, auto& v) { inner.text(v); });
  // The cast is needed because writing may hand in a const record while textStyleId is not const.
  // When reading, the local is filled by the next line and stored through the setter.
  OdDbObjectId style = io.written([&d] { return const_cast<OdDbMTextImpl&>(d).textStyleId(); });
  io.hardPointer(style);
  io.onRead(d, [&style](auto& read) { read.setTextStyleId(style); });
  if (io.version() > kDbRelease14) {
    io.int16(d.m_lineSpacingStyle);
    io.real(d.m_lineSpacingFactor);
    // Holds a fixed place in the record. Dropping it would misalign everything that follows, the
    // background first.
    io.constBoolean(false);
  }
  if (io.version() > kDbRelease2000) {
    // The record holds 32 bits and the member 8, so a local carries the value. The test of bit 0
    // below then sees what was just read, not the old member.
    OdUInt32 flags = d.m_background.flags;
    io.int32(flags);
    io.onRead(d, [&flags](auto& read) { read.m_background.flags = OdUInt8(flags & 0xFF); });
    // With bit 0 clear no more background fields are in the record: flags 3 is followed by scale
    // factor, colour and transparency, flags 2 by none of them.
    if (flags & 1) {
      io.real(d.m_background.scaleFactor);
      io.color(d.m_background.color);
      io.int32(d.m_background.transparency);
    }
  }
  // File records stop before the columns, so both directions have to make the same test.
  if (!io.isFile()) fileColumns(io, d);
  io.onRead(d, [&io, text](auto& read) {
    // Left to the end so that it runs once, on a completely read record. In-memory copies keep a
    // height of 0, which lets them reproduce their source exactly.
    if (io.status() == eOk && io.isFile()) mtextDefaultHeight(read, io.filer(), io.auditInfo(), text, true);
  });
}

// ---- DXF -------------------------------------------------------------------------------------

// The contents in chunks of whole codes: groups 3 while more follows, the last one 1. Files
// before 2007 hold the code-page form.
void writeContents(OdDbDxfFiler* filer, const OdDbMTextImpl& d, const OdDbObject*)
{
  const OdString text = filer->fileVersion() <= kDbRelease2007Early ? odMTextToCodePageForm(d.m_contents, d.database()) : d.m_contents;
  // The short case, which includes empty contents, always yields one group 1. Text of 250
  // characters or more goes through the chunker.
  if (text.getLength() <= 249) {
    filer->writeString(1, text);
    return;
  }
  OdArray<OdString> chunks;
  odMTextChunks(text, 250, chunks);
  // Three chunks are written as groups 3, 3 and 1.
  for (unsigned i = 0; i < chunks.size(); ++i) filer->writeString(i + 1 < chunks.size() ? 3 : 1, chunks[i]);
}

// Bound to groups 1 and 3 alike, so the pieces join in the order they arrive. That works only
// because readDxfFields empties the contents before the rows run.
void appendContents(OdDbDxfFiler* filer, OdDbMTextImpl& d, OdDbObject*)
{
  OdString chunk;
  filer->readString(chunk);
  d.m_contents += chunk;
}

// Guards the writers of groups 90, 63, 45 and 441 together. Any set bit counts, not just bit 0, so
// flags 2 writes all four.
bool writesBackground(const OdDbMTextImpl& d) { return d.m_background.flags != 0; }
// The actual sizes are results of the layout rather than settings, so files do not get them.
bool bagOnly(OdDbDxfFiler* filer, const OdDbMTextImpl&) { return filer->filerKind() == OdDbFiler::kBagFiler; }

using MTextRows = DxfRows<OdDbMTextImpl>;
// Each row ties a group code to its reader and writer; a null writer marks a code that is read
// only or that another row writes, as group 1's row does for group 3. Heights below 1e-16 are
// written as 0. A flow direction of 0 or above 5 is stored as 5, so 7 becomes 5. Groups 11 and 50
// both set the direction, and whichever is read later wins.
const DxfTable<OdDbMTextImpl> kMTextDxf(
    OD_T("AcDbMText"),
    {
        MTextRows::field(10, &OdDbMTextImpl::m_location),
        MTextRows::prop<double>(
            40, [](const OdDbMTextImpl& d) { return d.m_textHeight < 1e-16 ? 0.0 : d.m_textHeight; },
            [](OdDbMTextImpl& d, double v) { d.m_textHeight = v; }),
        MTextRows::field(41, &OdDbMTextImpl::m_definedWidth),
        MTextRows::field(46, &OdDbMTextImpl::m_definedHeight).since(26),
        MTextRows::field(71, &OdDbMTextImpl::m_attachment),
        MTextRows::prop<int>(
            72, [](const OdDbMTextImpl& d) { return int(d.m_flowDirection); },
            [](OdDbMTextImpl& d, int v) { d.m_flowDirection = OdUInt8(v == 0 || v > 5 ? 5 : v); }),
        MTextRows::custom(1, &appendContents, &writeContents),
        MTextRows::custom(3, &appendContents, nullptr),
        // Newer writers add an embedded object after the text's groups: passed over.
        MTextRows::custom(
            101,
            [](OdDbDxfFiler* filer, OdDbMTextImpl&, OdDbObject*) {
              // The remaining groups have to be consumed here: codes in the embedded object that
              // also have rows in this table would otherwise overwrite the text's own values.
              OdString marker;
              filer->readString(marker);
              while (!filer->atEndOfObjectData()) filer->nextCode();
            },
            nullptr),
        MTextRows::custom(
            7,
            [](OdDbDxfFiler* filer, OdDbMTextImpl& d, OdDbObject* text) {
              const OdDbObjectId id = odDbReadTextStyleNameFor(filer, d, text, d.m_textStyleId);
              // A name that gives no style leaves the present one in place.
              if (!id.isNull()) d.setTextStyleId(id);
            },
            [](OdDbDxfFiler* filer, const OdDbMTextImpl& d, const OdDbObject*) {
              odDbWriteTextStyleName(filer, const_cast<OdDbMTextImpl&>(d).textStyleId(), d.database());
            }),
        MTextRows::custom(
            210,
            [](OdDbDxfFiler* filer, OdDbMTextImpl& d, OdDbObject* text) {
              OdGeVector3d normal;
              filer->readVector3d(normal);
              // The row for group 50 builds its direction from this normal, so the checked value
              // is stored at once.
              d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), text->objectId());
            },
            [](OdDbDxfFiler* filer, const OdDbMTextImpl& d, const OdDbObject*) {
              odDbWriteDxfNormal(filer, d.m_normal, false);
            }),
        MTextRows::custom(
            11,
            [](OdDbDxfFiler* filer, OdDbMTextImpl& d, OdDbObject* text) {
              OdGeVector3d direction;
              filer->readVector3d(direction);
              // Shares the DWG reader's check, so a direction of any length ends up as a unit
              // vector here too.
              d.m_xDirection = checkedDirection(direction, filer->auditInfo(), text);
            },
            [](OdDbDxfFiler* filer, const OdDbMTextImpl& d, const OdDbObject*) {
              // The x axis is the member's initial value, so a newly made text reads back
              // correctly without the group.
              if (filer->includesDefaults() || d.m_xDirection != OdGeVector3d(1.0, 0.0, 0.0))
                filer->writeVector3d(11, d.m_xDirection);
            }),
        MTextRows::field(42, &OdDbMTextImpl::m_actualWidth, &bagOnly),
        MTextRows::field(43, &OdDbMTextImpl::m_actualHeight, &bagOnly),
        // Written in radians as a plain double; read through the filer's angle reader, in the
        // plane of the normal read so far.
        MTextRows::custom(
            50,
            [](OdDbDxfFiler* filer, OdDbMTextImpl& d, OdDbObject*) {
              const double angle = filer->readAngle();
              // The angle is measured in the text's plane, so the vector is first built there and
              // then turned into world coordinates. With a normal along +z, an angle of pi/2 gives
              // (0, 1, 0).
              OdGeVector3d direction(std::cos(angle), std::sin(angle), 0.0);
              direction.transformBy(OdGeMatrix3d::planeToWorld(d.m_normal));
              d.m_xDirection = direction;
            },
            [](OdDbDxfFiler* filer, const OdDbMTextImpl& d, const OdDbObject*) {
              // Files carry the direction as group 11 alone; the angle is an extra for bag filers.
              if (filer->filerKind() != OdDbFiler::kBagFiler) return;
              OdGeVector3d inPlane = d.m_xDirection;
              inPlane.transformBy(OdGeMatrix3d::worldToPlane(d.m_normal));
              double angle = std::atan2(inPlane.y, inPlane.x);
              // atan2 gives values from -pi to pi, and negative ones move up a full turn: -pi/2
              // becomes 3pi/2. The small margin keeps rounding noise just below 0 from turning
              // into almost 2pi.
              if (angle < -1e-10) angle += 2.0 * M_PI;
              filer->writeDouble(50, angle);
            }),
        MTextRows::field(73, &OdDbMTextImpl::m_lineSpacingStyle).since(22),
        MTextRows::field(44, &OdDbMTextImpl::m_lineSpacingFactor).since(22),
        // The background only when its flags are not 0.
        MTextRows::custom(
            90,
            [](OdDbDxfFiler* filer, OdDbMTextImpl& d, OdDbObject*) {
              // Keeps the low byte only, as the DWG reader does.
              d.m_background.flags = OdUInt8(filer->readInt32() & 0xFF);
            },
            [](OdDbDxfFiler* filer, const OdDbMTextImpl& d, const OdDbObject*) {
              if (writesBackground(d)) filer->writeUInt32(90, d.m_background.flags);
            })
            .since(24),
        MTextRows::custom(
            63,
            [](OdDbDxfFiler* filer, OdDbMTextImpl& d, OdDbObject* text) {
              // The colour reads its groups from the filer itself, so the group that led here has
              // to be handed back first.
              filer->pushBack();
              d.m_background.color.readDxf(filer, 1, text);
            },
            [](OdDbDxfFiler* filer, const OdDbMTextImpl& d, const OdDbObject*) {
              if (writesBackground(d)) d.m_background.color.writeDxf(filer, 1);
            })
            .since(24),
        MTextRows::custom(
            45,
            [](OdDbDxfFiler* filer, OdDbMTextImpl& d, OdDbObject*) {
              d.m_background.scaleFactor = filer->readDouble();
            },
            [](OdDbDxfFiler* filer, const OdDbMTextImpl& d, const OdDbObject*) {
              if (writesBackground(d)) filer->writeDouble(45, d.m_background.scaleFactor);
            })
            .since(24),
        MTextRows::custom(
            441,
            [](OdDbDxfFiler* filer, OdDbMTextImpl& d, OdDbObject*) {
              d.m_background.transparency = filer->readInt32();
            },
            [](OdDbDxfFiler* filer, const OdDbMTextImpl& d, const OdDbObject*) {
              if (writesBackground(d)) filer->writeInt32(441, d.m_background.transparency);
            })
            .since(24),
    },
    [](OdDbDxfFiler* filer, OdDbMTextImpl&, OdDbObject* text, int code) {
      // Codes without a row above go on to the handling common to entities.
      odDbEntityDxfGroup(filer, text, code);
    });
}  // namespace

OdResult OdDbMText::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  // A failure in the base class ends reading before anything of the text is touched.
  if (result != eOk) return result;
  // Without the subclass marker the text keeps its contents and cache, and the result is still
  // eOk.
  if (!filer->atSubclass(kMTextDxf.subclassName())) return eOk;
  OdDbMTextImpl* impl = implOf(this);
  // The rows append to the contents, so old text left here would end up in front of the new.
  impl->m_contents.empty();
  impl->m_fragmentCache.clear();
  const OdResult rows = kMTextDxf.readRows(filer, *impl, this);
  if (rows != eOk) return rows;
  // Waits until the rows are done, since group 40 may set the height. Unlike DWG reading,
  // in-memory filers get the default as well, but only a file filer has it reported.
  mtextDefaultHeight(*impl, filer, filer->auditInfo(), this, filer->filerKind() == OdDbFiler::kFileFiler);
  return eOk;
}

// DXF reading starts the contents over and gives a zero height its default after the rows.
ODDB_DEFINE_FILING_FORMS(OdDbMText, OdDbEntity, kMTextDxf, DEF, DEF, OWN, DEF, NONE, NONE)
