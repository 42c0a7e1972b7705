// The implementations of the block entities: block begin and end, sequence end, block
// reference and multiple insert. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "runtime/OdString.h"

class OdDbBlockBeginImpl : public OdDbEntityImpl
{
public:
  OdString m_dwgName;  // the name read with the object from a DWG file
};

class OdDbBlockEndImpl : public OdDbEntityImpl
{
};

class OdDbSequenceEndImpl : public OdDbEntityImpl
{
};

class OdDbBlockReferenceImpl : public OdDbEntityImpl
{
};

class OdDbMInsertBlockImpl : public OdDbBlockReferenceImpl
{
};
