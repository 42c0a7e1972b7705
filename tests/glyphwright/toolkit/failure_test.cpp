// Bad input and failing writes: error codes, and no damaged or partial files.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include "glyphwright/toolkit/glyph_blocks.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"
#include "tests/support/unprivileged.h"
#include "toolkit_fixture.h"

namespace {

// Counts calls by error kind, with the kind as index, so only kinds 0 to 7 have a slot. The counts
// run on until something zeroes them, which the disk test does before each row.
int g_calls[8];
int g_answer;

int counting_callback(int kind)
{
  // A kind outside the array is still answered, just not counted.
  if (kind >= 0 && kind < 8) g_calls[kind]++;
  // The count has already gone up here, so with g_answer 1 the first two calls of kind 3 return 1
  // and the third returns 2. Without this limit, a target that is full every time could be retried
  // without end.
  if (kind == 3 && g_calls[3] > 2) return 2;  // give up after two retries
  return g_answer;
}

}  // namespace

// On Linux /dev/full opens normally and fails each write with "no space left", so the error comes
// from writing, not from opening.
TEST_F(ToolkitTest, FullDiskFailsWithDiskFullAndTheCallbackDecides)
{
  struct stat st;
  if (stat("/dev/full", &st) != 0) GTEST_SKIP() << "/dev/full missing";
  struct row {
    int answer;
    int calls3;
    // Expected calls of kind 4. Only answer 0 leads to one; after answer 2, or retries that end in
    // 2, the save fails without it.
    int calls4;
  } rows[] = {{0, 1, 1}, {2, 1, 0}, {1, -1, 0}};  // -1: at least one retry
  for (const row& r : rows) {
    tk_drawing* d = make_sample_drawing(7);
    save_target* t = save_target_open("/dev/full", 7, OUT_TEXT_DXF);
    ASSERT_NE(t, nullptr);
    *t->header = d->header;
    // The call is given the target's own copy of the header, which therefore has to be filled from
    // the drawing first.
    save_target_set_release(t, 7, t->header);
    std::memset(g_calls, 0, sizeof g_calls);
    g_answer = r.answer;
    // The callback is global to the toolkit, so it is taken out again before the target and
    // drawing are freed and the next row starts.
    set_error_callback(counting_callback);
    EXPECT_EQ(dxf_save_r13(d, t, 0, 6, 1), 0);
    EXPECT_EQ(toolkit_last_error(), TKE_DISK_FULL);
    if (r.calls3 >= 0) EXPECT_EQ(g_calls[3], r.calls3) << r.answer;
    else EXPECT_GE(g_calls[3], 1);
    EXPECT_EQ(g_calls[4], r.calls4) << r.answer;
    set_error_callback(nullptr);
    save_target_free(t);
    free_drawing(d);
  }
}

// The target exists beforehand and the failure comes from the drawing's content, not the disk.
// Both the old file and the folder around it are then checked.
TEST_F(ToolkitTest, FailedSaveLeavesTheOldFileAndNoPartialFile)
{
  tk_drawing* d = make_sample_drawing(7);
  std::string path = scratch("keep.dxf");
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("old contents", f);
  // Closing flushes the buffered text, so the old contents are on disk before the save begins.
  std::fclose(f);
  // A style that a TEXT refers to is gone: the save fails part way.
  entity_header h;
  entity_body b;
  h.type = ET_TEXT;
  init_entity(d, &h, &b);
  allocate_handle(d, &h.handle);
  // No style is meant to have this handle. The add below still returns 1, so the dangling
  // reference comes to light only during the save.
  b.style = 0x7777;
  b.text = "x";
  ASSERT_EQ(entity_list_add(d, entity_list_of(d, d->model_space), &h, &b), 1);
  EXPECT_EQ(save_drawing(d, path.c_str(), 1, 7, 0, 6, 1, 0), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_STYLE_NOT_FOUND);
  EXPECT_EQ(read_file(path), "old contents");
  std::string leftovers;
  // Matching paths are collected rather than counted, so a failure message names the files left
  // behind. The target's own name, keep.dxf, matches neither pattern.
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    if (entry.path().filename().string().find("part") != std::string::npos ||
        entry.path().filename().string().find("~mc") != std::string::npos) leftovers += " " + entry.path().string();
  EXPECT_EQ(leftovers, "") << "no temporary file stays behind";
  free_drawing(d);
}

TEST_F(ToolkitTest, UnwritableFolderAndBadArguments)
{
  tk_drawing* d = make_sample_drawing(7);
  std::string ro = scratch("ro");
  // Mode 0555 gives nobody write permission. The umask can only clear bits, so it cannot add it
  // back.
  ASSERT_EQ(mkdir(ro.c_str(), 0555), 0);
  // The save runs as a user that the folder's permissions bind (not the super-user).
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  // The result and the error number travel back as one string. The error is read straight after
  // the save, before another toolkit call can replace it.
  const McUnprivilegedRun child = mcRunUnprivileged([&] {
    const int saved = save_drawing(d, (ro + "/x.dxf").c_str(), 1, 7, 0, 6, 1, 0);
    return std::to_string(saved) + " " + std::to_string(int(toolkit_last_error()));
  });
  if (child.ran) {
    EXPECT_EQ(child.text, "0 " + std::to_string(int(TKE_OPEN_FAILED)));
  }
  // A folder that does not exist.
  EXPECT_EQ(save_drawing(d, scratch("missing/folder/x.dxf").c_str(), 1, 7, 0, 6, 1, 0), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_OPEN_FAILED);
  // Releases run from 0 to 7 in these tests, so 8 and -1 are the nearest values on either side.
  EXPECT_EQ(save_drawing(d, scratch("x.dxf").c_str(), 1, 8, 0, 6, 1, 0), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_BAD_RELEASE);
  EXPECT_EQ(save_drawing(d, scratch("x.dxf").c_str(), 1, -1, 0, 6, 1, 0), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_BAD_RELEASE);
  // Only the sixth argument differs from a good call: 17 in place of 6.
  EXPECT_EQ(save_drawing(d, scratch("x.dxf").c_str(), 1, 7, 0, 17, 1, 0), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_OUT_OF_RANGE);
  // The same drawing still saves after all the refusals above.
  EXPECT_EQ(save_drawing(d, scratch("x.dwg").c_str(), 0, 7, 0, 6, 0, 0), 1);   // R2000 DWG is written
  EXPECT_EQ(create_drawing(nullptr, nullptr, 0, 8), nullptr);
  EXPECT_EQ(toolkit_last_error(), TKE_BAD_RELEASE);
  chmod(scratch("ro").c_str(), 0755);
  free_drawing(d);
  // GTEST_SKIP leaves the test at once, so it stands last, after the other checks and the
  // clean-up.
  if (!child.ran) GTEST_SKIP() << "the read-only folder is not checked: " << child.why;
}

TEST_F(ToolkitTest, BlockBuilderRejectsBadNamesAndValues)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  const double o[3] = {0, 0, 0};
  // Each character is valid by itself, so only the length can be refused. The string must outlive
  // rows, which keeps a pointer into it.
  std::string long_name(256, 'A');
  struct row {
    const char* name;
    int32_t error;
  } rows[] = {{"", TKE_BAD_NAME},      {"A<B", TKE_BAD_NAME}, {"A|B", TKE_BAD_NAME}, {"A*", TKE_BAD_NAME},
              {"TAB\tX", TKE_BAD_NAME}, {long_name.c_str(), TKE_NAME_TOO_LONG}};
  for (const row& r : rows) {
    EXPECT_EQ(tk_begin_block(d, r.name, o, nullptr), 0) << r.name;
    EXPECT_EQ(toolkit_last_error(), r.error) << r.name;
  }
  // This succeeds only if none of the refused names above left a block open.
  ASSERT_EQ(tk_begin_block(d, "G1", o, nullptr), 1);
  EXPECT_EQ(tk_begin_block(d, "G2", o, nullptr), 0);  // one block at a time
  EXPECT_EQ(tk_add_circle(d, nullptr, o, -1), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_OUT_OF_RANGE);
  // One bad coordinate out of three is enough for a refusal.
  const double nan3[3] = {0, NAN, 0};
  EXPECT_EQ(tk_add_line(d, nullptr, o, nan3), 0);
  EXPECT_EQ(tk_add_arc(d, nullptr, o, 0, 0, 1), 0);
  tk_entity_props p;
  tk_entity_props_default(&p);
  p.colour = 257;
  EXPECT_EQ(tk_add_line(d, &p, o, o), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_OUT_OF_RANGE);
  // The colour is made valid again before the layer is broken, so the next error can only be about
  // the layer.
  p.colour = 1;
  p.layer = 0x9999;
  EXPECT_EQ(tk_add_line(d, &p, o, o), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_LAYER_NOT_FOUND);
  const double one[3] = {1, 0, 0};
  EXPECT_EQ(tk_add_lwpolyline(d, nullptr, one, 1, 0, 0), 0);
  // G1 is still open here. The same call succeeds further down once the block has ended, so its
  // arguments are not the cause.
  EXPECT_EQ(tk_add_insert(d, nullptr, "G1", o, nullptr, 0), 0);  // a block cannot hold itself
  EXPECT_EQ(tk_add_insert(d, nullptr, "NONE", o, nullptr, 0), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_BLOCK_NOT_FOUND);
  ASSERT_EQ(tk_end_block(d), 1);
  // The block was ended just above, so there is nothing left to end.
  EXPECT_EQ(tk_end_block(d), 0);
  EXPECT_EQ(tk_begin_block(d, "g1", o, nullptr), 0);  // names are unique without regard to case
  const double zero_scale[3] = {1, 0, 1};
  // A zero on a single axis is refused, while a null scale is accepted in the next call.
  EXPECT_EQ(tk_add_insert(d, nullptr, "G1", o, zero_scale, 0), 0);
  EXPECT_EQ(tk_add_insert(d, nullptr, "G1", o, nullptr, 0), 1);
  // A long name saves as is in R2000 and shortened for R12.
  std::string name40(40, 'N');
  ASSERT_EQ(tk_begin_block(d, name40.c_str(), o, nullptr), 1);
  ASSERT_EQ(tk_add_line(d, nullptr, o, one), 1);
  ASSERT_EQ(tk_end_block(d), 1);
  ASSERT_EQ(save_drawing(d, scratch("n20.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1);
  ASSERT_EQ(save_drawing(d, scratch("n12.dxf").c_str(), 1, 4, 0, 6, 1, 0), 1);
  EXPECT_NE(read_file(scratch("n20.dxf")).find(name40), std::string::npos);
  std::string r12 = read_file(scratch("n12.dxf"));
  EXPECT_EQ(r12.find("  2\r\n" + name40), std::string::npos);
  // The line ends on both sides pin the whole value: 25 letters and the digit 1, 26 characters in
  // place of 40.
  EXPECT_NE(r12.find("  2\r\n" + std::string(25, 'N') + "1\r\n"), std::string::npos);
  free_drawing(d);
}

// A link planted at the name a save's temporary file once had (the target's name, the process
// id and ".part") is never written through; the target becomes a file of its own.
TEST_F(ToolkitTest, SaveNeverFollowsALinkPlantedBesideTheTarget)
{
  tk_drawing* d = make_sample_drawing(7);
  const std::string path = scratch("planted.dxf"), victim = scratch("victim");
  FILE* f = std::fopen(victim.c_str(), "wb");
  std::fputs("victim's own text", f);
  std::fclose(f);
  // The save runs in this same process, so getpid gives the very id such a name would carry.
  const std::string planted = path + "." + std::to_string(int(getpid())) + ".part";
  ASSERT_EQ(symlink(victim.c_str(), planted.c_str()), 0);
  EXPECT_EQ(save_drawing(d, path.c_str(), 1, 7, 0, 6, 1, 0), 1);
  EXPECT_EQ(read_file(victim), "victim's own text");
  struct stat st;
  // lstat looks at the path itself. stat would follow a link and report the regular file behind
  // it, so the check would pass wrongly.
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // EOF closes a DXF file, so finding it shows that the save reached its end.
  EXPECT_NE(read_file(path).find("EOF"), std::string::npos);
  free_drawing(d);
}
