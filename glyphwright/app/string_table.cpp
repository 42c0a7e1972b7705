// Texts of the program by number. Numbers not listed here have no text (an empty result).
#include "glyphwright/app/string_table.h"

#include "glyphwright/util/gw_text.h"

namespace {
// Answers a request for a numbered text by scanning one constant table, and registers that lookup
// with the utility library so that other code can get at the texts through it. The texts are
// string literals, so a returned pointer stays valid for the whole run and must not be freed or
// written to. Registration passes the function itself and needs no preparation, because the table
// is constant data.
struct string_entry {
  // The key that callers pass. Gaps between numbers are normal.
  int number;
  // Some texts are printf formats, and their conversions bind the caller: number 60 needs an int
  // for its %d, number 117 a long for its %ld. Changing a conversion means changing the calls that
  // format it.
  const char* text;
};

// Numbers must stay unique, because the search stops at the first match and a second entry with
// the same number would never be reached. File filter texts hold pairs of description and pattern,
// each part ended by a bar; number 157 has two such pairs. Numbers 49 and 78 differ only in the
// final line break, so they are not interchangeable.
const string_entry kStrings[] = {
    {10, "Glyphforge"},
    {12, "%s %s %s  -  AutoCAD Shape/Fonts Converter."},
    {15, "DXF/DWG file does not contain any Text/Shape Fonts to translate\n"},
    {16, "DXF/DWG file does not contain any Shape Fonts to translate\n"},
    {24, "User cancellation, or no fonts selected for replacement.\nFile not translated.\n"},
    {30, "Copyright (c) %d Brenwick.\n"},
    {46, "\nError: Input file name must have .SHP / .SHX / .DXF / .DWG extension\n"},
    {49, "Error: Could not open output file %s\n"},
    {52, "Version"},
    {57, "No Symbols created.\n"},
    {59, "Warning DXF/DWG file %s created, but no translatable SHX characters were found.\n"},
    {60, "Symbols created = %d\n"},
    {66, "DXF/DWG input and output filenames are the same.\nSelect a different output filename"},
    {67, "File Error"},
    {73, "Save ..."},
    {74, "Save "},
    {77, "Save"},
    {78, "Error: Could not open output file %s"},
    {79, "User cancellation or could not open file\n"},
    {81, "%s\nThis file already exists\n\nReplace existing file?"},
    {82, "Save"},
    {89, "No. of Shapes:"},
    {90, "Ascii Codes:"},
    {91, "Extra description: %s\n"},
    {92, "Extra description: None\n"},
    {93, "Shape Files:"},
    {94, "Text Fonts:"},
    {95, "File Size:"},
    {97, "Replacing Shape/Font entities to file %s ..."},
    {98, "Done.\n"},
    {115, "Successful conversion.\n"},
    {117, "Ignored %ld unresolved characters\n"},
    {121, "Decimal Places must be in range 0-16"},
    {122, "Segments per Arc must be in range 1-180"},
    {126, "Invalid Start value for processing range."},
    {127, "Invalid End value for processing range."},
    {130, "End range value must be greater than Start range value."},
    {131, "AutoCAD Compiled Shape/Font Files (*.shx)|*.shx|All files (*.*)|*.*|"},
    {139, "Unable to initialise DXF/DWG translation module.\nTry re-installing the software, otherwise "
          "contact Brenwick Technical Support."},
    {142, "Simple data file (*.dat)|*.dat|All files (*.*)|*.*|"},
    {143, "Disk full?"},
    {144, "Virtual memory error"},
    {145, "ERROR Saving file: %s"},
    {148, "AutoCAD Drawing Interchange (*.dxf)|*.dxf|AutoCAD Drawing files (*.dwg)|*.dwg|AutoCAD Compiled Shape/Font (*.shx)|*.shx|AutoCAD Shape Source (*.shp)|*.shp|All files (*.*)|*.*|"},
    {149, "DXF Rel. 12 (*.dxf)|*.dxf|DXF Rel. 14 (*.dxf)|*.dxf|DXF Acad 2000 (*.dxf)|*.dxf|DWG Rel. 12 (*.dwg)|*.dwg|DWG Rel. 14 (*.dwg)|*.dwg|DWG Acad 2000 (*.dwg)|*.dwg|All files (*.*)|*.*|"},
    {157, "AutoCAD Shape Source (*.shp)|*.shp|All files (*.*)|*.*|"},
    {174, "Error number %d"},
    {177, "Error: Unable to write to directory %s"},
    {185, "Compile Shp --> Shx"},
    {186, "Decompile Shx --> Shp"},
    {187, "Explode Shx --> Dat"},
    {188, "Convert Shx --> Dxf/Dwg"},
    {189, "Replace Shx in Dxf/Dwg"},
    {200, "Error: Cannot write to file on CD Rom drive (%s)"},
    {204, "Select SHP file to compile.\n"},
    {205, "Select SHX file to decompile.\n"},
    {206, "Select SHX file to explode to .DAT.\n"},
    {207, "Select SHX file for conversion to DXF/DWG.\n"},
    {208, "Select DXF/DWG file for fonts/shapes replacement.\n"},
    {273, "View ..."},
    {274, "View "},
    {277, "View"},
    {286, "( Rel 12 )"},
    {287, "( Rel 14 )"},
    {288, "( Acad 2000 )"},
    {289, "( Acad 2004 )"},
    {455, "AutoCAD Release 11,12,13"},
    {456, "AutoCAD Release 14"},
    {457, "AutoCAD Release 2000"},
    {1492, "No application is associated with this file type.\n\nTo view %s files, name a viewer "
           "program under the settings key %sViewer."},
    {1493, "No application is associated with DXF/DWG files.\n\nInstall a DXF/DWG viewer, or name "
           "one under the settings key CadViewer."},
    {1494, "Could not open this file using file association"},
    {1495, "File not found"},
    {1496, "Path not found"},
    {1497, "Access denied"},
    {1498, "Out of memory"},
    {1499, "File sharing error"},
    {1500, "Association incomplete"},
};
}  // namespace

const char* gw_string_text(int number)
{
  // Numbers are compared one by one, so the order of the entries does not affect the result.
  for (const string_entry& e : kStrings)
    if (e.number == number) return e.text;
  // Null, not an empty string, marks an unknown number, so a direct caller has to check before
  // printing.
  return nullptr;
}

void string_table_install(void)
{
  // Hands over the function's address, so later requests search the table at the time they are
  // made.
  util_set_string_source(gw_string_text);
}
