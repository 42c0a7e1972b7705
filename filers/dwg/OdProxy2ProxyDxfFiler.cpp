// OdProxy2ProxyDxfFiler: DXF groups into a file's bit stream.
#include "filers/dwg/OdProxy2ProxyDxfFiler.h"
#include "filers/dwg/OdDwgStream.h"

OdProxy2ProxyDxfFiler::OdProxy2ProxyDxfFiler() = default;

OdProxy2ProxyDxfFiler::~OdProxy2ProxyDxfFiler() = default;

void OdProxy2ProxyDxfFiler::openOnStream(OdDwgStream* stream)
{
  open(stream->database(), stream, stream, nullptr, kWriting);
}
