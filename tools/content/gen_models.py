#!/usr/bin/env python3
"""Writes the default set's 3D bundles into a bundle folder: text bundles (".c3t", version "0.5")
for the buildings, the scaffold and its smoke, the road tile, the campus environment and the sun
plane, the skinned hero and goon with their clips, the arena's ground, grid markers and turn
tokens, the arena's camera tracks (clips of the bone "jt_cam_bind" alone), and one binary bundle
("empty.c3b") without references.
Each mesh node carries the name its model record's materials replace; textures are the
generated images beside the bundle. The same input always gives the same bytes.

Sizes are world units, TILE to a campus tile. A placeable's model stands on its footprint, which
runs from minus its size to 0 on x (tiles along the first axis) and z (the second): the sprite
sits at the footprint's far corner. Characters stand on their origin."""

import argparse
import json
import math
import os
import struct

from bundle_files import write_if_changed

VERSION = "0.5"
# World units of a campus tile (the game's tile size).
TILE = 200.0
# The hero's height, about a tile, over the unit figure below.
HERO_SCALE = 110.0
IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]

PLAIN_ATTRIBUTES = [
    {"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"},
    {"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_NORMAL"},
    {"size": 2, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_TEX_COORD"},
]
SKINNED_ATTRIBUTES = PLAIN_ATTRIBUTES + [
    {"size": 4, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_BLEND_WEIGHT"},
    {"size": 4, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_BLEND_INDEX"},
]

# The hero's bones, parent first; the mesh parts are bound to them.
HERO_BONES = [
    ("jt_all_bind", None, [0, 0, 0]),
    ("jt_shadow_bind", "jt_all_bind", [0, 0, 0]),
    ("jt_neck_bind", "jt_all_bind", [0, 1.4 * HERO_SCALE, 0]),
    ("jt_all_head_bind", "jt_neck_bind", [0, 0.2 * HERO_SCALE, 0]),
]
# Clip name -> (length in seconds, vertical bob of the root).
HERO_CLIPS = {
    "hero_idle": (1.0, 0.02),
    "hero_walk": (0.8, 0.08),
    "c_GenMale_L1_DL_idle01": (1.0, 0.02),
    "c_GenMale_L1_PS_runForward01": (0.6, 0.12),
    # The arena's clips, shared by every combatant figure.
    "combat_intro": (0.6, 0.1),
    "combat_attack": (1.2, 0.15),
    "combat_flinch": (0.4, 0.05),
    "combat_lose": (0.6, 0.02),
    "combat_damaged": (1.0, 0.01),
    "combat_recovery": (0.4, 0.05),
}

# The arena's ground, in tiles from its middle along x (the battle line) and z.
ARENA_HALF_X, ARENA_HALF_Z = 8, 5


def pitched(degrees):
    """The rotation (x, y, z, w) that tilts a camera looking along -z down by the angle."""
    half = math.radians(-degrees) / 2
    return rounded([math.sin(half), 0.0, 0.0, math.cos(half)])


# Camera track -> (length in seconds, [(key time, position, downward pitch in degrees)]). Poses are
# the camera's local pose under its pivot, whose z axis points along the framing locator's
# direction: the camera stands along +z and looks back along -z.
CAMERA_TRACKS = {
    "cam_arena_intro": (1.0, [(0.0, (0, 3.0 * TILE, 12.0 * TILE), 12), (1.0, (0, 1.75 * TILE, 8.0 * TILE), 10)]),
    "cam_player_intro": (1.2, [(0.0, (0, 1.5 * TILE, 7.0 * TILE), 10), (1.0, (0, 1.5 * TILE, 6.0 * TILE), 10)]),
    # Behind the attacker's foes, looking at the attacker over their shoulders.
    "cam_attack": (1.0, [(0.0, (0, 0.75 * TILE, 4.5 * TILE), 3), (1.0, (0, 0.75 * TILE, 4.5 * TILE), 3)]),
    "cam_ultimate": (1.5, [(0.0, (0, 1.25 * TILE, 5.5 * TILE), 6), (1.0, (0, 1.0 * TILE, 4.5 * TILE), 4)]),
    "cam_outro": (1.0, [(0.0, (0, 2.0 * TILE, 8.0 * TILE), 10), (1.0, (0, 3.0 * TILE, 10.0 * TILE), 12)]),
}


def rounded(values):
    return [round(v, 6) for v in values]


def box_mesh(lo, hi, extra=None):
    """A closed box as 24 vertices and 36 indices; extra, when given, is appended to each vertex."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    faces = [
        ((0, 0, 1), [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]),
        ((0, 0, -1), [(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)]),
        ((1, 0, 0), [(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)]),
        ((-1, 0, 0), [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)]),
        ((0, 1, 0), [(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)]),
        ((0, -1, 0), [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)]),
    ]
    uvs = [(0, 1), (1, 1), (1, 0), (0, 0)]
    vertices, indices = [], []
    for normal, corners in faces:
        base = len(vertices) // stride_of(extra)
        for corner, uv in zip(corners, uvs):
            vertices += list(corner) + list(normal) + list(uv) + (extra or [])
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return rounded(vertices), indices


def quad_mesh(half, y=0.0, centre=(0.0, 0.0), repeat=1):
    """A flat square facing up, its texture repeated the given number of times along each side."""
    vertices = []
    cx, cz = centre
    corners = [(cx - half, cz + half), (cx + half, cz + half), (cx + half, cz - half), (cx - half, cz - half)]
    for (x, z), (u, v) in zip(corners, [(0, 1), (1, 1), (1, 0), (0, 0)]):
        vertices += [x, y, z, 0, 1, 0, u * repeat, v * repeat]
    return rounded(vertices), [0, 1, 2, 0, 2, 3]


def stride_of(extra):
    return 8 + len(extra or [])


def aabb(vertices, stride):
    xs, ys, zs = vertices[0::stride], vertices[1::stride], vertices[2::stride]
    return rounded([min(xs), min(ys), min(zs), max(xs), max(ys), max(zs)])


def material(material_id, texture):
    return {"id": material_id, "ambient": [0.5, 0.5, 0.5], "diffuse": [1, 1, 1], "emissive": [0, 0, 0],
            "opacity": 1.0, "specular": [0, 0, 0], "shininess": 0.0,
            "textures": [{"id": texture, "filename": texture, "type": "DIFFUSE",
                          "wrapModeU": "REPEAT", "wrapModeV": "REPEAT"}]}


def static_bundle(nodes):
    """nodes: list of (node id, (vertices, indices), texture)."""
    meshes, materials, node_list = [], [], []
    for node_id, (vertices, indices), texture in nodes:
        part = node_id + "_part"
        meshes.append({"attributes": PLAIN_ATTRIBUTES, "vertices": vertices,
                       "parts": [{"id": part, "type": "TRIANGLES", "indices": indices, "aabb": aabb(vertices, 8)}]})
        materials.append(material(node_id + "_material", texture))
        node_list.append({"id": node_id, "skeleton": False, "transform": IDENTITY,
                          "parts": [{"meshpartid": part, "materialid": node_id + "_material",
                                     "uvMapping": [[0]]}]})
    return {"version": VERSION, "id": "", "meshes": meshes, "materials": materials, "nodes": node_list,
            "animations": []}


def translation(offset):
    return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, offset[0], offset[1], offset[2], 1]


def inverse_translation(offset):
    return translation([-offset[0], -offset[1], -offset[2]])


def figure_bundle(mesh_node, texture):
    """A skinned combatant figure (the hero's bones and clips) whose body node is the given one."""
    # World positions of the bones, for their inverse bind poses.
    world = {}
    for name, parent, offset in HERO_BONES:
        base = world[parent] if parent else [0, 0, 0]
        world[name] = [base[i] + offset[i] for i in range(3)]
    index = {name: i for i, (name, _, _) in enumerate(HERO_BONES)}

    def skinned_box(lo, hi, bone):
        return box_mesh(lo, hi, [1, 0, 0, 0, float(index[bone]), 0, 0, 0])

    k = HERO_SCALE
    parts = [(mesh_node, skinned_box((-0.3 * k, 0, -0.2 * k), (0.3 * k, 1.4 * k, 0.2 * k), "jt_all_bind"),
              "jt_all_bind"),
             ("Head", skinned_box((-0.2 * k, 1.4 * k, -0.2 * k), (0.2 * k, 1.8 * k, 0.2 * k), "jt_all_head_bind"),
              "jt_all_head_bind")]
    meshes, node_list = [], []
    bones = [{"node": name, "transform": inverse_translation(world[name])} for name, _, _ in HERO_BONES]
    for node_id, (vertices, indices), _ in parts:
        part = node_id + "_part"
        meshes.append({"attributes": SKINNED_ATTRIBUTES, "vertices": vertices,
                       "parts": [{"id": part, "type": "TRIANGLES", "indices": indices,
                                  "aabb": aabb(vertices, stride_of([0] * 8))}]})
        node_list.append({"id": node_id, "skeleton": False, "transform": IDENTITY,
                          "parts": [{"meshpartid": part, "materialid": mesh_node + "_material", "bones": bones,
                                     "uvMapping": [[0]]}]})

    def bone_node(name):
        offset = next(o for n, _, o in HERO_BONES if n == name)
        return {"id": name, "skeleton": True, "transform": translation(offset),
                "children": [bone_node(child) for child, parent, _ in HERO_BONES if parent == name]}

    node_list.append(bone_node("jt_all_bind"))
    animations = []
    for clip, (length, bob) in sorted(HERO_CLIPS.items()):
        frames = [{"keytime": t, "translation": rounded([0, bob * HERO_SCALE * (1 if t == 0.5 else 0), 0]),
                   "rotation": [0, 0, 0, 1], "scale": [1, 1, 1]} for t in (0.0, 0.5, 1.0)]
        animations.append({"id": clip, "length": length,
                           "bones": [{"boneId": "jt_all_bind", "keyframes": frames},
                                     {"boneId": "jt_all_head_bind",
                                      "keyframes": [{"keytime": 0.0, "rotation": [0, 0, 0, 1]},
                                                    {"keytime": 1.0, "rotation": [0, 0, 0, 1]}]}]})
    return {"version": VERSION, "id": "", "meshes": meshes, "materials": [material(mesh_node + "_material", texture)],
            "nodes": node_list, "animations": animations}


def camera_track_bundle(name):
    """A bundle holding one clip of the camera bone and nothing else."""
    length, keys = CAMERA_TRACKS[name]
    frames = [{"keytime": t, "translation": rounded(list(position)), "rotation": pitched(pitch), "scale": [1, 1, 1]}
              for t, position, pitch in keys]
    return {"version": VERSION, "id": "", "meshes": [], "materials": [], "nodes": [],
            "animations": [{"id": name, "length": length, "bones": [{"boneId": "jt_cam_bind", "keyframes": frames}]}]}


def on_footprint(width, depth, height, inset=0.1):
    """A box standing on a footprint of width x depth tiles, height tiles tall, inset a little
    from the tile edges."""
    return box_mesh(((-width + inset) * TILE, 0, (-depth + inset) * TILE), (-inset * TILE, height * TILE, -inset * TILE))


# Campus tiles the ground covers on each axis (the default campus spans 0 to 16, the camera's
# bounds reach 20 tiles past it).
GROUND_FROM, GROUND_TO = -24, 40


# File name -> bundle. Mesh node ids are those the model records replace materials on.
def bundles():
    ground_half = (GROUND_TO - GROUND_FROM) / 2 * TILE
    ground_centre = (GROUND_FROM + GROUND_TO) / 2 * TILE
    return {
        "rent_cafe_mesh.c3t": static_bundle([("rent_cafe_mesh", on_footprint(2, 2, 1.5), "rent_cafe_lightmap.png")]),
        "loot_cache_mesh.c3t": static_bundle([("loot_cache_mesh", on_footprint(1, 1, 0.8), "loot_cache_lightmap.png")]),
        "quad_mesh.c3t": static_bundle([("quad_mesh", on_footprint(3, 3, 1.2), "quad_lightmap.png")]),
        "debris_mesh.c3t": static_bundle([("debris_mesh", on_footprint(1, 1, 0.5), "debris_lightmap.png")]),
        "ConstructionBuilding_buildingMesh1.c3t": static_bundle([
            ("ConstructionBuilding_buildingMesh1", on_footprint(2, 2, 0.6), "construction_lightmap.png"),
            ("smoke_ground", quad_mesh(1.2 * TILE, 0.05 * TILE, (-TILE, -TILE)), "smoke_ground.png"),
            ("smoke_sphere", box_mesh((-1.4 * TILE, 0.6 * TILE, -1.4 * TILE), (-0.6 * TILE, 1.4 * TILE, -0.6 * TILE)),
             "smoke_sphere.png"),
        ]),
        "road_tile_mesh.c3t": static_bundle([("road_tile_mesh", quad_mesh(0.5 * TILE, 0.01 * TILE, (-0.5 * TILE, -0.5 * TILE)),
                                              "road_tile.png")]),
        "campus_environment_mesh.c3t": static_bundle([("campus_environment_mesh",
                                                       quad_mesh(ground_half, 0.0, (ground_centre, ground_centre),
                                                                 (GROUND_TO - GROUND_FROM) // 2),
                                                       "campus_ground.png")]),
        "env_sunshinePlane.c3t": static_bundle([("env_sunshinePlane", quad_mesh(4.0 * TILE, 6.0 * TILE), "sunshine.png")]),
        "arena_quad_mesh.c3t": static_bundle([("arena_quad_mesh", arena_ground(), "arena_ground.png")]),
        "hero_mesh.c3t": figure_bundle("hero_mesh", "hero.png"),
        "goon_mesh.c3t": figure_bundle("goon_mesh", "goon.png"),
        "combat_token_mesh.c3t": static_bundle([("combat_token_mesh",
                                                 box_mesh((-0.1 * TILE, 0, -0.1 * TILE), (0.1 * TILE, 0.1 * TILE, 0.1 * TILE)),
                                                 "combat_token.png")]),
        **{"%s_mesh.c3t" % marker: static_bundle([("%s_mesh" % marker, quad_mesh(0.4 * TILE), marker + ".png")])
           for marker in GRID_MARKERS},
        **{name + ".c3t": camera_track_bundle(name) for name in CAMERA_TRACKS},
    }


# The grid markers' models: flat squares under a formation position.
GRID_MARKERS = ("grid_occupied", "grid_active", "grid_targeted", "grid_healing")


def arena_ground():
    """The arena's floor, its texture repeated once a tile."""
    vertices = []
    corners = [(-ARENA_HALF_X, ARENA_HALF_Z), (ARENA_HALF_X, ARENA_HALF_Z), (ARENA_HALF_X, -ARENA_HALF_Z),
               (-ARENA_HALF_X, -ARENA_HALF_Z)]
    for (x, z), (u, v) in zip(corners, [(0, 1), (1, 1), (1, 0), (0, 0)]):
        vertices += [x * TILE, 0.0, z * TILE, 0, 1, 0, u * 2 * ARENA_HALF_X, v * 2 * ARENA_HALF_Z]
    return rounded(vertices), [0, 1, 2, 0, 2, 3]


def empty_binary_bundle():
    # Identifier, version 0.5, no references.
    return b"C3B\x00" + struct.pack("<BBI", 0, 5, 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the bundle folder to write into")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, bundle in sorted(bundles().items()):
        text = json.dumps(bundle, indent=1, sort_keys=False) + "\n"
        write_if_changed(os.path.join(args.out, name), text.encode())
    write_if_changed(os.path.join(args.out, "empty.c3b"), empty_binary_bundle())


if __name__ == "__main__":
    main()
