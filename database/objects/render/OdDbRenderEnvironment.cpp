// OdDbRenderEnvironment: run-time class, the checked accessors and the filing.
#include "database/objects/render/OdDbRenderEnvironment.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/render/OdDbRenderSequenceIo.h"
#include "graphics/gi/OdGiRenderEnvironmentTraits.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/gi/OdGiImageFileTexture.h"

namespace
{
// Stores fog, distance and background image settings, files them in one fixed sequence and hands
// them to the drawing traits. Accessors work on the Impl, and the two percentage pairs pass
// through percentRange before they are stored. setAttributes reads the same members and turns the
// image file name into a texture object only when the image is enabled. Reading through file()
// does not repeat the percentage check.
class OdDbRenderEnvironmentImpl : public OdDbObjectImpl
{
public:
  OdInt32 m_classVersion = 1;
  bool m_fogEnabled = false;
  bool m_fogBackgroundEnabled = false;
  // The colour method sits in the top byte and red, green and blue in the lower three, here 128
  // each. The cast to unsigned comes before the shift so that a method value of 128 or more does
  // not run into a sign bit.
  OdUInt32 m_fogColor = (OdUInt32(OdCmColorValue::kByColor) << 24) | 0x808080;
  double m_fogDensityNear = 0.0;
  double m_fogDensityFar = 100.0;
  double m_distanceNear = 0.0;
  double m_distanceFar = 100.0;
  bool m_imageEnabled = false;
  OdString m_imageFileName;

  // The same in DWG and DXF; of the colour only red, green and blue.
  template <class Io, class Self>
  static void file(Io& io, Self& d)
  {
    io.int32(90, d.m_classVersion);
    io.boolean(290, d.m_fogEnabled);
    io.boolean(290, d.m_fogBackgroundEnabled);
    // The last argument is the bit position of the byte. For lower bytes of 0x102030 the three
    // calls address 16, 32 and 48, in the order red, green, blue, which must stay as it is because
    // all three use group 280.
    io.byteOf(280, d.m_fogColor, 16);
    io.byteOf(280, d.m_fogColor, 8);
    io.byteOf(280, d.m_fogColor, 0);
    io.real(40, d.m_fogDensityNear);
    io.real(40, d.m_fogDensityFar);
    io.real(40, d.m_distanceNear);
    io.real(40, d.m_distanceFar);
    io.boolean(290, d.m_imageEnabled);
    io.text(1, d.m_imageFileName);
  }
};
const OdChar kRenderEnvironmentSubclass[] = u"AcDbRenderEnvironment";

bool percentRange(double nearPercent, double farPercent)
{
  // The order test completes the range: a far value not below a near value of 0 or more cannot be
  // negative, and the near value cannot exceed 100. So (20, 80) and (50, 50) pass, (80, 20) fails,
  // and NaN fails too.
  return nearPercent >= 0.0 && farPercent <= 100.0 && nearPercent <= farPercent;
}
}  // namespace
ODDB_IMPL_OF(OdDbRenderEnvironment, OdDbRenderEnvironmentImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRenderEnvironment, OdDbRenderEnvironmentImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRenderEnvironment, OdDbRenderEnvironment_pseudoConstructor)

OdDbRenderEnvironment::OdDbRenderEnvironment(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbRenderEnvironment::~OdDbRenderEnvironment() = default;

bool OdDbRenderEnvironment::fogEnabled() const { return readImpl(this)->m_fogEnabled; }
void OdDbRenderEnvironment::setFogEnabled(bool enabled) { writeImpl(this)->m_fogEnabled = enabled; }
bool OdDbRenderEnvironment::fogBackgroundEnabled() const { return readImpl(this)->m_fogBackgroundEnabled; }
void OdDbRenderEnvironment::setFogBackgroundEnabled(bool enabled) { writeImpl(this)->m_fogBackgroundEnabled = enabled; }
OdUInt32 OdDbRenderEnvironment::fogColor() const { return readImpl(this)->m_fogColor; }
// Takes the whole 32-bit value, method byte included, without checking it.
void OdDbRenderEnvironment::setFogColor(OdUInt32 color) { writeImpl(this)->m_fogColor = color; }
void OdDbRenderEnvironment::fogDensity(double& nearPercent, double& farPercent) const
{
  const OdDbRenderEnvironmentImpl* d = readImpl(this);
  nearPercent = d->m_fogDensityNear;
  farPercent = d->m_fogDensityFar;
}
OdResult OdDbRenderEnvironment::setFogDensity(double nearPercent, double farPercent)
{
  // Near and far are accepted or refused as a pair, so to move both past the old range they must
  // be set in one call.
  if (!percentRange(nearPercent, farPercent)) return eOutOfRange;
  OdDbRenderEnvironmentImpl* d = writeImpl(this);
  d->m_fogDensityNear = nearPercent;
  d->m_fogDensityFar = farPercent;
  return eOk;
}
void OdDbRenderEnvironment::distances(double& nearPercent, double& farPercent) const
{
  const OdDbRenderEnvironmentImpl* d = readImpl(this);
  nearPercent = d->m_distanceNear;
  farPercent = d->m_distanceFar;
}
OdResult OdDbRenderEnvironment::setDistances(double nearPercent, double farPercent)
{
  if (!percentRange(nearPercent, farPercent)) return eOutOfRange;
  OdDbRenderEnvironmentImpl* d = writeImpl(this);
  d->m_distanceNear = nearPercent;
  d->m_distanceFar = farPercent;
  return eOk;
}
bool OdDbRenderEnvironment::environmentImageEnabled() const { return readImpl(this)->m_imageEnabled; }
void OdDbRenderEnvironment::setEnvironmentImageEnabled(bool enabled) { writeImpl(this)->m_imageEnabled = enabled; }
OdString OdDbRenderEnvironment::environmentImageFileName() const { return readImpl(this)->m_imageFileName; }
OdResult OdDbRenderEnvironment::setEnvironmentImageFileName(const OdString& fileName)
{
  writeImpl(this)->m_imageFileName = fileName;
  return eOk;
}

OdUInt32 OdDbRenderEnvironment::setAttributes(OdGiDrawableTraits* traits) const
{
  const OdDbRenderEnvironmentImpl* d = readImpl(this);
  OdGiRenderEnvironmentTraits* environment = dynamic_cast<OdGiRenderEnvironmentTraits*>(traits);
  // Traits of another type get nothing, and the result is 0 as on the other normal returns.
  if (!environment) return 0;
  environment->setFogEnabled(d->m_fogEnabled);
  environment->setFogBackgroundEnabled(d->m_fogBackgroundEnabled);
  environment->setFogColor(d->m_fogColor);
  environment->setNearFogDensity(d->m_fogDensityNear);
  environment->setFarFogDensity(d->m_fogDensityFar);
  environment->setNearDistance(d->m_distanceNear);
  environment->setFarDistance(d->m_distanceFar);
  if (!d->m_imageEnabled) {
    // An explicit null replaces a map that the traits may still hold from an earlier call. The
    // stored file name is kept for when the image is enabled again.
    environment->setEnvironmentMap(nullptr);
    return 0;
  }
  OdRxClass* cls = OdGiImageFileTexture::desc();
  // The texture class has no descriptor until it is registered. By this point the fog and distance
  // values have already gone to the traits, so an exception leaves those set.
  if (!cls) throw OdError(eNotInitializedYet);
  OdGiImageFileTexturePtr texture = OdGiImageFileTexture::castFrom(cls->createInstance().get());
  if (texture.isNull()) throw OdError(eNotInitializedYet);
  // The enabled flag alone decides that a texture is made, so an empty file name still produces
  // one.
  texture->setSourceFileName(d->m_imageFileName);
  environment->setEnvironmentMap(texture.get());
  return 0;
}

ODDB_DEFINE_SEQUENCE_FILING(OdDbRenderEnvironment, OdDbObject, kRenderEnvironmentSubclass)
