// A metafiler fed through an entry point and bound to a drawing context, for the tests.
#pragma once
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/gi/metafile/OdGiMetafiler.h"

struct FedMetafiler
{
  OdGiMetafilerPtr filer = OdGiMetafiler::createObject();
  OdGiConveyorEntryPoint entry;
  explicit FedMetafiler(OdGiConveyorContext& context)
  {
    filer->input().addSource(entry);
    filer->setDrawContext(&context);
  }
  OdGiConveyorGeometry& in() { return entry.destination(); }
};
