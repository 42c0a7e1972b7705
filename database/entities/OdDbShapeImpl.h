// The implementation of the shape. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"

class OdDbShapeImpl : public OdDbEntityImpl, public OdDb2dEntityImpl
{
};
