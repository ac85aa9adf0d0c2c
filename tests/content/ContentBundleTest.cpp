// The bundle the program reads (committed resources with the generated images, sheets, models and
// sounds beside them), checked through the readers the game uses: every shipped layout builds and
// holds the elements its screens look up, every file a default record names is in the bundle and
// decodes, the shader pairs compile and take their uniforms, and no texture falls back to
// "BadImage.png", no token is missing and no content error is reported on the way.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "2d/SpriteFrameCache.h"
#include "3d/Bundle3D.h"
#include "3d/Bundle3DData.h"
#include "ViewTestSupport.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/PlatformIO.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "platform/linux/Image.h"
#include "renderer/GLProgram.h"
#include "support/FileText.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/FontFace.h"
#include "view/FontRegistry.h"
#include "view/InlineStyleManager.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/Sprite.h"
#include "view/TableView.h"
#include "view/View.h"

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kConfigSources = fs::path(KESTRIN_RESOURCES_DIR) / "config";

std::string bundleFile(const std::string& name)
{
    return Vrn::FileCacheManager::getInstance().getFullPath(name);
}

json configSection(const std::string& section)
{
    return json::parse(Vrn::TestSupport::readFileText((kConfigSources / (section + ".json")).string()))[section];
}

// Log lines that report a fault of the content.
std::vector<std::string> contentFaults(const Vrn::TestSupport::LogCapture& log)
{
    std::vector<std::string> faults;
    for (const std::string& line : log.lines()) {
        for (const char* sign : {"BadImage", "not found", "Could not load", "rror", "issing", "nable to", "not a valid"}) {
            if (line.find(sign) != std::string::npos) {
                faults.push_back(line);
                break;
            }
        }
    }
    return faults;
}

class ContentBundleTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_savedHooks = Vrn::Hooks::registry();
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            return Vrn::FileCacheManager::getInstance().readFile(out, name);
        };
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();
        // Faces come from the font map, as after the configuration step.
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::ConfigurationSet::getInstance().addJson(
            Vrn::JsonMap(Vrn::TestSupport::readFileText((kConfigSources / "FontMap.json").string())));
        Vrn::FontRegistry::loadFontMap();
    }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::Hooks::registry() = m_savedHooks;
        Vrn::JsonCache::registry().clear();
        ViewTest::TearDown();
    }

    // The layout built into a fresh view, or null when it never finished loading.
    Vrn::View* build(const std::string& layout)
    {
        Vrn::View* root = Vrn::View::create();
        root->setContentSize(sg::Size(1024.0f, 768.0f));
        bool loaded = false;
        root->loadJsonFile(layout, nullptr, [&loaded] { loaded = true; });
        if (!waitFor([&] { return loaded; })) return nullptr;
        tick();
        return root;
    }

    Vrn::Hooks::Registry m_savedHooks;
};

TEST(ContentBundleLookup, TheProgramFindsTheGeneratedAndTheCommittedHalvesInOneFolder)
{
    const fs::path bundle = Vrn::PlatformIO::getBundlePath();
    EXPECT_EQ(bundle.filename(), "bundle");
    for (const char* name : {"placeholder.png", "EngineLocalData.json", "tvk_hud.json", "DejaVuSans.ttf",
                             "fx_loadingWidget.plist", "hero_mesh.c3t", "empty.c3b", "sfx_tap.wav"})
        EXPECT_FALSE(bundleFile(name).empty()) << name;
}

// Element names each screen looks up, with the class the lookup asks for.
enum class Kind { View, Label, Button, Sprite, Bar, Table };

struct Required {
    const char* name;
    Kind kind;
};

bool hasElement(Vrn::View* root, const Required& element)
{
    using Vrn::AugmentedNode;
    switch (element.kind) {
        case Kind::View: return AugmentedNode::findChild<Vrn::View>(root, element.name) != nullptr;
        case Kind::Label: return AugmentedNode::findChild<Vrn::Label>(root, element.name) != nullptr;
        case Kind::Button: return AugmentedNode::findChild<Vrn::Button>(root, element.name) != nullptr;
        case Kind::Sprite: return AugmentedNode::findChild<Vrn::Sprite>(root, element.name) != nullptr;
        case Kind::Bar: return AugmentedNode::findChild<Vrn::ProgressLinear>(root, element.name) != nullptr;
        case Kind::Table: return AugmentedNode::findChild<Vrn::TableView>(root, element.name) != nullptr;
    }
    return false;
}

const std::map<std::string, std::vector<Required>>& requiredElements()
{
    using K = Kind;
    static const std::map<std::string, std::vector<Required>> table = {
        {"tvk_hud.json",
         {{"xpWidget", K::View}, {"character_finder", K::Button}, {"tvk_chracter_finder", K::View},
          {"icon_finder", K::Sprite}, {"powerHudBtn", K::Button}, {"label_power", K::Label},
          {"hud_cheatButton", K::Button}, {"voucherWidget", K::View}, {"hud_quest_button", K::Button},
          {"label_softcurrency", K::Label}, {"label_hardcurrency", K::Label}, {"softCurrencyHudBtn", K::Button},
          {"hud_hardcurrency", K::Button}, {"button_setting", K::Button}, {"button_move", K::Button},
          {"currency_widgets", K::View}, {"left_bottom_nav", K::View}, {"hud_xpbar_fill", K::Bar},
          {"hud_xpbar_fill_overlay", K::Bar}, {"label_orvanta_level", K::Label}, {"staminaWidget", K::View},
          {"offerwall_widget", K::Button}, {"quests_icon", K::Sprite}, {"hud_quest_widget", K::View},
          {"orderboard_view", K::View}, {"event_hud_loader", K::View}, {"notification_view", K::View},
          {"hud_softcurrency_floater_target", K::View}, {"hud_hardcurrency_floater_target", K::View},
          {"hud_voucher_floater_target", K::View}, {"hud_xpbar_floater_target", K::View},
          {"hud_stamina_floater_target", K::View}, {"hud_notification_target", K::View}}},
        {"tvk_hud_dialog.json",
         {{"hud_dialog", K::View}, {"loader_character_thumbnail", K::Sprite}, {"dialog_bubble", K::View},
          {"centered_label_description", K::Label}, {"dialog_bubble_bg", K::Sprite}, {"cta_btn", K::Button},
          {"cta_btn_label", K::Label}}},
        {"tvk_dialog.json",
         {{"dialog_bg", K::Button}, {"left character group", K::View}, {"right character group", K::View},
          {"left_dialog_name_bg", K::Sprite}, {"right_dialog_name_bg", K::Sprite}, {"talk bubble group", K::View},
          {"dialog_bubble_left", K::Sprite}, {"dialog_bubble_right", K::Sprite}, {"label_text", K::Label},
          {"label_leftcharacter", K::Label}, {"label_rightcharacter", K::Label}}},
        {"tvk_hint_modal.json",
         {{"modal_glass_bkg", K::Sprite}, {"frame_direction_left", K::View}, {"frame_direction_right", K::View},
          {"frame", K::View}, {"caret_left", K::Sprite}, {"caret_right", K::Sprite}, {"currency_icon", K::Sprite},
          {"mission_loader", K::Table}, {"no_hints_label", K::Label}, {"coin_amnt_label", K::Label},
          {"gold_btn", K::Button}, {"scroll_btm", K::Sprite}, {"buy_view", K::View}, {"title_label", K::Label},
          {"quantity_label", K::Label}}},
        {"tvk_small_info_modal.json",
         {{"frame_direction_left", K::View}, {"frame_direction_right", K::View}, {"frame", K::View},
          {"caret_left", K::Sprite}, {"caret_right", K::Sprite}, {"title_label", K::Label}, {"label_text", K::Label}}},
        {"tvk_hint_cell.json",
         {{"material_loader", K::Sprite}, {"material_shadow", K::Sprite}, {"materials_frame", K::Sprite},
          {"loader_character_portrait", K::Sprite}, {"tvk_character_portrait_frame_noshadow", K::Sprite},
          {"mission_label", K::Label}, {"green_btn", K::Button}}},
        {"ui_hud_selection.json", {{"backButton", K::Button}}},
        {"ui_hud_decorate.json",
         {{"okButton", K::Button}, {"okAndCloseButton", K::Button}, {"sellButton", K::Button},
          {"cancelButton", K::Button}, {"doneButton", K::Button}, {"rotateButton", K::Button},
          {"inventoryButton", K::Button}, {"closeDecorateButton", K::Button}, {"menu sign", K::Sprite}}},
        {"tvk_movemode_v2.json",
         {{"button_icons", K::View}, {"icon_store", K::Sprite}, {"icon_rotate", K::Sprite}, {"icon_confirm", K::Sprite},
          {"icon_cancel", K::Sprite}, {"icon_cycle", K::Sprite}, {"layout_2", K::View}, {"layout_3", K::View},
          {"layout_4", K::View}, {"layout4_button4", K::Button}, {"button_roadmode_active", K::Button},
          {"button_roadmode_inactive", K::Button}, {"button_exit_movemode", K::Button}}},
        {"tvk_floater_debit.json", {{"debit_label", K::Label}, {"icon", K::Sprite}}},
        {"tvk_floater_doober_text.json", {{"doober_label", K::Label}}},
        {"tvk_doober_count.json", {{"doober_label", K::Label}}},
        {"ui_modal_LoadingViewController.json",
         {{"statusLabel", K::Label}, {"tipLabel", K::Label}, {"tipImagePlaceholder", K::Sprite},
          {"customMessageBox", K::Sprite}, {"progressBar", K::Bar}, {"commit_label", K::Label},
          {"community_id_label", K::Label}, {"tip_label", K::Label}}},
        {"ui_modal_yesNoModal.json",
         {{"yesButton", K::Button}, {"noButton", K::Button}, {"closeButton", K::Button}, {"titleLabel", K::Label},
          {"textLabel", K::Label}}},
        {"ui_modal_GenericModal.json",
         {{"defaultBG", K::Sprite}, {"titleLabel", K::Label}, {"textLabel", K::Label}, {"okButton", K::Button}}},
        {"tvk_ui_modal_GenericModal.json",
         {{"titleLabel", K::Label}, {"label_description", K::Label}, {"label_description_long", K::Label},
          {"ok_center_btn", K::Button}, {"center_btn_locked", K::Button}, {"ok_left_btn", K::Button},
          {"cancel_right_button", K::Button}, {"closeButton", K::Button}}},
        {"tvk_ui_modal_move_mode_Modal.json",
         {{"label_description", K::Label}, {"label_price", K::Label}, {"delete_btn", K::Button},
          {"close_button", K::Button}}},
        {"tvk_tooltip_inprogress.json",
         {{"tooltip_fill", K::Bar}, {"reward_loader", K::Sprite}, {"tooltip_clear_block_inprogress_Bg", K::Sprite},
          {"tooltip_repair_inprogress_Bg", K::Sprite}, {"tooltip_skins_inprogress_Bg", K::Sprite},
          {"tooltip_blocked_Bg", K::Sprite}}},
        {"tvk_queue_tooltip_inprogress.json", {{"tooltip_fill", K::Bar}, {"reward_loader", K::Sprite}}},
        {"tvk_migration_modal.json",
         {{"title", K::Label}, {"description", K::Label}, {"tableview", K::Table}, {"button", K::Button}}},
        {"tvk2p0_cleardebris_clearingplot_explain.json",
         {{"requirements", K::View}, {"in_progress", K::View}, {"label_task_name", K::Label}, {"label_time", K::Label},
          {"label_cost", K::Label}, {"currency_icon", K::Sprite}, {"cta_btn", K::Button},
          {"button_fastFinish", K::Button}, {"modal_fastfinish_fill", K::Bar}, {"close_btn", K::Button},
          {"custom_clear_view", K::View}, {"char_face", K::Sprite}, {"custom_clear_text", K::Label},
          {"custom_clear_button", K::Button}, {"custom_clear_label", K::Label}}},
        {"tvk2p0_cleardebris_clearingplot_v2.json",
         {{"requirements", K::View}, {"in_progress", K::View}, {"label_task_name", K::Label}, {"label_time", K::Label},
          {"label_cost", K::Label}, {"button_fastFinish", K::Button}, {"modal_fastfinish_fill", K::Bar},
          {"close_btn", K::Button}}},
        {"tvk_2p0_orvanta_building_upgrade_v1.json",
         {{"close_btn", K::Button}, {"level_up_ready_btn", K::Button}, {"level_up_btn", K::Button},
          {"fight_btn", K::Label}, {"build_time", K::View}, {"image_loader", K::Sprite}, {"name_label", K::Label},
          {"stat_label_1", K::Label}, {"stat_label_2", K::Label}, {"stat_level_new_label_1", K::Label},
          {"stat_level_new_label_2", K::Label}, {"stat_level_old_label_1", K::Label},
          {"stat_level_old_label_2", K::Label}, {"time_label1", K::Label}, {"upgrade_icon_1", K::Sprite},
          {"upgrade_icon_2", K::Sprite}, {"locked_area", K::View}, {"current_bonus_desc", K::Label},
          {"requirement_area", K::View}, {"unlock_area", K::View}, {"cost_area", K::View}, {"scroll_view", K::Table}}},
        {"tvk_2p0_building_upgrade_requirement_cell.json",
         {{"check_0", K::Sprite}, {"text_label_0", K::Label}, {"go_btn_0", K::Button},
          {"label_item_count_complete_0", K::Label}, {"label_item_count_incomplete_0", K::Label},
          {"item_loader_0", K::Sprite}}},
        {"tvk_2p0_building_upgrade_unlock_cell.json", {{"image_loader", K::Sprite}, {"name_label", K::Label}}},
        {"tvk_2p0_building_upgrade_cost_cell.json",
         {{"check0", K::Sprite}, {"image_loader", K::Sprite}, {"name_label", K::Label}}},
        {"tvk2p0_repair_teaser_building.json",
         {{"requirements", K::View}, {"in_progress", K::View}, {"label_task_name", K::Label}, {"label_time", K::Label},
          {"label_cost", K::Label}, {"currency_icon", K::Sprite}, {"cta_btn", K::Button},
          {"button_fastFinish", K::Button}, {"modal_fastfinish_fill", K::Bar}, {"close_btn", K::Button},
          {"loader_image", K::Sprite}}},
        {"tvk_building_is_busy_modal.json",
         {{"label_price", K::Label}, {"tvk_x_close_btn", K::Button}, {"errand_loader", K::View},
          {"progressCell", K::View}, {"tvk_square_gold_btn", K::Button}, {"label_title", K::Label},
          {"label_text", K::Label}}},
        {"tvk_migration_cell.json",
         {{"material_from", K::View}, {"material_to", K::View}, {"amount", K::Label}, {"name", K::Label},
          {"image", K::Sprite}}},
        {"tvk2p0_combat_hud.json",
         {{"queue_slider", K::View}, {"cells", K::View}, {"pause_toggle", K::Button}, {"speed_toggle", K::Button},
          {"auto_toggle", K::Button}, {"label_speed", K::Label}, {"remaining_turns", K::Label},
          {"label_display_text", K::Label}, {"health_containers", K::View}}},
        {"tvk2p0_combat_hud_turn_cell.json", {{"loader", K::Sprite}}},
        {"tvk2p0_combat_hud_portrait.json",
         {{"label_crit", K::Label}, {"label_super", K::Label}, {"health_fill", K::Bar}, {"special_fill", K::Bar},
          {"hit_overlay", K::Sprite}, {"super_bg_flicker_overlay", K::Sprite},
          {"notification_spinner_special_burst", K::Sprite}, {"ult_btn", K::Button}, {"selected", K::Sprite},
          {"ult_frame", K::Sprite}, {"powers", K::View}, {"bg_single", K::Sprite}, {"bg_double", K::Sprite},
          {"portrait_loader", K::Sprite}}},
        {"tvk2p0_combat_life_tooltip.json",
         {{"life_fill", K::Bar}, {"ult_fill", K::Bar}, {"scrollable", K::View}, {"ult_frame", K::Sprite},
          {"status_icons", K::View}, {"status_1_loader", K::Sprite}}},
        {"tvk2p0_combat_life_tooltip_text.json",
         {{"label_heal", K::Label}, {"label_critical", K::Label}, {"label_effective", K::Label},
          {"label_ineffective", K::Label}, {"label_crit_damage", K::Label}, {"label_normal_damage", K::Label}}},
        {"tvk2p0_rarity_badge_v1.json", {{"level_label", K::Label}, {"border", K::Sprite}, {"center", K::Sprite}}},
        {"tvk2p0_hero_management_slider_power_up_cell.json",
         {{"amount_label_1", K::Label}, {"amount_label_2", K::Label}, {"complete", K::Sprite}, {"go_btn", K::Button},
          {"loot_loader", K::Sprite}}},
    };
    return table;
}

TEST_F(ContentBundleTest, EveryShippedLayoutBuildsWithTheElementsItsScreenLooksUp)
{
    // Every layout in the committed resources is in the table.
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(KESTRIN_RESOURCES_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        const json document = json::parse(Vrn::TestSupport::readFileText(entry.path().string()));
        if (document.is_object() && document.contains("view")) shipped.insert(name);
    }
    std::set<std::string> listed;
    for (const auto& [layout, elements] : requiredElements()) listed.insert(layout);
    EXPECT_EQ(shipped, listed);

    Vrn::TestSupport::LogCapture log;
    for (const auto& [layout, elements] : requiredElements()) {
        Vrn::View* root = build(layout);
        ASSERT_NE(root, nullptr) << layout;
        root->retain();
        for (const Required& element : elements) EXPECT_TRUE(hasElement(root, element)) << layout << ": " << element.name;
        root->release();
    }
    for (const std::string& fault : contentFaults(log)) ADD_FAILURE() << fault;
}

TEST_F(ContentBundleTest, ALayoutWithoutARequiredElementStopsWithItsName)
{
    viewtest::writeCacheFile("stripped_hud.json", R"({"view":{"children":[{"class":"view","name":"xpWidget"}]}})");
    Vrn::JsonCache::registry().clear();
    Vrn::View* root = build("stripped_hud.json");
    ASSERT_NE(root, nullptr);
    root->retain();
    try {
        Vrn::AugmentedNode::getChild<Vrn::Button>(root, "character_finder");
        ADD_FAILURE() << "a missing required element went unnoticed";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Child 'character_finder' not found"), std::string::npos) << error.what();
    }
    root->release();
}

// The default records and the committed JSON files (layouts, texts, styles).
std::vector<fs::path> contentSources()
{
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(kConfigSources)) sources.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(KESTRIN_RESOURCES_DIR))
        if (entry.path().extension() == ".json") sources.push_back(entry.path());
    return sources;
}

// Every image name a default record or a layout names.
std::set<std::string> namedImages()
{
    std::set<std::string> names;
    const std::regex image(R"([A-Za-z0-9_ .-]+\.png)");
    for (const fs::path& source : contentSources()) {
        const std::string text = Vrn::TestSupport::readFileText(source.string());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), image); it != std::sregex_iterator(); ++it)
            names.insert(it->str());
    }
    return names;
}

TEST_F(ContentBundleTest, EveryFileTheDefaultRecordsNameIsInTheBundleAndDecodes)
{
    std::set<std::string> files;
    const json models = configSection("3DModelConfig");
    for (const auto& [id, model] : models.items())
        for (const auto& level : model["jsonData"]) files.insert(level["mesh"].get<std::string>());
    const json clips = configSection("Animation3D");
    for (const auto& [id, clip] : clips.items()) files.insert(clip["fileName"].get<std::string>());
    const json shaders = configSection("CustomShaders");
    for (const auto& shader : shaders) {
        files.insert(shader["vertexShader"].get<std::string>());
        files.insert(shader["fragmentShader"].get<std::string>());
    }
    const json sounds = configSection("Sounds");
    for (const auto& sound : sounds) files.insert(sound["filename"].get<std::string>());
    for (const char* name : {"version.txt", "buildInfo.json", "GlobalInlineStyles.json", "env_sunshinePlane.c3t", "empty.c3b",
                             "placeholder.png", "BadImage.png", "invisible.png", "fx_loadingWidget.plist",
                             "fx_Doober_lightCollectionCycle.plist", "fx_Doober_TouchBurst.plist",
                             "fx_Doober_LightBurst.plist"})
        files.insert(name);
    const std::set<std::string> images = namedImages();
    files.insert(images.begin(), images.end());
    for (const std::string& name : files) EXPECT_FALSE(bundleFile(name).empty()) << name << " is not in the bundle";

    // Images decode through the image reader.
    for (const std::string& name : images) {
        sg::Image decoded;
        EXPECT_TRUE(decoded.loadFileFromFullPath(bundleFile(name))) << name;
        EXPECT_GT(decoded.getWidth(), 0) << name;
    }
    // The application files the loading reads.
    std::string version;
    ASSERT_TRUE(Vrn::FileCacheManager::getInstance().readFile(version, "version.txt"));
    EXPECT_TRUE(std::regex_search(version, std::regex(R"(^\d+(\.\d+)+\s*$)"))) << version;
    std::string buildInfo;
    ASSERT_TRUE(Vrn::FileCacheManager::getInstance().readFile(buildInfo, "buildInfo.json"));
    EXPECT_TRUE(json::parse(buildInfo).contains("BuildRevision"));
    std::string styles;
    ASSERT_TRUE(Vrn::FileCacheManager::getInstance().readFile(styles, "GlobalInlineStyles.json"));
    EXPECT_TRUE(json::parse(styles).contains("font-map"));
}

TEST_F(ContentBundleTest, TheSpriteSheetsGiveTheirNumberedFrames)
{
    auto* frames = sg::SpriteFrameCache::getInstance();
    for (const char* sheet : {"fx_loadingWidget", "fx_Doober_lightCollectionCycle", "fx_Doober_TouchBurst", "fx_Doober_LightBurst"}) {
        frames->addFramesFromFile(std::string(sheet) + ".plist");
        EXPECT_TRUE(frames->isFileLoaded(std::string(sheet) + ".plist")) << sheet;
        for (const char* frame : {"_01.png", "_02.png", "_06.png"})
            EXPECT_NE(frames->findFrame(sheet + std::string(frame)), nullptr) << sheet << frame;
    }
}

TEST_F(ContentBundleTest, EveryModelLoadsThroughTheBundleReaderWithTheNodesItsRecordReplaces)
{
    const json models = configSection("3DModelConfig");
    for (const auto& [id, model] : models.items()) {
        for (const auto& level : model["jsonData"]) {
            const std::string file = level["mesh"];
            sg::Bundle3D* bundle = sg::Bundle3D::create();
            sg::MeshDataList meshes;
            sg::MaterialDataList materials;
            sg::NodeDataList nodes;
            ASSERT_TRUE(bundle->load(bundleFile(file))) << file;
            EXPECT_TRUE(bundle->loadMeshDatas(meshes)) << file;
            EXPECT_TRUE(bundle->loadMaterials(materials)) << file;
            EXPECT_TRUE(bundle->loadNodes(nodes)) << file;
            EXPECT_FALSE(meshes.meshes.empty()) << file;
            std::set<std::string> nodeIds;
            for (const sg::NodeData* node : nodes.nodes) nodeIds.insert(node->id);
            for (const auto& material : level["materials"])
                EXPECT_EQ(nodeIds.count(material["nodeName"].get<std::string>()), 1u) << file << " lacks " << material["nodeName"];
            // Textures sit beside the bundle.
            for (const sg::MaterialData& material : materials.materials)
                for (const sg::TextureData& texture : material.textures)
                    EXPECT_TRUE(fs::is_regular_file(texture.filename)) << file << ": " << texture.filename;
            sg::Bundle3D::destroy(bundle);
        }
    }
    // The binary reader takes the empty bundle; a cut bundle is refused by either reader.
    sg::Bundle3D* bundle = sg::Bundle3D::create();
    EXPECT_TRUE(bundle->load(bundleFile("empty.c3b")));
    Vrn::TestSupport::TempDir dir;
    for (const char* name : {"hero_mesh.c3t", "empty.c3b"}) {
        const std::string bytes = Vrn::TestSupport::readFileText(bundleFile(name));
        const fs::path cut = dir.write(name, bytes.substr(0, bytes.size() / 2));
        sg::Bundle3D* reader = sg::Bundle3D::create();
        EXPECT_FALSE(reader->load(cut.string())) << name;
        sg::Bundle3D::destroy(reader);
    }
    sg::Bundle3D::destroy(bundle);
}

TEST_F(ContentBundleTest, TheHeroHasItsBonesAndHeadAndEveryRecordsClipIsInItsFile)
{
    sg::Bundle3D* bundle = sg::Bundle3D::create();
    ASSERT_TRUE(bundle->load(bundleFile("hero_mesh.c3t")));
    sg::NodeDataList nodes;
    ASSERT_TRUE(bundle->loadNodes(nodes));
    std::set<std::string> bones;
    std::vector<const sg::NodeData*> pending(nodes.skeleton.begin(), nodes.skeleton.end());
    while (!pending.empty()) {
        const sg::NodeData* node = pending.back();
        pending.pop_back();
        bones.insert(node->id);
        pending.insert(pending.end(), node->children.begin(), node->children.end());
    }
    for (const char* bone : {"jt_all_bind", "jt_all_head_bind", "jt_neck_bind", "jt_shadow_bind"})
        EXPECT_EQ(bones.count(bone), 1u) << bone;
    bool head = false;
    for (const sg::NodeData* node : nodes.nodes) head = head || node->id == "Head";
    EXPECT_TRUE(head);
    // The skin defaults' clips, with a length.
    for (const char* clip : {"c_GenMale_L1_DL_idle01", "c_GenMale_L1_PS_runForward01"}) {
        sg::Animation3DData data;
        EXPECT_TRUE(bundle->loadAnimationData(clip, &data)) << clip;
        EXPECT_GT(data.totalTime, 0.0f) << clip;
    }
    sg::Bundle3D::destroy(bundle);
    // Every clip a record names, in the file the record names; camera tracks move the camera bone.
    const json records = configSection("Animation3D");
    for (const auto& [id, clip] : records.items()) {
        const std::string file = clip["fileName"];
        const std::string name = clip["animName"];
        sg::Bundle3D* holder = sg::Bundle3D::create();
        ASSERT_TRUE(holder->load(bundleFile(file))) << file;
        sg::Animation3DData data;
        EXPECT_TRUE(holder->loadAnimationData(name, &data)) << file << ": " << name;
        EXPECT_GT(data.totalTime, 0.0f) << name;
        if (name.rfind("cam_", 0) == 0) EXPECT_EQ(data.translationKeys.count("jt_cam_bind"), 1u) << name;
        sg::Bundle3D::destroy(holder);
    }
}

TEST_F(ContentBundleTest, TheCustomShadersCompileAndTakeTheUniformsTheGameSets)
{
    const std::map<std::string, std::vector<const char*>> uniforms = {
        {"LightMapColor", {"u_color", "intensity", "alpha"}},
        {"LightMapMix", {"mixColor", "mixRatio", "alpha"}},
        {"SimpleTextureColorMix", {"u_color", "mixColor", "mixRatio", "alpha"}},
        {"CharacterRim", {"u_animated", "worldViewMat", "color", "intensity", "alpha"}},
        {"UICutout", {"xScale", "zScale", "u_minY", "alpha"}},
        {"UICutoutSkinned", {"u_animated", "u_minY", "alpha"}},
        {"Highlight", {"WMatrix", "VPMatrix", "u_outlineSize", "u_minY", "color", "alpha"}},
    };
    std::set<std::string> configured;
    const json shaders = configSection("CustomShaders");
    for (const auto& shader : shaders) {
        const std::string id = shader["id"];
        configured.insert(id);
        std::string vertex, fragment;
        ASSERT_TRUE(Vrn::FileCacheManager::getInstance().readFile(vertex, shader["vertexShader"].get<std::string>()));
        ASSERT_TRUE(Vrn::FileCacheManager::getInstance().readFile(fragment, shader["fragmentShader"].get<std::string>()));
        auto* program = new sg::GLProgram();
        ASSERT_TRUE(program->initWithByteArrays(vertex.c_str(), fragment.c_str())) << id;
        ASSERT_TRUE(program->link()) << id;
        program->updateUniforms();
        ASSERT_EQ(uniforms.count(id), 1u) << id;
        for (const char* uniform : uniforms.at(id)) EXPECT_NE(program->getUniformLocation(uniform), -1) << id << ": " << uniform;
        program->release();
    }
    EXPECT_EQ(configured.size(), uniforms.size());
}

TEST_F(ContentBundleTest, EveryTokenTheRecordsAndLayoutsNameIsLocalised)
{
    // Tokens in the records' text fields and the layouts' "local:" keys.
    std::set<std::string> tokens;
    const std::regex token(R"re("(?:local:[A-Za-z]+|text|name|title|message|hintDescription|button_text)"\s*:\s*"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)")re");
    for (const fs::path& source : contentSources()) {
        const std::string text = Vrn::TestSupport::readFileText(source.string());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
            tokens.insert((*it)[1].str());
    }
    for (const char* road :
         {"ENGINE_STARTING", "ENGINE_CONNECTING", "ENGINE_LOADING_CUSTOM", "ENGINE_GAME_ERROR_TITLE",
          "ENGINE_NODE_CALLBACK_ERROR", "ENGINE_BUTTON_HOLD_ERROR", "ENGINE_VCBUTTON_ERROR_TITLE",
          "ENGINE_EXIT_PROMPT_TITLE", "ENGINE_EXIT_PROMPT", "ENGINE_NUMSEP_THOUSANDS", "ENGINE_NUMSEP_FRACTION",
          "ENGINE_NUMABBR_THOUSAND", "ENGINE_NUMABBR_OCTILLION", "MODEL_CALLBACK_ERROR", "CURRENCYNAME_regular",
          "CURRENCYNAME_regular_PLURAL", "XPNNAME_xpRegular", "RENTBUILDING_PAYS_LABEL", "GAME_FF_MODAL_TITLE",
          "FAST_FINISH_BUILDING_TOKEN", "CONFIG_TAG_RELOAD_TITLE", "CONFIG_TAG_RELOAD_DESCRIPTION",
          "GAME_ERROR_MISSING_MODAL", "FONT_FACE_DEFAULT"})
        tokens.insert(road);
    EXPECT_GT(tokens.size(), 30u);

    Vrn::TestSupport::LogCapture log;
    for (const std::string& name : tokens) EXPECT_FALSE(Vrn::LocalDataManager::getInstance().localize(name).empty()) << name;
    for (const std::string& fault : contentFaults(log)) ADD_FAILURE() << fault;
}

TEST_F(ContentBundleTest, TheNamedFacesGoToTheShippedFontDirectlyAndThroughTheStylesFontMap)
{
    const Vrn::InlineStyleManager& styles = Vrn::InlineStyleManager::getInstance();
    for (const char* style : {"hud_currency", "title", "body", "emphasis"}) EXPECT_TRUE(styles.hasStyle(style)) << style;
    EXPECT_EQ(styles.mapFont(styles.getStyle("title"), "Laconic_Bold"), std::optional<std::string>("AdventPro-Regular.ttf"));

    const std::string shipped = bundleFile("DejaVuSans.ttf");
    ASSERT_FALSE(shipped.empty());
    for (const char* face : {"AdventPro-Regular.ttf", "Laconic_Bold", "GothamNarrow-UltraItalic"}) {
        const Vrn::FontFace resolved = Vrn::FontRegistry::getFontFace(face);
        EXPECT_FALSE(resolved.isSystemFont) << face;
        EXPECT_TRUE(fs::equivalent(resolved.path, shipped)) << face << " -> " << resolved.path;
    }
}

}  // namespace
