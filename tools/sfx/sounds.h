#pragma once
// Every sound the game ships, by file name (without ".wav"), made from synth.h alone.
#include <string>
#include <vector>

#include "tools/sfx/synth.h"

namespace sfx {

struct Sound {
    std::string name;
    Buffer samples;
};

std::vector<Sound> effects();
std::vector<Sound> music();

}  // namespace sfx
