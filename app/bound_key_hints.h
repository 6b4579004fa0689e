#pragma once
// The HUD's hints name the keys of picking (E) and opening (R): with those rebound, they name
// the bound keys instead. Without rebinding the lines stay exactly as they are.
#include "platform/bindings.h"

#include <string>

std::string withBoundKeys(const std::string& line, const Bindings& bindings);
