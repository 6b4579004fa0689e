#pragma once
// The one way render code includes OpenGL: GLEW first, then GLFW without its own GL header.
#include <GL/glew.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
