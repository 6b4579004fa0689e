#pragma once
// The game cannot run without any of its programs: a failure is printed as the game always has
// (message, GL's log), and the game waits at the console and ends with status 255.
#include <memory>
#include <string>

class ShaderProgram;

std::unique_ptr<ShaderProgram> buildProgramOrExit(const std::string& vertexPath, const std::string& fragmentPath);
