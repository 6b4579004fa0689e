#pragma once
// Hand-written demos: a readable script turned into the same per-frame input a player gives.
//
//   # a comment
//   tap Enter              one frame with the keys held (keys joined by '+': W+Space)
//   hold W 2.5s            keys held for a time (s seconds, f frames)
//   wait 1s                no keys for a time
//   turn 90                turn right by degrees (negative turns left), in one frame
//   look -10               look up by degrees (negative looks down), in one frame
//   pad left 0,-1 A 2s     a gamepad for a time: its sticks (X,Y each -1 to 1, right and down
//                          positive; a stick not named rests) and buttons held (A+X, Up for the d-pad)
//   point 400,300          the pointer to a window position (pixels from the top left), kept there
//   wheel -1               the mouse wheel turned by clicks (up positive)
//
// Every frame lasts 1/60 s on the virtual clock, so each frame runs one fixed step. A command is
// one entry however long it lasts (ScriptedFrame::repeat): a tiny script may hold keys for days
// without taking the memory of each frame.
#include "platform/scripted_platform.h"

#include <string>
#include <vector>

// Far more than anyone writes by hand; the walkthrough of the whole game takes 6 KB.
constexpr std::size_t maxScriptFileBytes = std::size_t(1) << 20;

// Parses a script file. On a problem returns false with a message naming the file and line.
bool readDemoScript(const std::string& path, std::vector<ScriptedFrame>& frames, std::string& error);
bool parseDemoScript(const std::string& text, const std::string& name, std::vector<ScriptedFrame>& frames,
                     std::string& error);

// Key code for a name such as "W", "Space", "Enter", "F3"; -1 when unknown.
int keyFromName(const std::string& name);

// Cursor pixels for a turn of the given degrees at the game's mouse speed.
double pixelsForDegrees(double degrees);
