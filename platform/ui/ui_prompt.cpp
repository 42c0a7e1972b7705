// Text prompts: the installed prompter, or no answer.
#include "platform/ui/ui_prompt.h"
#include <cstring>

namespace
{
ui_prompter g_prompter = nullptr;
void* g_user = nullptr;
}  // namespace

void ui_set_prompter(ui_prompter prompter, void* user)
{
  g_prompter = prompter;
  g_user = prompter ? user : nullptr;
}

int ui_has_prompter() { return g_prompter ? 1 : 0; }

int ui_prompt_text(const char* title, const char* request, char* out, int capacity, int hidden)
{
  if (!out || capacity <= 0) return 0;
  out[0] = '\0';
  if (!g_prompter) return 0;
  int answered = g_prompter(title ? title : "", request ? request : "", out, capacity, hidden ? 1 : 0, g_user);
  out[capacity - 1] = '\0';  // a prompter that filled the buffer still leaves a terminated text
  if (!answered) out[0] = '\0';
  return answered ? 1 : 0;
}
