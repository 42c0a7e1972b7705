// The run-time class of the raster image loader.
#include "graphics/gi/OdGiRasterImageLoaderPE.h"
#include "runtime/OdRxClass.h"
#include "runtime/raster/OdGiRasterImage.h"

KIT_RX_DEFINE(OdGiRasterImageLoaderPE, OdRxObject);
