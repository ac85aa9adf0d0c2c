#pragma once
// Shared pieces of the play-space tests: a tiled entity that stores its position, and a
// recorder of the order of notes and hooks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Notif/NC.h"
#include "deco/Placeable.h"
#include "deco/Space.h"
#include "deco/TiledEntity.h"
#include "model/ModelFixtures.h"

namespace DecoTest {

// A tiled entity that keeps its own position and records its selections.
class Tile : public Vrn::TiledEntity {
public:
    Tile() = default;
    explicit Tile(const std::string& name) : Vrn::TiledEntity(name) {}

    sg::Vec2 getPosition() const override { return position; }
    void setPosition(const sg::Vec2& p) override { position = p; }
    Vrn::SpaceInterface* getSpace() override { return space; }
    void onSelected(bool selected) override { selections.push_back(selected); }

    sg::Vec2 position;
    Vrn::SpaceInterface* space = nullptr;
    std::vector<bool> selections;
};

// A placeable that can be cloned and records the space's hooks in one shared log.
class Piece : public Vrn::Placeable {
public:
    explicit Piece(const std::string& id = "piece", std::vector<std::string>* log = nullptr) : log(log)
    {
        setId(id);
        setClassName("Piece");
    }
    ~Piece() override { record("deleted"); }

    Vrn::Placeable* clone() const override
    {
        auto* copy = new Piece(getId());
        copy->setPlacement(getPosition(), getFootprint(), getAngle());
        copy->setTempIgnoreTileCheck(getTempIgnoreTileCheck());
        return copy;
    }
    void passTime(double seconds) override { passed.push_back(seconds); }
    void refresh() override { record("refresh"); }
    void onAddingToSpace(Vrn::Space*) override { record("onAddingToSpace"); }
    void onAddedToSpace(Vrn::Space*) override { record("onAddedToSpace"); }
    void onRemovingFromSpace(Vrn::Space*) override { record("onRemovingFromSpace"); }
    void onRemovedFromSpace() override { record("onRemovedFromSpace"); }
    void onMovingInSpace(Vrn::Space*) override { record("onMovingInSpace"); }
    void onMovedInSpace(Vrn::Space*) override { record("onMovedInSpace"); }

    void record(const std::string& what)
    {
        if (log) log->push_back(what + ":" + getId());
    }

    std::vector<std::string>* log = nullptr;
    std::vector<double> passed;
};

// A player whose level, and the space it is in, the test sets.
class LevelPlayer : public ModelTest::TestPlayer {
public:
    void setLevel(double level) { _level = level; }
    Vrn::Space* getCurrentSpace() override { return space; }
    Vrn::Space* space = nullptr;
};

// Counts the notes of one type that a given sender posts (all senders when null).
template <class Note>
class NoteCounter : public Vrn::Lifetime {
public:
    NoteCounter()
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(
            Vrn::LifetimeCallback<void(const Note&)>(
                [](NoteCounter& self, const Note& note) {
                    ++self.count;
                    self.notes.push_back(note);
                },
                *this));
    }
    ~NoteCounter() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }

    int count = 0;
    std::vector<Note> notes;
};

}  // namespace DecoTest
