// The implementation of the multiple insert. Internal to database/.
#pragma once
#include "database/blocks/OdDbBlockReferenceImpl.h"

class OdDbMInsertBlockImpl : public OdDbBlockReferenceImpl
{
};
