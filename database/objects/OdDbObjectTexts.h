// The texts that name ids and objects in messages and reports, and the messages of the
// result-code table.
#pragma once
#include "runtime/OdString.h"

class OdDbObject;
class OdDbObjectId;

// "(1F)": the handle in upper-case hexadecimal between parentheses; "(0)" for the null id.
OdString odDbObjectIdToStr(const OdDbObjectId& id);
// The class name followed by the id's text; "Null" for no object.
OdString odDbObjectToStr(const OdDbObject* object);
// A message of the result-code table with its argument put in.
OdString odDbFormatMessage(int code, ...);
