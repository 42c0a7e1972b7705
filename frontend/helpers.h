// Small routines of the front end that the pre-save pass and the conversion share: the
// profile access, folders and paths, the temporary folder, and a few geometry and text
// helpers. Paths take "\" or "/"; the folders they make end in "/".
#pragma once
#include <string>

// Profile access over the current settings file and section.
void profile_select_file(const std::string& file);
void profile_select_section(const std::string& section);
const std::string& profile_current_section();
// A text key into out (260 bytes with the terminator); the default when the value is empty.
int profile_read_text(const char* key, const char* defaultValue, char* out);
int profile_read_int(const char* key, int defaultValue);
// 1 on success. A null value deletes the key.
int profile_write_key(const char* key, const char* value);
int profile_delete_key(const char* key);
void profile_flush();

// Removes trailing and then leading blanks in place; nothing for an empty string.
void trim_blanks(char* text);

// 1 when a probe file of a fresh name ("MAPWR-XXXXXX.CAD", made exclusively) can be made
// and removed in the folder.
int is_folder_writable(const std::string& folder);
// Deletes every file of the folder ("*.*") and then the folder. Nothing for a path shorter
// than 3 characters. 0, or the system's error number.
int delete_folder(const std::string& folder);
// "TmpDir" of the current section when set and writable, else the system's temporary
// folder; either ends in "/".
std::string get_temp_folder();

std::string folder_of_path(const std::string& path);        // with its "/", "" for none
std::string add_trailing_backslash(const std::string& folder);  // the host's separator
// Folder (with its separator), base name and extension (with its dot).
void split_path(const std::string& path, std::string& folder, std::string& base, std::string& extension);
bool file_exists(const std::string& path);  // opens it for reading and closes it

// The text transform of the explode: scale, then rotation about Z, then translation.
struct TextTransform
{
  double m[3][4];
};
TextTransform build_text_transform(double xScale, double yScale, double zScale, double x, double y, double z,
                                   double rotation);
void transform_point(const TextTransform& transform, double point[3]);

// The arc of a bulge between two points: centre, radius, start and end angles (radians,
// counter-clockwise from the start to the end). False for a zero bulge or equal points.
bool arc_from_bulge(const double start[2], const double end[2], double bulge, double centre[2], double& radius,
                    double& startAngle, double& endAngle);

// The value of a "\U+XXXX" sequence (U in either case) at the start of the text; 0 when
// there is none.
unsigned decode_unicode_escape(const char* text);
