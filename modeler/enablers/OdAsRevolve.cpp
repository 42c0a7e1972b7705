// OdAsRevolve: its DWG and DXF forms.
#include "modeler/enablers/OdAsRevolve.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"

namespace
{
// The point, the vector, the reals and int75; then whether vals46 is there, the counted
// vals45 and pts13, and vals46 with one value per point.
template <class Io, class Self>
void fileRevolveDwg(Io& io, Self& d)
{
  io.point3d(d.pt10);
  io.vector3d(d.vec11);
  io.real(d.val50);
  io.real(d.val51);
  io.int16(d.int75);
  // On writing this is the flag to file; on reading the value is replaced by the filed one in the
  // next call.
  bool weighted = !d.vals46.isEmpty();
  io.boolean(weighted);
  io.array16(d.vals45, 2, [](auto& inner, auto& value) { inner.real(value); });
  io.array16(d.pts13, 6, [](auto& inner, auto& point) { inner.point3d(point); });
  // After a failed read the size of pts13 cannot be relied on, so vals46 is not sized from it.
  if (!weighted || io.status() != eOk) return;
  if constexpr (Io::kReading) {
    // vals46 has no count of its own in the data; it borrows that of pts13, which must therefore
    // be filed before it.
    if (!io.acceptItems(d.pts13.size(), 2)) return;
    d.vals46.resize(d.pts13.size());
  }
  for (unsigned i = 0; i < d.pts13.size() && i < d.vals46.size(); ++i) io.real(d.vals46[i]);
}
}  // namespace

OdResult OdAsRevolve::readDwg(OdDbDwgFiler* filer)
{
  // When the flag read is false, nothing below touches vals46, so values from an earlier read
  // would stay and be written out again as weighted.
  vals46.clear();
  DwgReader io(filer);
  fileRevolveDwg(io, *this);
  return io.status();
}

void OdAsRevolve::writeDwg(OdDbDwgFiler* filer) const
{
  DwgWriter io(filer);
  fileRevolveDwg(io, *this);
}

OdResult OdAsRevolve::readDxf(OdDbDxfFiler* filer)
{
  pts13.clear();
  vals45.clear();
  vals46.clear();
  // The next free place in each array; the groups carry no index, so their order in the file
  // decides.
  unsigned at45 = 0, at13 = 0, at46 = 0;
  unsigned points = 0;  // the count of the last 78 group
  while (!filer->atEndOfObjectData()) {
    switch (filer->nextCode()) {
      case 10: filer->readPoint3d(pt10); break;
      case 11: filer->readVector3d(vec11); break;
      case 50: val50 = filer->readDouble(); break;
      case 51: val51 = filer->readDouble(); break;
      case 75: int75 = filer->readInt16(); break;
      case 76: filer->readInt16(); break;  // the 46 groups tell whether vals46 is there
      case 77: {
        const OdInt16 n = filer->readInt16();
        // The count group fixes the length, not the number of 45 groups that follow; a negative
        // count gives an empty array.
        vals45.resize(n > 0 ? unsigned(n) : 0u);
        at45 = 0;
        break;
      }
      case 45: {
        const double value = filer->readDouble();
        if (at45 < vals45.size()) vals45[at45++] = value;
        break;
      }
      case 78: {
        const OdInt16 n = filer->readInt16();
        // Kept apart from pts13 because the 46 groups size their array from it.
        points = n > 0 ? unsigned(n) : 0u;
        pts13.resize(points);
        at13 = 0;
        break;
      }
      case 13: {
        OdGePoint3d point;
        filer->readPoint3d(point);
        if (at13 < pts13.size()) pts13[at13++] = point;
        break;
      }
      case 46: {
        // The first 46 group gives vals46 its full length. After a 78 group of 4, a fifth 46 group
        // fails; with no 78 group before it, points is 0 and already the first one fails.
        if (vals46.isEmpty()) vals46.resize(points);
        const double value = filer->readDouble();
        if (at46 >= vals46.size()) return eInvalidIndex;
        vals46[at46++] = value;
        break;
      }
      default: break;
    }
  }
  return eOk;
}

void OdAsRevolve::writeDxf(OdDbDxfFiler* filer) const
{
  filer->writeInt16(72, type());
  filer->writePoint3d(10, pt10);
  filer->writeVector3d(11, vec11);
  filer->writeDouble(50, val50);
  filer->writeDouble(51, val51);
  filer->writeInt16(75, int75);
  // Derived from the array, so flag and values cannot disagree; readDxf() skips it and goes by the
  // 46 groups.
  filer->writeInt16(76, vals46.isEmpty() ? 0 : 1);
  // Each count must precede its values, since readDxf() drops 45 and 13 groups that come before
  // their array has a length.
  filer->writeInt16(77, OdInt16(vals45.size()));
  for (unsigned i = 0; i < vals45.size(); ++i) filer->writeDouble(45, vals45[i]);
  filer->writeInt16(78, OdInt16(pts13.size()));
  for (unsigned i = 0; i < pts13.size(); ++i) filer->writePoint3d(13, pts13[i]);
  // Must stay behind the 78 group, from which the reader takes the length of vals46.
  for (unsigned i = 0; i < vals46.size(); ++i) filer->writeDouble(46, vals46[i]);
}
