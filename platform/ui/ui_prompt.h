// Text prompts that the kit puts to the user, such as the password of a protected
// drawing. Non-interactive by default: every prompt goes unanswered. A host that can ask
// installs a prompter; texts are UTF-8.
#pragma once

// Answers one prompt: writes at most capacity - 1 bytes and a terminating zero into out
// and returns 1, or returns 0 when the user gave no answer. hidden is 1 when the answer
// must not be echoed (passwords).
typedef int (*ui_prompter)(const char* title, const char* request, char* out, int capacity, int hidden,
                           void* user);

// Null restores the non-interactive default.
void ui_set_prompter(ui_prompter prompter, void* user);
// 1 while a prompter is installed.
int ui_has_prompter();
// 1 when a prompter answered; 0 otherwise (out then holds an empty string). A null or
// zero-sized out buffer gives 0 without asking.
int ui_prompt_text(const char* title, const char* request, char* out, int capacity, int hidden);
