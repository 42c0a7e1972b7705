// The editor commands' message catalog and its lookup.
#include "commands/db/DbCommandsMessages.h"

#include <cstdarg>

namespace
{
// Holds the texts of the editor commands in one constant table and hands them out by number.
// odDbCommandsText returns an entry untouched, which suits keyword lists and fixed prompts, while
// odDbCommandsMessage fills in the placeholders from its variable arguments. Both check the number
// first and fall back to the same substitute text, so a bad id shows up in the output and raises
// no error.
struct Message
{
  const OdChar* text;
  const OdChar* plural;  // the counted entries' form for more than one; else null
};

// An entry's position is its id, so inserting or moving a row shifts every later id away from the
// enum in the header. The array size catches extra rows at compile time, but a missing row would
// leave a null text at the end. In keyword lists the word order matters too: dbCommandUndo
// switches on the index of the chosen word in entry 36, where Auto is 0 and Back is 5.
const Message kMessages[kMsgCount] = {
    {u"Yes No", nullptr},
    {u"Enter variable name or [?]%ls:", nullptr},
    {u"Enter variable(s) to list <*>:", nullptr},
    {u"Enter new value for %ls <%ls>:", nullptr},
    {u"Enter new value for %ls, or . for %ls <%ls>:", nullptr},
    {u"Enter new value for %ls, or . for none <%ls>:", nullptr},
    {u"Enter an option [?/Categorize/lAyer state/Orthographic/Delete/Restore/Save/Ucs/Window]:", nullptr},
    {u"? Categorize lAyer Orthographic Delete Restore Save Ucs Window", nullptr},
    {u"Save Delete Cancel", nullptr},
    {u"Top Bottom Front BAck Left Right", nullptr},
    {u"Enter view name(s) to delete:", nullptr},
    {u"Enter view name to restore:", nullptr},
    {u"Enter view name to save:", nullptr},
    {u"Enter view name to edit Layer State or [?]:", nullptr},
    {u"Enter view name to Categorize or [?]:", nullptr},
    {u"Enter view name(s) to list <*>:", nullptr},
    {u"View \"%ls\" already exists.  Replace it? <N>", nullptr},
    {u"Enter an option [Save/Delete] <Cancel>:", nullptr},
    {u"Enter category name or * for none, or [?]: <\"%ls\">", nullptr},
    {u"Enter an option [Top/Bottom/Front/BAck/Left/Right]<Top>:", nullptr},
    {u"Enter dimension style name:", nullptr},
    {u"Enter image quality setting [High/Draft] <%ls>:", nullptr},
    {u"Requires an integer between %d and %d.", nullptr},
    {u"Requires 0 or 1 only, or option keyword.", nullptr},
    {u"Cannot find view \"%ls\".", nullptr},
    {u"View \"%ls\" already exists.", nullptr},
    {u"UCSVIEW = 1  UCS will be saved with view", nullptr},
    {u"Saved views:", nullptr},
    {u"View name                        Space", nullptr},
    {u"Unknown variable name.  Type SETVAR ? for a list of variables.", nullptr},
    {u"%ls = %ls (read only)", nullptr},
    {u"World", nullptr},
    {u"default", nullptr},
    {u"1 was not able to be exploded.", u"%d were not able to be exploded."},
    {u"%d field(s) found.", nullptr},
    {u"%d field(s) updated.", nullptr},
    {u"Auto Control BEgin End Mark Back", nullptr},
    {u"Control", nullptr},
    {u"Enter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>:", nullptr},
    {u"Enter an option [Control] <1>:", nullptr},
    {u"Enter UNDO Auto mode [ON/OFF] <%ls>:", nullptr},
    {u"Enter an UNDO control option [All/None/One/Combine] <All>:", nullptr},
    {u"Combine zoom and pan operations? [Yes/No] <Yes>:", nullptr},
    {u"UNDO Current settings: Auto = %ls, Control = %ls, Combine = %ls", nullptr},
    {u"Nothing to undo", nullptr},
    {u"Nothing to redo", nullptr},
    {u"Everything has been undone", nullptr},
    {u"Everything has been redone", nullptr},
    {u"ON OFf", nullptr},
    {u"All None One Combine", nullptr},
    {u"High Draft", nullptr},
    {u"This will undo everything. OK? <Y>", nullptr},
    {u"On", nullptr},
    {u"Off", nullptr},
    {u"High", nullptr},
    {u"Draft", nullptr},
    {u"1 was on a locked layer.", u"%d were on a locked layer."},
};

OdString unknownMessage(int id)
{
  OdString text;
  text.format(u"Unknown message (id: %d)", id);
  return text;
}
}  // namespace

OdString odDbCommandsText(int id)
{
  if (id < 0 || id >= kMsgCount) return unknownMessage(id);
  // Placeholders stay in the text: entry 3 comes back with both its %ls.
  return OdString(kMessages[id].text);
}

OdString odDbCommandsMessage(int id, ...)
{
  // Checked before va_start, so this early return owes no va_end.
  if (id < 0 || id >= kMsgCount) return unknownMessage(id);
  const Message& message = kMessages[id];
  va_list args;
  va_start(args, id);
  OdString text;
  if (message.plural) {
    // The count must be passed as an int; a wider type such as size_t would be undefined
    // behaviour.
    const int count = va_arg(args, int);
    // 3 for entry 56 gives "3 were on a locked layer.", while 1 takes the singular. So does 0,
    // which would read "1 was...", so callers test for zero first, as dbCommandErase does.
    if (count > 1) text.format(message.plural, count);
    else text = OdString(message.text);
  } else {
    // The arguments must match the placeholders in number, order and type, which the compiler
    // cannot check here; %ls needs the characters, so strings are passed with c_str().
    text.formatV(message.text, args);
  }
  va_end(args);
  return text;
}
