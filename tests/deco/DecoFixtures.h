#pragma once
// Shared pieces of the play-space tests: a tiled entity that stores its position, and a
// recorder of the order of notes and hooks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Notif/NC.h"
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
