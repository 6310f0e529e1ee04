#pragma once
// Small readers of configuration texts.

#include <string>

// Four blank-separated numbers into out; with fewer pieces out is left as it was (false).
bool ParseNumberList(const std::string& text, float out[4]);
