// Dimensions, leaders and multileaders into the lines, arrowheads and texts that draw them,
// numbered in walk order; with the "Millcore" marking each text of an exploded dimension
// carries the dimension's number, its value text and its tolerances as they were shown.
#include <string>
#include <vector>

#include "commands/presave/block_walk.h"
#include "commands/presave/converters/xdata_chain.h"
#include "commands/presave/presave_converters.h"
#include "commands/presave/presave_pass.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"

namespace {
const OdChar kMillcoreApp[] = u"Millcore";
// Only the first six texts of a dimension are read for its value and tolerances; later ones still
// receive the marking.
const int kTextSlots = 6;
// Texts are cut to this length before they are classified, and each item of the marking is cut
// again together with its head.
const int kSlotLength = 255;

// Strips spaces and tabs at both ends. A text of nothing else comes back empty; the early return
// keeps npos out of substr.
std::u16string trimmed(const std::u16string& text)
{
  const size_t first = text.find_first_not_of(u" \t");
  if (first == std::u16string::npos) return std::u16string();
  return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

// Case folding covers A to Z only, which is enough to match %%P against %%p. A text shorter than
// the head never matches.
bool startsWith(const std::u16string& text, const std::u16string& head, bool ignoreCase = false)
{
  if (text.size() < head.size()) return false;
  for (size_t i = 0; i < head.size(); ++i) {
    char16_t a = text[i], b = head[i];
    if (ignoreCase && a >= u'A' && a <= u'Z') a = char16_t(a - u'A' + u'a');
    if (ignoreCase && b >= u'A' && b <= u'Z') b = char16_t(b - u'A' + u'a');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

// Sorts the texts by their leading mark, plus-minus forms before single signs, and takes the first
// text left over as the value. The texts "25", "+0.2" and "-0.1" give value 25, upper 0.2 and
// lower -0.1: the upper tolerance loses its plus, the lower keeps its minus. A single text skips
// the sorting and is searched for marks inside it.
dimension_texts classify_dimension_texts(const std::vector<std::u16string>& texts)
{
  dimension_texts out;
  if (texts.size() == 1) out.value = texts[0];
  if (texts.size() >= 2) {
    std::vector<bool> used(texts.size(), false);
    // A plus-minus text serves both sides, so "%%p0.1" gives upper 0.1 and lower -0.1. A side that
    // is already filled keeps its first value.
    const auto both = [&out](const std::u16string& rest) {
      if (out.upper.empty()) out.upper = rest;
      if (out.lower.empty()) out.lower = u"-" + rest;
    };
    for (size_t i = 0; i < texts.size(); ++i)
      if (startsWith(texts[i], u"%%p", true)) {
        both(texts[i].substr(3));
        used[i] = true;
      }
    for (size_t i = 0; i < texts.size(); ++i)
      if (!used[i] && !texts[i].empty() && texts[i][0] == u'\u00B1') {
        both(texts[i].substr(1));
        used[i] = true;
      }
    // These forms have to be claimed before the single plus is looked for, or "+/-0.1" would
    // become an upper tolerance of "/-0.1".
    for (size_t i = 0; i < texts.size(); ++i) {
      if (used[i]) continue;
      if (startsWith(texts[i], u"+/-")) {
        both(texts[i].substr(3));
        used[i] = true;
      } else if (startsWith(texts[i], u"+-")) {
        both(texts[i].substr(2));
        used[i] = true;
      }
    }
    // The loop stops once an upper tolerance is set, so one filled by a plus-minus text keeps it
    // from running.
    for (size_t i = 0; i < texts.size() && out.upper.empty(); ++i)
      if (!used[i] && startsWith(texts[i], u"+")) {
        out.upper = texts[i].substr(1);
        used[i] = true;
      }
    for (size_t i = 0; i < texts.size() && out.lower.empty(); ++i)
      if (!used[i] && startsWith(texts[i], u"-")) {
        out.lower = texts[i];
        used[i] = true;
      }
    for (size_t i = 0; i < texts.size(); ++i)
      if (!used[i]) {
        out.value = texts[i];
        break;
      }
  }
  // With no tolerance found so far, one may stand inside the value: "25%%p0.1" gives upper 0.1 and
  // lower -0.1, while the value keeps its whole text.
  if (!out.value.empty() && out.upper.empty() && out.lower.empty()) {
    size_t at = std::u16string::npos;
    for (const char16_t* mark : {u"%%p", u"%%P", u"+/-"})
      if ((at = out.value.find(mark)) != std::u16string::npos) break;
    if (at != std::u16string::npos) {
      // All three marks are three characters long, hence the fixed step.
      out.upper = out.value.substr(at + 3);
      out.lower = u"-" + out.upper;
    } else {
      const size_t plus = out.value.find(u'+'), minus = out.value.find(u'-');
      if (plus != std::u16string::npos) out.upper = out.value.substr(plus + 1);
      if (minus != std::u16string::npos) out.lower = out.value.substr(minus);
    }
  }
  out.value = trimmed(out.value);
  out.upper = trimmed(out.upper);
  out.lower = trimmed(out.lower);
  return out;
}

namespace {
std::u16string wide(const OdString& text) { return std::u16string(text.c_str(), size_t(text.getLength())); }

// Head and value are cut as one string, so an overlong value loses its end and the head stays
// whole; UPPER_TOL= leaves room for 245 characters.
OdString item(const char16_t* head, const std::u16string& value)
{
  std::u16string text = head + value;
  if (text.size() > size_t(kSlotLength)) text.resize(size_t(kSlotLength));
  return OdString(text.c_str());
}

// MText among the explode's results is itself exploded into the block; its parts take its
// place in the list.
OdDbObjectIdArray withMTextExploded(const OdDbObjectIdArray& ids, OdDbBlockTableRecord* block)
{
  OdDbObjectIdArray out;
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForWrite);
    OdDbMText* mtext = dynamic_cast<OdDbMText*>(object.get());
    if (!mtext) {
      out.append(id);
      continue;
    }
    OdDbObjectIdArray parts;
    // An MText whose explode fails stays in the block and in the list.
    if (mtext->explodeToBlock(block, &parts) != eOk) {
      out.append(id);
      continue;
    }
    // The erased MText is left out of the new list, because copy_draw_order_tag later opens every
    // id in it for write and throws on one it cannot open.
    mtext->erase(true);
    for (const OdDbObjectId& part : parts) out.append(part);
  }
  return out;
}

// Works in two passes, since each text carries what was found from the texts together: the first
// collects them and keeps them open for write, the second writes the marking.
void tagTexts(const OdDbObjectIdArray& ids, int number)
{
  std::vector<std::u16string> texts;
  std::vector<OdDbTextPtr> all;
  for (const OdDbObjectId& id : ids) {
    OdDbTextPtr text = OdDbText::castFrom(id.openObjectOrThrow(OdDbObject::kForWrite).get());
    if (text.isNull()) continue;
    all.push_back(text);
    if (int(texts.size()) < kTextSlots) {
      std::u16string slot = wide(text->textString());
      if (slot.size() > size_t(kSlotLength)) slot.resize(size_t(kSlotLength));
      texts.push_back(trimmed(slot));
    }
  }
  const dimension_texts found = classify_dimension_texts(texts);
  for (const OdDbTextPtr& text : all) {
    xdata_chain chain{OdString(kMillcoreApp)};
    chain.text(item(u"EX DIM=", wide(OdString(std::to_string(number).c_str()))));
    // The value item is written even when it is empty, a tolerance only when one was found.
    chain.text(item(u"DIM=", found.value));
    if (!found.upper.empty()) chain.text(item(u"UPPER_TOL=", found.upper));
    if (!found.lower.empty()) chain.text(item(u"LOWER_TOL=", found.lower));
    text->setXData(chain.head());
  }
}

bool isDimensionKind(const OdDbEntity* entity)
{
  return is_kind(entity, OdDbDimension::desc()) || is_kind(entity, OdDbLeader::desc()) ||
         is_kind(entity, OdDbMLeader::desc());
}
}  // namespace

// Returns how many entities were exploded, which is also the last number given out; the count runs
// on from block to block and is shared by dimensions, leaders and multileaders.
int explode_dimensions(OdDbDatabase* database, int explode)
{
  if (!(explode & kExplodeDimensions)) return 0;
  int number = 0;
  walk_blocks(
      database,
      [explode, &number](OdDbBlockTableRecord* block) {
        return walk_entities(block, [explode, &number, block](OdDbEntity* entity) {
          if (!isDimensionKind(entity)) return 0;
          presave_state& state = presave_pass_state();
          const bool tagged = read_draw_order_tag(entity);
          // Copied, because state.lastTag is shared and the next read may overwrite it. It means
          // something only when tagged is true.
          const draw_order_tag tag = state.lastTag;
          state.explodeIds.clear();
          OdResult result = entity->explodeToBlock(block, &state.explodeIds);
          // A kind without an explode of its own (a multileader) goes as its graphics.
          if (result != eOk) {
            // Ids that the failed explode may have left must not mix with those of the graphics.
            state.explodeIds.clear();
            result = entity->explodeGeometryToBlock(block, &state.explodeIds);
          }
          if (result != eOk) {
            state.explodeIds.clear();
            return 0;  // kept: nothing of it would reach the file otherwise
          }
          // Counted only after a successful explode, so an entity that is kept leaves no gap in
          // the numbers.
          ++number;
          if (explode & kExplodeMarkMillcore) {
            // MText is split before the draw-order tag is copied, so that its parts are tagged and
            // counted among the results.
            state.explodeIds = withMTextExploded(state.explodeIds, block);
            tagTexts(state.explodeIds, number);
          }
          if (tagged) copy_draw_order_tag(state.explodeIds, tag);
          state.explodeIds.clear();
          entity->erase(true);
          return 1;
        });
      },
      OdDbObject::kForWrite);
  return number;
}
