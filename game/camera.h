#pragma once
// The player's eye: where it stands, which way it looks, and the matrices drawn and picked with.
#include <glm/glm.hpp>

struct Camera {
    // Turns the view by a cursor offset from the window's centre, in pixels.
    void turn(double lookX, double lookY);
    // Stands the eye at `position`, looking along the angles, and makes the matrices anew.
    void placeAt(glm::vec3 position);
    // The view's up, as the view matrix has it: looking straight up or down still has one.
    glm::vec3 up() const;

    float horizontalAngle = 3.14f;
    float verticalAngle = 0.0f;
    float fieldOfView = 45.0f; // degrees
    float mouseSpeed = 0.005f; // radians per pixel
    bool invertY = false;      // pushing the mouse away looks down
    bool limitPitch = false;   // the view stops at straight up and straight down
    float aspectRatio = 4.0f / 3.0f;
    glm::vec3 position{0.0f};
    glm::vec3 viewDirection{0.0f};
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};
    // The window size when the game was set up: picking casts through its centre.
    int windowWidth = 0, windowHeight = 0;
};
