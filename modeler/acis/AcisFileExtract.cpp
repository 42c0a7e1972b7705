// Taking a model apart and putting models together: a body or a face copied into a File of
// its own, a File split per body, Files merged into one. Each copy is the wanted records
// written as read (references to records left out written as none, a few references and
// tokens changed) and read again by the File's own reader.
#include <algorithm>
#include <cstring>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGePoint3d.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisRecordLayout.h"
#include "modeler/acis/AcisSlots.h"
#include "modeler/acis/OdIBrEdge.h"

namespace ACIS {

// Walks reference tokens from start with an explicit stack and marks each record reached in keep,
// indexed by entity number. Start is marked before the walk, so stop never shuts it out. With
// faceOnly the walk stays within one face. The callers change keep further and then pass it to
// writeAsRead.
void File::collectClosure(const Entity* start, bool faceOnly, std::vector<std::uint8_t>& keep,
                          const std::vector<std::uint8_t>* stop) const
{
  keep.assign(m_entities.size(), 0);
  keep[std::size_t(start->number)] = 1;
  std::vector<const Entity*> todo(1, start);
  while (!todo.empty()) {
    const Entity* e = todo.back();
    todo.pop_back();
    for (std::uint32_t i = e->tokenBegin; i < e->tokenEnd; ++i) {
      const Token& t = m_tokens[i];
      if (t.kind != Token::kRef) continue;
      // A reference token holds a read number, not an entity number, so it goes through
      // m_byReadNumber. Negative or out-of-range indices and empty entries are passed over as
      // leading nowhere.
      const std::int32_t index = refIndex(t);
      if (index < 0 || std::size_t(index) >= m_byReadNumber.size()) continue;
      const Entity* target = m_byReadNumber[std::size_t(index)];
      // No other record can pull a body in. A walk that starts at a lump would otherwise climb to
      // its body and come down again into everything else the body holds.
      if (!target || target->kind == RecordKind::kBody || keep[std::size_t(target->number)]) continue;
      if (stop && (*stop)[std::size_t(target->number)]) continue;
      if (faceOnly) {
        // The face's own records only: not its containers or other faces, and not across a
        // shared edge to the neighbours (a coedge's partner, an edge's first coedge, a
        // vertex's edge).
        switch (target->kind) {
          case RecordKind::kShell: case RecordKind::kLump: case RecordKind::kSubshell: case RecordKind::kWire:
          case RecordKind::kFace:
            continue;
          default: break;
        }
        // A partner that is also the next or previous coedge lies in the same ring and so belongs
        // to this face, as when an edge is run along and straight back. Only a partner met by the
        // partner reference alone is left out.
        if (e->kind == RecordKind::kCoedge && target == e->ref[kCoedgePartner] && target != e->ref[kCoedgeNext] &&
            target != e->ref[kCoedgePrevious])
          continue;
        // The edge's coedge may belong to a neighbouring face. If it belongs to this face the walk
        // reaches it through the loop anyway; if not, extractFace points the edge at another
        // coedge.
        if (e->kind == RecordKind::kEdge && target == e->ref[kEdgeCoedge]) continue;
        // Following this reference could bring in an edge that merely meets the face at a corner.
        // A vertex left without a kept edge is mended by repairVertexEdges.
        if (e->kind == RecordKind::kVertex && target == e->ref[kVertexEdge]) continue;
      }
      keep[std::size_t(target->number)] = 1;
      todo.push_back(target);
    }
  }
  // The asmheader read stays with every copy.
  if (!m_addedAsmHeader && !m_entities.empty() && m_entities[0]->kind == RecordKind::kAsmHeader) keep[0] = 1;
}

// Finds the index of the first reference token among the fields of e that leads to target, or -1
// when there is none. Edits are keyed by token index, so this turns a resolved reference back into
// the place to change.
std::int64_t File::refTokenTo(const Entity& e, const Entity* target) const
{
  for (std::uint32_t i = e.fieldBegin; i < e.tokenEnd; ++i) {
    const Token& t = m_tokens[i];
    if (t.kind != Token::kRef) continue;
    const std::int32_t index = refIndex(t);
    if (index >= 0 && std::size_t(index) < m_byReadNumber.size() && m_byReadNumber[std::size_t(index)] == target) return i;
  }
  return -1;
}

// Gives each kept vertex an edge that is in the copy too. If vertex V names edge E1 and only E2 is
// kept, V's token is redirected to E2; without that it would be written as none. Call it once keep
// is final, because it decides by what is marked there.
void File::repairVertexEdges(const std::vector<std::uint8_t>& keep, TokenEdits& edits) const
{
  for (const auto& e : m_entities) {
    if (e->kind != RecordKind::kEdge || !keep[std::size_t(e->number)]) continue;
    for (const Entity* v : {e->ref[kEdgeStart], e->ref[kEdgeEnd]}) {
      if (!v || !keep[std::size_t(v->number)] || v->kind != RecordKind::kVertex) continue;
      const Entity* edge = v->ref[kVertexEdge];
      // A vertex that already names a kept edge stays as read.
      if (edge && keep[std::size_t(edge->number)]) continue;
      // The vertex's edge reference: the first field after its head.
      std::int64_t token = -1;
      if (edge) {
        // The reference resolved when read, so its token can be found by its target. With no edge
        // there is nothing to search for, and the other branch finds the token by its position in
        // the record.
        token = refTokenTo(*v, edge);
      } else {
        try {
          // A vertex whose head does not read throws here. The token then stays -1 and the vertex
          // is left unedited, without failing the whole copy.
          FieldCursor f(*this, *v);
          f.skipHead();
          if (f.tokenIndex() < v->tokenEnd && m_tokens[f.tokenIndex()].kind == Token::kRef) token = f.tokenIndex();
        } catch (const ABException&) {
        }
      }
      // The first kept edge in record order wins. Later edges that end at the same vertex find the
      // token already in edits.refs and leave it alone.
      if (token >= 0 && !edits.refs.count(std::uint32_t(token))) edits.refs[std::uint32_t(token)] = e.get();
    }
  }
}

namespace {

// The copy read back; null with the error when it does not read.
std::unique_ptr<File> readCopy(const std::string& bytes, int& code, std::string& error)
{
  // The written bytes go through the ordinary reader, so a copy is handed out only if it reads as
  // a File in its own right. The code and error are set only on failure.
  auto copy = std::make_unique<File>();
  if (copy->read(bytes.data(), bytes.size())) return copy;
  code = copy->lastErrorCode();
  error = "a copy does not read: " + copy->lastError();
  return nullptr;
}

}  // namespace

// Copies all that can be reached from the body without entering another body. Returns null with
// the error set when the model was not read from data, when the record is not a body, or when the
// copy does not read.
std::unique_ptr<File> File::extractBody(const Entity* body) const
{
  m_errorCode = 0;
  m_error.clear();
  // Comparing entityAt with the pointer rejects a body of another File, whose number could be a
  // valid index here and mark the wrong record.
  if (!m_readFromData || !body || body->kind != RecordKind::kBody || entityAt(body->number) != body) {
    m_errorCode = ABException::kInvalidParameter;
    m_error = std::string(ABException::message(m_errorCode)) + ": not a body of this model";
    return nullptr;
  }
  std::vector<std::uint8_t> keep;
  collectClosure(body, false, keep);
  TokenEdits edits;
  repairVertexEdges(keep, edits);
  std::string bytes;
  writeAsRead(bytes, m_numbered, &keep, &edits);
  return readCopy(bytes, m_errorCode, m_error);
}

// Makes one File per body. A model with fewer than two bodies, or one not read from data, gives
// true and leaves parts as it was, so the caller must take that to mean there was nothing to
// split.
bool File::splitBodies(std::vector<std::unique_ptr<File>>& parts) const
{
  m_errorCode = 0;
  m_error.clear();
  std::vector<const Entity*> bodies;
  for (const auto& e : m_entities)
    if (e->kind == RecordKind::kBody) bodies.push_back(e.get());
  if (bodies.size() < 2 || !m_readFromData) return true;
  // The copies are gathered here and handed over only when all of them are made, so a failure
  // leaves the caller's parts unchanged.
  std::vector<std::unique_ptr<File>> made;
  for (const Entity* body : bodies) {
    std::unique_ptr<File> part = extractBody(body);
    if (!part) return false;
    made.push_back(std::move(part));
  }
  for (auto& part : made) parts.push_back(std::move(part));
  return true;
}

// Splits the first body into one File per lump, each with its own copy of the body record. Fewer
// than two lumps gives true with nothing added, and a failed copy gives false with parts
// unchanged.
bool File::splitLumps(std::vector<std::unique_ptr<File>>& parts) const
{
  m_errorCode = 0;
  m_error.clear();
  const Entity* body = firstBody();
  if (!m_readFromData || !body) return true;
  std::vector<const Entity*> lumps, wires;
  // The list of lumps ends at a record of another kind or at a lump met before, so a chain that
  // loops back cannot run for ever.
  for (const Entity* l = body->ref[kBodyLump]; l && l->kind == RecordKind::kLump && lumps.size() <= m_entities.size(); l = l->ref[kLumpNext])
    if (std::find(lumps.begin(), lumps.end(), l) == lumps.end()) lumps.push_back(l);
    else break;
  if (lumps.size() < 2) return true;
  // The wires are listed so that only the first copy gets them; in every copy they would be
  // duplicated.
  for (const Entity* w = body->ref[kBodyWire]; w && w->kind == RecordKind::kWire && wires.size() <= m_entities.size(); w = w->ref[kWireNext])
    if (std::find(wires.begin(), wires.end(), w) == wires.end()) wires.push_back(w);
    else break;
  // This token is the same for each copy. From the second copy on, it is redirected to the lump
  // being copied.
  const std::int64_t lumpToken = refTokenTo(*body, body->ref[kBodyLump]);
  std::vector<std::unique_ptr<File>> made;
  for (std::size_t n = 0; n < lumps.size(); ++n) {
    // The body walked with the other lumps (and, after the first copy, its wires) shut out.
    std::vector<std::uint8_t> stop(m_entities.size(), 0), keep, lumpKeep;
    // With every lump stopped, the walk from the body gathers only what the body holds besides its
    // lumps. The walk from the chosen lump then cannot run along the next-lump reference. For
    // lumps A, B and C, the copy of B has the body pointing at B, and B's reference to C is
    // written as none.
    for (const Entity* l : lumps) stop[std::size_t(l->number)] = 1;
    if (n > 0)
      for (const Entity* w : wires) stop[std::size_t(w->number)] = 1;
    collectClosure(body, false, keep, &stop);
    stop[std::size_t(lumps[n]->number)] = 0;
    collectClosure(lumps[n], false, lumpKeep, &stop);
    // The two walks each start from an empty set, so their marks are joined here to give the
    // records of this copy.
    for (std::size_t i = 0; i < keep.size(); ++i) keep[i] |= lumpKeep[i];
    keep[std::size_t(body->number)] = 1;
    TokenEdits edits;
    // The body's lump is this one; its next lump and the wires shut out are not kept, so they
    // are written as none.
    if (n > 0 && lumpToken >= 0) edits.refs[std::uint32_t(lumpToken)] = lumps[n];
    repairVertexEdges(keep, edits);
    std::string bytes;
    writeAsRead(bytes, m_numbered, &keep, &edits);
    std::unique_ptr<File> part = readCopy(bytes, m_errorCode, m_error);
    if (!part) return false;
    made.push_back(std::move(part));
  }
  for (auto& part : made) parts.push_back(std::move(part));
  return true;
}

// Copies one face with the shell, lump and body above it, each cut down to that single child. The
// face must lead up through all three; otherwise the result is null with an invalid parameter
// error.
std::unique_ptr<File> File::extractFace(const Entity* face) const
{
  m_errorCode = 0;
  m_error.clear();
  const Entity* shell = face && face->kind == RecordKind::kFace && entityAt(face->number) == face ? face->ref[kFaceShell] : nullptr;
  const Entity* lump = shell ? shell->ref[kShellLump] : nullptr;
  const Entity* body = lump ? lump->ref[kLumpBody] : nullptr;
  if (!m_readFromData || !body) {
    m_errorCode = ABException::kInvalidParameter;
    m_error = std::string(ABException::message(m_errorCode)) + ": not a face of a body of this model";
    return nullptr;
  }
  std::vector<std::uint8_t> keep;
  collectClosure(face, true, keep);
  // The containers are marked singly, without following their references, so the other faces,
  // shells and lumps stay out.
  for (const Entity* e : {body, lump, shell}) keep[std::size_t(e->number)] = 1;
  TokenEdits edits;
  // The face alone in its shell, the shell alone in its lump, the lump alone in its body.
  const auto firstIs = [&](const Entity& owner, int slot, const Entity* child) {
    // An owner whose first child is already the wanted one needs no edit. If the shell starts with
    // F1 and F3 is extracted, the token that led to F1 is written as F3. F3's own link to the next
    // face is written as none because that face is not kept.
    const std::int64_t token = owner.ref[slot] != child ? refTokenTo(owner, owner.ref[slot]) : -1;
    if (token >= 0) edits.refs[std::uint32_t(token)] = child;
  };
  firstIs(*shell, kShellFace, face);
  firstIs(*lump, kLumpShell, shell);
  firstIs(*body, kBodyLump, lump);
  for (const auto& e : m_entities) {
    if (!keep[std::size_t(e->number)]) continue;
    if (e->kind == RecordKind::kEdge && e->ref[kEdgeCoedge] && !keep[std::size_t(e->ref[kEdgeCoedge]->number)]) {
      // The edge's first coedge lies on another face: one of the face's coedges on it instead.
      const Entity* first = e->ref[kEdgeCoedge];
      const Entity* own = nullptr;
      std::size_t steps = 0;
      // The search starts at the partner because the first coedge is known to be left out. It ends
      // on coming back to first, at a null partner or at the step limit, which also covers a ring
      // that never returns to first. If c1 on F1 has partner c2 on the extracted F2, the edge is
      // pointed at c2.
      for (const Entity* c = first->ref[kCoedgePartner]; c && c != first && steps <= m_entities.size(); c = c->ref[kCoedgePartner], ++steps)
        if (keep[std::size_t(c->number)] && c->ref[kCoedgeEdge] == e.get()) {
          own = c;
          break;
        }
      const std::int64_t token = refTokenTo(*e, first);
      // If no kept coedge was found, own is null and the edge's reference is written as none.
      if (token >= 0) edits.refs[std::uint32_t(token)] = own;
    }
  }
  repairVertexEdges(keep, edits);
  // The copy is double-sided (with the containment "out" that a double-sided face adds).
  if (!face->doubleSided) sidednessEdit(*face, true, edits);
  std::string bytes;
  writeAsRead(bytes, m_numbered, &keep, &edits);
  return readCopy(bytes, m_errorCode, m_error);
}

// Steps a cursor through the face's fields to the sidedness token and records replacement bytes
// for it. Call it only for a face whose state differs from doubleSided: a face already
// double-sided would get a second containment beside the one it has.
void File::sidednessEdit(const Entity& face, bool doubleSided, TokenEdits& edits) const
{
  FieldCursor f(*this, face);
  f.ref("attribute");
  // The fields must be read in the record's exact order, since the cursor's position is what
  // identifies the sidedness token. From version 700 on, two more fields stand in the head.
  if (m_version >= 700) {
    f.integer("history number");
    f.ref("pattern");
  }
  for (int i = 0; i < 5; ++i) f.ref("face reference");
  f.logical("reversed", "forward", "sense");
  const std::uint32_t sidedness = f.tokenIndex();
  // Reading the value also moves the cursor on, so the index taken next is that of the containment
  // when the face was double-sided. For a single-sided face it is whatever follows, and it must
  // not be touched.
  const bool was = f.logical("double", "single", "sidedness");
  const std::uint32_t containment = f.tokenIndex();
  const Token& t = m_tokens[sidedness];
  // In the text form the replacement also stands for the separator after the token, so the
  // separator is copied from the source. Otherwise the new word would run into the next field.
  const std::string separator = m_binary ? std::string() : std::string(m_source, t.offset + t.length, t.sepLength);
  if (doubleSided) {
    // Both values go into the one replaced token, because an edit changes the bytes of an existing
    // token and does not insert a new one.
    edits.bytes[sidedness] = m_binary ? std::string("\x0A\x0B", 2) : "double out" + separator;
  } else {
    edits.bytes[sidedness] = m_binary ? std::string("\x0B", 1) : "single" + separator;
    if (was) edits.bytes[containment].clear();  // only a double-sided face holds its containment
  }
}

// Changes one face by writing the whole model with the edit and reading it back into this File.
// After a change, look entities up again rather than using pointers taken before, the face
// included. A face already in the wanted state gives true at once.
bool File::setFaceDoubleSided(const Entity* face, bool doubleSided)
{
  m_errorCode = 0;
  m_error.clear();
  if (!face || face->kind != RecordKind::kFace || entityAt(face->number) != face) {
    m_errorCode = ABException::kInvalidData;
    m_error = std::string(ABException::message(m_errorCode)) + ": not a face of this model";
    return false;
  }
  if (face->doubleSided == doubleSided) return true;
  if (!editable()) return false;
  TokenEdits edits;
  sidednessEdit(*face, doubleSided, edits);
  // All records are marked as kept, so only the edited tokens differ from what was read.
  return rereadEdited(std::vector<std::uint8_t>(m_entities.size(), 1), edits);
}

// Gathers the edits of all differing faces first and rereads the model once. The faces are looked
// up from this File's records, which stay in place until that reread.
bool File::setAllFacesDoubleSided(bool doubleSided)
{
  m_errorCode = 0;
  m_error.clear();
  TokenEdits edits;
  for (std::size_t n = 1; n <= m_faceNumbers.size(); ++n) {
    const Entity* face = entityBySubNumber(1, std::int64_t(n));
    if (face && face->doubleSided != doubleSided) sidednessEdit(*face, doubleSided, edits);
  }
  // No edits means every face found is already as wanted. That succeeds even for a model that was
  // not read from data.
  if (edits.bytes.empty()) return true;
  if (!editable()) return false;
  return rereadEdited(std::vector<std::uint8_t>(m_entities.size(), 1), edits);
}

// Only kind 1, the faces, can be extracted. For another kind or an unknown number, out is left
// alone and no error is set; when the extraction itself fails, out becomes null and the error
// tells why.
bool File::extractFaceBySubNumber(int kind, std::int64_t number, std::unique_ptr<File>& out) const
{
  const Entity* face = kind == 1 ? entityBySubNumber(1, number) : nullptr;
  if (!face) return false;
  out = extractFace(face);
  return out != nullptr;
}

// Appends the records of the other files to this File's. Parts of another version or format are
// first written over into this one's. The whole is then assembled as bytes and read back, and a
// failure at any step leaves this File's records as they were.
bool File::merge(const std::vector<const File*>& files)
{
  m_errorCode = 0;
  m_error.clear();
  if (files.empty()) return true;
  if (!m_readFromData) {
    m_errorCode = ABException::kNotSupported;
    m_error = std::string(ABException::message(m_errorCode)) + ": merging into a model that was not read";
    return false;
  }
  // Every part in this File's version and format.
  std::vector<std::unique_ptr<File>> brought;
  std::vector<const File*> parts(1, this);
  const std::uint32_t word = (m_binary ? kSab : kSat) | std::uint32_t(m_version);
  for (const File* f : files) {
    // Null entries and this File itself are skipped; this File is already the first part.
    if (!f || f == this) continue;
    // Records can be copied as read only if version, format and the geometry count setting all
    // match this File's, and only a File read from data has such records to copy.
    if (f->m_version == m_version && f->m_binary == m_binary && f->m_readGeometryCounts == m_readGeometryCounts && f->m_readFromData) {
      parts.push_back(f);
      continue;
    }
    std::string bytes;
    if (!f->write(bytes, word)) {
      m_errorCode = f->lastErrorCode();
      m_error = "a model to merge cannot be written in version " + std::to_string(m_version) + ": " + f->lastError();
      return false;
    }
    auto copy = std::make_unique<File>();
    copy->setGeometryCounts(m_readGeometryCounts);
    if (!copy->read(bytes.data(), bytes.size())) {
      m_errorCode = copy->lastErrorCode();
      m_error = "a model to merge does not read again: " + copy->lastError();
      return false;
    }
    parts.push_back(copy.get());
    // The brought list owns the converted copies while parts holds plain pointers to them. It must
    // live until the records are written below.
    brought.push_back(std::move(copy));
  }
  // The numbers of each part's records in the whole: one asmheader (this File's, when it
  // writes one), then every part's records in order.
  std::vector<std::vector<std::int32_t>> numbers(parts.size());
  std::int32_t count = 0, bodies = 0;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const File& f = *parts[p];
    // A number of -1 marks a record that is not written. If this File has a read asmheader and
    // three more records, they take 0 to 3; a second part with an asmheader and two records gets
    // -1, 4 and 5.
    numbers[p].assign(f.m_entities.size(), -1);
    for (std::size_t i = 0; i < f.m_entities.size(); ++i) {
      const Entity& e = *f.m_entities[i];
      if (i == 0 && e.kind == RecordKind::kAsmHeader && (p > 0 || m_addedAsmHeader)) continue;
      if (e.kind == RecordKind::kBody) ++bodies;
      numbers[p][i] = count++;
    }
  }
  std::string out;
  if (m_binary) {
    // The first 15 bytes are kept from the source. Four values of four bytes each follow, lowest
    // byte first, which makes 31 bytes, so the rest of the header is taken from offset 31. The
    // second value is written as 0, not as the number of records.
    out.append(m_source, 0, 15);
    for (std::int32_t v : {m_version, 0, bodies, m_flags})
      for (int b = 0; b < 4; ++b) out += char((std::uint32_t(v) >> (8 * b)) & 0xFF);
    appendHeaderFrom(out, 31);
  } else {
    // The record count is given only if this File had one that was not zero; otherwise it stays 0.
    // The body count is always the sum over all the parts.
    out += std::to_string(m_version) + " " + std::to_string(m_recordCount ? count : 0) + " " + std::to_string(bodies) + " " +
           std::to_string(m_flags) + " ";
    appendHeaderFrom(out, m_countsEnd);
  }
  // Each part is written with its own table of new numbers, so references within it lead to the
  // right records of the whole. This File's m_numbered applies to all parts.
  for (std::size_t p = 0; p < parts.size(); ++p) parts[p]->writeRecordsAsRead(out, numbers[p], m_numbered, nullptr);
  out.append(m_source, m_trailerBegin, std::string::npos);
  // Read once aside, so that a whole that does not read leaves this File as it was.
  File check;
  check.setGeometryCounts(m_readGeometryCounts);
  if (!check.read(out.data(), out.size())) {
    m_errorCode = check.lastErrorCode();
    m_error = "the merged models do not read: " + check.lastError();
    return false;
  }
  // The setting is changed for the reread so that the bytes are read just as the check read them,
  // then put back to what the caller had chosen. The same bytes have just been read with success,
  // so the result is not tested again.
  const bool counts = m_geometryCounts;
  m_geometryCounts = m_readGeometryCounts;
  read(out.data(), out.size());
  m_geometryCounts = counts;
  return true;
}

namespace {

// The token indices of an attribute's next and previous references and the record number of its
// owner; false for an attribute whose tail does not read.
bool attributeTail(const File& file, const Entity& attribute, std::uint32_t* next, std::uint32_t* previous, std::int32_t* owner)
{
  try {
    FieldCursor f(file, attribute);
    f.skipHead();
    *next = f.tokenIndex();
    // Each index is taken before its field is read, because reading moves the cursor past it.
    f.ref("next attribute");
    *previous = f.tokenIndex();
    f.ref("previous attribute");
    *owner = f.ref("owner");
    // Both tokens must be references, since relinkChain overwrites them as references.
    return file.tokens()[*next].kind == Token::kRef && file.tokens()[*previous].kind == Token::kRef;
  } catch (const ABException&) {
    return false;
  }
}

}  // namespace

// Editing works on the tokens of the source, so a model not read from data is refused. The call
// also clears the previous error, which removeAttributes relies on, as it does no clearing itself.
bool File::editable() const
{
  m_errorCode = 0;
  m_error.clear();
  if (m_readFromData) return true;
  m_errorCode = ABException::kNotSupported;
  m_error = std::string(ABException::message(m_errorCode)) + ": editing a model that was not read";
  return false;
}

// Rewrites an owner's attribute chain in the order given: the owner's reference to the first, then
// the next and previous references of each. If B is dropped from A, B, C, the chain passed is A,
// C. Then A's next becomes C, C's previous becomes A, and the outer ends become none.
void File::relinkChain(const Entity* owner, const std::vector<Link>& chain, TokenEdits& edits) const
{
  // The reference token given the link (none for an empty one).
  const auto point = [&](std::uint32_t token, const Link& link) {
    // A token is held in only one of the two maps. The entry in the other is erased, so the latest
    // link given to a token is the one that counts.
    if (!link.entity && link.appended >= 0) {
      edits.refs.erase(token);
      edits.toAppended[token] = link.appended;
    } else {
      edits.toAppended.erase(token);
      edits.refs[token] = link.entity;
    }
  };
  // The first field of the owner is its attribute reference. It is changed only if it really is a
  // reference token, and an empty chain sets it to none.
  if (owner->fieldBegin < owner->tokenEnd && m_tokens[owner->fieldBegin].kind == Token::kRef) point(owner->fieldBegin, chain.empty() ? Link() : chain[0]);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const Link before = i > 0 ? chain[i - 1] : Link(), after = i + 1 < chain.size() ? chain[i + 1] : Link();
    // An appended attribute has no tokens in the source to edit, so its links are stored in its
    // own entry instead.
    if (!chain[i].entity) {
      AppendedAttribute& a = edits.appended[std::size_t(chain[i].appended)];
      a.previous = before;
      a.next = after;
      continue;
    }
    std::uint32_t next = 0, previous = 0;
    std::int32_t ownerNumber = -1;
    if (!attributeTail(*this, *chain[i].entity, &next, &previous, &ownerNumber)) continue;
    point(next, after);
    point(previous, before);
  }
}

// Writes the kept records with the edits and replaces this File's contents with the result. The
// keep list needs one entry per entity.
bool File::rereadEdited(const std::vector<std::uint8_t>& keep, const TokenEdits& edits)
{
  std::string bytes;
  writeAsRead(bytes, m_numbered, &keep, &edits);
  // Read aside first, so that a result that does not read leaves the File as it was.
  File edited;
  edited.setGeometryCounts(m_readGeometryCounts);
  if (!edited.read(bytes.data(), bytes.size())) {
    m_errorCode = edited.lastErrorCode();
    m_error = "the edited model does not read: " + edited.lastError();
    return false;
  }
  const bool counts = m_geometryCounts;
  m_geometryCounts = m_readGeometryCounts;
  read(bytes.data(), bytes.size());
  m_geometryCounts = counts;
  return true;
}

// Leaves out every attribute whose registry key is among keys and closes the gaps in the chains of
// their owners. When nothing matches it returns true without rereading the model.
bool File::removeAttributes(std::initializer_list<const char*> keys)
{
  if (!editable()) return false;
  std::vector<std::uint8_t> keep(m_entities.size(), 1);
  std::vector<const Entity*> owners;
  for (const auto& e : m_entities) {
    if (e->kind != RecordKind::kAttrib || !e->unknownPrefix.empty()) continue;
    bool wanted = false;
    for (const char* key : keys) wanted = wanted || std::strcmp(e->registryKey, key) == 0;
    std::uint32_t next = 0, previous = 0;
    std::int32_t owner = -1;
    // An attribute is removed only if its tail reads and its owner is found, because without them
    // its chain could not be closed around it.
    if (!wanted || !attributeTail(*this, *e, &next, &previous, &owner) || !entityByReadNumber(owner)) continue;
    keep[std::size_t(e->number)] = 0;
    owners.push_back(entityByReadNumber(owner));
  }
  if (owners.empty()) return true;
  // An owner can lose several attributes but needs relinking only once. Sorting by address serves
  // just to bring duplicates together.
  std::sort(owners.begin(), owners.end());
  owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
  // Each owner's chain without the removed attributes, linked again.
  TokenEdits edits;
  for (const Entity* owner : owners) {
    std::vector<Link> kept;
    std::size_t steps = 0;
    // The walk follows the chain as it was read, removed attributes included, since the edits are
    // not applied until the model is written. The step count ends a chain that loops.
    for (const Entity* a = firstAttribute(owner); a && steps <= m_entities.size(); a = nextAttribute(a), ++steps)
      if (keep[std::size_t(a->number)]) kept.push_back(Link{a, -1});
    relinkChain(owner, kept, edits);
  }
  return rereadEdited(keep, edits);
}

bool File::removeMaterialMappers() { return removeAttributes({"materialmapper-adesk-attrib"}); }

bool File::removeMaterials() { return removeAttributes({"material-adesk-attrib"}); }

bool File::removeColours() { return removeAttributes({"color-adesk-attrib", "truecolor-adesk-attrib", "rgb_color-st-attrib"}); }

// Breaks the model into simpler pieces, appended to the three lists. Wires give curves and points.
// If they gave none and there is just one face, the edges of its loops are taken; otherwise each
// face becomes a File. A result of false may still come with pieces already added.
bool File::explode(std::vector<std::unique_ptr<File>>& files, std::vector<std::unique_ptr<OdGeCurve3d>>& curves,
                   std::vector<OdGePoint3d>& points) const
{
  m_errorCode = 0;
  m_error.clear();
  bool whole = true;
  std::string dropped;
  // An edge's curve over its range, else its start point.
  const auto takeEdge = [&](const Entity* edge) {
    if (!edge || edge->kind != RecordKind::kEdge) return;
    double xyz[3];
    // An edge without a curve has no extent, so the position of its start vertex stands for it. If
    // that cannot be found, nothing is added.
    if (!edge->ref[kEdgeCurve]) {
      if (vertexPosition(edge->ref[kEdgeStart], xyz)) points.push_back(OdGePoint3d(xyz[0], xyz[1], xyz[2]));
      return;
    }
    auto* view = dynamic_cast<OdIBrEdge*>(brEntity(edge));
    OdGeCurve3d* curve = view ? view->newCurve() : nullptr;
    if (curve) {
      // The list takes ownership of the new curve.
      curves.emplace_back(curve);
      return;
    }
    // An edge whose curve cannot be made does not stop the others. The failure is remembered and
    // reported at the end, with the last such edge named in the message.
    whole = false;
    dropped = std::string(ABException::message(ABException::kNotImplemented)) + ": the curve of an edge on a \"" +
              edge->ref[kEdgeCurve]->keyword + "\" record";
  };
  // A ring of coedges from first along next, once round (a coedge met again ends it).
  std::vector<std::uint8_t> visited(m_entities.size(), 0);
  const auto takeRing = [&](const Entity* first) {
    for (const Entity* c = first; c && c->kind == RecordKind::kCoedge && !visited[std::size_t(c->number)]; c = c->ref[kCoedgeNext]) {
      visited[std::size_t(c->number)] = 1;
      takeEdge(c->ref[kCoedgeEdge]);
    }
  };
  // The lists may already hold the caller's items, so the sizes before the wires are kept to tell
  // whether the wires gave anything.
  const std::size_t curvesBefore = curves.size(), pointsBefore = points.size();
  for (const auto& e : m_entities)
    if (e->kind == RecordKind::kWire) takeRing(e->ref[kWireCoedge]);
  std::vector<const Entity*> faces;
  for (std::size_t n = 1; n <= subentityCount(1); ++n) faces.push_back(entityBySubNumber(1, std::int64_t(n)));
  if (curves.size() == curvesBefore && points.size() == pointsBefore && faces.size() == 1 && faces[0]->ref[kFaceLoop]) {
    std::size_t steps = 0;
    for (const Entity* loop = faces[0]->ref[kFaceLoop]; loop && steps <= m_entities.size(); loop = loop->ref[kLoopNext], ++steps)
      takeRing(loopFirstCoedge(loop) ? loopFirstCoedge(loop) : loop->ref[kLoopCoedge]);
  } else {
    for (const Entity* face : faces) {
      std::unique_ptr<File> copy = extractFace(face);
      if (!copy) return false;
      files.push_back(std::move(copy));
    }
  }
  // The error is set last because extractFace clears it on each call; set earlier, it could be
  // lost while the faces are copied.
  if (!whole) {
    m_errorCode = ABException::kNotImplemented;
    m_error = dropped;
  }
  return whole;
}

}  // namespace ACIS
