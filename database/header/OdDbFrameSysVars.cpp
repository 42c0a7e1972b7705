// The frame system variables and their registration.
#include "database/header/OdDbFrameSysVars.h"

#include "database/core/convert/OdDbVarDictionary.h"
#include "database/objects/OdDbObject.h"  // before the open helper, which takes it as given
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/header/OdDbSpaceSysVars.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryVar.h"
#include "runtime/OdError.h"

namespace
{
const OdString kOleFrame(OD_T("OLEFRAME"));

OdResBufPtr frameInt16(OdResBufPtr& out, OdInt16 v) { return (odDbNewSysVarValue(out, 5003)->setInt16(v), out); }
OdResBufPtr int8(OdResBufPtr& out, OdUInt8 v) { return (odDbNewSysVarValue(out, 280)->setInt8(OdInt8(v)), out); }

// Values above 2, compared without sign, are refused.
OdInt16 checkedInt16(const OdResBuf* v, const OdChar* name)
{
  const OdInt16 value = v->getInt16();
  if (OdUInt16(value) > 2) throw OdError_InvalidSysvarValue(name, 0, 2);
  return value;
}
OdUInt8 checkedInt8(const OdResBuf* v, const OdChar* name)
{
  const OdUInt8 value = OdUInt8(v->getInt8());
  if (value > 2) throw OdError_InvalidSysvarValue(name, 0, 2);
  return value;
}

OdDbDatabase* require(OdDbDatabase* db)
{
  if (!db) throw OdError(eNullObjectPointer);
  return db;
}

// ---- IMAGEFRAME ---------------------------------------------------------------------------

OdResBufPtr getImageFrame(OdResBufPtr& out, OdDbDatabase* db)
{
  OdSmartPtr<OdDbRasterVariables> vars = OdDbRasterVariables::openImageVariables(require(db), OdDbObject::kForRead, false);
  return frameInt16(out, odDbImageFrameShown(!vars.isNull(), vars.isNull() ? 0 : vars->imageFrame()));
}

void applyImageFrame(OdDbDatabase* db, OdInt16 shown)
{
  OdSmartPtr<OdDbRasterVariables> vars = OdDbRasterVariables::openImageVariables(db, OdDbObject::kForWrite, true);
  if (vars.isNull()) throw OdError(eNullObjectId);
  vars->setImageFrame(odDbImageFrameStored(shown, vars->imageFrame()));
  db->setFRAME(3);
}

OdResult setImageFrame(OdDbDatabase* db, const OdResBuf* v)
{
  return odDbSetSysVarValue(db, v, "IMAGEFRAME", getImageFrame, OdDbSysVarCompare::kInt16, nullptr,
                     [&] { applyImageFrame(db, v->getInt16()); });
}

// ---- the header fields --------------------------------------------------------------------

OdResBufPtr getFrame(OdResBufPtr& out, OdDbDatabase* db) { return frameInt16(out, require(db)->getFRAME()); }
OdResBufPtr getPdfFrame(OdResBufPtr& out, OdDbDatabase* db) { return frameInt16(out, require(db)->getPDFFRAME()); }
OdResBufPtr getXclipFrame(OdResBufPtr& out, OdDbDatabase* db) { return frameInt16(out, require(db)->getXCLIPFRAME()); }
OdResBufPtr getDwfFrame(OdResBufPtr& out, OdDbDatabase* db) { return int8(out, require(db)->getDWFFRAME()); }
OdResBufPtr getDgnFrame(OdResBufPtr& out, OdDbDatabase* db) { return int8(out, require(db)->getDGNFRAME()); }

// One of the single variables: stored, and FRAME marked mixed.
#define SINGLE_FRAME(fn, NAME, getter, how, checked, store)                                   \
  OdResult fn(OdDbDatabase* db, const OdResBuf* v)                                            \
  {                                                                                           \
    return odDbSetSysVarValue(db, v, #NAME, getter, OdDbSysVarCompare::how, nullptr, [&] {           \
      db->store(checked(v, OD_T(#NAME)));                                                     \
      db->setFRAME(3);                                                                        \
    });                                                                                       \
  }
SINGLE_FRAME(setPdfFrame, PDFFRAME, getPdfFrame, kInt16, checkedInt16, setPDFFRAME)
SINGLE_FRAME(setXclipFrame, XCLIPFRAME, getXclipFrame, kInt16, checkedInt16, setXCLIPFRAME)
SINGLE_FRAME(setDwfFrame, DWFFRAME, getDwfFrame, kInt8, checkedInt8, setDWFFRAME)
SINGLE_FRAME(setDgnFrame, DGNFRAME, getDgnFrame, kInt8, checkedInt8, setDGNFRAME)
#undef SINGLE_FRAME

OdResult setFrame(OdDbDatabase* db, const OdResBuf* v)
{
  return odDbSetSysVarValue(db, v, "FRAME", getFrame, OdDbSysVarCompare::kInt16, nullptr, [&] {
    const OdInt16 value = checkedInt16(v, OD_T("FRAME"));
    applyImageFrame(db, value);
    db->setDWFFRAME(OdUInt8(value));
    db->setDGNFRAME(OdUInt8(value));
    db->setPDFFRAME(value);
    db->setXCLIPFRAME(value);
    db->setFRAME(value);
  });
}

// ---- OLEFRAME -----------------------------------------------------------------------------

// The variable dictionary, or null when the drawing has none.
OdDbDictionaryPtr variableDictionary(OdDbDatabase* db, OdDbObject::OpenMode mode)
{
  OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(db->getNamedObjectsDictionaryId(), OdDbObject::kForRead);
  const OdDbObjectId id = named->getAt(OD_T("AcDbVariableDictionary"));
  if (id.isNull()) return OdDbDictionaryPtr();
  return odDbOpenAs<OdDbDictionary>(id, mode);
}

OdUInt8 oleFrame(OdDbDatabase* db)
{
  OdDbDictionaryPtr holder = variableDictionary(db, OdDbObject::kForRead);
  OdDbDictionaryVarPtr var = odDbGetDictionaryVar(db, holder, kOleFrame, OdDbObject::kForRead);
  OdInt32 value = 2;
  if (!var.isNull() && !var->value().isEmpty()) var->valueAsInt(value);
  return OdUInt8(value);
}

OdResBufPtr getOleFrame(OdResBufPtr& out, OdDbDatabase* db) { return int8(out, oleFrame(require(db))); }

OdResult setOleFrame(OdDbDatabase* db, const OdResBuf* v)
{
  return odDbSetSysVarValue(db, v, "OLEFRAME", getOleFrame, OdDbSysVarCompare::kInt8, nullptr,
                     [&] { odDbApplyOleFrame(v, db); });
}
}  // namespace

short odDbImageFrameShown(bool present, short setting)
{
  if (!present) return 1;
  switch (setting) {
  case 0:
  case -1: return 0;
  case 3: return 2;
  default: return 1;
  }
}

short odDbImageFrameStored(short shown, short current)
{
  switch (shown) {
  case 0: return 0;
  case 1: return current == 2 ? 2 : 1;
  case 2: return 3;
  default: throw OdError_InvalidSysvarValue(OD_T("IMAGEFRAME"), 0, 2);
  }
}

void odDbApplyOleFrame(const OdResBuf* value, OdDbDatabase* db)
{
  if (!value) throw OdError(eNullObjectPointer);
  const OdUInt8 frame = checkedInt8(value, kOleFrame.c_str());
  if (frame == oleFrame(require(db))) return;
  if (frame == 2) {
    // The default is kept by absence; the variable goes with its entry.
    OdDbDictionaryPtr holder = variableDictionary(db, OdDbObject::kForWrite);
    const OdDbObjectId removed = holder.isNull() ? OdDbObjectId() : holder->remove(kOleFrame);
    OdDbObjectPtr var;
    if (!removed.isNull() && removed.openObjectResult(var, OdDbObject::kForWrite) == eOk) var->erase();
    return;
  }
  OdDbDictionaryPtr holder;
  odDbGetDictionaryVar(db, holder, kOleFrame, OdDbObject::kForWrite)->setValue(OdInt32(frame));
}

void odDbRegisterFrameSysVars(OdRxDictionary* dictionary)
{
  const struct
  {
    const OdChar* name;
    OdSysVarInfo::Getter getter;
    OdSysVarInfo::Setter setter;
  } rows[] = {{OD_T("IMAGEFRAME"), getImageFrame, setImageFrame}, {OD_T("FRAME"), getFrame, setFrame},
              {OD_T("PDFFRAME"), getPdfFrame, setPdfFrame},       {OD_T("XCLIPFRAME"), getXclipFrame, setXclipFrame},
              {OD_T("DWFFRAME"), getDwfFrame, setDwfFrame},       {OD_T("DGNFRAME"), getDgnFrame, setDgnFrame},
              {kOleFrame.c_str(), getOleFrame, setOleFrame}};
  for (const auto& row : rows) odDbRegisterSysVar(dictionary, row.name, row.getter, row.setter, nullptr);
}
