// The container part of polylines and meshes.
#include "database/entities/OdDbPolylineBaseImpl.h"

OdEntityContainer::~OdEntityContainer() = default;

OdEntityContainer* OdPolylineBaseImpl::entityContainer() { return this; }
OdDbObjectImpl* OdPolylineBaseImpl::ownerImpl() { return this; }
