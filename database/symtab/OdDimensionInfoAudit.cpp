// The audit of a dimension-variable set: each variable tested against its valid values,
// reported and, when fixing, replaced by its default for the drawing's measurement.
#include <cfloat>
#include <cstring>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdSysVarValidator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbAuditColorIndex.h"
#include "database/symtab/OdDimensionInfo.h"
#include "runtime/OdError.h"

namespace
{
// Tests a set one variable at a time and repairs it from a second set holding the defaults of the
// drawing's measurement system. audit() builds that second set, binds both to a Run and then makes
// the calls, whose order is the order of the reports. The Run methods test a local copy and write
// to the set only when a repair is to be stored, so an audit that does not fix leaves the set
// alone. Invalid arrows are the exception to the defaults: they become null.
const double kPi = 3.14159265358979323846;

// Holds references to both sets, so it must not outlive the audit() call that makes it. It is
// filled by position there, so the order of the fields must match that list.
struct Run
{
  // Null when audit() was given no database; the arrow and colour checks have their own branch for
  // that.
  OdDbDatabase* db;
  OdDbAuditInfo* info;
  const OdDbObject* owner;
  OdDimensionInfo& set;
  const OdDimensionInfo& defaults;
  bool metric;

  // An integer variable in its range: 16-bit signed, 8-bit unsigned.
  template <class T>
  void range(const OdChar* name, T (OdDimensionInfo::*get)() const, void (OdDimensionInfo::*put)(const T&), T lo, T hi)
  {
    T value = (set.*get)();
    // The auditor gets the address of the local copy, so a repaired value reaches the set only
    // through put.
    OdSysVarAuditor<T> auditor(db, name, &value, (defaults.*get)(), info, owner);
    if (auditor.checkRange(lo, hi)) (set.*put)(value);
  }
  void realRange(const OdChar* name, double (OdDimensionInfo::*get)() const, void (OdDimensionInfo::*put)(const double&),
                 double lo, double hi)
  {
    double value = (set.*get)();
    OdSysVarAuditor<double> auditor(db, name, &value, (defaults.*get)(), info, owner);
    if (auditor.checkRange(lo, hi)) (set.*put)(value);
  }
  void notNegative(const OdChar* name, double (OdDimensionInfo::*get)() const, void (OdDimensionInfo::*put)(const double&))
  {
    double value = (set.*get)();
    OdSysVarAuditor<double> auditor(db, name, &value, (defaults.*get)(), info, owner);
    if (auditor.checkAtLeast(0.0)) (set.*put)(value);
  }
  void positive(const OdChar* name, double (OdDimensionInfo::*get)() const, void (OdDimensionInfo::*put)(const double&))
  {
    double value = (set.*get)();
    OdSysVarAuditor<double> auditor(db, name, &value, (defaults.*get)(), info, owner);
    if (auditor.checkPositive()) (set.*put)(value);
  }
  // The stored byte of a boolean must be 0 or 1; it is read and repaired as a byte.
  void boolean(const OdChar* name, bool* stored, bool byDefault)
  {
    // Reading a bool whose byte is neither 0 nor 1 is undefined in C++, so the getter cannot be
    // used for this test. Copied as a byte, a stored 7 is seen as 7 and can be reported.
    OdUInt8 value = 0;
    std::memcpy(&value, stored, 1);
    OdSysVarAuditor<OdUInt8> auditor(db, name, &value, OdUInt8(byDefault ? 1 : 0), info, owner);
    if (auditor.checkBool()) std::memcpy(stored, &value, 1);
  }
  void lineWeight(const OdChar* name, OdInt32 (OdDimensionInfo::*get)() const, void (OdDimensionInfo::*put)(const OdInt32&))
  {
    OdInt32 value = (set.*get)();
    OdSysVarAuditor<OdInt32> auditor(db, name, &value, (defaults.*get)(), info, owner);
    if (auditor.checkLineWeight()) (set.*put)(value);
  }
  // 5 to 90 degrees, each bound widened by 1e-10; the texts show the bounds unwidened.
  void angle(const OdChar* name, double (OdDimensionInfo::*get)() const, void (OdDimensionInfo::*put)(const double&))
  {
    const double lo = 5.0 * kPi / 180.0, hi = kPi / 2.0;
    const double value = (set.*get)();
    // Written as the condition for passing, so NaN, which meets neither comparison, goes on to be
    // reported.
    if (value >= lo - 1e-10 && value <= hi + 1e-10) return;
    OdSysVarAuditorBase base(db, name, info, owner);
    OdString validation, repair;
    validation.format(base.text(eNotTo493).c_str(), lo, hi);
    repair.format(base.text(eSetTo).c_str(), (defaults.*get)());
    // The default is stored only when report() returns true.
    if (base.report(validation, repair)) (set.*put)((defaults.*get)());
  }
  // An arrow: null, or a block table record of the drawing's block table.
  void arrowBlock(const OdChar* name, OdDbObjectId (OdDimensionInfo::*get)() const,
                  void (OdDimensionInfo::*put)(const OdDbObjectId&))
  {
    const OdDbObjectId value = (set.*get)();
    if (value.isNull()) return;
    // A throw from the table test or the opening and a failed cast all end in this one flag. A bad
    // reference thus gives one report, and its OdError does not break off the audit of the
    // remaining variables.
    bool failed = false;
    try {
      // Without a drawing the id's own database supplies the block table; without either, a null
      // table id goes into the test.
      OdDbDatabase* database = db ? db : value.database();
      OdSysVarRules::inTable(name, value, database ? database->getBlockTableId() : OdDbObjectId());
      if (!OdDbBlockTableRecord::castFrom(value.openObjectOrThrow().get())) failed = true;
    } catch (const OdError&) {
      failed = true;
    }
    if (!failed) return;
    OdSysVarAuditorBase base(db, name, info, owner);
    // The repair is a null arrow, which the test above accepts, so a second audit finds nothing
    // more to report here.
    if (base.report(base.text(eInvalid), base.text(eSetToNull))) (set.*put)(OdDbObjectId());
  }
  // The text style (null refused) and the linetypes (null passes).
  void reference(const OdChar* name, OdDbObjectId (OdDimensionInfo::*get)() const,
                 void (OdDimensionInfo::*put)(const OdDbObjectId&), OdSysVarIdKind kind)
  {
    OdDbObjectId value = (set.*get)();
    // A null text style is not let through here but goes on to the check.
    if (kind == kSysVarLinetype && value.isNull()) return;
    // The check works on the local value, so the set changes only when the check returns true and
    // the audit is fixing.
    if (odSysVarCheckId(db, name, &value, kind, info, metric, owner) && info->fixErrors()) (set.*put)(value);
  }
  // An indexed colour outside 0 to 256: the colour's own line, then the variable's without
  // texts (not counted).
  void color(const OdChar* name, OdCmColor (OdDimensionInfo::*get)() const, void (OdDimensionInfo::*put)(const OdCmColor&))
  {
    OdCmColor value = (set.*get)();
    // True means that the colour needs no report, and the variable is left as it is.
    if (odDbAuditColorIndex(value, info, db ? db->appServices() : nullptr)) return;
    OdSysVarAuditorBase base(db, name, info, owner);
    info->printError(base.sourceText(), base.variableText(), OdString(), OdString());
    // The variable takes what the colour check left in value; the set of defaults is not consulted
    // for colours.
    if (info->fixErrors()) (set.*put)(value);
  }
};
}  // namespace

void OdDimensionInfo::audit(OdDbAuditInfo* info, OdDbDatabase* database, const OdDbObject* owner)
{
  // The checks below use info without testing it, so a null one has to end the audit here.
  if (!info) return;
  // Without a database the imperial defaults serve for the repairs.
  const bool metric = database && database->getMEASUREMENT() != 0;
  OdDimensionInfo defaults;
  defaults.setDefaults(metric ? 1 : 0);
  Run run{database, info, owner, *this, defaults, metric};
  typedef OdDimensionInfo D;
// One use expands to three arguments: the name as text, the getter and the setter. DIM(dimasz,
// Dimasz) gives the text Dimasz, &D::dimasz and &D::setDimasz.
#define DIM(name, Name) OD_T(#Name), &D::name, &D::set##Name
  // The type must be spelled out: the plain bounds 0 and 8 are ints and would clash with the
  // OdInt16 deduced from the getter. It also has to be the variable's own type, or the member
  // pointers do not match.
  run.range<OdInt16>(DIM(dimadec, Dimadec), 0, 8);
  run.range<OdInt16>(DIM(dimaltd, Dimaltd), 0, 8);
  // A lower bound of DBL_MIN shuts out zero, which the 0.0 of the next call lets in.
  run.realRange(DIM(dimaltf, Dimaltf), DBL_MIN, DBL_MAX);
  run.realRange(DIM(dimaltrnd, Dimaltrnd), 0.0, DBL_MAX);
  run.range<OdInt16>(DIM(dimalttd, Dimalttd), 0, 8);
  run.range<OdUInt8>(DIM(dimalttz, Dimalttz), 0, 15);
  run.range<OdInt16>(DIM(dimaltu, Dimaltu), 1, 8);
  run.range<OdUInt8>(DIM(dimaltz, Dimaltz), 0, 15);
  run.realRange(DIM(dimasz, Dimasz), 0.0, DBL_MAX);
  run.range<OdInt16>(DIM(dimatfit, Dimatfit), 0, 3);
  run.range<OdInt16>(DIM(dimaunit, Dimaunit), 0, 4);
  run.range<OdInt16>(DIM(dimazin, Dimazin), 0, 3);
  run.arrowBlock(DIM(dimblk, Dimblk));
  run.arrowBlock(DIM(dimblk1, Dimblk1));
  run.arrowBlock(DIM(dimblk2, Dimblk2));
  run.color(DIM(dimclrd, Dimclrd));
  run.color(DIM(dimclre, Dimclre));
  run.color(DIM(dimclrt, Dimclrt));
  run.range<OdInt16>(DIM(dimdec, Dimdec), 0, 8);
  run.realRange(DIM(dimdle, Dimdle), 0.0, DBL_MAX);
  run.notNegative(DIM(dimdli, Dimdli));
  run.notNegative(DIM(dimexe, Dimexe));
  run.notNegative(DIM(dimexo, Dimexo));
  run.range<OdInt16>(DIM(dimfrac, Dimfrac), 0, 2);
  run.range<OdInt16>(DIM(dimjust, Dimjust), 0, 4);
  run.arrowBlock(DIM(dimldrblk, Dimldrblk));
  // Together with 0 to 2 for Dimfrac these are the values for which dimunit() uses its tables;
  // outside them it answers 2.
  run.range<OdInt16>(DIM(dimlunit, Dimlunit), 1, 6);
  run.lineWeight(DIM(dimlwd, Dimlwd));
  run.lineWeight(DIM(dimlwe, Dimlwe));
  run.notNegative(DIM(dimrnd, Dimrnd));
  run.notNegative(DIM(dimscale, Dimscale));
  run.range<OdInt16>(DIM(dimtad, Dimtad), 0, 4);
  run.range<OdInt16>(DIM(dimtdec, Dimtdec), 0, 8);
  run.positive(DIM(dimtfac, Dimtfac));
  run.range<OdInt16>(DIM(dimtmove, Dimtmove), 0, 2);
  run.range<OdUInt8>(DIM(dimtolj, Dimtolj), 0, 2);
  run.notNegative(DIM(dimtsz, Dimtsz));
  run.reference(DIM(dimtxsty, Dimtxsty), kSysVarTextStyle);
  run.positive(DIM(dimtxt, Dimtxt));
  run.range<OdUInt8>(DIM(dimtzin, Dimtzin), 0, 15);
  run.range<OdUInt8>(DIM(dimzin, Dimzin), 0, 15);
  // Booleans pass the member's address instead of a getter and setter, because the raw byte is
  // what gets tested.
  run.boolean(OD_T("Dimfxlon"), &m_dimfxlon, defaults.dimfxlon());
  run.angle(DIM(dimjogang, Dimjogang));
  run.range<OdInt16>(DIM(dimtfill, Dimtfill), 0, 2);
  run.range<OdInt16>(DIM(dimarcsym, Dimarcsym), 0, 2);
  run.reference(DIM(dimltype, Dimltype), kSysVarLinetype);
  run.reference(DIM(dimltex1, Dimltex1), kSysVarLinetype);
  run.reference(DIM(dimltex2, Dimltex2), kSysVarLinetype);
  run.boolean(OD_T("Dimtxtdirection"), &m_dimtxtdirection, defaults.dimtxtdirection());
#undef DIM
}
