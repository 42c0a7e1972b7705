// OdBrepRenderer: the interface's destructor.
#include "modeler/brep/render/OdBrepRenderer.h"

OdBrepRenderer::~OdBrepRenderer() = default;
