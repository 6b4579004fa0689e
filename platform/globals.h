#pragma once
// State the whole game shares: the window and the end-of-game flags.

struct GLFWwindow;

extern int screenWidth;
extern int screenHeight;
extern GLFWwindow* window;
extern double frameDeltaTime;
extern bool gameStarted;
extern bool gameOver;
extern bool exitReached;
extern double countdownEndMs;
