/*
 * Defines the shared game state with its values at program start.
 */
#include "platform/globals.h"

int screenWidth = 1280;
int screenHeight = 768;
GLFWwindow* window = nullptr;
double frameDeltaTime = 0;
bool gameStarted = false;
bool gameOver = false;
bool exitReached = false;
double countdownEndMs = 0;
