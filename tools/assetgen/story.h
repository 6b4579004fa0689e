#pragma once
// Everything the level says in words: the riddles on the walls, the clues hidden on the soda
// can, the cola can, the clock and the laptop, and the opening screen's text. The game never
// checks an answer; the answers are there to be found.
#include <string>
#include <vector>

struct Riddle {
    std::string verse;  // the riddle itself, one line per "\n"
    std::string wayOut; // where this room's door is, seen from the riddle wall
};

const Riddle& riddleOfRoom(int room); // rooms 1 to 6

namespace story {

extern const char* const title;
extern const char* const premise;
struct Control {
    const char* keys;
    const char* action;
};
extern const std::vector<Control> controls;
extern const char* const pressEnter;

extern const char* const cubeRevealed; // on a riddle cube that has shown its riddle
extern const char* const monkeyCubeTitle;
extern const char* const monkeyCubeText;

extern const char* const sodaBrand;
extern const char* const sodaTagline;
extern const char* const sodaClue; // the room-1 hint line points here
extern const char* const sodaAnswer;
extern const char* const colaBrand;
extern const char* const colaClue;
extern const char* const clockMotto;
extern const char* const clockClue;
extern const char* const laptopHeading;
extern const char* const laptopText;

} // namespace story
