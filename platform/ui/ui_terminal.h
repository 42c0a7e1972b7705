// The terminal's prompt: a text asked for on the controlling terminal, a hidden one without
// its echo. Without a terminal nothing is asked.
#pragma once

// A prompter (see ui_prompt.h) that asks on the process's controlling terminal: the request
// and ": " go to the terminal, the answer is read up to the end of its line, with echo off
// while hidden is 1 (and back as it was afterwards, also after an interrupt of the read).
// Returns 0 at once, asking nothing, when the process has no terminal or its standard input
// is no terminal (a run in a pipe, a service, a test), and 0 for an empty answer.
int ui_terminal_prompter(const char* title, const char* request, char* out, int capacity, int hidden, void* user);
