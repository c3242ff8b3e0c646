#pragma once
// A level scene's manager: it records the level in the save as soon as the scene is created,
// reports the level's start (and publishes it as the LevelStarted fact), and offers the ways out: next level, restart, and a failure report.
// When the application quits in a level it reports the session's end and saves.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class AnalyticManager;
class Data;

class GameSceneManager : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_analytic", &GameSceneManager::_analytic);
        f.field("_data", &GameSceneManager::_data);
        f.operation("LoadNextScene", &GameSceneManager::LoadNextScene);
        f.operation("ReloadScene", &GameSceneManager::ReloadScene);
        f.operation("LevelFail", &GameSceneManager::LevelFail);
    }

    // Completes the level: the next build index, or 1 after the last (the boot scene is skipped)
    // and from a scene outside the build.
    void LoadNextScene();
    // Plays the level again; the record is neither changed nor saved.
    void ReloadScene();
    // Only reports the failure.
    void LevelFail();

    void onCreate() override;
    // Publishes the LevelStarted fact and reports the start, unless the scene is being left
    // already (then only the fact).
    void onStart() override;
    void onApplicationQuit() override;

private:
    bool IsLevelIndex(int buildIndex) const;  // the boot scene (0) and scenes outside the build are not

    eng::Ref<AnalyticManager> _analytic;
    eng::Ref<Data> _data;
    int _nextLevelIndex = 0;  // chosen by the last LoadNextScene
    int _displayedLevelNumber = 0;  // this level's, as the record had it when the scene was made
};

}  // namespace bw
