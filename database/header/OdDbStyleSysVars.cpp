// The plot style, text style and dimension unit system variables and their registration.
#include "database/header/OdDbStyleSysVars.h"

#include "database/objects/OdDbObject.h"  // before the open helper, which takes it as given
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/header/OdDbSpaceSysVars.h"
#include "database/header/OdDbSysVarConverters.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"

namespace
{
OdDbDatabase* requireStyleDatabase(OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  return db;
}

OdSmartPtr<OdDbDictionaryWithDefault> plotStyleNames(OdDbDatabase* db, OdDbObject::OpenMode mode)
{
  return odDbOpenAs<OdDbDictionaryWithDefault>(db->getPlotStyleNameDictionaryId(true), mode);
}

// ---- CPLOTSTYLE ---------------------------------------------------------------------------

OdResBufPtr getPlotStyle(OdResBufPtr& out, OdDbDatabase* db)
{
  requireStyleDatabase(db);
  if (db->getPSTYLEMODE()) {
    odDbNewSysVarValue(out, 5005)->setString(OD_T("ByColor"));
    out->setNext(OdResBuf::newRb(5000).get());
    return out;
  }
  OdString name;
  switch (db->getCEPSNTYPE()) {
  case 0: name = OD_T("ByLayer"); break;
  case 1: name = OD_T("ByBlock"); break;
  case 2: {
    OdSmartPtr<OdDbDictionaryWithDefault> names = plotStyleNames(db, OdDbObject::kForRead);
    name = names->nameAt(names->defaultId());
    break;
  }
  case 3: name = plotStyleNames(db, OdDbObject::kForRead)->nameAt(db->getCEPSNID()); break;
  default: throw OdError(eNotApplicable);
  }
  odDbNewSysVarValue(out, 5005)->setString(name);
  return out;
}

OdResult setPlotStyle(OdDbDatabase* db, const OdResBuf* v)
{
  return odDbSetSysVarValue(db, v, "CPLOTSTYLE", getPlotStyle, OdDbSysVarCompare::kString, nullptr,
                     [&] { odDbApplyPlotStyleName(v, db); });
}

// ---- TEXTSTYLE and TEXTSIZE ---------------------------------------------------------------

OdResBufPtr getTextStyle(OdResBufPtr& out, OdDbDatabase* db)
{
  odDbNewSysVarValue(out, 330)->setObjectId(requireStyleDatabase(db)->getTEXTSTYLE());
  return out;
}

OdResult setTextStyle(OdDbDatabase* db, const OdResBuf* v)
{
  return odDbSetSysVarValue(
      db, v, "TEXTSTYLE", getTextStyle, OdDbSysVarCompare::kId,
      [&] {
        OdDbSymbolTablePtr styles = odDbOpenAs<OdDbSymbolTable>(db->getTextStyleTableId(), OdDbObject::kForRead);
        if (!styles->has(v->getObjectId(db))) throw OdError_InvalidSysvarValue(OD_T("TEXTSTYLE"));
      },
      [&] { db->setCurrentTextStyle(v->getObjectId(db)); });
}

OdResBufPtr getTextSize(OdResBufPtr& out, OdDbDatabase* db)
{
  odDbNewSysVarValue(out, 5001)->setDouble(requireStyleDatabase(db)->getTEXTSIZE());
  return out;
}

OdResult setTextSize(OdDbDatabase* db, const OdResBuf* v)
{
  return odDbSetSysVarValue(db, v, "TEXTSIZE", getTextSize, OdDbSysVarCompare::kReal, nullptr,
                     [&] { db->setCurrentTextSize(v->getDouble()); });
}

// ---- DIMUNIT ------------------------------------------------------------------------------

OdResBufPtr getDimUnit(OdResBufPtr& out, OdDbDatabase* db)
{
  odDbNewSysVarValue(out, 5003)->setInt16(requireStyleDatabase(db)->getDIMUNIT());
  return out;
}

// Written straight into DIMFRAC and DIMLUNIT: nothing more is announced, no undo recorded.
OdResult setDimUnit(OdDbDatabase* db, const OdResBuf* v)
{
  return odDbSetSysVarValue(db, v, "DIMUNIT", getDimUnit, OdDbSysVarCompare::kInt16, nullptr, [&] {
    const OdInt16 unit = v->getInt16();
    if (OdUInt16(unit) > 8) throw OdError_InvalidSysvarValue(OD_T("DIMUNIT"), 0, 8);
    db->setDIMUNIT(unit);
  });
}
}  // namespace

void odDbApplyPlotStyleName(const OdResBuf* value, OdDbDatabase* db)
{
  if (!value) throw OdError(eNullObjectPointer);
  OdString name = value->getString();
  name.makeUpper();
  const bool byColor = name == OdString(OD_T("BYCOLOR"));
  if (requireStyleDatabase(db)->getPSTYLEMODE()) {
    if (byColor) return;
    throw OdError(eNotApplicable);
  }
  if (byColor) throw OdError(eNotApplicable);
  if (name == OdString(OD_T("BYLAYER")) || name == OdString(OD_T("BYBLOCK"))) {
    db->setCEPSNTYPE(name == OdString(OD_T("BYLAYER")) ? 0 : 1);
    db->setCEPSNID(OdDbObjectId());
    return;
  }
  OdSmartPtr<OdDbDictionaryWithDefault> names = plotStyleNames(db, OdDbObject::kForWrite);
  OdDbObjectId id = names->getAt(name);
  // Compared before a missing name is added: without a default entry a new name is the default.
  if (id == names->defaultId()) {
    db->setCEPSNTYPE(2);
    db->setCEPSNID(OdDbObjectId());
    return;
  }
  if (id.isNull()) {
    OdDbObjectPtr holder = OdDbPlaceHolder::createObject();
    id = names->setAt(name, holder.get());
  }
  db->setCEPSNTYPE(3);
  db->setCEPSNID(id);
}

void odDbRegisterStyleSysVars(OdRxDictionary* dictionary)
{
  odDbRegisterSysVar(dictionary, OD_T("CPLOTSTYLE"), getPlotStyle, setPlotStyle, nullptr);
  odDbRegisterSysVar(dictionary, OD_T("DIMUNIT"), getDimUnit, setDimUnit, nullptr);
  odDbRegisterSysVar(dictionary, OD_T("TEXTSTYLE"), getTextStyle, setTextStyle, odSysVarConvertTextStyle);
  odDbRegisterSysVar(dictionary, OD_T("TEXTSIZE"), getTextSize, setTextSize, nullptr);
}
