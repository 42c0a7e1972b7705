// OdDbMLeaderStyle: run-time class, construction, accessors, the name in its dictionary, its
// defaults, audit, the DWG and DXF records and the steps around saving to and loading from
// older releases.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/dimensions/multileader/OdDbMLeaderDxfColor.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbRoundTripRuns.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"

namespace
{
// Holds the values of a multileader style in one implementation object and moves them between
// memory, DWG records, DXF groups and older releases. The accessors work on that object directly,
// while the style's name is not stored in it but is its key in the owning dictionary. fileDwg
// gives one field sequence for reading and writing, and kStyleDxf does the same for DXF. Values
// that an older release cannot hold leave in prepareForSave as marked runs of an xrecord and come
// back in completeLoad, so these two must agree on markers and group codes.
const double kStep = 0.26179938779914943;  // 15 degrees
// Application name of the extended data that marks a style whose DWG data has the later form.
const OdChar kVersionApp[] = u"ACAD_MLEADERVER";
// Group 102 texts that head the style's own runs in the round-trip xrecord. prepareForSave writes
// them and completeLoad compares against them, so with a changed text the runs in existing files
// would no longer be recognised.
const OdChar kRun2010[] = u"ACAD_ROUNDTRIP_2010_MLEADER_STYLE";
const OdChar kRun2012[] = u"ACAD_ROUNDTRIP_2012_MLEADER_STYLE";
}  // namespace

// The number after a member is its DXF group code. kStyleDxf binds the two and fileDwg lists the
// same members in DWG order, so a new filed member needs a place in both.
class OdDbMLeaderStyleImpl : public OdDbObjectImpl
{
public:
  // Runs after the member initialisers, so for every member that applyDefaults sets, the value
  // there wins; changing only the initialiser below has no effect on a new style.
  OdDbMLeaderStyleImpl() { applyDefaults(false); }

  // Every value but the format version, the texts and the ids, with the sizes of the imperial
  // or the metric system.
  void applyDefaults(bool metric);

  // Filed only above kDbRelease2007 and left alone by applyDefaults, so a new style read from an
  // older file keeps the 2 given here.
  OdInt16 m_formatVersion = 2;       // 179
  OdString m_description;            // 3
  OdInt16 m_drawMLeaderOrder = 1;    // 171
  OdInt16 m_drawLeaderOrder = 0;     // 172
  OdInt16 m_contentType = 2;         // 170
  OdInt16 m_textAttachmentLeft = 1;  // 174
  OdInt16 m_textAttachmentRight = 6; // 178
  OdInt16 m_textAngleType = 1;       // 175
  OdInt16 m_textAlignmentType = 0;   // 176
  OdInt16 m_blockConnection = 0;     // 177
  // The accessors speak in whole steps of 15 degrees, but the angle is stored and filed in
  // radians, so a file can bring in a value between two steps.
  double m_firstSegmentAngle = 0.0;  // radians, 40
  double m_secondSegmentAngle = 0.0; // radians, 41
  // audit accepts 1 to 5000 and reports anything else; the setter checks nothing.
  OdInt32 m_maxLeaderPoints = 2;     // 90
  // Found in neither the DWG sequence nor the DXF table, so a value set here does not survive
  // saving and loading.
  OdInt32 m_styleFlags = 0;          // not filed
  OdInt16 m_leaderLineType = 1;      // 173
  OdDbObjectId m_leaderLineTypeId;   // 340, not owned
  OdCmColor m_leaderLineColor;       // 91
  OdInt32 m_leaderLineWeight = -2;   // 92
  bool m_doglegEnabled = true;       // 291
  double m_landingGap = 0.09;        // 42
  bool m_landingEnabled = true;      // 290
  double m_doglegLength = 0.36;      // 43
  OdDbObjectId m_arrowheadId;        // 341, not owned
  double m_arrowheadSize = 0.18;     // 44
  OdString m_defaultText;            // 300
  OdDbObjectId m_textStyleId;        // 342, not owned
  bool m_textAlwaysLeft = false;     // 297
  // While a record of a file before 2010 is read again in the later form (not filed).
  bool m_readingLaterForm = false;
  OdCmColor m_textColor;             // 93
  double m_textHeight = 0.18;        // 45
  bool m_textFrame = false;          // 292
  double m_alignSpace = 0.18;        // 46
  OdDbObjectId m_blockId;            // 343, not owned
  OdCmColor m_blockColor;            // 94
  // Filed as three separate reals in the order x, y, z.
  OdGeScale3d m_blockScale;          // 47, 49, 140
  bool m_blockScaleEnabled = true;   // 293
  double m_blockRotation = 0.0;      // radians, 141
  bool m_blockRotationEnabled = true;// 294
  double m_scale = 1.0;              // 142
  bool m_overwriteProperty = false;  // 295
  bool m_annotative = false;         // 296
  double m_breakGap = 0.125;         // 143
  // Like the next two, part of the DWG record only above kDbRelease2007. For older releases a
  // value that differs from the defaults 0, 9 and 9 travels in the 2010 run, where a left-out
  // entry stands for the default. Changing one of these defaults therefore changes the meaning of
  // existing files.
  OdInt16 m_textAttachmentDirection = 0;  // 271
  OdInt16 m_textAttachmentTop = 9;        // 273
  OdInt16 m_textAttachmentBottom = 9;     // 272
  // Has no place in the DWG sequence or the DXF table; only the 2012 run carries it, written when
  // saving to kDbRelease2010 or older with round trip on.
  bool m_newerRelease = false;            // round trip only

  // R12 and older hold no style; R13 and R14 a proxy of it in DXF (with the round-trip
  // setting on); R2000 to 2007 the values they lack in the round-trip xrecord.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // Marks the style and takes the round-trip values back.
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  // Maps a direction to the field that holds its attachment type, so that getter and setter share
  // one switch and one error. The pointer leads into this object and is good only while the object
  // lives; a direction outside the four throws eInvalidInput.
  OdInt16* attachment(int direction)
  {
    switch (direction) {
    case OdDbMLeaderStyle::kLeft: return &m_textAttachmentLeft;
    case OdDbMLeaderStyle::kRight: return &m_textAttachmentRight;
    case OdDbMLeaderStyle::kTop: return &m_textAttachmentTop;
    case OdDbMLeaderStyle::kBottom: return &m_textAttachmentBottom;
    default: throw OdError(eInvalidInput);
    }
  }
};
ODDB_IMPL_OF(OdDbMLeaderStyle, OdDbMLeaderStyleImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbMLeaderStyle, OdDbMLeaderStyleImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbMLeaderStyle, OdDbMLeaderStyle_pseudoConstructor)

OdDbMLeaderStyle::OdDbMLeaderStyle(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbMLeaderStyle::~OdDbMLeaderStyle() = default;

// Serves the constructor and setDatabaseDefaults. Because the ids are not touched here,
// setDatabaseDefaults sets all four itself, and the description and default text of an existing
// style survive a reset.
void OdDbMLeaderStyleImpl::applyDefaults(bool metric)
{
  m_firstSegmentAngle = m_secondSegmentAngle = 0.0;
  m_contentType = 2;
  m_drawMLeaderOrder = 1;
  m_drawLeaderOrder = 0;
  m_textAlignmentType = 0;
  m_blockConnection = 0;
  m_textAngleType = 1;
  m_leaderLineType = 1;
  m_maxLeaderPoints = 2;
  m_styleFlags = 0;
  m_textAttachmentLeft = 1;
  m_textAttachmentRight = 6;
  // The three colours have no initialiser of their own, so this is what gives a new style its
  // starting colours.
  const OdCmColor byBlock = OdCmColor::constructWithMethod(0xC1);
  m_leaderLineColor = m_textColor = m_blockColor = byBlock;
  m_leaderLineWeight = -2;
  m_landingEnabled = m_doglegEnabled = true;
  m_textFrame = m_textAlwaysLeft = false;
  m_blockScaleEnabled = m_blockRotationEnabled = true;
  m_blockScale = OdGeScale3d(1.0, 1.0, 1.0);
  m_blockRotation = 0.0;
  m_scale = 1.0;
  m_overwriteProperty = m_annotative = false;
  m_textAttachmentDirection = 0;
  m_textAttachmentTop = m_textAttachmentBottom = 9;
  m_newerRelease = false;
  // The six sizes from here on are the only values that depend on the unit system. The metric ones
  // are no conversion by 25.4: 0.18 stands against 4.0 and 0.36 against 8.0 (a factor of about
  // 22), but 0.125 against 3.75 (a factor of 30).
  m_landingGap = metric ? 2.0 : 0.09;
  m_doglegLength = metric ? 8.0 : 0.36;
  m_arrowheadSize = m_textHeight = m_alignSpace = metric ? 4.0 : 0.18;
  m_breakGap = metric ? 3.75 : 0.125;
}

namespace
{

// Tests only that extended data under this name exists; its content is not looked at.
bool hasVersionMark(const OdDbObject* object) { return !object->xData(OdString(kVersionApp)).isNull(); }

// The DWG record after the object's common part. The text angle type and the always-left flag
// are read from files older than 2010 only when the style tells that its data holds them.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbMLeaderStyleImpl> fileDwg(Io& io, Self& d, const OdDbObject* style)
{
  // The order of these calls is the order of the record for both directions. The fields carry no
  // tags, so one inserted, dropped or moved shifts everything after it and makes existing files
  // unreadable.
  if (io.version() > kDbRelease2007) io.int16(d.m_formatVersion);
  io.int16(d.m_contentType);
  io.int16(d.m_drawMLeaderOrder);
  io.int16(d.m_drawLeaderOrder);
  io.int32(d.m_maxLeaderPoints);
  io.real(d.m_firstSegmentAngle);
  io.real(d.m_secondSegmentAngle);
  io.int16(d.m_leaderLineType);
  io.color(d.m_leaderLineColor);
  io.hardPointer(d.m_leaderLineTypeId);
  io.int32(d.m_leaderLineWeight);
  io.boolean(d.m_landingEnabled);
  io.real(d.m_landingGap);
  io.boolean(d.m_doglegEnabled);
  io.real(d.m_doglegLength);
  io.text(d.m_description);
  io.hardPointer(d.m_arrowheadId);
  io.real(d.m_arrowheadSize);
  io.text(d.m_defaultText);
  io.hardPointer(d.m_textStyleId);
  io.int16(d.m_textAttachmentLeft);
  io.int16(d.m_textAttachmentRight);
  OdInt32 maintenance = 0;
  const int version = io.filer()->fileVersion(&maintenance);
  // A record is read in the later form for releases after 2007, for 2007 itself above maintenance
  // 21, for a marked style, and on the second pass of readDwgFields. A 2007 file with maintenance
  // 21 and no mark is thus read without the two fields, one with maintenance 22 with them.
  // readDwgFields repeats the first three tests, so a change here must be made there too.
  const bool newer = io.written([] { return true; },
                                version > kDbRelease2007 || (version == kDbRelease2007 && maintenance > 21) || hasVersionMark(style) ||
                                    d.m_readingLaterForm);
  // With the wrong form, the text alignment and every field after it would be read from the wrong
  // position.
  if (newer) io.int16(d.m_textAngleType);
  io.int16(d.m_textAlignmentType);
  io.color(d.m_textColor);
  io.real(d.m_textHeight);
  io.boolean(d.m_textFrame);
  if (newer) io.boolean(d.m_textAlwaysLeft);
  io.real(d.m_alignSpace);
  io.hardPointer(d.m_blockId);
  io.color(d.m_blockColor);
  io.real(d.m_blockScale.sx);
  io.real(d.m_blockScale.sy);
  io.real(d.m_blockScale.sz);
  io.boolean(d.m_blockScaleEnabled);
  io.real(d.m_blockRotation);
  io.boolean(d.m_blockRotationEnabled);
  io.int16(d.m_blockConnection);
  io.real(d.m_scale);
  io.boolean(d.m_overwriteProperty);
  io.boolean(d.m_annotative);
  io.real(d.m_breakGap);
  // The same release test as for the format version at the start. Top comes before bottom in this
  // record, while the DXF table lists bottom (272) before top (273).
  if (io.version() > kDbRelease2007) {
    io.int16(d.m_textAttachmentDirection);
    io.int16(d.m_textAttachmentTop);
    io.int16(d.m_textAttachmentBottom);
  }
}

using MLeaderStyleRows = DxfRows<OdDbMLeaderStyleImpl>;
// Pairs each group code with its member for both reading and writing. The four rows with since(29)
// hold the values that the DWG sequence limits to releases after 2007. Groups 175 and 297 need no
// form test as in fileDwg: each DXF value comes with its code, so a missing one does not shift the
// others.
const DxfTable<OdDbMLeaderStyleImpl> kStyleDxf(
    OD_T("AcDbMLeaderStyle"),
    {
        MLeaderStyleRows::field(179, &OdDbMLeaderStyleImpl::m_formatVersion).since(29),
        MLeaderStyleRows::field(170, &OdDbMLeaderStyleImpl::m_contentType),
        MLeaderStyleRows::field(171, &OdDbMLeaderStyleImpl::m_drawMLeaderOrder),
        MLeaderStyleRows::field(172, &OdDbMLeaderStyleImpl::m_drawLeaderOrder),
        MLeaderStyleRows::field(90, &OdDbMLeaderStyleImpl::m_maxLeaderPoints),
        MLeaderStyleRows::field(40, &OdDbMLeaderStyleImpl::m_firstSegmentAngle),
        MLeaderStyleRows::field(41, &OdDbMLeaderStyleImpl::m_secondSegmentAngle),
        MLeaderStyleRows::field(173, &OdDbMLeaderStyleImpl::m_leaderLineType),
        odMLeaderColorRow<OdDbMLeaderStyleImpl, &OdDbMLeaderStyleImpl::m_leaderLineColor>(91),
        MLeaderStyleRows::field(340, &OdDbMLeaderStyleImpl::m_leaderLineTypeId),
        MLeaderStyleRows::field(92, &OdDbMLeaderStyleImpl::m_leaderLineWeight),
        MLeaderStyleRows::field(290, &OdDbMLeaderStyleImpl::m_landingEnabled),
        MLeaderStyleRows::field(42, &OdDbMLeaderStyleImpl::m_landingGap),
        MLeaderStyleRows::field(291, &OdDbMLeaderStyleImpl::m_doglegEnabled),
        MLeaderStyleRows::field(43, &OdDbMLeaderStyleImpl::m_doglegLength),
        MLeaderStyleRows::field(3, &OdDbMLeaderStyleImpl::m_description),
        MLeaderStyleRows::field(341, &OdDbMLeaderStyleImpl::m_arrowheadId),
        MLeaderStyleRows::field(44, &OdDbMLeaderStyleImpl::m_arrowheadSize),
        MLeaderStyleRows::field(300, &OdDbMLeaderStyleImpl::m_defaultText),
        MLeaderStyleRows::field(342, &OdDbMLeaderStyleImpl::m_textStyleId),
        MLeaderStyleRows::field(174, &OdDbMLeaderStyleImpl::m_textAttachmentLeft),
        MLeaderStyleRows::field(178, &OdDbMLeaderStyleImpl::m_textAttachmentRight),
        MLeaderStyleRows::field(175, &OdDbMLeaderStyleImpl::m_textAngleType),
        MLeaderStyleRows::field(176, &OdDbMLeaderStyleImpl::m_textAlignmentType),
        odMLeaderColorRow<OdDbMLeaderStyleImpl, &OdDbMLeaderStyleImpl::m_textColor>(93),
        MLeaderStyleRows::field(45, &OdDbMLeaderStyleImpl::m_textHeight),
        MLeaderStyleRows::field(292, &OdDbMLeaderStyleImpl::m_textFrame),
        MLeaderStyleRows::field(297, &OdDbMLeaderStyleImpl::m_textAlwaysLeft),
        MLeaderStyleRows::field(46, &OdDbMLeaderStyleImpl::m_alignSpace),
        MLeaderStyleRows::field(343, &OdDbMLeaderStyleImpl::m_blockId),
        odMLeaderColorRow<OdDbMLeaderStyleImpl, &OdDbMLeaderStyleImpl::m_blockColor>(94),
        MLeaderStyleRows::prop<double>(
            47, [](const OdDbMLeaderStyleImpl& d) { return d.m_blockScale.sx; },
            [](OdDbMLeaderStyleImpl& d, double v) { d.m_blockScale.sx = v; }),
        MLeaderStyleRows::prop<double>(
            49, [](const OdDbMLeaderStyleImpl& d) { return d.m_blockScale.sy; },
            [](OdDbMLeaderStyleImpl& d, double v) { d.m_blockScale.sy = v; }),
        MLeaderStyleRows::prop<double>(
            140, [](const OdDbMLeaderStyleImpl& d) { return d.m_blockScale.sz; },
            [](OdDbMLeaderStyleImpl& d, double v) { d.m_blockScale.sz = v; }),
        MLeaderStyleRows::field(293, &OdDbMLeaderStyleImpl::m_blockScaleEnabled),
        MLeaderStyleRows::field(141, &OdDbMLeaderStyleImpl::m_blockRotation),
        MLeaderStyleRows::field(294, &OdDbMLeaderStyleImpl::m_blockRotationEnabled),
        MLeaderStyleRows::field(177, &OdDbMLeaderStyleImpl::m_blockConnection),
        MLeaderStyleRows::field(142, &OdDbMLeaderStyleImpl::m_scale),
        MLeaderStyleRows::field(295, &OdDbMLeaderStyleImpl::m_overwriteProperty),
        MLeaderStyleRows::field(296, &OdDbMLeaderStyleImpl::m_annotative),
        MLeaderStyleRows::field(143, &OdDbMLeaderStyleImpl::m_breakGap),
        MLeaderStyleRows::field(271, &OdDbMLeaderStyleImpl::m_textAttachmentDirection).since(29),
        MLeaderStyleRows::field(272, &OdDbMLeaderStyleImpl::m_textAttachmentBottom).since(29),
        MLeaderStyleRows::field(273, &OdDbMLeaderStyleImpl::m_textAttachmentTop).since(29),
    });

// A name a style may have: at most 254 characters, none of <>/\":;*+?|, among them.
bool validName(const OdString& name)
{
  // A length above 65534 throws instead of returning false; setName, which calls this, answers
  // both with eInvalidInput.
  if (name.getLength() > 65534) throw OdError(eInvalidInput);
  // The empty name is refused too; 254 characters still pass, 255 do not.
  if (name.isEmpty() || name.getLength() > 254) return false;
  // Without the escapes the list holds one backslash and one double quote. A space is not in it,
  // so "My Style" passes, while "A/B" fails at its second character.
  const OdString bad(OD_T("<>/\\\":;*+?|,"));
  for (int i = 0; i < name.getLength(); ++i)
    if (bad.find(name[i]) >= 0) return false;
  return true;
}

// Opens the dictionary that owns the style in the mode the caller needs: getName reads, setName
// writes. Callers need no null test, since an owner that is no dictionary throws
// eInvalidOwnerObject.
OdDbDictionaryPtr ownerDictionary(const OdDbObject* style, OdDbObject::OpenMode mode)
{
  // A style that has no owner yet ends here, so it has neither a name to read nor one to change.
  if (style->ownerId().isNull()) throw OdError(eOwnerNotSet);
  OdDbDictionaryPtr owner = OdDbDictionary::castFrom(style->ownerId().openObject(mode).get());
  if (owner.isNull()) throw OdError(eInvalidOwnerObject);
  return owner;
}
}  // namespace

// ---- the style as a whole --------------------------------------------------------------------

OdString OdDbMLeaderStyle::getName() const
{
  assertReadEnabled();
  // The name is looked up by the style's id on each call, so a rename made through the dictionary
  // shows at once.
  return ownerDictionary(this, OdDbObject::kForRead)->nameAt(objectId());
}

void OdDbMLeaderStyle::setName(const OdString& name)
{
  // Tested before the dictionary is opened for write, so a bad name does not touch it.
  if (!validName(name)) throw OdError(eInvalidInput);
  // Read access to the style is enough, because a rename changes the owner's entry and no field of
  // the style.
  assertReadEnabled();
  OdDbDictionaryPtr owner = ownerDictionary(this, OdDbObject::kForWrite);
  // Refuses a name that is already in the dictionary, and with it the style's own present name.
  if (owner->has(name)) throw OdError(eInvalidInput);
  if (!owner->setName(owner->nameAt(objectId()), name)) throw OdError(eInvalidInput);
}

// Adds the style to the database's dictionary of multileader styles and returns its id. For a
// style that already has an id, the name is only tested for being empty and the database is not
// looked at: the call returns that id and neither renames nor moves the style.
OdDbObjectId OdDbMLeaderStyle::postMLeaderStyleToDb(OdDbDatabase* database, const OdString& name)
{
  if (name.isEmpty()) throw OdError(eInvalidInput);
  if (!objectId().isNull()) return objectId();
  if (!database) throw OdError(eNoDatabase);
  OdDbDictionaryPtr styles =
      OdDbDictionary::castFrom(database->getMLeaderStyleDictionaryId(true).openObject(OdDbObject::kForWrite).get());
  if (styles.isNull()) throw OdError(eNotThatKindOfClass);
  return styles->setAt(name, this);
}

void OdDbMLeaderStyle::setDatabaseDefaults(OdDbDatabase* database)
{
  // Null means the style's own database. A style that is in none needs the argument, otherwise
  // eNoDatabase is thrown before anything is changed.
  OdDbDatabase* db = database ? database : this->database();
  if (!db) throw OdError(eNoDatabase);
  OdDbMLeaderStyleImpl* impl = writeImpl(this);
  // Text style and linetype come from the drawing's current settings, while arrowhead and block
  // become null ids.
  impl->m_textStyleId = db->getTEXTSTYLE();
  impl->m_leaderLineTypeId = db->getCELTYPE();
  impl->m_arrowheadId = OdDbObjectId();
  impl->m_blockId = OdDbObjectId();
  // Any MEASUREMENT other than 0 selects the metric sizes: with 1 the text height becomes 4.0,
  // with 0 it becomes 0.18.
  impl->applyDefaults(db->getMEASUREMENT() != 0);
}

// ---- accessors -------------------------------------------------------------------------------

OdString OdDbMLeaderStyle::description() const { return readImpl(this)->m_description; }
void OdDbMLeaderStyle::setDescription(const OdString& description) { writeImpl(this)->m_description = description; }
OdInt32 OdDbMLeaderStyle::styleFlags() const { return readImpl(this)->m_styleFlags; }
void OdDbMLeaderStyle::setStyleFlags(OdInt32 flags) { writeImpl(this)->m_styleFlags = flags; }

OdInt16 OdDbMLeaderStyle::firstSegmentAngleConstraint() const
{
  // The conversion to OdInt16 cuts off the fraction: an angle of 0.3 radians from a file gives 0.3
  // / 0.2618 = 1.146 and is reported as step 1.
  return OdInt16(readImpl(this)->m_firstSegmentAngle / kStep);
}

void OdDbMLeaderStyle::setFirstSegmentAngleConstraint(OdInt16 step)
{
  // The unsigned cast folds two tests into one: -1 becomes 65535 and fails just as 13 does. Steps
  // 0 to 12 stand for 0 to 180 degrees, so step 3 is stored as about 0.785 radians. Any other step
  // stores 0.0 without an error and reads back as step 0.
  writeImpl(this)->m_firstSegmentAngle = OdUInt16(step) <= 12 ? step * kStep : 0.0;
}

OdInt16 OdDbMLeaderStyle::secondSegmentAngleConstraint() const
{
  // Cuts to whole steps as for the first segment, so an angle between two steps is reported as the
  // lower one.
  return OdInt16(readImpl(this)->m_secondSegmentAngle / kStep);
}

void OdDbMLeaderStyle::setSecondSegmentAngleConstraint(OdInt16 step)
{
  // The range rule of the first segment holds here as well: step 13 stores 0.0.
  writeImpl(this)->m_secondSegmentAngle = OdUInt16(step) <= 12 ? step * kStep : 0.0;
}

OdInt16 OdDbMLeaderStyle::textAttachmentType(int direction) const
{
  // attachment is not const because the setter writes through its pointer. Here the pointer is
  // only read, so the cast changes nothing in the style.
  return *const_cast<OdDbMLeaderStyleImpl*>(readImpl(this))->attachment(direction);
}

// The type is stored as given; only the direction is checked, and that happens after the style has
// been taken for write.
void OdDbMLeaderStyle::setTextAttachmentType(OdInt16 type, int direction)
{
  *writeImpl(this)->attachment(direction) = type;
}

OdCmColor OdDbMLeaderStyle::textColor() const { return implOf(this)->m_textColor; }
void OdDbMLeaderStyle::setTextColor(const OdCmColor& color) { writeImpl(this)->m_textColor = color; }
bool OdDbMLeaderStyle::overwritePropertyValue() const { return readImpl(this)->m_overwriteProperty; }

void OdDbMLeaderStyle::setArrowheadByName(const OdString& name)
{
  OdDbObjectId block;
  odDbGetArrowheadBlockId(block, name, database());
  // An unresolved name throws before setArrowheadId is reached, so the style keeps its old
  // arrowhead.
  if (block.isNull()) throw OdError(eInvalidInput);
  setArrowheadId(block);
}

void OdDbMLeaderStyle::setBlockByName(const OdString& name)
{
  OdDbDatabase* db = database();
  if (!db) throw eNoDatabase;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  // A missing block table and an unknown name both end as a null id and share the error below; the
  // stored block then stays as it was.
  const OdDbObjectId block = blocks.isNull() ? OdDbObjectId() : blocks->getAt(name);
  if (block.isNull()) throw OdError(eInvalidInput);
  setBlockId(block);
}

OdInt16 OdDbMLeaderStyle::contentType() const { return readImpl(this)->m_contentType; }
// The plain setters from here on store what they are given without a range check. Of these values,
// audit later looks only at the three colours and the point limit.
void OdDbMLeaderStyle::setContentType(OdInt16 value) { writeImpl(this)->m_contentType = value; }
OdInt16 OdDbMLeaderStyle::drawMLeaderOrderType() const { return readImpl(this)->m_drawMLeaderOrder; }
void OdDbMLeaderStyle::setDrawMLeaderOrderType(OdInt16 value) { writeImpl(this)->m_drawMLeaderOrder = value; }
OdInt16 OdDbMLeaderStyle::drawLeaderOrderType() const { return readImpl(this)->m_drawLeaderOrder; }
void OdDbMLeaderStyle::setDrawLeaderOrderType(OdInt16 value) { writeImpl(this)->m_drawLeaderOrder = value; }
OdInt32 OdDbMLeaderStyle::maxLeaderSegmentPoints() const { return readImpl(this)->m_maxLeaderPoints; }
void OdDbMLeaderStyle::setMaxLeaderSegmentPoints(OdInt32 value) { writeImpl(this)->m_maxLeaderPoints = value; }
OdInt16 OdDbMLeaderStyle::leaderLineType() const { return readImpl(this)->m_leaderLineType; }
void OdDbMLeaderStyle::setLeaderLineType(OdInt16 value) { writeImpl(this)->m_leaderLineType = value; }
OdCmColor OdDbMLeaderStyle::leaderLineColor() const { return readImpl(this)->m_leaderLineColor; }
void OdDbMLeaderStyle::setLeaderLineColor(const OdCmColor& value) { writeImpl(this)->m_leaderLineColor = value; }
OdDbObjectId OdDbMLeaderStyle::leaderLineTypeId() const { return readImpl(this)->m_leaderLineTypeId; }
void OdDbMLeaderStyle::setLeaderLineTypeId(const OdDbObjectId& value) { writeImpl(this)->m_leaderLineTypeId = value; }
OdInt32 OdDbMLeaderStyle::leaderLineWeight() const { return readImpl(this)->m_leaderLineWeight; }
void OdDbMLeaderStyle::setLeaderLineWeight(OdInt32 value) { writeImpl(this)->m_leaderLineWeight = value; }
bool OdDbMLeaderStyle::enableLanding() const { return readImpl(this)->m_landingEnabled; }
void OdDbMLeaderStyle::setEnableLanding(bool value) { writeImpl(this)->m_landingEnabled = value; }
double OdDbMLeaderStyle::landingGap() const { return readImpl(this)->m_landingGap; }
void OdDbMLeaderStyle::setLandingGap(double value) { writeImpl(this)->m_landingGap = value; }
bool OdDbMLeaderStyle::enableDogleg() const { return readImpl(this)->m_doglegEnabled; }
void OdDbMLeaderStyle::setEnableDogleg(bool value) { writeImpl(this)->m_doglegEnabled = value; }
double OdDbMLeaderStyle::doglegLength() const { return readImpl(this)->m_doglegLength; }
void OdDbMLeaderStyle::setDoglegLength(double value) { writeImpl(this)->m_doglegLength = value; }
OdDbObjectId OdDbMLeaderStyle::arrowheadId() const { return readImpl(this)->m_arrowheadId; }
void OdDbMLeaderStyle::setArrowheadId(const OdDbObjectId& value) { writeImpl(this)->m_arrowheadId = value; }
double OdDbMLeaderStyle::arrowheadSize() const { return readImpl(this)->m_arrowheadSize; }
void OdDbMLeaderStyle::setArrowheadSize(double value) { writeImpl(this)->m_arrowheadSize = value; }
OdString OdDbMLeaderStyle::defaultMTextContents() const { return readImpl(this)->m_defaultText; }
void OdDbMLeaderStyle::setDefaultMTextContents(const OdString& value) { writeImpl(this)->m_defaultText = value; }
OdDbObjectId OdDbMLeaderStyle::textStyleId() const { return readImpl(this)->m_textStyleId; }
void OdDbMLeaderStyle::setTextStyleId(const OdDbObjectId& value) { writeImpl(this)->m_textStyleId = value; }
OdInt16 OdDbMLeaderStyle::textAngleType() const { return readImpl(this)->m_textAngleType; }
void OdDbMLeaderStyle::setTextAngleType(OdInt16 value) { writeImpl(this)->m_textAngleType = value; }
OdInt16 OdDbMLeaderStyle::textAlignmentType() const { return readImpl(this)->m_textAlignmentType; }
void OdDbMLeaderStyle::setTextAlignmentType(OdInt16 value) { writeImpl(this)->m_textAlignmentType = value; }
bool OdDbMLeaderStyle::textAlignAlwaysLeft() const { return readImpl(this)->m_textAlwaysLeft; }
void OdDbMLeaderStyle::setTextAlignAlwaysLeft(bool value) { writeImpl(this)->m_textAlwaysLeft = value; }
double OdDbMLeaderStyle::textHeight() const { return readImpl(this)->m_textHeight; }
void OdDbMLeaderStyle::setTextHeight(double value) { writeImpl(this)->m_textHeight = value; }
bool OdDbMLeaderStyle::enableFrameText() const { return readImpl(this)->m_textFrame; }
void OdDbMLeaderStyle::setEnableFrameText(bool value) { writeImpl(this)->m_textFrame = value; }
double OdDbMLeaderStyle::alignSpace() const { return readImpl(this)->m_alignSpace; }
void OdDbMLeaderStyle::setAlignSpace(double value) { writeImpl(this)->m_alignSpace = value; }
OdDbObjectId OdDbMLeaderStyle::blockId() const { return readImpl(this)->m_blockId; }
void OdDbMLeaderStyle::setBlockId(const OdDbObjectId& value) { writeImpl(this)->m_blockId = value; }
OdCmColor OdDbMLeaderStyle::blockColor() const { return readImpl(this)->m_blockColor; }
void OdDbMLeaderStyle::setBlockColor(const OdCmColor& value) { writeImpl(this)->m_blockColor = value; }
OdGeScale3d OdDbMLeaderStyle::blockScale() const { return readImpl(this)->m_blockScale; }
void OdDbMLeaderStyle::setBlockScale(const OdGeScale3d& value) { writeImpl(this)->m_blockScale = value; }
bool OdDbMLeaderStyle::enableBlockScale() const { return readImpl(this)->m_blockScaleEnabled; }
void OdDbMLeaderStyle::setEnableBlockScale(bool value) { writeImpl(this)->m_blockScaleEnabled = value; }
double OdDbMLeaderStyle::blockRotation() const { return readImpl(this)->m_blockRotation; }
// Radians, stored as given and not brought into a single turn.
void OdDbMLeaderStyle::setBlockRotation(double value) { writeImpl(this)->m_blockRotation = value; }
bool OdDbMLeaderStyle::enableBlockRotation() const { return readImpl(this)->m_blockRotationEnabled; }
void OdDbMLeaderStyle::setEnableBlockRotation(bool value) { writeImpl(this)->m_blockRotationEnabled = value; }
OdInt16 OdDbMLeaderStyle::blockConnectionType() const { return readImpl(this)->m_blockConnection; }
void OdDbMLeaderStyle::setBlockConnectionType(OdInt16 value) { writeImpl(this)->m_blockConnection = value; }
double OdDbMLeaderStyle::scale() const { return readImpl(this)->m_scale; }
void OdDbMLeaderStyle::setScale(double value) { writeImpl(this)->m_scale = value; }
bool OdDbMLeaderStyle::annotative() const { return readImpl(this)->m_annotative; }
void OdDbMLeaderStyle::setAnnotative(bool value) { writeImpl(this)->m_annotative = value; }
double OdDbMLeaderStyle::breakGapSize() const { return readImpl(this)->m_breakGap; }
void OdDbMLeaderStyle::setBreakGapSize(double value) { writeImpl(this)->m_breakGap = value; }
OdInt16 OdDbMLeaderStyle::textAttachmentDirection() const { return readImpl(this)->m_textAttachmentDirection; }
void OdDbMLeaderStyle::setTextAttachmentDirection(OdInt16 value) { writeImpl(this)->m_textAttachmentDirection = value; }
// Reads m_newerRelease, which matters in this code only when prepareForSave decides whether to
// write the 2012 run.
bool OdDbMLeaderStyle::roundTrip2012Flag() const { return readImpl(this)->m_newerRelease; }
void OdDbMLeaderStyle::setRoundTrip2012Flag(bool value) { writeImpl(this)->m_newerRelease = value; }

// ---- closing and audit -----------------------------------------------------------------------

void OdDbMLeaderStyle::subClose()
{
  // Taken before the base class closes the object, because the three tests describe the open state
  // that this call ends. A new style without an id, one in no database, gets no mark.
  const bool first = isNewObject() && isWriteEnabled() && !objectId().isNull();
  OdDbObject::subClose();
  if (first) stampMLeaderVersion(this);
}

void OdDbMLeaderStyle::audit(OdDbAuditInfo* info)
{
  OdDbObject::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbMLeaderStyleImpl* impl = implOf(this);
  int errors = 0;
  // Each bad colour counts as an error of its own, so together with the point limit one style can
  // add up to four.
  for (OdCmColor* color : {&impl->m_textColor, &impl->m_leaderLineColor, &impl->m_blockColor}) {
    // Only a colour given by index is tested. Index 256 still passes, 257 is reported.
    if (!color->isByACI() || (color->colorIndex() >= 0 && color->colorIndex() <= 256)) continue;
    OdString value;
    value.format(OD_T("%d"), int(color->colorIndex()));
    OdDbAccess::auditPrintError(info, this, OdString(OD_T("Color value")), value, odDbFormatMessage(eSetToNull));
    ++errors;
    // The report is made in either mode; write access is asked for only when something is to be
    // changed.
    if (fix) {
      assertWriteEnabled();
      *color = OdCmColor::constructWithMethod(0xC0);
    }
  }
  // A count of 0 is reported as "Segments amount 0" with "Not 1..5000" and, when fixing, becomes
  // 2, the value applyDefaults gives.
  if (impl->m_maxLeaderPoints < 1 || impl->m_maxLeaderPoints > 5000) {
    OdString value, range, fallback;
    value.format(OD_T("Segments amount %d"), int(impl->m_maxLeaderPoints));
    range.format(OD_T("Not %d..%d"), 1, 5000);
    fallback.format(OD_T("Set to %d"), 2);
    OdDbAccess::auditPrintError(info, this, value, range, fallback);
    ++errors;
    if (fix) {
      assertWriteEnabled();
      impl->m_maxLeaderPoints = 2;
    }
  }
  // The totals are passed on once at the end. With fixing on, each error counted above has also
  // been changed, so the same number serves as found and as fixed.
  if (!errors) return;
  OdDbAccess::auditErrorsFound(info, errors);
  if (fix) OdDbAccess::auditErrorsFixed(info, errors);
}

// ---- filing ----------------------------------------------------------------------------------

ODDB_DEFINE_FILING_FORMS(OdDbMLeaderStyle, OdDbObject, kStyleDxf, OWN, DEF, DEF, DEF, NONE, NONE)

OdResult OdDbMLeaderStyle::readDwgFields(OdDbDwgFiler* filer)
{
  // The common part has to come first: the test for the version mark below depends on the extended
  // data read with it.
  const OdResult result = OdDbObject::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbMLeaderStyleImpl* impl = implOf(this);
  OdInt32 maintenance = 0;
  const int version = filer->fileVersion(&maintenance);
  // The opposite of the later-form test in fileDwg, without the second-pass flag, which is false
  // at this point. It decides whether a failed reading gets a second try.
  const bool older = !(version > kDbRelease2007 || (version == kDbRelease2007 && maintenance > 21) || hasVersionMark(this));
  // Taken after the common part, so a second try starts at the style's own fields and does not run
  // the base class again.
  const OdDbDwgFiler::ReadPositions start = filer->readPositions();
  try {
    DwgReader io(filer, this);
    fileDwg(io, *impl, this);
    // For a later-form record this result is final, good or bad; an older one ends here only on
    // success.
    if (!older || io.status() == eOk) return io.status();
  } catch (const OdError& e) {
    // Only eObjectImproperlyRead on an older record leads on to the second try. Any other
    // exception goes to the caller.
    if (!older || e.code() != eObjectImproperlyRead) throw;
  }
  // A file's record without the version mark that does not read whole in the older form: other
  // programs write the later form's text angle type and always-left flag without the mark. The
  // record is read again in that form.
  filer->restoreReadPositions(start);
  // Makes fileDwg take the later form although release and mark say otherwise. The flag must be
  // false again on every way out, or the next older record read into this style would be taken in
  // the later form at once; hence the catch that clears it and throws on.
  impl->m_readingLaterForm = true;
  // A new reader, since the first one may hold a failed status. Values left by the first pass do
  // no harm to a successful second one, because the later form contains every field of the older
  // form and sets it again.
  DwgReader io(filer, this);
  try {
    fileDwg(io, *impl, this);
  } catch (...) {
    impl->m_readingLaterForm = false;
    throw;
  }
  impl->m_readingLaterForm = false;
  return io.status();
}

// ---- older releases --------------------------------------------------------------------------

void OdDbMLeaderStyleImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // Without a database there is no setting to ask, and the save goes on as if round trip were off.
  const bool roundTrip = database() && OdDbAccess::saveRoundTrip(database());
  // Saving to R14 erases the style when round trip is off and goes on to the proxy when it is on;
  // saving to R12 erases it in both cases.
  if (version <= kDbRelease12 || (version <= kDbRelease14 && !roundTrip)) {
    if (!object->isErased()) object->erase();
    return;
  }
  if (version <= kDbRelease14) {
    // With saveType 0 the style stays as it is; the other save types put a proxy in its place.
    if (saveType == 0) return;
    // The proxy is made only where the DWG streams are installed; without them the style
    // goes as with the setting off.
    OdDbProxyObjectPtr proxy = odDbCreateProxyForVersion(object, version);
    if (proxy.isNull()) {
      object->erase();
      return;
    }
    // The proxy takes the place of the style here, so the preparation continues on the proxy's
    // implementation and nothing below may run for the old object.
    object->handOverTo(proxy.get(), true, true);
    OdDbObjectImpl::getImpl(proxy.get())->prepareForSave(proxy.get(), saveType, version);
    return;
  }
  // From here on the target is newer than R14. With round trip off, the values it cannot hold are
  // not written anywhere.
  if (!roundTrip) return;
  OdDbRoundTripChain runs;
  // This block and the next are independent. Saving to 2010 can write only the 2012 run, saving to
  // 2007 or older both, the 2012 run first: with the flag set, direction 1 and both other values
  // 9, the chain holds the codes 102, 298, 102, 272.
  if (version <= kDbRelease2010 && m_newerRelease) {
    runs.text(102, kRun2012);
    runs.add(298)->setBool(true);
  }
  // 0, 9 and 9 are the defaults of the three fields; the run is written as soon as one of them
  // differs.
  if (version <= kDbRelease2007 && (m_textAttachmentDirection != 0 || m_textAttachmentBottom != 9 || m_textAttachmentTop != 9)) {
    runs.text(102, kRun2010);
    // The codes here are one above those of the DXF table: direction, bottom and top are 272, 273
    // and 274 in the run, but 271, 272 and 273 in the table. completeLoad expects the ones used
    // here.
    if (m_textAttachmentDirection != 0) runs.int16(272, m_textAttachmentDirection);
    if (m_textAttachmentBottom != 9) runs.int16(273, m_textAttachmentBottom);
    if (m_textAttachmentTop != 9) runs.int16(274, m_textAttachmentTop);
  }
  // Adding the runs changes the style, which may be open only for read at this point.
  if (!object->isWriteEnabled()) object->upgradeOpen();
  odDbAppendRoundTrip(object, runs);
}

void OdDbMLeaderStyleImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectImpl::completeLoad(object, loadType, version);
  // The mark and the stored round-trip rest both change the style, so write access is obtained
  // before either.
  if (!object->isWriteEnabled()) object->upgradeOpen();
  stampMLeaderVersion(object);
  OdDbDictionaryPtr dictionary;
  OdSmartPtr<OdDbXrecord> xrecord;
  // Without round-trip data the fields keep what the record or the defaults gave them.
  if (!odDbOpenRoundTrip(object, dictionary, xrecord)) return;
  OdResBufPtr item = xrecord->rbChain();
  // Each pass takes one run, from its 102 marker to the next 102 or the end of the chain. The
  // inner loop leaves item on that next marker, so this loop does not advance by itself.
  while (!item.isNull() && item->restype() == 102) {
    // Settled before the inner loop, which moves item away from the marker.
    const bool run2010 = odDbIsRoundTripMarker(item, kRun2010);
    if (!run2010 && !odDbIsRoundTripMarker(item, kRun2012)) return;  // another application's run: kept
    for (item = item->next(); !item.isNull() && item->restype() != 102; item = item->next()) {
      const int code = item->restype();
      // A code counts only within its own run, so a 298 in the 2010 run is passed over, as is any
      // code not listed here.
      if (run2010 && code == 272) m_textAttachmentDirection = item->getInt16();
      else if (run2010 && code == 273) m_textAttachmentBottom = item->getInt16();
      else if (run2010 && code == 274) m_textAttachmentTop = item->getInt16();
      else if (!run2010 && code == 298) m_newerRelease = item->getBool();
    }
  }
  // Not reached when a foreign run was met. The empty rest says that nothing of the chain is left
  // to keep: the values now live in the fields, and prepareForSave builds the runs anew from them.
  odDbStoreRoundTripRest(object, dictionary, xrecord, OdResBufPtr());
}
