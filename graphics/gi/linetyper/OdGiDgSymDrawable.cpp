// OdGiDgSymDrawable: the extents and the replay of a recorded symbol.
#include "graphics/gi/linetyper/OdGiDgSymDrawable.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "runtime/OdError.h"

// Hands out a symbol's extents and plays its recording back. The recording is one byte stream in
// which trait records lie between geometry records, and replay walks it in order, so each shape is
// drawn with the traits that were set before it. Trait records go to the context's traits,
// geometry records to a player that draws into the destination. The walk moves the recording's own
// read position, so one recording cannot serve two replays at once.
OdResult OdGiDgSymDrawable::geomExtents(OdGeExtents3d& extents) const
{
  extents = m_extents;
  return m_extents.isValidExtents() ? eOk : eNotApplicable;
}

namespace
{
// What a replay saves of the traits, and gives back.
struct SavedSymbolTraits
{
  OdCmEntityColor color, secondary;
  OdGiFillType fillType = kOdGiFillNever;
  OdDb::LineWeight lineWeight = OdDb::kLnWt000;
  OdUInt32 drawFlags = 0;
};

// Checks the bytes left before it reads, so a record cut short, say 2 bytes where 4 are due,
// raises instead of yielding a partial value.
template <class T>
T readValue(OdGiDgSymContainer& recording)
{
  if (recording.length() - recording.tell() < sizeof(T)) throw OdError(eInvalidInput);
  T value;
  recording.readBytes(&value, sizeof value);
  return value;
}
}  // namespace

void OdGiDgSymDrawable::replay(OdGiConveyorGeometry& destination, OdGiConveyorContext& context, bool keepColors,
                               bool keepWeights)
{
  OdGiSubEntityTraits& traits = context.subEntityTraits();
  const OdUInt32 f = m_recording.traitFlags();
  // A trait is saved only if the recording sets it and the caller lets it through; these
  // conditions have to match those in the loop below, or a change would outlive the replay.
  const bool colors = (f & OdGiDgSymContainer::kColor) && keepColors;
  const bool fill = (f & OdGiDgSymContainer::kFillType) != 0;
  const bool weights = (f & OdGiDgSymContainer::kLineWeight) && keepWeights;
  const bool drawFlags = (f & OdGiDgSymContainer::kDrawFlags) != 0;
  const bool secondary = (f & OdGiDgSymContainer::kSecondaryColor) && keepColors;
  SavedSymbolTraits saved;
  if (colors) saved.color = traits.trueColor();
  if (fill) saved.fillType = traits.fillType();
  if (weights) saved.lineWeight = traits.lineWeight();
  if (drawFlags) saved.drawFlags = traits.drawFlags();
  if (secondary) saved.secondary = traits.secondaryTrueColor();
  // Gives the traits back in its destructor, so they return on a raise from a bad record as well.
  // It refers to saved, which therefore has to be declared before it.
  struct Restore
  {
    OdGiSubEntityTraits& traits;
    OdGiConveyorContext& context;
    const SavedSymbolTraits& saved;
    bool colors, fill, weights, drawFlags, secondary;
    ~Restore()
    {
      if (colors) traits.setTrueColor(saved.color);
      if (fill) traits.setFillType(saved.fillType);
      if (weights) traits.setLineWeight(saved.lineWeight);
      if (drawFlags) traits.setDrawFlags(saved.drawFlags);
      if (secondary) traits.setSecondaryTrueColor(saved.secondary);
      if (colors || fill || weights || drawFlags || secondary) context.onTraitsModified();
    }
  } restore{traits, context, saved, colors, fill, weights, drawFlags, secondary};

  OdGiRecordPlayer player(m_recording, destination);
  const OdUInt32 end = OdUInt32(m_recording.length());
  m_recording.rewind();
  while (m_recording.tell() < end) {
    const OdInt32 type = readValue<OdInt32>(m_recording);
    if (type != OdGiDgSymContainer::kTraitRecord) {
      // The opcode belongs to the geometry record, so the position goes back over its 4 bytes and
      // the player reads the record from its start.
      m_recording.seek(-4, kOdSeekFromCurrent);
      player.playNext(end);
      continue;
    }
    switch (readValue<OdUInt32>(m_recording)) {
    case OdGiDgSymContainer::kColor:
      // The tag fixes the payload size: 2 more bytes for an index, 4 for a true colour. The
      // payload is read even when colours are not kept, since the next record starts right after
      // it.
      if (readValue<OdUInt16>(m_recording) == OdGiDgSymContainer::kColorIndexTag) {
        const OdUInt16 index = readValue<OdUInt16>(m_recording);
        if (keepColors) traits.setColor(index);
      } else {
        const OdUInt32 value = readValue<OdUInt32>(m_recording);
        if (keepColors) traits.setTrueColor(OdCmEntityColor(value));
      }
      if (keepColors) context.onTraitsModified();
      break;
    case OdGiDgSymContainer::kFillType:
      traits.setFillType(OdGiFillType(readValue<OdUInt32>(m_recording)));
      context.onTraitsModified();
      break;
    case OdGiDgSymContainer::kLineWeight: {
      const OdUInt32 value = readValue<OdUInt32>(m_recording);
      if (keepWeights) {
        // The weight was stored as the bits of a signed value; going through OdInt32 brings
        // negative weights back, 0xffffffff as -1.
        traits.setLineWeight(OdDb::LineWeight(OdInt32(value)));
        context.onTraitsModified();
      }
      break;
    }
    case OdGiDgSymContainer::kDrawFlags: {
      const OdUInt32 value = readValue<OdUInt32>(m_recording);
      traits.setDrawFlags(keepColors ? value : value & ~OdUInt32(0x8000));
      context.onTraitsModified();
      break;
    }
    case OdGiDgSymContainer::kSecondaryColor: {
      const OdUInt32 value = readValue<OdUInt32>(m_recording);
      // The low 24 bits are kept and the top byte is replaced, so 0x00102030 becomes 0xc2102030.
      if (keepColors) traits.setSecondaryTrueColor(OdCmEntityColor((value & 0xffffffu) | 0xc2000000u));
      context.onTraitsModified();
      break;
    }
    default:
      context.onTraitsModified();
      break;
    }
  }
}
