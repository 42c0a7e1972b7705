// OdPdfModuleVI: what the commands need of the PDF underlay module "PdfModuleVI", which lies
// outside this system: a module that draws the snap geometry of a PDF underlay (circles,
// circular arcs, polylines and NURBS curves, in underlay coordinates) into a geometry sink.
#pragma once
#include "runtime/OdRxModule.h"

class OdDbPdfReference;
class OdGiGeometry;

class OdPdfModuleVI : public OdRxModule
{
public:
  virtual void getSnapGeometry(const OdDbPdfReference* reference, OdGiGeometry* geometry) = 0;
};
