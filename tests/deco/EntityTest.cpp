// Entities and tiled entities: defaults, JSON, the save document, geometry, angles and props.

#include <sstream>

#include "Entity.pb.h"
#include "DecoFixtures.h"
#include "common/JsonMap.h"
#include "deco/Animator.h"
#include "deco/TooltipDetails.h"
#include "support/LogCapture.h"

using DecoTest::NoteCounter;
using DecoTest::Tile;

namespace {

// --- Entities ------------------------------------------------------------------------------

TEST(EntityTest, DefaultsAndTheOneNameConstructor)
{
    Tile plain;
    EXPECT_EQ(plain.getImageName(), "BadImage.png");
    EXPECT_EQ(plain.getIconName(), "BadImage.png");
    EXPECT_EQ(plain.getModelName(), "");
    EXPECT_FLOAT_EQ(plain.getScale(), 1.0f);
    EXPECT_FLOAT_EQ(plain.getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(plain.getAnchorPoint().y, 0.5f);
    EXPECT_FALSE(plain.isFlipped());
    EXPECT_FALSE(plain.isFloorDecal());
    EXPECT_FLOAT_EQ(plain.defaultLabelOffset().y, 32.0f);

    Tile named("statue");
    EXPECT_EQ(named.getImageName(), "statue");
    EXPECT_EQ(named.getModelName(), "statue");
    EXPECT_EQ(named.getModelNameFlipped(), "statue");
    EXPECT_EQ(named.getIconName(), "BadImage.png");
}

TEST(EntityTest, ReadJsonTakesOnlyStrings)
{
    Tile tile;
    tile.readJson(Vrn::JsonMap(R"({"class":"Deco","imageName":7,"modelName":"m","modelNameFlipped":["x"]})"));
    EXPECT_EQ(tile.getClassName(), "Deco");
    EXPECT_EQ(tile.getImageName(), "BadImage.png");
    EXPECT_EQ(tile.getModelName(), "m");
    EXPECT_EQ(tile.getModelNameFlipped(), "");
}

TEST(EntityTest, IdRoundTripAndBareJson)
{
    Tile tile;
    tile.setId("fountain");
    KestrinMessages::Entity msg;
    static_cast<Vrn::Entity&>(tile).Vrn::Entity::saveValues(&msg);
    EXPECT_TRUE(msg.has_id());
    Tile loaded;
    loaded.Vrn::Entity::loadValues(msg);
    EXPECT_EQ(loaded.getId(), "fountain");
    EXPECT_TRUE(tile.Vrn::Entity::toJson().isEmpty());
}

TEST(EntityTest, SelectReachesTheMostDerivedOnSelected)
{
    Tile tile;
    static_cast<Vrn::Entity&>(tile).select();
    EXPECT_EQ(tile.selections, std::vector<bool>{true});
}

TEST(EntityTest, NotesCarryTheirFields)
{
    NoteCounter<Vrn::FloatEventNote> floats;
    NoteCounter<Vrn::TooltipChangedNote> changed;
    NoteCounter<Vrn::TooltipUpdatedNote> updated;
    NoteCounter<Vrn::OverlaysChanged> overlays;
    std::vector<std::string> particles;
    struct ParticleLog : Vrn::Lifetime {
        std::vector<std::string> effects;
    } particleLog;
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::ParticleEvent>(
        Vrn::LifetimeCallback<void(const Vrn::ParticleEvent&)>(
            [](ParticleLog& self, const Vrn::ParticleEvent& note) {
                self.effects.push_back(note.data.effectName + ":" + std::to_string(note.data.maxParticles) + ":" +
                                       std::to_string(int(note.data.duration)));
            },
            particleLog));

    Tile tile;
    tile.position = {3.0f, 4.0f};
    auto* space = reinterpret_cast<Vrn::SpaceInterface*>(&particles);  // only compared
    tile.space = space;
    tile.showFloatingText("+5", "coin.png", nullptr, true, 0.5f, 2.0f);
    tile.position = {9.0f, 9.0f};
    tile.playParticleEffect("sparkle.plist", 12, 3.0f);
    tile.notifyTooltipChanged();
    tile.notifyTooltipUpdated();
    tile.notifyOverlaysChanged();

    ASSERT_EQ(floats.count, 1);
    const Vrn::FloatEventNote& note = floats.notes[0];
    EXPECT_EQ(note.entity, &tile);
    EXPECT_FLOAT_EQ(note.position.x, 3.0f);  // where the entity stood when asked
    EXPECT_EQ(note.text, "+5");
    EXPECT_EQ(note.iconName, "coin.png");
    EXPECT_FLOAT_EQ(note.delay, 0.5f);
    EXPECT_FLOAT_EQ(note.endScale, 2.0f);
    EXPECT_TRUE(note.flip);
    EXPECT_EQ(particleLog.effects, std::vector<std::string>{"sparkle.plist:12:3"});
    ASSERT_EQ(changed.count, 1);
    EXPECT_EQ(changed.notes[0].space, space);
    EXPECT_EQ(changed.notes[0].entity, &tile);
    ASSERT_EQ(updated.count, 1);
    EXPECT_EQ(updated.notes[0].space, space);
    ASSERT_EQ(overlays.count, 1);
    EXPECT_EQ(overlays.notes[0].entity, &tile);
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(&particleLog);
}

TEST(EntityTest, TooltipRecordsKeepTheirDefaultsAndTakeTheTooltipHeight)
{
    Vrn::TooltipDetails details;
    EXPECT_EQ(details.kind, 0);
    EXPECT_FLOAT_EQ(details.anchor.x, 0.5f);
    EXPECT_FLOAT_EQ(details.scale, 1.0f);
    EXPECT_FLOAT_EQ(details.offsetX + details.offsetZ + details.heightOffset, 0.0f);
    Vrn::ProgressLinearStaticDetails bar;
    EXPECT_FLOAT_EQ(bar.fraction, 0.0f);

    Tile tile;
    tile.readJson(Vrn::JsonMap(R"({"tooltipHeight":7})"));
    tile.refreshStatusTooltip(details, false);
    EXPECT_FLOAT_EQ(details.height, 7.0f);
}

// --- Tiled entities: geometry --------------------------------------------------------------

TEST(TiledEntityTest, RotationIndexAndCorners)
{
    Tile tile;
    const std::pair<float, int> cases[] = {{0, 0}, {44, 0}, {45, 1}, {90, 1}, {135, 2}, {180, 2}, {270, 3}, {315, 0}};
    for (const auto& [angle, index] : cases) {
        tile.setRotationIndex(0);
        tile.setAngle(angle);
        EXPECT_EQ(tile.getRotationIndex(), index) << angle;
    }

    tile.setPlacement({10.0f, 4.0f}, {2.0f, 3.0f}, 90.0f);
    EXPECT_FLOAT_EQ(tile.getRotatedFootprint().width, 3.0f);
    EXPECT_FLOAT_EQ(tile.getRotatedFootprint().height, 2.0f);
    EXPECT_FLOAT_EQ(tile.getFarCorner().x, 13.0f);
    EXPECT_FLOAT_EQ(tile.getFarCorner().y, 6.0f);
    EXPECT_FLOAT_EQ(tile.getRightCorner().x, 13.0f);
    EXPECT_FLOAT_EQ(tile.getRightCorner().y, 4.0f);
    EXPECT_FLOAT_EQ(tile.getLeftCorner().x, 10.0f);
    EXPECT_FLOAT_EQ(tile.getLeftCorner().y, 6.0f);
    EXPECT_FLOAT_EQ(tile.getCenter().x, 11.5f);
    EXPECT_FLOAT_EQ(tile.getCenter().y, 5.0f);

    tile.setFarCorner({20.0f, 20.0f});
    EXPECT_FLOAT_EQ(tile.position.x, 17.0f);
    EXPECT_FLOAT_EQ(tile.position.y, 18.0f);
}

TEST(TiledEntityTest, SetAngleWrapsIgnoresTinyChangesAndAlwaysPosts)
{
    NoteCounter<Vrn::ImageChanged> images;
    Tile tile;
    const std::pair<float, float> fromHalfTurn[] = {{-90, 270}, {450, 90}, {360, 0}};
    for (const auto& [given, expected] : fromHalfTurn) {
        tile.setRotationIndex(2);
        tile.setAngle(given);
        EXPECT_FLOAT_EQ(tile.getAngle(), expected) << given;
    }
    tile.setRotationIndex(0);
    tile.setAngle(0.05f);
    EXPECT_FLOAT_EQ(tile.getAngle(), 0.0f);
    tile.setAngle(359.95f);
    EXPECT_FLOAT_EQ(tile.getAngle(), 0.0f);
    EXPECT_EQ(images.count, 5);

    tile.setRotationIndex(5);  // no wrapping, no note
    EXPECT_FLOAT_EQ(tile.getAngle(), 450.0f);
    EXPECT_EQ(images.count, 5);
}

TEST(TiledEntityTest, ContainsPointSweepsTheHeight)
{
    Tile tile;
    tile.setPlacement({5.0f, 5.0f}, {1.0f, 1.0f}, 0.0f);
    EXPECT_TRUE(tile.containsPoint({3.5f, 3.5f}));
    EXPECT_TRUE(tile.containsPoint({5.5f, 5.5f}));
    EXPECT_FALSE(tile.containsPoint({6.5f, 5.5f}));
    tile.setHeight(0.0f);
    EXPECT_TRUE(tile.containsPoint({5.0f, 5.0f}));
    EXPECT_FALSE(tile.containsPoint({4.5f, 4.5f}));
}

// --- Tiled entities: JSON ------------------------------------------------------------------

TEST(TiledEntityTest, ReadJsonResetsSomeMembersAndKeepsOthers)
{
    Tile tile;
    tile.readJson(Vrn::JsonMap(R"({"isFloorDecal":true,"respondsToTouches":false,"useBoundingBoxTouchLogic":true,
        "tooltipHeight":4,"position":[2,3],"footprint":[2,1],"angle":90,"scale":2.5,
        "ignoreTileCheck":true,"tempIgnoreTileCheck":true})"));
    EXPECT_TRUE(tile.isFloorDecal());
    EXPECT_FALSE(tile.respondsToTouches());
    EXPECT_TRUE(tile.usesBoundingBoxTouchLogic());
    EXPECT_EQ(tile.getTooltipHeight(), 4);
    EXPECT_FLOAT_EQ(tile.position.x, 2.0f);
    EXPECT_FLOAT_EQ(tile.getFootprint().width, 2.0f);
    EXPECT_FLOAT_EQ(tile.getAngle(), 90.0f);
    EXPECT_FLOAT_EQ(tile.getScale(), 2.5f);
    EXPECT_TRUE(tile.getIgnoreTileCheck());

    // Wrong types count as absent.
    tile.readJson(Vrn::JsonMap(R"({"isFloorDecal":"yes","respondsToTouches":1,"tooltipHeight":"9",
        "position":"here","footprint":{"w":1},"angle":"90","scale":"big","ignoreTileCheck":1})"));
    EXPECT_FALSE(tile.isFloorDecal());
    EXPECT_FALSE(tile.respondsToTouches());
    EXPECT_TRUE(tile.usesBoundingBoxTouchLogic());
    EXPECT_EQ(tile.getTooltipHeight(), 4);
    EXPECT_FLOAT_EQ(tile.position.y, 3.0f);
    EXPECT_FLOAT_EQ(tile.getFootprint().width, 2.0f);
    EXPECT_FLOAT_EQ(tile.getAngle(), 90.0f);
    EXPECT_FLOAT_EQ(tile.getScale(), 1.0f);
    EXPECT_FALSE(tile.getIgnoreTileCheck());
    EXPECT_FALSE(tile.getTempIgnoreTileCheck());
}

TEST(TiledEntityTest, AShortPointIsFatal)
{
    Vrn::TestSupport::LogCapture log;
    Tile tile;
    for (const char* json : {R"({"position":[1]})", R"({"footprint":[]})"})
        EXPECT_FATAL(tile.readJson(Vrn::JsonMap(json)), "Constructing a point with less than 2 elements.");
}

TEST(TiledEntityTest, ToJsonAndDescribe)
{
    Tile tile("house.png");
    tile.setPlacement({1.5f, 2.0f}, {1.0f, 1.0f}, 90.0f);
    const Vrn::JsonMap json = tile.toJson();
    EXPECT_EQ(json.getArray("position").toJsonString(), "[1.5,2]");
    EXPECT_FALSE(json.getBoolOr("ignoreTileCheck", true));
    EXPECT_FALSE(json.getBoolOr("tempIgnoreTileCheck", true));
    EXPECT_FLOAT_EQ(json.getFloatOr("scale", 0), 1.0f);
    EXPECT_FLOAT_EQ(json.getFloatOr("angle", 0), 90.0f);
    EXPECT_FLOAT_EQ(json.getFloatOr("elevation", -1), 0.0f);
    EXPECT_EQ(json.getKeys().size(), 6u);
    std::ostringstream out;
    tile.describe(out);
    EXPECT_EQ(out.str(), "house.png at 1.50,2.00 angle:90.00");
}

// --- Tiled entities: the save document -----------------------------------------------------

TEST(TiledEntityTest, SaveAndLoadRoundTrip)
{
    NoteCounter<Vrn::ImageChanged> images;
    Tile tile;
    tile.setId("bench");
    tile.setPlacement({4.0f, -2.5f}, {2.0f, 3.0f}, 270.0f);
    tile.setScale(1.5f);
    tile.setTempIgnoreTileCheck(true);
    KestrinMessages::Entity msg;
    tile.saveValues(&msg);
    const KestrinMessages::TiledEntity& saved = msg.GetExtension(KestrinMessages::tiled_entity);
    EXPECT_FALSE(saved.has_elevation());
    EXPECT_FALSE(saved.has_footprint());
    EXPECT_TRUE(saved.has_ignore_tile_check());

    Tile loaded;
    loaded.setFootprint({2.0f, 3.0f});  // field 5 is never written: the footprint comes from configuration
    images.count = 0;
    loaded.loadValues(msg);
    EXPECT_EQ(images.count, 1);
    EXPECT_EQ(loaded.getId(), "bench");
    EXPECT_FLOAT_EQ(loaded.position.y, -2.5f);
    EXPECT_FLOAT_EQ(loaded.getAngle(), 270.0f);
    EXPECT_FLOAT_EQ(loaded.getScale(), 1.5f);
    EXPECT_TRUE(loaded.getTempIgnoreTileCheck());
    EXPECT_FLOAT_EQ(loaded.getFootprint().height, 3.0f);

    KestrinMessages::Entity again;
    loaded.saveValues(&again);
    EXPECT_EQ(again.SerializeAsString(), msg.SerializeAsString());

    // Elevation is written only when set; a saved footprint is read.
    loaded.setElevation(2.0f);
    KestrinMessages::Entity raised;
    loaded.saveValues(&raised);
    raised.MutableExtension(KestrinMessages::tiled_entity)->mutable_footprint()->set_x(5.0f);
    raised.MutableExtension(KestrinMessages::tiled_entity)->mutable_footprint()->set_y(1.0f);
    Tile other;
    other.loadValues(raised);
    EXPECT_FLOAT_EQ(other.getElevation(), 2.0f);
    EXPECT_FLOAT_EQ(other.getFootprint().width, 5.0f);
}

// --- Props and animators -------------------------------------------------------------------

TEST(TiledEntityTest, PropsPostTheirNotes)
{
    NoteCounter<Vrn::AttachPropNote> attached;
    NoteCounter<Vrn::RemovePropNote> removed;
    NoteCounter<Vrn::PlayPropAnimNote> played;
    NoteCounter<Vrn::StopPropAnimNote> stopped;
    Tile tile;
    tile.attachProp("hat", "hatModel", "jt_head");
    tile.attachProp("hat", "capModel", "jt_head");
    tile.attachProp("flag", "flagModel", "jt_top");
    EXPECT_EQ(attached.count, 3);
    EXPECT_EQ(tile.findProp("hat")->modelName, "capModel");
    EXPECT_EQ(tile.propNames(), (std::vector<std::string>{"flag", "hat"}));

    tile.removeProp("none");
    tile.playPropAnimation("none", "wave");
    tile.stopPropAnimation("none");
    EXPECT_EQ(removed.count + played.count + stopped.count, 0);

    Vrn::Animator hatAnimator(tile, nullptr, "hat"), other(tile, nullptr, "other");
    tile.playPropAnimation("hat", "spin");
    EXPECT_EQ(played.count, 1);
    EXPECT_EQ(tile.getAnimationState(&hatAnimator), "spin");
    EXPECT_EQ(tile.getAnimationState(&other), "");
    EXPECT_EQ(tile.getAnimationLoopCount(&hatAnimator), 2147483647);
    EXPECT_FALSE(tile.usesRootMotion(&hatAnimator));
    EXPECT_EQ(tile.getTransitionMode(&hatAnimator), 1);
    EXPECT_EQ(tile.getAnimatorInterface(), nullptr);
    EXPECT_FLOAT_EQ(tile.getAnimationScale(&hatAnimator), 1.0f);
    EXPECT_FLOAT_EQ(tile.getHeadAnimationScale(&hatAnimator), 1.0f);
    tile.stopPropAnimation("hat");
    EXPECT_EQ(stopped.count, 1);
    EXPECT_EQ(tile.getAnimationState(&hatAnimator), "");

    struct Names : Vrn::Lifetime {
        std::vector<std::string> names;
    } order;
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::RemovePropNote>(
        Vrn::LifetimeCallback<void(const Vrn::RemovePropNote&)>(
            [](Names& self, const Vrn::RemovePropNote& note) { self.names.push_back(note.prop->name); }, order));
    tile.removeAllProps();
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(&order);
    EXPECT_EQ(order.names, (std::vector<std::string>{"flag", "hat"}));
    EXPECT_TRUE(tile.propNames().empty());
}

}  // namespace
