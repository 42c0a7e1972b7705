// A clean application state in a private program folder and per-user configuration folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "glyphwright/app/panel.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/startup.h"
#include "glyphwright/app/string_table.h"
#include "glyphwright/util/gw_ini.h"
#include "platform/ini/profile.h"
#include "platform/ui/ui.h"
#include "tests/glyphwright/util/temp_folder.h"

// Gives each test freshly initialised settings, application state and panel, with the program and
// configuration folders inside a temporary folder. SetUp redirects XDG_CONFIG_HOME before it
// initialises the settings, and TearDown puts the earlier value back. A derived fixture that
// overrides either method has to call the one here too.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override
  {
    const char* x = std::getenv("XDG_CONFIG_HOME");
    // Kept apart from the text, so that a variable set to nothing comes back empty and an unset
    // one is unset again.
    m_had_xdg = x != nullptr;
    if (x) m_old_xdg = x;
    m_program = m_tmp.file("prog") + "/";
    m_config = m_tmp.file("config");
    std::system(("mkdir -p '" + m_program + "' '" + m_config + "'").c_str());
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    settings_init();
    app_state_init();
    panel_clear();
    ui_reset();
    string_table_install();
    profile_write_string(nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override
  {
    if (m_had_xdg) setenv("XDG_CONFIG_HOME", m_old_xdg.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    app_state_free();
  }
  std::string user_ini() const { return m_config + "/Brenwick/GW4.0/Glyphforge.ini"; }

  TempFolder m_tmp;
  std::string m_program, m_config, m_old_xdg;
  bool m_had_xdg = false;
};
