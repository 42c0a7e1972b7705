// OdDbDxfLoader: the HEADER section: the scan for the version and handle seed, the variable
// reader, and the resolution of the variables that name records once the tables are read.
#include <map>
#include "filers/dxf/loader/OdDbDxfLoader.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/database/OdDbHeaderVarDxf.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbPlainHeader.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"
#include "filers/dxf/loader/OdDbDxfLoaderState.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/time/OdDbDateTime.h"

// ---- the scan --------------------------------------------------------------------------

namespace
{
// Names are compared and looked up in full, so "$ACADVER " with a blank at its end would match
// nothing. Blanks at the front stay.
OdString withoutTrailingBlanks(OdString name)
{
  name.trimRight(OdChar(' '));
  return name;
}
}  // namespace

// Reads groups from where the filer stands until a group 0 turns up that does not start a HEADER
// section. The ENDSEC of the header is such a group, and so is a first section of another name, so
// later sections are not scanned. An out value is written when its variable or the section start
// is met and is otherwise left as passed in, so the caller has to give all four a default.
void OdDbDxfLoader::scanHeader(OdInt32& version, OdUInt64& handseed, OdUInt64& headerPosition, OdUInt64& headerLine)
{
  for (;;) {
    const int code = m_pFiler->nextCode();
    if (code == 0) {
      if (m_pFiler->readString().compareNoCase(OD_T("SECTION")) != 0) return;
      if (m_pFiler->nextCode() != 2) return;
      if (m_pFiler->readString().compareNoCase(OD_T("HEADER")) != 0) return;
      // Taken after the section's name has been read, so the position and line lead to the first
      // variable, and a reader that goes back there need not read the section's start again.
      const Mark at = mark();
      headerPosition = at.position;
      headerLine = at.line;
    } else if (code == 9) {
      const OdString name = withoutTrailingBlanks(m_pFiler->readString());
      // The value's code is taken for wanted and unwanted variables alike. An unread value is
      // passed over by the next nextCode, and so are the further groups of a point, whose codes
      // are neither 0 nor 9.
      const int valueCode = m_pFiler->nextCode();
      if (name.compareNoCase(OD_T("$ACADVER")) == 0) {
        version = odDbReleaseCode(odDbAsciiOf(m_pFiler->readString()).c_str());
      } else if (name.compareNoCase(OD_T("$HANDSEED")) == 0) {
        handseed = odDbDxfHandleOf(m_pFiler.get(), valueCode);
      }
    }
  }
}

// ---- reading values --------------------------------------------------------------------

namespace
{
// One variable being read: the filer (its value group already taken) and where it goes.
struct HeaderRead
{
  OdDbDxfFiler* filer;
  OdDbDatabase* db;
  // Stores a value as it was read. The setters of db may check theirs instead and throw
  // OdError_InvalidSysvarValue, which readHeaderSection turns into a report.
  OdDbPlainHeader* header;
  int code;  // the value group's code
};

// An integer in the width that the group's code stores (the text filer parses any code).
OdInt32 readInteger(const HeaderRead& r)
{
  // The group code picks the reading call, not the type of the variable: a bool variable that
  // comes under a 16-bit code is read by readInt16 and then compared with 0. The result has 32
  // bits at most, and callers cast it down to their own type.
  switch (odDxfGroupCodeKind(r.code)) {
  case kDxfBool: return r.filer->readBool() ? 1 : 0;
  case kDxfInt8: return r.filer->readInt8();
  case kDxfInt32: return r.filer->readInt32();
  case kDxfInt64: return OdInt32(r.filer->readInt64());
  // A code whose kind is not listed above is read as a 16-bit integer.
  default: return r.filer->readInt16();
  }
}

// As in readInteger, the choice follows the group code in the file and not the variable's name.
double readReal(const HeaderRead& r)
{
  return odDxfGroupCodeKind(r.code) == kDxfAngle ? r.filer->readAngle() : r.filer->readDouble();
}

// The value of a variable's kind; false for a kind that is not read by its kind alone.
template <class T>
bool readAs(const HeaderRead&, T&)
{
  // Reached for a type without a specialisation below, such as an object id. Nothing is read, and
  // the false travels through the table's reader to readHeaderSection, which then reports the
  // variable as unknown. A new type of variable needs its own specialisation ahead of
  // variableReaders, where the templates are used.
  return false;
}
template <>
bool readAs(const HeaderRead& r, bool& v)
{
  v = readInteger(r) != 0;
  return true;
}
template <>
bool readAs(const HeaderRead& r, OdInt16& v)
{
  v = OdInt16(readInteger(r));
  return true;
}
template <>
bool readAs(const HeaderRead& r, OdInt32& v)
{
  v = readInteger(r);
  return true;
}
template <>
bool readAs(const HeaderRead& r, OdUInt8& v)
{
  v = OdUInt8(readInteger(r));
  return true;
}
template <>
bool readAs(const HeaderRead& r, double& v)
{
  v = readReal(r);
  return true;
}
template <>
bool readAs(const HeaderRead& r, OdString& v)
{
  v = r.filer->readString();
  return true;
}
template <>
bool readAs(const HeaderRead& r, OdGePoint3d& v)
{
  r.filer->readPoint3d(v);
  return true;
}
template <>
bool readAs(const HeaderRead& r, OdGePoint2d& v)
{
  r.filer->readPoint2d(v);
  return true;
}
template <>
bool readAs(const HeaderRead& r, OdGeVector3d& v)
{
  r.filer->readVector3d(v);
  return true;
}
// A date or a duration as a Julian day; a negative one is no date.
OdDbDateTime dateOf(double value)
{
  // A value below zero hands back the date as it was constructed. Zero passes the test, which a
  // duration of no length needs.
  OdDbDateTime date;
  if (value >= 0.0) date.setJulianFraction(value);
  return date;
}
template <>
bool readAs(const HeaderRead& r, OdDbDateTime& v)
{
  v = dateOf(r.filer->readDouble());
  return true;
}
// A colour by its index, by block (0) to by layer (256) or none (257).
OdCmColor indexColor(OdUInt16 index)
{
  OdCmColor color;
  color.setColorIndex(OdInt16(index));
  return color;
}
template <>
bool readAs(const HeaderRead& r, OdCmColor& v)
{
  // The cast to unsigned lets the one upper check cover negative input too: -1 becomes 65535 and
  // is refused. The error is a plain OdError, which the handler for OdError_InvalidSysvarValue in
  // readHeaderSection does not catch, so it ends the reading of the header. $CECOLOR has a branch
  // of its own there that reports and goes on.
  const OdUInt16 index = OdUInt16(readInteger(r));
  if (index > 257) throw OdError(eInvalidInput);
  v = indexColor(index);
  return true;
}

// A plain function pointer, so the lambdas stored under it cannot capture anything. Whatever a
// reader needs has to come in through HeaderRead.
typedef bool (*VariableReader)(const HeaderRead& r);

// Every header variable by its name: through the database's validating setter where it has
// one, else stored as read; the dimension variables, the combined ones of R14 and older
// included, through their setters (colours by their index).
const std::map<OdString, VariableReader>& variableReaders()
{
  // Built on the first call and shared by later ones. The lists are expanded in turn, and a later
  // entry replaces an earlier one of the same name. The order of the includes therefore decides
  // which setter is used: for a name in both lists, the database's setter wins over plain storage.
  // Swapping the two would lose the check for such names.
  static const std::map<OdString, VariableReader> table = [] {
    std::map<OdString, VariableReader> t;
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags)                  \
  t[OD_T(#NAME)] = [](const HeaderRead& r) {                                      \
    Type value{};                                                                 \
    if (!readAs(r, value)) return false;                                          \
    r.header->set##NAME(value);                                                   \
    return true;                                                                  \
  };
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
#define HDRSET(opcode, NAME, Type, kind)                                          \
  t[OD_T(#NAME)] = [](const HeaderRead& r) {                                      \
    Type value{};                                                                 \
    if (!readAs(r, value)) return false;                                          \
    r.db->set##NAME(value);                                                       \
    return true;                                                                  \
  };
#include "database/core/database/OdDbHeaderSetters.def"
#undef HDRSET
// Where Type is an object id, the reader made here can read nothing and returns false. Such
// variables must be caught earlier by name, through dimRecordVariables.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric)             \
  t[OD_T(#NAME)] = [](const HeaderRead& r) {                                      \
    Type value{};                                                                 \
    if (!readAs(r, value)) return false;                                          \
    r.db->set##NAME(value);                                                       \
    return true;                                                                  \
  };
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
// Expands to nothing, so that the second pass over the list adds just the combined variables.
#define DIMVAR_ROW(order, NAME, Name, name, code, Type, imperial, metric, dxf)
#define DIMVAR_COMBINED(NAME, Type, dxf)                                          \
  t[OD_T(#NAME)] = [](const HeaderRead& r) {                                      \
    Type value{};                                                                 \
    if (!readAs(r, value)) return false;                                          \
    r.db->set##NAME(value);                                                       \
    return true;                                                                  \
  };
#include "database/symtab/OdDimVars.def"
#undef DIMVAR_COMBINED
#undef DIMVAR_ROW
    // A variable that the file holds under another name reads as under its own.
    for (const OdDbHeaderDxfFacts& facts : kOdDbHeaderDxf) {
      // The first character of the file's name is stepped over, because readHeaderSection looks
      // names up without their leading "$". The entry copies a reader that is already in the
      // table, so this loop has to run after the lists above have filled it.
      const OdString fileName(facts.name + 1, 0), own(facts.variable, 0);
      if (fileName != own) t[fileName] = t[own];
    }
    return t;
  }();
  return table;
}

// The variables whose text names a record, resolved after the tables.
const struct { const OdChar* name; OdDbDxfPendingName slot; } kPendingNames[] = {
    {OD_T("CLAYER"), kPendingCLAYER},       {OD_T("CELTYPE"), kPendingCELTYPE},
    {OD_T("CMLSTYLE"), kPendingCMLSTYLE},   {OD_T("DIMSTYLE"), kPendingDIMSTYLE},
    {OD_T("TEXTSTYLE"), kPendingTEXTSTYLE}, {OD_T("UCSNAME"), kPendingUCSNAME},
    {OD_T("UCSBASE"), kPendingUCSBASE},     {OD_T("PUCSNAME"), kPendingPUCSNAME},
    {OD_T("PUCSBASE"), kPendingPUCSBASE},   {OD_T("UCSORTHOREF"), kPendingUCSORTHOREF},
    {OD_T("PUCSORTHOREF"), kPendingPUCSORTHOREF},
};

// Whether a dimension variable's DXF form names a record (resolved after the tables).
constexpr bool namesRecord(OdDbHeaderDxfForm form)
{
  return form == kHdrDxfARROW || form == kHdrDxfSTYLE || form == kHdrDxfRECORD;
}

// The dimension variables that name records, by their names.
const std::map<OdString, int>& dimRecordVariables()
{
  static const std::map<OdString, int> table = [] {
    std::map<OdString, int> t;
    // The row's index is the value of the map. The same index picks the text in dimPending and the
    // setter in kDimIdSetters, so these and kOdDbDimVarDxf have to keep one order.
    for (int i = 0; i < kOdDbDimVarCount; ++i)
      if (namesRecord(kOdDbDimVarDxf[i].form)) t[OdString(kOdDbDimVarDxf[i].variable, 0)] = i;
    return t;
  }();
  return table;
}

// The setter of each dimension variable that holds an id; null for the others.
typedef void (OdDbDatabase::*IdSetter)(const OdDbObjectId&);
// Overload resolution sorts the setters at compile time. One that takes an OdDbObjectId fits both
// functions, and the plain function wins over the template; one of another type fits just the
// template and gives null. Both forms expect a setter that takes its value by const reference.
template <class T>
constexpr IdSetter idSetter(void (OdDbDatabase::*)(const T&))
{
  return nullptr;
}
constexpr IdSetter idSetter(IdSetter setter) { return setter; }
// Holds an entry for each dimension variable in the list, nulls included. Leaving the nulls out
// would shift the indexes, and resolveHeaderNames would call the setter of another variable.
const IdSetter kDimIdSetters[] = {
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) idSetter(&OdDbDatabase::set##NAME),
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
};

// Variables that are read and not kept: host values and old settings.
const OdChar* const kDropped[] = {
    OD_T("ACADVER"), OD_T("HANDSEED"), OD_T("DRAGMODE"), OD_T("OSMODE"), OD_T("DELOBJ"), OD_T("BLIPMODE"),
    OD_T("COORDS"), OD_T("ATTDIA"), OD_T("ATTREQ"), OD_T("HANDLING"), OD_T("PICKSTYLE"), OD_T("SAVEIMAGES"),
    OD_T("AXISMODE"), OD_T("AXISUNIT"), OD_T("PUCSORGTOP"), OD_T("PUCSORGBOTTOM"), OD_T("PUCSORGLEFT"),
    OD_T("PUCSORGRIGHT"), OD_T("PUCSORGFRONT"), OD_T("PUCSORGBACK"),
};

// The summary texts a HEADER section names, by their variables.
const struct { const OdChar* name; OdDbSummaryText text; } kSummaryTexts[] = {
    {OD_T("TITLE"), kSummaryTitle},       {OD_T("SUBJECT"), kSummarySubject},
    {OD_T("AUTHOR"), kSummaryAuthor},     {OD_T("KEYWORDS"), kSummaryKeywords},
    {OD_T("COMMENTS"), kSummaryComments}, {OD_T("LASTSAVEDBY"), kSummaryLastSavedBy},
    {OD_T("REVISIONNUMBER"), kSummaryRevisionNumber},
};

// Whether the bare name is a variable of the summary block.
bool isSummaryVariable(const OdString& bare)
{
  // These two have no row in kSummaryTexts because they work as a pair of key and value, which
  // readHeaderSection joins. The comparisons are exact, so the name must come in upper case and
  // without its "$".
  if (bare == OD_T("CUSTOMPROPERTYTAG") || bare == OD_T("CUSTOMPROPERTY")) return true;
  for (const auto& row : kSummaryTexts)
    if (bare == row.name) return true;
  return false;
}
}  // namespace

// Takes one variable per round: the name, the code of its first value group, then a chain of cases
// in which the special variables come before the general table. Texts that name records are kept
// in m_pHeader, because the tables that hold those records are read later; resolveHeaderNames
// picks them up. A round ends with the next group 9 or 0 pushed back, so that the following round
// starts on a whole variable.
void OdDbDxfLoader::readHeaderSection()
{
  OdDbDatabase* db = database();
  OdDbPlainHeader header(db);
  HeaderState& h = *m_pHeader;
  // resolveHeaderNames may build a viewport from these values, so a variable that the header
  // leaves out must not leave behind what was in the state before.
  h.viewHeight = h.snapAngle = 0.0;
  h.snapOn = h.isoSnap = h.isoPair = h.gridOn = h.fastZoom = 0;
  OdDbAuditInfo* audit = auditInfo();
  const auto& readers = variableReaders();
  // The drawing's summary information, opened by the first summary variable and put back
  // into the drawing when the section ends; the key of the last $CUSTOMPROPERTYTAG.
  OdDbDatabaseSummaryInfoPtr summary;
  OdString customKey;

  while (!m_pFiler->atEndOfObjectData()) {
    // Anything but a name here means that the reading is out of step with the groups, and it is
    // given up rather than resumed at the next name.
    if (m_pFiler->nextCode() != 9) throw OdError(eInvalidGroupCode);
    // The spelling in the file is kept for the messages. Lookups use a trimmed copy in upper case
    // without the "$", so "$clayer " is looked up as "CLAYER".
    const OdString asRead = m_pFiler->readString();
    const int code = m_pFiler->nextCode();
    OdString name = withoutTrailingBlanks(asRead);
    name.makeUpper();
    // A lone "$" or a name without one is no variable. It takes the empty first branch below with
    // its value unread and ends in the report of unknown variables.
    bool known = name.getLength() >= 2 && name[0] == OdChar('$');
    const OdString bare = known ? name.mid(1) : name;
    // The value group's code has been taken already, so a reader must fetch the value directly; a
    // call of nextCode first would lose it.
    HeaderRead r{m_pFiler.get(), db, &header, code};
    try {
      if (!known) {
      } else if (bare == OD_T("ACADMAINTVER")) {
        // This variable carries the maintenance number alone, so the release beside it comes from
        // dwgVersion(). Database and loader are both given the pair, which keeps them in step.
        const OdInt16 maintenance = OdInt16(readInteger(r));
        OdDbLoaderAccess::setOriginalMaintenance(db, maintenance);
        db->setCurrentFormatVersion(dwgVersion(), maintenance);
        setDwgVersion(dwgVersion(), maintenance);
      } else if (bare == OD_T("DWGCODEPAGE")) {
        OdString text = m_pFiler->readString();
        // Lower case makes "ANSI_1252" and "ansi_1252" the same name for the lookup.
        text.makeLower();
        db->setDrawingCodePageRaw(odCodePageFromName(text.c_str()));
      } else if (isSummaryVariable(bare)) {
        const OdString text = m_pFiler->readString();
        // Held until the section ends, so that several summary variables edit one object. A header
        // with none of them leaves the summary unopened.
        if (summary.isNull()) summary = odDbGetSummaryInfo(db);
        if (bare == OD_T("CUSTOMPROPERTYTAG")) {
          // The key waits here for the value that follows: tag "Client" and then property "A12"
          // add the pair Client = A12. The order of the two in the file therefore matters.
          customKey = text;
        } else if (bare == OD_T("CUSTOMPROPERTY")) {
          summary->addCustomInfo(customKey, text);
        } else {
          for (const auto& row : kSummaryTexts)
            if (bare == row.name) odDbSetSummaryText(*summary, row.text, text);
        }
      } else if (bare == OD_T("HYPERLINKBASE")) {
        const OdString text = m_pFiler->readString();
        db->setHYPERLINKBASE(text);
        // An open summary is put back when the section ends, so it has to carry the new base too.
        // If no summary variable came earlier, this one does not open the summary.
        if (!summary.isNull()) summary->setHyperlinkBase(text);
      } else if (bare == OD_T("CECOLOR")) {
        const OdUInt16 index = OdUInt16(readInteger(r));
        // The limit is 256 and not the 257 of readAs, so "none" is refused as a current colour. A
        // refused index is reported and the database's colour stays.
        if (index > 256) {
          // The audit is offered the report first. The warning is the fallback for when
          // odDbDxfAuditLine returns false, and the other reports in this method work the same
          // way.
          if (!odDbDxfAuditLine(audit, odDbDxfMessage(db, eDatabaseHeader), nullptr, odDbFormatMessage(eSystemVariable, asRead.c_str()),
                              odDbFormatMessage(eNotTo, 0, 256), odDbDxfMessage(db, eIgnored))) {
            OdDbAccess::warning(db, odDbDxfMessage(db, eDatabaseHeader) + OD_T(": ") +
                                        odDbFormatMessage(eSystemVariable, asRead.c_str()) + OD_T(" = ") +
                                        odDbFormatMessage(eNot487, int(index)) + OD_T(" - ") + odDbDxfMessage(db, eInvalid));
          }
        } else {
          db->setCECOLOR(indexColor(index));
        }
      } else if (bare == OD_T("INTERFERECOLOR")) {
        OdCmColor color;
        readAs(r, color);
        db->setINTERFERECOLOR(color);
      } else if (bare == OD_T("MEASUREMENT")) {
        // A value other than 1 is read and then left out, so the database keeps the setting that
        // it had.
        if (readInteger(r) == 1) db->setMEASUREMENT(1);
      } else if (bare == OD_T("TDCREATE") || bare == OD_T("TDUPDATE")) {
        // The file gives these two in local time and the header keeps them in universal time, so
        // the conversion has to come before the store.
        OdDbDateTime date = dateOf(m_pFiler->readDouble());
        date.localToUniversal();
        if (bare == OD_T("TDCREATE")) header.setTDUCREATE(date);
        else header.setTDUUPDATE(date);
      } else if (bare == OD_T("XCLIPFRAME")) {
        header.setXCLIPFRAME(OdInt16(readInteger(r)));
      } else if (bare == OD_T("CEPSNID") || bare == OD_T("CMATERIAL") || bare == OD_T("INTERFEREOBJVS") ||
                 bare == OD_T("INTERFEREVPVS") || bare == OD_T("DRAGVS")) {
        const OdUInt64 handle = odDbDxfHandleOf(m_pFiler.get(), code);
        // Handle 0 gives a null id. For another handle the database is asked to make the id if it
        // has none yet, because the object itself comes later in the file; objectAt shows such an
        // id being filled in.
        const OdDbObjectId id = handle ? db->idFromHandle(OdDbHandle(handle), true) : OdDbObjectId();
        if (bare == OD_T("CEPSNID")) header.setCEPSNID(id);
        else if (bare == OD_T("CMATERIAL")) header.setCMATERIAL(id);
        else if (bare == OD_T("INTERFEREOBJVS")) header.setINTERFEREOBJVS(id);
        else if (bare == OD_T("INTERFEREVPVS")) header.setINTERFEREVPVS(id);
        else header.setDRAGVS(id);
      } else if (bare == OD_T("VIEWCTR")) {
        // The view, snap and grid values go to the loader's state and not to the database. They
        // matter just for a file without an active viewport, and that is not known until the
        // tables have been read.
        m_pFiler->readPoint2d(h.viewCenter);
      } else if (bare == OD_T("VIEWSIZE")) {
        h.viewHeight = m_pFiler->readDouble();
      } else if (bare == OD_T("VIEWDIR")) {
        m_pFiler->readPoint3d(h.viewDirection);
      } else if (bare == OD_T("SNAPMODE")) {
        h.snapOn = OdInt16(readInteger(r));
      } else if (bare == OD_T("SNAPUNIT")) {
        m_pFiler->readPoint2d(h.snapSpacing);
      } else if (bare == OD_T("SNAPBASE")) {
        m_pFiler->readPoint2d(h.snapBase);
      } else if (bare == OD_T("SNAPANG")) {
        h.snapAngle = m_pFiler->readAngle();
      } else if (bare == OD_T("SNAPSTYLE")) {
        h.isoSnap = OdInt16(readInteger(r));
      } else if (bare == OD_T("SNAPISOPAIR")) {
        h.isoPair = OdInt16(readInteger(r));
      } else if (bare == OD_T("GRIDMODE")) {
        h.gridOn = OdInt16(readInteger(r));
      } else if (bare == OD_T("GRIDUNIT")) {
        m_pFiler->readPoint2d(h.gridSpacing);
      } else if (bare == OD_T("FASTZOOM")) {
        h.fastZoom = OdInt16(readInteger(r));
      } else {
        bool handled = false;
        // Dimension variables that name records have to be caught ahead of the general table,
        // whose readers cannot take a record name for an id.
        const auto& dimRecords = dimRecordVariables();
        const auto dimRecord = dimRecords.find(bare);
        if (dimRecord != dimRecords.end()) {
          h.dimPending[dimRecord->second] = m_pFiler->readString();
          handled = true;
        }
        for (const auto& row : kPendingNames) {
          if (bare != row.name) continue;
          h.pending[row.slot] = m_pFiler->readString();
          handled = true;
        }
        for (const OdChar* dropped : kDropped) {
          // Counts as handled without being read. The skip loop below takes the value, and no
          // report of an unknown variable is made.
          if (!handled && bare == dropped) handled = true;
        }
        if (!handled) {
          auto found = readers.find(bare);
          // A reader that returns false has taken nothing, so the variable counts as unknown
          // although its name is in the table.
          handled = found != readers.end() && found->second(r);
        }
        known = handled;
      }
    } catch (const OdError_InvalidSysvarValue& e) {
      // The error comes from a setter, after the value was read. At this point known is still
      // true, so the variable is reported here and then goes through the quiet skip below, not
      // through the report of unknown variables as well.
      const OdInvalidSysvarValueErrCtx* limits = dynamic_cast<const OdInvalidSysvarValueErrCtx*>(e.context());
      OdString validation = odDbDxfMessage(db, eInvalid);
      // The message names the allowed range if the error carries both bounds. The type of the
      // lower bound decides how the two are read, as integers or as reals; with another type, or
      // with a bound missing, the text stays at plain "invalid".
      if (limits && !limits->lowerBound().isNull() && !limits->upperBound().isNull()) {
        const OdResBuf* low = limits->lowerBound().get();
        const OdResBuf* high = limits->upperBound().get();
        if (low->restype() == 5010 || low->restype() == 5003 || low->restype() == 5004)
          validation = odDbFormatMessage(eNotTo, int(low->getInt32()), int(high->getInt32()));
        else if (low->restype() == 5001)
          validation = odDbFormatMessage(eNotTo493, low->getDouble(), high->getDouble());
      }
      if (!odDbDxfAuditLine(audit, odDbDxfMessage(db, eDatabaseHeader), nullptr, odDbFormatMessage(eSystemVariable, bare.c_str()), validation,
                          odDbDxfMessage(db, eIgnored))) {
        OdDbAccess::warning(db, odDbDxfMessage(db, eDatabaseHeader) + OD_T(": ") +
                                    odDbFormatMessage(eSystemVariable, bare.c_str()) + OD_T(" - ") +
                                    odDbDxfMessage(db, eInvalid));
      }
    }
    if (known) {
      // Value groups that the variable's reader left (a point read as fewer coordinates,
      // a dropped value of several groups) go with it.
      for (;;) {
        const int next = m_pFiler->nextCode();
        if (next == 0 || next == 9) break;
      }
      // The group found belongs to what follows. A 9 has to be there for the nextCode at the top
      // of the loop, and a 0 for atEndOfObjectData, which ends it.
      m_pFiler->pushBack();
    } else {
      // Reported once; every value group of the variable goes with it.
      if (!odDbDxfAuditLine(audit, odDbDxfMessage(db, eDatabaseHeader), nullptr, odDbFormatMessage(eUnknownSystemVariable, asRead.c_str()),
                          odDbDxfMessage(db, eInvalid), odDbDxfMessage(db, eIgnored))) {
        OdDbAccess::warning(db, odDbDxfMessage(db, eDatabaseHeader) + OD_T(": ") +
                                    odDbFormatMessage(eUnknownSystemVariable, asRead.c_str()));
      }
      for (;;) {
        const int next = m_pFiler->nextCode();
        if (next == 0 || next == 9) break;
      }
      m_pFiler->pushBack();
    }
  }
  // An exception that leaves the loop skips this step, so summary changes are put back after a
  // complete read of the section and not halfway.
  if (!summary.isNull()) odDbPutSummaryInfo(summary.get());
}

// ---- resolving names -------------------------------------------------------------------

namespace
{
OdDbObjectId recordNamed(const OdDbObjectId& tableId, const OdString& name)
{
  // An empty name means that the header did not set the variable, and the table need not be opened
  // for it.
  if (name.isEmpty()) return OdDbObjectId();
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
  // A missing table and a missing record look the same to the caller: both give a null id.
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

// The record of the name, else the table's first live record.
OdDbObjectId recordOrFirst(const OdDbObjectId& tableId, const OdString& name)
{
  // An empty name also ends up at the first record, since recordNamed gives null for it. A header
  // without $CLAYER thus gets the table's first layer as the current one.
  OdDbObjectId id = recordNamed(tableId, name);
  if (!id.isNull()) return id;
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
  if (table.isNull()) return OdDbObjectId();
  OdDbSymbolTableIteratorPtr it = table->newIterator();
  return it->done() ? OdDbObjectId() : it->getRecordId();
}
}  // namespace

// Acts just when the current layer is erased. Layer "0" is preferred and the first layer stands in
// for it. With no layer to be had, the setting stays as it is.
void OdDbDxfLoader::completeCurrentLayer()
{
  OdDbDatabase* db = database();
  if (!db->getCLAYER().isErased()) return;
  const OdDbObjectId layer = recordOrFirst(db->getLayerTableId(), OD_T("0"));
  if (!layer.isNull()) db->setCLAYER(layer);
}

// Needs the tables to be read and uses the texts kept by readHeaderSection. A name that finds
// nothing is treated differently by variable: layer and linetype fall back to the first record,
// even for an empty name; the text style does so if a name was given; the multiline and dimension
// styles keep the database's value; the UCS ids become null.
void OdDbDxfLoader::resolveHeaderNames()
{
  OdDbDatabase* db = database();
  OdDbPlainHeader header(db);
  const OdString* p = m_pHeader->pending;

  const OdDbObjectId layer = recordOrFirst(db->getLayerTableId(), p[kPendingCLAYER]);
  if (!layer.isNull()) db->setCLAYER(layer);
  const OdDbObjectId linetype = recordOrFirst(db->getLinetypeTableId(), p[kPendingCELTYPE]);
  if (!linetype.isNull()) db->setCELTYPE(linetype);
  if (!p[kPendingCMLSTYLE].isEmpty()) {
    OdDbDictionaryPtr styles = OdDbDictionary::castFrom(db->getMLineStyleDictionaryId(true).openObject().get());
    const OdDbObjectId style = styles.isNull() ? OdDbObjectId() : styles->getAt(p[kPendingCMLSTYLE]);
    if (!style.isNull()) db->setCMLSTYLE(style);
  }
  // The dimension variables that name records, by their DXF forms: arrowheads name blocks
  // (only blocks that exist are taken, under the name or with its leading "_"), the text
  // style falls back to the first style, the other records are linetypes that must exist.
  for (int i = 0; i < kOdDbDimVarCount; ++i) {
    const OdString& name = m_pHeader->dimPending[i];
    // An empty text is a variable that the header did not set, and a null setter marks one that
    // holds no id.
    if (name.isEmpty() || !kDimIdSetters[i]) continue;
    OdDbObjectId id;
    switch (kOdDbDimVarDxf[i].form) {
    case kHdrDxfARROW:
      // The continue belongs to the loop and not to the switch, so it goes on to the next variable
      // and the setter below is not called.
      if (name == OD_T(".")) continue;
      id = recordNamed(db->getBlockTableId(), name);
      // A file may say "DOT" where the block is called "_DOT". The name as given is tried first,
      // so a block of exactly that name wins.
      if (id.isNull()) id = recordNamed(db->getBlockTableId(), OD_T("_") + name);
      break;
    case kHdrDxfSTYLE: id = recordOrFirst(db->getTextStyleTableId(), name); break;
    case kHdrDxfRECORD: id = recordNamed(db->getLinetypeTableId(), name); break;
    default: continue;
    }
    // The setter comes from the same index as the text. A name that found no record leaves the
    // variable as the database had it.
    if (!id.isNull()) (db->*kDimIdSetters[i])(id);
  }
  if (!p[kPendingDIMSTYLE].isEmpty()) {
    const OdDbObjectId style = recordNamed(db->getDimStyleTableId(), p[kPendingDIMSTYLE]);
    if (!style.isNull()) header.setDIMSTYLE(style);
  }
  if (!p[kPendingTEXTSTYLE].isEmpty()) {
    const OdDbObjectId style = recordOrFirst(db->getTextStyleTableId(), p[kPendingTEXTSTYLE]);
    if (!style.isNull()) header.setTEXTSTYLE(style);
  }
  const OdDbObjectId ucsTable = db->getUCSTableId();
  // The four UCS ids are set without a null check, so an empty or unknown name clears the variable
  // instead of keeping an older id.
  db->setUCSNAME(recordNamed(ucsTable, p[kPendingUCSNAME]));
  db->setUCSBASE(recordNamed(ucsTable, p[kPendingUCSBASE]));
  db->setPUCSNAME(recordNamed(ucsTable, p[kPendingPUCSNAME]));
  db->setPUCSBASE(recordNamed(ucsTable, p[kPendingPUCSBASE]));
  (void)p[kPendingUCSORTHOREF];
  (void)p[kPendingPUCSORTHOREF];

  // A file without an active viewport gets one from the header's view, snap and grid values.
  if (db->activeViewportId().isNull()) {
    OdDbSymbolTablePtr viewports = OdDbSymbolTable::castFrom(db->getViewportTableId().openObject(OdDbObject::kForWrite).get());
    if (viewports.isNull()) return;
    const HeaderState& h = *m_pHeader;
    OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::createObject();
    active->setName(OD_T("*Active"));
    viewports->add(active.get());
    active->setCenterPoint(h.viewCenter);
    active->setHeight(h.viewHeight);
    // The direction was read with readPoint3d, as three coordinates, and becomes a vector here.
    active->setViewDirection(h.viewDirection.asVector());
    active->setSnapEnabled(h.snapOn != 0);
    active->setSnapIncrements(h.snapSpacing);
    active->setSnapBase(h.snapBase);
    active->setSnapAngle(h.snapAngle);
    active->setIsometricSnapEnabled(h.isoSnap != 0);
    active->setSnapPair(h.isoPair);
    active->setGridEnabled(h.gridOn != 0);
    active->setGridIncrements(h.gridSpacing);
    active->setFastZoomsEnabled(h.fastZoom != 0);
  }
}
