#pragma once
// The libraries' own share of a fight frame, for comparing the game against them: N capsule
// bodies stepped on a floor (Bullet), and N crowd agents re-aimed and updated (Detour), each in
// a World of its own that holds nothing else.
#include <memory>
#include <vector>

namespace eng {
class NavAgent;
class Rigidbody;
class World;
}  // namespace eng

namespace bench_floor {

// N awake upright capsules, each touching only the floor; step() is one physics step.
class Capsules {
public:
    explicit Capsules(int count);
    ~Capsules();
    void step();

private:
    std::unique_ptr<eng::World> world_;
    std::vector<eng::Rigidbody*> bodies_;
    float dt_ = 0.f;
};

// N agents in a 60 x 60 arena with pillars chasing one target that circles the arena; step()
// re-aims every agent (as the pursuit state does every frame) and runs one crowd update.
// ok() is false when the arena could not hold them or had no navmesh.
class Crowd {
public:
    explicit Crowd(int count);
    ~Crowd();
    bool ok() const { return ok_; }
    void step();

private:
    std::unique_ptr<eng::World> world_;
    std::vector<eng::NavAgent*> agents_;
    float t_ = 0.f;
    bool ok_ = false;
};

}  // namespace bench_floor
