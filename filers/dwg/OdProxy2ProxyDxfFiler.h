// OdProxy2ProxyDxfFiler: writes DXF-coded data straight into the bit stream of a DWG file
// being saved. Data and texts go to that stream (which routes texts to its own string stream
// when its format has one); an object id writes its group code only, and reads answer null.
#pragma once
#include "filers/dwg/OdProxyDxfFiler.h"

class OdProxy2ProxyDxfFiler : public OdProxyDxfFiler
{
public:
  OdProxy2ProxyDxfFiler();
  ~OdProxy2ProxyDxfFiler() override;

  // Writing into the stream, with the stream's database.
  void openOnStream(OdDwgStream* stream);

protected:
  OdDbObjectId takeReference() override { return OdDbObjectId(); }
  void appendReference(int, const OdDbObjectId&) override {}
};
