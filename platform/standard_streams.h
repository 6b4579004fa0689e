#pragma once
// Standard input, output and error closed by whoever started the program are opened on /dev/null,
// so that the next file opened does not take descriptor 1 or 2 and get the console in it.
// Called first in main, before anything else opens a file.
void openClosedStandardStreams();
