// Settings file, per-user folder, reading and writing back.
#include <cstring>

#include "tests/glyphwright/app/app_fixture.h"

namespace {

using Settings = AppFixture;

TEST_F(Settings, FirstRunCopiesShippedFileAndLaterRunsKeepTheUserCopy)
{
  // Three different numbers tell the sources apart: 24 comes only from the shipped file, 36 only
  // from the user's edit, and 12 would mean that no file was read.
  write_file(m_program + "Glyphforge.ini", "[Glyphwright]\r\nSegments=24\r\n");
  char folder[260];
  ASSERT_EQ(locate_user_folder(m_program.c_str(), folder), 0);
  EXPECT_EQ(std::string(folder), m_config + "/Brenwick/GW4.0/");
  EXPECT_EQ(read_file(user_ini()), "[Glyphwright]\r\nSegments=24\r\n");
  write_file(user_ini(), "[Glyphwright]\r\nSegments=36\r\n");
  // Clears the state in memory, as a new start of the program would, so the 36 expected below can
  // only come from the user's file. If the second locate_user_folder copied the shipped file
  // again, segments would read 24.
  settings_init();
  ASSERT_EQ(locate_user_folder(m_program.c_str(), folder), 0);
  load_settings_early();
  EXPECT_EQ(g_settings.segments, 36);
  // The toolkit's data file is still taken from the program folder; only the settings move to the
  // user's folder.
  EXPECT_EQ(std::string(g_paths.toolkit_init_file), m_program + "adinit26.dat");
}

TEST_F(Settings, DefaultsWithoutAnyFile)
{
  // The folder argument is an optional output; null is passed wherever a test doesn't need the
  // path.
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  load_settings_early();
  load_settings();
  EXPECT_EQ(g_settings.ver_dxf, 4);
  EXPECT_EQ(g_settings.decimal_places, 6);
  EXPECT_EQ(g_settings.segments, 12);
  EXPECT_EQ(g_settings.last_file_type, 1);
  EXPECT_EQ(g_settings.flg_ask_replace, 1);
  EXPECT_EQ(g_settings.output_polylines, 1);
  EXPECT_EQ(g_settings.window_pos[0].x, -1);
  EXPECT_EQ(g_settings.search_path_count, 0);
}

TEST_F(Settings, VerDxfValidationTable)
{
  // Each row gives the stored number, the version it becomes, and the index of that version.
  // Unsupported numbers become 4, as 9, 0 and -8 do, while -3 is kept as it is and still maps to
  // index 0.
  struct {
    int stored, ver, index;
  } cases[] = {{9, 4, 0}, {0, 4, 0}, {6, 6, 1}, {7, 7, 2}, {-8, 4, 0}, {-3, -3, 0}, {4, 4, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(validate_ver_dxf(c.stored), c.ver) << c.stored;
    EXPECT_EQ(release_index_of(validate_ver_dxf(c.stored)), c.index) << c.stored;
  }
  // The same rule checked through the whole load, so a loader that skipped the validation would
  // leave 9 here.
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  write_file(user_ini(), "[Glyphwright]\nverDXF=9\n");
  load_settings_early();
  load_settings();
  EXPECT_EQ(g_settings.ver_dxf, 4);
}

TEST_F(Settings, SearchPathsKeepKeyOrderAcrossGaps)
{
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  // The keys are out of order in the file and 1 is missing. Loading sorts by key number and closes
  // the gap, so key 0 fills slot 0 and key 2 fills slot 1. A path without a final backslash gets
  // one, and one that has it doesn't get a second.
  write_file(user_ini(), "[SearchPaths]\n2=/fonts/b\n0=/fonts/a\\\n");
  load_settings_early();
  ASSERT_EQ(g_settings.search_path_count, 2);
  EXPECT_STREQ(g_settings.search_paths[0], "/fonts/a\\");
  EXPECT_STREQ(g_settings.search_paths[1], "/fonts/b\\");
}

TEST_F(Settings, AddSearchPathSkipsFoldersAlreadyListed)
{
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  write_file(user_ini(), "[SearchPaths]\n0=/Fonts/A\n");
  load_settings_early();
  std::string before = read_file(user_ini());
  // Returns 1 for a folder already listed. The match ignores letter case and the final backslash,
  // so this equals the stored /Fonts/A, and the file must stay byte for byte the same.
  EXPECT_EQ(add_search_path("/fonts/a\\"), 1);
  EXPECT_EQ(read_file(user_ini()), before);
  // Returns 0 when the folder is added. The file is updated by the call itself, without a save at
  // exit: the new entry is read back below under key 1, the next after 0.
  EXPECT_EQ(add_search_path("/fonts/b"), 0);
  EXPECT_EQ(g_settings.search_path_count, 2);
  // The ini functions work on a currently selected file and section, so both are chosen before the
  // read.
  ini_set_file(g_paths.settings_file);
  ini_set_section("SearchPaths");
  char v[260];
  ini_get_string("1", "", v, sizeof v);
  EXPECT_STREQ(v, "/fonts/b\\");
  EXPECT_EQ(remove_search_path("/FONTS/A"), 0);
  // Selected again so that the read doesn't depend on what remove_search_path left selected. An
  // empty result is what the given default yields once key 0 has no value.
  ini_set_section("SearchPaths");
  ini_get_string("0", "", v, sizeof v);
  EXPECT_STREQ(v, "");
}

TEST_F(Settings, WrittenKeysRoundTripAndOthersStay)
{
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  // Holds things the save must carry over although the test never changes them: a comment, a
  // viewer path and a key in another section.
  write_file(user_ini(), "; user comment\r\n[Glyphwright]\r\ntrace=0\r\nCadViewer=/usr/bin/viewer\r\n[Help]\r\nHelpPath=/h\r\n");
  load_settings_early();
  load_settings();
  g_settings.flg_ask_replace = 0;
  g_settings.ver_dxf = 7;
  g_settings.range_start = 33;
  g_settings.range_end = 126;
  std::strcpy(g_settings.in_dir, "/in dir/");
  g_settings.window_pos[0] = {120, 80};
  ASSERT_EQ(save_settings_at_exit(), 0);

  std::string text = read_file(user_ini());
  // Searching backwards from position 0 can match only at the very start, so this proves that the
  // comment is still the first thing in the file.
  EXPECT_EQ(text.rfind("; user comment", 0), 0u);
  EXPECT_NE(text.find("ver=4.0"), std::string::npos);
  EXPECT_NE(text.find("rev=A.20"), std::string::npos);
  // Without this reset the checks below would pass on the values still in memory, even if nothing
  // had been written.
  settings_init();
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  load_settings_early();
  load_settings();
  EXPECT_EQ(g_settings.flg_ask_replace, 0);
  EXPECT_EQ(g_settings.ver_dxf, 7);
  // The test never sets release_index; 2 is the index that belongs to version 7.
  EXPECT_EQ(g_settings.release_index, 2);
  EXPECT_EQ(g_settings.range_start, 33);
  EXPECT_EQ(g_settings.range_end, 126);
  EXPECT_STREQ(g_settings.in_dir, "/in dir/");
  EXPECT_STREQ(g_settings.cad_viewer, "/usr/bin/viewer");
  EXPECT_STREQ(g_settings.help_path, "/h");
  EXPECT_EQ(g_settings.window_pos[0].x, 120);
  EXPECT_EQ(g_settings.window_pos[0].y, 80);
}

TEST_F(Settings, BadNumbersFallBack)
{
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  // Mixes numbers out of range with text that is no number. Both give the default, not the nearest
  // allowed value: DecimalPlaces=99 becomes 6, and Segments=0 becomes 12.
  write_file(user_ini(),
             "[Glyphwright]\nSegments=0\nDecimalPlaces=99\nSHPMode=12\nResizeMainWindow=abc\nLastFileType=x\n"
             "[Windows]\n0=garbage\n");
  load_settings_early();
  load_settings();
  EXPECT_EQ(g_settings.segments, 12);
  EXPECT_EQ(g_settings.decimal_places, 6);
  EXPECT_EQ(g_settings.shp_mode, 0);
  EXPECT_EQ(g_settings.resize_main_window, 0.0);
  EXPECT_EQ(g_settings.last_file_type, 1);
  EXPECT_EQ(g_settings.window_pos[0].x, -1);
}

// A value that is not understood falls back with a line on the panel naming the key, the
// value and what is used instead; a missing file is named too. Values that are understood
// say nothing.
TEST_F(Settings, ValuesNotUnderstoodAndAMissingFileAreNamedOnThePanel)
{
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  load_settings_early();
  // No settings file has been written at this point, so the load itself has to report the missing
  // file.
  EXPECT_NE(std::string(panel_text())
                .find("Settings: the file " + user_ini() +
                      " was not found: every setting has "
                      "its default"),
            std::string::npos)
      << panel_text();
  const struct
  {
    const char* line;   // in section "Glyphwright"
    // Ends in " in " because the check appends the path of the settings file to it.
    const char* shown;  // on the panel
  } cases[] = {
      {"ReplaceShapesOnly=yes", "the value \"yes\" of ReplaceShapesOnly in "},
      {"flgAskReplace=1x", "the value \"1x\" of flgAskReplace in "},
      {"DecimalPlaces=99", "the value \"99\" of DecimalPlaces in "},
      {"SaveFileType=dwg", "the value \"dwg\" of SaveFileType in "},
      {"ResizeMainWindow=wide", "the value \"wide\" of ResizeMainWindow in "},
      {"verDXF=9", "verDXF=9 in "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // State and panel are cleared for each case; otherwise a message from an earlier case could
    // satisfy the search.
    settings_init();
    panel_clear();
    ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
    // Segments=24 is a valid line added as a control: the panel must not mention it.
    write_file(user_ini(), std::string("[Glyphwright]\n") + c.line + "\nSegments=24\n");
    load_settings_early();
    load_settings();
    std::string text = panel_text();
    EXPECT_NE(text.find(std::string("Settings: ") + c.shown + user_ini()), std::string::npos) << text;
    EXPECT_NE(text.find(" is used instead"), std::string::npos) << text;
    EXPECT_EQ(text.find("Segments"), std::string::npos) << text;
    EXPECT_EQ(text.find("was not found"), std::string::npos) << text;
  }
  // Still the state of the last case, verDXF=9, which falls back to 4.
  EXPECT_EQ(g_settings.ver_dxf, 4);
  settings_init();
  panel_clear();
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  write_file(user_ini(), "[Glyphwright]\nReplaceShapesOnly=yes\n");
  load_settings_early();
  load_settings();
  EXPECT_EQ(g_settings.replace_shapes_only, 1)
      << "the default, not the 0 of a number read up to the first letter";
}

// A folder where the settings file should be is called a folder, not a missing file.
TEST_F(Settings, AFolderInPlaceOfTheSettingsFileIsNamedAsAFolder)
{
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  ASSERT_EQ(mkdir(user_ini().c_str(), 0700), 0);
  // Cleared after the folder is located, so that only messages from the load are examined.
  panel_clear();
  load_settings_early();
  std::string text = panel_text();
  EXPECT_NE(text.find("Settings: " + user_ini() + " is a folder, not a settings file"), std::string::npos) << text;
  EXPECT_EQ(text.find("was not found"), std::string::npos) << text;
  // The folder is still empty, as rmdir requires.
  rmdir(user_ini().c_str());
}

// The settings file the build puts beside the programs holds every key of section
// "Glyphwright" with the value a missing key has, so a first run copies the defaults.
TEST_F(Settings, ShippedFileHoldsEveryKeyWithItsDefault)
{
#if !defined(GW_SHIPPED_SETTINGS) || !defined(GW_PROGRAM_FOLDER)
  GTEST_SKIP() << "the program is not part of this build";
#else
  std::string shipped = read_file(GW_SHIPPED_SETTINGS);
  ASSERT_FALSE(shipped.empty()) << GW_SHIPPED_SETTINGS;
  for (const char* folder : {GW_PROGRAM_FOLDER, GW_DRIVER_FOLDER})
    EXPECT_EQ(read_file(std::string(folder) + "/Glyphforge.ini"), shipped)
        << "not beside the program in " << folder;
  // The search includes the line break before the key and the equals sign after it, so a key that
  // is merely part of a longer name, or appears in a comment, doesn't count.
  for (const char* key : {"distrib",
                          "ignoreUnifontSpecialTrans",
                          "ResizeMainWindow",
                          "ReposRightDlgUnits",
                          "SaveFileType",
                          "verDXF",
                          "InDir",
                          "OutDir",
                          "CadViewer",
                          "ShpViewer",
                          "ShxViewer",
                          "DatViewer",
                          "CommentSHP",
                          "RawOutputShxToDxfDwg",
                          "AttachAttribs",
                          "LastFileType",
                          "KeepOrgDXDWGFormat",
                          "LastSavedDXFDWG",
                          "RangeStart",
                          "RangeEnd",
                          "SingleArcs",
                          "ReplaceShapesOnly",
                          "flgAskReplace",
                          "flgSubRange",
                          "SHPMode",
                          "OutputPolylines",
                          "DecompileUnicodeTo86",
                          "Decompile86ToUnicode",
                          "DecompileBigfontToUnicode",
                          "DatHeadersOnly",
                          "TransWholeFont",
                          "Verbose",
                          "trace",
                          "ReplaceTTFFonts",
                          "DecimalPlaces",
                          "Segments"})
    EXPECT_NE(shipped.find(std::string("\n") + key + "="), std::string::npos) << key;
  // Read as the first run's copy, it gives what no file gives, and says nothing.
  gw_settings_state none;
  // Must be taken before anything is loaded, since it is the reference for the comparison at the
  // end.
  std::memcpy(&none, &g_settings, sizeof none);  // padding too: the comparison is bytewise
  write_file(m_program + "Glyphforge.ini", shipped);
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  // Confirms that the first run made the copy; otherwise the load below could pass on built-in
  // defaults alone.
  ASSERT_EQ(read_file(user_ini()), shipped);
  load_settings_early();
  load_settings();
  // An empty panel means that the file was found and that no value in it was rejected.
  EXPECT_EQ(std::string(panel_text()), "");
  EXPECT_EQ(std::memcmp(&none, &g_settings, sizeof none), 0);
#endif
}

// The install step puts the settings file beside the installed program.
TEST_F(Settings, InstallPutsTheSettingsBesideTheProgram)
{
#if !defined(GW_SHIPPED_SETTINGS) || !defined(GW_BUILD_DIR)
  GTEST_SKIP() << "the program is not part of this build";
#else
  std::string prefix = m_tmp.file("installed");
  // Installs one component into the temporary folder. The output goes to a log, which is shown if
  // the command fails.
  std::string command = "cmake --install '" GW_BUILD_DIR "' --component glyphwright --prefix '" + prefix +
                        "' > '" + m_tmp.file("install.log") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << read_file(m_tmp.file("install.log"));
  EXPECT_EQ(read_file(prefix + "/bin/Glyphforge.ini"), read_file(GW_SHIPPED_SETTINGS));
  EXPECT_FALSE(read_file(prefix + "/bin/adinit26.dat").empty());
  EXPECT_FALSE(read_file(prefix + "/bin/glyphwright").empty());
#endif
}

TEST_F(Settings, OverlongValuesAreCutToTheirBuffers)
{
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  // 401 characters, well over the 260-byte path buffers. Loading cuts InDir to 259 characters plus
  // the terminating zero.
  std::string longdir = "/" + std::string(400, 'x');
  write_file(user_ini(), "[Glyphwright]\nInDir=" + longdir + "\n[SearchPaths]\n0=" + longdir + "\n");
  load_settings_early();
  load_settings();
  EXPECT_EQ(std::strlen(g_settings.in_dir), 259u);
  ASSERT_EQ(g_settings.search_path_count, 1);
  EXPECT_LT(std::strlen(g_settings.search_paths[0]), 260u);
  EXPECT_EQ(save_settings_at_exit(), 0);
  // Adding a folder by call is stricter than loading one: a path that is too long is refused with
  // an error, not cut.
  EXPECT_EQ(add_search_path(longdir.c_str()), GW_ERR_PATH_TOO_LONG);
}

TEST_F(Settings, UnwritableUserFolderFallsBackToShippedSettings)
{
  write_file(m_program + "Glyphforge.ini", "[Glyphwright]\nSegments=30\n");
  // The configuration folder is a file: no folder can be made below it.
  write_file(m_tmp.file("blocker"), "x");
  // A regular file as parent makes creating the folder fail whatever rights the user has, which a
  // read-only folder would not do for root.
  setenv("XDG_CONFIG_HOME", m_tmp.file("blocker").c_str(), 1);
  EXPECT_NE(locate_user_folder(m_program.c_str(), nullptr), 0);
  // An empty path means there is no user file. Loading then reads the shipped file, hence 30, but
  // saving fails and must not write to the shipped file instead.
  EXPECT_STREQ(g_paths.settings_file, "");
  load_settings_early();
  load_settings();
  EXPECT_EQ(g_settings.segments, 30);
  EXPECT_NE(save_settings_at_exit(), 0);
  EXPECT_EQ(read_file(m_program + "Glyphforge.ini"), "[Glyphwright]\nSegments=30\n");
}

TEST_F(Settings, OverlongConfigFolderIsRefused)
{
  // A single name of 250 characters is still within the usual limit of 255, so it is the length of
  // the whole path that gets refused.
  std::string deep = m_config + "/" + std::string(250, 'd');
  setenv("XDG_CONFIG_HOME", deep.c_str(), 1);
  EXPECT_NE(locate_user_folder(m_program.c_str(), nullptr), 0);
  EXPECT_STREQ(g_paths.settings_file, "");
}

TEST_F(Settings, UnreadableSettingsFileGivesDefaults)
{
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  // A folder where the file should be: nothing can be read from it.
  std::system(("mkdir -p '" + user_ini() + "'").c_str());
  // Loading must get through this without a usable file and keep the defaults; saving has to
  // report failure, since a folder occupies the file's place.
  load_settings_early();
  load_settings();
  EXPECT_EQ(g_settings.segments, 12);
  EXPECT_NE(save_settings_at_exit(), 0);
}

}  // namespace
