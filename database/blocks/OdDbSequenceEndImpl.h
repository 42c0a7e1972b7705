// The implementation of the sequence end entity. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"

class OdDbSequenceEndImpl : public OdDbEntityImpl
{
};
