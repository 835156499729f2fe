/*
 * Holds a three-bone figure as JSON and parses it into skeleton data; the tests' expected results
 * follow from its durations, footstep values and skin sizes.
 */
#pragma once
// A small figure for the skeleton tests.
#include <memory>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton::test {

// The basic skin widens the body from 1 to 1.5, which lets a test tell the skins apart.
inline const char* kFigureJson = R"({
  "name": "figure", "width": 2, "height": 3,
  "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "x": 1, "y": 2},
             {"name": "eye", "parent": "body", "x": 0.5, "y": 1} ],
  "slots": [ {"name": "body", "bone": "body", "attachment": "body", "color": "#FF0000FF"},
             {"name": "hat", "bone": "eye"} ],
  "skins": {
    "default": { "body": { "body": {"width": 1, "height": 2} }, "hat": { "cap": {"width": 1, "height": 0.5} } },
    "basic":   { "body": { "body": {"width": 1.5, "height": 2.5} } }
  },
  "animations": {
    "walk":  {"duration": 1.0, "events": [ {"time": 0.5, "name": "footstep", "int": 3, "float": 0.25, "string": "left"} ]},
    "hello": {"duration": 0.5},
    "idle":  {"duration": 1.0}
  }
})";

// Calls Parse each time instead of keeping a result.
inline std::shared_ptr<SkeletonData> Figure() { return SkeletonData::Parse(kFigureJson, "figure"); }

}  // namespace engine::skeleton::test
