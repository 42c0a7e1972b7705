// OdAsAnalyticSurface: its DWG and DXF forms.
#include "modeler/enablers/OdAsAnalyticSurface.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"

namespace
{
// The point, the vectors, the angles, then the reals the type carries in group order.
template <class Io, class Self>
void fileAnalyticDwg(Io& io, Self& d)
{
  // Reading and writing share this sequence, so the order of these calls is the DWG layout; a
  // change here alters both directions at once.
  io.point3d(d.pt10);
  io.vector3d(d.vec11);
  io.vector3d(d.vec12);
  io.real(d.val50);
  io.real(d.val51);
  io.real(d.val42);
  // Nothing in the data tells whether these reals follow; only the type does. The object must
  // therefore be made for the type read before it, or every later field of the body would be read
  // from the wrong place.
  if (d.carries(43)) io.real(d.val43);
  if (d.carries(44)) io.real(d.val44);
}
}  // namespace

bool OdAsAnalyticSurface::carries(int code) const
{
  // A sphere carries only 42, a cylinder 42 and 44, a torus 42 and 43, a cone all three.
  switch (code) {
    case 42: return true;
    case 43: return m_type == kAsCone || m_type == kAsTorus;
    case 44: return m_type == kAsCylinder || m_type == kAsCone;
    default: return false;
  }
}

OdResult OdAsAnalyticSurface::readDwg(OdDbDwgFiler* filer)
{
  DwgReader io(filer);
  fileAnalyticDwg(io, *this);
  return io.status();
}

void OdAsAnalyticSurface::writeDwg(OdDbDwgFiler* filer) const
{
  DwgWriter io(filer);
  fileAnalyticDwg(io, *this);
}

OdResult OdAsAnalyticSurface::readDxf(OdDbDxfFiler* filer)
{
  // Runs to the end of the object's data, so nothing can follow the surface in DXF. A group that
  // is absent leaves its member unchanged.
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 10: filer->readPoint3d(pt10); break;
      case 11: filer->readVector3d(vec11); break;
      case 12: filer->readVector3d(vec12); break;
      case 50: val50 = filer->readDouble(); break;
      case 51: val51 = filer->readDouble(); break;
      case 42:
      case 43:
      case 44:
        // A group the type does not carry is passed over like an unknown one.
        if (carries(code)) (code == 42 ? val42 : code == 43 ? val43 : val44) = filer->readDouble();
        break;
      default: break;
    }
  }
  return eOk;
}

void OdAsAnalyticSurface::writeDxf(OdDbDxfFiler* filer) const
{
  // Goes first because OdAsSurfBody::readDxfFields() takes this group to choose the class before
  // it calls readDxf().
  filer->writeInt16(72, type());
  filer->writePoint3d(10, pt10);
  filer->writeVector3d(11, vec11);
  filer->writeVector3d(12, vec12);
  // The angles go as plain reals: no conversion to degrees.
  filer->writeDouble(50, val50);
  filer->writeDouble(51, val51);
  filer->writeDouble(42, val42);
  if (carries(43)) filer->writeDouble(43, val43);
  if (carries(44)) filer->writeDouble(44, val44);
}
