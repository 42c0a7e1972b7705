// The implementation of the 2D polyline vertex. Internal to database/.
#pragma once
#include "database/entities/OdDbVertexImpl.h"

class OdDb2dVertexImpl : public OdDbVertexImpl
{
};
