// DXF rows the polyline records of the meshes share (for either implementation): the mark that
// vertices follow, the point at the origin, the upward normal, each written as a default and
// read and dropped.
#pragma once
#include "database/filing/OdDbDxfFieldIo.h"
#include "geometry/OdGeVector3d.h"

template <class I>
struct OdDbPolylineDxfRows
{
  using R = DxfRows<I>;
  // 66 (vertices follow), always 1; read, left to the entity.
  static DxfRow followMark() { return R::template computed<OdInt16>(66, [](const I&) { return OdInt16(1); }).r12(); }
  // 10 at the origin from version 12 on; the later form reads it whole and drops it, R12
  // leaves its groups to the entity.
  static DxfRow origin() { return R::template computed<OdGePoint3d>(10, [](const I&) { return OdGePoint3d(); }).r12().since(12); }
  static DxfRow droppedOrigin()
  {
    return R::custom(10,
                     [](OdDbDxfFiler* filer, I&, OdDbObject*) {
                       OdGePoint3d dropped;
                       filer->readPoint3d(dropped);
                     },
                     nullptr);
  }
  // 210 upward, written (the later form) only with defaults; read whole and dropped.
  static DxfRow upNormal()
  {
    return R::custom(210, nullptr, [](OdDbDxfFiler* filer, const I&, const OdDbObject*) {
      if (filer->includesDefaults()) filer->writeVector3d(210, OdGeVector3d(0.0, 0.0, 1.0), 16);
    });
  }
  static DxfRow droppedNormal()
  {
    return R::custom(210,
                     [](OdDbDxfFiler* filer, I&, OdDbObject*) {
                       OdGeVector3d dropped;
                       filer->readVector3d(dropped);
                     },
                     nullptr)
        .r12();
  }
  static DxfRow droppedDouble(int code)
  {
    return R::custom(code, [](OdDbDxfFiler* filer, I&, OdDbObject*) { filer->readDouble(); }, nullptr).r12();
  }
};
