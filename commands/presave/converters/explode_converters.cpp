// Explode converters: proxy entities into the entities of their graphics, block references
// of model space into their blocks' contents, 3D faces into lines along their visible edges,
// inserts of blocks that draw nothing removed, and the R12 space blocks that are no layouts.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "commands/presave/block_walk.h"
#include "commands/presave/presave_converters.h"
#include "commands/presave/presave_pass.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMline.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/hatches/OdDbHatch.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace {
// The block may come back null, so the caller has to test it before use.
OdDbBlockTableRecordPtr openBlockOf(const OdDbBlockReference* reference)
{
  return OdDbBlockTableRecord::castFrom(reference->blockTableRecord().openObject(OdDbObject::kForRead).get());
}

// A table also casts to a block reference, so code that handles references has to ask this first
// to leave tables out.
bool isTable(const OdDbEntity* entity) { return is_kind_named(entity, u"AcDbTable"); }

// The blocks that insert themselves, directly or through others: exploding a reference to
// one of them would never end.
std::set<OdDbObjectId> selfInsertingBlocks(OdDbDatabase* database)
{
  std::map<OdDbObjectId, std::vector<OdDbObjectId>> inserts;
  walk_blocks(database, [&inserts](OdDbBlockTableRecord* block) {
    // Indexing the map gives each walked block an entry, even one without inserts; the search
    // below relies on this to tell known blocks from unknown ids.
    std::vector<OdDbObjectId>& targets = inserts[block->objectId()];
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity(OdDbObject::kForRead);
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get());
      if (!reference.isNull()) targets.push_back(reference->blockTableRecord());
    }
    return 0;
  });
  // Depth-first search without recursion: a block met again while still on the path closes
  // a cycle, and every block on the path from it is in that cycle.
  std::set<OdDbObjectId> cyclic, finished;
  for (const auto& start : inserts) {
    if (finished.count(start.first)) continue;
    // Each step of the path pairs a block with the index of its next insert to follow.
    std::vector<std::pair<OdDbObjectId, size_t>> path{{start.first, 0}};
    std::set<OdDbObjectId> onPath{start.first};
    while (!path.empty()) {
      auto& top = path.back();
      const std::vector<OdDbObjectId>& targets = inserts[top.first];
      // All inserts of this block are followed, so it leaves the path and later starts skip it.
      if (top.second == targets.size()) {
        onPath.erase(top.first);
        finished.insert(top.first);
        path.pop_back();
        continue;
      }
      // The index moves on before anything is pushed, so the block resumes at its next insert. A
      // push may move the vector's elements, so top must not be used after it.
      const OdDbObjectId next = targets[top.second++];
      if (onPath.count(next)) {
        // Walks back from the end of the path to the block met again. With the path A, B, C and C
        // inserting B, this marks C and B but not A, which only leads into the cycle. A block that
        // inserts itself directly is marked alone.
        for (size_t i = path.size(); i-- > 0;) {
          cyclic.insert(path[i].first);
          if (path[i].first == next) break;
        }
      } else if (!finished.count(next) && inserts.count(next)) {
        // Only ids with an entry are followed; looking up another one with inserts[] would add an
        // empty entry for it.
        path.push_back({next, 0});
        onPath.insert(next);
      }
    }
  }
  return cyclic;
}

// An invisible entity is erased; a visible one is exploded into the block that owns it,
// its draw-order tag carried over, and erased. One whose explode fails stays. 1 when it
// was exploded.
int explodeInPlace(OdDbEntity* entity, bool eraseInvisible = true)
{
  // Erasing an invisible entity returns 0, as a failure does, so the result counts explodes and
  // not changes.
  if (eraseInvisible && entity->visibility() != 0) {
    entity->erase(true);
    return 0;
  }
  // The pieces are appended to the owner, which therefore has to be open for write; without one
  // the entity stays.
  OdDbBlockTableRecordPtr owner = owner_block_for_write(entity);
  if (owner.isNull()) return 0;
  const int result = explode_with_draw_order(entity, owner.get());
  // The ids lie in the shared pass state and are dropped here whether or not the explode
  // succeeded.
  presave_pass_state().explodeIds.clear();
  if (result != 0) return 0;
  entity->erase(true);
  return 1;
}

// 0 empty, 1 draws something, 2 holds only block references without attributes.
int classifyBlock(OdDbBlockTableRecord* block)
{
  bool any = false;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForRead);
    if (entity.isNull()) continue;
    any = true;
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get());
    // Attributes belong to the insert and not to the block it names, so a reference that has them
    // counts as drawing whatever its block holds. One such entity settles the result, hence the
    // early return.
    if (reference.isNull() || isTable(entity.get()) || !reference->attributeIterator()->done()) return 1;
  }
  return any ? 2 : 0;
}
}  // namespace

// The source lends its properties and has to be still there, so callers erase it only after their
// last line.
void append_line(OdDbBlockTableRecord* block, const OdDbEntity* source, const OdGePoint3d& a,
                 const OdGePoint3d& b)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setPropertiesFrom(source, true);
  block->appendEntity(line.get());
  line->setStartPoint(a);
  line->setEndPoint(b);
}

void explode_proxy_entities(OdDbDatabase* database)
{
  walk_blocks(database, [](OdDbBlockTableRecord* block) {
    return walk_entities(block, [](OdDbEntity* entity) {
      return is_kind(entity, OdDbProxyEntity::desc()) ? explodeInPlace(entity) : 0;
    });
  });
}

// Goes over model space until a pass explodes nothing, because exploding an insert can bring up
// the inserts nested in its block. If A holds an insert of B and B holds lines, exploding A puts
// the insert of B into model space, where this or the next pass explodes it. Inserts found to be
// cyclic are skipped, or the passes would go on without end.
void explode_model_space_inserts(OdDbDatabase* database, void (*report)(const char* line))
{
  const std::set<OdDbObjectId> cyclic = selfInsertingBlocks(database);
  bool exploded = true;
  int kept = 0;
  while (exploded) {
    exploded = false;
    // Kept inserts are met again in every pass, so the count starts anew and the report gives that
    // of the last pass.
    kept = 0;
    OdDbBlockTableRecordPtr model = open_model_space(database);
    if (model.isNull()) return;
    walk_entities(model.get(), [&](OdDbEntity* entity) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity);
      if (reference.isNull() || isTable(entity)) return 0;
      if (cyclic.count(reference->blockTableRecord())) {
        ++kept;
        return 0;
      }
      OdDbBlockTableRecordPtr block = openBlockOf(reference.get());
      // Inserts of external references stay, and so do those of blocks whose names begin with *X
      // in either case.
      if (block.isNull() || block->isFromXrefAttach() || block->isFromXrefOverlay()) return 0;
      const OdString name = block->getName();
      if (name.getLength() >= 2 && name[0] == '*' && (name[1] == 'X' || name[1] == 'x')) return 0;
      // No list of results is asked for, as no draw-order tags are copied here. A failed explode
      // leaves the flag alone, so an insert that cannot be exploded does not keep the loop going.
      if (entity->explodeToBlock(model.get(), nullptr) != eOk) return 0;
      entity->erase(true);
      exploded = true;
      return 1;
    });
  }
  if (kept && report) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "Explode: %d block reference(s) of blocks that insert themselves kept in model space",
                  kept);
    report(line);
  }
}

// Each face counts with the number of lines it gave. A face with no visible edge is erased and
// leaves nothing behind.
void convert_3dfaces_to_lines(OdDbDatabase* database)
{
  walk_blocks(database, [](OdDbBlockTableRecord* block) {
    return walk_entities(block, [](OdDbEntity* entity) {
      OdDbFacePtr face = OdDbFace::castFrom(entity);
      if (face.isNull()) return 0;
      OdDbBlockTableRecordPtr owner = owner_block_for_write(entity);
      if (owner.isNull()) return 0;
      int lines = 0;
      for (OdUInt16 i = 0; i < 4; ++i) {
        if (!face->isEdgeVisibleAt(i)) continue;
        OdGePoint3d start, end;
        face->getVertexAt(i, start);
        // The remainder closes the outline: edge 3 runs from vertex 3 back to vertex 0.
        face->getVertexAt(OdUInt16((i + 1) % 4), end);
        append_line(owner.get(), entity, start, end);
        ++lines;
      }
      entity->erase(true);
      return lines;
    });
  });
}

// Sorts the blocks into empty, drawing and undecided, settles the undecided ones through what they
// insert, then erases the inserts of the empty ones. The block definitions themselves stay. The
// result counts the erased inserts by their DXF class name.
std::map<std::string, long> remove_empty_block_inserts(OdDbDatabase* database)
{
  std::map<std::string, long> removed;
  std::set<OdDbObjectId> empty, drawing;
  std::vector<OdDbObjectId> candidates;
  walk_blocks(database, [&](OdDbBlockTableRecord* block) {
    const OdString name = block->getName();
    if (name.compareNoCase(u"*MODEL_SPACE") == 0 || name.compareNoCase(u"*PAPER_SPACE") == 0) return 0;
    const int kind = classifyBlock(block);
    if (kind == 0) {
      empty.insert(block->objectId());
    } else if (kind == 1) {
      drawing.insert(block->objectId());
    } else {
      candidates.push_back(block->objectId());
    }
    return 0;
  });
  // A block of references only takes the class of what it inserts; blocks that insert each
  // other stay unresolved and keep their inserts.
  std::vector<int> state(candidates.size(), 2);
  // A block can be settled only after the blocks it inserts, so the rounds repeat. If P inserts Q,
  // Q inserts the empty R, and P comes first, round one settles Q and round two settles P. Blocks
  // that insert each other never settle, and for them the limit of 100 rounds ends the loop.
  for (int iteration = 0; iteration < 100; ++iteration) {
    int unresolved = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (state[i] != 2) continue;
      OdDbBlockTableRecordPtr block =
          OdDbBlockTableRecord::castFrom(candidates[i].openObjectOrThrow(OdDbObject::kForRead).get());
      int result = 0;
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done() && result != 1; it->step()) {
        OdDbBlockReferencePtr reference =
            OdDbBlockReference::castFrom(it->entity(OdDbObject::kForRead).get());
        if (reference.isNull()) continue;
        const OdDbObjectId target = reference->blockTableRecord();
        // For a target that is not a candidate, this index equals candidates.size(), which is
        // tested before state is read.
        const size_t at =
            size_t(std::find(candidates.begin(), candidates.end(), target) - candidates.begin());
        const int kind = at < candidates.size() && state[at] == 2 ? 2
                         : empty.count(target)                    ? 0
                         : drawing.count(target)                  ? 1
                                                                  : 2;
        // One drawing target makes the block drawing and ends the loop; otherwise one undecided
        // target leaves it undecided. It is empty only when each target is, so an empty target
        // never lowers the result.
        if (kind != 0) result = kind;
      }
      state[i] = result;
      if (result == 0) {
        empty.insert(candidates[i]);
      } else if (result == 1) {
        drawing.insert(candidates[i]);
      } else {
        ++unresolved;
      }
    }
    if (unresolved == 0) break;
  }
  // With no empty block there is nothing to erase, and the second walk is spared.
  if (empty.empty()) return removed;
  walk_blocks(database, [&empty, &removed](OdDbBlockTableRecord* block) {
    return walk_entities(block, [&empty, &removed](OdDbEntity* entity) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity);
      if (reference.isNull() || isTable(entity) || !empty.count(reference->blockTableRecord())) return 0;
      ++removed[OdAnsiString(entity->isA()->getDxfClassName(), 45).c_str()];
      entity->erase(true);
      return 1;
    });
  });
  return removed;
}

// A block with one of these names that has a layout is in use as a space and stays. The walk opens
// blocks for write because the block itself is erased.
void remove_r12_space_blocks(OdDbDatabase* database)
{
  walk_blocks(
      database,
      [](OdDbBlockTableRecord* block) {
        const OdString name = block->getName();
        if ((name.compareNoCase(u"$MODEL_SPACE") != 0 && name.compareNoCase(u"$PAPER_SPACE") != 0) ||
            !block->getLayoutId().isNull())
          return 0;
        block->erase(true);
        return 1;
      },
      OdDbObject::kForWrite);
}

// ---- hatches, tables, multilines and dimensions --------------------------------------------

namespace {
bool isDotsHatch(const OdDbHatch* hatch) { return hatch->patternName().compareNoCase(OD_T("DOTS")) == 0; }

// A table is drawn into its owner as the entities of its graphics; the pieces that would take
// the table's colour by block take the table's own colour (its layer's when it is by layer).
int explodeTable(OdDbEntity* table)
{
  OdDbBlockTableRecordPtr owner = owner_block_for_write(table);
  if (owner.isNull()) return 0;
  OdInt16 colour = table->colorIndex();
  // Colour index 256 means by layer and 0 by block. A table by layer on a layer of colour 3
  // therefore gives its by-block pieces colour 3; pieces with a colour of their own are left
  // alone.
  if (colour == 256) {
    OdDbObjectPtr layer = table->layerId().openObjectOrThrow(OdDbObject::kForRead);
    if (OdDbLayerTableRecord* record = dynamic_cast<OdDbLayerTableRecord*>(layer.get()))
      colour = record->colorIndex();
  }
  OdDbObjectIdArray parts;
  if (table->explodeGeometryToBlock(owner.get(), &parts) != eOk) return 0;
  table->erase(true);
  for (const OdDbObjectId& id : parts) {
    OdDbEntityPtr part = OdDbEntity::castFrom(id.openObjectOrThrow(OdDbObject::kForWrite).get());
    if (!part.isNull() && part->colorIndex() == 0) part->setColorIndex(OdUInt16(colour), true);
  }
  return 1;
}
}  // namespace

// The three kinds are switched by separate bits of explode and share one walk; with none of them
// set the drawing is not walked at all.
void explode_meshes_hatches_tables(OdDbDatabase* database, int explode, bool keepDots)
{
  if (!(explode & (kExplodePolyfaceMesh | kExplodeHatches | kExplodeTables))) return;
  walk_blocks(database, [explode, keepDots](OdDbBlockTableRecord* block) {
    return walk_entities(block, [explode, keepDots](OdDbEntity* entity) {
      if ((explode & kExplodePolyfaceMesh) && is_kind(entity, OdDbPolyFaceMesh::desc())) return explodeInPlace(entity);
      if (explode & kExplodeHatches) {
        if (OdDbHatch* hatch = dynamic_cast<OdDbHatch*>(entity)) {
          // Solid fills stay whatever keepDots says; that flag only decides about the DOTS
          // pattern.
          if (hatch->isSolidFill() || (keepDots && isDotsHatch(hatch))) return 0;
          return explodeInPlace(entity);
        }
      }
      if ((explode & kExplodeTables) && isTable(entity)) return explodeTable(entity);
      return 0;
    });
  });
}

void explode_multilines(OdDbDatabase* database)
{
  walk_blocks(database, [](OdDbBlockTableRecord* block) {
    return walk_entities(block, [](OdDbEntity* entity) {
      // Passing false means that an invisible multiline is exploded like a visible one instead of
      // being erased.
      return is_kind(entity, OdDbMline::desc()) ? explodeInPlace(entity, false) : 0;
    });
  });
}
