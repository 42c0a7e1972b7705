// The implementations of the OLE frames: the entity implementation with no fields of its own.
// Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"

class OdDbFrameImpl : public OdDbEntityImpl
{
};

class OdDbOleFrameImpl : public OdDbFrameImpl
{
};
