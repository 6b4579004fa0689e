#pragma once
// Text from a file shown on the console: a line feed, a carriage return or an escape code in it
// would break the message's line or rewrite the terminal, so such characters are written as
// escapes ("\n", "\t", "\x1b", "\u009b") and a backslash as "\\". The rest is kept as it is.
#include <string>
#include <string_view>

std::string printableText(std::string_view text);
