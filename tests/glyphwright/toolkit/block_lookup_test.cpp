// Block look-ups by name and handle over many blocks: they must answer exactly as a walk of
// the block list does, while the two space blocks stay last.
#include <cstdio>
#include <cstring>
#include <vector>

#include "glyphwright/toolkit/glyph_blocks.h"
#include "toolkit_fixture.h"

namespace {

const block_record* walk_by_name(const tk_drawing* d, const char* name)
{
  for (const block_record& b : d->blocks)
    if (!b.base.deleted && tk_stricmp(b.base.name, name) == 0) return &b;
  return nullptr;
}

const block_record* walk_by_handle(const tk_drawing* d, tk_handle h)
{
  for (const block_record& b : d->blocks)
    if (h != 0 && b.base.handle == h) return &b;
  return nullptr;
}

class BlockLookupTest : public ToolkitTest {};

TEST_F(BlockLookupTest, ManyBlocksAnswerAsTheListDoes)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  ASSERT_NE(d, nullptr);
  const double base[3] = {0, 0, 0};
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  std::vector<tk_handle> handles;
  for (int i = 0; i < 3000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Glyph_%d", i);
    tk_handle h = 0;
    ASSERT_EQ(tk_begin_block(d, name, base, &h), 1) << i;
    ASSERT_EQ(tk_add_line(d, nullptr, a, b), 1);
    ASSERT_EQ(tk_end_block(d), 1);
    handles.push_back(h);
  }
  // The space blocks are still the last two, in their order.
  ASSERT_EQ(d->blocks.size(), 3002u);
  EXPECT_EQ(d->blocks[3000].base.handle, d->model_space);
  EXPECT_EQ(d->blocks[3001].base.handle, d->paper_space);
  EXPECT_STREQ(d->blocks[0].base.name, "Glyph_0");
  EXPECT_STREQ(d->blocks[2999].base.name, "Glyph_2999");

  // Names match without regard to case; a name in use cannot be defined again.
  EXPECT_EQ(find_block_by_name(d, "GLYPH_1234"), &d->blocks[1234]);
  EXPECT_EQ(find_block_by_name(d, "*model_space"), &d->blocks[3000]);
  EXPECT_EQ(find_block_by_name(d, "Glyph_3000"), nullptr);
  EXPECT_EQ(tk_begin_block(d, "glyph_17", base, nullptr), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_DUPLICATE_HANDLE);

  for (size_t i = 0; i < handles.size(); i += 97) {
    EXPECT_EQ(find_block_by_handle(d, handles[i]), walk_by_handle(d, handles[i]));
    EXPECT_EQ(record_index(d, TBL_BLOCK, handles[i]), int32_t(i));
    EXPECT_EQ(entity_list_of(d, handles[i]), &d->blocks[i].entities);
  }
  EXPECT_EQ(find_block_by_handle(d, 0), nullptr);
  EXPECT_EQ(find_block_by_handle(d, d->handle_seed + 5), nullptr);
  EXPECT_EQ(record_index(d, TBL_BLOCK, d->handle_seed + 5), -1);

  // A block marked deleted is no longer found by name (a later one of that name would be).
  d->blocks[42].base.deleted = 1;
  EXPECT_EQ(find_block_by_name(d, "Glyph_42"), nullptr);
  d->blocks[42].base.deleted = 0;
  EXPECT_EQ(find_block_by_name(d, "Glyph_42"), walk_by_name(d, "Glyph_42"));
  free_drawing(d);
}

TEST_F(BlockLookupTest, RecordsAddedDirectlyToTheListAreFound)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  ASSERT_NE(d, nullptr);
  const double base[3] = {0, 0, 0};
  ASSERT_EQ(tk_begin_block(d, "FIRST", base, nullptr), 1);
  ASSERT_EQ(tk_end_block(d), 1);
  // A record pushed without the toolkit's calls (as a loader might) is still looked up.
  block_record r;
  init_block_record(&r);
  std::strcpy(r.base.name, "Pushed");
  r.base.handle = d->handle_seed + 100;
  d->blocks.push_back(r);
  EXPECT_EQ(find_block_by_name(d, "PUSHED"), &d->blocks.back());
  EXPECT_EQ(find_block_by_handle(d, r.base.handle), &d->blocks.back());
  // add_block_record inserts before the model-space block, wherever that block is.
  block_record s;
  init_block_record(&s);
  std::strcpy(s.base.name, "ADDED");
  s.base.handle = d->handle_seed + 200;
  ASSERT_EQ(add_block_record(d, &s), 1);
  size_t ms = size_t(find_block_by_handle(d, d->model_space) - d->blocks.data());
  EXPECT_STREQ(d->blocks[ms - 1].base.name, "ADDED");
  EXPECT_EQ(find_block_by_name(d, "added"), &d->blocks[ms - 1]);
  EXPECT_EQ(find_block_by_name(d, "Pushed"), walk_by_name(d, "Pushed"));
  EXPECT_EQ(find_block_by_name(d, "First"), &d->blocks[0]);
  free_drawing(d);
}

}  // namespace
