#pragma once

// The small sample set (sim/data/small.json) as JSON text, built into the program.
const char* BuiltinDataSetJson();
