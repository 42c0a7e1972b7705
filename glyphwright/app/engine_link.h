// Connects the shape-font engine to the application: its panel, boxes, string table and
// program end, and the font table's start-up and exit steps.
#pragma once

void engine_link_install(void);
