// Rules of the framework that a caller broke (a window object going while its window lives,
// a dialog object run twice at once). Each break is counted, so the tests can see it in a
// release build, reported to the debugger, and fatal in a debug build.
#pragma once

// `rule` says what was broken, for the debugger's output.
void FrameworkCheck(bool kept, const char* rule);

// How many checks failed in this process.
long FrameworkCheckFailures();
