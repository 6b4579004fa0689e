#pragma once
// The colours of the on-screen text, and of the plate that may stand behind it.
#include <glm/glm.hpp>

inline const glm::vec3 modeLineColour(0.0f, 1.0f, 0.0f);
inline const glm::vec3 statusColour(0.3f, 0.7f, 0.9f);
inline const glm::vec3 hintColour(1.0f, 1.0f, 1.0f);
inline const glm::vec3 captionColour(1.0f, 1.0f, 0.85f);
inline const glm::vec3 plateColour(0.02f, 0.02f, 0.03f);
