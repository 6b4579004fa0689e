#pragma once
// A script played through the real loop in one process, with what the game printed: the set-up
// the scenario tests share.
#include "demo/demo_session.h"
#include "platform/scripted_platform.h"

#include <string>
#include <vector>

// The frames of the script `name` in demos/.
std::vector<ScriptedFrame> demosScript(const std::string& name);
// The frames of a script's text.
std::vector<ScriptedFrame> scriptFromText(const std::string& text);

// A session in a small window that keeps no frame times; the caller adds its probes.
SessionOptions smallSession(int width = 320, int height = 200);

struct PlayedScript {
    SessionResult result;
    std::string console; // what the game printed on standard output
};

// Plays `frames` (the platform's clock starting at `startSeconds`) through runSession.
PlayedScript playScript(std::vector<ScriptedFrame> frames, const SessionOptions& options,
                        double startSeconds = 0.0);
