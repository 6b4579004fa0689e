#pragma once
// The per-step behaviours of stars, the notebook, the monkey, riddle cubes, props and doors.
void updateStars(double dt);
void handleKeyK(double dt);
void updateRiddleCubes(double dt);
void updateDynamicProps(double dt);
void updateDoors(double dt);
// Whether K, pressed now, would be heard by the monkey: close to it and looking its way.
bool playerAtMonkey();
