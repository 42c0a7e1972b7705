// Dimension styles in DXF and R12 DXF: every variable under its own group code, the legacy
// unit and fit values for R14 and older, and arrows by block name.
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// The integer of a group by the width DXF gives its code.
int readDxfInteger(OdDbDxfFiler* filer, int code)
{
  // The width must match what the filer expects for the code: 288 is read as a byte, 290 as a
  // boolean, 90 as 32 bits, and 71 or 171 as 16 bits. Codes outside the three ranges fall through
  // to 16 bits.
  if (code >= 280 && code <= 289) return filer->readUInt8();
  if (code >= 290 && code <= 299) return filer->readBool() ? 1 : 0;
  if (code >= 90 && code <= 99) return filer->readInt32();
  return filer->readInt16();
}

// Flags arrive as integers under codes such as 71 and as a real boolean under 290; any value but 0
// counts as on.
void readDxfValue(OdDbDxfFiler* filer, int code, bool& value) { value = readDxfInteger(filer, code) != 0; }
void readDxfValue(OdDbDxfFiler* filer, int code, OdUInt8& value) { value = OdUInt8(readDxfInteger(filer, code)); }
void readDxfValue(OdDbDxfFiler* filer, int code, OdInt16& value) { value = OdInt16(readDxfInteger(filer, code)); }
void readDxfValue(OdDbDxfFiler* filer, int code, OdInt32& value) { value = OdInt16(readDxfInteger(filer, code)); }
// Reals, texts and ids need no width choice, so the code is not used.
void readDxfValue(OdDbDxfFiler* filer, int, double& value) { value = filer->readDouble(); }
void readDxfValue(OdDbDxfFiler* filer, int, OdString& value) { value = filer->readString(); }
void readDxfValue(OdDbDxfFiler* filer, int, OdDbObjectId& value) { value = filer->readObjectId(); }
// Colours 176 to 178: an index outside 0 to 257 is reported and read as by layer.
void readDxfValue(OdDbDxfFiler* filer, int, OdCmColor& value)
{
  // 0 (by block), 256 (by layer) and 257 are inside the accepted range. An index of 300 or -1
  // draws a warning and becomes 256, and the load goes on.
  OdInt16 index = filer->readInt16();
  if (index < 0 || index > 257) {
    OdString text;
    text.format(OD_T("Color index %d"), int(index));
    OdDbAccess::warning(filer->database(), text);
    index = 256;
  }
  value.setColorIndex(index);
}


// Each variable read under its group code, through its setter.
#define DIMVAR(order, NAME, Name, name, groupCode, Type, imperial, metric) \
  void read_##name(OdDbDxfFiler* filer, OdDbDimStyleTableRecordImpl& d, OdDbObject*)           \
  {                                                                      \
    Type value = d.name();                                               \
    readDxfValue(filer, groupCode, value);                               \
    d.set##Name(value);                                                  \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

// Groups 5, 6 and 7 carry dimblk, dimblk1 and dimblk2. All three are written even when an arrow is
// null, which gives an empty string.
void writeArrowNames(OdDbDxfFiler* filer, const OdDimensionInfo& d)
{
  for (int which = 0; which < 3; ++which) filer->writeString(5 + which, odDbGetArrowheadName(odDbArrowBlockOf(d, which)));
}

// The groups that R12 and R14 write for all their values (40 to 48, 140 to 147, 71 to 78,
// 170 to 175, 176 to 178).
void writeOldReleaseGroups(OdDbDxfFiler* filer, const OdDimensionInfo& d)
{
  // The position in the array decides the group, so the order is fixed: dimscale goes to 40,
  // dimasz to 41, and dimtm, at index 8, to 48.
  const double reals[] = {d.dimscale(), d.dimasz(), d.dimexo(), d.dimdli(), d.dimexe(), d.dimrnd(), d.dimdle(), d.dimtp(),
                          d.dimtm()};
  for (int i = 0; i < 9; ++i) filer->writeDouble(40 + i, reals[i]);
  // Counted from 140 in the same way: dimlfac is at index 4 and goes to 144, dimgap at index 7 to
  // 147.
  const double more[] = {d.dimtxt(), d.dimcen(), d.dimtsz(), d.dimaltf(), d.dimlfac(), d.dimtvp(), d.dimtfac(), d.dimgap()};
  for (int i = 0; i < 8; ++i) filer->writeDouble(140 + i, more[i]);
  // The six flags fill 71 to 76; 77 and 78 follow separately because they hold numbers, not flags.
  const bool flags[] = {d.dimtol(), d.dimlim(), d.dimtih(), d.dimtoh(), d.dimse1(), d.dimse2()};
  for (int i = 0; i < 6; ++i) filer->writeInt16(71 + i, flags[i] ? 1 : 0);
  filer->writeInt16(77, d.dimtad());
  filer->writeInt16(78, d.dimzin());
  filer->writeInt16(170, d.dimalt() ? 1 : 0);
  filer->writeInt16(171, d.dimaltd());
  // Groups 172 to 175: dimsah, at index 1, goes to 173.
  const bool others[] = {d.dimtofl(), d.dimsah(), d.dimtix(), d.dimsoxd()};
  for (int i = 0; i < 4; ++i) filer->writeInt16(172 + i, others[i] ? 1 : 0);
  // Only the index is written, so a colour given in another way is reduced to it.
  filer->writeInt16(176, d.dimclrd().colorIndex());
  filer->writeInt16(177, d.dimclre().colorIndex());
  filer->writeInt16(178, d.dimclrt().colorIndex());
}

// Arrows by name: kept for the load's fix-up in R12 and while the block table is not read
// yet, else looked up at once (also when no loader runs fix-ups).
void readArrow(OdDbDxfFiler* filer, OdDbDimStyleTableRecordImpl& d, int which)
{
  // The string is read before anything is decided, so the group is consumed on both paths.
  const OdString name = filer->readString();
  // A null block table id means that table has not been read. Looking the name up then could not
  // find the file's own block.
  const bool later = d.m_dxfKeepArrowNames || OdDbAccess::blockTableId(filer->database()).isNull();
  // Without a loader nobody would pick up a kept name, so the lookup happens now even if it was
  // asked to wait.
  if (later && odDbDxfLoaderOf(filer)) {
    d.m_dxfArrowNames[which] = name;
    return;
  }
  // An empty or unknown name stores a null arrow here, while the fix-up skips empty names.
  odDbSetArrowBlock(d, which, odDbArrowBlockIdByName(filer->database(), name));
}

// The fix-up of a record read from DXF, run when the whole file is read: the text style of a
// record that named none (the first text style; the current one for R12) and the arrows
// named before the block table was read. Stores directly: no checks, no change marks.
class DimStyleDxfLoadResolver : public DxfLoadResolver
{
public:
  // kRead leaves the text style as the file gave it, and the fix-up then only handles arrows.
  enum TextStyle { kRead = 0, kFirst = 1, kCurrent = 2 };
  DimStyleDxfLoadResolver(const OdDbObjectId& record, TextStyle mode, const OdString* names)
      : m_record(record), m_mode(mode)
  {
    // The names are copied because the record's own array is cleared at the start of its next
    // read.
    for (int i = 0; i < 3; ++i) m_names[i] = names[i];
  }
  void resolve() override
  {
    // The record may have been erased between its reading and the end of the load; there is then
    // nothing to fix.
    if (m_record.isErased()) return;
    OdDbObjectPtr object = m_record.openObjectOrThrow(OdDbObject::kForWrite);
    // The raw pointer relies on object, which keeps the record open for write until the function
    // ends.
    OdDbDimStyleTableRecord* record = OdDbDimStyleTableRecord::castFrom(object.get()).get();
    if (!record) throw OdError_NotThatKindOfClass(object->isA(), OdDbDimStyleTableRecord::desc());
    OdDimensionInfo& d = odDbDimVarsOf(record);
    OdDbDatabase* database = m_record.database();
    // The style is looked up only now, so the file's text styles are present whatever the order of
    // its tables.
    if (m_mode == kFirst) d.setDimtxsty(OdDbAccess::firstTextStyleId(database));
    else if (m_mode == kCurrent) d.setDimtxsty(OdDbAccess::textStyleId(database));
    // An empty slot means no name was kept, and the arrow set during reading stays. By now the
    // file's blocks are known, so a standard arrowhead is built only if the file did not bring it.
    for (int which = 0; which < 3; ++which)
      if (!m_names[which].isEmpty()) odDbSetArrowBlock(d, which, odDbArrowBlockIdByName(database, m_names[which]));
  }

private:
  // An id is held, not a pointer, so the record need not stay open until the load ends.
  OdDbObjectId m_record;
  TextStyle m_mode;
  // In the slots of odDbSetArrowBlock: dimblk, dimblk1, dimblk2.
  OdString m_names[3];
};

// Queues the fix-up with the loader, when the filer has one.
void queueFixUp(OdDbDxfFiler* filer, const OdDbObject* record, OdDbDimStyleTableRecordImpl& d,
                DimStyleDxfLoadResolver::TextStyle mode)
{
  // A filer without a loader queues nothing. Arrows were then looked up at once by readArrow, and
  // a missing text style stays as it was.
  if (OdDbDxfResolverQueue* loader = odDbDxfLoaderOf(filer))
    loader->addResolver(new DimStyleDxfLoadResolver(record->objectId(), mode, d.m_dxfArrowNames));
}

// The fill colour (70) follows the fill mode (69) when it is set.
void readFill(OdDbDxfFiler* filer, OdDbDimStyleTableRecordImpl& d, OdDbObject* object)
{
  // Group 70 is also the code of the record's flags. Right after 69 it is the fill colour instead,
  // so it has to be taken here before the row for 70 sees it.
  d.setDimtfill(filer->readInt16());
  // Looking at the next code consumes it, so it is pushed back in both branches: for the colour to
  // read, or for the next row to match.
  if (filer->nextCode() == 70) {
    filer->pushBack();
    OdCmColor color = d.dimtfillclr();
    color.readDxf(filer, 8, object);
    d.setDimtfillclr(color);
  } else {
    filer->pushBack();
  }
}

// A bag filer gets groups that a file of R2000 or later does not: the arrow names, group 270, and
// colours even when they are by block.
bool isBag(OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

// The rows of the legacy forms (R12 and R14 and older) are read in R12 too.
DxfRow legacy(DxfRow row)
{
  // Chosen by code, so every row can be passed through. 178, 48 and 78 are opened to R12; 179, 49,
  // 79, 270 and 340 come back unchanged.
  const int c = row.m_code;
  const bool r12 = c == 2 || c == 70 || (c >= 3 && c <= 7) || (c >= 40 && c <= 48) || (c >= 140 && c <= 147) ||
                   (c >= 71 && c <= 78) || (c >= 170 && c <= 178);
  if (r12) row.r12();
  return row;
}

using DimStyleTableRecordRows = DxfRows<OdDbDimStyleTableRecordImpl>;
// The expression is written in terms of d, the lambda's parameter, so the macros below work only
// with that name.
#define DS_GET(Type, expr) [](const OdDbDimStyleTableRecordImpl& d) { return Type(expr); }
// A value from R2000 on, left out at its default.
#define DS_REAL(code, name, def)                                            \
  DimStyleTableRecordRows::computed<double>(code, DS_GET(double, d.name())) \
      .wire(kDxfDouble)                                                     \
      .opt(def)                                                             \
      .since(22)
// From version 22 on. The older forms of the same groups stop at 21, so no version gets a group
// from both. Flags are given as 1 or 0 because the row holds an integer.
#define DS_INT(code, expr, def) \
  DimStyleTableRecordRows::computed<int>(code, DS_GET(int, expr)).opt(def).since(22)
// As DS_INT, but one byte wide, matching how readDxfInteger reads 280 to 289.
#define DS_BYTE(code, expr, def) \
  DimStyleTableRecordRows::computed<int>(code, DS_GET(int, expr)).wire(DxfRow::kUInt8).opt(def).since(22)
#define DS_ID(code, name) \
  DimStyleTableRecordRows::computed<OdDbObjectId>(code, DS_GET(OdDbObjectId, d.name())).opt().since(22)
// A value of R13 and R14, always written.
#define DS_OLD_INT(code, expr) \
  DimStyleTableRecordRows::computed<int>(code, DS_GET(int, expr)).since(17).upTo(21)
// The byte form for versions 17 to 21. It has no default, so a reader of these releases finds the
// value even when it is 0.
#define DS_OLD_BYTE(code, expr) \
  DimStyleTableRecordRows::computed<int>(code, DS_GET(int, expr)).wire(DxfRow::kUInt8).since(17).upTo(21)

// One table serves both directions. Rows with a reader and a null writer handle incoming groups;
// the later rows write, and their order is the order in the file. A code may therefore appear
// several times, for reading and for separate version ranges. A new variable needs its writing row
// here, while its plain reader comes from OdDimVars.def.
const DxfTable<OdDbDimStyleTableRecordImpl> kDimStyleDxf(
    OD_T("AcDbDimStyleTableRecord"),
    {
        // Reading: the name, flags, arrows, fill and legacy unit and fit values, then every
        // variable under its own code.
        legacy(DimStyleTableRecordRows::custom(
            2,
            [](OdDbDxfFiler* f, OdDbDimStyleTableRecordImpl& d, OdDbObject*) { d.m_name = f->readString(); },
            nullptr)),
        legacy(DimStyleTableRecordRows::custom(
            5, [](OdDbDxfFiler* f, OdDbDimStyleTableRecordImpl& d, OdDbObject*) { readArrow(f, d, 0); },
            nullptr)),
        legacy(DimStyleTableRecordRows::custom(
            6, [](OdDbDxfFiler* f, OdDbDimStyleTableRecordImpl& d, OdDbObject*) { readArrow(f, d, 1); },
            nullptr)),
        legacy(DimStyleTableRecordRows::custom(
            7, [](OdDbDxfFiler* f, OdDbDimStyleTableRecordImpl& d, OdDbObject*) { readArrow(f, d, 2); },
            nullptr)),
        DimStyleTableRecordRows::custom(69, &readFill, nullptr),
        legacy(odDbRecordFlagsRow<OdDbDimStyleTableRecordImpl>()),
        DimStyleTableRecordRows::custom(
            270,
            [](OdDbDxfFiler* f, OdDbDimStyleTableRecordImpl& d, OdDbObject*) {
              // Group 270 goes to dimunit, the older combined value; dimlunit has its own group
              // 277.
              d.setDimunit(f->readInt16());
            },
            nullptr),
        DimStyleTableRecordRows::custom(
            287,
            [](OdDbDxfFiler* f, OdDbDimStyleTableRecordImpl& d, OdDbObject*) { d.setDimfit(f->readUInt8()); },
            nullptr),
        DimStyleTableRecordRows::custom(
            340,
            [](OdDbDxfFiler* f, OdDbDimStyleTableRecordImpl& d, OdDbObject*) {
              d.setDimtxsty(f->readObjectId());
              // This mark keeps the fix-up from replacing the style. The generated readers do not
              // set it, so group 340 must be handled by this row.
              d.m_dxfTextStyleRead = true;
            },
            nullptr),
#define DIMVAR(order, NAME, Name, name, groupCode, Type, imperial, metric) \
  legacy(DimStyleTableRecordRows::custom(groupCode, &read_##name, nullptr)),
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

        // Writing, in file order.
        DimStyleTableRecordRows::computed<OdString>(3, DS_GET(OdString, d.dimpost())).opt().since(22),
        DimStyleTableRecordRows::computed<OdString>(4, DS_GET(OdString, d.dimapost())).opt().since(22),
        DimStyleTableRecordRows::computed<OdString>(3, DS_GET(OdString, d.dimpost())).upTo(21).r12(),
        DimStyleTableRecordRows::computed<OdString>(4, DS_GET(OdString, d.dimapost())).upTo(21).r12(),
        DimStyleTableRecordRows::custom(5, nullptr,
                                        [](OdDbDxfFiler* f, const OdDbDimStyleTableRecordImpl& d,
                                           const OdDbObject*) { writeArrowNames(f, d); })
            .upTo(21)
            .r12(),
        DimStyleTableRecordRows::custom(40, nullptr,
                                        [](OdDbDxfFiler* f, const OdDbDimStyleTableRecordImpl& d,
                                           const OdDbObject*) { writeOldReleaseGroups(f, d); })
            .upTo(21)
            .r12(),
        DimStyleTableRecordRows::custom(5, nullptr,
                                        [](OdDbDxfFiler* f, const OdDbDimStyleTableRecordImpl& d,
                                           const OdDbObject*) {
                                          // From version 22 on, files carry the arrows as ids in
                                          // 342 to 344, so the names go only to a bag filer.
                                          if (isBag(f)) writeArrowNames(f, d);
                                        })
            .since(22),
        DS_REAL(40, dimscale, 1.0),
        DS_REAL(41, dimasz, 0.18),
        DS_REAL(42, dimexo, 0.0625),
        DS_REAL(43, dimdli, 0.38),
        DS_REAL(44, dimexe, 0.18),
        DS_REAL(45, dimrnd, 0.0),
        DS_REAL(46, dimdle, 0.0),
        DS_REAL(47, dimtp, 0.0),
        DS_REAL(48, dimtm, 0.0),
        DS_REAL(49, dimfxl, 1.0).since(26),
        DS_REAL(50, dimjogang, 0.7853981633974483).since(26),
        DS_INT(69, d.dimtfill(), 0).since(26),
        DimStyleTableRecordRows::custom(70, nullptr,
                                        [](OdDbDxfFiler* f, const OdDbDimStyleTableRecordImpl& d,
                                           const OdDbObject*) {
                                          // Must stay directly after the row for 69, because
                                          // readFill accepts the colour only as the very next
                                          // group. Both are absent when the fill is 0, since 69 is
                                          // left out at that value.
                                          if (d.dimtfill() != 0)
                                            f->writeInt16(70, d.dimtfillclr().colorIndex());
                                        })
            .since(26),
        DS_INT(90, d.dimarcsym(), 0).since(26),
        DimStyleTableRecordRows::computed<bool>(290, DS_GET(bool, d.dimfxlon())).opt(false).since(26),
        DS_INT(71, d.dimtol() ? 1 : 0, 0),
        DS_INT(72, d.dimlim() ? 1 : 0, 0),
        DS_INT(73, d.dimtih() ? 1 : 0, 1),
        DS_INT(74, d.dimtoh() ? 1 : 0, 1),
        DS_INT(75, d.dimse1() ? 1 : 0, 0),
        DS_INT(76, d.dimse2() ? 1 : 0, 0),
        DS_INT(77, d.dimtad(), 0),
        DS_INT(78, d.dimzin(), 0),
        DS_INT(79, d.dimazin(), 0),
        DS_REAL(140, dimtxt, 0.18),
        DS_REAL(141, dimcen, 0.09),
        DS_REAL(142, dimtsz, 0.0),
        DS_REAL(143, dimaltf, 25.4),
        DS_REAL(144, dimlfac, 1.0),
        DS_REAL(145, dimtvp, 0.0),
        DS_REAL(146, dimtfac, 1.0),
        DS_REAL(147, dimgap, 0.09),
        DS_REAL(148, dimaltrnd, 0.0),
        DS_INT(170, d.dimalt() ? 1 : 0, 0),
        DS_INT(171, d.dimaltd(), 2),
        DS_INT(172, d.dimtofl() ? 1 : 0, 0),
        DS_INT(173, d.dimsah() ? 1 : 0, 0),
        DS_INT(174, d.dimtix() ? 1 : 0, 0),
        DS_INT(175, d.dimsoxd() ? 1 : 0, 0),
        // Colours other than by block (all of them for a bag filer).
        DimStyleTableRecordRows::custom(176, nullptr,
                                        [](OdDbDxfFiler* f, const OdDbDimStyleTableRecordImpl& d,
                                           const OdDbObject*) {
                                          // The whole colour is compared with by block, not its
                                          // index, and then only the index is written.
                                          const OdCmColor byBlock = OdCmColor::constructWithMethod(0xC1);
                                          const OdCmColor colors[] = {d.dimclrd(), d.dimclre(), d.dimclrt()};
                                          // The position gives the group: 176 for dimclrd, 177 for
                                          // dimclre, 178 for dimclrt. A style with only its text
                                          // colour set writes 178 alone.
                                          for (int i = 0; i < 3; ++i)
                                            if (isBag(f) || colors[i] != byBlock) f->writeInt16(176 + i, colors[i].colorIndex());
                                        })
            .since(22),
        DimStyleTableRecordRows::computed<int>(179, DS_GET(int, d.dimadec())).opt(0),
        DimStyleTableRecordRows::custom(270, nullptr,
                                        [](OdDbDxfFiler* f, const OdDbDimStyleTableRecordImpl& d,
                                           const OdDbObject*) {
                                          // For a bag filer dimlunit goes out under 270 as well as
                                          // under its own 277.
                                          if (isBag(f)) f->writeInt16(270, d.dimlunit());
                                        })
            .since(22),
        DS_INT(271, d.dimdec(), 4),
        DS_INT(272, d.dimtdec(), 4),
        DS_INT(273, d.dimaltu(), 2),
        DS_INT(274, d.dimalttd(), 2),
        DS_INT(275, d.dimaunit(), 0),
        DS_OLD_INT(270, d.dimunit()),
        DS_OLD_INT(271, d.dimdec()),
        DS_OLD_INT(272, d.dimtdec()),
        DS_OLD_INT(273, d.dimaltu()),
        DS_OLD_INT(274, d.dimalttd()),
        DimStyleTableRecordRows::computed<OdDbObjectId>(340, DS_GET(OdDbObjectId, d.dimtxsty()))
            .opt()
            .since(17)
            .upTo(21),
        DS_OLD_INT(275, d.dimaunit()),
        DS_INT(276, d.dimfrac(), 0),
        DS_INT(277, d.dimlunit(), 2),
        DS_INT(278, d.dimdsep(), 46),
        DS_INT(279, d.dimtmove(), 0),
        DS_BYTE(280, d.dimjust(), 0),
        DS_BYTE(281, d.dimsd1() ? 1 : 0, 0),
        DS_BYTE(282, d.dimsd2() ? 1 : 0, 0),
        DS_BYTE(283, d.dimtolj(), 1),
        DS_BYTE(284, d.dimtzin(), 0),
        DS_BYTE(285, d.dimaltz(), 0),
        DS_BYTE(286, d.dimalttz(), 0),
        DS_BYTE(288, d.dimupt() ? 1 : 0, 0),
        DS_BYTE(289, d.dimatfit(), 3),
        DS_ID(340, dimtxsty),
        DS_ID(341, dimldrblk),
        DS_ID(342, dimblk),
        DS_ID(343, dimblk1),
        DS_ID(344, dimblk2),
        DS_INT(371, d.dimlwd(), -2),
        DS_INT(372, d.dimlwe(), -2),
        DS_ID(345, dimltype).since(26),
        DS_ID(346, dimltex1).since(26),
        DS_ID(347, dimltex2).since(26),
        DS_OLD_BYTE(280, d.dimjust()),
        DS_OLD_BYTE(281, d.dimsd1() ? 1 : 0),
        DS_OLD_BYTE(282, d.dimsd2() ? 1 : 0),
        DS_OLD_BYTE(283, d.dimtolj()),
        DS_OLD_BYTE(284, d.dimtzin()),
        DS_OLD_BYTE(285, d.dimaltz()),
        DS_OLD_BYTE(286, d.dimalttz()),
        DimStyleTableRecordRows::computed<int>(287, DS_GET(int, d.dimfit()))
            .wire(DxfRow::kUInt8)
            .opt(0)
            .since(17)
            .upTo(21),
        DS_OLD_BYTE(288, d.dimupt() ? 1 : 0),
    });
#undef DS_GET
#undef DS_REAL
#undef DS_INT
#undef DS_BYTE
#undef DS_ID
#undef DS_OLD_INT
#undef DS_OLD_BYTE
}  // namespace

// Reads the base part, then this class's groups through the table, and leaves for the loader what
// cannot be settled yet. An error from either part ends the read before a fix-up is queued.
OdResult OdDbDimStyleTableRecord::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  const OdResult result = OdDbSymbolTableRecord::readDxfFields(filer);
  if (result != eOk) return result;
  // Data without this subclass marker is accepted: the variables, the change marks and the text
  // style all stay as they were.
  if (!filer->atSubclass(kDimStyleDxf.subclassName())) return eOk;
  OdDbDimStyleTableRecordImpl& d = *implOf(this);
  d.markChanged();
  // The three temporary members are reset before the rows run. A name left from an earlier read
  // would be queued again, and an old text style mark would suppress the default.
  for (OdString& name : d.m_dxfArrowNames) name.empty();
  // Names are then kept only when the block table is still missing; otherwise readArrow resolves
  // them at once.
  d.m_dxfKeepArrowNames = false;
  d.m_dxfTextStyleRead = false;
  // A marker with no groups after it is valid. The rows are skipped, but the record still gets its
  // text style from the fix-up.
  const bool groups = !filer->atEndOfObjectData();
  const OdResult read = groups ? kDimStyleDxf.readRows(filer, d, this) : eOk;
  if (read != eOk) return read;
  const bool named = !d.m_dxfArrowNames[0].isEmpty() || !d.m_dxfArrowNames[1].isEmpty() || !d.m_dxfArrowNames[2].isEmpty();
  // A record that named its text style and had its arrows resolved needs no fix-up. If it kept an
  // arrow name but did read a style, the fix-up runs in kRead mode and touches only the arrows;
  // without a style it also sets the first text style.
  if (!groups || !d.m_dxfTextStyleRead || named)
    queueFixUp(filer, this, d,
               d.m_dxfTextStyleRead ? DimStyleDxfLoadResolver::kRead : DimStyleDxfLoadResolver::kFirst);
  return eOk;
}

OdResult OdDbDimStyleTableRecord::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  // R12 data has no subclass marker to look for, so the rows are read directly.
  assertWriteEnabled();
  OdDbDimStyleTableRecordImpl& d = *implOf(this);
  for (OdString& name : d.m_dxfArrowNames) name.empty();
  // Makes readArrow keep the names even if a block table id is already known, provided the filer
  // has a loader.
  d.m_dxfKeepArrowNames = true;
  const OdResult read = kDimStyleDxf.readR12(filer, d, this);
  // Lowered before the result is tested, so a failed read does not leave it on.
  d.m_dxfKeepArrowNames = false;
  if (read != eOk) return read;
  // Queued after each successful read, not on a condition: group 340 is not among the codes opened
  // to R12, so the text style has to come from the drawing's current one.
  queueFixUp(filer, this, d, DimStyleDxfLoadResolver::kCurrent);
  return eOk;
}

// The DWG bodies are the common ones, beside the sequence (OdDbDimStyleTableRecord.cpp); DXF
// reading of both forms resets the arrow names and queues the text style and arrow fix-up.
ODDB_DEFINE_FILING_FORMS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, kDimStyleDxf, OWN, OWN, OWN, ROWS, OWN, DEF)
