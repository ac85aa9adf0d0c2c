#!/usr/bin/env python3
"""Builds the configuration documents the game ships with.

Reads every resources/config/<Section>.json, checks it, converts the binary sections to BSON and
writes the documents with a manifest into the output folder:

  manifest.json   {"cks": [{"f", "m", "t", "b"}...], "config_tags": [...], "bson_types": [...]}
  <Name>.json     a JSON document, byte for byte as its source
  <Name>-<Type>.bson  a binary document (its manifest entry is binary only)
  adhocs.json     the ad hoc objects the server sends with the manifest

The output is the same bytes on every run. A bad source stops the build with the file, the
record and the reason; the output folder is then left as it was.
"""

import argparse
import hashlib
import json
import os
import shutil
import sys
import tempfile

from bson_encoder import encode_document

# Sections read as BSON documents, record by record.
BINARY_SECTIONS = ["3DModelConfig", "Animation3D", "CharAnimSequence", "CharacterDialog", "DialogNewsroom"]

# The id key of each keyed section. An array section is re-keyed by it, so every record needs
# it; an object section is keyed by record id already.
ID_KEYS = {
    "3DModelConfig": "name",
    "Animation3D": "name",
    "AnimTransitionInfo": "id",
    "BattleArena": "id",
    "BattleAttack": "id",
    "BattleChoice": "id",
    "BattleConfig": "id",
    "BattleFilter": "id",
    "BattleGlobals": "id",
    "BattleGroup": "groupId",
    "BattlePotion": "id",
    "BattleSkin": "id",
    "BattleStats": "id",
    "Block": "id",
    "BuildingRent": "buildingID",
    "CameraInfo": "id",
    "CharAnimSequence": "sequenceId",
    "Character": "characterId",
    "CharacterDialog": "dialogID",
    "CharacterEarlyUnlock": "characterId",
    "CharacterSkin": "skinId",
    "CombatAction": "id",
    "CombatArena": "id",
    "CombatEffectiveness": "id",
    "CombatFormation": "id",
    "CombatNpc": "id",
    "CombatProc": "id",
    "CombatSkin": "id",
    "CombatStatBoostGroupCollection": "id",
    "CombatStatCurve": "id",
    "CombatStatusEffect": "id",
    "CombatStats": "id",
    "CombatantPowerSet": "id",
    "CombatantRarity": "id",
    "ConverterGroup": "id",
    "CustomShaders": "id",
    "DialogNewsroom": "newsroomId",
    "Districts": "id",
    "EnvironmentData": "id",
    "ExpansionMapData": "id",
    "Goals": "goal-id",
    "HangoutsCandidate": "characterId",
    "LootCategory": "categoryId",
    "LootDispenser": "id",
    "LootDrop": "dropId",
    "LootDropPool": "objectId",
    "LootDropPoolCollection": "id",
    "LootItem": "lootId",
    "Objectives": "objective-id",
    "Placeable": "id",
    "Price": "priceId",
    "RecipeCategory": "id",
    "RecipeInfo": "id",
    "CrafterExt": "id",
    "ProgressionCombatant": "id",
    "Reward": "rewardId",
    "RewardList": "rewardListId",
    "SmartFingerRules": "smartFingerId",
    "SpawnTrigger": "triggerId",
    "TexAnimMesh": "id",
    "UIJSONOverride": "id",
    "XPExchangeClass": "classId",
    "XPExchangeRate": "lootId",
    "ZOEvent": "eventId",
}

# Documents of the engine, needed before anything else; the game's own come with the next tag.
CONFIG_TAGS = ["engine", "campus"]
ENGINE_DOCUMENTS = {"EngineConfig.json", "Localization.json", "LuaScriptManager.json"}
ADHOC_DOCUMENT = "adhocs.json"


class ContentError(Exception):
    def __init__(self, file, record, reason):
        super().__init__(f"{file}: {record}: {reason}")


def _no_duplicates(file):
    def hook(pairs):
        seen = set()
        for key, _ in pairs:
            if key in seen:
                raise ContentError(file, key, "duplicate key")
            seen.add(key)
        return dict(pairs)

    return hook


def parse_document(file, data):
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise ContentError(file, "-", f"not UTF-8 ({e})") from None
    try:
        document = json.loads(text, object_pairs_hook=_no_duplicates(file))
    except json.JSONDecodeError as e:
        raise ContentError(file, "-", f"not valid JSON: {e}") from None
    if not isinstance(document, dict):
        raise ContentError(file, "-", "the document is not a JSON object")
    return document


def _record_name(id_key, index, record):
    if isinstance(record, dict) and isinstance(record.get(id_key), (str, int)):
        return f"{record[id_key]}"
    return f"record {index}"


def keyed_records(file, section, value):
    """The section's records keyed by id, in source order; raises on a record without its id
    or an id given twice."""
    id_key = ID_KEYS[section]
    if isinstance(value, dict):
        for record_id, record in value.items():
            if not isinstance(record, dict):
                raise ContentError(file, f"{section}.{record_id}", "the record is not an object")
        return value
    if not isinstance(value, list):
        raise ContentError(file, section, "a keyed section is an object or an array")
    records = {}
    for index, record in enumerate(value):
        name = f"{section}[{_record_name(id_key, index, record)}]"
        if not isinstance(record, dict):
            raise ContentError(file, name, "the record is not an object")
        record_id = record.get(id_key)
        if not isinstance(record_id, (str, int)) or isinstance(record_id, bool) or record_id == "":
            raise ContentError(file, name, f'no id key "{id_key}"')
        record_id = str(record_id)
        if record_id in records:
            raise ContentError(file, name, f'duplicate id "{record_id}"')
        records[record_id] = record
    return records


def check_document(file, document):
    for section, value in document.items():
        if section in ID_KEYS:
            keyed_records(file, section, value)


def md5(data):
    return hashlib.md5(data).hexdigest()


def build(source_dir, out_dir):
    """Checks every source and returns the files to write (name -> bytes)."""
    names = sorted(n for n in os.listdir(source_dir) if n.endswith(".json"))
    files = {}
    entries = []
    bson_types = []
    for name in names:
        path = os.path.join(source_dir, name)
        with open(path, "rb") as f:
            data = f.read()
        document = parse_document(name, data)
        check_document(name, document)
        if name == ADHOC_DOCUMENT:
            files[name] = data
            continue
        section = name[: -len(".json")]
        tag = 0 if name in ENGINE_DOCUMENTS else 1
        if section in BINARY_SECTIONS:
            if list(document.keys()) != [section]:
                raise ContentError(name, "-", f'a binary document holds only its section "{section}"')
            records = keyed_records(name, section, document[section])
            binary = encode_document({section: records})
            if section not in bson_types:
                bson_types.append(section)
            files[f"{section}-{section}.bson"] = binary
            entries.append({"f": section, "m": md5(binary), "t": [tag], "b": [1, 0, [bson_types.index(section)]]})
        else:
            files[name] = data
            entries.append({"f": name, "m": md5(data), "t": [tag], "b": []})
    manifest = {"cks": entries, "config_tags": CONFIG_TAGS, "bson_types": bson_types}
    files["manifest.json"] = (json.dumps(manifest, indent=1, sort_keys=False) + "\n").encode("utf-8")
    return files


def write_output(out_dir, files):
    """Writes the files into a fresh folder beside the output and swaps it in whole."""
    out_dir = os.path.abspath(out_dir)
    parent = os.path.dirname(out_dir)
    os.makedirs(parent, exist_ok=True)
    staging = tempfile.mkdtemp(prefix=os.path.basename(out_dir) + ".", dir=parent)
    try:
        for name in sorted(files):
            with open(os.path.join(staging, name), "wb") as f:
                f.write(files[name])
        old = None
        if os.path.exists(out_dir):
            old = staging + ".old"
            os.rename(out_dir, old)
        os.rename(staging, out_dir)
        os.chmod(out_dir, 0o755)
        if old:
            shutil.rmtree(old)
    except BaseException:
        shutil.rmtree(staging, ignore_errors=True)
        raise


def main(argv=None):
    parser = argparse.ArgumentParser(description="Builds the shipped configuration documents.")
    parser.add_argument("--source", required=True, help="the folder of <Section>.json sources")
    parser.add_argument("--out", required=True, help="the folder to write")
    args = parser.parse_args(argv)
    try:
        files = build(args.source, args.out)
        write_output(args.out, files)
    except (ContentError, OSError) as e:
        print(f"build_config: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
