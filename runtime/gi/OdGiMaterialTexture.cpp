// The material's colour record and the textures a material map may hold.
#include "runtime/gi/OdGiMaterialTexture.h"

#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/gi/OdGiGenericTexture.h"
#include "runtime/gi/OdGiImageFileTexture.h"
#include "runtime/gi/OdGiMarbleTexture.h"
#include "runtime/gi/OdGiMaterialColor.h"
#include "runtime/gi/OdGiWoodTexture.h"

// Registers the texture classes and implements how textures are copied and compared, along with
// the colour setter of the material colour. Each copyFrom first checks the class of its source
// through sameTexture and then goes through the ordinary setters. The equals methods answer false
// for null or a foreign class instead of throwing. The generic texture owns a private copy of its
// definition, which is compared recursively.
KIT_RX_DEFINE(OdGiMaterialTexture, OdRxObject);
KIT_RX_DEFINE(OdGiImageTexture, OdGiMaterialTexture);
// The dynamic form is used for the concrete textures; the classes with the plain form still have
// pure virtual methods and cannot be instantiated.
KIT_RX_DEFINE_DYNAMIC(OdGiImageFileTexture, OdGiImageTexture);
KIT_RX_DEFINE(OdGiProceduralTexture, OdGiMaterialTexture);
KIT_RX_DEFINE_DYNAMIC(OdGiWoodTexture, OdGiProceduralTexture);
KIT_RX_DEFINE_DYNAMIC(OdGiMarbleTexture, OdGiProceduralTexture);
KIT_RX_DEFINE_DYNAMIC(OdGiGenericTexture, OdGiProceduralTexture);

void OdGiMaterialColor::setColor(OdUInt32 packed)
{
  // Works on a local copy, so m_color keeps its old value if the call throws.
  OdUInt32 value = m_color;
  OdCmColorValue::setColor(value, packed);
  m_color = value;
}

namespace
{
// The other object as this class, or OdError 4.
template <class Texture>
const Texture& sameTexture(const OdRxObject* other)
{
  // The cast gives null both for a null pointer and for another class, so both end in the same
  // error; an object of a derived class is accepted.
  const Texture* same = dynamic_cast<const Texture*>(other);
  if (!same) throw OdError(eNotApplicable);
  return *same;
}
}  // namespace

void OdGiImageFileTexture::copyFrom(const OdRxObject* other)
{
  setSourceFileName(sameTexture<OdGiImageFileTexture>(other).sourceFileName());
}

void OdGiWoodTexture::copyFrom(const OdRxObject* other)
{
  // The check comes before the first setter, so a rejected source leaves this texture unchanged.
  const OdGiWoodTexture& from = sameTexture<OdGiWoodTexture>(other);
  setColor1(from.color1());
  setColor2(from.color2());
  setNoiseAmplitude(from.noiseAmplitude());
  setRingFrequency(from.ringFrequency());
  setRingSpacing(from.ringSpacing());
}

void OdGiMarbleTexture::copyFrom(const OdRxObject* other)
{
  const OdGiMarbleTexture& from = sameTexture<OdGiMarbleTexture>(other);
  setColor1(from.color1());
  setColor2(from.color2());
  setTurbulenceAmplitude(from.turbulenceAmplitude());
  setNoiseScale(from.noiseScale());
}

void OdGiGenericTexture::copyFrom(const OdRxObject* other)
{
  // setDefinition copies the value, so the two textures share no definition afterwards.
  setDefinition(sameTexture<OdGiGenericTexture>(other).definition());
}

bool OdGiImageFileTexture::equals(const OdGiMaterialTexture* other) const
{
  const OdGiImageFileTexture* file = dynamic_cast<const OdGiImageFileTexture*>(other);
  // The isA test also demands the same run-time class, as the cast alone would let a derived class
  // through.
  return file && file->isA() == isA() && m_sourceFileName == file->m_sourceFileName;
}

bool OdGiWoodTexture::equals(const OdGiMaterialTexture* other) const
{
  const OdGiWoodTexture* wood = dynamic_cast<const OdGiWoodTexture*>(other);
  // Amplitude, frequency and spacing must match exactly; colours match when method, factor and
  // packed value do.
  return wood && m_color1 == wood->m_color1 && m_color2 == wood->m_color2 && m_noiseAmplitude == wood->m_noiseAmplitude &&
         m_ringFrequency == wood->m_ringFrequency && m_ringSpacing == wood->m_ringSpacing;
}

bool OdGiMarbleTexture::equals(const OdGiMaterialTexture* other) const
{
  const OdGiMarbleTexture* marble = dynamic_cast<const OdGiMarbleTexture*>(other);
  return marble && m_color1 == marble->m_color1 && m_color2 == marble->m_color2 &&
         m_turbulenceAmplitude == marble->m_turbulenceAmplitude && m_noiseScale == marble->m_noiseScale;
}

// Starts with an undefined value so that m_definition is never null; equals dereferences it
// unchecked.
OdGiGenericTexture::OdGiGenericTexture() : m_definition(OdRxObjectImpl<OdGiVariant>::createObject()) {}

void OdGiGenericTexture::setDefinition(const OdGiVariant* definition)
{
  // The copy is finished before the old definition is released, so the argument may be this
  // texture's own definition or an element inside it. Pointers obtained from definition() earlier
  // do not follow the change.
  OdGiVariantPtr copy = OdRxObjectImpl<OdGiVariant>::createObject();
  if (definition) copy->set(*definition);
  m_definition = copy;
}

// Kind by kind; tables element by element in their order.
static bool sameVariant(const OdGiVariant& a, const OdGiVariant& b)
{
  // Equal types are settled first, so the typed getters below cannot throw.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case OdGiVariant::kBoolean: return a.asBoolean() == b.asBoolean();
    case OdGiVariant::kInt: return a.asInt() == b.asInt();
    case OdGiVariant::kDouble: return a.asDouble() == b.asDouble();
    case OdGiVariant::kColor: return a.asColor().color() == b.asColor().color();
    case OdGiVariant::kString: return a.asString() == b.asString();
    case OdGiVariant::kTable: {
      const int count = a.getElemCount();
      if (count != b.getElemCount()) return false;
      for (int i = 0; i < count; ++i) {
        OdString nameA, nameB;
        const OdGiVariant* elemA = a.getElem(i, nameA);
        const OdGiVariant* elemB = b.getElem(i, nameB);
        // Names must agree at the same index: a table with a, b differs from one with b, a,
        // although OdGiVariant::isEqualTo would call them equal if the values match.
        if (nameA != nameB || !elemA || !elemB || !sameVariant(*elemA, *elemB)) return false;
      }
      return true;
    }
    // Reached by undefined values, which have no content to compare, so two newly made generic
    // textures are equal.
    default: return true;
  }
}

bool OdGiGenericTexture::equals(const OdGiMaterialTexture* other) const
{
  const OdGiGenericTexture* generic = dynamic_cast<const OdGiGenericTexture*>(other);
  return generic && sameVariant(*m_definition, *generic->m_definition);
}
