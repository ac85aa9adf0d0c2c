#pragma once
// The extension chain of a saved campus object: Entity -> TiledEntity (100) -> ZOPlaceable (200)
// -> Building (300) -> building kind, and TiledEntity -> ZOActor (202) -> actor kind. A save takes
// mutable access (each level is created on first use); a load takes read access, where an absent
// level reads as the default instance all the way down.

#include "Entity.pb.h"
#include "Torvik.pb.h"

namespace Vrn::SaveChain {

// Save side: creates the levels above as needed.
inline KestrinMessages::TiledEntity& tiled(KestrinMessages::Entity& e)
{
    return *e.MutableExtension(KestrinMessages::tiled_entity);
}
inline KestrinMessages::ZOPlaceable& placeable(KestrinMessages::Entity& e)
{
    return *tiled(e).MutableExtension(KestrinMessages::zo_placeable);
}
inline KestrinMessages::Building& building(KestrinMessages::Entity& e)
{
    return *placeable(e).MutableExtension(KestrinMessages::building);
}
inline KestrinMessages::ZOActor& actor(KestrinMessages::Entity& e)
{
    return *tiled(e).MutableExtension(KestrinMessages::zo_actor);
}
template <typename Id>
auto& buildingKind(KestrinMessages::Entity& e, const Id& id)
{
    return *building(e).MutableExtension(id);
}
template <typename Id>
auto& actorKind(KestrinMessages::Entity& e, const Id& id)
{
    return *actor(e).MutableExtension(id);
}

// Load side: default instances where a level is absent.
inline const KestrinMessages::TiledEntity& tiled(const KestrinMessages::Entity& e)
{
    return e.GetExtension(KestrinMessages::tiled_entity);
}
inline const KestrinMessages::ZOPlaceable& placeable(const KestrinMessages::Entity& e)
{
    return tiled(e).GetExtension(KestrinMessages::zo_placeable);
}
inline const KestrinMessages::Building& building(const KestrinMessages::Entity& e)
{
    return placeable(e).GetExtension(KestrinMessages::building);
}
inline const KestrinMessages::ZOActor& actor(const KestrinMessages::Entity& e)
{
    return tiled(e).GetExtension(KestrinMessages::zo_actor);
}
template <typename Id>
const auto& buildingKind(const KestrinMessages::Entity& e, const Id& id)
{
    return building(e).GetExtension(id);
}
template <typename Id>
const auto& actorKind(const KestrinMessages::Entity& e, const Id& id)
{
    return actor(e).GetExtension(id);
}

}  // namespace Vrn::SaveChain
