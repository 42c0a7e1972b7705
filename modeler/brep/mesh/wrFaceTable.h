// wrFaceTable: the faces of one B-rep as the shaded pass sees them: per face, in traversal
// order, its handle, its surface wrapper (owned by the table) and whether every edge of the
// face has a parameter-space curve that agrees with its 3D curve. The edge pre-pass and the
// per-face meshing look faces up here to reach their wrappers.
#pragma once
#include <unordered_map>
#include "modeler/brep/OdBrFace.h"
#include "runtime/OdArray.h"

class OdBrBrep;
class wrSurface;
struct wrRenderParams;

// One face; an empty entry (a face without a surface) has a null face and no wrapper.
struct wrFaceEntry
{
  OdBrFace face;
  wrSurface* surface = nullptr;  // owned by the table
  bool pcurvesUsable = false;
};

class wrFaceTable
{
public:
  wrFaceTable() = default;
  ~wrFaceTable();
  wrFaceTable(const wrFaceTable&) = delete;
  wrFaceTable& operator=(const wrFaceTable&) = delete;

  // One entry per face of the brep, at its traversal index; each wrapper is made for the
  // shaded pass and keeps params (which must outlive the table) as its context. Replaces
  // what the table held.
  void build(const OdBrBrep& brep, const wrRenderParams& params);
  // The index of the entry of face; false when the table has none (a face of another B-rep, a
  // face without a surface, a null handle).
  bool findFace(const OdBrFace& face, OdUInt32& index) const;

  OdUInt32 length() const { return m_entries.length(); }
  bool isEmpty() const { return m_entries.isEmpty(); }
  // Entries; OdError_InvalidIndex at or past the length.
  wrFaceEntry& at(OdUInt32 index) { return m_entries.at(index); }
  const wrFaceEntry& at(OdUInt32 index) const { return m_entries.at(index); }
  wrFaceEntry& operator[](OdUInt32 index) { return at(index); }
  const wrFaceEntry& operator[](OdUInt32 index) const { return at(index); }

private:
  void clear();

  OdArray<wrFaceEntry> m_entries;
  // Model face to the first entry that holds it: the lookups of every loop of every edge stay
  // linear in the size of the B-rep.
  std::unordered_map<const void*, OdUInt32> m_index;
};
