/*
 * Keeps the level's wording in one place, as constants that other code reads and paints or shows.
 * Riddles are reached by room number through riddleOfRoom, the rest by name in the story
 * namespace. The riddles and the controls list are objects built during program start-up, so
 * initialisers of globals in other source files must not read them; the plain string pointers have
 * no such limit.
 */
#include "assetgen/story.h"

#include <array>

namespace {

// Answers: the steps (the soda can stands on them), a star, the tree, time (the star on the
// steps), the clock on the cupboard, the laptop's keyboard.
const std::array<Riddle, 6> riddles{{
    {"I go up and I go down,\nyet I never leave my place.\nClimb me, and you see further.",
     "Solved it? The door is at the right end of this wall:\nface it, press E, then R."},
    {"I shine, but I am no lamp.\nI spin, but I am no wheel.\nCatch me, and I give you time.",
     "The next door is in the wall behind you:\nface it, press E, then R."},
    {"I have bark, but I never bite.\nI have rings, but I wear no gold.\nI have leaves, but I never leave.",
     "The way on is a door on your left,\nin the west wall."},
    {"You can spend me but never save me,\nlose me but never find me again.\nClimb the little hill to win "
     "some back.",
     "Turn round: the door is in the far corner,\nat the end of the steps."},
    {"I have a face and two hands,\nbut no arms and no legs.\nThe skeleton waited for me far too long.",
     "Read the clock, then take the door\nin the wall to your left."},
    {"I have keys but open no locks.\nI have space but no room.\nYou can enter, but never go inside.",
     "Switch the laptop on with P.\nThe last door is behind you."},
}};

} // namespace

// Room 1 is index 0 and room 6 is index 5. The index is not checked, so the caller must keep room
// within 1 to 6. The reference stays valid until the program's static objects are destroyed.
const Riddle& riddleOfRoom(int room) {
    return riddles[std::size_t(room - 1)];
}

namespace story {

// Constants at namespace scope are private to their source file by default; the extern
// declarations in story.h are what make these visible elsewhere, so that include must stay.
const char* const title = "Vexallor";
const char* const premise =
    "Professor Vexallor has locked you in his house of riddles: six rooms, six doors, "
    "and a countdown in every room. Read the riddles, catch the stars for extra "
    "time, and find your way out.";
// These rows are only descriptions: editing one changes the text, not what a key does.
const std::vector<Control> controls{
    {"Mouse", "look around"},
    {"W  A  S  D", "walk"},
    {"Space", "jump"},
    {"E", "wake a riddle cube, pick a door"},
    {"R", "open the door you picked"},
    {"K", "speak to the monkey"},
    {"P", "switch the laptop on"},
    {"B", "show the collision shapes (hold)"},
    {"F1  /  F2", "help line  /  frame rate"},
    {"F3  F4  F5", "wireframe, sampling, mipmapping"},
    {"F9", "blend everything"},
    {"Escape", "give up and quit"},
};
const char* const pressEnter = "Press Enter";

// Each "\n" forces a new line where the text is drawn as a paragraph. The monkey title is painted
// with a plain draw call, which does not wrap, so it has to fit the note's 368 pixels on one line.
const char* const cubeRevealed = "READ\nTHE WALL";
const char* const monkeyCubeTitle = "FIND THE MONKEY";
const char* const monkeyCubeText = "Stand close, look at it\nand press K";

// The clues name riddles, rooms and keys by number or letter, so reordering the riddles or
// rebinding a key means updating them too. The laptop text also lists the answers in riddle order,
// from steps to keyboard.
const char* const sodaBrand = "STEP UP";
const char* const sodaTagline = "lemon & lime - sparkling";
const char* const sodaClue = "Stuck on riddle 1?\nLook under this can:\nit stands on the answer.";
const char* const sodaAnswer = "STEPS";
const char* const colaBrand = "VEX COLA";
const char* const colaClue = "Riddle 3? The answer grows in this room.";
const char* const clockMotto = "TEMPUS FUGIT";
const char* const clockClue = "In room 6\npress P";
const char* const laptopHeading = "VEXALLOR OS";
const char* const laptopText = "Riddle 6: the answer is under your fingers - the KEYBOARD.\n"
                               "Answers so far: steps, star, tree, time, clock, keyboard.\n"
                               "Well done! The last door is in the west wall.\n"
                               "Face it, press E, then R, and walk into the light.";

} // namespace story
