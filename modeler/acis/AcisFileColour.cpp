// Colour and material editing of the model's faces and edges: the attributes changed in place,
// deleted, or appended at the end of their owner's chain, and the File read again.
#include <cstring>
#include <set>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisSlots.h"
#include "modeler/acis/AcisTokenWriter.h"

namespace ACIS {

namespace {

// The same spellings serve both ways: compared whole with the keys of attributes read, and given
// as the keyword of attributes appended.
const char* const kColourIndexKey = "color-adesk-attrib";
const char* const kTrueColourKey = "truecolor-adesk-attrib";
const char* const kRgbKey = "rgb_color-st-attrib";

// The colour kind of an attribute (1 colour index, 2 true colour, 4 RGB), 0 for another class.
int colourKind(const Entity& attribute)
{
  // The kinds are separate bits, so a caller can ask for several in one mask: 5 asks for the
  // colour index and the RGB attribute.
  if (std::strcmp(attribute.registryKey, kColourIndexKey) == 0) return 1;
  if (std::strcmp(attribute.registryKey, kTrueColourKey) == 0) return 2;
  if (std::strcmp(attribute.registryKey, kRgbKey) == 0) return 4;
  return 0;
}

// The RGB components of a true colour (its three low bytes: red, green, blue), each in [0, 1].
void rgbOf(std::uint32_t trueColour, double rgb[3])
{
  // Red is the highest of the three bytes, and bits 24 to 31 are ignored: 0xFF8000 gives 1.0,
  // 128/255 (about 0.502) and 0.0.
  rgb[0] = double((trueColour >> 16) & 0xFF) / 255.0;
  rgb[1] = double((trueColour >> 8) & 0xFF) / 255.0;
  rgb[2] = double(trueColour & 0xFF) / 255.0;
}

// The index of an attribute's first value token (after its head and its three references).
std::uint32_t firstValueToken(const File& file, const Entity& attribute)
{
  // Each read moves the cursor on, so these calls must follow the order of the fields in the
  // record.
  FieldCursor f(file, attribute);
  f.skipHead();
  f.ref("next attribute");
  f.ref("previous attribute");
  f.ref("owner");
  return f.tokenIndex();
}

}  // namespace

// Encodes one replacement value in the File's own format and version. The token index is needed in
// the text format, where the separator that followed the old value is kept.
std::string File::valueBytes(std::uint32_t token, bool real, double value) const
{
  const Token& t = m_tokens[token];
  std::string out;
  TokenWriter w(out, m_binary, m_version, m_absTolerance);
  if (real)
    w.writeDouble(value);
  else
    w.writeLong(std::int32_t(std::int64_t(value)));
  if (!m_binary) {
    // The writer's blank gives way to the separator read.
    if (!out.empty() && out.back() == ' ') out.pop_back();
    out.append(m_source, t.offset + t.length, t.sepLength);
  }
  return out;
}

// Changes nothing in the File itself: dropped attributes are marked in keep, and new bytes,
// appended attributes and links gather in edits until the caller passes both to rereadEdited. For
// each kind asked for, the first attribute found is rewritten and a missing one is appended. With
// kinds 3, removeOthers set and a chain of index, RGB, index, the first index is rewritten, the
// other two are dropped and a true colour is appended.
void File::colourEdits(const Entity* owner, std::uint32_t trueColour, std::uint16_t colourIndex, bool removeOthers, bool onlyUncoloured,
                       int kinds, std::vector<std::uint8_t>& keep, TokenEdits& edits) const
{
  // An owner with only an RGB attribute still counts as uncoloured here.
  if (onlyUncoloured && (findAttribute(owner, kColourIndexKey) || findAttribute(owner, kTrueColourKey))) return;
  double rgb[3];
  rgbOf(trueColour, rgb);
  // A bit is cleared once its kind is met, so what remains after the walk must be appended. A mask
  // of 0 with removeOthers strips the colours and adds none.
  int pending = kinds & 7;
  std::vector<Link> chain;
  std::size_t steps = 0;
  // The step limit ends the walk if the attribute references form a ring.
  for (const Entity* a = firstAttribute(owner); a && steps <= m_entities.size(); a = nextAttribute(a), ++steps) {
    // An attribute with an unknown prefix is kept in the chain untouched, even when its key is a
    // colour key.
    const int kind = a->unknownPrefix.empty() ? colourKind(*a) : 0;
    if (kind == 0) {
      chain.push_back(Link{a, -1});
      continue;
    }
    if (pending & kind) {
      pending &= ~kind;
      const std::uint32_t at = firstValueToken(*this, *a);
      if (kind == 1) edits.bytes[at] = valueBytes(at, false, colourIndex);
      // The value is written as a signed 32-bit integer, so a set top bit makes it negative:
      // 0xC2FF0000 becomes -1023475712.
      if (kind == 2) edits.bytes[at] = valueBytes(at, false, double(std::int32_t(trueColour)));
      // The RGB components are three consecutive tokens; for the other kinds the loop does not
      // run.
      for (std::uint32_t k = 0; kind == 4 && k < 3; ++k) edits.bytes[at + k] = valueBytes(at + k, true, rgb[k]);
      chain.push_back(Link{a, -1});
    } else if (removeOthers) {
      // The attribute is also left out of chain, so the new links pass over it.
      keep[std::size_t(a->number)] = 0;
    } else {
      chain.push_back(Link{a, -1});
    }
  }
  // The kinds not found: new attributes at the end of the chain.
  for (int kind : {1, 2, 4}) {
    if (!(pending & kind)) continue;
    AppendedAttribute a;
    a.keyword = kind == 1 ? kColourIndexKey : kind == 2 ? kTrueColourKey : kRgbKey;
    a.owner = owner;
    if (kind == 1) a.integers.push_back(colourIndex);
    if (kind == 2) a.integers.push_back(std::int32_t(trueColour));
    if (kind == 4) a.reals.assign(rgb, rgb + 3);
    // A null entity marks a link to an appended attribute, named by its index. The size must be
    // taken before the push_back, and as edits is shared between owners the index runs on from one
    // owner to the next.
    chain.push_back(Link{nullptr, std::int32_t(edits.appended.size())});
    edits.appended.push_back(a);
  }
  relinkChain(owner, chain, edits);
}

// Unlike setColour, this removes the colour attributes of kinds not asked for. Edits are collected
// for all owners first, so an exception while collecting leaves the entities as they were and the
// File is read again just once.
bool File::setColourAll(std::uint32_t trueColour, std::uint16_t colourIndex, int kinds, bool onlyUncoloured)
{
  if (!editable()) return false;
  std::vector<std::uint8_t> keep(m_entities.size(), 1);
  TokenEdits edits;
  try {
    for (const auto& e : m_entities)
      if (e->kind == RecordKind::kFace || e->kind == RecordKind::kEdge) colourEdits(e.get(), trueColour, colourIndex, true, onlyUncoloured, kinds, keep, edits);
  } catch (const ABException& x) {
    m_errorCode = x.code();
    m_error = x.what();
    return false;
  }
  return rereadEdited(keep, edits);
}

bool File::setColour(const Entity* entity, std::uint32_t trueColour, std::uint16_t colourIndex, int kinds, bool onlyUncoloured)
{
  if (!editable()) return false;
  if (!entity || (entity->kind != RecordKind::kFace && entity->kind != RecordKind::kEdge)) {
    m_errorCode = ABException::kInvalidData;
    m_error = "only a face or an edge takes a colour";
    return false;
  }
  // The entity, and for a face the edges of its first loop (each once).
  std::vector<const Entity*> owners{entity};
  // An edge met by two coedges of the loop, such as a seam, must be coloured once, or its missing
  // attributes would be appended twice.
  std::set<const Entity*> seen{entity};
  const Entity* loop = entity->kind == RecordKind::kFace ? entity->ref[kFaceLoop] : nullptr;
  const Entity* first = loop ? loop->ref[kLoopCoedge] : nullptr;
  std::size_t steps = 0;
  for (const Entity* c = first; c && steps <= m_entities.size(); c = c->ref[kCoedgeNext], ++steps) {
    const Entity* edge = c->ref[kCoedgeEdge];
    if (edge && edge->kind == RecordKind::kEdge && seen.insert(edge).second) owners.push_back(edge);
    // The coedges normally form a ring, closed when the next one is the first; the step limit
    // covers a ring that closes elsewhere.
    if (c->ref[kCoedgeNext] == first) break;
  }
  std::vector<std::uint8_t> keep(m_entities.size(), 1);
  TokenEdits edits;
  try {
    // onlyUncoloured is tested for each owner by itself: a coloured face can be skipped while its
    // uncoloured edges take the colour.
    for (const Entity* owner : owners) colourEdits(owner, trueColour, colourIndex, false, onlyUncoloured, kinds, keep, edits);
  } catch (const ABException& x) {
    m_errorCode = x.code();
    m_error = x.what();
    return false;
  }
  return rereadEdited(keep, edits);
}

bool File::setColoursOf(const std::vector<std::pair<const Entity*, std::uint32_t>>& colours, std::uint16_t colourIndex,
                        int kinds)
{
  if (!editable()) return false;
  // The whole list is checked before any edit is collected, so one unsuitable entry refuses the
  // call.
  for (const auto& colour : colours) {
    const Entity* entity = colour.first;
    if (!entity || (entity->kind != RecordKind::kFace && entity->kind != RecordKind::kEdge)) {
      m_errorCode = ABException::kInvalidData;
      m_error = "only a face or an edge takes a colour";
      return false;
    }
  }
  std::vector<std::uint8_t> keep(m_entities.size(), 1);
  TokenEdits edits;
  try {
    for (const auto& colour : colours) colourEdits(colour.first, colour.second, colourIndex, false, false, kinds, keep, edits);
  } catch (const ABException& x) {
    m_errorCode = x.code();
    m_error = x.what();
    return false;
  }
  return rereadEdited(keep, edits);
}

// Drops each attribute of the face that has this key and appends a single new one, rather than
// rewriting values in place. The other attributes keep their order ahead of it. Only kind 1 can
// find a face; another kind fails with the error below.
bool File::replaceFaceAttribute(int kind, std::int64_t number, const char* key, const std::vector<std::int32_t>& integers,
                                const std::vector<double>& reals)
{
  if (!editable()) return false;
  const Entity* face = kind == 1 ? entityBySubNumber(1, number) : nullptr;
  if (!face) {
    m_errorCode = ABException::kInvalidData;
    m_error = "no face numbered " + std::to_string(number) + " of kind " + std::to_string(kind);
    return false;
  }
  std::vector<std::uint8_t> keep(m_entities.size(), 1);
  TokenEdits edits;
  std::vector<Link> chain;
  std::size_t steps = 0;
  for (const Entity* a = firstAttribute(face); a && steps <= m_entities.size(); a = nextAttribute(a), ++steps) {
    if (a->unknownPrefix.empty() && std::strcmp(a->registryKey, key) == 0)
      keep[std::size_t(a->number)] = 0;
    else
      chain.push_back(Link{a, -1});
  }
  AppendedAttribute added;
  added.keyword = key;
  added.owner = face;
  added.integers = integers;
  added.reals = reals;
  // Index 0 is right because edits is new here and receives this one attribute.
  chain.push_back(Link{nullptr, 0});
  edits.appended.push_back(added);
  relinkChain(face, chain, edits);
  return rereadEdited(keep, edits);
}

bool File::setFaceMaterial(int kind, std::int64_t number, std::uint32_t idLow, std::uint32_t idHigh)
{
  // The two halves of the id are stored as signed integers, low half first; a half of 0xFFFFFFFF
  // is stored as -1.
  return replaceFaceAttribute(kind, number, "material-adesk-attrib", {std::int32_t(idLow), std::int32_t(idHigh)}, {});
}

bool File::setFaceMaterialMapper(int kind, std::int64_t number, const double matrix[16], std::uint8_t projection, std::uint8_t tiling,
                                 std::uint8_t autoTransform)
{
  // The matrix must hold 16 values, which are copied in the order given.
  return replaceFaceAttribute(kind, number, "materialmapper-adesk-attrib", {projection, tiling, autoTransform},
                              std::vector<double>(matrix, matrix + 16));
}

}  // namespace ACIS
