#pragma once
// The completions of a character's arrival on the campus, as copyable callables: the end of its
// spawn cut-scene, the close of the dialogue that cut-scene opens, and the end of its walk-in.
// Each arrival that reaches a completion reports "characterSpawned" once. The campus makes them
// when it spawns a character (Campus::doSpawnCharacter); they hold the campus by plain pointer
// and the character's id by value, so they run later on the main thread while the campus lives.

#include <cstdint>
#include <memory>
#include <string>

namespace Vrn {

class Campus;
class Character;
class CharacterInfo;
class ZOActor;
class ZOActorInfo;

// The spawn cut-scene ended: the actor shows again, is announced and, for a hero, may open its
// spawned dialogue and its unlock reveal.
struct OnSpawnCutSceneDone {
    Campus* campus = nullptr;
    std::string characterId;
    bool quiet = false;
    // Held, so that a reload of the table while the cut-scene plays leaves it valid.
    std::shared_ptr<const ZOActorInfo> info;

    void operator()() const;
};

// The dialogue opened after a spawn cut-scene closed: the spawned actor is selected.
struct OnSpawnDialogueClosed {
    std::shared_ptr<ZOActor> entity;

    void operator()() const;
};

// The walk-in ended: letterbox and tooltips back, announced, and the hero selected.
struct OnSpawnWalkDone {
    std::string characterId;
    Campus* campus = nullptr;
    bool quiet = false;

    void operator()() const;
};

namespace CharacterSpawn {

// Hero answers the arrival asks for.
enum UnlockState : int32_t { NotStarted = 0, Active = 1, Completed = 2, Unlocked = 3, Blocked = 4 };
int32_t unlockStateOf(Character& character);
void playBribeAnimation(Character& character);
// Counts the objective "characterSpawned" once for the id.
void reportSpawned(const std::string& characterId);

}  // namespace CharacterSpawn

}  // namespace Vrn
